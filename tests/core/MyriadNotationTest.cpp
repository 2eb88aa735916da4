// Large numbers grouped by ten thousands, as Chinese readers count: 万 (10^4), 亿 (10^8), 万亿, 亿亿,
// two decimals, a rounded-up mantissa carried into the next group, scientific past 10^20, and the
// ordinary forms below 10^4 and whenever the names are not installed.

#include "CoreTest.h"
#include "core/BigNumber.h"

#include <string>

namespace
{

class MyriadNotationTest : public CoreTest
{
protected:
    void TearDown() override
    {
        BigNumber::SetNotation(BigNumber::Notation::Units);
        BigNumber::SetMyriadNames({}, {});
        CoreTest::TearDown();
    }
};

TEST_F(MyriadNotationTest, GroupsByTenThousands)
{
    BigNumber::SetMyriadNames("万", "亿");
    BigNumber::SetNotation(BigNumber::Notation::Myriads);
    struct Case
    {
        BigNumber n;
        const char* text;
    };
    const Case cases[] = {
        {{9999, 0}, "9,999"},       {{10000, 0}, "1.00万"},
        {{12345, 0}, "1.23万"},     {{999999, 0}, "100.00万"},
        {{1.5, 2}, "150.00万"},     {{99999999, 0}, "1.00亿"}, // 9999.9999万 rounds up into the next group
        {{123456789, 0}, "1.23亿"}, {{1.5, 4}, "1.50万亿"},
        {{20, 5}, "2.00亿亿"},      {{999.999, 6}, "1.000e21"},
        {{1, 7}, "1.000e21"},       {{5, 60}, "5.000e180"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.n.ToString(), c.text) << c.n.GetNum() << " at unit " << c.n.GetUnit();
}

TEST_F(MyriadNotationTest, WithoutTheNamesItReadsAsUnits)
{
    // Another language: the choice stays saved but shows the unit letters.
    BigNumber::SetNotation(BigNumber::Notation::Units);
    const std::string units = BigNumber(1.5, 4).ToString();
    BigNumber::SetNotation(BigNumber::Notation::Myriads);
    EXPECT_EQ(BigNumber(1.5, 4).ToString(), units);
    EXPECT_EQ(BigNumber(12345, 0).ToString(), "12,345");
}

} // namespace
