#pragma once
// The browser build's files of the player (the page, web/tenfold.js, does the browser's part): Offer
// gives the page the file's bytes as a download, Pick opens the page's file picker; the page writes the
// chosen file's bytes to the target and calls back (tenfold_file_picked), and the game hears of it at
// its next frame, as of any other input.

#include "platform/IOverlayClient.h"
#include "platform/IPlayerFiles.h"

#include <memory>
#include <optional>
#include <string>

namespace platform
{

class BrowserPlayerFiles : public IPlayerFiles,
                           public IOverlayClient,
                           public std::enable_shared_from_this<BrowserPlayerFiles>
{
public:
    bool PathsTyped() const override { return false; }
    bool Offer(const std::filesystem::path& file, const std::string& name) override;
    void Pick(const std::filesystem::path& target, Picked picked) override;
    void Tick(float deltaTime) override;

    // From the page: the chosen file's bytes are at the target.
    void Delivered(std::string name);

private:
    Picked m_picked;
    std::optional<std::string> m_delivered;
};

} // namespace platform
