/*
 * Builds the world each fuzz input runs in. ResetWorld comes first, since it replaces the services
 * and sets the clock that Clock and PlayBriefly use; LoadTables, BootManagers and PlayBriefly then
 * follow in that order. Bad values written along the way abort in GuardedStore, which the fuzzer
 * records as a crash.
 */
#include "FuzzSupport.h"

#include "app/GameComposition.h"
#include "core/EventManager.h"
#include "core/SaveDataTools.h"
#include "core/UpdatorManager.h"
#include "data/GameDataManager.h"
#include "economy/LevelUpType.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/AssetReader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "features/items/Item.h"
#include "features/items/ItemManager.h"
#include "rules/RulesComposition.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fuzz
{

void QuietLog()
{
    engine::Log::SetConsole(false);
}

namespace
{

std::shared_ptr<engine::FakeClock> g_clock;

} // namespace

void GuardedStore::Set(const std::string& key, engine::PrefsValue value)
{
    // Only the double and float alternatives are examined; a value of another type counts as 0.0
    // and passes.
    const double number = std::holds_alternative<double>(value)  ? std::get<double>(value)
                          : std::holds_alternative<float>(value) ? std::get<float>(value)
                                                                 : 0.0;
    if (!std::isfinite(number))
    {
        std::fprintf(stderr, "save key \"%s\" was written a value that is not finite: %g\n", key.c_str(),
                     number);
        std::abort();
    }
    engine::MemoryPrefsStore::Set(key, std::move(value));
}

MemoryAssets& Assets()
{
    // Built once per process and shared by later inputs. ResetWorld does not rebuild it, so a file
    // that a target replaces stays replaced until the target puts it back.
    static std::shared_ptr<MemoryAssets> assets = []
    {
        engine::Runtime::ResetForTests();
        return std::make_shared<MemoryAssets>();
    }();
    return *assets;
}

GuardedStore& ResetWorld()
{
    // Taken before ResetAll because the first call resets the runtime. The reader below gets a
    // shared_ptr that owns nothing, so it never deletes this static object.
    MemoryAssets& assets = Assets();
    g_clock = engine::StaticResets::ResetAll();
    GameComposition::Install();
    // Shares the one source (and its cache); the reader itself is new, so no completion of an earlier
    // input can arrive.
    engine::Runtime::SetAssets(std::make_shared<engine::AssetReader>(
        std::shared_ptr<engine::IAssetSource>(std::shared_ptr<engine::IAssetSource>{}, &assets)));
    auto store = std::make_shared<GuardedStore>();
    engine::Runtime::SetPrefs(store);
    // The reference holds only while the runtime keeps this store, so take it again after the next
    // reset.
    return *store;
}

engine::FakeClock& Clock()
{
    // Null until ResetWorld has run once.
    return *g_clock;
}

void LoadTables()
{
    GameDataManager& data = GameDataManager::GetInstance();
    RulesComposition::LoadTables();
    for (int round = 0; round < 1000 && !data.IsInitComplete(); ++round)
    {
        engine::Runtime::Assets().WaitIdle();
        engine::Runtime::Assets().PumpCompletions();
    }
    if (!data.IsInitComplete())
    {
        std::fprintf(stderr, "the built tables under GameData/ did not load; build tenfold_gamedata_files\n");
        std::abort();
    }
    EventManager::GetInstance().UpdateByTime(0.0f);
}

void BootManagers()
{
    // The event bus ticks from the boot controller's start, before the managers (as in the fixture).
    UpdatorManager::GetInstance().Init();
    RulesComposition::InitGameManagers();
}

void PlayBriefly()
{
    MainManager& wallet = MainManager::Instance();
    ItemManager& items = ItemManager::Instance();
    items.ChangeItem(Item::ITEM_ID_GOLD, 600);
    items.ChangeItem(Item::ITEM_ID_DIAMOND, 50);
    items.ChangeItem(1011, 16);
    // Role types count from 1, so ROLE_COUNT itself is included. The roles share one wallet.
    for (std::int32_t type = 1; type <= MainManager::ROLE_COUNT; ++type)
    {
        Role* role = wallet.GetRole(type);
        if (!role)
            continue;
        role->TryUnlock(false);
        role->TryLevelUp(LevelUpType::Max);
        role->TryLevelUp(LevelUpType::One);
    }
    // Two seconds a frame, across the wallet's first timed flush.
    for (int frame = 0; frame < 8; ++frame)
    {
        // The clock and the tick move by the same 2 s, so both notions of time agree: 8 frames
        // make 16 s.
        g_clock->AdvanceSeconds(2.0);
        UpdatorManager::GetInstance().Tick(2.0f);
    }
    BigNumber gold = wallet.GetGold();
    BigNumber income = wallet.GetIncomePerSecond();
    (void)gold.ToString();
    (void)income.ToString();
    (void)wallet.GetTotalGold().ToString();
    SaveDataTools::Save();
}

std::string AsText(const std::uint8_t* data, std::size_t size)
{
    // The explicit size keeps NUL bytes, which Split may use as separators.
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With a comma as separator, "a,,b," gives "a", "" and "b": start reaches 5, the size, and the
    // loop ends. Empty text gives no pieces.
    while (start < text.size())
    {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
            end = text.size();
        parts.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

} // namespace fuzz
