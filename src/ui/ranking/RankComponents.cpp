/*
 * Ties each ranking component class to its registered string name, which is a separate literal
 * that renaming the class leaves unchanged.
 */
#include "ui/ranking/RankComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/ranking/RankClaimAllBtn.h"
#include "ui/ranking/RankItemView.h"
#include "ui/ranking/RankView.h"

void RankComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<RankView>("RankView");
    registry.Register<RankItemView>("RankItemView");
    registry.Register<RankClaimAllBtn>("RankClaimAllBtn");
}
