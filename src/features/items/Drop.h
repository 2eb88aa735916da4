#pragma once
// One weighted drop: the drop-table rows that share a drop id. Rolling picks a row by weight (a row of
// weight 0 is never picked) and a count from one of the row's two ranges. The drop only rolls; the caller
// grants the item.

#include "features/items/Item.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace dataconfig
{
struct DROP_DATA;
}

class Drop
{
public:
    explicit Drop(std::int32_t id) : m_id(id) {}

    std::int32_t GetId() const { return m_id; }
    // Appends a row of this drop id; a row of another id is logged and skipped, and so is a negative weight.
    void InitData(const dataconfig::DROP_DATA* row);
    // Nothing when the drop has no rows or a total weight of 0.
    std::optional<Item> GetDropItem() const;

    std::int32_t GetTotalWeight() const { return m_totalWeight; }
    const std::vector<std::int32_t>& GetWeights() const { return m_weightInt; }

private:
    std::int32_t m_id;
    std::vector<const dataconfig::DROP_DATA*> m_dropData;
    std::vector<std::int32_t> m_weightInt;
    std::int32_t m_totalWeight = 0;
};
