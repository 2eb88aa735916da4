#pragma once
// One role's panel on the main screen (a row of its role list, copied from the role template once per
// role). Locked, it shows the role's silhouette, the unlock price, the unlock button and, when the role
// qualifies, the unlock-by-video button. Unlocked, it shows the portrait, name and level, the progress
// towards the next showdown milestone, the earning cycle (a filling bar with a countdown, or a speed text
// when the cycle is very short) and the level-up button for the shared step of LevelUpNumBtn. Covers lie
// over the unlock and level-up buttons while the gold is not enough; the buttons still call the role,
// which refuses. Tapping the portrait makes the role say a line in its own talk bubble; the room button
// opens the role's room.
//
// Sections: layout fields / life cycle / refreshes / buttons.
//
// The panel only shows: every price, count and rule comes from the role and the wallet.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/HeldRefresh.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "ui/common/TipInfoView.h"

#include <cstdint>

class Role;

class RoleView : public engine::LayoutComponent<RoleView>, public IEventReceiver
{
public:
    static constexpr const char* AD_NAME_UNLOCK_ROLE = "unlock_role";
    // Cycles this short or shorter show a speed text instead of a bar.
    static constexpr float ALWAYS_ADD_GOLD_TIME = 0.25f;
    // Cycles this long or longer show a countdown beside the bar.
    static constexpr float SHOW_COUNTDOWN_TIME = 3.0f;
    // Seconds a talk line stays up.
    static constexpr float SPEAK_TIME = 3.0f;
    // The level-up button's price text at the top level, and the tip of a press there.
    static constexpr const char* LEVEL_UP_MAX_KEY = "levelUpMax";
    static constexpr const char* MAX_LEVEL_TIP_KEY = "roleMaxLevel";

    // --- Layout fields
    void Fields(engine::FieldVisitor& f)
    {
        f("m_show", m_show);
        f("m_lock", m_lock);
        f("m_name", m_name);
        f("m_showImg", m_showImg);
        f("m_roomBtn", m_roomBtn);
        f("m_earningText", m_earningText);
        f("m_earningTimeText", m_earningTimeText);
        f("m_earningImg", m_earningImg);
        f("m_earningEffect", m_earningEffect);
        f("m_level", m_level);
        f("m_levelImg", m_levelImg);
        f("m_milestone", m_milestone);
        f("m_milestoneDone", m_milestoneDone);
        f("m_levelUpNumText", m_levelUpNumText);
        f("m_levelUpGoldText", m_levelUpGoldText);
        f("m_levelUpCoin", m_levelUpCoin);
        f("m_levelUpBtn", m_levelUpBtn);
        f("m_levelUpDisable", m_levelUpDisable);
        f("m_unLockGoldText", m_unLockGoldText);
        f("m_unLockBtn", m_unLockBtn);
        f("m_unLockDisable", m_unLockDisable);
        f("m_unlockImg", m_unlockImg);
        f("m_adUnlockBtn", m_adUnlockBtn);
        f("m_dialogView", m_dialogView);
    }

    // Everything of the unlocked state, and everything of the locked state.
    engine::GameObject* m_show = nullptr;
    engine::GameObject* m_lock = nullptr;
    engine::Label* m_name = nullptr;
    // The portrait; a button on its object makes the role talk.
    engine::Image* m_showImg = nullptr;
    engine::Button* m_roomBtn = nullptr;
    // Gold per cycle, or the speed text for very short cycles.
    engine::Label* m_earningText = nullptr;
    engine::Label* m_earningTimeText = nullptr;
    engine::Image* m_earningImg = nullptr;
    // Shown instead of the bar while the cycle is very short.
    engine::GameObject* m_earningEffect = nullptr;
    engine::Label* m_level = nullptr;
    // From the last reached showdown level to the next one.
    engine::Image* m_levelImg = nullptr;
    // The "Next showdown" caption and bar, and what stands in their place once every milestone is won.
    engine::GameObject* m_milestone = nullptr;
    engine::GameObject* m_milestoneDone = nullptr;
    engine::Label* m_levelUpNumText = nullptr;
    engine::Label* m_levelUpGoldText = nullptr;
    // The coin beside the price; hidden at the top level, where the price area reads MAX.
    engine::GameObject* m_levelUpCoin = nullptr;
    engine::Button* m_levelUpBtn = nullptr;
    engine::GameObject* m_levelUpDisable = nullptr;
    engine::Label* m_unLockGoldText = nullptr;
    engine::Button* m_unLockBtn = nullptr;
    engine::GameObject* m_unLockDisable = nullptr;
    engine::Image* m_unlockImg = nullptr;
    engine::Button* m_adUnlockBtn = nullptr;
    // The role's own talk bubble; the shared tip panel is never used for it.
    TipInfoView* m_dialogView = nullptr;

    // Run-time state: a copy starts with none of it (no role, not started, unregistered).
    // Set by the main screen right after it copies the template.
    engine::FreshOnCopy<Role*> m_role;
    engine::FreshOnCopy<bool> m_init;
    // Whole seconds last written into the countdown, so the text changes only when they do.
    engine::FreshOnCopy<std::int32_t> m_addGoldTime;
    // What a gold change refreshes, held while nobody watches the screen.
    engine::HeldRefresh m_goldRefresh;

    // --- Life cycle
    // Attaches the buttons, refreshes fully and registers for the events it follows.
    void Start() override;
    // The earning bar and countdown follow the role's cycle every frame (watched frames only), after
    // a gold refresh held since the last one.
    void Update() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;

    // --- Refreshes
    void Init(Role* role);
    // Full refresh; nothing while no role is set or before the panel started.
    void UiUpdate();
    // Whether the cycle is long enough to show as a bar.
    bool IsShowAddGoldBar() const;
    void UiUpdateLock();
    void UiUpdateUnlock();
    void UiUpdateAddGoldTime();
    // Price and count of the selected step, and the cover; nothing while the role is locked. At the top
    // level the price reads MAX and the cover stays.
    void UiUpdateLevelUpBtn();
    void UiUpdateLevelUpCover();
    void UiUpdateUnlockCover();
    // What depends on the gold: the cover of the button shown, and in Max mode its price and count.
    void UiUpdateForGold();

    // Fill of the milestone bar at `level` between the last reached milestone and the next one. With no
    // next milestone (all reached: next not above current) the bar is full.
    static float GetMilestoneFill(std::int32_t level, std::int32_t curLevel, std::int32_t nextLevel);
    // The level count the button shows for a price's count: 1 while Max finds not even one level
    // affordable (next to the price of one level), the count otherwise.
    static std::int32_t GetShownLevelUpCount(std::int32_t count);

    // --- Buttons
    void ClickUnlock();
    void ClickAdUnlock();
    void ClickLevelUp();
    // Only while the role is unlocked: one of the role's three lines, for SPEAK_TIME seconds.
    void ClickShowImg();
    void ClickRoomBtn();

private:
    // The role said no: the wallet is short (the row's feedback shows it, when the row has one), or
    // the role is at its top level (the "roleMaxLevel" tip).
    void Refused(engine::Button* button, bool atMaxLevel = false);

    EventSubscription m_events;
};
