// The tip and the confirmation dialog on their shipped layouts: the tip's timing and replacement, the
// shared lookup, how a message of any length fits the strip, and which callback each confirmation
// button runs.

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/TextMeasure.h"
#include "ui/common/ConfirmView.h"
#include "ui/common/TipInfoView.h"
#include "ui/support/DialogFixture.h"

#include <string>
#include <vector>

namespace
{

class CommonDialogsTest : public DialogFixture
{
protected:
    // Plays `seconds` in frames of 0.25 s: the tip is still up at the end, and gone in the next frame.
    void ExpectTipHidesJustAfter(double seconds)
    {
        Play(seconds, 0.25f);
        EXPECT_TRUE(Visible("TipInfoView"));
        EngineFrame(0.25f);
        EXPECT_FALSE(Visible("TipInfoView"));
    }
};

TEST_F(CommonDialogsTest, TipIsHiddenInTheFirstFrameBeyondItsShowTime)
{
    // Shown for 2 s at frames of 0.25 s: still up after exactly 2.0 s, gone in the next frame.
    TipInfoView* tip = TipInfoView::GetInstance();
    ASSERT_NE(tip, nullptr);
    tip->ShowInfo("hello", 2.0f);
    EXPECT_EQ(Text("TipInfoView/Text"), "hello");
    ExpectTipHidesJustAfter(2.0);
}

TEST_F(CommonDialogsTest, SecondTipReplacesTheFirstAndRestartsTheTimer)
{
    // A tip shown while another is up replaces its text and runs its own full time from that moment.
    TipInfoView* tip = TipInfoView::GetInstance();
    tip->ShowInfo("first", 2.0f);
    Play(1.5, 0.25f);
    tip->ShowInfoByLanguageKey("adNotReady", 1.0f);
    EXPECT_EQ(Text("TipInfoView/Text"), "No video ready yet. Try again in a moment.");
    ExpectTipHidesJustAfter(1.0);
}

TEST_F(CommonDialogsTest, SharedTipIsTheRootsChildNeverABubble)
{
    // A talk bubble (a TipInfoView deeper in another panel, laid out first) is never the shared tip.
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    engine::GameObject* role = engine::GameObject::Create("RoleView", canvas);
    role->SetSiblingIndex(0);
    engine::GameObject* bubble = engine::GameObject::Create("TipInfoView", role);
    bubble->AddComponent<TipInfoView>();
    TipInfoView* tip = TipInfoView::GetInstance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(&tip->Owner(), engine::GameObject::Find("Canvas/TipInfoView"));
}

bool Inside(const engine::Rect& inner, const engine::Rect& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

std::string Describe(const engine::Rect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

TEST_F(CommonDialogsTest, EveryMessageFitsInsideTheTipStrip)
{
    // Scenario: the shipped strip shows messages of one line, of three (an import refusal naming a file
    // on the desktop), of many (the same with a deep path, twice), then one line again. Each text, laid
    // out with the font the renderer draws it with, lies inside its label, and the label inside the
    // strip, which stays on the canvas; one line keeps the layout's size and font.
    ASSERT_TRUE(engine::TextMeasure::Installed());
    const std::string refusal =
        "Cannot import: /home/player/Downloads/tenfold-export-2027-01-04-061500.db is "
        "not a save that can be imported: file is not a database; the current save "
        "was not changed";
    const std::string deep = "Cannot import: /home/player/Documents/Games/Backups/Old machine/2026/December/"
                             "tenfold-export-2026-12-31-235959 (copy 2).db is not a save that can be "
                             "imported: file is not a database; the current save was not changed";
    struct Case
    {
        std::string message;
        bool oneLine;
    };
    const Case cases[] = {
        {"No video ready yet. Try again in a moment.", true},
        {refusal, false},
        {deep + " " + deep, false},
        {"无法导入：" + deep, false},
        {"hello", true},
    };
    TipInfoView* tip = TipInfoView::GetInstance();
    ASSERT_NE(tip, nullptr);
    const engine::Rect layout = Object("TipInfoView")->WorldRect();
    const engine::Rect canvas{0.0f, 0.0f, engine::CANVAS_WIDTH, engine::CANVAS_HEIGHT};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        tip->ShowInfo(c.message, 2.0f);
        EngineFrame(0.1f);
        const engine::Rect strip = Object("TipInfoView")->WorldRect();
        const engine::Rect label = Object("TipInfoView/Text")->WorldRect();
        const int size = Object("TipInfoView/Text")->GetComponent<engine::Label>()->FontSize();
        const engine::TextExtent text =
            engine::TextMeasure::Measure(c.message, size, static_cast<int>(label.width));
        const engine::Rect drawn{label.x + (label.width - text.width) / 2,
                                 label.y + (label.height - text.height) / 2, text.width, text.height};
        EXPECT_TRUE(Inside(drawn, label)) << Describe(drawn) << " in " << Describe(label);
        EXPECT_TRUE(Inside(label, strip)) << Describe(label) << " in " << Describe(strip);
        EXPECT_TRUE(Inside(strip, canvas)) << Describe(strip);
        if (c.oneLine)
        {
            EXPECT_EQ(strip, layout);
            EXPECT_EQ(size, 28);
        }
        else
            EXPECT_GT(strip.height, layout.height);
    }
}

TEST_F(CommonDialogsTest, PanelLookupFollowsASceneChange)
{
    // Regression: a cached panel must not outlive its scene; after the scene is built again the
    // lookup finds the new panel and showing it works.
    TipInfoView* before = TipInfoView::GetInstance();
    ASSERT_NE(before, nullptr);
    ReloadScene();
    TipInfoView* after = TipInfoView::GetInstance();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(&after->Owner(), engine::GameObject::Find("Canvas/TipInfoView"));
    after->ShowInfo("again", 1.0f);
    EXPECT_TRUE(Visible("TipInfoView"));
}

TEST_F(CommonDialogsTest, EachConfirmationButtonRunsItsCallbackAndHides)
{
    // Confirm runs the confirm callback; cancel and close both run the cancel callback; each hides the
    // dialog, and the text is shown as given.
    struct Case
    {
        const char* button;
        const char* expected;
    };
    for (Case c :
         {Case{"ConfirmView/Panel/ConfirmBtn", "confirm"}, Case{"ConfirmView/Panel/CancelBtn", "cancel"},
          Case{"ConfirmView/Panel/CloseBtn", "cancel"}})
    {
        std::vector<std::string> ran;
        ConfirmView::GetInstance()->Show(
            "Really?", [&] { ran.push_back("confirm"); }, [&] { ran.push_back("cancel"); });
        EXPECT_EQ(Text("ConfirmView/Panel/Text"), "Really?");
        ASSERT_TRUE(Click(c.button)) << c.button;
        EXPECT_EQ(ran, std::vector<std::string>{c.expected}) << c.button;
        EXPECT_FALSE(Visible("ConfirmView")) << c.button;
    }
}

TEST_F(CommonDialogsTest, CancelWithoutCallbackOnlyHidesAndAShowReplacesCallbacks)
{
    // Without a cancel callback, cancelling only hides. A later Show replaces the earlier callbacks,
    // so the first confirm never runs.
    int first = 0;
    int second = 0;
    ConfirmView* view = ConfirmView::GetInstance();
    view->Show(
        "one", [&] { ++first; }, nullptr);
    ASSERT_TRUE(Click("ConfirmView/Panel/CancelBtn"));
    EXPECT_FALSE(Visible("ConfirmView"));
    view->Show(
        "two", [&] { ++second; }, nullptr);
    ASSERT_TRUE(Click("ConfirmView/Panel/ConfirmBtn"));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(CommonDialogsTest, ConfirmCallbackMayAskAFurtherQuestion)
{
    // Regression: hiding after the callback closed the follow-up question the callback had just
    // shown; the dialog now hides first, so the follow-up stays up.
    ConfirmView* view = ConfirmView::GetInstance();
    view->Show(
        "one", [view] { view->Show("two", nullptr, nullptr); }, nullptr);
    ASSERT_TRUE(Click("ConfirmView/Panel/ConfirmBtn"));
    EXPECT_TRUE(Visible("ConfirmView"));
    EXPECT_EQ(Text("ConfirmView/Panel/Text"), "two");
}

} // namespace
