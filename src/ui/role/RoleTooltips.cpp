/*
 * Words the two tooltips of a role panel. Awake attaches a callback to each target, and the
 * callback fetches the role and builds the text when the tooltip asks for it, so the text follows
 * the current level, step and gold. An empty string stands for no role or a locked one.
 */
#include "ui/role/RoleTooltips.h"

#include "core/BigNumber.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "ui/common/GameTools.h"
#include "ui/common/TooltipSource.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/role/LevelUpStep.h"
#include "ui/role/RoleView.h"

#include <cmath>
#include <cstdio>

namespace
{

// Early levels add less than one gold a second, which the whole-number display would show as 0.
std::string GainText(const BigNumber& gain)
{
    // A copy, because ChangeToShowStyle changes the number it is called on.
    BigNumber n = gain;
    n.ChangeToShowStyle();
    // 0.25 and 99.5 go on to two decimals; 100 or a number with a unit uses the usual display.
    if (n.GetUnit() != 0 || n.GetNum() >= 100.0)
        return n.ToString();
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", n.GetNum());
    return text;
}

} // namespace

void RoleTooltips::Awake()
{
    // Captured as a local, so the callbacks hold the view and not this component.
    RoleView* view = m_view;
    if (m_levelUpBtn)
        TooltipSource::Attach(*m_levelUpBtn,
                              [view]
                              {
                                  Role* role = view ? view->m_role.Get() : nullptr;
                                  return role ? LevelUpText(*role) : std::string();
                              });
    if (m_portrait)
        TooltipSource::Attach(*m_portrait,
                              [view]
                              {
                                  const Role* role = view ? view->m_role.Get() : nullptr;
                                  return role ? ShareText(*role) : std::string();
                              });
}

std::string RoleTooltips::LevelUpText(Role& role)
{
    if (role.IsLock())
        return {};
    if (role.IsMaxLevel())
        return Language::GetContent("roleMaxLevel");
    const RoleLevelUpCost::Price price = LevelUpStep::Price(role, LevelUpNumBtn::GetLevelUpType());
    // Max may price 0 levels when none is affordable; the tip then speaks of 1, as the button
    // does.
    const std::int32_t count = RoleView::GetShownLevelUpCount(price.count);
    std::string text =
        Language::GetContent("tipLevelGain", {count, GainText(role.GetIncomeGainOfLevels(count))}) + "\n";
    // Zero or less means affordable now and a non-finite value no income; that test comes before
    // the century limit, which infinity would pass too. Other waits round up, so 61.2 s is shown
    // as 62 s.
    const double seconds = MainManager::Instance().GetSecondsUntilAffordable(price.gold);
    // Past a century of saving a countdown means nothing to a player; the step is simply out of reach.
    constexpr double OUT_OF_REACH_SECONDS = 100.0 * 365.0 * 86400.0;
    if (seconds <= 0.0)
        text += Language::GetContent("tipAffordableNow");
    else if (!std::isfinite(seconds))
        text += Language::GetContent("tipNoIncome");
    else if (seconds > OUT_OF_REACH_SECONDS)
        text += Language::GetContent("tipAffordableFar");
    else
        text += Language::GetContent("tipAffordableIn", {GameTools::GetDaysTimeString(std::ceil(seconds))});
    return text;
}

std::string RoleTooltips::ShareText(const Role& role)
{
    if (role.IsLock())
        return {};
    const double share = MainManager::Instance().GetIncomeShare(role.GetRoleType());
    char percent[16];
    // The share is a fraction: 0.1234 prints as 12.3.
    std::snprintf(percent, sizeof percent, "%.1f", share * 100.0);
    return Language::GetContent("tipRoleShare", {role.GetName(), std::string(percent)}) + "\n" +
           Language::GetContent("tipRoleIncome", {role.GetIncomePerSecond()});
}
