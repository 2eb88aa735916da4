// Where the pointer rests: the seconds on one tap target, a new target starting the count again, the
// pointer leaving, and a long press that counts as a hover and clicks nothing on release.

#include "engine/PointerHover.h"

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/UiInput.h"

using namespace engine;

namespace
{

class PointerHoverTest : public enginetest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        PointerHover::Reset();
        GameObject* canvas = MakeCanvas();
        m_left = MakeBox("Left", canvas, 0, 0, 100, 100);
        m_right = MakeBox("Right", canvas, 200, 0, 100, 100);
        m_left->AddComponent<Button>()->AddListener([this] { ++m_clicks; });
        m_right->AddComponent<Button>();
    }
    void TearDown() override
    {
        PointerHover::Reset();
        WidgetTest::TearDown();
    }

    static void Ticks(int count, float dt)
    {
        for (int i = 0; i < count; ++i)
            PointerHover::Tick(dt);
    }

    GameObject* m_left = nullptr;
    GameObject* m_right = nullptr;
    int m_clicks = 0;
};

TEST_F(PointerHoverTest, CountsTheSecondsOnOneTarget)
{
    // Small moves on the same button keep counting; another button starts again; outside the window
    // nothing is hovered.
    EXPECT_EQ(PointerHover::Current().target, nullptr) << "no pointer yet";
    PointerHover::Moved({50, 50});
    Ticks(3, 0.25f);
    EXPECT_EQ(PointerHover::Current().target, m_left);
    EXPECT_FLOAT_EQ(PointerHover::Current().seconds, 0.75f);
    PointerHover::Moved({60, 40});
    PointerHover::Tick(0.25f);
    EXPECT_FLOAT_EQ(PointerHover::Current().seconds, 1.0f);

    PointerHover::Moved({250, 50});
    PointerHover::Tick(0.25f);
    EXPECT_EQ(PointerHover::Current().target, m_right);
    EXPECT_FLOAT_EQ(PointerHover::Current().seconds, 0.25f);
    EXPECT_FALSE(PointerHover::Current().longPress);

    PointerHover::Left();
    PointerHover::Tick(0.25f);
    EXPECT_EQ(PointerHover::Current().target, nullptr);
}

TEST_F(PointerHoverTest, TheTargetFollowsTheScreenUnderARestingPointer)
{
    // A button hidden under a still pointer is no longer the target: the frame after, nothing is.
    PointerHover::Moved({50, 50});
    Ticks(2, 0.25f);
    m_left->SetActive(false);
    PointerHover::Tick(0.25f);
    EXPECT_NE(PointerHover::Current().target, m_left);
}

TEST_F(PointerHoverTest, ALongPressHoversAndClicksNothing)
{
    // Held still past the long-press time: reported as a long press, and the release does not click.
    PointerHover::Pressed({50, 50});
    UiInput::PointerDown({50, 50});
    Ticks(3, 0.25f);
    EXPECT_TRUE(PointerHover::Current().longPress);
    EXPECT_EQ(PointerHover::Current().target, m_left);
    PointerHover::Released();
    UiInput::PointerUp({50, 50});
    EXPECT_EQ(m_clicks, 0);
    EXPECT_FALSE(PointerHover::Current().longPress);

    // A short press still clicks.
    PointerHover::Pressed({50, 50});
    UiInput::PointerDown({50, 50});
    PointerHover::Tick(0.25f);
    PointerHover::Released();
    UiInput::PointerUp({50, 50});
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(PointerHoverTest, APressThatDragsIsNoLongPress)
{
    PointerHover::Pressed({50, 10});
    UiInput::PointerDown({50, 10});
    PointerHover::Moved({50, 10 + UiInput::DRAG_THRESHOLD + 5});
    Ticks(4, 0.25f);
    EXPECT_FALSE(PointerHover::Current().longPress);
    EXPECT_FLOAT_EQ(PointerHover::Current().seconds, 0.0f) << "a drag in progress is no hover";
}

} // namespace
