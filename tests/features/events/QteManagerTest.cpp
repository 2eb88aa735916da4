// The tap bonus: the appearance timer, the daily cap and the switch between its two drops, also across
// a restart, and an empty roll.

#include "features/events/QteManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "features/items/Item.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Every float roll gives a fixed value inside the asked range.
class FixedFloat : public engine::IRandom
{
public:
    explicit FixedFloat(float value) : m_value(value) {}
    int Int(int minInclusive, int) override { return minInclusive; }
    float Float(float minInclusive, float maxInclusive) override
    {
        return m_value < minInclusive ? minInclusive : (m_value > maxInclusive ? maxInclusive : m_value);
    }

private:
    float m_value;
};

class QteManagerTest : public GameFixture
{
protected:
    static QteManager& Qte() { return QteManager::Instance(); }

    // Waits of exactly 62 s; dialogs and button requests recorded.
    void Boot()
    {
        engine::Runtime::SetRandom(std::make_shared<FixedFloat>(62.0f));
        InitGameManagers();
        Hooks();
    }
    void Hooks()
    {
        DialogGate::SetRewardHandler(
            [this](const DialogGate::Reward& r)
            {
                m_dialogs.push_back(r);
                return true;
            });
        DialogGate::SetTapBonusHandler(
            [this](bool shown)
            {
                m_buttons.push_back(shown);
                return true;
            });
    }
    // The drop ids rolled, each giving one diamond (or nothing when empty).
    void RecordDrops(bool empty = false)
    {
        Qte().SetDropSource(
            [this, empty](std::int32_t dropId) -> std::optional<Item>
            {
                m_drops.push_back(dropId);
                if (empty)
                    return std::nullopt;
                return Item(Item::ITEM_ID_DIAMOND, 1);
            });
    }
    // Runs the wait out and taps the button that comes up.
    std::optional<Item> WaitAndTap()
    {
        Qte().UpdateByTime(62.5f);
        EXPECT_TRUE(Qte().IsShow());
        return Qte().Claim();
    }

    std::vector<DialogGate::Reward> m_dialogs;
    std::vector<bool> m_buttons;
    std::vector<std::int32_t> m_drops;
};

} // namespace

// Scenario: the button comes up once the wait has passed and, untouched, goes again after 16.1 s; a
// new wait starts from 0.
TEST_F(QteManagerTest, ShowsAfterTheWaitAndHidesAfterItsTime)
{
    Boot();
    EXPECT_EQ(Qte().GetShowTime(), 62.0f);
    Qte().UpdateByTime(62.0f);
    EXPECT_FALSE(Qte().IsShow()); // not past the wait yet
    Qte().UpdateByTime(0.1f);
    EXPECT_TRUE(Qte().IsShow());
    EXPECT_EQ(Qte().GetUpdateTime(), 0.0f);
    Qte().UpdateByTime(16.1f);
    EXPECT_TRUE(Qte().IsShow());
    Qte().UpdateByTime(0.05f);
    EXPECT_FALSE(Qte().IsShow());
    EXPECT_EQ(Qte().GetUpdateTime(), 0.0f);
    EXPECT_EQ(m_buttons, (std::vector<bool>{true, false}));
    EXPECT_EQ(Qte().GetCount(), 0);
}

// The wait is drawn from 60 to 75 s, both ends possible.
TEST_F(QteManagerTest, WaitIsDrawnFromSixtyToSeventyFive)
{
    for (float value : {0.0f, 60.0f, 75.0f, 500.0f})
    {
        ResetWorld();
        LoadGameData();
        engine::Runtime::SetRandom(std::make_shared<FixedFloat>(value));
        InitGameManagers();
        EXPECT_GE(Qte().GetShowTime(), 60.0f);
        EXPECT_LE(Qte().GetShowTime(), 75.0f);
    }
}

// Scenario: a tap 5 s after the button came up grants the drop, hides the button and opens the
// reward dialog with its ad-double offer; the 5 s count toward the next wait.
TEST_F(QteManagerTest, TapGrantsShowsAndKeepsTheTimer)
{
    Boot();
    RecordDrops();
    Qte().UpdateByTime(62.5f);
    Qte().UpdateByTime(5.0f);
    const int before = MainManager::Instance().GetDiamond();
    const std::optional<Item> item = Qte().Claim();
    ASSERT_TRUE(item.has_value());
    EXPECT_EQ(MainManager::Instance().GetDiamond(), before + 1);
    EXPECT_FALSE(Qte().IsShow());
    EXPECT_EQ(Qte().GetUpdateTime(), 5.0f);
    EXPECT_EQ(Qte().GetCount(), 1);
    EXPECT_EQ(SaveDataTools::GetInt("qteCount", 0), 1);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_TRUE(m_dialogs[0].canAdDouble);
    EXPECT_EQ(m_dialogs[0].adPlace, "qte");
    EXPECT_TRUE(m_dialogs[0].info.empty());
    ASSERT_TRUE(m_dialogs[0].item.has_value());
    EXPECT_EQ(m_dialogs[0].item->id, Item::ITEM_ID_DIAMOND);
    // The next appearance comes 5 s early.
    Qte().UpdateByTime(57.5f);
    EXPECT_TRUE(Qte().IsShow());
    // A click that lands after the button went is no tap.
    Qte().UpdateByTime(16.2f);
    EXPECT_FALSE(Qte().Claim().has_value());
    EXPECT_EQ(Qte().GetCount(), 1);
}

// Taps 1..29 of the day roll drop 9999, from tap 30 on drop 9998 — also when the day's taps span a
// restart (regression guard: the count lives in the save, not only in memory).
TEST_F(QteManagerTest, DropSwitchAtTapThirtyAcrossARestart)
{
    UseSqliteStore();
    Boot();
    RecordDrops();
    for (int i = 0; i < 28; ++i)
        WaitAndTap();
    EXPECT_EQ(m_drops, std::vector<std::int32_t>(28, 9999));
    SaveDataTools::Save();
    RestartProcess(Clock().NowTicks() + 60 * engine::TICKS_PER_SECOND);
    engine::Runtime::SetRandom(std::make_shared<FixedFloat>(62.0f));
    Qte().SetShowTime();
    Hooks();
    m_drops.clear();
    RecordDrops();
    EXPECT_EQ(Qte().GetCount(), 28);
    WaitAndTap();
    WaitAndTap();
    WaitAndTap();
    EXPECT_EQ(m_drops, (std::vector<std::int32_t>{9999, 9998, 9998}));
    EXPECT_EQ(Qte().GetCount(), 31);
}

// After 200 taps the button stays away for the rest of the day, also after a restart; the wallet's new
// day brings it back at the next end of the wait.
TEST_F(QteManagerTest, DailyCapHoldsUntilTheNewDay)
{
    SaveDataTools::SetInt("qteCount", 199);
    SaveDataTools::SetDateTime("save_key_last_date", Clock().NowTicks()); // a game started today
    Boot();
    RecordDrops();
    WaitAndTap();
    EXPECT_EQ(Qte().GetCount(), 200);
    for (int i = 0; i < 5; ++i)
    {
        Qte().UpdateByTime(62.5f);
        EXPECT_FALSE(Qte().IsShow());
        EXPECT_EQ(Qte().GetUpdateTime(), 0.0f); // the waits keep running
    }
    EventManager::GetInstance().SendEvent(GE_NEW_DAY);
    EXPECT_EQ(Qte().GetCount(), 0);
    EXPECT_EQ(SaveDataTools::GetInt("qteCount", -1), 0);
    Qte().UpdateByTime(62.5f);
    EXPECT_TRUE(Qte().IsShow());
}

// Regression: moving the clock between 31 December and 1 January cleared the day's taps on every move,
// so the cap of 200 never held; only a later day than the last clear clears them.
TEST_F(QteManagerTest, NewYearToggleClearsTheCountOncePerDay)
{
    const engine::Ticks eve = engine::ToTicks({2026, 12, 31, 22, 0, 0});
    const engine::Ticks newYear = engine::ToTicks({2027, 1, 1, 9, 0, 0});
    Clock().Set(eve);
    Boot();
    RecordDrops();
    Clock().Set(newYear);
    MainManager::Instance().CheckIsNewDay();
    WaitAndTap();
    ASSERT_EQ(Qte().GetCount(), 1);
    for (engine::Ticks to : {eve, newYear, eve, newYear})
    {
        Clock().Set(to);
        MainManager::Instance().CheckIsNewDay();
        EXPECT_EQ(Qte().GetCount(), 1);
    }
    Clock().Set(engine::ToTicks({2027, 1, 2, 9, 0, 0}));
    MainManager::Instance().CheckIsNewDay();
    EXPECT_EQ(Qte().GetCount(), 0);
}

// A restart in the middle of a capped day keeps the button away.
TEST_F(QteManagerTest, DailyCapAfterARestartOnTheSameDay)
{
    UseSqliteStore();
    SaveDataTools::SetInt("qteCount", 200);
    SaveDataTools::SetDateTime("save_key_last_date", Clock().NowTicks());
    Boot();
    SaveDataTools::Save();
    RestartProcess(Clock().NowTicks() + 3600 * engine::TICKS_PER_SECOND);
    EXPECT_EQ(Qte().GetCount(), 200);
    for (int i = 0; i < 3; ++i)
        Qte().UpdateByTime(80.0f);
    EXPECT_FALSE(Qte().IsShow());
}

// An empty roll grants nothing and opens no dialog; the button goes and the tap still counts.
TEST_F(QteManagerTest, EmptyRollGrantsNothingButCounts)
{
    Boot();
    RecordDrops(true);
    const int diamonds = MainManager::Instance().GetDiamond();
    const BigNumber gold = MainManager::Instance().GetGold();
    EXPECT_FALSE(WaitAndTap().has_value());
    EXPECT_EQ(Qte().GetCount(), 1);
    EXPECT_FALSE(Qte().IsShow());
    EXPECT_TRUE(m_dialogs.empty());
    EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds);
    EXPECT_EQ(MainManager::Instance().GetGold().GetNum(), gold.GetNum());
    EXPECT_EQ(m_buttons, (std::vector<bool>{true, false}));
}

class QteOnShippedTablesTest : public QteManagerTest
{
protected:
    QteOnShippedTablesTest() { UseShippedTables(); }
};

// On the shipped drop table both drops of the tap bonus give an item that the wallet or the inventory
// receives.
TEST_F(QteOnShippedTablesTest, RealDropsGrantGoldOrDiamonds)
{
    Boot();
    for (int tap = 1; tap <= 31; ++tap)
    {
        const int diamonds = MainManager::Instance().GetDiamond();
        const BigNumber gold = MainManager::Instance().GetGold();
        const std::optional<Item> item = WaitAndTap();
        ASSERT_TRUE(item.has_value()) << "tap " << tap;
        EXPECT_GT(item->GetCount(), 0);
        if (item->IsDiamond())
            EXPECT_EQ(MainManager::Instance().GetDiamond(), diamonds + item->GetCount());
        else
            EXPECT_TRUE(MainManager::Instance().GetGold().IsBiggerThan(gold)) << "tap " << tap;
    }
}

// A negative or broken frame time never moves the timer.
TEST_F(QteManagerTest, BadFrameTimesAreIgnored)
{
    Boot();
    Qte().UpdateByTime(30.0f);
    Qte().UpdateByTime(-100.0f);
    Qte().UpdateByTime(std::numeric_limits<float>::infinity());
    EXPECT_EQ(Qte().GetUpdateTime(), 30.0f);
    EXPECT_FALSE(Qte().IsShow());
}

// Every saved field of the tap bonus reads back the same after a restart on the same day: the day's taps.
TEST_F(QteManagerTest, EverySavedFieldSurvivesARestart)
{
    engine::Runtime::SetRandom(std::make_shared<FixedFloat>(62.0f));
    ExpectSavedFieldsSurviveRestart({{"taps today", [] { return std::to_string(Qte().GetCount()); }}},
                                    [this]
                                    {
                                        Hooks();
                                        RecordDrops();
                                        WaitAndTap();
                                    });
}
