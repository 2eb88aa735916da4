/*
 * Fills an item cell: SetData stores the item and fixes a gold item's amount, then UiUpdate writes
 * name, count and icon from those stored values.
 */
#include "ui/common/ItemView.h"

#include "data/Language.h"
#include "ui/common/GameTools.h"

void ItemView::SetData(const Item& item)
{
    m_item = item;
    // Cleared first, or a cell reused for an ordinary item would still show the previous gold
    // amount.
    m_gold.reset();
    if (item.IsGold())
        m_gold = item.GetGoldBigNumber();
    UiUpdate();
}

void ItemView::UiUpdate()
{
    if (!m_item)
        return;
    if (m_name)
        m_name->SetText(m_gold ? Language::GetContent("ui_item_gold") : Item::GetName(m_item->GetId()));
    if (m_count)
        m_count->SetText(m_gold ? m_gold->ToString() : std::to_string(m_item->GetCount()));
    if (m_image)
    {
        // Without a sprite the image shows nothing (not a blank rectangle).
        engine::SpritePtr sprite = GameTools::GetItemImage(m_item->GetId());
        m_image->SetEnabled(sprite != nullptr);
        m_image->SetSprite(std::move(sprite));
    }
}

void ItemView::SetCountString(const std::string& text)
{
    if (m_count)
        m_count->SetText(text);
}
