// Buttons, images and input fields: listeners, interactable, the pressed look, which object a tap
// reaches, fill amounts, typing rules, and copies made by Instantiate.

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "engine/ScrollList.h"
#include "engine/UiInput.h"

#include <cmath>
#include <limits>

using namespace engine;

namespace
{

class WidgetButtonTest : public enginetest::WidgetTest
{
};

TEST_F(WidgetButtonTest, ClickRunsListenersInOrderOnlyWhenLiveAndInteractable)
{
    // A press runs every listener in order; a non-interactable or hidden button runs none.
    GameObject* canvas = MakeCanvas();
    auto* button = MakeBox("Btn", canvas, 0, 0, 100, 50)->AddComponent<Button>();
    std::vector<int> order;
    button->AddListener([&] { order.push_back(1); });
    int second = button->AddListener([&] { order.push_back(2); });
    button->AddListener([&] { order.push_back(3); });

    EXPECT_TRUE(button->Click());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));

    button->RemoveListener(second);
    order.clear();
    button->Click();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));

    order.clear();
    button->SetInteractable(false);
    EXPECT_FALSE(button->Click());
    button->SetInteractable(true);
    button->Owner().SetActive(false);
    EXPECT_FALSE(button->Click());
    EXPECT_TRUE(order.empty());
}

TEST_F(WidgetButtonTest, ListenerThatChangesTheListDuringAClick)
{
    // A listener that removes every listener (a panel closing itself) does not cut short the click
    // in progress; the next click runs nothing.
    GameObject* canvas = MakeCanvas();
    auto* button = MakeBox("Btn", canvas, 0, 0, 100, 50)->AddComponent<Button>();
    int later = 0;
    button->AddListener([&] { button->RemoveAllListeners(); });
    button->AddListener([&] { ++later; });
    button->Click();
    button->Click();
    EXPECT_EQ(later, 1);
}

TEST_F(WidgetButtonTest, PressedLookFollowsThePointerAndReleaseOnTheButtonClicks)
{
    // Down darkens, sliding off lifts the look and releasing there clicks nothing; down and up on the
    // button clicks once.
    GameObject* canvas = MakeCanvas();
    auto* button = MakeBox("Btn", canvas, 100, 100, 200, 100)->AddComponent<Button>();
    int clicks = 0;
    button->AddListener([&] { ++clicks; });

    UiInput::PointerDown({150, 150});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->LookFactor(), Button::PRESSED_DARKEN);
    UiInput::PointerMove({500, 150});
    EXPECT_FALSE(button->IsPressed());
    UiInput::PointerUp({500, 150});
    EXPECT_EQ(clicks, 0);

    UiInput::PointerDown({150, 150});
    UiInput::PointerUp({160, 160});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FLOAT_EQ(button->LookFactor(), 1.0f);

    button->SetInteractable(false);
    UiInput::PointerDown({150, 150});
    EXPECT_FALSE(button->IsPressed());
    UiInput::PointerUp({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(button->LookFactor(), Button::DISABLED_DARKEN);
}

TEST_F(WidgetButtonTest, TapReachesTheTopmostTargetAndItsNearestButton)
{
    // Table of what lies over a button at the tapped point and which button the tap reaches.
    struct Case
    {
        const char* scenario;
        std::function<void(GameObject* canvas, GameObject* button)> cover;
        const char* expected; // name of the button's object, or "" for none
    };
    const Case cases[] = {
        {"nothing over it", [](GameObject*, GameObject*) {}, "Btn"},
        {"a caption label over it lets the tap through",
         [](GameObject* canvas, GameObject*)
         { MakeBox("Caption", canvas, 0, 0, 720, 1280)->AddComponent<Label>(); },
         "Btn"},
        {"a later panel's background swallows the tap",
         [](GameObject* canvas, GameObject*)
         { MakeBox("Panel", canvas, 0, 0, 720, 1280)->AddComponent<Image>(); },
         ""},
        {"a hidden panel does not",
         [](GameObject* canvas, GameObject*)
         {
             GameObject* panel = MakeBox("Panel", canvas, 0, 0, 720, 1280);
             panel->AddComponent<Image>();
             panel->SetActive(false);
         },
         "Btn"},
        {"an image with raycast off does not",
         [](GameObject* canvas, GameObject*)
         { MakeBox("Glow", canvas, 0, 0, 720, 1280)->AddComponent<Image>()->SetRaycastTarget(false); },
         "Btn"},
        {"an icon inside the button sends the tap to the button",
         [](GameObject*, GameObject* button)
         { MakeBox("Icon", button, 0, 0, 50, 50)->AddComponent<Image>(); },
         "Btn"},
        {"a button on a later panel takes it",
         [](GameObject* canvas, GameObject*)
         {
             GameObject* panel = MakeBox("Panel", canvas, 0, 0, 720, 1280);
             panel->AddComponent<Image>();
             MakeBox("Close", panel, 100, 100, 100, 100)->AddComponent<Button>();
         },
         "Close"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scenario);
        Runtime::ResetForTests();
        GameObject* canvas = MakeCanvas();
        GameObject* btn = MakeBox("Btn", canvas, 100, 100, 200, 200);
        btn->AddComponent<Image>();
        btn->AddComponent<Button>();
        c.cover(canvas, btn);
        UiHit hit = UiInput::HitTest({150, 150});
        EXPECT_EQ(hit.button ? hit.button->Owner().Name() : std::string(), c.expected);
    }
}

TEST_F(WidgetButtonTest, FillAmountIsClampedAndNanIsEmpty)
{
    // Progress figures outside 0..1 (or 0/0) still draw a sane bar.
    GameObject* canvas = MakeCanvas();
    auto* image = MakeBox("Bar", canvas, 0, 0, 100, 10)->AddComponent<Image>();
    const std::pair<float, float> cases[] = {{0.25f, 0.25f},
                                             {-1.0f, 0.0f},
                                             {3.0f, 1.0f},
                                             {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             {1.0f, 1.0f}};
    for (auto [given, expected] : cases)
    {
        image->SetFillAmount(given);
        EXPECT_FLOAT_EQ(image->FillAmount(), expected) << given;
    }
}

TEST_F(WidgetButtonTest, InputFieldCountsCharactersNotBytes)
{
    // A six-character limit holds six Chinese characters (18 bytes); backspace removes one whole
    // character; line breaks never enter a single-line field.
    GameObject* canvas = MakeCanvas();
    auto* field = MakeBox("Name", canvas, 0, 0, 300, 60)->AddComponent<InputField>();
    field->SetMaxLength(6);
    ASSERT_TRUE(field->Focus());
    field->InsertText("玩家一二三四五");
    EXPECT_EQ(field->Text(), "玩家一二三四");
    field->InsertText("x");
    EXPECT_EQ(field->Text(), "玩家一二三四");
    field->Backspace();
    EXPECT_EQ(field->Text(), "玩家一二三");
    field->InsertText("a\nb");
    EXPECT_EQ(field->Text(), "玩家一二三a");
    field->SetText("abcdefghij");
    EXPECT_EQ(field->Text(), "abcdef");
}

TEST_F(WidgetButtonTest, InputFieldHoldsOnlyValidUtf8)
{
    // Regression: bytes that are not UTF-8 (a lone continuation byte, a cut-off sequence, an overlong
    // form) went into the field and on into the saved player name. Each broken sequence becomes U+FFFD,
    // whether typed or set, and counts as one character against the limit.
    const std::string R = "\xEF\xBF\xBD";
    struct Case
    {
        std::string given;
        std::string expected;
    };
    const Case cases[] = {
        {"A\x80"
         "B",
         "A" + R + "B"},
        {"\xe4\xb8", R},
        {"\xc0\xaf", R},     // an overlong "/"
        {"\xed\xa0\x80", R}, // a UTF-16 surrogate half
        {"\xe5\x8d\x81", "\xe5\x8d\x81"},
    };
    GameObject* canvas = MakeCanvas();
    auto* field = MakeBox("Name", canvas, 0, 0, 300, 60)->AddComponent<InputField>();
    ASSERT_TRUE(field->Focus());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        field->SetText("");
        field->InsertText(c.given);
        EXPECT_EQ(field->Text(), c.expected);
        field->SetText(c.given);
        EXPECT_EQ(field->Text(), c.expected);
    }
    field->SetMaxLength(2);
    field->SetText("\xff\xfe\xfd");
    EXPECT_EQ(field->Text(), R + R);
}

TEST_F(WidgetButtonTest, InputFieldCompositionAndPlaceholder)
{
    // While the input method composes, its text shows after the typed text and backspace is left to it;
    // the committed text replaces it. An empty field shows its placeholder.
    GameObject* canvas = MakeCanvas();
    auto* field = MakeBox("Name", canvas, 0, 0, 300, 60)->AddComponent<InputField>();
    field->SetPlaceholder("请输入");
    EXPECT_TRUE(field->ShowsPlaceholder());
    EXPECT_EQ(field->DisplayText(), "请输入");
    field->Focus();
    field->InsertText("A");
    UiInput::TextEditing("ni");
    EXPECT_EQ(field->DisplayText(), "Ani");
    UiInput::Backspace();
    EXPECT_EQ(field->Text(), "A");
    UiInput::TextInput("你");
    EXPECT_EQ(field->Composition(), "");
    EXPECT_EQ(field->DisplayText(), "A你");
}

TEST_F(WidgetButtonTest, TapFocusesAFieldAndATapElsewhereEndsTheEdit)
{
    // Typing goes to the tapped field only; tapping away runs the end-edit listeners with the text.
    GameObject* canvas = MakeCanvas();
    auto* field = MakeBox("Name", canvas, 0, 0, 300, 60)->AddComponent<InputField>();
    std::vector<std::string> ended;
    field->AddEndEditListener([&](const std::string& t) { ended.push_back(t); });

    UiInput::TextInput("lost");
    EXPECT_EQ(field->Text(), "");
    UiInput::PointerDown({10, 10});
    UiInput::PointerUp({10, 10});
    ASSERT_TRUE(field->IsFocused());
    UiInput::TextInput("Bob");
    UiInput::PointerDown({500, 900});
    UiInput::PointerUp({500, 900});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Bob"}));

    field->Focus();
    field->Owner().SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr) << "a hidden field keeps no focus";
}

// A game-style component whose fields point into its own subtree.
class RowView : public LayoutComponent<RowView>
{
public:
    void Fields(FieldVisitor& f)
    {
        f("m_name", m_name);
        f("m_icon", m_icon);
        f("m_outside", m_outside);
    }
    Label* m_name = nullptr;
    GameObject* m_icon = nullptr;
    GameObject* m_outside = nullptr;
};

TEST_F(WidgetButtonTest, InstantiateCopiesWidgetsAndRepointsReferences)
{
    // A row template copied three times: each copy has its own widgets with the template's settings,
    // buttons without the template's listeners, and references into the copy (outside ones kept).
    GameObject* canvas = MakeCanvas();
    GameObject* outside = MakeBox("Outside", canvas, 0, 0, 10, 10);
    GameObject* row = MakeBox("Row", canvas, 0, 0, 600, 100);
    row->SetActive(false);
    auto* name = MakeBox("Name", row, 0, 0, 300, 50)->AddComponent<Label>();
    name->SetText("template");
    name->SetColor({10, 20, 30, 255});
    GameObject* icon = MakeBox("Icon", row, 300, 0, 50, 50);
    auto* image = icon->AddComponent<Image>();
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.5f);
    auto* button = icon->AddComponent<Button>();
    button->SetInteractable(false);
    int templateClicks = 0;
    button->AddListener([&] { ++templateClicks; });
    GameObject* list = MakeBox("List", row, 0, 50, 600, 50);
    list->AddComponent<ScrollList>()->SetContent(MakeBox("Content", list, 0, 0, 600, 200));
    auto* view = row->AddComponent<RowView>();
    view->m_name = name;
    view->m_icon = icon;
    view->m_outside = outside;

    for (int i = 0; i < 3; ++i)
    {
        GameObject* copy = GameObject::Instantiate(*row, canvas);
        ASSERT_NE(copy, nullptr);
        auto* v = copy->GetComponent<RowView>();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->m_name, copy->FindChild("Name")->GetComponent<Label>());
        EXPECT_EQ(v->m_name->Text(), "template");
        EXPECT_EQ(v->m_name->GetColor(), (Color{10, 20, 30, 255}));
        EXPECT_EQ(v->m_icon, copy->FindChild("Icon"));
        EXPECT_EQ(v->m_outside, outside);
        auto* copyImage = v->m_icon->GetComponent<Image>();
        EXPECT_FLOAT_EQ(copyImage->FillAmount(), 0.5f);
        EXPECT_EQ(copyImage->GetFillMethod(), FillMethod::Horizontal);
        auto* copyButton = v->m_icon->GetComponent<Button>();
        EXPECT_FALSE(copyButton->Interactable());
        EXPECT_EQ(copyButton->ListenerCount(), 0);
        EXPECT_EQ(copy->FindChild("List")->GetComponent<ScrollList>()->Content(),
                  copy->FindChild("List/Content"));
    }
}

} // namespace
