/*
 * Binds the view classes of the battle panel and its milestone banner to the string keys they are
 * registered under; each key repeats the class name.
 */
#include "ui/battle/BattleComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/battle/BattleBtnView.h"
#include "ui/battle/BattleCompleteView.h"
#include "ui/battle/BattleItemView.h"
#include "ui/battle/BattleView.h"

void BattleComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<BattleView>("BattleView");
    registry.Register<BattleBtnView>("BattleBtnView");
    registry.Register<BattleItemView>("BattleItemView");
    registry.Register<BattleCompleteView>("BattleCompleteView");
}
