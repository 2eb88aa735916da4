// No counter shows a number past a million without its unit or exponent: past the last unit name of the
// shipped table the counters fall back to scientific notation, in every language.

#include "core/BigNumber.h"
#include "core/SaveDataTools.h"
#include "data/GameDataManager.h"
#include "ui/jitian/JitianView.h"
#include "ui/support/MainScreenFixture.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>

namespace
{

class CountersPastUnitsTest : public MainScreenFixture
{
protected:
    // The first unit the shipped table has no name for.
    static std::int32_t FirstUnnamedUnit()
    {
        std::int32_t unit = 2;
        while (!GameDataManager::GetInstance().GetBigNumberUnit(unit - 1).empty())
            ++unit;
        return unit;
    }
};

// Regression: 5.256 × 10^307 gold read "52.560" on the gold counter, one unit past the last name.
TEST_F(CountersPastUnitsTest, GoldAndRenownPastTheLastUnitNameShowTheirExponent)
{
    const std::int32_t unit = FirstUnnamedUnit();
    SaveDataTools::SetBigNumber("save_key_gold", BigNumber(52.56, unit));
    SaveDataTools::SetBigNumber("save_key_total_gold", BigNumber(52.56, unit));
    SaveDataTools::SetBigNumber("save_key_sl", BigNumber(7.5, unit + 3));
    SaveDataTools::SetInt("role_1", 1);
    StartGame();
    Play(0.2);
    const std::regex withExponent("-?[0-9][0-9.,]*e[0-9]+");
    const std::string gold = Text("MainView/Header/GoldBar/Gold");
    EXPECT_TRUE(std::regex_match(gold, withExponent)) << gold;
    EXPECT_EQ(gold, BigNumber(52.56, unit).ToString());

    ASSERT_TRUE(Click("MainView/BottomBar/Buttons/JitianBtn"));
    const std::string renown = Text("JitianView/Panel/Renown/Value");
    EXPECT_TRUE(std::regex_match(renown, withExponent)) << renown;
    const std::string income = Text("MainView/TopRow/Income/Value");
    EXPECT_NE(income.find('e'), std::string::npos) << income;
}

} // namespace

namespace
{

// The tour's growth factor: three decimals below a million, the big number's text from there on.
// Regression: past 10^18 the factor's plain double is -1, and the panel read "Income ×-1.000".
TEST_F(CountersPastUnitsTest, GrowthFactorKeepsItsUnit)
{
    struct Case
    {
        BigNumber factor;
        bool threeDecimals;
    };
    for (const Case& c :
         {Case{BigNumber(574.5121, 0), true}, Case{BigNumber(999.9, 1), true}, Case{BigNumber(1.0, 2), false},
          Case{BigNumber(4.25, 9), false}, Case{BigNumber(7.0, 200), false}})
    {
        const std::string text = JitianView::FormatFactor(c.factor);
        EXPECT_EQ(text,
                  c.threeDecimals ? JitianView::FormatFactor(c.factor.GetDouble()) : c.factor.ToString())
            << text;
        EXPECT_EQ(text.find('-'), std::string::npos) << text;
    }
}

} // namespace
