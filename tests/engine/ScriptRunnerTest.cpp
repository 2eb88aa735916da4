// The script runner: every command against a small screen, waits in frames, and the message and exit
// status of a failed step.

#include "engine/ScriptRunner.h"

#include "WidgetTestSupport.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/ScrollList.h"
#include "engine/UiInput.h"

using namespace engine;

namespace
{

// Canvas/Panel with a counter label, a "+1" button, a name input, a hidden dialog and a dead button.
class ScriptRunnerTest : public enginetest::WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        clicks = 0;
        shots.clear();
        GameObject* canvas = MakeCanvas();
        GameObject* panel = MakeBox("Panel", canvas, 0, 0, 720, 1280);
        count = MakeBox("Count", panel, 0, 0, 200, 50)->AddComponent<Label>();
        count->SetText("0");
        auto* plus = MakeBox("Plus", panel, 0, 100, 200, 50)->AddComponent<Button>();
        plus->AddListener(
            [this]
            {
                ++clicks;
                count->SetText(std::to_string(clicks));
                dialog->SetActive(true);
            });
        MakeBox("Name", panel, 0, 200, 300, 50)->AddComponent<InputField>()->SetMaxLength(5);
        dialog = MakeBox("Dialog", panel, 0, 300, 300, 300);
        dialog->SetActive(false);
        MakeBox("Ok", dialog, 0, 0, 100, 50)->AddComponent<Button>();
        MakeBox("Dead", panel, 0, 700, 100, 50)->AddComponent<Button>()->SetInteractable(false);
        // A list 200 tall whose content is 1000 tall: it scrolls from 0 to 800.
        GameObject* list = MakeBox("List", panel, 300, 0, 300, 200);
        GameObject* content = MakeBox("Content", list, 0, 0, 300, 1000);
        MakeBox("Row9", content, 0, 900, 300, 100)->AddComponent<Button>();
        scroll = list->AddComponent<ScrollList>();
        keys.clear();
        UiInput::AddKeyListener(
            [this](Key key)
            {
                keys.push_back(std::string(KeyName(key)));
                return true;
            });
        Runtime::App().SetTargetFrameRate(30);
    }
    // Loads the script into a runner on a persistent object and runs frames until it finishes.
    ScriptRunner* Run(const std::string& text, int maxFrames = 300)
    {
        GameObject* holder = GameObject::Create("ScriptRunner");
        SceneManager::DontDestroyOnLoad(holder);
        auto* runner = holder->AddComponent<ScriptRunner>();
        runner->SetScreenshotHandler(
            [this](const std::string& file)
            {
                shots.push_back({file, Engine::FrameCount()});
                return file != "unwritable.png";
            });
        EXPECT_TRUE(runner->LoadText("play.txt", text)) << runner->Failure();
        for (int i = 0; i < maxFrames && !runner->Finished(); ++i)
            Frames(1);
        return runner;
    }

    Label* count = nullptr;
    GameObject* dialog = nullptr;
    ScrollList* scroll = nullptr;
    std::vector<std::string> keys;
    int clicks = 0;
    std::vector<std::pair<std::string, std::int64_t>> shots;
};

TEST_F(ScriptRunnerTest, EveryCommandInOneRun)
{
    // Comments and blank lines are skipped; clicks, typing, checks, a wait and a screenshot all act.
    ScriptRunner* runner = Run(R"(# a short visit

expect-hidden Panel/Dialog
click Panel/Plus
expect-visible Panel/Dialog
expect-text Panel/Count 1
click Canvas/Panel/Plus
expect-text Panel/Count 2
type Panel/Name 玩家一二三四五
expect-text Panel/Name 玩家一二三
wait 1
screenshot shot.png
quit
click Panel/Plus
)");
    EXPECT_TRUE(runner->Finished());
    EXPECT_EQ(runner->ExitCode(), 0) << runner->Failure();
    EXPECT_EQ(clicks, 2) << "nothing runs after quit";
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].first, "shot.png");
    EXPECT_TRUE(Runtime::App().QuitRequested());
    EXPECT_EQ(InputField::Focused(), nullptr) << "typing ends the edit";
}

namespace
{

// Shows its target once it has counted its frames.
class ShowAfterFrames : public CloneableComponent<ShowAfterFrames>
{
public:
    int frames = 0;
    GameObject* target = nullptr;
    std::int64_t shownAt = -1;
    void Update() override
    {
        if (frames > 0 && --frames == 0)
        {
            target->SetActive(true);
            shownAt = Engine::FrameCount();
        }
    }
};

} // namespace

TEST_F(ScriptRunnerTest, WaitVisibleGoesOnInTheFrameTheObjectComesUp)
{
    // The dialog comes up after 40 frames; the screenshot is taken in that frame's step, not later.
    GameObject* timer = GameObject::Create("Timer");
    SceneManager::DontDestroyOnLoad(timer);
    auto* show = timer->AddComponent<ShowAfterFrames>();
    show->frames = 40;
    show->target = dialog;
    ScriptRunner* runner = Run("wait-visible Panel/Dialog 5\nscreenshot up.png\n");
    EXPECT_EQ(runner->ExitCode(), 0) << runner->Failure();
    ASSERT_EQ(shots.size(), 1u);
    ASSERT_GE(show->shownAt, 0);
    EXPECT_LE(shots[0].second - show->shownAt, 1);
    // Already visible: no frame passes.
    shots.clear();
    runner = Run("screenshot a.png\nwait-visible Panel/Dialog 5\nscreenshot b.png\n");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].second, shots[0].second);
}

TEST_F(ScriptRunnerTest, WaitCountsFramesAtTheTargetRate)
{
    // "wait 0.5" at 30 fps: the next command runs 15 frames after the one before it.
    Run("screenshot a.png\nwait 0.5\nscreenshot b.png\nwait 0\nscreenshot c.png\n");
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[1].second - shots[0].second, 15);
    EXPECT_EQ(shots[2].second, shots[1].second);
}

TEST_F(ScriptRunnerTest, FailuresStopTheScriptWithLineExpectedAndActual)
{
    // Table of failing steps: each stops the run with exit status 1 and a message naming the line.
    struct Case
    {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"click Panel/Plus\n\n# then\nexpect-text Panel/Count 7\nclick Panel/Plus\n",
         "play.txt:4: expect-text Panel/Count: expected \"7\", actual \"1\""},
        {"expect-visible Panel/Dialog\n",
         "play.txt:1: expect-visible Panel/Dialog: expected visible, actual hidden"},
        {"click Panel/Plus\nexpect-hidden Panel/Dialog\n",
         "play.txt:2: expect-hidden Panel/Dialog: expected hidden, actual visible"},
        {"click Panel/Dialog/Ok\n", "play.txt:1: click Panel/Dialog/Ok: the button is hidden"},
        {"click Panel/Dead\n", "play.txt:1: click Panel/Dead: the button is not interactable"},
        {"click Panel/Count\n", "play.txt:1: click Panel/Count: the object has no button"},
        {"click Panel/Nope\n", "play.txt:1: no object Canvas/Panel/Nope"},
        {"type Panel/Count x\n", "play.txt:1: type Panel/Count: the object has no input field"},
        {"expect-text Panel/Count \"\"\n",
         "play.txt:1: expect-text Panel/Count: expected \"\", actual \"0\""},
        {"screenshot unwritable.png\n", "play.txt:1: screenshot unwritable.png: could not be written"},
        {"scroll Panel/Count 100\n", "play.txt:1: scroll Panel/Count: no scroll list at or above the object"},
        {"wait-visible Panel/Dialog 0.5\n",
         "play.txt:1: wait-visible Panel/Dialog: still hidden after 0.5 s"},
        {"wait-visible Panel/Dialog 0\n", "play.txt:1: wait-visible Panel/Dialog: still hidden after 0 s"},
        {"wait-visible Panel/Nothing 5\n", "play.txt:1: no object Canvas/Panel/Nothing"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.script);
        TearDown();
        SetUp();
        LogCapture log;
        testing::internal::CaptureStderr();
        ScriptRunner* runner = Run(c.script);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(runner->ExitCode(), 1);
        EXPECT_EQ(runner->Failure(), c.message);
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_TRUE(Runtime::App().QuitRequested());
        EXPECT_LE(clicks, 1) << "nothing runs after the failure";
    }
}

TEST_F(ScriptRunnerTest, ScriptsThatDoNotParseRunNothing)
{
    // A bad line anywhere rejects the whole script before the first command, naming the line.
    const std::pair<const char*, const char*> cases[] = {
        {"click Panel/Plus\ntap Panel/Plus\n", "play.txt:2: unknown command \"tap\""},
        {"wait soon\n", "play.txt:1: wait takes a number of seconds"},
        {"wait -1\n", "play.txt:1: wait takes a number of seconds"},
        // Regression: a wait this long never ended.
        {"wait 1e308\n", "play.txt:1: wait takes a number of seconds from 0 to 604800"},
        {"wait 604801\n", "play.txt:1: wait takes a number of seconds from 0 to 604800"},
        {"wait-visible Panel/Dialog 1e308\n", "play.txt:1: wait-visible takes an object path and a number"},
        {"click\n", "play.txt:1: click takes one object path"},
        {"click Panel/Plus now\n", "play.txt:1: click takes one object path"},
        {"expect-text\n", "play.txt:1: expect-text takes an object path and a text"},
        {"quit now\n", "play.txt:1: quit takes nothing"},
        {"scroll Panel/List\n", "play.txt:1: scroll takes an object path and a distance"},
        {"scroll Panel/List far\n", "play.txt:1: scroll takes an object path and a distance"},
        {"scroll Panel/List 1e300\n", "play.txt:1: scroll takes an object path and a distance"},
        {"key\n", "play.txt:1: key takes one of Escape"},
        {"key Space\n", "play.txt:1: key takes one of Escape"},
        {"key escape\n", "play.txt:1: key takes one of Escape"},
    };
    for (auto [script, message] : cases)
    {
        SCOPED_TRACE(script);
        ScriptRunner runner;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(runner.LoadText("play.txt", script));
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(runner.Failure().starts_with(message)) << runner.Failure();
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, TheLongestWaitStillWaits)
{
    // Regression: a long wait overflowed its frame count and finished at once.
    ScriptRunner* runner = Run("wait 604800\nscreenshot late.png\n", 120);
    EXPECT_FALSE(runner->Finished());
    EXPECT_TRUE(shots.empty());
}

TEST_F(ScriptRunnerTest, ALineWithANulByteIsRefused)
{
    // Regression: "wait 1<NUL>junk" parsed as "wait 1", the rest of the line silently dropped.
    for (const std::string& script :
         {std::string("wait 1\0junk\n", 12), std::string("click Panel/Plus\0\n", 18)})
    {
        ScriptRunner runner;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(runner.LoadText("play.txt", script));
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(runner.Failure(), "play.txt:1: the line holds a NUL byte");
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScriptRunnerTest, MessagesQuoteOnlyTheStartOfALongLine)
{
    // Regression: a parse error echoed its whole line, 10 MB of it. The quote keeps a short start, cut
    // between characters, never inside one.
    struct Case
    {
        std::string script;
        std::string start;
    };
    const Case cases[] = {
        {"tap " + std::string(10'000'000, 'x') + "\n", "play.txt:1: unknown command \"tapxxx"},
        {"click Panel/Plus " + std::string(3'000, 'y'), "play.txt:1: click takes one object path: click"},
    };
    for (const Case& c : cases)
    {
        ScriptRunner runner;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(runner.LoadText("play.txt", c.script));
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(runner.Failure().starts_with(c.start.substr(0, 28))) << runner.Failure().substr(0, 200);
        EXPECT_LT(runner.Failure().size(), 300u);
        EXPECT_LT(err.size(), 300u);
    }
    std::string chinese;
    for (int i = 0; i < 100; ++i)
        chinese += "玩";
    ScriptRunner runner;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(runner.LoadText("play.txt", "click Panel/Plus " + chinese));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(runner.Failure().ends_with("玩...")) << runner.Failure();
}

TEST_F(ScriptRunnerTest, AByteOrderMarkBeforeTheFirstLineIsSkipped)
{
    // Regression: an editor's UTF-8 byte-order mark made the first command unknown.
    ScriptRunner* runner = Run("\xEF\xBB\xBF"
                               "click Panel/Plus\nexpect-text Panel/Count 1\n");
    EXPECT_EQ(runner->ExitCode(), 0) << runner->Failure();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptRunnerTest, ScrollMovesTheListAtOrAboveThePathWithinItsLimits)
{
    // From a row inside the content, from the list itself, back, and past either end; one step per
    // run, so each offset is seen.
    const std::pair<const char*, float> steps[] = {
        {"scroll Panel/List/Content/Row9 300\n", 300.0f},
        {"scroll Panel/List -100\n", 200.0f},
        {"scroll Panel/List 5000\n", 800.0f},
        {"scroll Panel/List -5000\n", 0.0f},
    };
    for (auto [script, offset] : steps)
    {
        SCOPED_TRACE(script);
        ScriptRunner* runner = Run(script);
        ASSERT_EQ(runner->ExitCode(), 0) << runner->Failure();
        EXPECT_FLOAT_EQ(scroll->ScrollOffset(), offset);
    }
}

TEST_F(ScriptRunnerTest, KeyPressesReachTheListenersInOrder)
{
    ScriptRunner* runner = Run("key Escape\nkey Tab\nkey F11\nkey 0\nkey 9\nkey Return\n");
    ASSERT_EQ(runner->ExitCode(), 0) << runner->Failure();
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape", "Tab", "F11", "0", "9", "Return"}));
}

TEST_F(ScriptRunnerTest, ReturnEndsTheEditOfAFocusedFieldInsteadOfReachingListeners)
{
    // Scenario: the name field has focus; Return ends its edit, a digit is text (not a press), and
    // Escape still reaches the listeners.
    auto* field = GameObject::Find("Canvas/Panel/Name")->GetComponent<InputField>();
    ASSERT_TRUE(field->Focus());
    ScriptRunner* runner = Run("key 5\nkey Escape\nkey Return\n");
    ASSERT_EQ(runner->ExitCode(), 0) << runner->Failure();
    EXPECT_EQ(InputField::Focused(), nullptr);
    EXPECT_EQ(keys, (std::vector<std::string>{"Escape"}));
}

} // namespace
