// Writes values into a save database before an end-to-end run, as an earlier long play would have left
// them: progress_seed_save FILE KEY=int:N|double:X ... (a big number is a double under its key and an
// int under the key + "Unit"). Exits 1 when the file cannot be opened or flushed, 2 on a bad argument.

#include "engine/PrefsStore.h"

#include <cstdint>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::cerr << "usage: progress_seed_save FILE KEY=int:N|double:X ...\n";
        return 2;
    }
    auto store = engine::SqlitePrefsStore::Open(argv[1]);
    if (!store)
        return 1;
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        const auto colon = arg.find(':', eq);
        if (eq == std::string::npos || colon == std::string::npos)
        {
            std::cerr << "bad value: " << arg << "\n";
            return 2;
        }
        const std::string key = arg.substr(0, eq);
        const std::string kind = arg.substr(eq + 1, colon - eq - 1);
        const std::string value = arg.substr(colon + 1);
        if (kind == "int")
            store->Set(key, static_cast<std::int32_t>(std::stol(value)));
        else if (kind == "double")
            store->Set(key, std::stod(value));
        else
        {
            std::cerr << "bad kind: " << arg << "\n";
            return 2;
        }
    }
    return store->Flush() ? 0 : 1;
}
