/*
 * Turns an optional milestone into a filled or hidden row: SetData stores it and redraws at once,
 * and Start redraws from whatever is stored by then.
 */
#include "ui/battle/BattleItemView.h"

#include "data/Language.h"
#include "ui/common/GameTools.h"

void BattleItemView::Start()
{
    UiUpdate();
}

void BattleItemView::SetData(std::optional<Battle> data)
{
    m_data = std::move(data);
    UiUpdate();
}

void BattleItemView::UiUpdate()
{
    const std::optional<Battle>& data = GetData();
    Owner().SetActive(data.has_value());
    if (!data)
        return;
    const std::int32_t rid = data->GetRoleType();
    m_roleImg->SetSprite(GameTools::GetRoleHeadImage(rid));
    m_complete->SetActive(data->IsComplete());
    // Role type 99 takes its own text key; both keys get the same two arguments.
    m_effectText->SetText(
        Language::GetContent(rid == 99 ? "battleInfo99" : "battleInfo",
                             {data->GetCompleteLevel(), GameTools::GetBuffString(&data->GetBuff())}));
}
