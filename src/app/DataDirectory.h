#pragma once
// The folder that holds the player's save database, the log and the settings.

#include <filesystem>
#include <string>

class DataDirectory
{
public:
    // `requested` when given, else $XDG_DATA_HOME/tenfold (an absolute XDG_DATA_HOME only, as XDG says),
    // else $HOME/.local/share/tenfold. Empty when none can be found (no HOME).
    static std::filesystem::path Resolve(const std::filesystem::path& requested);
    // Creates the folder with its parents. False, with `error` saying why, when it cannot be made or is
    // not a folder.
    static bool Prepare(const std::filesystem::path& dir, std::string& error);
};
