/*
 * Fills the statistics panel from the wallet, the prestige count and the statistics manager.
 * SetActive(true) reads every figure through UiUpdate and then shows the owner; the close button
 * takes the same way with false, which skips the reading.
 */
#include "ui/main/InfoView.h"

#include "core/BigNumber.h"
#include "economy/MainManager.h"
#include "economy/StatsManager.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/jitian/JitianManager.h"
#include "ui/common/GameTools.h"

#include <string>

void InfoView::Awake()
{
    // The button and the labels below are used without a null check, so the layout has to supply
    // each of them.
    m_closeBtn->AddListener([this] { SetActive(false); });
}

void InfoView::SetActive(bool val)
{
    // Read before the owner is shown, so the figures of the last opening do not appear first.
    if (val)
        UiUpdate();
    Owner().SetActive(val);
}

void InfoView::UiUpdate()
{
    MainManager& wallet = MainManager::Instance();
    m_totalGoldText->SetText(wallet.GetTotalGold().ToString());
    m_jitianCountText->SetText(std::to_string(JitianManager::Instance().GetJitianCount()));
    m_adCountText->SetText(wallet.GetIncomePerSecond().ToString());

    StatsManager& stats = StatsManager::Instance();
    // The best income is looked at once a second; a level bought just before opening counts at once, so
    // the best never reads below the income shown above it.
    stats.OfferIncome(wallet.GetIncomePerSecond());
    m_playTimeText->SetText(GameTools::GetDaysTimeString(stats.GetPlaySeconds()));
    m_bestIncomeText->SetText(stats.GetBestIncome().ToString());
    m_levelUpsText->SetText(GameTools::GetCountString(stats.GetLevelUps()));
    m_boxesOpenedText->SetText(GameTools::GetCountString(stats.GetBoxesOpened()));

    using Source = StatsManager::IncomeSource;
    // Puts a multiplication sign before the formatted factor, so a factor written "2" reads "×2".
    const auto times = [&stats](Source source)
    { return "\u00D7" + GameTools::GetFactorString(stats.GetIncomeMultiplier(source)); };
    m_cardsMultiplierText->SetText(times(Source::Cards));
    m_battlesMultiplierText->SetText(times(Source::Battles));
    m_investMultiplierText->SetText(times(Source::Investments));
    m_jitianMultiplierText->SetText(times(Source::Prestige));
    m_doubleGoldMultiplierText->SetText(times(Source::DoubleGold));
}
