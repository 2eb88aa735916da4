/*
 * Runs the main screen: its currency, title and name labels, the feature buttons, the role panels
 * and the panels opened from here. Start wires the buttons and draws everything once before it
 * subscribes to MAIN_VIEW_EVENTS. From then on OnEvent redraws the part an event touches, while
 * Update draws held gold changes and the double-gold countdown. Panels are looked up by name among
 * the root's children, so a click whose panel is missing only plays its sound.
 */
#include "ui/main/MainView.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "features/sign/SignManager.h"
#include "features/titles/TitleManager.h"
#include "ui/common/BaseView.h"
#include "ui/common/GameTools.h"
#include "ui/common/SoundManager.h"
#include "ui/common/TipInfoView.h"
#include "ui/main/DoubleGoldTimeView.h"
#include "ui/main/InfoView.h"
#include "ui/main/MasterNameView.h"
#include "ui/main/OfflineView.h"
#include "ui/role/RoleView.h"
#include "ui/shop/ShopView.h"

#include <array>

namespace
{

// Each id here needs a case in OnEvent; without one it falls to the default and redraws nothing.
constexpr std::int32_t MAIN_VIEW_EVENTS[] = {
    GE_GOLD_CHANGED,
    GE_DIAMOND_CHANGED,
    GE_TITLE_CHANGED,
    GE_MASTER_NAME_CHANGED,
    GE_SIGN_CHANGED,
    GE_TEXTS_CHANGED,
    // The doubling's start and end, and a saved change of its time, show at once.
    GE_DOUBLE_GOLD_STATE_CHANGED,
    GE_DOUBLE_GOLD_TIME_SAVED,
};

constexpr float MATCH_TIP_TIME = 2.0f;

// The feature buttons and the panel each opens. A button is shown only while its panel is part of the
// scene, so a feature arrives on the main screen with its panel and no button is ever dead. A feature
// whose panel needs more than being shown (a refresh, a first page) does that when it becomes visible.
struct FeatureButton
{
    // A pointer to a member, not to a button: the table is a shared constant, and each MainView
    // finds its own button with this->*button.
    engine::Button* MainView::*button;
    const char* panel;
};

// m_shopBtn opens the box panel; the diamond shop is reached through ClickAddDiamond. Keep the
// size equal to the number of rows: a spare entry would hold a null member pointer, which the
// loops over the table would follow.
constexpr std::array<FeatureButton, 8> FEATURE_BUTTONS = {{
    {&MainView::m_investBtn, "InvestView"},
    {&MainView::m_battleBtn, "BattleView"},
    {&MainView::m_jitianBtn, "JitianView"},
    {&MainView::m_shopBtn, "BoxView"},
    {&MainView::m_rankBtn, "RankView"},
    {&MainView::m_taskBtn, "TaskView"},
    {&MainView::m_rewardBtn, "RewardView"},
    {&MainView::m_signBtn, "SignView"},
}};

engine::GameObject* RootChild(const char* name)
{
    engine::GameObject* root = BaseView::GetRoot();
    return root ? root->FindChild(name) : nullptr;
}

// Returns the cached component while neither it nor its owner is destroyed, and otherwise searches
// the root again. The cache is a reference, so the result is stored for the caller; a failed
// search stores null and the next call tries again, which lets a panel that appears later be
// found.
template <typename T> T* LookUpPanel(T*& cache, const char* name)
{
    if (cache && !cache->IsDestroyed() && !cache->Owner().IsDestroyed())
        return cache;
    cache = nullptr;
    if (engine::GameObject* panel = RootChild(name))
        cache = panel->GetComponent<T>();
    return cache;
}

void SetButtonVisible(engine::Button* button, bool visible)
{
    if (button)
        button->Owner().SetActive(visible);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Life cycle

void MainView::Start()
{
    AttachListeners();
    UiUpdateGold();
    UiUpdateDiamond();
    UiUpdateTitle();
    UiUpdateName();
    UiUpdateFeatureButtons();
    BuildRolePanels();
    InitOffLineView();
    UiUpdateDoubleGoldTime();
    // Subscribed only after the first full draw, so OnEvent does not run before the role panels
    // exist.
    m_events.Listen(this, MAIN_VIEW_EVENTS);
    SoundManager::PlayMusic();
    // Its Update refreshes labels only.
    SetFeedsScreenOnly(true);
    m_started = true;
}

void MainView::Update()
{
    // Draws a gold change that OnEvent could not draw at the time.
    if (m_goldRefresh.TakeHeld())
        UiUpdateGold();
    m_updateTime += m_clock.Take();
    if (m_updateTime >= UPDATE_TIME)
    {
        // The remainder carries over, so a long frame is followed by a prompt second refresh.
        m_updateTime -= UPDATE_TIME;
        // At most one refresh a frame: with 2.5 periods gathered, 1.5 remain and the next frame
        // refreshes again.
        UiUpdateDoubleGoldTime();
    }
}

void MainView::OnDestroy()
{
    m_events.Clear();
}

void MainView::OnEvent(GameEvent& e)
{
    switch (e.GetEventType())
    {
    case GE_GOLD_CHANGED:
        // When Now refuses, the change is not lost: Update picks it up through TakeHeld.
        if (m_goldRefresh.Now())
            UiUpdateGold();
        break;
    case GE_DIAMOND_CHANGED:
        UiUpdateDiamond();
        break;
    case GE_TITLE_CHANGED:
        UiUpdateTitle();
        break;
    case GE_MASTER_NAME_CHANGED:
        UiUpdateName();
        break;
    case GE_SIGN_CHANGED:
        UiUpdateFeatureButtons();
        break;
    case GE_DOUBLE_GOLD_STATE_CHANGED:
    case GE_DOUBLE_GOLD_TIME_SAVED:
        UiUpdateDoubleGoldTime();
        break;
    case GE_TEXTS_CHANGED:
        UiUpdateGold();
        UiUpdateDiamond();
        UiUpdateTitle();
        UiUpdateName();
        break;
    default:
        break;
    }
}

void MainView::OnApplicationPause(bool paused)
{
    MainManager& wallet = MainManager::Instance();
    // Until the wallet is initialised neither branch runs: pausing does not save and resuming does
    // not look for offline gold.
    if (!wallet.HasInit())
        return;
    if (paused)
    {
        SaveDataTools::Save();
        return;
    }
    // Has to come before InitOffLineView, which opens the panel only if the wallet reports offline
    // gold.
    wallet.CheckOfflineGold();
    InitOffLineView();
}

void MainView::OnApplicationQuit()
{
    SaveDataTools::Save();
}

void MainView::BuildRolePanels()
{
    if (!m_roleTemplate || !m_roleView)
        return;
    for (const auto& role : MainManager::Instance().GetRoles())
    {
        engine::GameObject* panel = engine::GameObject::Instantiate(*m_roleTemplate, m_roleView);
        if (!panel)
        {
            // Stops at the first failure instead of logging the same error for each role that is
            // left.
            engine::Log::Error("MainView: the role template {} could not be copied", m_roleTemplate->Path());
            return;
        }
        // KeyboardControls finds the panels by this name: role type 3 becomes "Role3", which the
        // key 3 looks for.
        panel->SetName("Role" + std::to_string(role->GetRoleType()));
        if (auto* view = panel->GetComponent<RoleView>())
        {
            // The pointer is borrowed: the wallet's list goes on owning the role, which must
            // outlive the panel. It is set before UiUpdate so that the first draw has its role.
            view->m_role = role.get();
            view->UiUpdate();
        }
        panel->Transform().scale = {1.0f, 1.0f};
        // The template itself stays hidden; its copies are the visible panels.
        panel->SetActive(true);
    }
}

int MainView::RolePanelCount() const
{
    if (!m_roleView)
        return 0;
    int count = 0;
    // The template may lie in the same container, and destroyed children may still be listed;
    // neither counts. Ten copies beside the template give 10.
    for (const auto& child : m_roleView->Children())
        if (!child->IsDestroyed() && child.get() != m_roleTemplate)
            ++count;
    return count;
}

// ------------------------------------------------------------------------------------------------
// Refreshes

void MainView::UiUpdateDoubleGoldTime()
{
    const MainManager& wallet = MainManager::Instance();
    const float seconds = wallet.GetDoubleGoldTime();
    const bool running = wallet.IsDoubleGoldTime();
    if (m_doubleGoldTime)
        m_doubleGoldTime->SetText(running ? CommonTools::GetTimeString(seconds) : E_TIME_ZERO);
    // The reverse of the label: the effect shows while no doubling runs and goes off when one
    // starts.
    if (m_doubleGoldEffect)
        m_doubleGoldEffect->SetActive(!running);
}

void MainView::InitOffLineView()
{
    // Called at start and on every resume, so having no offline gold is an ordinary case and opens
    // nothing.
    if (!MainManager::Instance().HasOffLineGold())
        return;
    if (OfflineView* view = GetOfflineView())
        view->Open();
}

void MainView::UiUpdateGold()
{
    if (m_gold)
    {
        m_gold->SetText(MainManager::Instance().GetGold().ToString());
    }
}

void MainView::UiUpdateDiamond()
{
    if (m_diamond)
        m_diamond->SetText(GameTools::GetCountString(MainManager::Instance().GetDiamond()));
}

void MainView::UiUpdateTitle()
{
    // The language key is built from the number: current title 3 looks up "Title3".
    if (m_title)
        m_title->SetText(
            Language::GetContent("Title" + std::to_string(TitleManager::Instance().GetCurTitle())));
}

void MainView::UiUpdateName()
{
    if (m_name)
        m_name->SetText(MainManager::Instance().GetMasterName());
}

void MainView::UiUpdateFeatureButtons()
{
    // Runs at Start and on GE_SIGN_CHANGED, so a panel added to the root in between shows its
    // button only at the next of these.
    for (const FeatureButton& feature : FEATURE_BUTTONS)
    {
        bool visible = HasPanel(feature.panel);
        // The sign-in button also waits for the day's sign-in to be due.
        if (feature.button == &MainView::m_signBtn)
            visible = visible && !SignManager::Instance().HasSigned();
        SetButtonVisible(this->*feature.button, visible);
    }
}

bool MainView::HasPanel(const char* panelName)
{
    // Asks whether the panel exists, not whether it is open.
    return RootChild(panelName) != nullptr;
}

// ------------------------------------------------------------------------------------------------
// Panel lookups

OfflineView* MainView::GetOfflineView()
{
    // Get gives access to the stored pointer itself, so LookUpPanel can write the new result back
    // into the member.
    return LookUpPanel(m_offlineView.Get(), "OfflineView");
}

InfoView* MainView::GetInfoView()
{
    return LookUpPanel(m_infoView.Get(), "InfoView");
}

DoubleGoldTimeView* MainView::GetDoubleGoldTimeView()
{
    return LookUpPanel(m_doubleGoldTimeView.Get(), "DoubleGoldTimeView");
}

engine::GameObject* MainView::GetJitanView()
{
    // This panel is held as a plain object, not as a component, so it has its own check in place
    // of LookUpPanel.
    if (m_jitianView && !m_jitianView->IsDestroyed())
        return m_jitianView;
    m_jitianView = RootChild("JitianView");
    return m_jitianView;
}

// ------------------------------------------------------------------------------------------------
// Buttons

void MainView::AttachListeners()
{
    // A feature button missing from the layout is skipped. The lambda copies the panel name's
    // pointer, which points to a string literal and so stays valid after the loop.
    for (const FeatureButton& feature : FEATURE_BUTTONS)
        if (engine::Button* button = this->*feature.button)
            button->AddListener([this, panel = feature.panel] { OpenFeaturePanel(panel); });
    // From here on the buttons are used without a null check, so the layout has to supply them.
    m_addDiamondBtn->AddListener([this] { ClickAddDiamond(); });
    m_addDiamondBtn2->AddListener([this] { ClickAddDiamond(); });
    m_infoBtn->AddListener([this] { ClickInfo(); });
    m_doubleGoldTimeBtn->AddListener([this] { ClickDoubleGoldTime(); });
    m_changeNameBtn->AddListener([this] { ClickChangeName(); });
    m_matchBtn->AddListener([this] { ClickMatch(); });
    m_1hourBtn->AddListener([this] { ClickAddHours(1.0); });
    m_8hourBtn->AddListener([this] { ClickAddHours(8.0); });
}

void MainView::OpenFeaturePanel(const char* panelName)
{
    SoundManager::PlaySfx("button");
    if (engine::GameObject* panel = RootChild(panelName))
        panel->SetActive(true);
}

void MainView::ClickAddDiamond()
{
    SoundManager::PlaySfx("button");
    if (ShopView* shop = ShopView::GetInstance())
        shop->SetActive(true);
}

void MainView::ClickInfo()
{
    SoundManager::PlaySfx("button");
    // Goes through the view's own SetActive, not the owner's, because that is what reads the
    // figures before showing them.
    if (InfoView* view = GetInfoView())
        view->SetActive(true);
}

void MainView::ClickDoubleGoldTime()
{
    SoundManager::PlaySfx("button");
    if (DoubleGoldTimeView* view = GetDoubleGoldTimeView())
        view->SetActive(true);
}

void MainView::ClickChangeName()
{
    SoundManager::PlaySfx("button");
    if (MasterNameView* view = MasterNameView::GetInstance())
        view->SetActive(true);
}

void MainView::ClickMatch()
{
    SoundManager::PlaySfx("button");
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfoByLanguageKey("matchInfo", MATCH_TIP_TIME);
}

void MainView::ClickAddHours(double hours)
{
    // AttachListeners passes 1.0 or 8.0 hours. No label is redrawn here; the gold label follows
    // GE_GOLD_CHANGED.
    MainManager::Instance().AddIncomeHours(hours);
}
