#pragma once
// The game's home screen, always visible in the game scene: the wallet (gold, diamonds), the player's
// title and name, the double-gold time left, the ten role panels in a scrolling list and the buttons
// that open every feature panel. It opens the offline-gold panel after an absence and saves the game
// when the application is paused or quits.
//
// Sections: layout fields / life cycle / refreshes / panel lookups / buttons.
//
// Feature buttons open panels that later parts of the game bring. A feature button is shown only while
// its panel exists under the UI root (the table FEATURE_BUTTONS in MainView.cpp decides, in one place);
// the rest of the screen works without them.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/HeldRefresh.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "engine/UpdateClock.h"

#include <cstdint>

class DoubleGoldTimeView;
class InfoView;
class OfflineView;

class MainView : public engine::LayoutComponent<MainView>, public IEventReceiver
{
public:
    // Seconds between refreshes of the double-gold label.
    static constexpr float UPDATE_TIME = 1.0f;
    static constexpr const char* E_TIME_ZERO = "00:00:00";
    static constexpr const char* GAME_OBJECT_NAME = "MainView";

    // --- Layout fields
    void Fields(engine::FieldVisitor& f)
    {
        f("m_gold", m_gold);
        f("m_diamond", m_diamond);
        f("m_title", m_title);
        f("m_name", m_name);
        f("m_doubleGoldTime", m_doubleGoldTime);
        f("m_doubleGoldEffect", m_doubleGoldEffect);
        f("m_doubleGoldTimeBtn", m_doubleGoldTimeBtn);
        f("m_addDiamondBtn", m_addDiamondBtn);
        f("m_addDiamondBtn2", m_addDiamondBtn2);
        f("m_roleTemplate", m_roleTemplate);
        f("m_roleView", m_roleView);
        f("m_investBtn", m_investBtn);
        f("m_battleBtn", m_battleBtn);
        f("m_jitianBtn", m_jitianBtn);
        f("m_shopBtn", m_shopBtn);
        f("m_rankBtn", m_rankBtn);
        f("m_taskBtn", m_taskBtn);
        f("m_matchBtn", m_matchBtn);
        f("m_infoBtn", m_infoBtn);
        f("m_rewardBtn", m_rewardBtn);
        f("m_changeNameBtn", m_changeNameBtn);
        f("m_signBtn", m_signBtn);
        f("m_1hourBtn", m_1hourBtn);
        f("m_8hourBtn", m_8hourBtn);
    }

    engine::Label* m_gold = nullptr;
    engine::Label* m_diamond = nullptr;
    engine::Label* m_title = nullptr;
    engine::Label* m_name = nullptr;
    engine::Label* m_doubleGoldTime = nullptr;
    // Shown while no double-gold time is left, as an invitation to the offer.
    engine::GameObject* m_doubleGoldEffect = nullptr;
    engine::Button* m_doubleGoldTimeBtn = nullptr;
    engine::Button* m_addDiamondBtn = nullptr;
    engine::Button* m_addDiamondBtn2 = nullptr;
    // A hidden role panel, copied once per role into m_roleView.
    engine::GameObject* m_roleTemplate = nullptr;
    engine::GameObject* m_roleView = nullptr;
    engine::Button* m_investBtn = nullptr;
    engine::Button* m_battleBtn = nullptr;
    engine::Button* m_jitianBtn = nullptr;
    engine::Button* m_shopBtn = nullptr; // the boxes
    engine::Button* m_rankBtn = nullptr;
    engine::Button* m_taskBtn = nullptr;
    engine::Button* m_matchBtn = nullptr;
    engine::Button* m_infoBtn = nullptr;
    engine::Button* m_rewardBtn = nullptr;
    engine::Button* m_changeNameBtn = nullptr;
    engine::Button* m_signBtn = nullptr;
    engine::Button* m_1hourBtn = nullptr;
    engine::Button* m_8hourBtn = nullptr;

    // --- Life cycle
    void Start() override;
    // Labels only: skipped in frames nobody looks at, with the timer's time still counted.
    void Update() override;
    void OnDisable() override { m_clock.Stop(); }
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;
    // Pause saves; resume measures the absence and opens the offline panel when it earned gold.
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // --- Refreshes
    // The double-gold label and effect; also called by the wallet right after a saved double-gold change.
    void UiUpdateDoubleGoldTime();
    // Opens the offline panel when the wallet has offline gold waiting.
    void InitOffLineView();
    void UiUpdateGold();
    void UiUpdateDiamond();
    void UiUpdateTitle();
    void UiUpdateName();
    // Shows each feature button whose panel exists (and the sign-in button only while signing in is due).
    void UiUpdateFeatureButtons();

    // --- Panel lookups, cached; null when the panel is not in the scene.
    OfflineView* GetOfflineView();
    InfoView* GetInfoView();
    DoubleGoldTimeView* GetDoubleGoldTimeView();
    // The prestige panel's object "JitianView" (its class comes with the prestige screens).
    engine::GameObject* GetJitanView();

    // The role panels built at start, in role order.
    int RolePanelCount() const;

    // Whether the UI root has a panel of that object name (hidden panels count).
    static bool HasPanel(const char* panelName);

    engine::FreshOnCopy<float> m_updateTime;
    engine::UpdateClock m_clock;
    // The gold label, held while nobody watches the screen.
    engine::HeldRefresh m_goldRefresh;

private:
    void AttachListeners();
    void BuildRolePanels();
    // Plays the button sound, then shows the feature panel of that object name.
    void OpenFeaturePanel(const char* panelName);
    void ClickAddDiamond();
    void ClickInfo();
    void ClickDoubleGoldTime();
    void ClickChangeName();
    void ClickMatch();
    // Free gold: `hours` of the current income.
    void ClickAddHours(double hours);

    // Run-time state: a copy starts unregistered, with empty panel caches.
    engine::FreshOnCopy<OfflineView*> m_offlineView;
    engine::FreshOnCopy<engine::GameObject*> m_jitianView;
    engine::FreshOnCopy<InfoView*> m_infoView;
    engine::FreshOnCopy<DoubleGoldTimeView*> m_doubleGoldTimeView;
    EventSubscription m_events;
    engine::FreshOnCopy<bool> m_started;
};
