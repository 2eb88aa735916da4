/*
 * Feeds the config table loader from memory, so a data test needs no files on disk. TableSet
 * builds rows as native objects, then Files packs them into FlatBuffers and seals them under their
 * file names. DataTest::Install copies those bytes into MemoryAssetSource, LoadAll starts the
 * manager, and Pump runs the reads and their completions until loading ends. The test thread sets
 * up the source while the reader's worker reads from it, so both go through one mutex.
 */
#include "support/DataTestSupport.h"

#include "core/SaveDataTools.h"
#include "data/schemas/TableChecksum.h"
#include "engine/StaticResets.h"

namespace datatest
{

std::string DataPath(const std::string& fileName)
{
    // Install stores the tables under this path, and the source matches paths as exact strings, so
    // FailNext, CorruptNext and ReadCount need the same string to reach a table.
    return std::string(GameDataManager::DATA_FOLDER) + fileName;
}

// --- MemoryAssetSource

void MemoryAssetSource::Put(const std::string& path, Bytes bytes)
{
    std::lock_guard lock(m_mutex);
    // Replaces bytes already stored at the path, so a test can swap a table between two loads.
    m_files[path] = std::move(bytes);
}

void MemoryAssetSource::FailNext(const std::string& path, int times)
{
    std::lock_guard lock(m_mutex);
    // The count replaces what is left of an earlier one rather than adding to it: 2 and then 1
    // gives one failure, and 0 cancels the failures.
    m_failures[path] = times;
}

void MemoryAssetSource::CorruptNext(const std::string& path, Bytes corrupt, int times)
{
    std::lock_guard lock(m_mutex);
    // The corrupt bytes are kept apart from m_files, so the good file comes back by itself once
    // the count is used up.
    m_corrupt[path] = {std::move(corrupt), times};
}

engine::AssetReadResult MemoryAssetSource::Read(const std::string& relativePath) const
{
    std::lock_guard lock(m_mutex);
    // Logged before the outcome is known, so failed, corrupt and missing reads count too, and a
    // retry shows up as a second entry.
    m_readLog.push_back(relativePath);
    engine::AssetReadResult result;
    result.path = relativePath;
    // Failures are used up before corrupt bytes. With one of each set on a path, the first read
    // gives an error, the second the corrupt bytes and the third the stored file.
    if (auto it = m_failures.find(relativePath); it != m_failures.end() && it->second > 0)
    {
        --it->second;
        result.error = "asset '" + relativePath + "' could not be read (test failure)";
        return result;
    }
    // Corrupt bytes come back without an error, as a successful read would, so only a check of the
    // contents can reject them. They are served even if no file is stored at the path.
    if (auto it = m_corrupt.find(relativePath); it != m_corrupt.end() && it->second.second > 0)
    {
        --it->second.second;
        result.bytes = it->second.first;
        return result;
    }
    const auto it = m_files.find(relativePath);
    if (it == m_files.end())
        result.error = "asset '" + relativePath + "' not found";
    else
        result.bytes = it->second;
    return result;
}

std::vector<std::string> MemoryAssetSource::ReadLog() const
{
    std::lock_guard lock(m_mutex);
    // Returns a copy made under the lock, so the caller can walk it while the worker adds more
    // reads.
    return m_readLog;
}

int MemoryAssetSource::ReadCount(const std::string& path) const
{
    std::lock_guard lock(m_mutex);
    int n = 0;
    for (const auto& p : m_readLog)
        n += p == path ? 1 : 0;
    return n;
}

// --- TableSet

void TableSet::AddText(const char* key, const char* cn, const char* tn, const char* en)
{
    AddRow(language.Items,
           [&](dataconfig::LANGUAGE_DATAT& r)
           {
               // A null column becomes an empty text, because a std::string must not be assigned
               // from a null pointer. The "onlyEn" row relies on this for CN and TN.
               r.Key = key ? key : "";
               r.CN = cn ? cn : "";
               r.TN = tn ? tn : "";
               r.EN = en ? en : "";
           });
}

TableSet TableSet::Standard()
{
    TableSet t;
    for (int type = 1; type <= 3; ++type)
    {
        AddRow(t.roleBase.Items,
               [&](auto& r)
               {
                   r.Id = type;
                   r.GetMoneyTime = 1.5f * static_cast<float>(type);
               });
        AddRow(t.roleUnlock.Items,
               [&](auto& r)
               {
                   r.Id = type;
                   r.UnlockCost = 2.0f;
                   r.ZeroNum = type;
               });
        AddRow(t.starIndex.Items,
               [&](auto& r)
               {
                   r.ID = static_cast<std::int8_t>(type);
                   r.ItemID1 = 500 + type;
               });
    }

    for (const int step : {10, 15, 25})
        AddRow(t.costIndex.Items, [&](auto& r) { r.LevelDifference = static_cast<std::int8_t>(step); });
    // This step column is 16 bits wide, unlike the 8-bit one of the cost table: 300 would not fit
    // in 8 bits.
    for (const int step : {20, 300})
        AddRow(t.incomeIndex.Items, [&](auto& r) { r.LevelDifference = static_cast<std::int16_t>(step); });

    struct Segment
    {
        int id, levelMin, levelMax, zeroNum;
        float revise;
        int reviseZeroNum;
    };
    // A segment starts one level after the previous one ends (10 then 11, 25 then 26), so a level
    // from 1 to 74 falls in exactly one row and level 75 in none. Keep this when changing a bound.
    for (const Segment& s : {Segment{3000001, 1, 10, 2, 5.0f, 1}, Segment{3000002, 11, 25, 4, 2.5f, 3},
                             Segment{3000003, 26, 50, 5, 1.0f, 4}, Segment{3000004, 51, 74, 6, 1.0f, 5}})
        AddRow(t.roleCost.Items,
               [&](auto& r)
               {
                   r.Id = s.id;
                   r.RoleID = 3;
                   r.LevelMin = s.levelMin;
                   r.LevelMax = s.levelMax;
                   r.LevelUpCostZeroNum = static_cast<std::int16_t>(s.zeroNum);
                   r.CostRevise = s.revise;
                   r.CostReviseZeroNum = static_cast<std::int16_t>(s.reviseZeroNum);
               });
    for (const Segment& s : {Segment{3000001, 1, 20, 1, 1.0f, 0}, Segment{3000002, 21, 320, 3, 0.0f, 0}})
        AddRow(t.roleIncome.Items,
               [&](auto& r)
               {
                   r.Id = s.id;
                   r.RoleID = 3;
                   r.LevelMin = s.levelMin;
                   r.LevelMax = s.levelMax;
                   r.LevelUpIncomeZeroNum = static_cast<std::int16_t>(s.zeroNum);
                   r.IncomeRevise = s.revise;
                   r.IncomeReviseZeroNum = static_cast<std::int16_t>(s.reviseZeroNum);
               });

    AddRow(t.unit.Items,
           [](auto& r)
           {
               r.ID = 1;
               r.Unit = "M";
           });
    AddRow(t.unit.Items,
           [](auto& r)
           {
               r.ID = 2;
               r.Unit = "B";
           });

    struct Bracket
    {
        int id;
        float min;
        int minZeros;
        float max;
        int maxZeros;
    };
    // Brackets 1 and 2 overlap from 500 to 1000, and 2 and 3 meet at 5000. ReviseParam equals the
    // bracket id, so the value a lookup gives tells which row it took.
    for (const Bracket& b : {Bracket{1, 1, 2, 1, 3}, Bracket{2, 5, 2, 5, 3}, Bracket{3, 5, 3, 1, 9}})
        AddRow(t.reborn.Items,
               [&](auto& r)
               {
                   r.ID = b.id;
                   r.IncomeMinParam = b.min;
                   r.IncomeMinZeroNum = b.minZeros;
                   r.IncomeMaxParam = b.max;
                   r.IncomeMaxZeroNum = b.maxZeros;
                   r.ExperienceParam = 1;
                   r.ReviseParam = static_cast<float>(b.id);
               });

    // Card 501: levels 1 and 2 (2 twice, first with CostNum 5); card 502: level 1; rows interleaved.
    struct Star
    {
        int id, card, level, costNum;
    };
    for (const Star& s : {Star{1, 501, 1, 3}, Star{2, 502, 1, 4}, Star{3, 501, 2, 5}, Star{4, 501, 2, 9}})
        AddRow(t.starUpgrade.Items,
               [&](auto& r)
               {
                   r.Id = s.id;
                   // Cost holds the card number and CostNum the amount. Both level 2 rows of card
                   // 501 get the same Param, 0.5 × 2 = 1, so CostNum, 5 or 9, is what tells them
                   // apart.
                   r.Cost = s.card;
                   r.StarLevel = s.level;
                   r.CostNum = s.costNum;
                   r.Effect = 2;
                   r.Param = 0.5f * static_cast<float>(s.level);
               });

    for (const int id : {501, 502, 99998, 99999})
        AddRow(t.item.Items,
               [&](auto& r)
               {
                   r.Id = id;
                   r.Quality = 2;
               });
    for (const int id : {1, 2, 3})
        AddRow(t.battle.Items,
               [&](auto& r)
               {
                   r.Id = id;
                   r.RID = 1;
                   r.Level = 10 * id;
               });
    for (const int id : {1, 2})
    {
        AddRow(t.title.Items,
               [&](auto& r)
               {
                   r.Id = id;
                   r.Need = 10 * id;
               });
        AddRow(t.invest.Items,
               [&](auto& r)
               {
                   r.Id = id;
                   r.Cost = 1.0f;
               });
    }
    // The drop table gets no rows in this set, so the ids 11 and 12 lead to none; a test that
    // follows them must add its own. The ranking list and task tables stay empty as well.
    AddRow(t.luckDraw.Items,
           [](auto& r)
           {
               r.Id = 1;
               r.CostDiamond = 100;
               r.DropID = {11, 12};
           });

    t.AddText("title", "标题", "標題", "Title");
    // The two rows share a key but differ in their texts, so the text returned shows which row
    // won.
    t.AddText("dup", "第一", "第一", "first");
    t.AddText("dup", "第二", "第二", "second");
    t.AddText("onlyEn", nullptr, nullptr, "english only");
    t.AddText("braces", "{{x}}", "{{x}}", "{{literal}} and {{0}}");
    t.AddText("roleType2", "角色二", "角色二", "Role Two");
    t.AddText("roleType99", "全部", "全部", "All roles");
    t.AddText("buff1", "{0}速度x{1}", "{0}速度x{1}", "{0} speed x{1}");
    t.AddText("buff2", "{0}金币x{1}", "{0}金幣x{1}", "{0} gold x{1}");
    t.AddText("buff3", "{0}花费/{1}", "{0}花費/{1}", "{0} cost /{1}");
    t.AddText("buff4", "转生x{0}", "轉生x{0}", "prestige x{0}");
    t.AddText("buff1_own", "速度x{0}", "速度x{0}", "speed x{0}");
    t.AddText("buff2_own", "金币x{0}", "金幣x{0}", "gold x{0}");
    t.AddText("buff3_own", "花费/{0}", "花費/{0}", "cost /{0}");
    t.AddText("level", "{0:D2}级", "{0:D2}級", "Lv.{0:D2}");
    return t;
}

std::map<std::string, Bytes> TableSet::Files() const
{
    const auto& names = GameDataManager::TableFileNames();
    // Entry i is stored under names[i], so this list must keep the order of TableFileNames. Two
    // swapped entries would still compile and put a table under the other's name; a forgotten one
    // would leave an empty buffer at the end.
    const Bytes packed[GameDataManager::TABLE_COUNT] = {
        Pack<dataconfig::ROLE_BASE_DATA_ARRAY>(roleBase),
        Pack<dataconfig::ROLE_COSTLEVELUP_DATA_ARRAY>(roleCost, "TFGD"),
        Pack<dataconfig::ROLE_INCOMELEVELUP_DATA_ARRAY>(roleIncome),
        Pack<dataconfig::BATTLE_DATA_ARRAY>(battle, "TFGD"),
        Pack<dataconfig::LANGUAGE_DATA_ARRAY>(language),
        Pack<dataconfig::INVEST_DATA_ARRAY>(invest, "TFGD"),
        Pack<dataconfig::ROLE_UNLOCK_DATA_ARRAY>(roleUnlock),
        Pack<dataconfig::REBORN_DATA_ARRAY>(reborn, "TFGD"),
        Pack<dataconfig::INCOME_INDEX_DATA_ARRAY>(incomeIndex),
        Pack<dataconfig::COST_INDEX_DATA_ARRAY>(costIndex, "TFGD"),
        Pack<dataconfig::UNIT_DATA_ARRAY>(unit),
        Pack<dataconfig::DROP_DATA_ARRAY>(drop, "TFGD"),
        Pack<dataconfig::ITEM_DATA_ARRAY>(item),
        Pack<dataconfig::LUCKDRAW_DATA_ARRAY>(luckDraw, "TFGD"),
        Pack<dataconfig::RANKINGLIST_DATA_ARRAY>(rankingList),
        Pack<dataconfig::STARINDEX_DATA_ARRAY>(starIndex, "TFGD"),
        Pack<dataconfig::STARUPGRADE_DATA_ARRAY>(starUpgrade),
        Pack<dataconfig::TITLE_DATA_ARRAY>(title, "TFGD"),
        Pack<dataconfig::TASK_DATA_ARRAY>(task),
    };
    std::map<std::string, Bytes> files;
    for (std::size_t i = 0; i < names.size(); ++i)
        files[names[i]] = TableChecksum::Seal(packed[i]);
    return files;
}

// --- DataTest

void DataTest::SetUp()
{
    engine::Log::SetConsole(false);
    m_clock = engine::StaticResets::ResetAll();
    // A new source for each case, so stored files, pending failures and the read log do not carry
    // over. The reader is installed after ResetAll, so the reset cannot undo it.
    m_source = std::make_shared<MemoryAssetSource>();
    engine::Runtime::SetAssets(std::make_shared<engine::AssetReader>(m_source));
}

void DataTest::TearDown()
{
    // The reader goes first, so no completion of this case runs against the next case's managers.
    engine::Runtime::SetAssets(nullptr);
    engine::StaticResets::ResetAll();
}

void DataTest::Install(const TableSet& tables)
{
    // This only stores the bytes. Call it before LoadAll, since reading a path that is not stored
    // gives a "not found" error.
    for (auto& [name, bytes] : tables.Files())
        m_source->Put(DataPath(name), bytes);
}

int DataTest::Pump()
{
    // Waiting first means the completions of the reads in flight are there to run, so a test does
    // not depend on the speed of the worker. Reads that a completion starts are waited for by the
    // next Pump.
    engine::Runtime::Assets().WaitIdle();
    return engine::Runtime::Assets().PumpCompletions();
}

bool DataTest::LoadAll(int maxFrames)
{
    Data().Init();
    // The frame limit turns a load that never completes, such as one whose reads keep failing,
    // into a false result instead of an endless loop. With maxFrames 0 only Init runs.
    for (int frame = 0; frame < maxFrames && !Data().IsInitComplete(); ++frame)
        Pump();
    return Data().IsInitComplete();
}

} // namespace datatest
