#pragma once
// The indicator next to an ad button: shows m_ready while a rewarded video is ready and m_notReady while
// none is, refreshed every 0.2 s while visible (the first refresh on the first visible frame of each
// showing).

#include "engine/GameObject.h"
#include "engine/LayoutComponent.h"
#include "engine/UpdateClock.h"

class AdState : public engine::LayoutComponent<AdState>
{
public:
    static constexpr float UPDATE_TIME = 0.2f;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_ready", m_ready);
        f("m_notReady", m_notReady);
    }

    // Each showing refreshes on its first frame, not only the first showing: a state left from an
    // earlier showing would be up to 0.2 s stale.
    void OnEnable() override { m_updateTime = UPDATE_TIME; }
    void OnDisable() override { m_clock.Stop(); }
    void Start() override;
    // Only the indicator's look: skipped in frames nobody looks at, with the time still counted.
    void Update() override;

    engine::GameObject* m_ready = nullptr;
    engine::GameObject* m_notReady = nullptr;
    float m_updateTime = UPDATE_TIME;

private:
    engine::UpdateClock m_clock;
};
