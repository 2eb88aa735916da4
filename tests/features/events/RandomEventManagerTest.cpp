// The random gold event: the minute timer, the two chance tests and the offers it opens.

#include "features/events/RandomEventManager.h"

#include "core/DialogGate.h"
#include "economy/MainManager.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "support/BigNumberAssert.h"
#include "support/GameFixture.h"

#include <deque>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace
{

// Float rolls from a script (then 99.9, no event); counts them.
class ScriptedRolls : public engine::IRandom
{
public:
    explicit ScriptedRolls(std::deque<float> rolls) : m_rolls(std::move(rolls)) {}
    int Int(int minInclusive, int) override { return minInclusive; }
    float Float(float minInclusive, float maxInclusive) override
    {
        ++m_count;
        if (maxInclusive != 100.0f || m_rolls.empty())
            return maxInclusive == 100.0f ? 99.9f : minInclusive;
        const float r = m_rolls.front();
        m_rolls.pop_front();
        return r;
    }
    int m_count = 0;

private:
    std::deque<float> m_rolls;
};

class RandomEventManagerTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InitGameManagers();
        DialogGate::SetGoldOfferHandler(
            [this](const DialogGate::GoldOffer& offer)
            {
                m_offers.push_back(offer);
                return true;
            });
    }
    std::shared_ptr<ScriptedRolls> Rolls(std::deque<float> rolls)
    {
        auto random = std::make_shared<ScriptedRolls>(std::move(rolls));
        engine::Runtime::SetRandom(random);
        return random;
    }
    static RandomEventManager& Event() { return RandomEventManager::Instance(); }
    std::vector<DialogGate::GoldOffer> m_offers;
};

} // namespace

// Scenario: a frame carries the minute from 59.9 to 60.05 s: one roll, the minute restarts from 0.
TEST_F(RandomEventManagerTest, MinutePassedRollsOnceAndDropsTheExcess)
{
    auto rolls = Rolls({});
    Event().UpdateByTime(59.9f);
    EXPECT_EQ(rolls->m_count, 0);
    Event().UpdateByTime(0.15f);
    EXPECT_EQ(rolls->m_count, 2); // the big test, then the normal one
    EXPECT_EQ(Event().GetUpdateTime(), 0.0f);
    EXPECT_TRUE(m_offers.empty());
    // Exactly 60 is not past the minute.
    Event().UpdateByTime(60.0f);
    EXPECT_EQ(rolls->m_count, 2);
}

// The two chance tests in their order, at their edges.
TEST_F(RandomEventManagerTest, ChanceTests)
{
    struct Case
    {
        std::deque<float> rolls;
        int adMinutes; // 0: no event
    };
    for (const Case& c : {Case{{1.99f}, 120}, Case{{2.0f, 9.99f}, 20}, Case{{2.0f, 10.0f}, 0},
                          Case{{0.0f}, 120}, Case{{50.0f, 0.5f}, 20}})
    {
        m_offers.clear();
        Rolls(c.rolls);
        Event().TryGiveReward();
        if (c.adMinutes == 0)
            EXPECT_TRUE(m_offers.empty()) << c.rolls.front();
        else
        {
            ASSERT_EQ(m_offers.size(), 1u) << c.rolls.front();
            EXPECT_EQ(m_offers[0].adMinute, c.adMinutes);
        }
    }
}

// The offers are 5 minutes and 20 or 120 minutes of the income at the moment of the event.
TEST_F(RandomEventManagerTest, OffersAreMinutesOfTheCurrentIncome)
{
    const BigNumber income = MainManager::Instance().GetIncomePerSecond();
    ASSERT_TRUE(income.IsBiggerThanZero());
    for (bool big : {true, false})
    {
        m_offers.clear();
        Event().ShowReward(big);
        ASSERT_EQ(m_offers.size(), 1u);
        EXPECT_EQ(m_offers[0].fixMinute, 5);
        EXPECT_TRUE(SameValue(m_offers[0].fix, income * 300.0));
        EXPECT_EQ(m_offers[0].adMinute, big ? 120 : 20);
        EXPECT_TRUE(SameValue(m_offers[0].ad, income * (big ? 7200.0 : 1200.0)));
    }
    // Double gold doubles both.
    MainManager::Instance().ChangeDoubleGoldTime(100.0f, false);
    m_offers.clear();
    Event().ShowReward(true);
    ASSERT_EQ(m_offers.size(), 1u);
    EXPECT_TRUE(SameValue(m_offers[0].ad, income * 7200.0 * 2.0, 1e-6));
}

// Regression guard for a clock going back: a negative or broken frame time never brings a roll
// forward or sets the minute below zero, and a huge frame rolls once.
TEST_F(RandomEventManagerTest, BadFrameTimesRollNothingExtra)
{
    auto rolls = Rolls({});
    Event().UpdateByTime(30.0f);
    Event().UpdateByTime(-3600.0f);
    Event().UpdateByTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Event().GetUpdateTime(), 30.0f);
    EXPECT_EQ(rolls->m_count, 0);
    Event().UpdateByTime(1.0e7f);
    EXPECT_EQ(rolls->m_count, 2);
    EXPECT_EQ(Event().GetUpdateTime(), 0.0f);
}
