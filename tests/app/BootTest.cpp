// The program's boot on the built tables, through the game's composition: the boot controller's scene
// starts the services and the table load, the loader's own completion boots the managers in their
// order with their hooks and the tick list, and "Game" appears.

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/InitializeOnLoad.h"
#include "core/Launch.h"
#include "core/UpdatorManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/AssetReader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "rules/RulesComposition.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

class BootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        engine::StaticResets::ResetAll();
        RulesComposition::Install();
        auto disk = std::make_shared<engine::AssetReader>(std::make_shared<engine::DiskAssetSource>(
            std::vector<std::filesystem::path>{TENFOLD_BINARY_DIR "/assets", TENFOLD_SOURCE_DIR "/assets"}));
        ASSERT_FALSE(disk->Source().Locate("GameData/role_base_data.fpb").empty())
            << "the config tables are not built in " TENFOLD_BINARY_DIR "/assets";
        engine::Runtime::SetAssets(disk);
        // The boot scene holds only its controller; the game scene is empty.
        engine::SceneManager::RegisterSceneBuilder(
            "Launch", [](engine::Scene& scene)
            { engine::GameObject::Create("Launch", scene.CreateObject("Canvas"))->AddComponent<Launch>(); });
        engine::SceneManager::RegisterSceneBuilder("Game", [](engine::Scene& scene)
                                                   { scene.CreateObject("Canvas"); });
    }
    void TearDown() override { engine::StaticResets::ResetAll(); }

    static const std::string& ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
};

} // namespace

// Reads are waited for between frames, as the fast headless run does.
TEST_F(BootTest, RealTablesBootTheManagersAndShowTheGame)
{
    InitializeOnLoad::Initialize();
    for (int frame = 0; frame < 300 && ActiveScene() != "Game"; ++frame)
    {
        engine::Runtime::Assets().WaitIdle();
        engine::Engine::Frame(1.0f / 30.0f);
    }
    EXPECT_EQ(ActiveScene(), "Game");
    EXPECT_FALSE(EventManager::GetInstance().HasReceivers(GE_DATA_INIT_COMPLETE));

    // Every manager of the boot list is up, the wallet's roles hold their cards, and the composition's
    // tick list follows the event bus.
    EXPECT_TRUE(MainManager::Instance().HasInit());
    ASSERT_NE(MainManager::Instance().GetRole(1), nullptr);
    for (int card = 0; card < Role::CARD_COUNT; ++card)
        EXPECT_NE(MainManager::Instance().GetRole(1)->GetRoleCard(card), nullptr) << "card " << card;
    const auto& ticked = UpdatorManager::GetInstance().Updators();
    std::vector<RulesComposition::TickStep> steps = RulesComposition::TickSteps();
    std::erase_if(steps, [](const RulesComposition::TickStep& step) { return !step.IsOn(); });
    ASSERT_EQ(ticked.size(), steps.size() + 1);
    EXPECT_EQ(ticked[0], &EventManager::GetInstance());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(ticked[i + 1], steps[i].updator) << steps[i].name;
}
