/*
 * Ties the names that layouts use to the component types of the main screen and its panels, so the
 * layout loader can create each one from its name.
 */
#include "ui/main/MainComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/main/DevDialogsView.h"
#include "ui/main/DoubleGoldTimeView.h"
#include "ui/main/GuideView.h"
#include "ui/main/HelpView.h"
#include "ui/main/IncomeView.h"
#include "ui/main/InfoView.h"
#include "ui/main/MainBtn.h"
#include "ui/main/MainTooltips.h"
#include "ui/main/MainView.h"
#include "ui/main/MasterNameView.h"
#include "ui/main/OfflineView.h"
#include "ui/main/ProgressView.h"
#include "ui/main/SaveWarningView.h"

// Has to run before a layout that uses these names is loaded, since the loader knows a type only
// by its registered name. The strings are part of the layout format: changing one here means
// changing the layouts that use it.
void MainComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<MainView>("MainView");
    registry.Register<MainBtn>("MainBtn");
    registry.Register<IncomeView>("IncomeView");
    registry.Register<InfoView>("InfoView");
    registry.Register<MasterNameView>("MasterNameView");
    registry.Register<OfflineView>("OfflineView");
    registry.Register<DoubleGoldTimeView>("DoubleGoldTimeView");
    registry.Register<SaveWarningView>("SaveWarningView");
    registry.Register<DevDialogsView>("DevDialogsView");
    registry.Register<MainTooltips>("MainTooltips");
    registry.Register<ProgressView>("ProgressView");
    registry.Register<GuideView>("GuideView");
    registry.Register<HelpView>("HelpView");
}
