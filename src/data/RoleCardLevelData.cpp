/*
 * Gathers one card's rows from a star-upgrade table and looks them up by star level. The map holds
 * pointers, not copies, so the table's bytes must outlive this object.
 */
#include "data/RoleCardLevelData.h"

#include "data/tables/EmptyRow.h"
#include "engine/Log.h"

void RoleCardLevelData::InitData(const dataconfig::STARUPGRADE_DATA& row)
{
    if (row.Cost() != m_id)
        return;
    const auto [it, added] = m_datas.emplace(row.StarLevel(), &row);
    if (!added)
        engine::Log::Error("starupgrade_data.fpb: card {} lists star level {} twice; the first row is used",
                           m_id, row.StarLevel());
}

const dataconfig::STARUPGRADE_DATA& RoleCardLevelData::GetDataByLevel(std::int32_t level) const
{
    if (const auto it = m_datas.find(level); it != m_datas.end())
        return *it->second;
    // insert reports true only the first time a level is missing, which limits the log to one line
    // per level.
    if (m_loggedMissingLevels.insert(level).second)
        engine::Log::Error("starupgrade_data.fpb: card {} has no row for star level {}", m_id, level);
    return EmptyRow<dataconfig::STARUPGRADE_DATA>();
}
