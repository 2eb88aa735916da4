// The save-value loader: a saved game as text, one value a line, "key<TAB>kind<TAB>value", kind being the
// store's own (0 bool, 1 int, 2 float, 3 long, 4 double, 5 string, 6 bytes in hex). Numbers are read with
// strtod/strtoll, so "inf", "nan" and "9e999" reach the store as they would from a damaged file. The
// managers boot on the values, play briefly and save; the store aborts on any value that is not finite.
// Seeds: a real save, dumped the same way.

#include "FuzzSupport.h"
#include "economy/MainManager.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{

engine::Bytes FromHex(const std::string& hex)
{
    engine::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    {
        const std::string pair = hex.substr(i, 2);
        bytes.push_back(static_cast<std::uint8_t>(std::strtoul(pair.c_str(), nullptr, 16)));
    }
    return bytes;
}

void Store(fuzz::GuardedStore& store, const std::string& line)
{
    const std::vector<std::string> f = fuzz::Split(line, '\t');
    if (f.size() < 3 || f[1].size() != 1)
        return;
    const std::string& key = f[0];
    const char* v = f[2].c_str();
    // Written beneath the guard: the damaged values are what the loaders must cope with.
    auto& raw = static_cast<engine::MemoryPrefsStore&>(store);
    switch (f[1][0])
    {
    case '0':
        raw.MemoryPrefsStore::Set(key, f[2] == "1" || f[2] == "true");
        break;
    case '1':
        raw.MemoryPrefsStore::Set(key, static_cast<std::int32_t>(std::strtol(v, nullptr, 10)));
        break;
    case '2':
        raw.MemoryPrefsStore::Set(key, std::strtof(v, nullptr));
        break;
    case '3':
        raw.MemoryPrefsStore::Set(key, static_cast<std::int64_t>(std::strtoll(v, nullptr, 10)));
        break;
    case '4':
        raw.MemoryPrefsStore::Set(key, std::strtod(v, nullptr));
        break;
    case '5':
        raw.MemoryPrefsStore::Set(key, f[2]);
        break;
    case '6':
        raw.MemoryPrefsStore::Set(key, FromHex(f[2]));
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::GuardedStore& store = fuzz::ResetWorld();
    for (const std::string& line : fuzz::Split(fuzz::AsText(data, size), '\n'))
        Store(store, line);
    fuzz::LoadTables();
    fuzz::BootManagers();
    (void)MainManager::Instance().GetMasterName();
    fuzz::PlayBriefly();
    return 0;
}
