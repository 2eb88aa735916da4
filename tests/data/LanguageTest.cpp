#include "data/Language.h"

#include "data/I18n.h"
#include "data/TextFormat.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/LayoutLoader.h"
#include "support/DataTestSupport.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace datatest;
using engine::SystemLanguage;

namespace
{

using LanguageTest = StandardTablesTest;

std::string Format(std::string_view text, std::initializer_list<LanguageParam> params)
{
    return TextFormat::Format(text, std::span<const LanguageParam>(params.begin(), params.size()));
}

} // namespace

// The column follows the system language, asked on every call: Chinese and Chinese Simplified read CN,
// Chinese Traditional TN, anything else EN.
TEST_F(LanguageTest, ColumnFollowsTheSystemLanguageOnEveryCall)
{
    struct Case
    {
        SystemLanguage language;
        const char* text;
    };
    const Case cases[] = {{SystemLanguage::Chinese, "标题"},
                          {SystemLanguage::ChineseSimplified, "标题"},
                          {SystemLanguage::ChineseTraditional, "標題"},
                          {SystemLanguage::Japanese, "Title"},
                          {SystemLanguage::English, "Title"},
                          {SystemLanguage::Other, "Title"},
                          {SystemLanguage::ChineseTraditional, "標題"}};
    for (const Case& c : cases)
    {
        SetLanguage(c.language);
        EXPECT_EQ(Language::GetContent("title"), c.text) << static_cast<int>(c.language);
    }
}

// A key without a row gives no text, and nothing is logged for it.
TEST_F(LanguageTest, MissingKeyGivesNoText)
{
    engine::LogCapture log;
    EXPECT_EQ(Language::FindContent("noSuchKey", {}), std::nullopt);
    EXPECT_EQ(Language::GetContent("noSuchKey", {1, 2}), "");
    EXPECT_TRUE(log.Lines().empty());
}

// A row without the chosen column falls back on English rather than showing a blank label.
TEST_F(LanguageTest, MissingColumnFallsBackOnEnglish)
{
    SetLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(Language::GetContent("onlyEn"), "english only");
}

// Texts always go through formatting: doubled braces show single ones even without parameters.
TEST_F(LanguageTest, DoubledBracesShowSingleBraces)
{
    EXPECT_EQ(Language::GetContent("braces"), "{literal} and {0}");
    EXPECT_EQ(Language::GetContent("level", {7}), "Lv.07");
}

// Composite formatting of placeholders: index, alignment, format part, and each kind of parameter.
TEST_F(LanguageTest, PlaceholdersAreFilledByKind)
{
    struct Case
    {
        const char* text;
        std::vector<LanguageParam> params;
        const char* expected;
    };
    const Case cases[] = {
        {"{0} and {1}", {3, "x"}, "3 and x"},
        {"{1}{0}{1}", {"a", "b"}, "bab"},
        {"{0:D2}:{1:D2}", {5, 123}, "05:123"},
        {"{0:D3}", {-7}, "-007"},
        {"[{0,5}]", {42}, "[   42]"},
        {"[{0,-5}]", {42}, "[42   ]"},
        {"[{0,3}]", {"好"}, "[  好]"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N1}", {-1234}, "-1,234.0"},
        {"{0:X}", {255}, "FF"},
        {"{0}", {1.5f}, "1.5"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {2.0f}, "2"},
        {"{0}", {3.14159265f}, "3.141593"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {12345678.0f}, "1.234568E+07"},
        {"{0}", {0.0001f}, "0.0001"},
        {"{0}", {0.00001f}, "1E-05"},
        {"{0}", {0.1}, "0.1"},
        {"{0}", {-2.5}, "-2.5"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {-0.125}, "-0.13"},
        {"{0:F1}", {-0.04}, "0.0"},
        {"{0:F0}", {2.5f}, "3"},
        {"{0:N2}", {1234.5}, "1,234.50"},
        {"{0:F1}", {9.96}, "10.0"},
        {"{0}", {BigNumber(1.234, 1)}, "1,234"},
        {"{0}", {std::string("as it is {0}")}, "as it is {0}"},
        {"{0:D2}", {"text"}, "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::Format(c.text, c.params), c.expected) << c.text;
}

// Float and double parameters read exactly as C's general format ("%.7G" for a float, "%.15G" for a
// double, "%.nG" for "Gn"), on the values that take the short conversion and on those it must hand on:
// exact halves at the last digit, values next to a power of ten, the smallest and largest magnitudes.
TEST(LanguageParamTest, RealsMatchTheGeneralFormatOfC)
{
    const auto printfGeneral = [](double value, int digits)
    {
        char buffer[128];
        std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
        return std::string(buffer) == "-0" ? std::string("0") : std::string(buffer);
    };
    std::vector<float> floats{0.0f,
                              -0.0f,
                              1.5f,
                              0.3f,
                              2.0f,
                              1.0e7f,
                              9999999.0f,
                              9999999.5f,
                              99999.995f,
                              0.00001f,
                              0.0001f,
                              0.000099999f,
                              0.125f,
                              0.375f,
                              2.5f,
                              1234567.5f,
                              3.4028235e38f,
                              1.0e-45f,
                              1.17549435e-38f,
                              123456.75f,
                              -0.1f,
                              16777216.0f};
    std::vector<double> doubles{0.1,
                                0.125,
                                0.375,
                                1e15,
                                999999999999999.5,
                                1e-5,
                                9.99999999999999e22,
                                1e23,
                                5e-324,
                                1.7976931348623157e308,
                                -2.5,
                                123456789012345678.0};
    std::mt19937_64 random(20261224);
    for (int i = 0; i < 20000; ++i)
    {
        // Every bit pattern of a finite float, and decimals of a few digits as bonus values are.
        float bits = 0.0f;
        const auto pattern = static_cast<std::uint32_t>(random());
        std::memcpy(&bits, &pattern, sizeof bits);
        if (std::isfinite(bits))
            floats.push_back(bits);
        const double decimal = static_cast<double>(random() % 100000) / std::pow(10.0, random() % 9);
        floats.push_back(static_cast<float>(decimal));
        doubles.push_back(decimal);
        double wide = 0.0;
        const std::uint64_t widePattern = random();
        std::memcpy(&wide, &widePattern, sizeof wide);
        if (std::isfinite(wide))
            doubles.push_back(wide);
    }
    for (const float f : floats)
    {
        ASSERT_EQ(LanguageParam(f).ToText(""), printfGeneral(f, 7)) << std::hexfloat << f;
        ASSERT_EQ(LanguageParam(f).ToText("G3"), printfGeneral(f, 3)) << std::hexfloat << f;
    }
    for (const double d : doubles)
    {
        ASSERT_EQ(LanguageParam(d).ToText(""), printfGeneral(d, 15)) << std::hexfloat << d;
        for (const int digits : {1, 2, 6, 17})
            ASSERT_EQ(LanguageParam(d).ToText("G" + std::to_string(digits)), printfGeneral(d, digits))
                << std::hexfloat << d << " G" << digits;
    }
}

// A placeholder beyond the parameters stays as written (reported), and a stray brace shows as it is;
// neither loses the rest of the text.
TEST_F(LanguageTest, MalformedPlaceholdersKeepTheText)
{
    std::string problem;
    const LanguageParam one[] = {1};
    EXPECT_EQ(TextFormat::Format("a {0} b {2} c", one, &problem), "a 1 b {2} c");
    EXPECT_NE(problem.find("{2}"), std::string::npos);
    EXPECT_EQ(Format("x } y { z {a} {0", {}), "x } y { z {a} {0");
    EXPECT_EQ(Format("}}{{}}", {}), "}{}");

    engine::LogCapture log;
    Language::GetContent("buff1", {"only one"});
    Language::GetContent("buff1", {"only one"});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"buff1\""), 1);
}

// A label with I18n gets its text when its object is first active, also when the object starts hidden
// or the label arrives after the component; a key without a row leaves the label empty.
TEST_F(LanguageTest, I18nSetsItsLabelWhenFirstActive)
{
    auto* shown = engine::GameObject::Create("Shown");
    auto* label = shown->AddComponent<engine::Label>();
    shown->AddComponent<I18n>("title");
    EXPECT_EQ(label->Text(), "Title");

    auto* hidden = engine::GameObject::Create("Hidden");
    hidden->SetActive(false);
    auto* hiddenLabel = hidden->AddComponent<engine::Label>();
    hiddenLabel->SetText("placeholder");
    hidden->AddComponent<I18n>("noSuchKey");
    EXPECT_EQ(hiddenLabel->Text(), "placeholder");
    hidden->SetActive(true);
    EXPECT_EQ(hiddenLabel->Text(), "");

    auto* late = engine::GameObject::Create("Late");
    late->AddComponent<I18n>("roleType2");
    auto* lateLabel = late->AddComponent<engine::Label>();
    engine::Engine::Frame(1.0f / 30.0f);
    EXPECT_EQ(lateLabel->Text(), "Role Two");

    // Showing the object again does not refresh it; a language change does, on every live label, and
    // a destroyed one is left out (it would otherwise be written after its label went).
    SetLanguage(SystemLanguage::ChineseSimplified);
    shown->SetActive(false);
    shown->SetActive(true);
    EXPECT_EQ(label->Text(), "Title");
    const std::string title = Language::GetContent("title");
    ASSERT_NE(title, "Title");
    engine::GameObject::Destroy(late);
    I18n::RefreshAll();
    EXPECT_EQ(label->Text(), title);
    EXPECT_EQ(lateLabel->Text(), "Role Two");
    engine::Engine::Frame(1.0f / 30.0f);
    I18n::RefreshAll();
    EXPECT_EQ(label->Text(), title);
}

// A label in a layout with an "i18n" key shows its text once the scene is built.
TEST_F(LanguageTest, LayoutLabelWithKeyGetsItsText)
{
    engine::ComponentRegistry registry;
    registry.RegisterTextKey<I18n>("I18n", "m_key");
    const char* layout = R"({"name": "Root", "children": [
        {"name": "Caption", "components": [{"type": "Label", "i18n": "title"}]}]})";
    engine::LayoutLoader loader(registry);
    auto* parent = engine::GameObject::Create("Canvas");
    auto* root = loader.LoadPanelFromText("layout/Test/Caption.json", layout, *parent);
    ASSERT_NE(root, nullptr) << (loader.Errors().empty() ? "" : loader.Errors().front());
    const auto* caption = root->FindChild("Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<engine::Label>()->Text(), "Title");
    EXPECT_EQ(caption->GetComponent<I18n>()->m_key, "title");
}
