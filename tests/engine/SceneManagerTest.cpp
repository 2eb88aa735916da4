// Scene changes at frame boundaries, asynchronous loads with held activation, persistent objects.

#include "EngineTestSupport.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

namespace
{

class SceneManagerTest : public enginetest::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // "Launch": a boot screen. "Game": a canvas whose controller looks for a label built after it.
        SceneManager::RegisterSceneBuilder(
            "Launch", [this](Scene& scene)
            { scene.CreateObject("LaunchView")->AddComponent<Probe>("Launch", &journal); });
        SceneManager::RegisterSceneBuilder(
            "Game",
            [this](Scene& scene)
            {
                GameObject* canvas = scene.CreateObject("Canvas");
                canvas->AddComponent<Probe>("Game", &journal)->onAwake = [this](Probe&)
                { foundInAwake = GameObject::Find("Canvas/MainView/Gold") != nullptr; };
                GameObject::Create("Gold", GameObject::Create("MainView", canvas));
            });
    }
    bool foundInAwake = false;
};

TEST_F(SceneManagerTest, LoadSceneSwitchesAtTheFrameBoundary)
{
    // The old scene runs its frame to the end, is torn down, and the new scene's objects wake together
    // after the whole tree was built.
    SceneManager::LoadScene("Launch");
    Frames(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name, "Launch");
    Frames(1);
    Take();

    SceneManager::LoadScene("Game");
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Launch");
    Frames(1);
    EXPECT_EQ(Take(), (Journal{"Launch.Update", "Launch.OnDisable", "Launch.OnDestroy", "Game.Awake",
                               "Game.OnEnable"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
    EXPECT_TRUE(foundInAwake) << "Awake runs only after the builder made every object";
    EXPECT_EQ(GameObject::Find("LaunchView"), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneLeavesTheActiveSceneAndSaysSo)
{
    // A name without a builder: an error naming it; the direct load changes nothing and the async one
    // never finishes.
    SceneManager::LoadScene("Launch");
    Frames(1);
    LogCapture log;
    SceneManager::LoadScene("Nowhere");
    auto op = SceneManager::LoadSceneAsync("Nowhere");
    Frames(5);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Launch");
    EXPECT_EQ(log.Count(LogLevel::Error, "'Nowhere'"), 2);
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->Failed());
    EXPECT_FALSE(op->IsDone());
}

TEST_F(SceneManagerTest, AsyncLoadHeldAtNinetyPercentUntilAllowed)
{
    // With activation held, progress climbs to 0.9 over three frames and waits there with the old scene
    // still active; allowing it switches at the next boundary, then the load is done at 1.
    SceneManager::LoadScene("Launch");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Game");
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i)
    {
        Frames(1);
        progress.push_back(op->Progress());
    }
    EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
    EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
    EXPECT_NEAR(progress[2], 0.9f, 1e-5f);
    EXPECT_NEAR(progress[4], 0.9f, 1e-5f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Launch");

    op->SetAllowSceneActivation(true);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Launch") << "activation waits for the frame boundary";
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
}

TEST_F(SceneManagerTest, AsyncLoadAllowedFromTheStartFinishesOnItsOwn)
{
    // Without holding, the load finishes in the frame its progress reaches 0.9.
    auto op = SceneManager::LoadSceneAsync("Game");
    Frames(2);
    EXPECT_FALSE(op->IsDone());
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Game");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveAndKeepUpdating)
{
    // A DontDestroyOnLoad object gets no teardown on a change and is updated every frame after the scene,
    // before and after the change.
    SceneManager::LoadScene("Launch");
    Frames(1);
    GameObject* driver = GameObject::Create("UpdatorManager");
    SceneManager::DontDestroyOnLoad(driver);
    driver->AddComponent<Probe>("Tick", &journal);
    Frames(1);
    Take();

    SceneManager::LoadScene("Game");
    Frames(2);
    EXPECT_EQ(Take(), (Journal{"Launch.Update", "Tick.Update", "Launch.OnDisable", "Launch.OnDestroy",
                               "Game.Awake", "Game.OnEnable", "Game.Start", "Game.Update", "Tick.Update"}));
    EXPECT_EQ(GameObject::Find("UpdatorManager"), driver);
    EXPECT_EQ(driver->GetScene(), &SceneManager::PersistentScene());
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOfAChildTakesItOut)
{
    // Only roots can persist: a child is moved to the persistent roots, with a warning.
    GameObject* parent = GameObject::Create("Parent");
    GameObject* child = GameObject::Create("Keeper", parent);
    LogCapture log;
    SceneManager::DontDestroyOnLoad(child);
    EXPECT_EQ(child->Parent(), nullptr);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Keeper"), 1);
    SceneManager::LoadScene("Launch");
    Frames(1);
    EXPECT_EQ(GameObject::Find("Keeper"), child);
    EXPECT_EQ(GameObject::Find("Parent"), nullptr);
}

} // namespace
