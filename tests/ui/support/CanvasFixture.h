#pragma once
// A GameFixture whose scene is built under a root "Canvas": finds its objects and drives its widgets by
// path, as a player would, and plays engine frames. The screen fixtures build on it.

#include "support/GameFixture.h"

#include <string>

namespace engine
{
class GameObject;
}

class CanvasFixture : public GameFixture
{
protected:
    // The screens' dialog handlers on top of the rules, after every reset.
    void InstallComposition() override;

    // Engine frames of `dt` until `seconds` of game time have passed.
    void Play(double seconds, float dt = FRAME);

    // An object under "Canvas" by path ("MainView/Header/Name"); null (and a test failure) when missing.
    engine::GameObject* Object(const std::string& path);
    // The text of the label at the path; "<no label at PATH>" (and a failure) when there is none.
    std::string Text(const std::string& path);
    bool Visible(const std::string& path);
    // Whether the button at the path takes presses (a missing button fails the test).
    bool Interactable(const std::string& path);
    // Whether the button at the path looks out of reach (it still takes presses, to say why).
    bool Dimmed(const std::string& path);
    // Presses the button at the path; false when it was hidden or not interactable (a missing button
    // also fails the test).
    bool Click(const std::string& path);
};
