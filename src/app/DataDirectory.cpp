/*
 * Chooses the data folder and makes it ready: Resolve only works out a path, and Prepare is the
 * step that touches the disk. An empty path from Resolve must be caught before Prepare is called,
 * as Game::OpenSave does.
 */
#include "app/DataDirectory.h"

#include <cstdlib>
#include <system_error>

std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& requested)
{
    // Taken as given, with no "tenfold" added.
    if (!requested.empty())
        return requested;
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "tenfold";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tenfold";
    return {};
}

bool DataDirectory::Prepare(const std::filesystem::path& dir, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec)
    {
        error = "cannot create data directory " + dir.string() + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(dir, ec))
    {
        error = "data directory " + dir.string() + " is not a directory";
        return false;
    }
    return true;
}
