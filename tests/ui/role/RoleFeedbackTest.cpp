// What a role row plays so the player feels the game answer: the floating "+gold" of each payout, the
// burst and sound of a level-up, the shake and sound of a refused tap, and the quiet forms when motion
// is reduced.

#include "ui/role/RoleFeedback.h"

#include "core/BigNumber.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/NullAudio.h"
#include "engine/Runtime.h"
#include "ui/common/ViewPreferences.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

const std::string ROW = "MainView/RoleList/Content/Role1";

class RoleFeedbackTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        LevelUpNumBtn::ResetForTests();
        engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::English);
        engine::Audio::Set(m_audio);
        StartGame();
        EngineFrame(FRAME); // the role rows start in the frame after the main screen's
    }
    void TearDown() override
    {
        engine::Audio::Set(nullptr);
        MainScreenFixture::TearDown();
        LevelUpNumBtn::ResetForTests();
    }

    // The live copies of a template under the row's "Show" (the template itself stays hidden).
    std::vector<engine::GameObject*> Copies(const std::string& name)
    {
        std::vector<engine::GameObject*> found;
        for (const auto& child : Object(ROW + "/Show")->Children())
            if (child->Name() == name && child->ActiveSelf() && !child->IsDestroyed())
                found.push_back(child.get());
        return found;
    }
    static void SetGold(double gold)
    {
        MainManager& wallet = MainManager::Instance();
        BigNumber current = wallet.GetGold();
        wallet.ReduceGold(current);
        wallet.AddGold(BigNumber(gold, 0));
    }
    bool Played(const std::string& sfx) const
    {
        for (const std::string& s : m_audio->SfxPlayed())
            if (s == sfx)
                return true;
        return false;
    }

    std::shared_ptr<engine::NullAudio> m_audio = std::make_shared<engine::NullAudio>();
};

TEST_F(RoleFeedbackTest, EachPayoutFloatsItsGoldAndFades)
{
    // Scenario: role 1 pays 10 gold every second. Just after a payout one "+10" rises from its
    // starting place; it is gone once its 0.8 s are over, and the next payout brings a new one.
    const Role& role = *MainManager::Instance().GetRole(1);
    ASSERT_GT(role.GetAddGoldTotalTime(), 0.25f);
    const float home = Object(ROW + "/Show/PayoutFloat")->Transform().anchoredPosition.y;
    Play(role.GetAddGoldTotalTime() - role.GetAddGoldTime() + 0.1);
    std::vector<engine::GameObject*> floats = Copies("PayoutFloat");
    ASSERT_EQ(floats.size(), 1u);
    EXPECT_EQ(floats[0]->GetComponent<engine::Label>()->Text(), "+" + role.GetAddGold().ToString());
    Play(0.3);
    EXPECT_LT(floats[0]->Transform().anchoredPosition.y, home - 10.0f) << "it rises";
    Play(0.5);
    EXPECT_TRUE(Copies("PayoutFloat").empty());
    Play(0.3);
    EXPECT_EQ(Copies("PayoutFloat").size(), 1u);
}

TEST_F(RoleFeedbackTest, LevelUpBurstsAndSounds)
{
    // Scenario: a level bought on role 1 plays "levelUp" and shows one burst over the row, which is
    // gone half a second later; a level of another role shows nothing on this row.
    SetGold(1e6);
    EngineFrame(FRAME);
    ASSERT_TRUE(Click(ROW + "/Show/LevelUpBtn"));
    EngineFrame(FRAME);
    EXPECT_TRUE(Played(RoleFeedback::SFX_LEVEL_UP));
    EXPECT_EQ(Copies("LevelUpBurst").size(), 1u);
    Play(0.6);
    EXPECT_TRUE(Copies("LevelUpBurst").empty());

    ASSERT_TRUE(MainManager::Instance().GetRole(2)->TryUnlock(false));
    ASSERT_TRUE(MainManager::Instance().GetRole(2)->TryLevelUp(LevelUpType::One));
    EngineFrame(FRAME);
    EXPECT_TRUE(Copies("LevelUpBurst").empty());
}

TEST_F(RoleFeedbackTest, RefusedTapShakesTheButtonAndSounds)
{
    // Scenario: a level-up the wallet cannot pay: the role stays at its level, "error" plays and the
    // button moves aside, then comes back to where it was laid out.
    SetGold(1);
    EngineFrame(FRAME);
    engine::GameObject* button = Object(ROW + "/Show/LevelUpBtn");
    const engine::Vec2 home = button->Transform().anchoredPosition;
    ASSERT_TRUE(Click(ROW + "/Show/LevelUpBtn"));
    EXPECT_EQ(MainManager::Instance().GetRoleLevel(1), 1);
    EXPECT_TRUE(Played(RoleFeedback::SFX_REFUSED));
    EngineFrame(FRAME);
    EngineFrame(FRAME);
    EXPECT_NE(button->Transform().anchoredPosition.x, home.x);
    // A second refusal in the middle of the shake still ends at home.
    ASSERT_TRUE(Click(ROW + "/Show/LevelUpBtn"));
    Play(0.5);
    EXPECT_EQ(button->Transform().anchoredPosition.x, home.x);
    EXPECT_EQ(button->Transform().anchoredPosition.y, home.y);
}

TEST_F(RoleFeedbackTest, ReducedMotionKeepsStillAndSaysItInWords)
{
    // Scenario: with reduced motion a payout and a level-up show no moving copies, and a refused tap
    // leaves the button in place and shows the "not enough gold" tip.
    ViewPreferences::SetReduceMotion(true);
    Play(1.2);
    EXPECT_TRUE(Copies("PayoutFloat").empty());

    SetGold(1);
    EngineFrame(FRAME);
    engine::GameObject* button = Object(ROW + "/Show/LevelUpBtn");
    const engine::Vec2 home = button->Transform().anchoredPosition;
    ASSERT_TRUE(Click(ROW + "/Show/LevelUpBtn"));
    EngineFrame(FRAME);
    EXPECT_EQ(button->Transform().anchoredPosition.x, home.x);
    EXPECT_TRUE(Visible("TipInfoView"));
    EXPECT_EQ(Text("TipInfoView/Text"), "Not enough gold yet. Let the show run a little longer.");

    SetGold(1e6);
    EngineFrame(FRAME);
    ASSERT_TRUE(Click(ROW + "/Show/LevelUpBtn"));
    EngineFrame(FRAME);
    EXPECT_TRUE(Played(RoleFeedback::SFX_LEVEL_UP));
    EXPECT_TRUE(Copies("LevelUpBurst").empty());
}

} // namespace
