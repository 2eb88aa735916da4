// A long absence reads in days: under a day the clock form, from a day on the whole days before it, in
// each language, so about 308 days away never shows as "7404:36:00".

#include "data/Language.h"
#include "engine/Application.h"
#include "engine/Runtime.h"
#include "support/GameFixture.h"
#include "ui/common/GameTools.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class DaysTimeTextTest : public GameFixture
{
};

TEST_F(DaysTimeTextTest, DaysPastTwentyFourHoursInEveryLanguage)
{
    struct Case
    {
        engine::SystemLanguage language;
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {engine::SystemLanguage::English, 0.0, "00:00:00"},
        {engine::SystemLanguage::English, 86399.0, "23:59:59"},
        {engine::SystemLanguage::English, 86400.0, "1 day, 00:00:00"},
        {engine::SystemLanguage::English, 2 * 86400.0 + 3661.0, "2 days, 01:01:01"},
        {engine::SystemLanguage::English, 308 * 86400.0 + 12 * 3600.0 + 36 * 60.0, "308 days, 12:36:00"},
        {engine::SystemLanguage::English, 1500 * 86400.0, "1,500 days, 00:00:00"},
        {engine::SystemLanguage::ChineseSimplified, 86400.0 + 60.0, "1天 00:01:00"},
        {engine::SystemLanguage::ChineseSimplified, 308 * 86400.0 + 12 * 3600.0 + 36 * 60.0,
         "308天 12:36:00"},
        {engine::SystemLanguage::ChineseTraditional, 3 * 86400.0 + 59.0, "3天 00:00:59"},
        {engine::SystemLanguage::ChineseTraditional, 3600.0, "01:00:00"},
    };
    for (const Case& c : cases)
    {
        engine::Runtime::App().SetSystemLanguage(c.language);
        EXPECT_EQ(GameTools::GetDaysTimeString(c.seconds), c.text) << c.seconds << " s";
    }
}

} // namespace
