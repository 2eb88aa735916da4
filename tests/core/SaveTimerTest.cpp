// The timed flush on its own, with no game around it: a flush after SAVE_INTERVAL seconds without one,
// the first FIRST_SAVE_TIME seconds after start, and any other flush restarting the wait.

#include "core/SaveTimer.h"

#include "CoreTest.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "support/EventRecorder.h"

namespace
{

class SaveTimerTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        Timer().Init();
    }
    static SaveTimer& Timer() { return SaveTimer::Instance(); }
    // Ticks of `dt` until `seconds` have passed.
    static void Run(float seconds, float dt = 0.5f)
    {
        for (float t = 0.0f; t + dt / 2.0f < seconds; t += dt)
            Timer().UpdateByTime(dt);
    }
};

} // namespace

TEST_F(SaveTimerTest, FirstFlushAfterTheFirstWaitThenEveryInterval)
{
    EventRecorder flushes({GE_SAVE_DONE});
    Run(SaveTimer::FIRST_SAVE_TIME - 0.5f);
    EXPECT_EQ(flushes.Count(GE_SAVE_DONE), 0);
    Run(0.5f);
    EXPECT_EQ(flushes.Count(GE_SAVE_DONE), 1);
    Run(SaveTimer::SAVE_INTERVAL - 0.5f);
    EXPECT_EQ(flushes.Count(GE_SAVE_DONE), 1);
    Run(0.5f);
    EXPECT_EQ(flushes.Count(GE_SAVE_DONE), 2);
}

// A flush started elsewhere (a purchase, a pause) restarts the wait, so the timer never flushes twice
// in quick succession.
TEST_F(SaveTimerTest, AnotherFlushRestartsTheWait)
{
    EventRecorder flushes({GE_SAVE_DONE});
    Run(SaveTimer::FIRST_SAVE_TIME - 1.0f);
    SaveDataTools::Save();
    ASSERT_EQ(flushes.Count(GE_SAVE_DONE), 1);
    Run(SaveTimer::SAVE_INTERVAL - 0.5f);
    EXPECT_EQ(flushes.Count(GE_SAVE_DONE), 1);
    Run(0.5f);
    EXPECT_EQ(flushes.Count(GE_SAVE_DONE), 2);
}
