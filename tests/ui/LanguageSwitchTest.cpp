// A live change of language leaves no old text behind: after Chinese → English every visible label of
// the main screen and of each panel opened from it reads English at once, with no press needed.

#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "ui/settings/PlayerSettings.h"
#include "ui/support/MainScreenFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

class LanguageSwitchTest : public MainScreenFixture
{
protected:
    // Visible labels under the object whose text holds a character of the CJK blocks (U+2E80 on; the
    // lead byte of their UTF-8 is 0xE2 0xBA and up, and 0xE3 to 0xE9 cover the ideographs).
    static std::vector<std::string> ChineseTexts(engine::GameObject& root)
    {
        std::vector<std::string> found;
        for (engine::Label* label : root.GetComponentsInChildren<engine::Label>(false))
        {
            if (!label->Owner().ActiveInHierarchy())
                continue;
            const std::string& text = label->Text();
            for (std::size_t i = 0; i < text.size(); ++i)
            {
                const auto lead = static_cast<unsigned char>(text[i]);
                if (lead >= 0xE3 && lead <= 0xE9)
                {
                    found.push_back(label->Owner().Path() + ": " + text);
                    break;
                }
            }
        }
        return found;
    }
};

// Regression: after zh-Hans → English the step button read "x 1 / 数量" until it was pressed.
TEST_F(LanguageSwitchTest, EveryShownTextFollowsAtOnce)
{
    engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::ChineseSimplified);
    StartGame();
    EngineFrame(FRAME);
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_FALSE(ChineseTexts(*canvas).empty()) << "the game did not start in Chinese";

    PlayerSettings::SetLanguage(engine::SystemLanguage::English);
    EngineFrame(FRAME);
    for (const std::string& text : ChineseTexts(*canvas))
        ADD_FAILURE() << "left in Chinese on the main screen: " << text;

    const std::string buttons = "MainView/BottomBar/Buttons/";
    for (const char* name : {"JitianBtn", "InvestBtn", "BattleBtn", "BoxBtn", "RankBtn", "TaskBtn"})
    {
        std::vector<engine::GameObject*> before;
        for (const auto& child : canvas->Children())
            if (child->ActiveSelf())
                before.push_back(child.get());
        ASSERT_TRUE(Click(buttons + name));
        EngineFrame(FRAME);
        for (const std::string& text : ChineseTexts(*canvas))
            ADD_FAILURE() << "left in Chinese after pressing " << name << ": " << text;
        // Close what the press opened.
        for (const auto& child : canvas->Children())
            if (child->ActiveSelf() && std::find(before.begin(), before.end(), child.get()) == before.end())
                child->SetActive(false);
    }
}

} // namespace
