#pragma once
// One of a role's four cards: an item whose held copies raise its star level, each level granting one
// Card buff (the buff of a level replaces that of the previous one). The first copy gives the first star
// for free; every further star consumes the star table's count of copies and needs strictly more held,
// so an owned card always keeps at least one copy. Levelling runs by itself whenever copies are added,
// as many stars in a row as the copies allow.

#include "core/IEventReceiver.h"
#include "economy/Buff.h"
#include "economy/IRoleCard.h"

#include <cstdint>
#include <optional>
#include <string>

class RoleCardLevelData;

class RoleCard : public IRoleCard, public IEventReceiver
{
public:
    static constexpr const char* SAVE_KEY_ROLE_CARD = "role_card_";

    // Reads the saved level and takes that level's buff without adding it: the buff manager's record
    // already holds it.
    RoleCard(std::int32_t id, std::int32_t roleType);
    ~RoleCard() override;
    RoleCard(const RoleCard&) = delete;
    RoleCard& operator=(const RoleCard&) = delete;

    std::int32_t GetItemId() const override { return m_itemId; }
    std::int32_t GetRoleType() const override { return m_roleType; }
    std::int32_t GetLevel() const override { return m_level; }
    const std::optional<Buff>& GetBuff() const override { return m_buff; }
    std::string GetLevelSaveKey() const override { return SAVE_KEY_ROLE_CARD + std::to_string(m_itemId); }

    // None at level 0.
    std::optional<Buff> GetBuffByLevel(std::int32_t level) const override;
    // The level's row asks for no further copies (a count of 0, or a broken negative one).
    bool IsMaxLevel() const override;
    // Copies the next star consumes; 1 at level 0 (shown against the held copies).
    std::int32_t GetLevelUpCost() const override;
    // Held copies that count towards the next star: every copy before the first star (which takes
    // none), all but the one an owned card keeps from then on. The star comes when they reach
    // GetLevelUpCost(), so the room's progress bar is full exactly then.
    std::int32_t GetSpareCopies() const override;

    void OnEvent(GameEvent& e) override;
    void TryLevelUp();
    void UpdateBuff();

private:
    std::int32_t m_itemId;
    std::int32_t m_roleType;
    std::int32_t m_level = 0;
    const RoleCardLevelData* m_data;
    std::optional<Buff> m_buff;
};
