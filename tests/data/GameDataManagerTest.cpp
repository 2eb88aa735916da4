#include "core/GameEventId.h"
#include "data/schemas/TableChecksum.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "support/DataTestSupport.h"

#include <algorithm>
#include <span>

using namespace datatest;

namespace
{

class GameDataManagerTest : public DataTest
{
};

} // namespace

// Init asks for all 19 files at once, in load order, before any of them can complete; a second Init asks
// for nothing more.
TEST_F(GameDataManagerTest, InitRequestsEveryTableInLoadOrder)
{
    Install(TableSet::Standard());
    Data().Init();
    EXPECT_EQ(engine::Runtime::Assets().PendingCount(), 19);
    EXPECT_EQ(Data().PendingFiles().size(), 19u);
    Data().Init();
    engine::Runtime::Assets().WaitIdle();

    std::vector<std::string> expected;
    for (const char* name : GameDataManager::TableFileNames())
        expected.push_back(DataPath(name));
    EXPECT_EQ(m_source->ReadLog(), expected);
    EXPECT_FALSE(Data().IsInitComplete());
}

// Files finish in reverse order (each earlier file fails one more time than the next) and two of them
// fail twice: completion waits for the very last file and is announced once, on the bus tick after it.
TEST_F(GameDataManagerTest, CompletesOnceAfterTheLastFileWhateverTheOrder)
{
    Install(TableSet::Standard());
    const auto& names = GameDataManager::TableFileNames();
    for (std::size_t i = 0; i < names.size(); ++i)
        m_source->FailNext(DataPath(names[i]), static_cast<int>(names.size() - 1 - i));
    EventCounter complete(GE_DATA_INIT_COMPLETE);

    Data().Init();
    int frames = 0;
    while (!Data().PendingFiles().empty() && frames < 100)
    {
        EXPECT_FALSE(Data().IsInitComplete());
        Pump();
        ++frames;
        if (!Data().PendingFiles().empty())
        {
            // Nothing is announced while files are pending, even after the bus ticks.
            EventManager::GetInstance().UpdateByTime(0.0f);
            EXPECT_EQ(complete.count, 0);
        }
    }
    ASSERT_TRUE(Data().IsInitComplete());
    EXPECT_EQ(m_source->ReadCount(DataPath(names[0])), 19);
    EXPECT_EQ(m_source->ReadCount(DataPath(names[18])), 1);

    EXPECT_EQ(complete.count, 0) << "the event is posted, not sent during the completion";
    EventManager::GetInstance().UpdateByTime(0.0f);
    EXPECT_EQ(complete.count, 1);
    for (int i = 0; i < 3; ++i)
    {
        Pump();
        EventManager::GetInstance().UpdateByTime(0.0f);
    }
    EXPECT_EQ(complete.count, 1);
}

// A file that fails to read three times is logged once with the reader's own error and then loads.
TEST_F(GameDataManagerTest, FailedReadIsRetriedAndLoggedOnce)
{
    engine::LogCapture log;
    Install(TableSet::Standard());
    m_source->FailNext(DataPath("unit_data.fpb"), 3);
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(m_source->ReadCount(DataPath("unit_data.fpb")), 4);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "could not be read (test failure)"), 1);
    EXPECT_EQ(Data().GetBigNumberUnit(1), "M");
}

// Regression: a file that never reads kept the boot waiting for ever, the reason only in the log. After
// READ_ATTEMPTS reads the loader gives up and names the file and the fault for the boot screen.
TEST_F(GameDataManagerTest, AFileThatNeverReadsGivesUpAndSaysWhy)
{
    engine::LogCapture log;
    Install(TableSet::Standard());
    m_source->FailNext(DataPath("unit_data.fpb"), 1000);
    Data().Init();
    for (int frame = 0; frame < 2 * GameDataManager::READ_ATTEMPTS; ++frame)
        Pump();
    EXPECT_FALSE(Data().IsInitComplete());
    EXPECT_EQ(m_source->ReadCount(DataPath("unit_data.fpb")), GameDataManager::READ_ATTEMPTS);
    EXPECT_EQ(Data().LoadFailure(), "asset 'GameData/unit_data.fpb' could not be read (test failure)");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the game cannot start without it"), 1);
}

// Regression: a table file whose bytes do not verify must never be read as a table. It keeps the boot
// waiting and is read again; the log names the file and the fault once, not once per retry.
TEST_F(GameDataManagerTest, CorruptFileIsNeverUsedAndLoggedOnce)
{
    engine::LogCapture log;
    Install(TableSet::Standard());
    // Half a buffer under a checksum that matches it: only the verifier can refuse it.
    Bytes corrupt = Pack<dataconfig::LANGUAGE_DATA_ARRAY>(TableSet::Standard().language);
    corrupt.resize(corrupt.size() / 2);
    corrupt = TableChecksum::Seal(corrupt);
    m_source->CorruptNext(DataPath("language_data.fpb"), corrupt, 5);

    Data().Init();
    for (int frame = 0; frame < 4; ++frame)
        Pump();
    EXPECT_FALSE(Data().IsInitComplete());
    EXPECT_EQ(Data().PendingFiles(), std::vector<std::string>{"language_data.fpb"});
    EXPECT_EQ(Data().GetLanguageByKey("title"), nullptr);

    for (int frame = 0; frame < 10 && !Data().IsInitComplete(); ++frame)
        Pump();
    ASSERT_TRUE(Data().IsInitComplete());
    EXPECT_EQ(m_source->ReadCount(DataPath("language_data.fpb")), 6);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameData/language_data.fpb: not a valid table"), 1);
    ASSERT_NE(Data().GetLanguageByKey("title"), nullptr);
}

// Regression: one flipped bit in a table file was read as other numbers (income became Infinity). A
// damaged file, one cut short and one without the builder's checksum are refused by name, each logged
// once, and the boot waits for a good read of that file.
TEST_F(GameDataManagerTest, DamagedFileIsRefusedByNameAndLoggedOnce)
{
    const Bytes good = TableSet::Standard().Files().at("role_base_data.fpb");
    const auto flipped = [&good](std::size_t byte, int bit)
    {
        Bytes bytes = good;
        bytes[byte] = static_cast<std::uint8_t>(bytes[byte] ^ (1u << bit));
        return bytes;
    };
    struct Case
    {
        const char* what;
        Bytes bytes;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "file is empty"},
        {"shorter than a trailer", Bytes(good.begin(), good.begin() + 6),
         "file is too short to hold a table (6 bytes)"},
        {"cut short", Bytes(good.begin(), good.end() - 20), "file has no checksum at its end"},
        {"without a checksum", Pack<dataconfig::ROLE_BASE_DATA_ARRAY>(TableSet::Standard().roleBase),
         "file has no checksum at its end"},
        {"a bit flipped in a row", flipped(good.size() / 2, 3), "file is damaged (checksum"},
        {"a bit flipped in the root offset", flipped(0, 0), "file is damaged (checksum"},
        {"a bit flipped in the checksum", flipped(good.size() - 1, 7), "file is damaged (checksum"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        engine::LogCapture log;
        Install(TableSet::Standard());
        m_source->CorruptNext(DataPath("role_base_data.fpb"), c.bytes, 3);
        Data().Init();
        for (int frame = 0; frame < 3; ++frame)
            Pump();
        EXPECT_FALSE(Data().IsInitComplete());
        EXPECT_EQ(Data().PendingFiles(), std::vector<std::string>{"role_base_data.fpb"});
        EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("GameData/role_base_data.fpb: ") + c.fault),
                  1)
            << (log.Lines().empty() ? "no log line" : log.Lines()[0].text);

        // Once a good copy is read, the game starts on it.
        for (int frame = 0; frame < 5 && !Data().IsInitComplete(); ++frame)
            Pump();
        ASSERT_TRUE(Data().IsInitComplete());
        EXPECT_FLOAT_EQ(Data().GetRoleBaseData(2).GetMoneyTime(), 3.0f);
    }
}

// Files with and without a file identifier, and tables with no rows at all, load side by side.
TEST_F(GameDataManagerTest, LoadsTaggedUntaggedAndEmptyTables)
{
    Install(TableSet::Standard()); // every other file carries an identifier; drops, ranking, tasks are empty
    ASSERT_TRUE(LoadAll());
    EXPECT_FLOAT_EQ(Data().GetRoleBaseData(2).GetMoneyTime(), 3.0f); // untagged
    EXPECT_EQ(Data().GetBattleDatById(2)->Level(), 20);              // tagged
    EXPECT_EQ(Data().GetDropDataArray().ItemsLength(), 0u);
    EXPECT_EQ(Data().GetTaskDataArray().ItemsLength(), 0u);
    EXPECT_EQ(Data().GetRankingList().Items(0), nullptr);
}

// Required lookups of a missing key give an empty row and log the key once; optional ones give nothing.
TEST_F(GameDataManagerTest, MissingRowsReadEmptyAndAreLoggedOnce)
{
    Install(TableSet::Standard());
    ASSERT_TRUE(LoadAll());
    engine::LogCapture log;

    EXPECT_FLOAT_EQ(Data().GetRoleBaseData(7).GetMoneyTime(), 0.0f);
    EXPECT_FLOAT_EQ(Data().GetRoleBaseData(7).GetMoneyTime(), 0.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetRoleBaseData Not Find:7"), 1);

    EXPECT_EQ(Data().GetUnlockData(9).ZeroNum(), 0);
    EXPECT_EQ(Data().GetInvestData(9).Effect(), 0);
    EXPECT_EQ(Data().GetLuckDropData(9).DropID(), nullptr);
    EXPECT_EQ(Data().GetStarIndexData(300).ItemID1(), 0);
    EXPECT_EQ(Data().GetItemData(9).Quality(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Not Find:"), 6);

    EXPECT_EQ(Data().GetBattleDatById(4), nullptr);
    EXPECT_EQ(Data().GetTitleDataById(3), nullptr);
    EXPECT_EQ(Data().GetLanguageByKey("no such key"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Not Find:"), 6);

    EXPECT_EQ(Data().GetStarIndexData(3).ItemID1(), 503);
    EXPECT_EQ(Data().GetLuckDropData(1).DropID()->size(), 2u);
}

// The prestige bracket needs the total strictly inside it; the first of two overlapping brackets wins;
// a total on a bound, below the first or above the last finds no bracket.
// Brackets: 1 (100, 1000), 2 (500, 5000), 3 (5000, 10^9).
TEST_F(GameDataManagerTest, JitianBracketUsesStrictBoundsAndFirstMatch)
{
    Install(TableSet::Standard());
    ASSERT_TRUE(LoadAll());
    struct Case
    {
        BigNumber gold;
        int bracket; // 0: none
    };
    const Case cases[] = {
        {BigNumber(50, 0), 0},  {BigNumber(100, 0), 0},  {BigNumber(100.5, 0), 1}, {BigNumber(999, 0), 1},
        {BigNumber(1, 1), 2},   {BigNumber(4999, 0), 2}, {BigNumber(5, 1), 0},     {BigNumber(5001, 0), 3},
        {BigNumber(999, 2), 3}, {BigNumber(1, 3), 0},    {BigNumber(1, 4), 0},     {BigNumber(0.6, 1), 1},
    };
    for (const Case& c : cases)
    {
        const auto* row = Data().GetJitianData(c.gold);
        EXPECT_EQ(row ? static_cast<int>(row->ReviseParam()) : 0, c.bracket)
            << c.gold.GetNum() << " at unit " << c.gold.GetUnit();
    }
}

// Brackets in order, each ending where the next starts (as the shipped table has them, found by a
// search instead of a walk): the same strict bounds, so a total exactly on a shared bound belongs to
// neither side. Brackets: 1 (100, 1000), 2 (1000, 5000), 3 (5000, 10^9); then 2 is made to overlap 3,
// and the walk in file order answers again.
TEST_F(GameDataManagerTest, JitianBracketInAnOrderedTable)
{
    struct Case
    {
        BigNumber gold;
        int bracket; // 0: none
    };
    const Case ordered[] = {
        {BigNumber(50, 0), 0},   {BigNumber(100, 0), 0},   {BigNumber(100.5, 0), 1}, {BigNumber(999, 0), 1},
        {BigNumber(1, 1), 0},    {BigNumber(1.001, 1), 2}, {BigNumber(4999, 0), 2},  {BigNumber(5, 1), 0},
        {BigNumber(5001, 0), 3}, {BigNumber(999, 2), 3},   {BigNumber(1, 3), 0},     {BigNumber(1, 4), 0},
    };
    const Case overlapping[] = {{BigNumber(6, 1), 2}, {BigNumber(7, 1), 3}, {BigNumber(1.001, 1), 2}};
    for (const bool overlap : {false, true})
    {
        SCOPED_TRACE(overlap ? "overlapping" : "ordered");
        TearDown();
        SetUp();
        TableSet tables = TableSet::Standard();
        auto& rows = tables.reborn.Items;
        rows[1]->IncomeMinParam = 1;
        rows[1]->IncomeMinZeroNum = 3;
        rows[1]->IncomeMaxParam = overlap ? 6.5f : 5;
        rows[1]->IncomeMaxZeroNum = 3;
        Install(tables);
        ASSERT_TRUE(LoadAll());
        for (const Case& c : overlap ? std::span<const Case>(overlapping) : std::span<const Case>(ordered))
        {
            const auto* row = Data().GetJitianData(c.gold);
            EXPECT_EQ(row ? static_cast<int>(row->ReviseParam()) : 0, c.bracket)
                << c.gold.GetNum() << " at unit " << c.gold.GetUnit();
        }
    }
}

// Unit suffixes come from the unit table by ID; past the table, at 0 or below there is none. Once the
// table is in, big numbers show their suffix through it.
TEST_F(GameDataManagerTest, BigNumberUnitsComeFromTheUnitTable)
{
    Install(TableSet::Standard());
    EXPECT_EQ(BigNumber(1.5, 2).ToString(), "1.500");
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(Data().GetBigNumberUnit(1), "M");
    EXPECT_EQ(Data().GetBigNumberUnit(2), "B");
    EXPECT_EQ(Data().GetBigNumberUnit(3), "");
    EXPECT_EQ(Data().GetBigNumberUnit(0), "");
    EXPECT_EQ(Data().GetBigNumberUnit(-1), "");
    EXPECT_EQ(BigNumber(1.234567, 2).ToString(), "1.235M");
    EXPECT_EQ(BigNumber(2, 3).ToString(), "2.000B");
    EXPECT_EQ(BigNumber(2, 4).ToString(), "2.000e12"); // past the last name: the exponent instead
}

// Unit rows need not be contiguous: a gap has no suffix, and an id no unit can reach (in the billions,
// from a broken file) is skipped with a line naming the file instead of sizing the index by it.
// The suffixes leave with the manager, so no number reads a table that is gone.
TEST_F(GameDataManagerTest, UnitIndexSkipsGapsAndUnreachableIds)
{
    TableSet tables = TableSet::Standard();
    for (const std::int32_t id : {5, 2000000000})
        AddRow(tables.unit.Items,
               [id](auto& r)
               {
                   r.ID = id;
                   r.Unit = "far";
               });
    Install(tables);
    engine::LogCapture log;
    ASSERT_TRUE(LoadAll());
    EXPECT_EQ(Data().GetBigNumberUnit(5), "far");
    EXPECT_EQ(Data().GetBigNumberUnit(4), "");
    EXPECT_EQ(Data().GetBigNumberUnit(2000000000), "");
    EXPECT_EQ(BigNumber(7, 6).ToString(), "7.000far");
    EXPECT_TRUE(log.Contains("unit_data.fpb: unit row 2000000000 is out of range"));

    Singletons::ResetAllForTests();
    EXPECT_EQ(BigNumber(7, 6).ToString(), "7.000");
}

// The language index answers like a walk of the table from its first row: for every key, duplicates
// included, the first row in file order.
TEST_F(GameDataManagerTest, LanguageIndexAgreesWithFirstRowInFileOrder)
{
    TableSet tables = TableSet::Standard();
    tables.AddText("title", "x", "x", "late duplicate");
    tables.AddText(nullptr, "no key", "no key", "no key");
    Install(tables);
    ASSERT_TRUE(LoadAll());
    const auto& table = Data().GetLanguageDataArray();
    for (const auto& row : table)
    {
        if (!row.Key())
            continue; // a row without a key is never found
        const std::string key = row.Key()->str();
        const dataconfig::LANGUAGE_DATA* first = nullptr;
        for (const auto& candidate : table)
            if (candidate.Key() && candidate.Key()->str() == key)
            {
                first = &candidate;
                break;
            }
        EXPECT_EQ(Data().GetLanguageByKey(key), first) << key;
    }
    EXPECT_EQ(Data().GetLanguageByKey("dup")->EN()->str(), "first");
    EXPECT_EQ(Data().GetLanguageByKey("title")->EN()->str(), "Title");
    EXPECT_EQ(Data().GetLanguageByKey("Title"), nullptr) << "keys compare case-sensitively";
    EXPECT_EQ(Data().GetLanguageByKey(""), nullptr);
}

// The manager shows in the object tree as a persistent object named "GameDataManager".
TEST_F(GameDataManagerTest, LivesOnAPersistentObject)
{
    Data();
    const auto* object = engine::GameObject::Find("GameDataManager");
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetScene(), &engine::SceneManager::PersistentScene());
}
