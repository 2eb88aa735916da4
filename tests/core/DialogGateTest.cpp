// The gate through which managers show dialogs: nothing shows without the UI's handler, the handler
// gets the request as the manager filled it in, and the reset removes it.

#include "core/DialogGate.h"

#include "CoreTest.h"

#include <optional>

namespace
{

class DialogGateTest : public CoreTest
{
};

DialogGate::Reward SampleReward()
{
    DialogGate::Reward reward;
    reward.info = "well done";
    reward.canAdDouble = true;
    reward.adPlace = "box";
    reward.gold = BigNumber(2.5, 3);
    reward.diamond = 30;
    reward.item = DialogGate::ItemGrant{1011, 2};
    return reward;
}

// Without a screen to show it (a manager's grant in a test without a UI), the caller learns nothing
// was shown.
TEST_F(DialogGateTest, NoHandlerShowsNothing)
{
    EXPECT_FALSE(DialogGate::ShowReward(SampleReward()));
}

TEST_F(DialogGateTest, HandlerGetsTheRequestAndAnswers)
{
    std::optional<DialogGate::Reward> seen;
    bool answer = true;
    DialogGate::SetRewardHandler(
        [&](const DialogGate::Reward& reward)
        {
            seen = reward;
            return answer;
        });
    EXPECT_TRUE(DialogGate::ShowReward(SampleReward()));
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->info, "well done");
    EXPECT_TRUE(seen->canAdDouble);
    EXPECT_EQ(seen->adPlace, "box");
    ASSERT_TRUE(seen->gold);
    EXPECT_EQ(seen->gold->ToString(), BigNumber(2.5, 3).ToString());
    EXPECT_EQ(seen->diamond, 30);
    ASSERT_TRUE(seen->item);
    EXPECT_EQ(seen->item->id, 1011);
    EXPECT_EQ(seen->item->count, 2);

    // A handler whose dialog is missing says so.
    answer = false;
    EXPECT_FALSE(DialogGate::ShowReward(SampleReward()));
}

// A handler installed by one test (a UI that is gone) does not answer for the next.
TEST_F(DialogGateTest, ResetRemovesTheHandler)
{
    DialogGate::SetRewardHandler([](const DialogGate::Reward&) { return true; });
    engine::StaticResets::ResetAll();
    EXPECT_FALSE(DialogGate::ShowReward(SampleReward()));
}

} // namespace
