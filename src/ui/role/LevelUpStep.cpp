/*
 * Sends a step's price and its purchase to the same owner: both methods split on Milestone alike,
 * so the price shown belongs to what is bought.
 */
#include "ui/role/LevelUpStep.h"

#include "economy/Role.h"
#include "features/battle/BattleManager.h"

RoleLevelUpCost::Price LevelUpStep::Price(Role& role, LevelUpType step)
{
    if (step == LevelUpType::Milestone)
        return BattleManager::Instance().GetNextMilestonePrice(role.GetRoleType());
    return role.GetLevelUpPrice(step);
}

bool LevelUpStep::Buy(Role& role, LevelUpType step)
{
    if (step == LevelUpType::Milestone)
        return BattleManager::Instance().TryLevelUpToNextMilestone(role.GetRoleType());
    return role.TryLevelUp(step);
}
