#include "core/GameEventId.h"
#include "data/Language.h"
#include "data/schemas/TableChecksum.h"
#include "support/DataTestSupport.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

using namespace datatest;

namespace
{

// The shipped tables, read from the build's asset folder as the game reads them.
class RealTablesTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        const std::filesystem::path built = std::filesystem::path(TENFOLD_BINARY_DIR) / "assets";
        if (!std::filesystem::exists(built / "GameData" / "role_base_data.fpb"))
            FAIL() << "no built tables under " << built << " (the tenfold_gamedata_files target builds them)";
        engine::Runtime::SetAssets(std::make_shared<engine::AssetReader>(
            std::make_shared<engine::DiskAssetSource>(std::vector<std::filesystem::path>{
                built, std::filesystem::path(TENFOLD_SOURCE_DIR) / "assets"})));
    }

    // Loads headless: reads complete on the asset reader's thread and run when pumped, as in frames.
    bool LoadReal()
    {
        Data().Init();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!Data().IsInitComplete() && std::chrono::steady_clock::now() < deadline)
            Pump();
        return Data().IsInitComplete();
    }
};

} // namespace

// The shipped tables all verify and load without an error line, and completion reaches the bus.
TEST_F(RealTablesTest, LoadHeadlessAndAnnounceCompletion)
{
    engine::LogCapture log;
    EventCounter complete(GE_DATA_INIT_COMPLETE);
    ASSERT_TRUE(LoadReal()) << "pending: " << Data().PendingFiles().size();
    EventManager::GetInstance().UpdateByTime(0.0f);
    EXPECT_EQ(complete.count, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);

    for (int type = 1; type <= 10; ++type)
    {
        EXPECT_GT(Data().GetRoleBaseData(type).GetMoneyTime(), 0.0f) << "role " << type;
        EXPECT_NE(Data().GetStarIndexData(type).ItemID1(), 0) << "role " << type;
    }
    EXPECT_FALSE(Data().GetCostIndexList().empty());
    EXPECT_FALSE(Data().GetIncomeIndexList().empty());
    EXPECT_FALSE(Data().GetBigNumberUnit(1).empty());
}

// The shipped unit names are distinct and non-empty from the first (1000^2) on, and a number in that
// range is written with its unit's name.
TEST_F(RealTablesTest, UnitNamesAreDistinctAndNameTheirNumbers)
{
    ASSERT_TRUE(LoadReal());
    std::set<std::string> names;
    int unit = 1;
    for (; !Data().GetBigNumberUnit(unit).empty(); ++unit)
        EXPECT_TRUE(names.insert(std::string(Data().GetBigNumberUnit(unit))).second)
            << "unit " << unit << " repeats " << Data().GetBigNumberUnit(unit);
    EXPECT_GT(unit, 2) << "fewer than two named units";
    const std::string text = BigNumber(1.5, 2).ToString();
    EXPECT_NE(text.find(Data().GetBigNumberUnit(1)), std::string::npos) << text;
}

// Every level a role can be bought to, up to its top level, has its own cost and income rows, and
// prices never fall from one level to the next. The top reaches far (the tables end where prices pass
// 10^306, some thousands of levels) and is where the rows end: the next level has no row of its own.
TEST_F(RealTablesTest, EveryRoleLevelHasItsRows)
{
    ASSERT_TRUE(LoadReal());
    engine::LogCapture log;
    for (int type = 1; type <= 10; ++type)
    {
        const int top = Data().GetRoleMaxLevel(type);
        EXPECT_GT(top, 1000) << "role " << type;
        BigNumber previous;
        for (int level = 1; level <= top; ++level)
        {
            BigNumber cost = Data().GetLevelUpCost(type, level);
            ASSERT_TRUE(cost.IsBiggerThanZero()) << "role " << type << " level " << level;
            ASSERT_FALSE(previous > cost) << "role " << type << " level " << level;
            previous = cost;
            ASSERT_TRUE(Data().GetRoleLevelUpData(type, level).m_addGold.Clone().IsBiggerThanZero())
                << "role " << type << " level " << level;
        }
        ASSERT_EQ(log.Count(engine::LogLevel::Error, "no row"), 0)
            << "role " << type << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        Data().GetRoleLevelUpData(type, top + 1);
        EXPECT_GT(log.Count(engine::LogLevel::Error, "no row"), 0)
            << "role " << type << " goes on past " << top;
        log.Clear();
    }
}

// The index gives the first row of each key in file order, for every key of the shipped table, and the
// texts this layer composes itself exist.
TEST_F(RealTablesTest, LanguageIndexMatchesTheTable)
{
    ASSERT_TRUE(LoadReal());
    const auto& table = Data().GetLanguageDataArray();
    ASSERT_GT(table.ItemsLength(), 0u);
    for (std::uint32_t j = 0; j < table.ItemsLength(); ++j)
    {
        const auto* row = table.Items(j);
        if (!row->Key())
            continue;
        const dataconfig::LANGUAGE_DATA* first = nullptr;
        for (std::uint32_t i = 0; i <= j && !first; ++i)
            if (table.Items(i)->Key() && table.Items(i)->Key()->string_view() == row->Key()->string_view())
                first = table.Items(i);
        EXPECT_EQ(Data().GetLanguageByKey(row->Key()->string_view()), first) << row->Key()->str();
    }
    for (const std::string key :
         {"roleType1", "roleType10", "roleType99", "buff1", "buff2", "buff3", "buff4"})
        EXPECT_NE(Data().GetLanguageByKey(key), nullptr) << key;
}

namespace
{
Bytes ReadBuilt(const std::string& fileName)
{
    std::ifstream in(std::filesystem::path(TENFOLD_BINARY_DIR) / "assets" / "GameData" / fileName,
                     std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

// Regression: one flipped bit in the shipped role table made income Infinity. Every single-bit flip of
// the built file, wherever it falls, is refused by its checksum.
TEST(RealTableChecksumTest, EveryFlippedBitOfTheRoleTableIsRefused)
{
    const Bytes built = ReadBuilt("role_base_data.fpb");
    ASSERT_GT(built.size(), TableChecksum::TRAILER_SIZE);
    Bytes opened = built;
    std::string fault;
    ASSERT_TRUE(TableChecksum::Open(opened, fault)) << fault;
    EXPECT_EQ(opened.size(), built.size() - TableChecksum::TRAILER_SIZE);

    for (std::size_t byte = 0; byte < built.size(); ++byte)
        for (int bit = 0; bit < 8; ++bit)
        {
            Bytes damaged = built;
            damaged[byte] = static_cast<std::uint8_t>(damaged[byte] ^ (1u << bit));
            ASSERT_FALSE(TableChecksum::Open(damaged, fault)) << "byte " << byte << " bit " << bit;
            ASSERT_EQ(damaged,
                      [&]
                      {
                          Bytes again = built;
                          again[byte] = static_cast<std::uint8_t>(again[byte] ^ (1u << bit));
                          return again;
                      }())
                << "a refused file is left as it was";
        }
}

namespace
{
class RealTableDamageTest : public DataTest
{
};
} // namespace

// The shipped tables with one bit of the role table flipped: the game does not start on it, and the log
// names the file once.
TEST_F(RealTableDamageTest, FlippedBitInTheShippedRoleTableIsNamedInTheLog)
{
    engine::LogCapture log;
    for (const char* name : GameDataManager::TableFileNames())
        m_source->Put(DataPath(name), ReadBuilt(name));
    Bytes damaged = ReadBuilt("role_base_data.fpb");
    damaged[damaged.size() / 3] ^= 0x10;
    m_source->Put(DataPath("role_base_data.fpb"), damaged);

    Data().Init();
    for (int frame = 0; frame < 5; ++frame)
        Pump();
    EXPECT_FALSE(Data().IsInitComplete());
    EXPECT_EQ(Data().PendingFiles(), std::vector<std::string>{"role_base_data.fpb"});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GameData/role_base_data.fpb: file is damaged (checksum"), 1)
        << (log.Lines().empty() ? "no log line" : log.Lines()[0].text);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 1);
}
