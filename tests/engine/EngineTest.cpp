// The frame loop: the order of a frame's phases, headless runs on a fake clock, pause and quit.

#include "EngineTestSupport.h"
#include "engine/IBackend.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Probe;

namespace
{

class EngineLoopTest : public enginetest::EngineTest
{
};

// An asset source that answers at once from memory.
class MemorySource : public IAssetSource
{
public:
    AssetReadResult Read(const std::string& path) const override { return {path, {1, 2, 3}, {}}; }
    std::filesystem::path Locate(const std::string&) const override { return {}; }
};

class RecordingBackend : public IBackend
{
public:
    explicit RecordingBackend(Journal* journal) : m_journal(journal) {}
    void PollEvents() override { m_journal->push_back("PollEvents"); }
    void Draw() override { m_journal->push_back("Draw"); }
    void Present() override { m_journal->push_back("Present"); }

private:
    Journal* m_journal;
};

TEST_F(EngineLoopTest, FramePhasesRunInOrder)
{
    // Asset completions, input, scene updates, persistent updates, the scene change, destruction, drawing.
    SceneManager::RegisterSceneBuilder("Next", [this](Scene& s)
                                       { s.CreateObject("N")->AddComponent<Probe>("Next", &journal); });
    auto assets = std::make_shared<AssetReader>(std::make_shared<MemorySource>());
    Runtime::SetAssets(assets);
    RecordingBackend backend(&journal);
    Engine::SetBackend(&backend);

    GameObject* doomed = GameObject::Create("Doomed");
    doomed->AddComponent<Probe>("Doomed", &journal);
    GameObject::Create("View")->AddComponent<Probe>("View", &journal)->onUpdate = [doomed](Probe&)
    { GameObject::Destroy(doomed); };
    GameObject* driver = GameObject::Create("Driver");
    SceneManager::DontDestroyOnLoad(driver);
    driver->AddComponent<Probe>("Driver", &journal)->onUpdate = [](Probe&)
    { SceneManager::LoadScene("Next"); };
    assets->ReadAsync("a.bin", [this](const AssetReadResult&) { journal.push_back("Asset"); });
    assets->WaitIdle();
    Take();

    Engine::Frame(0.25f);
    // The new scene's component has not started: nothing is drawn in this frame.
    EXPECT_EQ(Take(),
              (Journal{"Asset", "PollEvents", "Doomed.Start", "View.Start", "Doomed.Update", "View.Update",
                       "Driver.Start", "Driver.Update", "Doomed.OnDisable", "Doomed.OnDestroy",
                       "View.OnDisable", "View.OnDestroy", "Next.Awake", "Next.OnEnable"}));
    EXPECT_FLOAT_EQ(Engine::DeltaTime(), 0.25f);
    EXPECT_EQ(Engine::FrameCount(), 1);

    driver->GetComponent<Probe>()->onUpdate = nullptr;
    Engine::Frame(0.25f);
    EXPECT_EQ(Take(),
              (Journal{"PollEvents", "Next.Start", "Next.Update", "Driver.Update", "Draw", "Present"}));
}

TEST_F(EngineLoopTest, HeadlessRunMovesTheFakeClockWithGameTime)
{
    // Ten seconds at the target rate of 30: 300 frames, every one with the same delta time, and the clock
    // exactly ten seconds on, with no rounding drift.
    const Ticks start = clock->NowTicks();
    std::vector<float> deltas;
    auto* p = GameObject::Create("P")->AddComponent<Probe>("P", &journal);
    p->onUpdate = [&deltas](Probe&) { deltas.push_back(Engine::DeltaTime()); };
    EXPECT_EQ(Engine::RunHeadless(10.0, 0.0f, clock.get()), 300);
    EXPECT_EQ(clock->NowTicks() - start, 10 * TICKS_PER_SECOND);
    ASSERT_EQ(deltas.size(), 300u);
    EXPECT_TRUE(std::all_of(deltas.begin(), deltas.end(), [](float d) { return d == 1.0f / 30.0f; }));
    EXPECT_NEAR(Engine::Time(), 10.0, 1e-4);
}

TEST_F(EngineLoopTest, HeadlessRunEndsWhenQuitIsRequested)
{
    // A quit asked during frame 5 ends the run after that frame.
    auto* p = GameObject::Create("P")->AddComponent<Probe>("P", &journal);
    p->onUpdate = [](Probe& self)
    {
        if (self.updates == 5)
            Runtime::App().RequestQuit();
    };
    EXPECT_EQ(Engine::RunHeadless(100.0, 0.1f), 5);
}

TEST_F(EngineLoopTest, PauseAndQuitReachLiveComponentsAndListeners)
{
    // Live components of the scene and the persistent objects hear pause, resume and quit; hidden ones do
    // not; a repeated pause is dropped and only the first quit is delivered.
    GameObject::Create("View")->AddComponent<Probe>("View", &journal);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<Probe>("Hidden", &journal);
    hidden->SetActive(false);
    GameObject* driver = GameObject::Create("Driver");
    SceneManager::DontDestroyOnLoad(driver);
    driver->AddComponent<Probe>("Driver", &journal);
    Application& app = Runtime::App();
    app.AddPauseListener([this](bool paused)
                         { journal.push_back(paused ? "Listener.Pause" : "Listener.Resume"); });
    app.AddQuitListener([this] { journal.push_back("Listener.Quit"); });
    Take();

    app.NotifyPause(true);
    app.NotifyPause(true);
    app.NotifyPause(false);
    app.NotifyQuit();
    app.NotifyQuit();
    EXPECT_EQ(Take(), (Journal{"View.Pause", "Driver.Pause", "Listener.Pause", "View.Resume", "Driver.Resume",
                               "Listener.Resume", "View.Quit", "Driver.Quit", "Listener.Quit"}));
}

TEST_F(EngineLoopTest, RemovedListenerIsNotCalled)
{
    // A listener removed by its id hears nothing more; the others still do.
    Application& app = Runtime::App();
    int a = 0, b = 0;
    const int idA = app.AddPauseListener([&a](bool) { ++a; });
    app.AddPauseListener([&b](bool) { ++b; });
    app.RemoveListener(idA);
    app.NotifyPause(true);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

} // namespace
