/*
 * Builds a small scene of four shared panels for each test and removes it afterwards. SetUp
 * installs the fake services, registers the component types and starts the managers before
 * LoadScene, whose builder reads the panels through m_registry. ReloadScene goes through the same
 * path, so it registers the builder again.
 */
#include "ui/support/DialogFixture.h"

#include "app/GameComposition.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SpriteCache.h"
#include "platform/Services.h"
#include "services/AdManager.h"
#include "services/ShopManager.h"

namespace
{

constexpr const char* SCENE =
    R"({"scene": "Dialogs", "roots": [{"name": "Canvas", "rect": "stretch", "children": [
    "Game/ShopView.json", "Game/CommonRewardView.json", "Game/ConfirmView.json", "Game/TipInfoView.json"]}]})";

} // namespace

void DialogFixture::SetUp()
{
    GameFixture::SetUp();
    platform::Services::SetAds(m_ads);
    platform::Services::SetStore(m_store);
    GameComposition::RegisterComponentTypes(m_registry);
    InitGameManagers();
    AdManager::Instance().Init();
    LoadScene();
}

void DialogFixture::TearDown()
{
    // The scene is dropped while the managers its panels use are still there.
    engine::SceneManager::ResetForTests();
    GameFixture::TearDown();
}

void DialogFixture::LoadScene()
{
    engine::SceneManager::RegisterSceneBuilder(
        "Dialogs",
        [this](engine::Scene& scene)
        {
            // The builder reads m_registry through the captured `this`, so it must run while the
            // fixture is alive.
            engine::LayoutLoader loader(m_registry);
            EXPECT_TRUE(loader.BuildSceneFromText("dialogs scene", SCENE, scene))
                << "the shared panels do not load";
        });
    engine::SceneManager::LoadScene("Dialogs");
    EngineFrame(FRAME); // the scene changes at the end of this frame
    // TipInfoView is the last panel in SCENE. A failed ASSERT leaves only LoadScene, not the test
    // body.
    ASSERT_NE(engine::GameObject::Find("Canvas/TipInfoView"), nullptr);
}

void DialogFixture::ReloadScene()
{
    LoadScene();
}
