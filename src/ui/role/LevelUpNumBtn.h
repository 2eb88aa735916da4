#pragma once
// The level-up step selector on the main screen, shared by every role panel: each press moves the step
// One -> Ten -> Hundred -> Milestone -> Max -> One and posts GE_LEVEL_UP_TYPE_CHANGED, on which the role
// panels refresh their level-up buttons. The step lives for the run of the program (not saved) and starts at
// One.
//
// The button reads "Qty / x 10" for the fixed steps, "Qty / Goal" for Milestone (the levels up to the next
// showdown) and "Max / Qty" for Max; a change of language (GE_TEXTS_CHANGED) sets both texts again at
// once.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "economy/LevelUpType.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

class LevelUpNumBtn : public engine::LayoutComponent<LevelUpNumBtn>, public IEventReceiver
{
public:
    // The step values are the economy's; the selector only picks one.
    using LevelUpType = ::LevelUpType;
    static constexpr const char* MILESTONE_STEP_KEY = "stepMilestone";

    void Fields(engine::FieldVisitor& f)
    {
        f("m_levelUpNumText", m_levelUpNumText);
        f("m_levelUpText", m_levelUpText);
    }

    engine::Label* m_levelUpNumText = nullptr;
    engine::Label* m_levelUpText = nullptr;

    // Shared by every panel; One when the program starts.
    static LevelUpType m_levelUpType;
    static LevelUpType GetLevelUpType() { return m_levelUpType; }
    // The step after `type`; anything that is not one of the four steps goes back to One.
    static LevelUpType NextLevelUpType(LevelUpType type);
    // Back to One, as at program start (tests).
    static void ResetForTests() { m_levelUpType = LevelUpType::One; }

    // Attaches the click to the button on this object, shows the current step and listens for a change
    // of language.
    void Start() override;
    void OnEvent(GameEvent& e) override;
    // Advances the step, refreshes the texts and posts GE_LEVEL_UP_TYPE_CHANGED.
    void Click();
    void UiUpdate();

private:
    engine::Button* m_button = nullptr;
    EventSubscription m_events;
};
