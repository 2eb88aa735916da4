#pragma once
// One battle milestone: a row of the battle table (a role, or 99 for all roles, a level and a bonus).
// It completes when its role reaches the level (for 99: every role); completing adds its bonus under the
// Battle system once and shows the milestone banner.

#include "economy/Buff.h"

#include <cstdint>

namespace dataconfig
{
struct BATTLE_DATA;
}

class Battle
{
public:
    explicit Battle(const dataconfig::BATTLE_DATA& data);

    const dataconfig::BATTLE_DATA& GetData() const { return *m_data; }
    std::int32_t GetId() const;
    // RID: a role type, or 99 for all roles.
    std::int32_t GetRoleType() const;
    std::int32_t GetCompleteLevel() const;
    const Buff& GetBuff() const { return m_buff; }
    bool HasAddBuff() const { return m_addBuff; }

    // Its role is at the level (for 99: every role is; a locked role has level 0).
    bool IsComplete() const;
    // True at once when its bonus was added already; false while not complete; otherwise adds the bonus,
    // shows the banner and returns true.
    bool TryComplete();

private:
    const dataconfig::BATTLE_DATA* m_data;
    Buff m_buff;
    bool m_addBuff = false;
};
