// The tip and the confirmation dialog on their shipped layouts: the tip's timing and replacement, the
// shared lookup, and which callback each confirmation button runs.

#include "engine/GameObject.h"
#include "engine/Log.h"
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
