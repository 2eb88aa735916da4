#include "engine/UpdateClock.h"

#include "EngineTestSupport.h"

namespace
{

// A screen-only timer as the main screen's are: it adds what its clock gives in each Update.
class Timer : public engine::CloneableComponent<Timer>
{
public:
    void Start() override { SetFeedsScreenOnly(true); }
    void Update() override
    {
        total += clock.Take();
        ++updates;
    }
    void OnDisable() override { clock.Stop(); }

    engine::UpdateClock clock;
    float total = 0.0f;
    int updates = 0;
};

class UpdateClockTest : public enginetest::EngineTest
{
protected:
    Timer& MakeTimer()
    {
        object = engine::GameObject::Create("timer");
        return *object->AddComponent<Timer>();
    }
    engine::GameObject* object = nullptr;
};

// Looked at every frame, the timer adds each frame's delta time, as one adding DeltaTime would: the same
// float sum to the bit.
TEST_F(UpdateClockTest, EveryFrameLookedAtGivesEachFramesDeltaTime)
{
    Timer& timer = MakeTimer();
    Frames(1); // starts and takes its first frame
    float expected = timer.total;
    const float deltas[] = {1.0f / 30.0f, 0.25f, 1.0f / 3.0f, 1.0f / 60.0f};
    for (int i = 0; i < 400; ++i)
    {
        const float dt = deltas[i % 4];
        engine::Engine::Frame(dt);
        expected += dt;
    }
    EXPECT_EQ(timer.updates, 401);
    EXPECT_EQ(timer.total, expected);
}

// Frames nobody looks at skip the Update and still count: the next frame looked at takes them all.
TEST_F(UpdateClockTest, FramesNobodyLooksAtCountInTheNextFrameLookedAt)
{
    Timer& timer = MakeTimer();
    Frames(1);
    const float before = timer.total;
    engine::Engine::SetScreenWatched(false);
    Frames(300); // ten seconds
    EXPECT_EQ(timer.updates, 1);
    EXPECT_EQ(timer.total, before);
    engine::Engine::WatchNextFrame();
    Frames(1);
    EXPECT_EQ(timer.updates, 2);
    EXPECT_NEAR(timer.total - before, 301.0f / 30.0f, 1e-4f);
}

// Time while the object is inactive does not count, whether or not anybody looks.
TEST_F(UpdateClockTest, TimeWhileOffDoesNotCount)
{
    Timer& timer = MakeTimer();
    Frames(1);
    const float before = timer.total;
    for (bool watched : {true, false})
    {
        engine::Engine::SetScreenWatched(watched);
        object->SetActive(false);
        Frames(90);
        object->SetActive(true);
        engine::Engine::WatchNextFrame();
        Frames(1);
    }
    EXPECT_NEAR(timer.total - before, 2.0f / 30.0f, 1e-6f);
}

} // namespace
