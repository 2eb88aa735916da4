#pragma once
// The star-level rows of one role card, keyed by star level. Built once when the tables are in, from
// the star-upgrade rows whose Cost is the card's item id, wherever they sit in the file.

#include "starupgrade_data_generated.h"

#include <cstdint>
#include <map>
#include <set>

class RoleCardLevelData
{
public:
    explicit RoleCardLevelData(std::int32_t id) : m_id(id) {}

    // Takes the row when it belongs to this card; other cards' rows are ignored. A star level listed
    // twice keeps the first row in file order and logs the duplicate.
    void InitData(const dataconfig::STARUPGRADE_DATA& row);

    bool HasLevel(std::int32_t level) const { return m_datas.count(level) > 0; }
    // The row of a star level. A level the card does not list logs once and reads as an empty row:
    // CostNum 0 (no further star) and no bonus, so the card simply stops rising instead of failing.
    const dataconfig::STARUPGRADE_DATA& GetDataByLevel(std::int32_t level) const;

    std::int32_t m_id;
    std::map<std::int32_t, const dataconfig::STARUPGRADE_DATA*> m_datas;

private:
    mutable std::set<std::int32_t> m_loggedMissingLevels;
};
