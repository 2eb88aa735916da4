#pragma once
// The keyboard on the main screen, each key doing what a tap would: Escape closes the panel on top (by
// its close button, so it sounds and answers as a tap would) and, with no panel open, asks before
// quitting; 1 to 9 and 0 press the level-up button of roles 1 to 10 (at the current step); Tab presses
// the step selector; F11 turns full screen on or off (saved as the settings panel's switch). Listens while
// the main screen lives.

#include "engine/FreshOnCopy.h"
#include "engine/Key.h"
#include "engine/LayoutComponent.h"

class KeyboardControls : public engine::LayoutComponent<KeyboardControls>
{
public:
    ~KeyboardControls() override;

    void Fields(engine::FieldVisitor&) {}

    void Start() override;
    void OnDestroy() override;

    // True when the key was used.
    bool OnKey(engine::Key key);

private:
    bool CloseTopPanel();
    void AskToQuit();
    void Unlisten();

    engine::FreshOnCopy<int> m_listener{-1};
};
