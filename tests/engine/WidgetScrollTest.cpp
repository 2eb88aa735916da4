// Scroll lists and list layouts: stacking rows, scrolling limits, clipping of taps, wheel and drag.

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ListLayout.h"
#include "engine/ScrollList.h"
#include "engine/UiInput.h"

using namespace engine;

namespace
{

// A viewport 400 tall at y = 200 holding ten 100-tall rows (spacing 10, padding 5), each a button.
class WidgetScrollTest : public enginetest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        GameObject* canvas = MakeCanvas();
        viewport = MakeBox("List", canvas, 0, 200, 720, 400);
        content = MakeBox("Content", viewport, 0, 0, 720, 0);
        scroll = viewport->AddComponent<ScrollList>();
        layout = content->AddComponent<ListLayout>();
        layout->SetSpacing(10);
        layout->SetPadding(5);
        for (int i = 0; i < 10; ++i)
        {
            GameObject* row = MakeBox("Row" + std::to_string(i), content, 0, 0, 720, 100);
            row->AddComponent<Image>();
            row->AddComponent<Button>()->AddListener([this, i] { clicked.push_back(i); });
        }
        Frames(1);
    }
    std::string RowAt(Vec2 p)
    {
        UiHit hit = UiInput::HitTest(p);
        return hit.button ? hit.button->Owner().Name() : std::string("-");
    }

    GameObject* viewport = nullptr;
    GameObject* content = nullptr;
    ScrollList* scroll = nullptr;
    ListLayout* layout = nullptr;
    std::vector<int> clicked;
};

TEST_F(WidgetScrollTest, RowsStackWithSpacingAndTheContentFitsThem)
{
    // Row i's top is padding + i x (height + spacing); the content is as tall as all rows.
    EXPECT_FLOAT_EQ(content->FindChild("Row0")->WorldRect().y, 205.0f);
    EXPECT_FLOAT_EQ(content->FindChild("Row3")->WorldRect().y, 205.0f + 3 * 110.0f);
    EXPECT_FLOAT_EQ(content->WorldRect().height, 5 + 10 * 100 + 9 * 10 + 5);
    EXPECT_FLOAT_EQ(scroll->MaxOffset(), 1100.0f - 400.0f);

    // A hidden row leaves no gap.
    content->FindChild("Row1")->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(content->FindChild("Row2")->WorldRect().y, 205.0f + 110.0f);
}

TEST_F(WidgetScrollTest, OffsetStaysWithinTheContent)
{
    // Scrolling past either end stops at the end; a shrinking list pulls the offset back.
    scroll->ScrollBy(-50);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0f);
    scroll->ScrollBy(5000);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 700.0f);
    for (int i = 5; i < 10; ++i)
        content->FindChild("Row" + std::to_string(i))->SetActive(false);
    Frames(2);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 5 + 5 * 100 + 4 * 10 + 5 - 400.0f);
}

TEST_F(WidgetScrollTest, TapsOutsideTheViewportNeverReachRowsScrolledOutOfIt)
{
    // Rows moved above or below the viewport are still laid out there but cannot be tapped; the
    // rows scrolled into view can.
    EXPECT_EQ(RowAt({100, 650}), "-") << "Row4 sits at y 645..745, below the viewport's bottom at 600";
    EXPECT_EQ(RowAt({100, 250}), "Row0");
    scroll->SetScrollOffset(330); // Row3 (laid out at 535) moves up to 205, the top of the view
    EXPECT_EQ(RowAt({100, 250}), "Row3");
    EXPECT_EQ(RowAt({100, 150}), "-") << "Row2 is scrolled above the viewport";
}

TEST_F(WidgetScrollTest, WheelScrollsTheListUnderThePointer)
{
    // One notch over the list moves it by the wheel step; over the rest of the screen nothing moves.
    UiInput::Wheel({100, 300}, 1.0f);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), ScrollList::WHEEL_STEP);
    UiInput::Wheel({100, 900}, 1.0f);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), ScrollList::WHEEL_STEP);
}

TEST_F(WidgetScrollTest, WheelOverTheGapBetweenRowsScrollsTheList)
{
    // Regression: the wheel did nothing over the 10-unit gaps between rows (and over the padding),
    // where no row takes taps. Row0 ends at 305 and Row1 starts at 315.
    UiInput::Wheel({100, 310}, 1.0f);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), ScrollList::WHEEL_STEP);
    UiInput::Wheel({100, 202}, 1.0f); // the top padding
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 2 * ScrollList::WHEEL_STEP);
}

TEST_F(WidgetScrollTest, APanelOverTheListShieldsItFromTheWheel)
{
    // A panel drawn over the list takes the wheel as it takes taps: the list under it stays put.
    GameObject* panel = MakeBox("Panel", viewport->Parent(), 0, 250, 720, 200);
    panel->AddComponent<Image>()->SetRaycastTarget(true);
    UiInput::Wheel({100, 310}, 1.0f);
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 0.0f);
}

TEST_F(WidgetScrollTest, DragScrollsAndCancelsThePress)
{
    // A drag that starts on a row scrolls by the distance moved and does not click the row;
    // a small wobble stays a tap.
    UiInput::PointerDown({100, 500});
    UiInput::PointerMove({100, 480});
    UiInput::PointerMove({100, 400});
    UiInput::PointerUp({100, 400});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 100.0f);
    EXPECT_TRUE(clicked.empty());

    UiInput::PointerDown({100, 300});
    UiInput::PointerMove({100, 305});
    UiInput::PointerUp({100, 305});
    EXPECT_FLOAT_EQ(scroll->ScrollOffset(), 100.0f);
    ASSERT_EQ(clicked.size(), 1u);
}

} // namespace
