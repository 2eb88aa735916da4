/*
 * Brings up the whole main screen in two stages, so a test can prepare saved data in between.
 * SetUp installs the fake ad service and registers the component types; StartGame then starts the
 * managers and loads the "Game" scene, whose panels rely on both. Type and Main reach into the
 * loaded scene, so they need StartGame first.
 */
#include "ui/support/MainScreenFixture.h"

#include "app/GameComposition.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/LayoutLoader.h"
#include "engine/SceneManager.h"
#include "engine/SpriteCache.h"
#include "platform/Services.h"
#include "ui/common/BaseView.h"
#include "ui/main/MainView.h"

void MainScreenFixture::SetUp()
{
    GameFixture::SetUp();
    platform::Services::SetAds(m_ads);
    GameComposition::RegisterComponentTypes(m_registry);
}

void MainScreenFixture::TearDown()
{
    // The scene goes before the managers its panels listen to.
    engine::SceneManager::ResetForTests();
    GameFixture::TearDown();
}

void MainScreenFixture::StartGame()
{
    InitGameManagers();
    engine::SceneManager::RegisterSceneBuilder("Game",
                                               [this](engine::Scene& scene)
                                               {
                                                   engine::LayoutLoader loader(m_registry);
                                                   // A failed build is recorded without stopping the
                                                   // frame; the ASSERT at the end of StartGame then
                                                   // catches a missing main view.
                                                   EXPECT_TRUE(loader.BuildScene("Game", scene))
                                                       << "the game scene's layout does not load";
                                               });
    // The new scene isn't there yet when this returns, so lookups must wait for the frames below.
    engine::SceneManager::LoadScene("Game");
    EngineFrame(FRAME); // the scene changes at the end of this frame
    EngineFrame(FRAME); // its panels start
    ASSERT_NE(engine::GameObject::Find("Canvas/MainView"), nullptr);
}

void MainScreenFixture::Type(const std::string& path, const std::string& text)
{
    engine::GameObject* object = Object(path);
    engine::InputField* field = object ? object->GetComponent<engine::InputField>() : nullptr;
    if (!field)
    {
        ADD_FAILURE() << "no input field at Canvas/" << path;
        return;
    }
    field->SetText(text);
    // Blur must follow SetText, so that the edit ends with the new text in the field.
    field->Blur();
}

MainView* MainScreenFixture::Main()
{
    engine::GameObject* object = Object("MainView");
    MainView* view = object ? object->GetComponent<MainView>() : nullptr;
    // The failure isn't fatal and null is still returned, so callers must check before using the
    // view.
    if (!view)
        ADD_FAILURE() << "no MainView on Canvas/MainView";
    return view;
}
