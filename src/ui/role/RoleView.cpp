/*
 * Draws one role's panel and passes its button presses on. Init hands over the role and Start sets
 * m_init; until both have happened the refreshes, events and frames do nothing, so the two may
 * come in either order. After that OnEvent picks a full redraw or just the part that changed,
 * while Update moves the earning bar and its countdown. The click handlers ask the role,
 * LevelUpStep, the ad service or the room view to act and do not redraw the panel themselves.
 */
#include "ui/role/RoleView.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "economy/Role.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "features/battle/BattleManager.h"
#include "services/AdManager.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"
#include "ui/role/LevelUpNumBtn.h"
#include "ui/role/LevelUpStep.h"
#include "ui/role/RoleFeedback.h"
#include "ui/room/RoomView.h"

#include <cmath>
#include <string>

namespace
{

// Every event a role panel follows; OnEvent says what each one refreshes.
constexpr std::int32_t ROLE_VIEW_EVENTS[] = {
    GE_GOLD_CHANGED,       GE_ROLE_UNLOCKED,    GE_ROLE_LEVEL_UP, GE_LEVEL_UP_TYPE_CHANGED,
    GE_INVEST_CHANGED,     GE_BATTLE_COMPLETED, GE_JITIAN_DONE,   GE_DOUBLE_GOLD_STATE_CHANGED,
    GE_ROLE_CARD_LEVEL_UP, GE_TEXTS_CHANGED,
};

constexpr const char* ROLE_SHADOW_PATH = "Image/roleShadow";
constexpr const char* TALK_KEY = "Talk";
constexpr int TALK_LINES = 3;

// Leaves an object alone when its own flag is already right, so frequent refreshes do not switch
// it again and again; null is ignored.
void SetVisible(engine::GameObject* object, bool visible)
{
    if (object && object->ActiveSelf() != visible)
        object->SetActive(visible);
}

// For a button, image or label: the whole object it sits on is switched, with everything else on
// it.
void SetVisible(engine::Component* component, bool visible)
{
    if (component)
        SetVisible(&component->Owner(), visible);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Life cycle

void RoleView::Start()
{
    // The bar and the countdown follow the role's cycle; nothing else depends on them.
    SetFeedsScreenOnly(true);
    // From here UiUpdate draws; an Init that came earlier only stored the role, and the call at
    // the end of Start makes up for it.
    m_init = true;
    m_unLockBtn->AddListener([this] { ClickUnlock(); });
    m_levelUpBtn->AddListener([this] { ClickLevelUp(); });
    m_adUnlockBtn->AddListener([this] { ClickAdUnlock(); });
    if (auto* portrait = m_showImg->Owner().GetComponent<engine::Button>())
        portrait->AddListener([this] { ClickShowImg(); });
    m_roomBtn->AddListener([this] { ClickRoomBtn(); });
    UiUpdate();
    m_events.Listen(this, ROLE_VIEW_EVENTS);
}

void RoleView::Update()
{
    if (!m_init || !m_role)
        return;
    // Comes before the lock test because a locked role's unlock cover depends on gold too.
    if (m_goldRefresh.TakeHeld())
        UiUpdateForGold();
    if (m_role->IsLock())
        return;
    if (IsShowAddGoldBar())
        UiUpdateAddGoldTime();
}

void RoleView::OnDestroy()
{
    m_events.Clear();
}

void RoleView::OnEvent(GameEvent& e)
{
    if (!m_init || !m_role)
        return;
    switch (e.GetEventType())
    {
    case GE_GOLD_CHANGED:
        // When Now() says no, the refresh waits for Update, which asks TakeHeld(), so a burst of
        // gold changes need not redraw each time.
        if (m_goldRefresh.Now())
            UiUpdateForGold();
        break;
    case GE_ROLE_LEVEL_UP:
    case GE_ROLE_CARD_LEVEL_UP:
        // Parameter 0 is the role type, so a level-up of another role leaves this panel as it is.
        if (e.GetParamDataByIndex(0) == m_role->GetRoleType())
            UiUpdate();
        break;
    case GE_ROLE_UNLOCKED:
    case GE_INVEST_CHANGED:
    case GE_BATTLE_COMPLETED:
    case GE_JITIAN_DONE:
    case GE_DOUBLE_GOLD_STATE_CHANGED:
    case GE_TEXTS_CHANGED:
        // These change what every role shows (the next role's ad offer, bonuses, levels after a tour).
        UiUpdate();
        break;
    case GE_LEVEL_UP_TYPE_CHANGED:
        // The step touches the button alone; a locked role is turned away inside.
        UiUpdateLevelUpBtn();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------------------------------------
// Refreshes

void RoleView::Init(Role* role)
{
    m_role = role;
    UiUpdate();
}

void RoleView::UiUpdate()
{
    if (!m_role || !m_init)
        return;
    const bool locked = m_role->IsLock();
    SetVisible(m_show, !locked);
    SetVisible(m_lock, locked);
    const std::int32_t type = m_role->GetRoleType();
    m_showImg->SetSprite(GameTools::GetRoleImage(type));
    if (locked)
        m_unlockImg->SetSpritePath(ROLE_SHADOW_PATH + std::to_string(type));
    m_name->SetText(m_role->GetName());
    if (locked)
        UiUpdateLock();
    else
        UiUpdateUnlock();
}

bool RoleView::IsShowAddGoldBar() const
{
    // Strictly longer: a cycle of exactly ALWAYS_ADD_GOLD_TIME already counts as steady earning.
    return m_role && m_role->GetAddGoldTotalTime() > ALWAYS_ADD_GOLD_TIME;
}

void RoleView::UiUpdateLock()
{
    m_unLockGoldText->SetText(m_role->GetUnlockGold().ToString());
    SetVisible(m_adUnlockBtn, m_role->IsCanAdUnlock());
    UiUpdateUnlockCover();
}

void RoleView::UiUpdateUnlock()
{
    m_level->SetText(Language::GetContent("roleLevel", {m_role->GetLevel()}));

    m_levelImg->SetFillAmount(
        GetMilestoneFill(m_role->GetLevel(), BattleManager::Instance().GetCurrentLevel(m_role->GetRoleType()),
                         BattleManager::Instance().GetNextLevel(m_role->GetRoleType())));
    const bool nextBattle = BattleManager::Instance().HasNextLevel(m_role->GetRoleType());
    SetVisible(m_milestone, nextBattle);
    SetVisible(m_milestoneDone, !nextBattle);

    if (IsShowAddGoldBar())
    {
        SetVisible(m_earningImg, true);
        // Shown for now; UiUpdateAddGoldTime below hides it again when the cycle is shorter than
        // SHOW_COUNTDOWN_TIME.
        SetVisible(m_earningTimeText, true);
        SetVisible(m_earningEffect, false);
        m_earningText->SetText(m_role->GetAddGold().ToString());
        // A full refresh always writes the countdown, so a panel never shows a stale or layout text.
        m_addGoldTime = -1;
        UiUpdateAddGoldTime();
    }
    else
    {
        SetVisible(m_earningImg, false);
        SetVisible(m_earningTimeText, false);
        SetVisible(m_earningEffect, true);
        // The gold per second, the role's share of the wallet's income figure, which this text must
        // agree with. At exactly ALWAYS_ADD_GOLD_TIME this is four cycles' gold.
        m_earningText->SetText(Language::GetContent("addGoldSpeed", {m_role->GetIncomePerSecond()}));
    }
    UiUpdateLevelUpBtn();
}

void RoleView::UiUpdateAddGoldTime()
{
    const float total = m_role->GetAddGoldTotalTime();
    const float elapsed = m_role->GetAddGoldTime();
    if (total >= SHOW_COUNTDOWN_TIME)
    {
        SetVisible(m_earningTimeText, true);
        // Rounded up, so 2.8 s left reads as 3 and 0 appears only once the cycle is over.
        const auto seconds = static_cast<std::int32_t>(std::ceil(total - elapsed));
        // The text is written when the whole second changes, not at each frame.
        if (seconds != m_addGoldTime)
        {
            m_addGoldTime = seconds;
            m_earningTimeText->SetText(CommonTools::GetTimeString(static_cast<float>(seconds)));
        }
    }
    else
    {
        SetVisible(m_earningTimeText, false);
    }
    // A total of 0 would divide by zero, so the bar counts as full.
    m_earningImg->SetFillAmount(total > 0.0f ? elapsed / total : 1.0f);
}

std::int32_t RoleView::GetShownLevelUpCount(std::int32_t count)
{
    // With nothing affordable the Max button still offers one level, at the price of one level.
    return count > 0 ? count : 1;
}

void RoleView::UiUpdateLevelUpBtn()
{
    if (!m_role || !m_init || m_role->IsLock())
        return;
    const bool top = m_role->IsMaxLevel();
    SetVisible(m_levelUpCoin, !top);
    if (top)
    {
        // Nothing left to buy: the price reads MAX, no level count, and the button stays covered.
        m_levelUpGoldText->SetText(Language::GetContent(LEVEL_UP_MAX_KEY));
        m_levelUpNumText->SetText("");
        SetVisible(m_levelUpDisable, true);
        return;
    }
    // Price and count come from one quote, so the label, the count and the cover agree.
    RoleLevelUpCost::Price price = LevelUpStep::Price(*m_role, LevelUpNumBtn::m_levelUpType);
    m_levelUpGoldText->SetText(price.gold.ToString());
    m_levelUpNumText->SetText(Language::GetContent("roleFeed", {GetShownLevelUpCount(price.count)}));
    SetVisible(m_levelUpDisable, !MainManager::Instance().IsGoldEnough(price.gold));
}

// The light refresh for the fixed steps and Milestone: their price does not move with the gold, so
// the texts stay and only the cover is set. Its test must match the one in UiUpdateLevelUpBtn, or
// the cover would flip between the two refreshes.
void RoleView::UiUpdateLevelUpCover()
{
    if (!m_role || !m_init || m_role->IsLock())
        return;
    if (m_role->IsMaxLevel())
    {
        SetVisible(m_levelUpDisable, true);
        return;
    }
    const BigNumber price = LevelUpStep::Price(*m_role, LevelUpNumBtn::m_levelUpType).gold;
    SetVisible(m_levelUpDisable, !MainManager::Instance().IsGoldEnough(price));
}

void RoleView::UiUpdateForGold()
{
    // Gold moves all the time: only what depends on it, the covers (and in Max mode the price and count
    // themselves).
    if (m_role->IsLock())
        UiUpdateUnlockCover();
    else if (LevelUpNumBtn::m_levelUpType == LevelUpNumBtn::LevelUpType::Max)
        UiUpdateLevelUpBtn();
    else
        UiUpdateLevelUpCover();
}

void RoleView::UiUpdateUnlockCover()
{
    if (!m_role || !m_init)
        return;
    SetVisible(m_unLockDisable, !MainManager::Instance().IsGoldEnough(m_role->GetUnlockGold()));
}

float RoleView::GetMilestoneFill(std::int32_t level, std::int32_t curLevel, std::int32_t nextLevel)
{
    // Every milestone reached: nothing left to fill towards, so the bar stays full.
    if (nextLevel <= curLevel)
        return 1.0f;
    // Progress from the last milestone to the next: level 30 between 25 and 50 gives 5 / 25 = 0.2.
    // The casts keep the division from dropping to 0.
    const float fill = static_cast<float>(level - curLevel) / static_cast<float>(nextLevel - curLevel);
    // A level outside the two milestones would otherwise give a fill below 0 or above 1.
    return fill < 0.0f ? 0.0f : (fill > 1.0f ? 1.0f : fill);
}

// ------------------------------------------------------------------------------------------------
// Buttons

void RoleView::ClickUnlock()
{
    // False asks for the unlock paid in gold, true in ClickAdUnlock for the one earned by an ad.
    if (m_role && !m_role->TryUnlock(false))
        Refused(m_unLockBtn);
}

void RoleView::ClickAdUnlock()
{
    if (!m_role || !GameTools::IsRewardedReady())
        return;
    Role* role = m_role; // roles live for the whole run
    // The callback holds the role and not this view, so it does not depend on the panel still
    // being there when the ad ends.
    AdManager::Instance().ShowRewarded(
        AD_NAME_UNLOCK_ROLE, [role] { role->TryUnlock(true); }, nullptr);
}

void RoleView::ClickLevelUp()
{
    // The top level is looked up only after a failed purchase, to choose between the two refusals.
    if (m_role && !LevelUpStep::Buy(*m_role, LevelUpNumBtn::m_levelUpType))
        Refused(m_levelUpBtn, m_role->IsMaxLevel());
}

void RoleView::Refused(engine::Button* button, bool atMaxLevel)
{
    // May be null: then a lack of gold passes in silence, while the top level still gets its tip.
    auto* feedback = Owner().GetComponent<RoleFeedback>();
    if (atMaxLevel)
    {
        // Waiting for gold would not help: the tip says why, with or without the row's feedback.
        if (feedback)
            feedback->RefuseAtMaxLevel();
        else if (TipInfoView* tip = TipInfoView::GetInstance())
            tip->ShowInfoByLanguageKey(MAX_LEVEL_TIP_KEY, RoleFeedback::REFUSED_TIP_TIME);
        return;
    }
    if (feedback)
        feedback->Refuse(button);
}

void RoleView::ClickShowImg()
{
    if (!m_role || m_role->IsLock() || !m_dialogView)
        return;
    const std::int32_t line = m_role->GetRoleType() * 100 + engine::Runtime::Random().Int(1, TALK_LINES);
    m_dialogView->ShowInfoByLanguageKey(TALK_KEY + std::to_string(line), SPEAK_TIME);
}

void RoleView::ClickRoomBtn()
{
    if (!m_role)
        return;
    if (RoomView* room = RoomView::GetInstance())
        room->Show(m_role->GetRoleType());
}
