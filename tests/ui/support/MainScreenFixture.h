#pragma once
// The real game on the test tables (GameFixture) with the game scene built from its shipped layout:
// the managers initialised in boot order, the scene "Game" loaded through the engine and a frame run, so
// every visible panel has started. Frames go through the engine's whole loop (screens, then the tick driver).
// Rewarded videos come from a FakeAdService the test drives.
//
//   Seed the save store between SetUp and StartGame to begin from a saved game.

#include "engine/ComponentRegistry.h"
#include "ui/support/CanvasFixture.h"
#include "ui/support/FakeAdService.h"

#include <memory>
#include <string>

class MainView;

class MainScreenFixture : public CanvasFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Initialises the managers, loads the game scene and runs frames until its panels have started.
    void StartGame();
    // Types into the input field at the path as the player would, then ends the edit.
    void Type(const std::string& path, const std::string& text);
    MainView* Main();

    std::shared_ptr<FakeAdService> m_ads = std::make_shared<FakeAdService>();

private:
    engine::ComponentRegistry m_registry;
};
