#pragma once
// Owner of every permanent bonus. Keeps the buffs of each source system (investments, battles, role
// cards) in a persisted list, one merged buff per (kind, target) and system, and answers what every
// consumer asks: the total factor of kind K for role R, the product over the three systems of their
// factors for R and for All (1 when there is none). Totals are cached and dropped when a buff they
// depend on changes.

#include "core/BigNumber.h"
#include "core/Singleton.h"
#include "economy/Buff.h"
#include "economy/BuffSaveData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class BuffManager : public Singleton<BuffManager>
{
    friend class Singleton<BuffManager>;

public:
    static constexpr const char* SAVE_KEY_BUFF_DATA = "buff_data";

    // Loads the lists from "buff_data"; an absent or unreadable record starts three empty lists.
    void Init();

    void AddBuff(Buff::BuffSystem buffSystem, Buff::BuffType buffType, Buff::BuffTarget target, float val,
                 int zeroCount);
    // Merges a copy of addBuff into the system's buff of the same kind and target, or appends it.
    void AddBuff(Buff::BuffSystem buffSystem, const Buff& addBuff);
    // Divides removeBuff out of the system's buff of the same kind and target; the buff stays listed even
    // when neutral. Without such a buff nothing is divided, but the record is still written.
    void RemoveBuff(Buff::BuffSystem buffSystem, const Buff& removeBuff);
    // Empties the list, writes the record and drops every cached total.
    void ClearBuff(Buff::BuffSystem buffSystem);

    // Null when the system holds no such buff.
    const Buff* GetBuff(Buff::BuffSystem buffSystem, Buff::BuffType buffType, Buff::BuffTarget target) const;
    // Null for a system other than Invest, Battle and Card.
    const std::vector<Buff>* GetBuffSaveList(Buff::BuffSystem buffSystem) const;
    Buff GetTotalBuffBySystem(Buff::BuffSystem buffSystem, Buff::BuffType type,
                              Buff::BuffTarget target) const;
    // The cached total of all systems. The reference stays valid, but its value may change with the next
    // buff change: read it, do not keep it.
    const Buff& GetTotalBuff(Buff::BuffType type, Buff::BuffTarget target);

    // The prestige multiplier on every role's income (0 until set: no multiplier). The prestige feature
    // above the economy computes it and sets it here whenever it changes; the roles read it every tick.
    void SetPrestigeMultiplier(const BigNumber& multiplier) { m_prestigeMultiplier = multiplier; }
    BigNumber GetPrestigeMultiplier() const { return m_prestigeMultiplier; }
    // Runs after a JitianAdd buff changed, so the prestige feature computes its multiplier again. The
    // game's composition installs it.
    void SetPrestigeBuffChanged(std::function<void()> changed) { m_prestigeBuffChanged = std::move(changed); }

    // Writes the record and drops the cached totals a change of (type, target) affects.
    void WhenBuffChange(Buff::BuffType buffType, Buff::BuffTarget target);
    // Moves on whenever any total may have changed (and never goes back, across managers too), so a
    // value computed from totals can be kept until it does: the roles' cycle lengths, read every frame.
    static std::uint64_t Generation() { return s_generation; }

private:
    BuffManager() { ++s_generation; }

    BigNumber m_prestigeMultiplier;
    std::function<void()> m_prestigeBuffChanged;

    Buff* FindBuff(Buff::BuffSystem buffSystem, Buff::BuffType buffType, Buff::BuffTarget target);
    void SaveRecord() const;
    // The cache slot of (type, target), or null for pairs outside the cached range (they go to
    // m_otherTotals).
    std::optional<Buff>* CacheSlot(Buff::BuffType type, Buff::BuffTarget target);
    void DropCache(Buff::BuffType type);

    BuffSaveData m_saveData;
    static inline std::uint64_t s_generation = 1;

    // Kinds 0..4 by targets 0..10 and All: the pairs the game asks for, with no map walk on the hot path.
    static constexpr int TYPE_COUNT = 5;
    static constexpr int TARGET_SLOTS = 12; // 0..10, then All
    std::array<std::array<std::optional<Buff>, TARGET_SLOTS>, TYPE_COUNT> m_totalBuffCache{};
    std::map<std::pair<std::int32_t, std::int32_t>, Buff> m_otherTotals;
};
