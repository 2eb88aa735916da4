// The timed self-destruct and the invisible tap catcher.

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/StaticResets.h"
#include "engine/UiInput.h"
#include "ui/common/DestroyByTime.h"
#include "ui/common/NoDrawingRayCast.h"

#include <gtest/gtest.h>

namespace
{

class SmallComponentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        engine::StaticResets::ResetAll();
        m_canvas = engine::SceneManager::GetActiveScene().CreateObject("Canvas");
        m_canvas->Transform() = engine::RectTransform::Stretch();
    }
    void TearDown() override { engine::StaticResets::ResetAll(); }

    engine::GameObject* m_canvas = nullptr;
};

TEST_F(SmallComponentsTest, DestroyByTimeGoesOnceItsTimeIsExceeded)
{
    // Set to 0.5 s at frames of 0.25 s: still there after exactly 0.5 s, gone after the next frame.
    engine::GameObject* effect = engine::GameObject::Create("Effect", m_canvas);
    effect->AddComponent<DestroyByTime>()->m_destroyTime = 0.5f;
    engine::Engine::Frame(0.25f);
    engine::Engine::Frame(0.25f);
    EXPECT_NE(m_canvas->FindChild("Effect"), nullptr);
    engine::Engine::Frame(0.25f);
    EXPECT_EQ(m_canvas->FindChild("Effect"), nullptr);
}

TEST_F(SmallComponentsTest, NoDrawingRayCastCatchesTapsForItsButton)
{
    // A tap on the invisible area clicks the button on the same object; a copy keeps its kind.
    engine::GameObject* area = engine::GameObject::Create("Area", m_canvas);
    area->Transform().sizeDelta = {200.0f, 200.0f};
    area->AddComponent<NoDrawingRayCast>();
    int clicks = 0;
    area->AddComponent<engine::Button>()->AddListener([&] { ++clicks; });
    const engine::Vec2 centre = area->WorldRect().Center();
    EXPECT_EQ(engine::UiInput::HitTest(centre).target, area);
    engine::UiInput::PointerDown(centre);
    engine::UiInput::PointerUp(centre);
    EXPECT_EQ(clicks, 1);
    engine::GameObject* copy = engine::GameObject::Instantiate(*area, m_canvas);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetComponent<NoDrawingRayCast>(), nullptr);
}

} // namespace
