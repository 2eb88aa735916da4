#pragma once
// The ten roles, types 1 to 10 in that order: built at start, ticked every frame (they pay their cycles
// into the wallet), and made to write their cycle progress at every flush.

#include "core/BigNumber.h"
#include "economy/IRoleCard.h"
#include "economy/Role.h"

#include <cstdint>
#include <memory>
#include <vector>

class Roster
{
public:
    static constexpr int ROLE_COUNT = 10;
    static constexpr std::int32_t ALL_ROLES = 99;

    // The ten roles afresh from the save; each gets its cards from the factory (none without one).
    void Build(const IRoleCard::Factory& cardFactory);
    void Tick(float time);
    void Save() const;

    const std::vector<std::unique_ptr<Role>>& Roles() const { return m_roles; }
    // Null when no role has the type.
    Role* Get(std::int32_t roleType) const;
    // For ALL_ROLES, the lowest level of all roles (a locked role counts 0); 0 for a type without a role.
    std::int32_t Level(std::int32_t roleType) const;
    void SetLevelZero();
    // Σ over the unlocked roles of Role::GetIncomePerSecond, in list order. Not normalised.
    BigNumber IncomePerSecond() const;

private:
    std::vector<std::unique_ptr<Role>> m_roles;
};
