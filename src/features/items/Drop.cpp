/*
 * Picks an item by weight: InitData appends accepted rows along with a running sum of their
 * weights, and GetDropItem draws a number below the total and takes the first row whose sum
 * exceeds it. Rows and sums share their indexes, so both vectors must grow together. The rows are
 * held as pointers and must outlive the drop.
 */
#include "features/items/Drop.h"

#include "drop_data_generated.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

void Drop::InitData(const dataconfig::DROP_DATA* row)
{
    if (!row)
        return;
    if (row->DropID() != m_id)
    {
        engine::Log::Error("data id is wrong: {} {}", m_id, row->DropID());
        return;
    }
    // A negative weight would make the running sums fall and let a later row shadow an earlier one.
    if (row->Weight() < 0)
    {
        engine::Log::Error("drop {} item {}: negative weight {} skipped", m_id, row->ItemID(), row->Weight());
        return;
    }
    m_dropData.push_back(row);
    m_totalWeight += row->Weight();
    m_weightInt.push_back(m_totalWeight);
}

std::optional<Item> Drop::GetDropItem() const
{
    if (m_totalWeight <= 0)
        return std::nullopt;
    engine::IRandom& random = engine::Runtime::Random();
    const int r = random.Int(0, m_totalWeight - 1);
    const dataconfig::DROP_DATA* row = nullptr;
    for (std::size_t i = 0; i < m_weightInt.size(); ++i)
    {
        // With weights 2, 0 and 3 the sums are 2, 2 and 5: a draw of 0 or 1 takes the first row, 2
        // to 4 the third.
        if (m_weightInt[i] > r)
        {
            row = m_dropData[i];
            break;
        }
    }
    if (!row)
        return std::nullopt;
    // Two ranges: SmallMin..BigMin with the chance SmallProb / 10000, otherwise SmallMax..BigMax.
    const int c = random.Int(0, 9999);
    const int count = c < row->SmallProb() ? random.Int(row->SmallMin(), row->BigMin())
                                           : random.Int(row->SmallMax(), row->BigMax());
    return Item(row->ItemID(), count);
}
