/*
 * Connects one role tab to the battle panel: a tap passes the tab's role to the current
 * BattleView, if there is one.
 */
#include "ui/battle/BattleBtnView.h"

#include "features/battle/BattleManager.h"
#include "ui/battle/BattleView.h"
#include "ui/common/GameTools.h"

#include <string>

void BattleBtnView::Start()
{
    m_btn->AddListener(
        [this]
        {
            if (BattleView* view = BattleView::GetInstance())
                view->SelectType(m_roleType);
        });
    m_roleImage->SetSprite(GameTools::GetRoleHeadImage(m_roleType));
}

void BattleBtnView::OnEnable()
{
    // Read again on each showing, so a level gained while the tab was hidden appears.
    m_nextLevelText->SetText(std::to_string(BattleManager::Instance().GetCurrentLevel(m_roleType)));
}

void BattleBtnView::SetSelected(std::int32_t roleType)
{
    m_selected->SetActive(roleType == m_roleType);
}
