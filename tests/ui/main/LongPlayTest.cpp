// Long play on the main screen, the same seed and the same player, run twice in two ways that must not
// change the game: frames that walk the whole object tree for the components to run against the update
// lists, and a screen looked at in every frame against a fast run that only updates what feeds the
// screen in the frames a player (a script) looks at.

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/role/RoleFeedback.h"
#include "ui/role/RoleView.h"
#include "ui/support/MainScreenFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace
{

using SaveLog = std::vector<std::pair<std::string, engine::PrefsValue>>;

// A store that also keeps every write and every flush, in order.
class RecordingStore : public engine::MemoryPrefsStore
{
public:
    explicit RecordingStore(SaveLog* log) : m_log(log) {}
    void Set(const std::string& key, engine::PrefsValue value) override
    {
        m_log->emplace_back(key, value);
        MemoryPrefsStore::Set(key, std::move(value));
    }
    bool Flush() override
    {
        m_log->emplace_back("(flush)", engine::PrefsValue(false));
        return MemoryPrefsStore::Flush();
    }

private:
    SaveLog* m_log;
};

// Every object under the UI root with what it shows: shown or hidden, its text, its bar's fill. The
// passing payout floats and level-up bursts are left out: they are drawn only for a watching player, so
// a fast run has none of them.
std::vector<std::string> Screen()
{
    std::vector<std::string> lines;
    std::function<void(const engine::GameObject&)> walk = [&](const engine::GameObject& o)
    {
        if (o.Name() == "PayoutFloat" || o.Name() == "LevelUpBurst")
            return;
        std::string line = o.Path() + (o.ActiveInHierarchy() ? " shown" : " hidden");
        if (auto* label = o.GetComponent<engine::Label>())
            line += " text=" + label->Text();
        if (auto* image = o.GetComponent<engine::Image>())
            line += " fill=" + std::to_string(image->FillAmount());
        lines.push_back(line);
        for (const auto& child : o.Children())
            if (!child->IsDestroyed())
                walk(*child);
    };
    if (engine::GameObject* canvas = engine::GameObject::Find("Canvas"))
        walk(*canvas);
    return lines;
}

class LongPlayTest : public MainScreenFixture
{
protected:
    struct Options
    {
        bool treeWalk = false;
        // Off: as a fast headless run, the screen is only looked at in the frames the player acts in.
        bool screenWatched = true;
    };

    struct Run
    {
        SaveLog save;
        // Every Start and Update, folded in order: the component's type and object name.
        std::size_t steps = 0;
        std::size_t stepCount = 0;
        int roleViewUpdates = 0;
        int feedbackUpdates = 0;
        // What the screen showed each time the player looked at it.
        std::vector<std::vector<std::string>> looks;
    };

    // A player who looks in every 20 s: unlocks what the cover allows, levels up every role, and now
    // and then switches the level-up step.
    Run Play(double seconds, Options options)
    {
        Run run;
        // The step chosen is shared by every panel and outlives a scene.
        LevelUpNumBtn::m_levelUpType = LevelUpNumBtn::LevelUpType::One;
        engine::Runtime::SetPrefs(std::make_shared<RecordingStore>(&run.save));
        engine::Engine::SetTreeWalkForTests(options.treeWalk);
        engine::Engine::SetStepObserverForTests(
            [&run](const engine::Component& c, bool start)
            {
                const std::size_t step = std::hash<std::string>()(c.Owner().Name()) ^
                                         std::hash<const char*>()(typeid(c).name()) ^ (start ? 1u : 0u);
                run.steps = run.steps * 1000003u + step;
                ++run.stepCount;
                run.roleViewUpdates += !start && typeid(c) == typeid(RoleView);
                run.feedbackUpdates += !start && typeid(c) == typeid(RoleFeedback);
            });
        StartGame();
        engine::Engine::SetScreenWatched(options.screenWatched);

        constexpr int LOOK_EVERY = 600;
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int frame = 1; frame <= frames; ++frame)
        {
            const bool look = frame % LOOK_EVERY == 0;
            if (look)
                engine::Engine::WatchNextFrame();
            EngineFrame(FRAME);
            if (!look)
                continue;
            run.looks.push_back(Screen());
            for (int type = 1; type <= 10; ++type)
            {
                const std::string role = "MainView/RoleList/Content/Role" + std::to_string(type);
                Press(role + "/Lock/UnlockBtn");
                Press(role + "/Show/LevelUpBtn");
            }
            if (frame % (15 * LOOK_EVERY) == 0)
                Press("MainView/TopRow/LevelUpNumBtn");
        }
        engine::Engine::SetScreenWatched(true);
        engine::Engine::SetTreeWalkForTests(false);
        engine::Engine::SetStepObserverForTests(nullptr);
        return run;
    }

    void Press(const std::string& path)
    {
        engine::GameObject* o = Object(path);
        if (o && o->ActiveInHierarchy())
            if (auto* button = o->GetComponent<engine::Button>(); button && button->Interactable())
                button->Click();
    }

    // A fresh game for the next run.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    static void ExpectSameSave(const SaveLog& a, const SaveLog& b)
    {
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        {
            ASSERT_EQ(a[i].first, b[i].first) << "write " << i;
            ASSERT_TRUE(a[i].second == b[i].second) << "write " << i << " of " << a[i].first;
        }
        EXPECT_EQ(a.size(), b.size());
    }
};

TEST_F(LongPlayTest, UpdateListsPlayAnHourExactlyAsTheTreeWalk)
{
    // An hour: the components start and update in the same order, and the save gets the same writes.
    const Run walked = Play(3600.0, {.treeWalk = true});
    Restart();
    const Run listed = Play(3600.0, {.treeWalk = false});

    // The player got somewhere: several roles bought and levelled.
    ASSERT_GT(walked.save.size(), 500u);
    std::size_t levels = 0;
    for (const auto& [key, value] : walked.save)
        levels += key.rfind("role_", 0) == 0;
    EXPECT_GT(levels, 20u);

    EXPECT_EQ(walked.stepCount, listed.stepCount);
    EXPECT_EQ(walked.steps, listed.steps) << "the components ran in another order";
    ExpectSameSave(walked.save, listed.save);
}

TEST_F(LongPlayTest, AFastRunSkipsScreenWorkButPlaysAndShowsTheSame)
{
    // Ten minutes looked at in every frame, and the same ten minutes looked at only when the player
    // acts: the same save, the same screen at every look, and far fewer updates of the role panels.
    const Run watched = Play(600.0, {.screenWatched = true});
    Restart();
    const Run fast = Play(600.0, {.screenWatched = false});

    ASSERT_EQ(watched.looks.size(), 30u);
    ASSERT_EQ(fast.looks.size(), watched.looks.size());
    for (std::size_t i = 0; i < watched.looks.size(); ++i)
        ASSERT_EQ(fast.looks[i], watched.looks[i]) << "look " << i;
    ExpectSameSave(watched.save, fast.save);
    EXPECT_GT(watched.roleViewUpdates, 0);
    EXPECT_LT(fast.roleViewUpdates * 100, watched.roleViewUpdates);
    // The payout floats are screen work too: a fast run that made and destroyed one a second walked the
    // whole tree for each and ran several times slower.
    EXPECT_GT(watched.feedbackUpdates, 0);
    EXPECT_LT(fast.feedbackUpdates * 100, watched.feedbackUpdates);
}

} // namespace
