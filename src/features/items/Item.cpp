/*
 * Adjusts an item's count and looks up its name, quality and gold value through the language, data
 * and economy managers.
 */
#include "features/items/Item.h"

#include "data/GameDataManager.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Log.h"

#include <limits>

bool Item::ChangeCount(std::int32_t change)
{
    // Summed in 64 bits, because 2,147,483,647 + 1 would overflow in 32; the cap below makes the
    // result fit again.
    const std::int64_t next = static_cast<std::int64_t>(m_count) + change;
    if (change < 0 && next < 0)
    {
        engine::Log::Error("count is not enough: {} count: {} change: {}", m_id, m_count, change);
        return false;
    }
    m_count =
        static_cast<std::int32_t>(std::min<std::int64_t>(next, std::numeric_limits<std::int32_t>::max()));
    return true;
}

std::string Item::GetName(std::int32_t itemId)
{
    return Language::GetContent(LANGUAGE_KEY_NAME + std::to_string(itemId));
}

int Item::GetQuality(std::int32_t itemId)
{
    return GameDataManager::GetInstance().GetItemData(itemId).Quality();
}

BigNumber Item::GetGoldBigNumber() const
{
    // At an income of 100 per second, a count of 5 is worth 100 × 300 = 30,000.
    return MainManager::Instance().GetIncomePerSecond() * (static_cast<double>(m_count) * 60.0);
}
