// The role room on the real game scene and the test tables: opening it from a role panel, the profile lines,
// the arrows over unlocked roles, and the card cells with their frames, stars and progress.

#include "ui/room/RoomView.h"

#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Runtime.h"
#include "features/cards/RoleCard.h"
#include "features/items/ItemManager.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

const std::string ROOM = "RoomView";
const std::string WINDOW = "RoomView/Window";

std::string Card(int index)
{
    return WINDOW + "/Cards/Card" + std::to_string(index + 1);
}

class RoomViewTest : public MainScreenFixture
{
protected:
    void SetUp() override
    {
        MainScreenFixture::SetUp();
        engine::Runtime::App().SetSystemLanguage(engine::SystemLanguage::English);
    }
    // The game scene up, and one frame more for the role panels made during the main screen's start.
    void StartRoom()
    {
        StartGame();
        EngineFrame(FRAME);
    }
    static Role& GetRole(int type) { return *MainManager::Instance().GetRole(type); }
    static RoomView& Room() { return *RoomView::GetInstance(); }

    // Lit stars of a card cell, and the sprite path of the first one ("" when none is lit).
    int LitStars(int index, std::string& sprite)
    {
        int lit = 0;
        sprite.clear();
        for (int j = 1; j <= 5; ++j)
        {
            engine::GameObject* star = Object(Card(index) + "/Stars/Star" + std::to_string(j));
            if (!star || !star->ActiveInHierarchy())
                continue;
            ++lit;
            if (sprite.empty())
            {
                const auto* image = star->GetComponent<engine::Image>();
                sprite = image && image->GetSprite() ? image->GetSprite()->path : "<none>";
            }
        }
        return lit;
    }
    float Fill(const std::string& path)
    {
        engine::GameObject* object = Object(path);
        engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr;
        return image ? image->FillAmount() : -1.0f;
    }
};

// The room button of role 1's panel opens the room on role 1: portrait, name, level and the seven
// profile lines in order, each the text of its own key.
TEST_F(RoomViewTest, RoomButtonOpensTheRole)
{
    StartRoom();
    ASSERT_FALSE(Visible(ROOM));
    ASSERT_TRUE(Click("MainView/RoleList/Content/Role1/Show/RoomBtn"));
    ASSERT_TRUE(Visible(ROOM));
    EXPECT_EQ(Text(WINDOW + "/Name"), "Peach Lin");
    EXPECT_EQ(Text(WINDOW + "/Level"), "Lv.1");
    const auto* portrait = Object(WINDOW + "/Portrait")->GetComponent<engine::Image>();
    ASSERT_TRUE(portrait->GetSprite());
    EXPECT_EQ(portrait->GetSprite()->path, "Image/role1");
    EXPECT_EQ(Text(WINDOW + "/Profile/Line1"), "Age: 19, and always asking for one more song.");
    const char* suffixes[] = {"Birthday",      "Height", "Weight",  "ThreeCircles",
                              "Constellation", "County", "Interest"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Text(WINDOW + "/Profile/Line" + std::to_string(i + 1)),
                  Language::GetContent(std::string("role1") + suffixes[i]));

    ASSERT_TRUE(Click(WINDOW + "/CloseBtn"));
    EXPECT_FALSE(Visible(ROOM));
}

// The arrows walk the unlocked roles and wrap around: alone, role 1 stays; with roles 1, 2 and 5
// unlocked, right from 2 goes to 5, right again wraps to 1, and left from 1 goes back to 5.
TEST_F(RoomViewTest, ArrowsSkipLockedRoles)
{
    StartRoom();
    Room().Show(1);
    ASSERT_TRUE(Click(WINDOW + "/RightBtn"));
    EXPECT_EQ(Room().m_curRoleId, 1);
    ASSERT_TRUE(Click(WINDOW + "/LeftBtn"));
    EXPECT_EQ(Room().m_curRoleId, 1);

    ASSERT_TRUE(GetRole(2).TryUnlock(true));
    ASSERT_TRUE(GetRole(5).TryUnlock(true));
    Room().Show(2);
    struct Step
    {
        const char* arrow;
        int role;
        const char* name;
    };
    const Step steps[] = {
        {"RightBtn", 5, "Luna Xu"},
        {"RightBtn", 1, "Peach Lin"},
        {"LeftBtn", 5, "Luna Xu"},
        {"LeftBtn", 2, "Milo Chen"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.role);
        ASSERT_TRUE(Click(WINDOW + "/" + s.arrow));
        EXPECT_EQ(Room().m_curRoleId, s.role);
        EXPECT_EQ(Text(WINDOW + "/Name"), s.name);
        EXPECT_EQ(Text(WINDOW + "/Profile/Line1"),
                  Language::GetContent("role" + std::to_string(s.role) + "Birthday"));
    }
}

// Regression: reopening the room on the role it last showed must show that role's level now, not the
// level it had when the room was last open.
TEST_F(RoomViewTest, ReopeningTheSameRoleShowsItsLevelNow)
{
    StartRoom();
    Room().Show(1);
    ASSERT_TRUE(Click(WINDOW + "/CloseBtn"));
    GetRole(1).LevelUp(4);
    Room().Show(1);
    EXPECT_EQ(Text(WINDOW + "/Level"), "Lv.5");
}

// A card's cell as copies arrive: stars fill by tiers of five (levels 1 to 5 tier 1, 6 to 10 tier 2),
// the progress counts the copies a star can take against its cost, and the top level reads "Max stars"
// with a full bar. Role 1's second card needs 2, 3, 4, 6, 8, 10, 15, 20 and 30 copies for stars 2 to
// 10. Regression: with level 1 and 2 copies held no star comes (one copy always stays), so the cell
// must read 1 / 2, not a full 2 / 2.
TEST_F(RoomViewTest, CardStarsAndProgressFollowTheCopies)
{
    struct Step
    {
        int grant;
        int level;
        int stars;
        const char* sprite;
        const char* progress;
        float fill;
    };
    const Step steps[] = {
        {0, 0, 0, "", "0 / 1", 0.0f},
        {2, 1, 1, "Image/star1", "1 / 2", 0.5f},
        {14, 5, 5, "Image/star1", "0 / 8", 0.0f},
        {8, 6, 1, "Image/star2", "0 / 10", 0.0f},
        {3, 6, 1, "Image/star2", "3 / 10", 0.3f},
        {72, 10, 5, "Image/star2", "Max stars", 1.0f},
    };
    StartRoom();
    const int card = 1; // item 1012
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.progress);
        if (s.grant > 0)
            ItemManager::Instance().ChangeItem(1012, s.grant);
        ASSERT_EQ(GetRole(1).GetRoleCard(card)->GetLevel(), s.level);
        Room().Show(1);
        std::string sprite;
        EXPECT_EQ(LitStars(card, sprite), s.stars);
        EXPECT_EQ(sprite, s.sprite);
        EXPECT_EQ(Text(Card(card) + "/Count"), s.progress);
        EXPECT_NEAR(Fill(Card(card) + "/Progress/Fill"), s.fill, 1e-4);
    }
}

// Each cell shows its own card: its title without the role's name (the room shows that above), icon, the
// frame of its quality only (role 1's cards are of qualities 1 to 4 in order), and the bonus of its level; a
// card not owned has no bonus text.
TEST_F(RoomViewTest, CellsShowTheirCards)
{
    StartRoom();
    ItemManager::Instance().ChangeItem(1011, 16); // level 5 of the first card: gold x4
    Room().Show(1);
    const char* titles[] = {"First Busk", "Rainy-Day Chorus", "Lamplight Serenade", "Full-House Encore"};
    for (int index = 0; index < 4; ++index)
    {
        SCOPED_TRACE(index);
        const int id = 1011 + index;
        EXPECT_EQ(Language::GetContent("ItemName" + std::to_string(id)),
                  std::string("Peach Lin · ") + titles[index]);
        EXPECT_EQ(Text(Card(index) + "/Name"), titles[index]);
        const auto* icon = Object(Card(index) + "/Icon")->GetComponent<engine::Image>();
        ASSERT_TRUE(icon->GetSprite());
        EXPECT_EQ(icon->GetSprite()->path, "Image/item" + std::to_string(id));
        for (int quality = 1; quality <= 4; ++quality)
            EXPECT_EQ(Visible(Card(index) + "/Back" + std::to_string(quality)), quality == index + 1);
    }
    EXPECT_EQ(Text(Card(0) + "/Buff"), "Gold ×4");
    EXPECT_EQ(Text(Card(3) + "/Buff"), "");
}

// Regression: the bonus texts of a room's cards repeated the role's name ("Peach Lin: gold ×1.5" in
// Peach Lin's own room). Role 1's first three cards are for role 1 and read without the name in every
// language; the fourth is for the whole troupe and still says so.
TEST_F(RoomViewTest, CardBonusesForTheRoomsRoleLeaveOutItsName)
{
    struct Case
    {
        engine::SystemLanguage language;
        const char* texts[4];
    };
    const Case cases[] = {
        {engine::SystemLanguage::English,
         {"Gold ×1.5", "Speed ×1.05", "Level-up cost ÷1.2", "Whole troupe: gold ×1.1"}},
        {engine::SystemLanguage::ChineseSimplified,
         {"金币收入×1.5", "演出速度×1.05", "升级花费÷1.2", "全团金币收入×1.1"}},
        {engine::SystemLanguage::ChineseTraditional,
         {"金幣收入×1.5", "演出速度×1.05", "升級花費÷1.2", "全團金幣收入×1.1"}},
    };
    StartRoom();
    for (int id = 1011; id <= 1014; ++id)
        ItemManager::Instance().ChangeItem(id, 1); // level 1 of each card
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.language));
        engine::Runtime::App().SetSystemLanguage(c.language);
        Room().Show(1);
        for (int index = 0; index < 4; ++index)
            EXPECT_EQ(Text(Card(index) + "/Buff"), c.texts[index]) << "card " << index + 1;
    }
}

} // namespace
