// A label with a smallest font size steps down to the largest size at which its text fits, measured by
// the installed measurer (here one whose every character is half the font size wide and lines are the
// font size tall), and measures nothing again while its text and rectangle stay the same. Without a
// measurer the engine's estimate wraps and counts lines.

#include "engine/Label.h"
#include "engine/TextMeasure.h"

#include <gtest/gtest.h>
#include <string>

namespace
{

class LabelFitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::TextMeasure::Install(
            [this](const std::string& text, int size, int wrap, engine::TextExtent& out)
            {
                ++m_measures;
                const float width = static_cast<float>(text.size()) * static_cast<float>(size) * 0.5f;
                const int lines = wrap > 0 ? static_cast<int>((width + static_cast<float>(wrap) - 1.0f) /
                                                              static_cast<float>(wrap))
                                           : 1;
                out = {wrap > 0 && width > static_cast<float>(wrap) ? static_cast<float>(wrap) : width,
                       static_cast<float>(lines * size)};
                return true;
            });
    }
    void TearDown() override { engine::TextMeasure::Install({}); }

    int m_measures = 0;
};

TEST_F(LabelFitTest, StepsDownToTheLargestSizeThatFitsAndNoFurther)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool wrap;
        int minSize;
        int drawn;
    };
    const Case cases[] = {
        {"fits at its own size", std::string(10, 'x'), false, 10, 28},   // 140 wide in 200
        {"one line, to the width", std::string(20, 'x'), false, 10, 20}, // 10 * size <= 200
        {"one line, not below the smallest", std::string(40, 'x'), false, 14, 14},
        {"no smallest: always its own size", std::string(40, 'x'), false, 0, 28},
        {"wrapped, to the height", std::string(40, 'x'), true, 10, 20}, // two lines of 20 in 40
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        engine::Label label;
        label.SetFontSize(28);
        label.SetMinFontSize(c.minSize);
        label.SetWrap(c.wrap);
        label.SetText(c.text);
        EXPECT_EQ(label.FittedFontSize(200.0f, 40.0f), c.drawn);
    }
}

TEST_F(LabelFitTest, MeasuresAgainOnlyWhenTheTextOrTheRectangleChanges)
{
    engine::Label label;
    label.SetFontSize(28);
    label.SetMinFontSize(10);
    label.SetText(std::string(20, 'x'));
    EXPECT_EQ(label.FittedFontSize(200.0f, 40.0f), 20);
    const int measured = m_measures;
    EXPECT_EQ(label.FittedFontSize(200.0f, 40.0f), 20);
    EXPECT_EQ(m_measures, measured);
    EXPECT_EQ(label.FittedFontSize(400.0f, 40.0f), 28);
    EXPECT_GT(m_measures, measured);
    label.SetText("short");
    EXPECT_EQ(label.FittedFontSize(200.0f, 40.0f), 28);
}

TEST(TextEstimateTest, WrapsAtTheWidthAndCountsLines)
{
    // Latin letters are 0.6 of the size wide, CJK ones a whole size; a line is 1.45 sizes tall.
    engine::TextMeasure::Install({});
    const engine::TextExtent one = engine::TextMeasure::Measure("abcde", 20);
    EXPECT_FLOAT_EQ(one.width, 60.0f);
    EXPECT_FLOAT_EQ(one.height, 29.0f);
    const engine::TextExtent wrapped =
        engine::TextMeasure::Measure("\xE4\xB8\x80\xE4\xB8\x80\xE4\xB8\x80", 20, 45);
    EXPECT_FLOAT_EQ(wrapped.width, 40.0f);
    EXPECT_FLOAT_EQ(wrapped.height, 58.0f);
    EXPECT_FLOAT_EQ(engine::TextMeasure::Measure("", 20).height, 0.0f);
}

} // namespace
