/*
 * Registers the daily panels under their layout names and routes two DialogGate requests to them.
 * The handlers are static functions that find their panel at call time, so installing them needs
 * no existing panel.
 */
#include "ui/daily/DailyComponents.h"

#include "core/DialogGate.h"
#include "engine/ComponentRegistry.h"
#include "ui/daily/QteView.h"
#include "ui/daily/RandomEventView.h"
#include "ui/daily/RewardView.h"
#include "ui/daily/SignView.h"

void DailyComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<RewardView>("RewardView");
    registry.Register<SignView>("SignView");
    registry.Register<RandomEventView>("RandomEventView");
    registry.Register<QteView>("QteView");
}

void DailyComponents::InstallDialogHandlers()
{
    DialogGate::SetGoldOfferHandler(&RandomEventView::ShowRequest);
    DialogGate::SetTapBonusHandler(&QteView::ShowRequest);
}
