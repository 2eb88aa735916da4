/*
 * Shows how far the player is from the next prestige and passes a permitted press on to the
 * confirmation panel. OnEnable writes the current level and multiplier, then UiUpdate reads the
 * conditions from JitianManager and the gold and income from MainManager; Update repeats only
 * UiUpdate. The static helpers turn amounts into waiting times and factors into text, and
 * TellRefusal is shared with the confirmation panel.
 */
#include "ui/jitian/JitianView.h"

#include "core/BigNumber.h"
#include "core/CommonTools.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Engine.h"
#include "engine/StaticResets.h"
#include "features/jitian/JitianManager.h"
#include "ui/common/GameTools.h"
#include "ui/common/TipInfoView.h"
#include "ui/jitian/JitianConfirmView.h"

#include <cmath>
#include <cstdio>
#include <optional>

JitianView* JitianView::m_instance = engine::StaticResets::Registered<JitianView*>(
    engine::StaticResets::Layer::Game, [] { m_instance = nullptr; }, nullptr);

namespace
{

// Accepts null, so a layout may leave out any of the condition blocks.
void SetVisible(engine::GameObject* object, bool visible)
{
    if (object)
        object->SetActive(visible);
}

} // namespace

JitianView::~JitianView()
{
    if (m_instance == this)
        m_instance = nullptr;
}

JitianView* JitianView::GetInstance()
{
    return CachedInstance(m_instance, GAME_OBJECT_NAME);
}

void JitianView::Awake()
{
    m_closeBtn->AddListener([this] { SetActive(false); });
    m_speedUpBtn->AddListener([this] { ClickSpeedUp(); });
    m_jitianBtn->AddListener([this] { ClickJitian(); });
}

void JitianView::OnEnable()
{
    JitianManager& jitian = JitianManager::Instance();
    // Level and multiplier are written only here, so a change while the panel is open shows at its
    // next opening.
    m_curSlText->SetText(jitian.GetCurSl().ToString());
    m_curBuffText->SetText(
        Language::GetContent("jitianBuff", {GameTools::GetFactorString(jitian.GetCurBuff())}));
    m_updateTime = 0.0f;
    UiUpdate();
}

void JitianView::Update()
{
    m_updateTime += engine::Engine::DeltaTime();
    // At most one refresh per frame: after a 2.5 s frame 1.5 s remain, and the next frame
    // refreshes again.
    if (m_updateTime >= UPDATE_TIME)
    {
        // The remainder carries over.
        m_updateTime -= UPDATE_TIME;
        UiUpdate();
    }
}

void JitianView::UiUpdate()
{
    JitianManager& jitian = JitianManager::Instance();
    const MainManager& wallet = MainManager::Instance();

    const bool timeReady = jitian.IsTimeEnough();
    SetVisible(m_isTimeReady, timeReady);
    SetVisible(m_isTimeNotReady, !timeReady);
    m_leftTimeText->SetText(timeReady
                                ? CommonTools::GetTimeString(0.0f)
                                : CommonTools::GetTimeString(static_cast<float>(jitian.GetLeftJitianTime())));
    SetVisible(&m_speedUpBtn->Owner(), !timeReady);

    const BigNumber income = wallet.GetIncomePerSecond();
    m_addGoldSpeedText->SetText(Language::GetContent("curIncome", {income}));

    const bool goldReady = jitian.IsGoldEnough();
    SetVisible(m_isGoldReady, goldReady);
    SetVisible(m_isGoldNotReady, !goldReady);

    const bool bracketReady = jitian.HasBracket();
    SetVisible(m_isBracketReady, bracketReady);
    SetVisible(m_isBracketNotReady, !bracketReady);
    m_bracketText->SetText(bracketReady ? "" : Language::GetContent("ui_tour_bracket_top"));
    m_jitianBtn->SetDimmed(!jitian.CanJitian());

    // Stays false unless the manager would allow the prestige and both gains are known; it decides
    // which of the two blocks, m_codition or m_next, is visible at the end.
    bool showNext = false;
    if (goldReady)
    {
        m_goldText->SetText("0");
        const std::optional<BigNumber> changeBuff = jitian.GetChangeBuff();
        const std::optional<BigNumber> changeSl = jitian.GetChangeSl();
        // Without a prestige bracket for the lifetime gold there is no next level to show.
        m_addGoldTimeText->SetText(
            changeBuff ? Language::GetContent("jitianCompleteInfo3", {FormatFactor(*changeBuff)}) : "");
        if (jitian.CanJitian() && changeBuff && changeSl)
        {
            m_nextSlText->SetText(changeSl->ToString());
            m_nextBuffText->SetText(Language::GetContent("jitianBuffAdd", {FormatFactor(*changeBuff)}));
            showNext = true;
        }
    }
    else
    {
        // Reached only while the manager says the gold is not enough, so this is the part of the
        // threshold still to be earned.
        const BigNumber missing = jitian.GetNeedGold() - wallet.GetTotalGold();
        m_goldText->SetText(missing.ToString());
        const std::string time = GetNeedTimeText(missing, income);
        m_addGoldTimeText->SetText(Language::GetContent("needGoldTime", {time}));
    }
    SetVisible(m_codition, !showNext);
    SetVisible(m_next, showNext);
}

std::string JitianView::GetNeedTimeText(double missingGold, double incomePerSecond)
{
    const double seconds = missingGold / incomePerSecond;
    // Zero income gives infinity, or NaN when nothing is missing either, and both fail the finite
    // test. 7200 missing at 2 per second is 3600 s and gets a time; exactly 360000 s already gets
    // "firstUp".
    if (std::isfinite(seconds) && seconds >= 0.0 && seconds < MAX_SHOWN_SECONDS)
        return CommonTools::GetTimeString(static_cast<float>(std::round(seconds)));
    return Language::GetContent("firstUp");
}

std::string JitianView::GetNeedTimeText(const BigNumber& missingGold, const BigNumber& incomePerSecond)
{
    // Dividing 1.0 by 0.0 gives infinity, which sends the other overload to its "firstUp" branch
    // without a BigNumber division by zero.
    if (!incomePerSecond.IsBiggerThanZero())
        return GetNeedTimeText(1.0, 0.0);
    const BigNumber seconds = missingGold / incomePerSecond;
    // GetDouble has no answer past 10^18; any such wait is far beyond what the text shows.
    if (seconds.IsBiggerThan(BigNumber(MAX_SHOWN_SECONDS, 0)))
        return GetNeedTimeText(MAX_SHOWN_SECONDS, 1.0);
    // The ratio is already in seconds, so an income of 1.0 leaves it unchanged.
    return GetNeedTimeText(seconds.GetDouble(), 1.0);
}

std::string JitianView::FormatFactor(const BigNumber& factor)
{
    // Written as "a million is not bigger than the factor", so exactly one million already takes
    // the big number's text.
    if (!BigNumber(1.0, 2).IsBiggerThan(factor))
        return factor.ToString();
    return FormatFactor(factor.GetDouble());
}

std::string JitianView::FormatFactor(double factor)
{
    char text[64];
    // 12.5 becomes "12.500" and 1.2346 becomes "1.235". A text longer than 63 characters is cut,
    // still terminated.
    std::snprintf(text, sizeof(text), "%.3f", factor);
    return text;
}

void JitianView::ClickSpeedUp()
{
    GameTools::ShowReward(
        AD_NAME_JITIAN_TIME,
        [this]
        {
            JitianManager::Instance().ChangeTimeToNow();
            // Redrawn at once, so the cooldown display does not wait for the next timed refresh.
            UiUpdate();
            if (TipInfoView* tip = TipInfoView::GetInstance())
                tip->ShowInfoByLanguageKey("jitianSpeedUp", TIP_TIME);
        },
        nullptr);
}

bool JitianView::TellRefusal()
{
    const std::optional<std::string> why = JitianManager::Instance().GetRefusalKey();
    if (!why)
        return false;
    if (TipInfoView* tip = TipInfoView::GetInstance())
        tip->ShowInfoByLanguageKey(*why, TIP_TIME);
    // The answer is true even when there is no tip panel to show the reason, so callers still
    // stop.
    return true;
}

void JitianView::ClickJitian()
{
    if (TellRefusal())
    {
        // The display can be up to a second old; this brings it in line with the state that caused
        // the refusal.
        UiUpdate();
        return;
    }
    SetActive(false);
    if (JitianConfirmView* confirm = JitianConfirmView::GetView())
        confirm->SetActive(true);
}
