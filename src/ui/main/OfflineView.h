#pragma once
// The offline-gold panel ("OfflineView"), opened after an absence that earned gold: how long the player
// was away and what the troupe earned meanwhile. Closing collects it once; a completed rewarded video
// collects it twice. Either way the wallet clears its offline gold, so one absence never pays twice.

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

class OfflineView : public engine::LayoutComponent<OfflineView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "OfflineView";
    static constexpr const char* AD_NAME_DOUBLE_OFFLINE = "double_offline";

    void Fields(engine::FieldVisitor& f)
    {
        f("m_goldText", m_goldText);
        f("m_leftTimeText", m_leftTimeText);
        f("m_closeBtn", m_closeBtn);
        f("m_doubleBtn", m_doubleBtn);
    }

    engine::Label* m_goldText = nullptr;
    // The length of the absence.
    engine::Label* m_leftTimeText = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_doubleBtn = nullptr;

    void Awake() override;
    // Fills both texts from the wallet's offline gold and shows the panel; called again while open, it
    // replaces the texts with the new figures.
    void Open();

private:
    void ClickClose();
    void ClickDouble();
    void Hide();
};
