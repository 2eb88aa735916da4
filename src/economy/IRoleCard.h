#pragma once
// What the economy and the screens know of one of a role's four cards. Each Role owns its cards, but
// the card rules (copies held as items, star levels, their buffs) belong to the cards feature above the
// economy, so the wallet builds the cards through a factory that the game's composition installs
// (MainManager::SetRoleCardFactory).

#include "economy/Buff.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class IRoleCard
{
public:
    // Builds the card of item `itemId` for role `roleType`.
    using Factory = std::function<std::unique_ptr<IRoleCard>(std::int32_t itemId, std::int32_t roleType)>;

    virtual ~IRoleCard() = default;

    virtual std::int32_t GetItemId() const = 0;
    virtual std::int32_t GetRoleType() const = 0;
    virtual std::int32_t GetLevel() const = 0;
    // The buff of the current level; none at level 0.
    virtual const std::optional<Buff>& GetBuff() const = 0;
    virtual std::string GetLevelSaveKey() const = 0;
    // None at level 0.
    virtual std::optional<Buff> GetBuffByLevel(std::int32_t level) const = 0;
    virtual bool IsMaxLevel() const = 0;
    // Copies the next star consumes.
    virtual std::int32_t GetLevelUpCost() const = 0;
    // Held copies that count towards the next star (the room's progress bar is full when they reach
    // GetLevelUpCost).
    virtual std::int32_t GetSpareCopies() const = 0;
};
