/*
 * Keeps the persisted buffs of the three source systems and answers total factors from them
 * through a cache. Adding or removing a buff changes the one merged entry of its kind and target;
 * WhenBuffChange then writes the record, moves the generation on and drops the totals that entry
 * feeds. GetTotalBuff computes a dropped total again on the next request by multiplying the totals
 * of the systems. Init has to run first, or saved buffs are missing from the totals.
 */
#include "economy/BuffManager.h"

#include "buff_save_data_generated.h"
#include "core/SaveDataTools.h"

void BuffManager::Init()
{
    auto record = SaveDataTools::GetObject<savedata::buffs::BuffSaveDataT>(SAVE_KEY_BUFF_DATA);
    m_saveData = record ? BuffSaveData::FromRecord(*record) : BuffSaveData();
    // Totals computed from earlier lists would be stale after a load, so both caches are emptied,
    // and the new generation tells holders of derived values to compute them again.
    for (auto& row : m_totalBuffCache)
        row.fill(std::nullopt);
    m_otherTotals.clear();
    ++s_generation;
}

void BuffManager::AddBuff(Buff::BuffSystem buffSystem, Buff::BuffType buffType, Buff::BuffTarget target,
                          float val, int zeroCount)
{
    AddBuff(buffSystem, Buff(buffSystem, buffType, target, val, zeroCount));
}

void BuffManager::AddBuff(Buff::BuffSystem buffSystem, const Buff& addBuff)
{
    std::vector<Buff>* list = m_saveData.GetList(buffSystem);
    if (!list)
    {
        engine::Log::Error("AddBuff: buff system {} has no list", static_cast<int>(buffSystem));
        return;
    }
    // Multiplying into an existing entry keeps at most one per kind and target. FindBuff relies on
    // this, as it returns the first match and would overlook a second.
    if (Buff* own = FindBuff(buffSystem, addBuff.GetBuffType(), addBuff.GetTarget()))
        own->AddBuff(addBuff);
    else
        list->push_back(addBuff);
    WhenBuffChange(addBuff.GetBuffType(), addBuff.GetTarget());
}

void BuffManager::RemoveBuff(Buff::BuffSystem buffSystem, const Buff& removeBuff)
{
    if (Buff* own = FindBuff(buffSystem, removeBuff.GetBuffType(), removeBuff.GetTarget()))
        own->RemoveBuff(removeBuff);
    WhenBuffChange(removeBuff.GetBuffType(), removeBuff.GetTarget());
}

void BuffManager::ClearBuff(Buff::BuffSystem buffSystem)
{
    if (std::vector<Buff>* list = m_saveData.GetList(buffSystem))
        list->clear();
    SaveRecord();
    // The cleared list may have fed totals of several kinds and targets, so everything cached
    // goes, where WhenBuffChange would drop the totals of one kind at most.
    for (auto& row : m_totalBuffCache)
        row.fill(std::nullopt);
    m_otherTotals.clear();
    ++s_generation;
    // Prestige bonuses may have gone with the list.
    if (m_prestigeBuffChanged)
        m_prestigeBuffChanged();
}

const Buff* BuffManager::GetBuff(Buff::BuffSystem buffSystem, Buff::BuffType buffType,
                                 Buff::BuffTarget target) const
{
    // The cast lets the const lookup share FindBuff, which modifies nothing itself; callers get a
    // const pointer back.
    return const_cast<BuffManager*>(this)->FindBuff(buffSystem, buffType, target);
}

Buff* BuffManager::FindBuff(Buff::BuffSystem buffSystem, Buff::BuffType buffType, Buff::BuffTarget target)
{
    std::vector<Buff>* list = m_saveData.GetList(buffSystem);
    if (!list)
        return nullptr;
    for (Buff& b : *list)
    {
        if (b.GetBuffType() == buffType && b.GetTarget() == target)
            return &b;
    }
    return nullptr;
}

const std::vector<Buff>* BuffManager::GetBuffSaveList(Buff::BuffSystem buffSystem) const
{
    return m_saveData.GetList(buffSystem);
}

Buff BuffManager::GetTotalBuffBySystem(Buff::BuffSystem buffSystem, Buff::BuffType type,
                                       Buff::BuffTarget target) const
{
    // Starts at factor 1, so a system without a matching buff leaves the total as it is. A factor
    // of 2 for Role3 and one of 1.5 for All give 3 for Role3.
    Buff total(buffSystem, type, target);
    if (const Buff* own = GetBuff(buffSystem, type, target))
        total.AddBuff(*own);
    if (const Buff* all = GetBuff(buffSystem, type, Buff::BuffTarget::All))
        total.AddBuff(*all);
    return total;
}

const Buff& BuffManager::GetTotalBuff(Buff::BuffType type, Buff::BuffTarget target)
{
    // A null slot means the pair lies outside the array and its total is kept in m_otherTotals. A
    // slot that exists but is empty means the total was dropped or never computed.
    std::optional<Buff>* slot = CacheSlot(type, target);
    if (slot && *slot)
        return **slot;
    if (!slot)
    {
        auto it = m_otherTotals.find({static_cast<std::int32_t>(type), static_cast<std::int32_t>(target)});
        if (it != m_otherTotals.end())
            return it->second;
    }

    // Each partial total has the same type as this one, so CheckSameType lets it through. With 2
    // from Invest, 1 from Battle and 1.5 from Card the result is 3.
    Buff total(Buff::BuffSystem::Unknown, type, target);
    total.AddBuff(GetTotalBuffBySystem(Buff::BuffSystem::Invest, type, target));
    total.AddBuff(GetTotalBuffBySystem(Buff::BuffSystem::Battle, type, target));
    total.AddBuff(GetTotalBuffBySystem(Buff::BuffSystem::Card, type, target));
    if (slot)
    {
        *slot = total;
        return **slot;
    }
    // Buff has no default constructor, so operator[] of the map could not be used here.
    auto [it, inserted] = m_otherTotals.insert_or_assign(
        {static_cast<std::int32_t>(type), static_cast<std::int32_t>(target)}, total);
    (void)inserted;
    return it->second;
}

void BuffManager::WhenBuffChange(Buff::BuffType buffType, Buff::BuffTarget target)
{
    SaveRecord();
    ++s_generation;
    // A buff for All enters the total of every target of its kind, so the totals of the whole kind
    // go. A buff for one role enters only that role's total.
    if (target == Buff::BuffTarget::All)
    {
        DropCache(buffType);
    }
    else
    {
        if (std::optional<Buff>* slot = CacheSlot(buffType, target))
            slot->reset();
        m_otherTotals.erase({static_cast<std::int32_t>(buffType), static_cast<std::int32_t>(target)});
    }
    // Runs last, so a callback that asks for the prestige total gets one computed from the changed
    // buffs.
    if (buffType == Buff::BuffType::JitianAdd && m_prestigeBuffChanged)
        m_prestigeBuffChanged();
}

void BuffManager::SaveRecord() const
{
    SaveDataTools::SetObject(SAVE_KEY_BUFF_DATA, m_saveData.ToRecord());
}

std::optional<Buff>* BuffManager::CacheSlot(Buff::BuffType type, Buff::BuffTarget target)
{
    const auto t = static_cast<std::int32_t>(type);
    const auto r = static_cast<std::int32_t>(target);
    // Kinds loaded from a save are cast from plain integers, so a value outside 0..4 can arrive
    // here and must not index the array.
    if (t < 0 || t >= TYPE_COUNT)
        return nullptr;
    if (r >= 0 && r <= 10)
        return &m_totalBuffCache[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)];
    // All has the value 99, so it is mapped to the last slot, index 11, right behind targets 0 to
    // 10.
    if (target == Buff::BuffTarget::All)
        return &m_totalBuffCache[static_cast<std::size_t>(t)][TARGET_SLOTS - 1];
    return nullptr;
}

void BuffManager::DropCache(Buff::BuffType type)
{
    const auto t = static_cast<std::int32_t>(type);
    if (t >= 0 && t < TYPE_COUNT)
        m_totalBuffCache[static_cast<std::size_t>(t)].fill(std::nullopt);
    // erase returns the iterator behind the removed element, so the walk never steps from an
    // invalid one.
    for (auto it = m_otherTotals.begin(); it != m_otherTotals.end();)
        it = it->first.first == t ? m_otherTotals.erase(it) : std::next(it);
}
