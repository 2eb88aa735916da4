#pragma once
// Shared pieces of the data tests: an in-memory asset source that can fail or corrupt reads, a set of
// small config tables built with the FlatBuffers builder, and a fixture that starts each case from no
// singletons and fresh engine services with that source installed.

#include "core/BigNumber.h"
#include "core/EventManager.h"
#include "core/IEventReceiver.h"
#include "core/Singletons.h"
#include "data/GameDataManager.h"
#include "engine/AssetReader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace datatest
{

using Bytes = std::vector<std::uint8_t>;

// Serves files from memory. A path can be set to fail its next N reads with an error, or to hand out
// other bytes (a corrupt file) for its next N reads. Reads run on the reader's worker thread.
class MemoryAssetSource : public engine::IAssetSource
{
public:
    void Put(const std::string& path, Bytes bytes);
    void FailNext(const std::string& path, int times);
    void CorruptNext(const std::string& path, Bytes corrupt, int times);

    engine::AssetReadResult Read(const std::string& relativePath) const override;
    std::filesystem::path Locate(const std::string&) const override { return {}; }

    // Every path read, in the order the reads ran.
    std::vector<std::string> ReadLog() const;
    int ReadCount(const std::string& path) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Bytes> m_files;
    mutable std::map<std::string, int> m_failures;
    mutable std::map<std::string, std::pair<Bytes, int>> m_corrupt;
    mutable std::vector<std::string> m_readLog;
};

// Packs an object-API root into a finished buffer, with or without a file identifier at bytes 4 to 7.
template <typename TRoot>
Bytes Pack(const typename TRoot::NativeTableType& native, const char* identifier = nullptr)
{
    flatbuffers::FlatBufferBuilder fbb;
    const auto root = TRoot::Pack(fbb, &native);
    if (identifier)
        fbb.Finish(root, identifier);
    else
        fbb.Finish(root);
    return Bytes(fbb.GetBufferPointer(), fbb.GetBufferPointer() + fbb.GetSize());
}

// Appends a row built in place: AddRow(t.Items, [](auto& r) { r.Id = 3; }).
template <typename TNative, typename F> void AddRow(std::vector<std::unique_ptr<TNative>>& items, F fill)
{
    auto row = std::make_unique<TNative>();
    fill(*row);
    items.push_back(std::move(row));
}

// The 19 tables, small and hand-made. Every table starts empty; a test fills what it needs, and
// Standard() gives the set most cases share:
//   cost steps 10, 15, 25; income steps 20, 300; role 3 has cost segments 1 to 4 and income 1 and 2
//   (cost segment 2 is the ramp LevelMin 11, LevelMax 25, ZeroNum 4, revise 2.5 × 10^3)
//   role base rows for types 1 to 3; units 1 "M", 2 "B"; prestige brackets (100, 1000), (500, 5000),
//   (5000, 10^9); star rows of cards 501 and 502 interleaved, card 501 listing star level 2 twice;
//   texts "title" (three columns), "dup" twice, "onlyEn", "braces", "roleType2", "roleType99",
//   "buff1" to "buff4", "buff1_own" to "buff3_own".
struct TableSet
{
    dataconfig::ROLE_BASE_DATA_ARRAYT roleBase;
    dataconfig::ROLE_COSTLEVELUP_DATA_ARRAYT roleCost;
    dataconfig::ROLE_INCOMELEVELUP_DATA_ARRAYT roleIncome;
    dataconfig::BATTLE_DATA_ARRAYT battle;
    dataconfig::LANGUAGE_DATA_ARRAYT language;
    dataconfig::INVEST_DATA_ARRAYT invest;
    dataconfig::ROLE_UNLOCK_DATA_ARRAYT roleUnlock;
    dataconfig::REBORN_DATA_ARRAYT reborn;
    dataconfig::INCOME_INDEX_DATA_ARRAYT incomeIndex;
    dataconfig::COST_INDEX_DATA_ARRAYT costIndex;
    dataconfig::UNIT_DATA_ARRAYT unit;
    dataconfig::DROP_DATA_ARRAYT drop;
    dataconfig::ITEM_DATA_ARRAYT item;
    dataconfig::LUCKDRAW_DATA_ARRAYT luckDraw;
    dataconfig::RANKINGLIST_DATA_ARRAYT rankingList;
    dataconfig::STARINDEX_DATA_ARRAYT starIndex;
    dataconfig::STARUPGRADE_DATA_ARRAYT starUpgrade;
    dataconfig::TITLE_DATA_ARRAYT title;
    dataconfig::TASK_DATA_ARRAYT task;

    static TableSet Standard();
    void AddText(const char* key, const char* cn, const char* tn, const char* en);
    // File name to bytes for all 19 tables, each sealed with its checksum trailer as the data builder
    // writes them; every other file carries a file identifier.
    std::map<std::string, Bytes> Files() const;
};

class DataTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts every table of `tables` into the source under "GameData/".
    void Install(const TableSet& tables);
    // One frame's worth of loading: waits for the reads in flight, then runs their completions.
    int Pump();
    // Init, then pumps until loading completes (false after `maxFrames` frames without completion).
    bool LoadAll(int maxFrames = 200);
    GameDataManager& Data() { return GameDataManager::GetInstance(); }

    std::shared_ptr<MemoryAssetSource> m_source;
    std::shared_ptr<engine::FakeClock> m_clock;
};

// The standard tables loaded before each case, and the language of the texts at hand.
class StandardTablesTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        Install(TableSet::Standard());
        ASSERT_TRUE(LoadAll());
    }
    void SetLanguage(engine::SystemLanguage language) { engine::Runtime::App().SetSystemLanguage(language); }
};

// Counts deliveries of one event id.
class EventCounter : public IEventReceiver
{
public:
    explicit EventCounter(std::int32_t id) : m_id(id)
    {
        EventManager::GetInstance().RegisterEventReceiver(this, id);
    }
    ~EventCounter() override
    {
        if (EventManager::Exists())
            EventManager::GetInstance().UnRegisterEventReceiver(this, m_id);
    }
    void OnEvent(GameEvent& e) override
    {
        if (e.GetEventType() == m_id)
            ++count;
    }
    int count = 0;

private:
    std::int32_t m_id;
};

std::string DataPath(const std::string& fileName);

} // namespace datatest
