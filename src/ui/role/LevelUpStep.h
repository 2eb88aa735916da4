#pragma once
// The selector's step for one role, priced and bought where its rule lives: the role itself for the
// fixed steps and Max, the battles feature for the step to the next milestone. Every screen that
// shows or buys a step (the role panels, their tooltips, the scripted purchases) goes through here.

#include "economy/LevelUpType.h"
#include "economy/RoleLevelUpCost.h"

class Role;

class LevelUpStep
{
public:
    static RoleLevelUpCost::Price Price(Role& role, LevelUpType step);
    static bool Buy(Role& role, LevelUpType step);
};
