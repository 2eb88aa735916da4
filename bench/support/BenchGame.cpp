/*
 * Boots the game through its own composition in three steps that callers run in order: Reset,
 * LoadTables, InitGameManagers.
 */
#include "BenchGame.h"

#include "app/GameComposition.h"
#include "data/GameDataManager.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "rules/RulesComposition.h"

#include <chrono>

std::shared_ptr<engine::FakeClock> BenchGame::Reset()
{
    auto clock = engine::StaticResets::ResetAll();
    GameComposition::Install();
    return clock;
}

bool BenchGame::LoadTables()
{
    auto& data = GameDataManager::GetInstance();
    RulesComposition::LoadTables();
    // Measured in real time and tested only between rounds, so a WaitIdle that blocks past the
    // deadline is not cut short.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!data.IsInitComplete() && std::chrono::steady_clock::now() < deadline)
    {
        engine::Runtime::Assets().WaitIdle();
        engine::Runtime::Assets().PumpCompletions();
    }
    return data.IsInitComplete();
}

void BenchGame::InitGameManagers()
{
    RulesComposition::InitGameManagers();
}
