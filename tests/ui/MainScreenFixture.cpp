/*
 * Drives the game's main screen for UI tests. SetUp clears state shared between tests and fills
 * the component registry, which StartGame then uses to build the "Game" scene, so SetUp has to run
 * first. The remaining helpers look objects up by path under "Canvas" and record a test failure
 * when the object or its component is missing, rather than dereferencing null.
 */
#include "ui/MainScreenFixture.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "engine/SceneManager.h"
#include "engine/SpriteCache.h"
#include "platform/Services.h"
#include "ui/common/BaseView.h"
#include "ui/common/ComponentTypes.h"
#include "ui/main/MainView.h"

void MainScreenFixture::SetUp()
{
    GameFixture::SetUp();
    engine::SpriteCache::Clear();
    BaseView::ForgetRoot();
    platform::Services::ResetForTests();
    // Set after the reset, so the reset cannot undo it.
    platform::Services::SetAds(m_ads);
    ui::RegisterComponentTypes(m_registry);
}

void MainScreenFixture::TearDown()
{
    // The scene goes before the managers its panels listen to.
    engine::SceneManager::ResetForTests();
    BaseView::ForgetRoot();
    GameFixture::TearDown();
    platform::Services::ResetForTests();
}

void MainScreenFixture::StartGame()
{
    InitGameManagers();
    engine::SceneManager::RegisterSceneBuilder("Game", [this](engine::Scene& scene) {
        engine::LayoutLoader loader(m_registry);
        EXPECT_TRUE(loader.BuildScene("Game", scene)) << "the game scene's layout does not load";
    });
    engine::SceneManager::LoadScene("Game");
    EngineFrame(FRAME); // the scene changes at the end of this frame
    EngineFrame(FRAME); // its panels start
    // A failure here returns from StartGame only; the calling test carries on unless it checks for
    // fatal failures.
    ASSERT_NE(engine::GameObject::Find("Canvas/MainView"), nullptr);
}

void MainScreenFixture::Play(double seconds)
{
    // A partial frame counts as a whole one, and zero seconds runs none. The tolerance absorbs
    // rounding: with a 0.1 step, ten additions give 0.9999999999999999, which would otherwise earn
    // a one-second run an eleventh frame.
    for (double t = 0.0; t + 1e-9 < seconds; t += FRAME)
        EngineFrame(FRAME);
}

engine::GameObject* MainScreenFixture::Object(const std::string& path)
{
    engine::GameObject* object = engine::GameObject::Find("Canvas/" + path);
    if (!object)
        ADD_FAILURE() << "no object Canvas/" << path;
    return object;
}

std::string MainScreenFixture::Text(const std::string& path)
{
    engine::GameObject* object = Object(path);
    engine::Label* label = object ? object->GetComponent<engine::Label>() : nullptr;
    if (!label)
    {
        ADD_FAILURE() << "no label at Canvas/" << path;
        // Holds the path, so a comparison in the test fails with a readable value.
        return "<no label at " + path + ">";
    }
    return label->Text();
}

bool MainScreenFixture::Visible(const std::string& path)
{
    engine::GameObject* object = Object(path);
    // A missing object also gives false, but Object has already recorded a failure, so a mistyped
    // path cannot pass as hidden.
    return object && object->ActiveInHierarchy();
}

bool MainScreenFixture::Click(const std::string& path)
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

void MainScreenFixture::Type(const std::string& path, const std::string& text)
{
    engine::GameObject* object = Object(path);
    engine::InputField* field = object ? object->GetComponent<engine::InputField>() : nullptr;
    if (!field)
    {
        ADD_FAILURE() << "no input field at Canvas/" << path;
        return;
    }
    // The text goes in before the blur, so anything reacting to the end of editing finds the new
    // value.
    field->SetText(text);
    field->Blur();
}

MainView* MainScreenFixture::Main()
{
    engine::GameObject* object = Object("MainView");
    MainView* view = object ? object->GetComponent<MainView>() : nullptr;
    if (!view)
        ADD_FAILURE() << "no MainView on Canvas/MainView";
    return view;
}
