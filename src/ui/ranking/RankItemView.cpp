#include "ui/ranking/RankItemView.h"

#include "engine/Image.h"
#include "features/ranking/RankManager.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"

#include <string>

namespace
{
void Show(engine::GameObject* object, bool visible)
{
    if (object)
        object->SetActive(visible);
}
} // namespace

void RankItemView::Awake()
{
    if (m_claimBtn)
        m_claimBtn->AddListener([this] { ClickClaim(); });
}

void RankItemView::UiUpdate()
{
    if (m_rankNum <= 0)
        return;
    const Rank* entry = RankManager::Instance().GetRankByRank(m_rankNum);
    if (!entry)
        return;
    Show(m_no1, m_rankNum == 1);
    Show(m_no2, m_rankNum == 2);
    Show(m_no3, m_rankNum == 3);
    Show(m_no, m_rankNum > 3);
    if (m_rankNumText)
        m_rankNumText->SetText(std::to_string(m_rankNum));
    if (m_nameText)
        m_nameText->SetText(entry->GetName());
    if (m_levelText)
        m_levelText->SetText(GameTools::GetCountString(entry->GetLevel())); // grouped as gold is
    // The player's own row stands out among the rivals', so the eye finds it in a long chart.
    if (auto* background = Owner().GetComponent<engine::Image>())
        background->SetColor(entry->IsMaster() ? OWN_ROW_TINT : engine::Color::White());
    Show(m_reward, !entry->IsMaster());
    if (entry->IsMaster())
        return;
    if (m_itemImg)
        m_itemImg->SetSprite(GameTools::GetItemImage(entry->GetRewardItem().GetId()));
    if (m_itemCount)
        m_itemCount->SetText(std::to_string(entry->GetRewardItem().GetCount()));
    if (m_diamondCount)
        m_diamondCount->SetText(GameTools::GetCountString(entry->GetRewardDiamond()));
    if (m_claimBtn)
    {
        m_claimBtn->Owner().SetActive(!entry->IsClaimed());
        // A rival not passed yet: the button looks out of reach, and a press says why.
        m_claimBtn->SetDimmed(!entry->CanClaim());
    }
    Show(m_hasClaim, entry->IsClaimed());
}

void RankItemView::ClickClaim()
{
    if (!RankManager::Instance().CliaimReward(m_rankNum))
        if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey("rankNotPassed", GameTools::TIP_TIME);
    UiUpdate();
}
