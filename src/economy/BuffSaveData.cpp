/*
 * Converts the buff lists to and from the record kept in the save. Writing copies every buff into
 * an entry of its own. Reading goes through ReadList, which drops entries with unusable factors,
 * fills in a missing gold or cost factor and merges duplicates, so each resulting list holds at
 * most one buff per kind and target.
 */
#include "economy/BuffSaveData.h"

#include "buff_save_data_generated.h"
#include "core/SaveDataTools.h"
#include "engine/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

using savedata::buffs::BuffEntryT;

// has_big_num is what tells a stored factor from an absent one when the entry is read back;
// without it a big_num left at its default could pass for a real factor.
std::unique_ptr<BuffEntryT> ToEntry(const Buff& buff)
{
    auto entry = std::make_unique<BuffEntryT>();
    entry->buff_system = static_cast<std::int32_t>(buff.GetBuffSystem());
    entry->buff_type = static_cast<std::int32_t>(buff.GetBuffType());
    entry->target = static_cast<std::int32_t>(buff.GetTarget());
    entry->float_value = buff.GetFloat();
    if (const auto& big = buff.GetBigNumber())
    {
        entry->has_big_num = true;
        entry->big_num = big->GetNum();
        entry->big_num_unit = big->GetUnit();
    }
    return entry;
}

// A factor of 0, below 0 or not finite would poison every total it joins (a cycle of infinite length, an
// income of NaN); the unit bound keeps arithmetic on it far from int overflow.
bool IsUsableFactor(Buff::BuffType type, float value, const std::optional<BigNumber>& big)
{
    // For gold and cost only the BigNumber is judged, since merging never uses their float. A
    // missing BigNumber passes, because ReadList replaces it with 1 afterwards.
    if (Buff::NeedBigNumber(type))
        return !big || (std::isfinite(big->GetNum()) && big->GetNum() > 0.0 &&
                        std::abs(big->GetUnit()) <= SaveDataTools::MAX_SAVED_UNIT);
    return std::isfinite(value) && value > 0.0f;
}

void ReadList(const std::vector<std::unique_ptr<BuffEntryT>>& entries, Buff::BuffSystem system,
              std::vector<Buff>& out)
{
    for (const auto& entry : entries)
    {
        if (!entry)
            continue;
        // The casts accept any integer, so an entry with an unknown kind or target is kept and
        // written back with the next save.
        const auto type = static_cast<Buff::BuffType>(entry->buff_type);
        const auto target = static_cast<Buff::BuffTarget>(entry->target);
        std::optional<BigNumber> big;
        if (entry->has_big_num)
            big = BigNumber(entry->big_num, entry->big_num_unit);
        // Has to come before the merge below: one bad factor multiplied into a good buff would
        // spoil that buff too.
        if (!IsUsableFactor(type, entry->float_value, big))
        {
            engine::Log::Warning("save key \"buff_data\": buff type {} target {} has a factor that is not a "
                                 "finite number above 0; dropped",
                                 entry->buff_type, entry->target);
            continue;
        }
        if (Buff::NeedBigNumber(type) && !big)
        {
            engine::Log::Warning("save key \"buff_data\": buff type {} target {} has no factor; read as 1",
                                 entry->buff_type, entry->target);
            big = BigNumber(1.0, 0);
        }
        // A BigNumber stored with a speed or prestige buff is left out here, which keeps the rule
        // that only gold and cost buffs carry one.
        const Buff buff(system, type, target, entry->float_value,
                        Buff::NeedBigNumber(type) ? big : std::nullopt);
        // Searches the buffs read so far. The first entry keeps its place and later ones multiply
        // into it: stored factors 2 and 3 for one pair load as a single 6.
        auto same =
            std::find_if(out.begin(), out.end(),
                         [&](const Buff& b) { return b.GetBuffType() == type && b.GetTarget() == target; });
        if (same != out.end())
        {
            engine::Log::Warning("save key \"buff_data\": buff type {} target {} stored twice; merged",
                                 entry->buff_type, entry->target);
            same->AddBuff(buff);
        }
        else
        {
            out.push_back(buff);
        }
    }
}

} // namespace

std::vector<Buff>* BuffSaveData::GetList(Buff::BuffSystem buffSystem)
{
    switch (buffSystem)
    {
    case Buff::BuffSystem::Invest:
        return &m_investBuffList;
    case Buff::BuffSystem::Battle:
        return &m_battleBuffList;
    case Buff::BuffSystem::Card:
        return &m_cardBuffList;
    default:
        return nullptr;
    }
}

const std::vector<Buff>* BuffSaveData::GetList(Buff::BuffSystem buffSystem) const
{
    // The non-const version only picks a list and changes nothing, so it can serve both.
    return const_cast<BuffSaveData*>(this)->GetList(buffSystem);
}

savedata::buffs::BuffSaveDataT BuffSaveData::ToRecord() const
{
    // The record gets its own copies of the values, so later buff changes do not reach a record
    // already built.
    savedata::buffs::BuffSaveDataT record;
    for (const Buff& b : m_investBuffList)
        record.invest_buff_list.push_back(ToEntry(b));
    for (const Buff& b : m_battleBuffList)
        record.battle_buff_list.push_back(ToEntry(b));
    for (const Buff& b : m_cardBuffList)
        record.card_buff_list.push_back(ToEntry(b));
    return record;
}

BuffSaveData BuffSaveData::FromRecord(const savedata::buffs::BuffSaveDataT& record)
{
    BuffSaveData data;
    // Each list is read on its own, so the same kind and target in two systems stay two buffs;
    // they are multiplied only when BuffManager computes a total.
    ReadList(record.invest_buff_list, Buff::BuffSystem::Invest, data.m_investBuffList);
    ReadList(record.battle_buff_list, Buff::BuffSystem::Battle, data.m_battleBuffList);
    ReadList(record.card_buff_list, Buff::BuffSystem::Card, data.m_cardBuffList);
    return data;
}
