// An hour of play on the main screen, the same seed and the same player, once with frames that walk
// the whole object tree for the components to run and once with the update lists: the components must
// start and update in the same order, and the game write exactly the same values to its save.

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PrefsStore.h"
#include "engine/Runtime.h"
#include "ui/MainScreenFixture.h"
#include "ui/role/LevelUpNumBtn.h"

#include <algorithm>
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

class HourOfPlayTest : public MainScreenFixture
{
protected:
    // A player who looks in every 20 s: unlocks what the cover allows, levels up every role, and now
    // and then switches the level-up step.
    void Play(double seconds)
    {
        const int frames = static_cast<int>(seconds / FRAME);
        for (int frame = 1; frame <= frames; ++frame)
        {
            EngineFrame(FRAME);
            if (frame % 600 != 0)
                continue;
            for (int type = 1; type <= 10; ++type)
            {
                const std::string role = "MainView/RoleList/Content/Role" + std::to_string(type);
                Press(role + "/Lock/UnlockBtn");
                Press(role + "/Show/LevelUpBtn");
            }
            if (frame % 9000 == 0)
                Press("MainView/TopRow/LevelUpNumBtn");
        }
    }

    void Press(const std::string& path)
    {
        engine::GameObject* o = Object(path);
        if (o && o->ActiveInHierarchy())
            if (auto* button = o->GetComponent<engine::Button>(); button && button->Interactable())
                button->Click();
    }

    struct Run
    {
        SaveLog save;
        // Every Start and Update, folded: the component's type and object name, in order.
        std::size_t steps = 0;
        std::size_t stepCount = 0;
    };

    Run PlayAnHour(bool treeWalk)
    {
        Run run;
        SaveLog& log = run.save;
        // The step chosen is shared by every panel and outlives a scene.
        LevelUpNumBtn::m_levelUpType = LevelUpNumBtn::LevelUpType::One;
        engine::Runtime::SetPrefs(std::make_shared<RecordingStore>(&log));
        engine::Engine::SetTreeWalkForTests(treeWalk);
        engine::Engine::SetStepObserverForTests(
            [&run](const engine::Component& c, bool start)
            {
                const std::size_t step = std::hash<std::string>()(c.Owner().Name()) ^
                                         std::hash<const char*>()(typeid(c).name()) ^ (start ? 1u : 0u);
                run.steps = run.steps * 1000003u + step;
                ++run.stepCount;
            });
        StartGame();
        Play(3600.0);
        engine::Engine::SetTreeWalkForTests(false);
        engine::Engine::SetStepObserverForTests(nullptr);
        return run;
    }
};

TEST_F(HourOfPlayTest, UpdateListsPlayAnHourExactlyAsTheTreeWalk)
{
    const Run walkedRun = PlayAnHour(true);
    TearDown();
    SetUp();
    const Run listedRun = PlayAnHour(false);
    EXPECT_EQ(walkedRun.stepCount, listedRun.stepCount);
    EXPECT_EQ(walkedRun.steps, listedRun.steps) << "the components ran in another order";

    const SaveLog& walked = walkedRun.save;
    const SaveLog& listed = listedRun.save;

    // The player got somewhere: several roles bought and levelled.
    ASSERT_GT(walked.size(), 500u);
    std::size_t levels = 0;
    for (const auto& [key, value] : walked)
        levels += key.rfind("role_", 0) == 0;
    EXPECT_GT(levels, 20u);

    for (std::size_t i = 0; i < std::min(walked.size(), listed.size()); ++i)
    {
        ASSERT_EQ(walked[i].first, listed[i].first) << "write " << i;
        ASSERT_TRUE(walked[i].second == listed[i].second) << "write " << i << " of " << walked[i].first;
    }
    EXPECT_EQ(walked.size(), listed.size());
}

} // namespace
