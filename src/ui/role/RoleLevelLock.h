#pragma once
// Shows its own object only while one role is unlocked (a feature that needs that role, a hint about
// it). The role type is set in the layout. The object must be visible at scene start, so that the
// component starts and registers; it then hides itself while the role is locked and shows again when
// GE_ROLE_UNLOCKED names that role.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/LayoutComponent.h"

#include <cstdint>

class RoleLevelLock : public engine::LayoutComponent<RoleLevelLock>, public IEventReceiver
{
public:
    void Fields(engine::FieldVisitor& f) { f("m_role", m_role); }

    // A role type 1 to 10.
    std::int32_t m_role = 1;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;
    void UiUpdate();

private:
    // A copy starts unregistered.
    EventSubscription m_events;
};
