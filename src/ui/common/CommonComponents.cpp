/*
 * Fills the registry it is given with the shared dialog and widget types, pairing each class with
 * a string, and keeps no state of its own.
 */
#include "ui/common/CommonComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/common/CloseOnOutsideTap.h"
#include "ui/common/CommonRewardView.h"
#include "ui/common/ConfirmView.h"
#include "ui/common/DestroyByTime.h"
#include "ui/common/ItemView.h"
#include "ui/common/NoDrawingRayCast.h"
#include "ui/common/OpenPanelBtn.h"
#include "ui/common/TextureManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/common/TooltipSource.h"
#include "ui/common/TooltipView.h"

void CommonComponents::Register(engine::ComponentRegistry& registry)
{
    // The string is the lookup name and the template argument the class behind it. Renaming a
    // class leaves existing layouts valid only while its string stays the same.
    registry.Register<TipInfoView>("TipInfoView");
    registry.Register<ConfirmView>("ConfirmView");
    registry.Register<CommonRewardView>("CommonRewardView");
    registry.Register<ItemView>("ItemView");
    registry.Register<DestroyByTime>("DestroyByTime");
    registry.Register<CloseOnOutsideTap>("CloseOnOutsideTap");
    registry.Register<NoDrawingRayCast>("NoDrawingRayCast");
    registry.Register<TextureManager>("TextureManager");
    registry.Register<TooltipView>("TooltipView");
    registry.Register<TooltipSource>("TooltipSource");
    registry.Register<OpenPanelBtn>("OpenPanelBtn");
}
