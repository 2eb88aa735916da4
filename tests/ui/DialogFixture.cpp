/*
 * Sets up a scene of shared dialog panels on fake ad and store services, and gives tests short
 * ways to run frames, read labels and press buttons by path. SetUp puts the services in place,
 * then the managers, then the scene. The lookups all go through Object, which records a failure
 * for a missing path and lets the test run on.
 */
#include "ui/DialogFixture.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/SpriteCache.h"
#include "platform/Services.h"
#include "services/AdManager.h"
#include "services/ShopManager.h"
#include "ui/common/ComponentTypes.h"

namespace
{

constexpr const char* SCENE = R"({"scene": "Dialogs", "roots": [{"name": "Canvas", "rect": "stretch", "children": [
    "Game/ShopView.json", "Game/CommonRewardView.json", "Game/ConfirmView.json", "Game/TipInfoView.json"]}]})";

} // namespace

// The fakes are set after the reset and before the managers' Init, so the managers start with them
// in place; component types are registered before the layouts that are built from them.
void DialogFixture::SetUp()
{
    GameFixture::SetUp();
    engine::SpriteCache::Clear();
    platform::Services::ResetForTests();
    platform::Services::SetAds(m_ads);
    platform::Services::SetStore(m_store);
    ui::RegisterComponentTypes(m_registry);
    InitGameManagers();
    AdManager::Instance().Init();
    ShopManager::Instance().Init();
    LoadScene();
}

// The scene was built on top of the base fixture, so it is reset first.
void DialogFixture::TearDown()
{
    engine::SceneManager::ResetForTests();
    GameFixture::TearDown();
    platform::Services::ResetForTests();
}

void DialogFixture::LoadScene()
{
    // The builder captures `this` and must not run once the fixture is gone.
    engine::SceneManager::RegisterSceneBuilder("Dialogs", [this](engine::Scene& scene) {
        engine::LayoutLoader loader(m_registry);
        EXPECT_TRUE(loader.BuildSceneFromText("dialogs scene", SCENE, scene)) << "the shared panels do not load";
    });
    engine::SceneManager::LoadScene("Dialogs");
    EngineFrame(FRAME); // the scene changes at the end of this frame
    ASSERT_NE(engine::GameObject::Find("Canvas/TipInfoView"), nullptr);
}

void DialogFixture::ReloadScene()
{
    LoadScene();
}

void DialogFixture::Play(double seconds, float dt)
{
    // The tolerance stops rounding in the sum from adding a frame. A part frame counts as a whole
    // one: 0.25 s at 0.1 s takes three.
    for (double t = 0.0; t + 1e-9 < seconds; t += dt)
        EngineFrame(dt);
}

engine::GameObject* DialogFixture::Object(const std::string& path)
{
    engine::GameObject* object = engine::GameObject::Find("Canvas/" + path);
    if (!object)
        ADD_FAILURE() << "no object Canvas/" << path;
    return object;
}

std::string DialogFixture::Text(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    if (!label)
    {
        ADD_FAILURE() << "no label at Canvas/" << path;
        // The marker text makes a failed comparison show the path.
        return "<no label at " + path + ">";
    }
    return label->Text();
}

bool DialogFixture::Visible(const std::string& path)
{
    engine::GameObject* object = Object(path);
    // A missing object also reads as hidden, but Object has already failed the test, so a mistyped
    // path cannot pass as "not visible".
    return object && object->ActiveInHierarchy();
}

bool DialogFixture::Click(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (!button)
    {
        ADD_FAILURE() << "no button at Canvas/" << path;
        return false;
    }
    return button->Click();
}
