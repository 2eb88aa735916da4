// A tap outside a panel's window, on its backdrop, closes the panel as its close button does; a tap on
// the window itself leaves it open. Through the real pointer path, for every panel opened from the main
// screen's buttons.

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/UiInput.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class OutsideTapTest : public MainScreenFixture
{
protected:
    static void Tap(engine::Vec2 point)
    {
        engine::UiInput::PointerDown(point);
        engine::UiInput::PointerUp(point);
    }
    // A corner of the canvas outside the rectangle.
    static engine::Vec2 OutsideOf(const engine::Rect& window)
    {
        for (const engine::Vec2 corner :
             {engine::Vec2{4, 4}, engine::Vec2{716, 1276}, engine::Vec2{4, 1276}, engine::Vec2{716, 4}})
            if (!window.Contains(corner))
                return corner;
        ADD_FAILURE() << "the window covers every corner";
        return {};
    }
};

// Regression: a click outside a panel did nothing; only its close button closed it.
TEST_F(OutsideTapTest, TapOnTheBackdropClosesAndOnTheWindowDoesNot)
{
    StartGame();
    EngineFrame(FRAME);
    struct Case
    {
        const char* button;
        const char* panel;
        const char* window;
    };
    const Case cases[] = {
        {"MainView/BottomBar/Buttons/JitianBtn", "JitianView", "Panel"},
        {"MainView/BottomBar/Buttons/InvestBtn", "InvestView", "Panel"},
        {"MainView/BottomBar/Buttons/BattleBtn", "BattleView", "Panel"},
        {"MainView/BottomBar/Buttons/BoxBtn", "BoxView", "Panel"},
        {"MainView/BottomBar/Buttons/RankBtn", "RankView", "Panel"},
        {"MainView/BottomBar/Buttons/TaskBtn", "TaskView", "Panel"},
        {"MainView/BottomBar/Buttons/ShopBtn", "ShopView", "Panel"},
        {"MainView/Header/SettingsBtn", "SettingsView", "Panel"},
        {"MainView/Header/InfoBtn", "InfoView", "Panel"},
        {"MainView/Header/ChangeNameBtn", "MasterNameView", "Panel"},
        {"MainView/RoleList/Content/Role1/Show/RoomBtn", "RoomView", "Window"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.panel);
        ASSERT_TRUE(Click(c.button));
        EngineFrame(FRAME);
        ASSERT_TRUE(Visible(c.panel));
        engine::GameObject* window = Object(std::string(c.panel) + "/" + c.window);
        ASSERT_NE(window, nullptr);
        const engine::Rect rect = window->WorldRect();
        Tap({rect.x + rect.width * 0.5f, rect.y + 8.0f}); // on the window, clear of its buttons
        EngineFrame(FRAME);
        EXPECT_TRUE(Visible(c.panel)) << "a tap on the window closed it";
        Tap(OutsideOf(rect));
        EngineFrame(FRAME);
        EXPECT_FALSE(Visible(c.panel)) << "a tap outside left it open";
    }
}

} // namespace
