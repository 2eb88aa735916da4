#pragma once
// How a file goes from the game to the player and back. On the desktop the player types a path and the
// file is where they said. In the browser the page's file system is out of the player's reach: a file
// the game wrote is handed over as a download, and a file to read comes from the page's file picker.

#include <filesystem>
#include <functional>
#include <string>

namespace platform
{

class IPlayerFiles
{
public:
    // The file the player chose, now at the path Pick named, and the name it had for the player.
    using Picked = std::function<void(const std::string& name)>;

    virtual ~IPlayerFiles() = default;
    // True: the player names files by their paths, and Offer and Pick are not used.
    virtual bool PathsTyped() const = 0;
    // Hands `file` over as `name` (a download); its bytes are read before this returns, so the file may
    // go afterwards. False when it could not be handed over.
    virtual bool Offer(const std::filesystem::path& file, const std::string& name) = 0;
    // Opens the file picker. Once the player chose a file its bytes are written to `target` and
    // `picked` runs, in a later frame; a picker the player closes calls nothing. A file far larger than
    // any save is not read: `picked` runs with nothing at `target`. A second Pick replaces the first
    // one's call.
    virtual void Pick(const std::filesystem::path& target, Picked picked) = 0;
};

// The desktop's: the player types paths, so nothing is handed over or picked.
class TypedPlayerFiles : public IPlayerFiles
{
public:
    bool PathsTyped() const override { return true; }
    bool Offer(const std::filesystem::path&, const std::string&) override { return false; }
    void Pick(const std::filesystem::path&, Picked) override {}
};

} // namespace platform
