/*
 * Owns the role objects and passes ticks, saves and resets to each in list order, while the level
 * and income queries fold the list into one value. Until Build has run the list is empty, so
 * lookups find nothing and sums stay zero.
 */
#include "economy/Roster.h"

#include "economy/BigNumberSum.h"

#include <algorithm>

void Roster::Build(const IRoleCard::Factory& cardFactory)
{
    // Destroys the old roles, so a pointer from an earlier Get dangles after a rebuild.
    m_roles.clear();
    for (std::int32_t type = 1; type <= ROLE_COUNT; ++type)
        m_roles.push_back(std::make_unique<Role>(type, cardFactory));
}

void Roster::Tick(float time)
{
    for (const auto& role : m_roles)
        role->UpdateByTime(time);
}

void Roster::Save() const
{
    for (const auto& role : m_roles)
        role->SetSaveData();
}

Role* Roster::Get(std::int32_t roleType) const
{
    if (roleType < 1 || roleType > static_cast<std::int32_t>(m_roles.size()))
        return nullptr;
    // Build pushes the types in ascending order from 1, so type 3 sits at index 2.
    return m_roles[static_cast<std::size_t>(roleType - 1)].get();
}

std::int32_t Roster::Level(std::int32_t roleType) const
{
    if (roleType == ALL_ROLES)
    {
        if (m_roles.empty())
            return 0;
        std::int32_t lowest = m_roles.front()->GetLevel();
        // A negative level counts as 0: levels 5, -1 and 3 give 0.
        for (const auto& role : m_roles)
            lowest = std::min(lowest, std::max(role->GetLevel(), 0));
        return std::max(lowest, 0);
    }
    const Role* role = Get(roleType);
    return role ? role->GetLevel() : 0;
}

void Roster::SetLevelZero()
{
    for (const auto& role : m_roles)
        role->SetLevelZero();
}

BigNumber Roster::IncomePerSecond() const
{
    BigNumber sum;
    for (const auto& role : m_roles)
        if (!role->IsLock())
            BigNumberSum::Add(sum, role->GetIncomePerSecond());
    return sum;
}
