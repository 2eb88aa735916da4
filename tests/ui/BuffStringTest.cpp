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
