/*
 * Shows one investment in a row and turns a press of its button into a purchase attempt. SetData
 * stores the investment and sets the row's visibility, UiUpdate fills in the texts and the
 * picture, and UiUpdateGold alone follows the wallet, so the panel can call it often.
 */
#include "ui/invest/InvestItemView.h"

#include "economy/MainManager.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"

#include <string>

void InvestItemView::Start()
{
    m_investBtn->AddListener([this] { ClickInvest(); });
    m_init = true;
    UiUpdate();
}

void InvestItemView::SetData(std::optional<Invest> data)
{
    m_data = std::move(data);
    Owner().SetActive(GetData().has_value());
    UiUpdate();
}

void InvestItemView::UiUpdate()
{
    const std::optional<Invest>& data = GetData();
    // Before Start has set m_init nothing is drawn; Start then draws whatever SetData has stored.
    if (!data || !m_init)
        return;
    const Buff& buff = data->GetBuff();
    m_typeImg->SetSprite(GameTools::GetRoleHeadImage(static_cast<int>(buff.GetTarget())));
    m_goldText->SetText(data->GetGold().ToString());
    m_buffText->SetText(GameTools::GetBuffString(&buff));
    UiUpdateGold();
}

void InvestItemView::UiUpdateGold()
{
    const std::optional<Invest>& data = GetData();
    // Out of reach it looks so, and a press still answers why.
    m_investBtn->SetInteractable(data.has_value());
    m_investBtn->SetDimmed(!data || !MainManager::Instance().IsGoldEnough(data->GetGold()));
}

void InvestItemView::ClickInvest()
{
    const std::optional<Invest>& data = GetData();
    // Only a failed purchase is answered here; an empty row ignores the press.
    if (data && !data->TryToInvest())
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("goldNotEnough", GameTools::TIP_TIME);
}
