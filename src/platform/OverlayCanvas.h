#pragma once
// The persistent canvas on which the local services draw their own screens (the advertisement being
// played, the store's purchase confirmation, the banner). It sits above every scene, survives scene
// changes and carries no graphic of its own, so it takes no taps while no overlay is shown.
//
// Its root is named "Canvas", like the game scene's UI root: object paths such as
// "Canvas/AdVideoOverlay/CloseBtn" then reach the overlays as they reach the game's panels. Every
// lookup by name searches the active scene first, so the game's own "Canvas" is always the one found
// by the game.

#include "engine/Component.h"
#include "platform/IOverlayClient.h"

#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace platform
{

class OverlayCanvas : public engine::Component
{
public:
    static constexpr const char* ROOT_NAME = "Canvas";

    // The canvas, created on first use (and again after the engine dropped its objects).
    static OverlayCanvas& Get();
    // The canvas if it exists, without creating it.
    static OverlayCanvas* Find();

    // The overlay panel `name` under the canvas, built from the layout file `layoutFile` (relative to
    // "layout/") the first time and hidden. Null, with the loader's errors logged, when the layout
    // cannot be built.
    engine::GameObject* Panel(const std::string& layoutFile, const std::string& name);

    // Ticks `client` every frame from now on, once however often it is attached, until it is gone.
    void Attach(const std::weak_ptr<IOverlayClient>& client);

    void Update() override;

private:
    struct Client
    {
        std::weak_ptr<IOverlayClient> owner;
        // Ticked while owner has not expired: everything runs on the frame thread, so nothing can end
        // it between the test and the call, and no reference needs taking every frame.
        IOverlayClient* raw = nullptr;
    };
    std::vector<Client> m_clients;
};

} // namespace platform
