#pragma once
// What a role row shows and plays so the player feels the game answer: a short "+gold" that floats up
// over the earning bar each time the role pays (cycles long enough to watch), a burst and the "levelUp"
// sound when the role gains levels, and a shake with the "error" sound when a tap asks for more gold
// than the wallet holds. It sits on the row beside RoleView and only displays: the role and the wallet
// decide everything.
//
// With reduced motion (ViewPreferences) nothing moves: no float, no burst, no shake; a refusal shows the
// "goldNotEnough" tip instead. A press at the role's top level always shows the "roleMaxLevel" tip.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"

class RoleView;

class RoleFeedback : public engine::LayoutComponent<RoleFeedback>, public IEventReceiver
{
public:
    static constexpr const char* SFX_LEVEL_UP = "levelUp";
    static constexpr const char* SFX_REFUSED = "error";
    static constexpr float FLOAT_RISE = 56.0f; // canvas units
    static constexpr float FLOAT_TIME = 0.8f;  // seconds, the template's DestroyByTime matches
    static constexpr float BURST_TIME = 0.45f;
    static constexpr float REFUSED_TIP_TIME = 1.5f;

    // Defined beside the code: the view's field needs RoleView complete.
    void Fields(engine::FieldVisitor& f);

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;

    // The wallet refused what `button` asked for.
    void Refuse(engine::Button* button);
    // A level-up pressed at the role's top level: the "error" sound and the "roleMaxLevel" tip, moving
    // nothing (a shake would read as "not enough gold yet").
    void RefuseAtMaxLevel();

    RoleView* m_view = nullptr;
    // Hidden templates on the row: a label for the payout, an image for the burst.
    engine::GameObject* m_payoutTemplate = nullptr;
    engine::GameObject* m_levelUpTemplate = nullptr;

private:
    void ShowPayout();
    void ShowLevelUp();
    engine::GameObject* Spawn(const engine::GameObject* templ);

    // The role's cycle time at the last frame: it falls back when the role pays.
    engine::FreshOnCopy<float> m_lastCycleTime;
    engine::FreshOnCopy<bool> m_tracking;
    EventSubscription m_events;
};
