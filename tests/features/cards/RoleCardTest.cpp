#include "features/cards/RoleCard.h"

#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "economy/BuffManager.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "features/items/ItemManager.h"
#include "support/BigNumberAssert.h"
#include "support/EventRecorder.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace
{

// Role 3's first card on the test star table.
class RoleCardTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        InitGameManagers();
        m_card = MainManager::Instance().GetRole(3)->GetRoleCard(0);
        ASSERT_NE(m_card, nullptr);
        m_id = m_card->GetItemId();
    }
    int CostAt(int level) const
    {
        return GameDataManager::GetInstance().GetRoleCardLevelData(m_id).GetDataByLevel(level).CostNum();
    }
    int Held() const { return ItemManager::Instance().GetItemCount(m_id); }
    void Grant(int copies) const { ItemManager::Instance().ChangeItem(m_id, copies); }
    // The card system's entry for the kind and target of `buff` equals exactly `buff`'s factor.
    static bool CardEntryIs(const Buff& buff)
    {
        const Buff* entry =
            BuffManager::Instance().GetBuff(Buff::BuffSystem::Card, buff.GetBuffType(), buff.GetTarget());
        if (!entry)
            return false;
        if (buff.GetBigNumber())
            return SameValue(*entry->GetBigNumber(), *buff.GetBigNumber());
        return entry->GetFloat() == buff.GetFloat();
    }

    IRoleCard* m_card = nullptr;
    int m_id = 0;
};

// The four cards of a role are the star index's items, in order.
TEST_F(RoleCardTest, RoleHoldsTheStarIndexCards)
{
    const auto& row = GameDataManager::GetInstance().GetStarIndexData(3);
    const Role& role = *MainManager::Instance().GetRole(3);
    EXPECT_EQ(role.GetRoleCard(0)->GetItemId(), row.ItemID1());
    EXPECT_EQ(role.GetRoleCard(3)->GetItemId(), row.ItemID4());
    EXPECT_EQ(role.GetRoleCard(4), nullptr);
}

// The first copy gives the first star for free: the copy stays, one level-up is announced.
TEST_F(RoleCardTest, FirstCopyGivesTheFirstStar)
{
    EventRecorder events({GE_ROLE_CARD_LEVEL_UP});
    EXPECT_EQ(m_card->GetLevelUpCost(), 1);
    Grant(1);
    EXPECT_EQ(m_card->GetLevel(), 1);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(events.Count(GE_ROLE_CARD_LEVEL_UP, 3), 1);
    EXPECT_EQ(SaveDataTools::GetInt(m_card->GetLevelSaveKey(), 0), 1);
    ASSERT_TRUE(m_card->GetBuff());
    EXPECT_TRUE(CardEntryIs(*m_card->GetBuff()));
}

// One grant can give several stars in a row; each needs strictly more copies than it takes, so the last
// copy is never spent.
TEST_F(RoleCardTest, SeveralStarsFromOneGrantKeepTheLastCopy)
{
    Grant(1);
    const int c1 = CostAt(1);
    const int c2 = CostAt(2);
    const int c3 = CostAt(3);
    ASSERT_GT(c1, 0);
    ASSERT_GT(c2, 0);
    ASSERT_GT(c3, 0) << "the card needs four star levels for this case";
    EventRecorder events({GE_ROLE_CARD_LEVEL_UP, GE_ITEM_REDUCED});
    // Held afterwards: 1 + c1 + c2 + c3 - 1; after two stars exactly c3 remain, which is not more than c3.
    Grant(c1 + c2 + c3 - 1);
    EXPECT_EQ(m_card->GetLevel(), 3);
    EXPECT_EQ(Held(), c3);
    EXPECT_EQ(events.Count(GE_ROLE_CARD_LEVEL_UP, 3), 2);
    EXPECT_EQ(events.Count(GE_ITEM_REDUCED, m_id), 2);
    // The level-3 buff replaced the earlier ones.
    EXPECT_TRUE(CardEntryIs(*m_card->GetBuffByLevel(3)));
}

// Holding exactly the cost is not enough for the next star.
TEST_F(RoleCardTest, ExactlyTheCostGivesNoStar)
{
    Grant(1);
    Grant(CostAt(1) - 1); // now exactly CostAt(1) held
    EXPECT_EQ(m_card->GetLevel(), 1);
    EXPECT_EQ(Held(), CostAt(1));
    Grant(1);
    EXPECT_EQ(m_card->GetLevel(), 2);
    EXPECT_EQ(Held(), 1);
}

// At the highest star new copies only raise the held count.
TEST_F(RoleCardTest, MaxLevelKeepsNewCopies)
{
    Grant(1);
    int guard = 0;
    while (!m_card->IsMaxLevel() && ++guard < 100)
        Grant(m_card->GetLevelUpCost());
    ASSERT_TRUE(m_card->IsMaxLevel());
    const int level = m_card->GetLevel();
    const int held = Held();
    EventRecorder events({GE_ROLE_CARD_LEVEL_UP});
    Grant(50);
    EXPECT_EQ(m_card->GetLevel(), level);
    EXPECT_EQ(Held(), held + 50);
    EXPECT_EQ(events.Count(GE_ROLE_CARD_LEVEL_UP), 0);
}

// Copies of another card leave this one alone.
TEST_F(RoleCardTest, OtherItemsDoNotLevelTheCard)
{
    ItemManager::Instance().ChangeItem(m_id + 1, 5);
    EXPECT_EQ(m_card->GetLevel(), 0);
    EXPECT_FALSE(m_card->GetBuff());
}

// The copies that count towards the next star: every copy before the first star, all but the kept one
// after it. The star comes exactly when they reach the cost, so the room's bar is never full without it.
TEST_F(RoleCardTest, SpareCopiesReachTheCostExactlyWhenTheStarComes)
{
    EXPECT_EQ(m_card->GetSpareCopies(), 0);
    Grant(1); // the first star, the copy kept
    ASSERT_EQ(m_card->GetLevel(), 1);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(m_card->GetSpareCopies(), 0);

    const int cost = CostAt(1);
    ASSERT_GT(cost, 1);
    Grant(cost - 1);
    EXPECT_EQ(m_card->GetLevel(), 1);
    EXPECT_EQ(m_card->GetSpareCopies(), cost - 1);
    Grant(1);
    EXPECT_EQ(m_card->GetLevel(), 2);
    EXPECT_EQ(Held(), 1);
    EXPECT_EQ(m_card->GetSpareCopies(), 0);
}

// Every saved field of the cards reads back the same after a restart: each card's star and the bonus
// it gives, counted once, and the spare copies.
class RoleCardSaveTest : public GameFixture
{
};

TEST_F(RoleCardSaveTest, EverySavedFieldSurvivesARestart)
{
    static const auto card = [](int slot) { return MainManager::Instance().GetRole(3)->GetRoleCard(slot); };
    ExpectSavedFieldsSurviveRestart(
        {
            {"stars",
             [] { return std::to_string(card(0)->GetLevel()) + " " + std::to_string(card(1)->GetLevel()); }},
            {"copies",
             [] { return std::to_string(ItemManager::Instance().GetItemCount(card(0)->GetItemId())); }},
            {"income per second", [] { return Exact(MainManager::Instance().GetIncomePerSecond()); }},
        },
        []
        {
            MainManager::Instance().GetRole(3)->SetLevel(1, true);
            ItemManager::Instance().ChangeItem(card(0)->GetItemId(), 2);
            ItemManager::Instance().ChangeItem(card(1)->GetItemId(), 1);
        });
}

class RoleCardOnShippedTablesTest : public ShippedTablesFixture
{
};

// The shipped star tables hold the rules: every role's four cards are known items, a first copy gives
// a star and a bonus in force, and each star up to the top costs copies.
TEST_F(RoleCardOnShippedTablesTest, FirstCopyGivesAStarAndEveryStarCostsCopies)
{
    InitGameManagers();
    for (const auto& role : MainManager::Instance().GetRoles())
        for (int slot = 0; slot < 4; ++slot)
        {
            IRoleCard* card = role->GetRoleCard(slot);
            ASSERT_NE(card, nullptr) << "role " << role->GetRoleType() << " slot " << slot;
            ASSERT_TRUE(ItemManager::IsKnownItem(card->GetItemId())) << card->GetItemId();
            ItemManager::Instance().ChangeItem(card->GetItemId(), 1);
            ASSERT_EQ(card->GetLevel(), 1) << card->GetItemId();
            ASSERT_TRUE(card->GetBuff()) << card->GetItemId();
            for (int star = 1; star < 100 && !card->IsMaxLevel(); ++star)
            {
                ASSERT_GT(card->GetLevelUpCost(), 0) << card->GetItemId() << " star " << star;
                ItemManager::Instance().ChangeItem(card->GetItemId(), card->GetLevelUpCost());
                ASSERT_EQ(card->GetLevel(), star + 1) << card->GetItemId();
            }
            EXPECT_TRUE(card->IsMaxLevel()) << card->GetItemId();
        }
}

} // namespace
