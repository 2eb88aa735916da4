/*
 * Gives the income figure and the step button their tooltips. Awake hands TooltipSource a function
 * for each, not a finished text, so the language and the multipliers are read when the function is
 * called. A target the layout leaves out simply gets no tooltip.
 */
#include "ui/main/MainTooltips.h"

#include "data/Language.h"
#include "economy/StatsManager.h"
#include "ui/common/TooltipSource.h"

void MainTooltips::Awake()
{
    if (m_income)
        TooltipSource::Attach(*m_income, [] { return IncomeSourcesText(); });
    if (m_stepBtn)
        TooltipSource::Attach(*m_stepBtn,
                              []
                              {
                                  return Language::GetContent("tipStepFixed") + "\n" +
                                         Language::GetContent("tipStepGoal") + "\n" +
                                         Language::GetContent("tipStepMax");
                              });
}

std::string MainTooltips::IncomeSourcesText()
{
    using Source = StatsManager::IncomeSource;
    // Pairs a source with the language key of its name; the order of LINES is the order shown.
    struct Line
    {
        Source source;
        const char* key;
    };
    // The statistics panel's names for the same sources.
    static constexpr Line LINES[] = {
        {Source::Cards, "ui_info_mult_cards"},        {Source::Battles, "ui_info_mult_battles"},
        {Source::Investments, "ui_info_mult_invest"}, {Source::Prestige, "ui_info_mult_tour"},
        {Source::DoubleGold, "ui_info_mult_double"},
    };
    const StatsManager& stats = StatsManager::Instance();
    // The heading has no line break; each source line brings its own in front, so the text does
    // not end with an empty line.
    std::string text = Language::GetContent("ui_info_multiplier");
    for (const Line& line : LINES)
        text +=
            "\n" + Language::GetContent(line.key) + " ×" + stats.GetIncomeMultiplier(line.source).ToString();
    return text;
}
