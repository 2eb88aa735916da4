// Bonus texts of the screens, on the small test tables of the data suite.

#include "core/BigNumber.h"
#include "support/DataTestSupport.h"
#include "ui/common/GameTools.h"

using namespace datatest;
using engine::SystemLanguage;

namespace
{

using BuffStringTest = StandardTablesTest;

} // namespace

// Bonus texts: the target's name from "roleType" + target, the value by bonus type (float for speed,
// gold and prestige, the big number's display text for cost); other types give the empty text.
TEST_F(BuffStringTest, BuffStringsByType)
{
    const BigNumber big(2.5, 1);
    struct Case
    {
        int type;
        int target;
        float val;
        const char* expected;
    };
    const Case cases[] = {
        {1, 2, 1.5f, "Role Two speed x1.5"},
        {2, 99, 3.0f, "All roles gold x3"},
        {3, 2, 9.0f, "Role Two cost /2,500"},
        {4, 2, 2.5f, "prestige x2.5"},
        {0, 2, 1.0f, ""},
        {5, 2, 1.0f, ""},
        {1, 4, 2.0f, " speed x2"}, // a target without a name text
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::GetBuffString(c.type, c.target, c.val, big), c.expected) << "type " << c.type;
    SetLanguage(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(GameTools::GetBuffString(3, 2, 1.0f, big), "角色二花费/2,500");
    EXPECT_EQ(big.GetNum(), 2.5);
}

// Inside a role's room a bonus for that role drops the name the room already shows; a bonus for all
// roles, for another role or with no role at all reads as it does everywhere else, and no room role
// leaves every text as it was. Regression: the room's cards read "Role Two: gold x4" inside Role Two's
// own room.
TEST_F(BuffStringTest, BuffStringsInsideARolesRoom)
{
    const BigNumber big(2.5, 1);
    struct Case
    {
        int type;
        int target;
        int roomRole;
        const char* en;
        const char* cn;
    };
    const Case cases[] = {
        {1, 2, 2, "speed x1.5", "速度x1.5"},
        {2, 2, 2, "gold x1.5", "金币x1.5"},
        {3, 2, 2, "cost /2,500", "花费/2,500"},
        {2, 99, 2, "All roles gold x1.5", "全部金币x1.5"},
        {2, 2, 3, "Role Two gold x1.5", "角色二金币x1.5"},
        {2, 2, GameTools::NO_ROOM_ROLE, "Role Two gold x1.5", "角色二金币x1.5"},
        {4, 2, 2, "prestige x1.5", "转生x1.5"},
        {5, 2, 2, "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message()
                     << "type " << c.type << " target " << c.target << " room " << c.roomRole);
        SetLanguage(SystemLanguage::English);
        EXPECT_EQ(GameTools::GetBuffString(c.type, c.target, 1.5f, big, c.roomRole), c.en);
        SetLanguage(SystemLanguage::ChineseSimplified);
        EXPECT_EQ(GameTools::GetBuffString(c.type, c.target, 1.5f, big, c.roomRole), c.cn);
    }
    SetLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(GameTools::GetBuffString(2, 2, 1.5f, big, 2), "金幣x1.5");
}

// Regression: a cost divisor under a thousand went through the big number's whole-number text, so a
// card's ÷1.2 read "/1" and ÷2.5 read "/3". Such divisors keep their decimals; from a thousand up the
// big number's text (groups, unit letters) stays.
TEST_F(BuffStringTest, SmallCostDivisorsKeepTheirDecimals)
{
    struct Case
    {
        BigNumber divisor;
        const char* text;
    };
    const Case cases[] = {
        {BigNumber(1.2, 0), "Role Two cost /1.2"},   {BigNumber(2.5, 0), "Role Two cost /2.5"},
        {BigNumber(10.0, 0), "Role Two cost /10"},   {BigNumber(999.5, 0), "Role Two cost /999.5"},
        {BigNumber(1.0, 1), "Role Two cost /1,000"}, {BigNumber(2.5, 2), "Role Two cost /2.500M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::GetBuffString(3, 2, 0.0f, c.divisor), c.text);
    EXPECT_EQ(GameTools::GetBuffString(3, 2, 0.0f, BigNumber(1.2, 0), 2), "cost /1.2");
}

// Factors beside "×" and "÷" on the statistics panel, the tour panels and in cost bonuses: up to three
// decimals below a thousand, the big number's text above. Regression: the statistics showed a card's
// ×1.5 as "×2", and the tour's renown bonus ×34.056 as "×34".
TEST_F(BuffStringTest, FactorsKeepTheirDecimalsBelowAThousand)
{
    struct Case
    {
        BigNumber factor;
        const char* text;
    };
    const Case cases[] = {
        {BigNumber(1.5, 0), "1.5"},        {BigNumber(1.05, 0), "1.05"},     {BigNumber(1.0, 0), "1"},
        {BigNumber(10.0, 0), "10"},        {BigNumber(1.4999999, 0), "1.5"}, {BigNumber(0.25, 0), "0.25"},
        {BigNumber(34.0564, 0), "34.056"}, {BigNumber(0.0, 0), "0"},         {BigNumber(2.5, 1), "2,500"},
        {BigNumber(2.5, 2), "2.500M"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTools::GetFactorString(c.factor), c.text)
            << c.factor.GetNum() << " unit " << c.factor.GetUnit();
}
