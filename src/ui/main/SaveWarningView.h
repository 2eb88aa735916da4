#pragma once
// The banner that tells the player progress is not being saved ("SaveWarningView" under the UI root):
// shown from the first refused flush (a full disk, a save made read-only) until a flush succeeds again.
// Its object must be visible at scene start so that the component starts and registers; it then hides
// itself while saves work.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/LayoutComponent.h"

class SaveWarningView : public engine::LayoutComponent<SaveWarningView>, public IEventReceiver
{
public:
    void Fields(engine::FieldVisitor&) {}

    void Start() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;
    void UiUpdate();

private:
    // A copy starts unregistered.
    EventSubscription m_events;
};
