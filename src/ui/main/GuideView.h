#pragma once
// The first-run guide ("GuideView" under the UI root): four short steps, each a bubble beside what it
// names (hiring a performer, the level-up button, the step button, the Grand Tour), with Next (the last
// reads "Got it") and Skip. Finishing or skipping is saved, so it never shows again; a save that
// already has progress (a second performer or a tour) counts as past it. The bubble takes no taps
// around it: the screen plays on under it.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <string>
#include <vector>

class GuideView : public ViewComponent<GuideView>, public IEventReceiver
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "GuideView";
    static constexpr const char* SAVE_KEY_DONE = "guide_done";
    static constexpr int STEP_COUNT = 4;
    // Gap between the bubble and what it points at.
    static constexpr float GAP = 16.0f;

    GuideView() = default;
    GuideView(const GuideView& other) = default;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_bubble", m_bubble);
        f("m_text", m_text);
        f("m_arrowUp", m_arrowUp);
        f("m_arrowDown", m_arrowDown);
        f("m_nextBtn", m_nextBtn);
        f("m_nextText", m_nextText);
        f("m_skipBtn", m_skipBtn);
        f("m_target1", m_targetPaths[0]);
        f("m_target2", m_targetPaths[1]);
        f("m_target3", m_targetPaths[2]);
        f("m_target4", m_targetPaths[3]);
    }

    void Awake() override;
    void Start() override;
    // Keeps the bubble beside its target (a list may scroll, the window may change).
    void Update() override;
    // A change of language (GE_TEXTS_CHANGED) words the step again at once.
    void OnEvent(GameEvent& e) override;

    // Whether the guide is still to be seen on this save.
    static bool IsDue();
    void ClickNext();
    // Saved as done; the guide goes.
    void Finish();
    int GetStep() const { return m_step; }

    engine::GameObject* m_bubble = nullptr;
    engine::Label* m_text = nullptr;
    engine::GameObject* m_arrowUp = nullptr;
    engine::GameObject* m_arrowDown = nullptr;
    engine::Button* m_nextBtn = nullptr;
    engine::Label* m_nextText = nullptr;
    engine::Button* m_skipBtn = nullptr;
    // What each step points at, in step order: object paths from a root, looked up as the bubble is
    // placed (the role rows are made after the layout loads). A missing one centres the bubble.
    std::string m_targetPaths[STEP_COUNT];

private:
    void ShowStep();
    void Place();

    engine::FreshOnCopy<int> m_step;
    EventSubscription m_events;
};
