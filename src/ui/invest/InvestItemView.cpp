#include "ui/invest/InvestItemView.h"

#include "economy/MainManager.h"
#include "ui/common/GameTools.h"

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
    m_investBtn->SetInteractable(data && MainManager::Instance().IsGoldEnough(data->GetGold()));
}

void InvestItemView::ClickInvest()
{
    if (const std::optional<Invest>& data = GetData())
        data->TryToInvest();
}
