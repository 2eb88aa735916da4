#pragma once
// The component on the persistent "UpdatorManager" object: each frame it hands the engine's frame time
// to UpdatorManager::Tick.

#include "engine/Component.h"

class UpdatorTicker : public engine::Component
{
public:
    void Update() override;
};
