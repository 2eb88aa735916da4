// Saved values at the edge of their range, or of the wrong kind, in a save the whole game boots on:
// each reads as its default with one warning naming the key, and nothing downstream overflows (the
// sanitizers stop the test on undefined behaviour).

#include "economy/MainManager.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "features/boxes/BoxManager.h"
#include "features/events/QteManager.h"
#include "features/sign/RewardManager.h"
#include "features/sign/SignManager.h"
#include "features/titles/TitleManager.h"
#include "support/GameFixture.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

class SavedEdgeValuesTest : public GameFixture
{
};

TEST_F(SavedEdgeValuesTest, EdgeAndWrongKindValuesReadAsTheDefaultWithOneWarning)
{
    constexpr std::int32_t INT_TOP = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        const char* key;
        engine::PrefsValue stored;
        // Plays what used to overflow on the value, then checks what the game made of it.
        std::function<void()> playAndCheck;
    };
    const Case cases[] = {
        // Regression: the next title's id overflowed at boot.
        {"title", INT_TOP, [] { EXPECT_EQ(TitleManager::Instance().GetCurTitle(), 1); }},
        // Regression: the draw count overflowed when a box opened.
        {"box_count_1", INT_TOP,
         []
         {
             MainManager::Instance().ChangeDiamond(100000);
             ASSERT_TRUE(BoxManager::Instance().UseBox(BoxManager::BoxType::Small, false));
             EXPECT_EQ(BoxManager::Instance().GetBoxCount(BoxManager::BoxType::Small), 1);
         }},
        // Regression: the seconds left of the reward box overflowed.
        {"save_key_reward_time", std::numeric_limits<std::int64_t>::min(),
         []
         {
             EXPECT_EQ(RewardManager::Instance().GetLeftTime(), 3 * 3600);
             EXPECT_FALSE(RewardManager::Instance().CanGetReward());
         }},
        {"qteCount", std::int32_t{-7}, [] { EXPECT_EQ(QteManager::Instance().GetCount(), 0); }},
        // Regression: a value of the wrong kind read as the default without a word.
        {"save_key_diamond", 5000.0, [] { EXPECT_EQ(MainManager::Instance().GetDiamond(), 0); }},
        {"hasSigned", std::int32_t{1}, [] { EXPECT_FALSE(SignManager::Instance().HasSigned()); }},
        {"save_key_gold", std::string("lots"),
         [] { EXPECT_FALSE(MainManager::Instance().GetGold().IsBiggerThanZero()); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        ResetWorld();
        LoadGameData();
        engine::Runtime::Prefs().Set(c.key, c.stored);
        engine::LogCapture log;
        InitGameManagers();
        c.playAndCheck();
        Frames(3, 0.5f);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string("save key \"") + c.key + "\""), 1);
    }
}

} // namespace
