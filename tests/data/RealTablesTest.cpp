#include "core/GameEventId.h"
#include "data/Language.h"
#include "support/DataTestSupport.h"

#include <chrono>
#include <filesystem>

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

// Every level a role can be bought to within the bulk walk's reach has its own cost and income rows,
// and prices never fall from one level to the next.
TEST_F(RealTablesTest, EveryRoleLevelHasItsRows)
{
    ASSERT_TRUE(LoadReal());
    engine::LogCapture log;
    for (int type = 1; type <= 10; ++type)
    {
        BigNumber previous;
        for (int level = 1; level <= 1000; ++level)
        {
            BigNumber cost = Data().GetLevelUpCost(type, level);
            ASSERT_TRUE(cost.IsBiggerThanZero()) << "role " << type << " level " << level;
            ASSERT_FALSE(previous > cost) << "role " << type << " level " << level;
            previous = cost;
        }
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no row"), 0)
        << (log.Lines().empty() ? "" : log.Lines()[0].text);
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
