/*
 * Ties five component classes to the names a layout uses for them; a string changed here must be
 * changed in the layouts that name it too.
 */
#include "ui/role/RoleComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/role/RoleFeedback.h"
#include "ui/role/RoleLevelLock.h"
#include "ui/role/RoleTooltips.h"
#include "ui/role/RoleView.h"

void RoleComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<RoleView>("RoleView");
    registry.Register<RoleFeedback>("RoleFeedback");
    registry.Register<LevelUpNumBtn>("LevelUpNumBtn");
    registry.Register<RoleLevelLock>("RoleLevelLock");
    registry.Register<RoleTooltips>("RoleTooltips");
}
