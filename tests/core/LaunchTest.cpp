#include "core/Launch.h"

#include "CoreTest.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/InitializeOnLoad.h"
#include "core/UpdatorManager.h"
#include "engine/AssetReader.h"
#include "engine/AsyncOperation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Every read fails, so the config loader never completes on its own and the test decides when the data
// is "complete".
class NoAssets : public engine::IAssetSource
{
public:
    engine::AssetReadResult Read(const std::string& relativePath) const override
    {
        return {relativePath, {}, "no assets in this test"};
    }
    std::filesystem::path Locate(const std::string&) const override { return {}; }
};

// Scenes "Launch" (boot controller with a progress bar) and "Game" (empty), counting their builds.
class LaunchTest : public CoreTest
{
protected:
    void SetUp() override
    {
        CoreTest::SetUp();
        engine::Runtime::SetAssets(std::make_shared<engine::AssetReader>(std::make_shared<NoAssets>()));
        engine::SceneManager::RegisterSceneBuilder(
            "Launch",
            [this](engine::Scene& scene)
            {
                ++m_launchBuilds;
                engine::GameObject* canvas = scene.CreateObject("Canvas");
                auto* bar = engine::GameObject::Create("ProgressBar", canvas)->AddComponent<engine::Image>();
                bar->SetFillAmount(0.0f);
                engine::GameObject::Create("Launch", canvas)->AddComponent<Launch>()->m_progressBar = bar;
            });
        engine::SceneManager::RegisterSceneBuilder("Game",
                                                   [this](engine::Scene& scene)
                                                   {
                                                       ++m_gameBuilds;
                                                       scene.CreateObject("Canvas");
                                                   });
        engine::SceneManager::RegisterSceneBuilder("Other", [](engine::Scene&) {});
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Engine::Frame(1.0f / 30.0f);
    }
    const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
    Launch* Controller()
    {
        engine::GameObject* object = engine::GameObject::Find("Canvas/Launch");
        return object ? object->GetComponent<Launch>() : nullptr;
    }
    // Boots into the held state: "Launch" active, "Game" loaded but not shown.
    void BootToHeldGameScene()
    {
        InitializeOnLoad::Initialize();
        Frames(12);
    }

    int m_launchBuilds = 0;
    int m_gameBuilds = 0;
};

} // namespace

// A start from another scene goes through "Launch"; a start in "Launch" does not load it again.
TEST_F(LaunchTest, StartUpHookForcesTheBootScene)
{
    engine::SceneManager::LoadScene("Other");
    Frames(1);
    ASSERT_EQ(ActiveScene(), "Other");

    InitializeOnLoad::Initialize();
    Frames(1);
    EXPECT_EQ(ActiveScene(), "Launch");
    EXPECT_EQ(m_launchBuilds, 1);

    InitializeOnLoad::Initialize();
    Frames(1);
    EXPECT_EQ(m_launchBuilds, 1);
}

// Booting: the frame rate is set, the tick loop runs with the bus first, and "Game" loads but stays
// held, its progress shown on the bar, until the tables are reported complete.
TEST_F(LaunchTest, BootHoldsTheGameSceneUntilDataIsComplete)
{
    engine::Runtime::App().SetTargetFrameRate(60);
    BootToHeldGameScene();

    EXPECT_EQ(engine::Runtime::App().TargetFrameRate(), 30);
    ASSERT_TRUE(UpdatorManager::Exists());
    ASSERT_FALSE(UpdatorManager::GetInstance().Updators().empty());
    EXPECT_EQ(UpdatorManager::GetInstance().Updators()[0], &EventManager::GetInstance());
    EXPECT_TRUE(EventManager::GetInstance().HasReceivers(GE_DATA_INIT_COMPLETE));

    EXPECT_EQ(ActiveScene(), "Launch");
    Launch* launch = Controller();
    ASSERT_NE(launch, nullptr);
    ASSERT_NE(launch->GameSceneLoad(), nullptr);
    EXPECT_GT(launch->GameSceneLoad()->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(launch->m_progressBar->FillAmount(), launch->GameSceneLoad()->Progress());
    EXPECT_FALSE(launch->IsGameManagerInit());
}

// The posted completion lets "Game" appear, also when it arrives twice; the boot controller then goes
// with its scene and unregisters, so a later completion reaches nobody.
TEST_F(LaunchTest, DataCompleteShowsTheGameScene)
{
    BootToHeldGameScene();
    ASSERT_NE(Controller(), nullptr);
    const auto load = Controller()->GameSceneLoad();
    EventManager::GetInstance().PostEvent(GE_DATA_INIT_COMPLETE);
    EventManager::GetInstance().PostEvent(GE_DATA_INIT_COMPLETE);
    Frames(2);

    EXPECT_TRUE(load->AllowSceneActivation());
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_EQ(m_gameBuilds, 1);
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_FALSE(EventManager::GetInstance().HasReceivers(GE_DATA_INIT_COMPLETE));

    // The tick loop lives on across the change.
    bool ticked = false;
    struct Probe : IUpdator
    {
        bool* flag;
        void UpdateByTime(float) override { *flag = true; }
    } probe;
    probe.flag = &ticked;
    UpdatorManager::GetInstance().AddUpdator(&probe);
    Frames(1);
    EXPECT_TRUE(ticked);
    UpdatorManager::GetInstance().RemoveUpdator(&probe);
}

// The boot steps the game installs run in their places: the services before the tick loop, the table
// load after it, and the managers' boot once, also when the completion arrives twice.
TEST_F(LaunchTest, InstalledStepsRunInTheirPlaces)
{
    std::vector<std::string> steps;
    Launch::SetSteps(
        {[&] { steps.push_back(UpdatorManager::Exists() ? "services after the tick loop" : "services"); },
         [&]
         {
             steps.push_back(UpdatorManager::Exists() && UpdatorManager::GetInstance().IsInit()
                                 ? "tables"
                                 : "tables before the tick loop");
         },
         [&] { steps.push_back("managers"); },
         {}});
    BootToHeldGameScene();
    EXPECT_EQ(steps, (std::vector<std::string>{"services", "tables"}));

    EventManager::GetInstance().PostEvent(GE_DATA_INIT_COMPLETE);
    EventManager::GetInstance().PostEvent(GE_DATA_INIT_COMPLETE);
    Frames(2);
    EXPECT_EQ(steps, (std::vector<std::string>{"services", "tables", "managers"}));
    EXPECT_EQ(ActiveScene(), "Game");
}

// Regression: a table that can never be read left the bar standing still for ever. Once the loader gives
// up, the boot screen hides the bar and shows its error panel: the fault under a lead in the player's
// language (built in, since the failed table may hold the texts).
TEST_F(LaunchTest, ABootThatCannotEndShowsWhyOnTheBootScreen)
{
    std::string failure;
    Launch::SetSteps({{}, {}, {}, [&] { return failure; }});
    BootToHeldGameScene();
    Launch* launch = Controller();
    ASSERT_NE(launch, nullptr);
    engine::GameObject* panel = engine::GameObject::Create("Error", &launch->Owner());
    panel->SetActive(false);
    launch->m_errorPanel = panel;
    launch->m_errorText = engine::GameObject::Create("Text", panel)->AddComponent<engine::Label>();
    Frames(2);
    EXPECT_FALSE(panel->ActiveSelf()) << "shown before anything failed";
    EXPECT_EQ(Launch::BootFailure(), "");

    engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::ChineseTraditional);
    failure = "GameData/unit_data.fpb: file is damaged";
    Frames(1);
    EXPECT_EQ(Launch::BootFailure(), failure);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_FALSE(launch->m_progressBar->Owner().ActiveSelf());
    EXPECT_EQ(launch->m_errorText->Text(), "遊戲資料已損毀，無法啟動。請重新安裝遊戲。\n\n" + failure);
    EXPECT_EQ(ActiveScene(), "Launch");
}
