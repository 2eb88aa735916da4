#include "BenchGame.h"

#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "engine/Runtime.h"
#include "features/items/ItemManager.h"
#include "features/jitian/JitianManager.h"

#include <chrono>

bool BenchGame::LoadTables()
{
    auto& data = GameDataManager::GetInstance();
    data.Init();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!data.IsInitComplete() && std::chrono::steady_clock::now() < deadline)
    {
        engine::Runtime::Assets().WaitIdle();
        engine::Runtime::Assets().PumpCompletions();
    }
    return data.IsInitComplete();
}

void BenchGame::InitEconomy()
{
    UpdatorManager::GetInstance().Init();
    BuffManager::Instance().Init();
    ItemManager::Instance().Init();
    JitianManager::Instance().Init();
    MainManager::Instance().Init();
}
