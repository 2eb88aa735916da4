/*
 * Fills an item cell from its own copy of the item; a label or image the layout leaves unbound is
 * skipped.
 */
#include "ui/common/ItemView.h"

#include "ui/common/GameTools.h"

void ItemView::SetData(const Item& item)
{
    m_item = item;
    UiUpdate();
}

void ItemView::UiUpdate()
{
    if (!m_item)
        return;
    if (m_name)
        m_name->SetText(Item::GetName(m_item->GetId()));
    if (m_count)
        m_count->SetText(std::to_string(m_item->GetCount()));
    if (m_image)
    {
        // Without a sprite the image shows nothing (not a blank rectangle).
        engine::SpritePtr sprite = GameTools::GetItemImage(m_item->GetId());
        m_image->SetEnabled(sprite != nullptr);
        m_image->SetSprite(std::move(sprite));
    }
}

// The text lasts until the next UiUpdate, which writes the stored item's count again.
void ItemView::SetCountString(const std::string& text)
{
    if (m_count)
        m_count->SetText(text);
}
