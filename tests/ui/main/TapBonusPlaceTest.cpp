// The tap bonus covers nothing a player presses: under its button, with every role hired and the role
// list scrolled to each of its positions, no tap would reach a button or an input field.

#include "core/SaveDataTools.h"
#include "economy/MainManager.h"
#include "engine/GameObject.h"
#include "engine/ScrollList.h"
#include "engine/UiInput.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class TapBonusPlaceTest : public MainScreenFixture
{
};

// Regression: the button sat over role 3's Room and Lv +1 buttons for its 16 seconds.
TEST_F(TapBonusPlaceTest, NothingPressableLiesUnderIt)
{
    for (int type = 1; type <= MainManager::ROLE_COUNT; ++type)
        SaveDataTools::SetInt("role_" + std::to_string(type), 1);
    StartGame();
    EngineFrame(FRAME);
    engine::GameObject* bonus = Object("QteView/Btn");
    ASSERT_NE(bonus, nullptr);
    // Measured while hidden, so the hit test sees what lies beneath it.
    bonus->SetActive(false);
    const engine::Rect area = bonus->WorldRect();
    auto* list = Object("MainView/RoleList")->GetComponent<engine::ScrollList>();
    ASSERT_NE(list, nullptr);
    for (int step = 0; step < 40; ++step)
    {
        for (float fx = 0.0f; fx <= 1.0f; fx += 0.125f)
            for (float fy = 0.0f; fy <= 1.0f; fy += 0.125f)
            {
                const engine::Vec2 p{area.x + fx * (area.width - 1.0f), area.y + fy * (area.height - 1.0f)};
                const engine::UiHit hit = engine::UiInput::HitTest(p);
                EXPECT_TRUE(hit.button == nullptr && hit.input == nullptr)
                    << "at (" << p.x << ", " << p.y << ") after " << step
                    << " scroll steps: " << (hit.target ? hit.target->Path() : std::string("nothing"));
            }
        list->ScrollBy(57.0f);
        EngineFrame(FRAME);
    }
}

} // namespace
