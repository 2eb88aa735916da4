#include "core/UpdatorTicker.h"

#include "core/UpdatorManager.h"
#include "engine/Engine.h"

void UpdatorTicker::Update()
{
    // Only the ticker of the current driver ticks; never creates a driver of its own.
    if (!UpdatorManager::Exists() || UpdatorManager::GetInstance().Ticker() != this)
        return;
    UpdatorManager::GetInstance().Tick(engine::Engine::DeltaTime());
}
