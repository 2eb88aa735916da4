// The system language from locale tags, and the seeded random source.

#include "engine/Application.h"

#include "EngineTestSupport.h"
#include "engine/Random.h"

using namespace engine;

namespace
{

TEST(ApplicationTest, LanguageTagsAndPosixLocales)
{
    // The texts follow the device language: script subtags decide over regions.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"zh", SystemLanguage::Chinese},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_HK", SystemLanguage::ChineseTraditional},
        {"zh-Hant-CN", SystemLanguage::ChineseTraditional},
        {"en", SystemLanguage::English},
        {"en_US.UTF-8", SystemLanguage::English},
        {"ja_JP", SystemLanguage::Japanese},
        {"de_DE.UTF-8", SystemLanguage::Other},
        {"C", SystemLanguage::Other},
        {"", SystemLanguage::Other},
    };
    for (const auto& [tag, expected] : cases)
        EXPECT_EQ(ParseSystemLanguage(tag), expected) << tag;
}

TEST(RandomTest, SameSeedSameSequence)
{
    // A fixed seed repeats a run exactly; another seed does not.
    SeededRandom a(42), b(42), c(43);
    int differ = 0;
    for (int i = 0; i < 100; ++i)
    {
        const int x = a.Int(0, 1000000);
        EXPECT_EQ(x, b.Int(0, 1000000));
        differ += x != c.Int(0, 1000000) ? 1 : 0;
    }
    EXPECT_GT(differ, 90);
}

TEST(RandomTest, BoundsAreInclusiveAndEmptyRangesGiveTheMinimum)
{
    // Both ends of a small range come up and nothing outside it; max below min gives min.
    SeededRandom r(7);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 1000; ++i)
    {
        const int x = r.Int(1, 3);
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 3);
        sawLow |= x == 1;
        sawHigh |= x == 3;
        const float f = r.Float(60.0f, 75.0f);
        ASSERT_GE(f, 60.0f);
        ASSERT_LE(f, 75.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(r.Int(5, 2), 5);
    EXPECT_EQ(r.Float(2.0f, 1.0f), 2.0f);
}

} // namespace
