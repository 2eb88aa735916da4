// A file from the browser page's picker: the input is the file's name as the page hands it over, a NUL
// byte, then the file's bytes. The game puts it in the upload folder under that name made safe and
// checks it as any file to import. Whatever the name, the file lands in that folder as a plain file name;
// whatever the bytes, the save keeps its values and nothing picked stays behind. Seeds: a save the
// desktop exported, and a file that is no save.

#include "FuzzSupport.h"
#include "core/SaveFiles.h"
#include "engine/PrefsStore.h"
#include "platform/IPlayerFiles.h"
#include "platform/Services.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{

void Require(bool ok, const char* what)
{
    if (ok)
        return;
    std::fprintf(stderr, "a picked file let through %s\n", what);
    std::abort();
}

// The page: the chosen file's bytes where the game asked, then the call.
class Page : public platform::IPlayerFiles
{
public:
    bool PathsTyped() const override { return false; }
    bool Offer(const std::filesystem::path&, const std::string&) override { return false; }
    void Pick(const std::filesystem::path& target, Picked picked) override
    {
        m_target = target;
        m_picked = std::move(picked);
    }
    void Choose(const std::string& name, const std::string& bytes)
    {
        std::ofstream(m_target, std::ios::binary | std::ios::trunc) << bytes;
        m_picked(name);
    }

private:
    std::filesystem::path m_target;
    Picked m_picked;
};

struct World
{
    std::filesystem::path dir;
    std::shared_ptr<engine::SqlitePrefsStore> store;
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

World& W()
{
    static World world;
    return world;
}

constexpr std::int32_t SAVED_LEVEL = 12;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    World& w = W();
    w.dir = std::filesystem::temp_directory_path() / ("tenfold-fuzz-picked-" + std::to_string(::getpid()));
    std::filesystem::remove_all(w.dir);
    std::filesystem::create_directories(w.dir);
    w.store = engine::SqlitePrefsStore::Open(w.dir / "tenfold.db");
    Require(w.store != nullptr, "(no save could be opened to start from)");
    w.store->Set("role_1_level", SAVED_LEVEL);
    Require(w.store->Flush(), "(the save to start from could not be written)");
    SaveFiles::Install(w.store, w.dir);
    platform::Services::SetPlayerFiles(w.page);
    std::atexit([] { std::filesystem::remove_all(W().dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    World& w = W();
    const std::string input = fuzz::AsText(data, size);
    const std::size_t nul = input.find('\0');
    const std::string name = input.substr(0, nul);
    const std::string bytes = nul == std::string::npos ? std::string() : input.substr(nul + 1);

    std::filesystem::path picked;
    SaveFiles::PickImport([&](const std::filesystem::path& file, const std::string&) { picked = file; });
    w.page->Choose(name, bytes);
    Require(picked.parent_path() == w.dir / "upload", "a file outside the upload folder");
    const std::string leaf = picked.filename().string();
    Require(!leaf.empty() && leaf.front() != '.' && leaf.find('/') == std::string::npos &&
                leaf.size() <= SaveFiles::MAX_UPLOAD_NAME,
            "a name that is not a plain file name");

    const SaveFiles::Result r = SaveFiles::StageImport(picked);
    Require(!std::filesystem::exists(picked), "the file kept after its check");
    Require(std::filesystem::is_empty(w.dir / "upload"), "something left in the upload folder");
    if (r.ok)
        SaveFiles::CancelStagedImport();
    else
        Require(!r.reason.empty(), "a refusal that says nothing");
    Require(w.store->GetInt("role_1_level") == SAVED_LEVEL, "a change to the save");
    return 0;
}
