#pragma once
// A fresh engine for the local services' screens: the game's layout types registered (the screens'
// captions are localised labels), frames advanced by the test, and helpers to find and press what is
// on the overlay canvas.

#include "engine/Clock.h"

#include <gtest/gtest.h>
#include <string>

namespace engine
{
class GameObject;
}

class OverlayFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int count, float dt = FRAME);
    void RunSeconds(float seconds, float dt = FRAME);
    // An object under the overlay canvas ("AdVideoOverlay/CloseBtn"); null when there is none.
    static engine::GameObject* Find(const std::string& path);
    static bool IsShown(const std::string& path);
    static std::string TextOf(const std::string& path);
    // Presses the button as a tap would; false when it is hidden or missing.
    static bool Click(const std::string& path);

    static constexpr float FRAME = 1.0f / 30.0f;

    std::shared_ptr<engine::FakeClock> m_clock;
};
