// The daily sign-in on the real boot: once a day, reopened by the wallet's new day, kept across a
// restart on the same day, and neither a clock set back nor one far ahead pays more than one day.

#include "features/sign/SignManager.h"

#include "core/DialogGate.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "features/sign/RewardManager.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

// Answers every integer roll with one end of the asked range, and records the ranges.
class EdgeRandom : public engine::IRandom
{
public:
    explicit EdgeRandom(bool high) : m_high(high) {}
    int Int(int minInclusive, int maxInclusive) override
    {
        m_ranges.emplace_back(minInclusive, maxInclusive);
        return m_high ? maxInclusive : minInclusive;
    }
    float Float(float minInclusive, float) override { return minInclusive; }
    std::vector<std::pair<int, int>> m_ranges;

private:
    bool m_high;
};

class SignManagerTest : public GameFixture
{
protected:
    static SignManager& Sign() { return SignManager::Instance(); }
    static int Diamonds() { return MainManager::Instance().GetDiamond(); }
    void RecordDialogs()
    {
        DialogGate::SetRewardHandler(
            [this](const DialogGate::Reward& r)
            {
                m_dialogs.push_back(r);
                return true;
            });
    }
    static engine::Ticks Day(int day, int hour = 12) { return engine::ToTicks({2026, 1, day, hour, 0, 0}); }
    std::vector<DialogGate::Reward> m_dialogs;
};

// Every saved field of the daily rewards reads back the same after a restart on the same day: the
// day's sign-in taken and when the timed reward box is ready.
TEST_F(SignManagerTest, EverySavedFieldSurvivesARestart)
{
    ExpectSavedFieldsSurviveRestart(
        {
            {"signed in", [] { return std::to_string(Sign().HasSigned()); }},
            {"reward box ready at", [] { return std::to_string(RewardManager::Instance().GetRewardTime()); }},
        },
        [this]
        {
            ASSERT_TRUE(Sign().Sign());
            Clock().AdvanceSeconds(600);
            MainManager::Instance().ChangeDiamond(RewardManager::Instance().GetSpeedUpDiamonds());
            RewardManager::Instance().SpeedUp();
        });
}

} // namespace

// Scenario: a first start signs in, tries again the same day, then the wallet finds a new day.
TEST_F(SignManagerTest, OncePerDayAndOpenAgainOnTheNextDay)
{
    InitGameManagers();
    RecordDialogs();
    EXPECT_FALSE(Sign().HasSigned());
    ASSERT_TRUE(Sign().Sign());
    const int afterFirst = Diamonds();
    EXPECT_GE(afterFirst, 50);
    EXPECT_LT(afterFirst, 200);
    EXPECT_TRUE(Sign().HasSigned());
    EXPECT_FALSE(Sign().Sign());
    EXPECT_EQ(Diamonds(), afterFirst);
    ASSERT_EQ(m_dialogs.size(), 1u);
    EXPECT_EQ(m_dialogs[0].diamond, afterFirst);
    EXPECT_FALSE(m_dialogs[0].canAdDouble);
    EXPECT_FALSE(m_dialogs[0].gold.has_value());
    EXPECT_FALSE(m_dialogs[0].item.has_value());
    EXPECT_FALSE(m_dialogs[0].info.empty());

    Clock().Set(Day(2));
    MainManager::Instance().CheckIsNewDay();
    EXPECT_FALSE(Sign().HasSigned());
    EXPECT_TRUE(Sign().Sign());
    EXPECT_GT(Diamonds(), afterFirst);
}

// The roll asks for 50..199: the announced 200 is never paid.
TEST_F(SignManagerTest, DiamondsComeFromFiftyToOneHundredNinetyNine)
{
    for (bool high : {false, true})
    {
        ResetWorld();
        LoadGameData();
        InitGameManagers();
        auto random = std::make_shared<EdgeRandom>(high);
        engine::Runtime::SetRandom(random);
        const int before = Diamonds();
        ASSERT_TRUE(Sign().Sign());
        ASSERT_EQ(random->m_ranges.size(), 1u);
        EXPECT_EQ(random->m_ranges[0], std::make_pair(50, 199));
        EXPECT_EQ(Diamonds() - before, high ? 199 : 50);
    }
}

// GE_SIGN_CHANGED goes out only when the flag changes.
TEST_F(SignManagerTest, ChangeSignAnnouncesOnlyAChange)
{
    InitGameManagers();
    EventRecorder events({GE_SIGN_CHANGED});
    Sign().ChangeSign(false);
    EXPECT_EQ(events.Count(GE_SIGN_CHANGED), 0);
    Sign().ChangeSign(true);
    Sign().ChangeSign(true);
    EXPECT_EQ(events.Count(GE_SIGN_CHANGED), 1);
    EXPECT_TRUE(SaveDataTools::GetBool("hasSigned", false));
}

// Regression: a restart on the same day, or with the clock set back a day, must not offer a second
// sign-in; a clock set years ahead opens exactly one.
TEST_F(SignManagerTest, ClockChangesAcrossRestartsPayAtMostOneDay)
{
    UseSqliteStore();
    Clock().Set(Day(10));
    InitGameManagers();
    ASSERT_TRUE(Sign().Sign());
    SaveDataTools::Save();

    RestartProcess(Day(10, 20));
    EXPECT_TRUE(Sign().HasSigned());
    EXPECT_FALSE(Sign().Sign());

    RestartProcess(Day(9));
    EXPECT_TRUE(Sign().HasSigned()) << "a clock set back a day reopened the sign-in";
    EXPECT_FALSE(Sign().Sign());
    SaveDataTools::Save();

    // Set back and returned to the signed day: still signed.
    RestartProcess(Day(10, 13));
    EXPECT_TRUE(Sign().HasSigned());
    SaveDataTools::Save();

    const int before = Diamonds();
    RestartProcess(engine::ToTicks({2031, 6, 1, 8, 0, 0}));
    EXPECT_FALSE(Sign().HasSigned());
    EXPECT_TRUE(Sign().Sign());
    EXPECT_FALSE(Sign().Sign());
    const int gained = Diamonds() - before;
    EXPECT_GE(gained, 50);
    EXPECT_LT(gained, 200);
}

// Regression: moving the clock between 31 December and 1 January opened a sign-in on every move (6 in
// two days): the wallet sees a new day on each, but only a later day than the last reset reopens it.
TEST_F(SignManagerTest, NewYearToggleSignsInOncePerDay)
{
    const engine::Ticks eve = engine::ToTicks({2026, 12, 31, 22, 0, 0});
    const engine::Ticks newYear = engine::ToTicks({2027, 1, 1, 9, 0, 0});
    Clock().Set(eve);
    InitGameManagers();
    int signIns = Sign().Sign() ? 1 : 0;
    for (int toggle = 0; toggle < 3; ++toggle)
        for (engine::Ticks to : {newYear, eve})
        {
            Clock().Set(to + toggle * engine::TICKS_PER_SECOND);
            MainManager::Instance().CheckIsNewDay();
            signIns += Sign().Sign() ? 1 : 0;
        }
    EXPECT_EQ(signIns, 2);
    Clock().Set(engine::ToTicks({2027, 1, 2, 9, 0, 0}));
    MainManager::Instance().CheckIsNewDay();
    EXPECT_TRUE(Sign().Sign()) << "the next real day opens it again";
}
