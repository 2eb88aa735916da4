/*
 * Ties each settings component class to the name string under which the registry knows it: the
 * panel, its opener and the saves panel.
 */
#include "ui/settings/SettingsComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/settings/SavesView.h"
#include "ui/settings/SettingsEntry.h"
#include "ui/settings/SettingsView.h"

void SettingsComponents::Register(engine::ComponentRegistry& registry)
{
    registry.Register<SettingsView>("SettingsView");
    registry.Register<SettingsEntry>("SettingsEntry");
    registry.Register<SavesView>("SavesView");
}
