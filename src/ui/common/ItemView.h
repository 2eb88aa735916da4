#pragma once
// The item cell used wherever an item is shown (the reward dialog, box results): the item's localised
// name, its count and its icon "Image/item" + id. A gold item counts minutes of income: its cell shows
// the gold it pays, taken when the item is set (the moment it is paid), under the name "ui_item_gold".

#include "core/BigNumber.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "features/items/Item.h"

#include <optional>
#include <string>

class ItemView : public engine::LayoutComponent<ItemView>
{
public:
    void Fields(engine::FieldVisitor& f)
    {
        f("m_name", m_name);
        f("m_count", m_count);
        f("m_image", m_image);
    }

    // Stores the item and refreshes the cell.
    void SetData(const Item& item);
    // Refreshes the cell from the stored item; nothing without one.
    void UiUpdate();
    // Replaces the count text only.
    void SetCountString(const std::string& text);

    const std::optional<Item>& GetItem() const { return m_item; }

    engine::Label* m_name = nullptr;
    engine::Label* m_count = nullptr;
    engine::Image* m_image = nullptr;

private:
    std::optional<Item> m_item;
    std::optional<BigNumber> m_gold;
};
