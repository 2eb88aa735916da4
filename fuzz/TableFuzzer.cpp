// The table loader: the first byte picks one of the 19 table files (its low seven bits modulo 19), the rest
// replaces that file among the real tables. With the byte's high bit set the rest is the whole file, its
// checksum trailer as stored; without it the rest is the buffer alone and is sealed with a good checksum
// first, so changed bytes get past the checksum to the verifier and to the game. A file the loader refuses
// keeps the boot screen up (the read is retried); one it takes is used: the managers boot on it and play
// briefly. Seeds: the built tables both ways.

#include "FuzzSupport.h"
#include "core/EventManager.h"
#include "data/GameDataManager.h"
#include "data/Language.h"
#include "data/schemas/TableChecksum.h"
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
    const std::string file =
        std::string(GameDataManager::DATA_FOLDER) + names[(data[0] & 0x7f) % names.size()];
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if ((data[0] & 0x80) == 0)
        bytes = TableChecksum::Seal(std::move(bytes));
    fuzz::ResetWorld();
    fuzz::Assets().Replace(file, std::move(bytes));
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
    EventManager::GetInstance().UpdateByTime(0.0f);
    fuzz::BootManagers();
    fuzz::PlayBriefly();
    for (const char* key : {"newPlayerName", "ItemName1011", "roleType3", "Title1"})
        (void)Language::GetContent(key);
    BigNumber total = MainManager::Instance().GetTotalGold();
    (void)tables.GetJitianData(total);
    return 0;
}
