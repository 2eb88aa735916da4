#pragma once
// The component on the persistent "AdManager" object: hands AdManager the frame time every frame and
// the application's pause and resume. A behaviour left over from an earlier manager (tests reset the
// singletons) stays idle.

#include "engine/Component.h"

class AdManager;

class AdManagerBehaviour : public engine::Component
{
public:
    ~AdManagerBehaviour() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    AdManager* m_manager = nullptr;
};
