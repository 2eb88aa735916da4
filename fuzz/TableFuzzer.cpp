// The table loader: the first byte picks one of the 19 table files, the rest replaces its bytes among the
// real tables. A file the loader refuses keeps the boot screen up (the read is retried); one it takes is
// used: the managers boot on it and play briefly. Seeds: the built tables, each behind its index.

#include "FuzzSupport.h"
#include "core/EventManager.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Runtime.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const auto& names = GameDataManager::TableFileNames();
    const std::string file = std::string(GameDataManager::DATA_FOLDER) + names[data[0] % names.size()];
    fuzz::ResetWorld();
    fuzz::Assets().Replace(file, std::vector<std::uint8_t>(data + 1, data + size));
    GameDataManager& tables = GameDataManager::GetInstance();
    tables.Init();
    // A refused file is read again every round; a few rounds show that it stays refused.
    for (int round = 0; round < 4 && !tables.IsInitComplete(); ++round)
    {
        engine::Runtime::Assets().WaitIdle();
        engine::Runtime::Assets().PumpCompletions();
    }
    if (!tables.IsInitComplete())
        return 0;
    EventManager::Instance().UpdateByTime(0.0f);
    fuzz::BootManagers();
    fuzz::PlayBriefly();
    for (const char* key : {"newPlayerName", "ItemName1011", "roleType3", "Title1"})
        (void)Language::GetContent(key);
    BigNumber total = MainManager::Instance().GetTotalGold();
    (void)tables.GetJitianData(total);
    return 0;
}
