#pragma once
// A feature button of the main screen with its red point: the point shows when something can be done
// behind the button (an investment affordable, a prestige ready, a box to open, a reward to claim). It
// is recomputed from the feature's manager every UPDATE_RED_POINT_TIME seconds and at once on the
// events of its own feature; nothing is stored.
//
// A feature whose manager is not part of the game yet never shows its point (RedPointRule says so in
// one place); its button is hidden by the main screen anyway.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"
#include "engine/UpdateClock.h"

#include <cstdint>

class MainBtn : public engine::LayoutComponent<MainBtn>, public IEventReceiver
{
public:
    enum class Type : std::int32_t
    {
        Invest = 0,
        Battle = 1,
        Jitian = 2,
        Reward = 3,
        Box = 4,
        Rank = 5,
        Task = 6,
    };

    static constexpr float UPDATE_RED_POINT_TIME = 5.0f;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_type", m_type);
        f("m_redPoint", m_redPoint);
    }

    void Start() override;
    // Only the point's look: skipped in frames nobody looks at, with the time still counted.
    void Update() override;
    void OnDisable() override { m_clock.Stop(); }
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;

    // Shows the point exactly when the rule of the button's type holds.
    void Refresh();
    // The rule of a type, read from its feature's manager.
    static bool RedPointRule(Type type);
    // Whether an event id is one the button of this type refreshes on at once.
    static bool RefreshesOn(Type type, std::int32_t eventId);

    Type m_type = Type::Invest;
    engine::GameObject* m_redPoint = nullptr;
    // Run-time state: a copy starts unregistered with a fresh timer.
    engine::FreshOnCopy<float> m_updateTime;

private:
    engine::UpdateClock m_clock;
    EventSubscription m_events;
};
