#pragma once
// An item id and a count: a held stack, or the size of a reward. Two ids never enter the inventory:
// ITEM_ID_GOLD counts minutes of the current income and ITEM_ID_DIAMOND counts diamonds.

#include "core/BigNumber.h"

#include <cstdint>
#include <string>

class Item
{
public:
    static constexpr std::int32_t ITEM_ID_GOLD = 99998;
    static constexpr std::int32_t ITEM_ID_DIAMOND = 99999;
    static constexpr const char* LANGUAGE_KEY_NAME = "ItemName";
    static constexpr const char* IMAGE_NAME = "item";

    explicit Item(std::int32_t id) : m_id(id) {}
    Item(std::int32_t id, std::int32_t count) : m_id(id), m_count(count) {}

    std::int32_t GetId() const { return m_id; }
    std::int32_t GetCount() const { return m_count; }

    // A reduction below zero is refused with a log line and changes nothing. An increase that would
    // pass the largest count stops there instead of wrapping.
    bool ChangeCount(std::int32_t change);
    bool Use(std::int32_t useCount) { return ChangeCount(-useCount); }

    std::string GetName() const { return GetName(m_id); }
    static std::string GetName(std::int32_t itemId);
    static std::string GetIconName(std::int32_t itemId) { return IMAGE_NAME + std::to_string(itemId); }
    // The item table's quality (1..4 pick the card frame); 0 without a row.
    static int GetQuality(std::int32_t itemId);

    bool IsGold() const { return m_id == ITEM_ID_GOLD; }
    bool IsDiamond() const { return m_id == ITEM_ID_DIAMOND; }
    // The gold granting this item pays now: count minutes of the income per second.
    BigNumber GetGoldBigNumber() const;

private:
    std::int32_t m_id;
    std::int32_t m_count = 0;
};
