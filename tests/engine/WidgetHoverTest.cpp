// The mouse's looks on a button: hovered while the pointer rests on it with no press, and the dimmed
// look of a press a rule would refuse, which still clicks so the press can say why.

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/UiInput.h"

using namespace engine;

namespace
{

class WidgetHoverTest : public enginetest::WidgetTest
{
};

TEST_F(WidgetHoverTest, HoverFollowsThePointerFromButtonToButton)
{
    // Moving over one button lights it; moving to the next hands the look over; off both, neither;
    // a press replaces the hover look with the pressed one.
    GameObject* canvas = MakeCanvas();
    auto* left = MakeBox("Left", canvas, 0, 0, 100, 100)->AddComponent<Button>();
    auto* right = MakeBox("Right", canvas, 200, 0, 100, 100)->AddComponent<Button>();

    UiInput::PointerMove({50, 50});
    EXPECT_TRUE(left->IsHovered());
    EXPECT_FLOAT_EQ(left->LookFactor(), Button::HOVER_DARKEN);
    UiInput::PointerMove({250, 50});
    EXPECT_FALSE(left->IsHovered());
    EXPECT_TRUE(right->IsHovered());
    UiInput::PointerMove({500, 500});
    EXPECT_FALSE(right->IsHovered());
    EXPECT_FLOAT_EQ(right->LookFactor(), 1.0f);

    UiInput::PointerMove({50, 50});
    UiInput::PointerDown({50, 50});
    EXPECT_FALSE(left->IsHovered());
    EXPECT_FLOAT_EQ(left->LookFactor(), Button::PRESSED_DARKEN);
    UiInput::PointerUp({50, 50});
}

TEST_F(WidgetHoverTest, NonInteractableButtonsDoNotLightAndDimmedOnesStillClick)
{
    GameObject* canvas = MakeCanvas();
    auto* off = MakeBox("Off", canvas, 0, 0, 100, 100)->AddComponent<Button>();
    off->SetInteractable(false);
    UiInput::PointerMove({50, 50});
    EXPECT_FALSE(off->IsHovered());
    EXPECT_FLOAT_EQ(off->LookFactor(), Button::DISABLED_DARKEN);

    auto* dimmed = MakeBox("Dimmed", canvas, 200, 0, 100, 100)->AddComponent<Button>();
    int clicks = 0;
    dimmed->AddListener([&] { ++clicks; });
    dimmed->SetDimmed(true);
    EXPECT_FLOAT_EQ(dimmed->LookFactor(), Button::DISABLED_DARKEN);
    UiInput::PointerDown({250, 50});
    UiInput::PointerUp({250, 50});
    EXPECT_EQ(clicks, 1);
    dimmed->SetDimmed(false);
    EXPECT_FLOAT_EQ(dimmed->LookFactor(), 1.0f);
}

} // namespace
