#pragma once
// The prestige panel ("JitianView" under the UI root): the current level and multiplier, the three
// conditions (lifetime gold above the threshold, cooldown over, a prestige bracket that holds the
// lifetime gold) and, once all hold, what the next prestige adds. While visible it refreshes once a
// second; it listens to no events. The speed-up button ends the cooldown after a rewarded video. The
// prestige button looks dimmed while the manager would refuse; a press then shows the manager's reason
// as a tip and stays here, otherwise it hands over to the confirmation panel.

#include "core/BigNumber.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

#include <string>

class JitianView : public ViewComponent<JitianView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "JitianView";
    static constexpr const char* AD_NAME_JITIAN_TIME = "jitian_time";
    static constexpr float UPDATE_TIME = 1.0f;
    // Missing gold that would take this long (100 hours) or longer shows "firstUp" instead of a time.
    static constexpr double MAX_SHOWN_SECONDS = 360000.0;
    static constexpr float TIP_TIME = 2.0f;

    JitianView() = default;
    JitianView(const JitianView& other) = default;
    ~JitianView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_curSlText", m_curSlText);
        f("m_curBuffText", m_curBuffText);
        f("m_nextSlText", m_nextSlText);
        f("m_nextBuffText", m_nextBuffText);
        f("m_goldText", m_goldText);
        f("m_addGoldSpeedText", m_addGoldSpeedText);
        f("m_addGoldTimeText", m_addGoldTimeText);
        f("m_leftTimeText", m_leftTimeText);
        f("m_codition", m_codition);
        f("m_next", m_next);
        f("m_isTimeReady", m_isTimeReady);
        f("m_isTimeNotReady", m_isTimeNotReady);
        f("m_isGoldReady", m_isGoldReady);
        f("m_isGoldNotReady", m_isGoldNotReady);
        f("m_isBracketReady", m_isBracketReady);
        f("m_isBracketNotReady", m_isBracketNotReady);
        f("m_bracketText", m_bracketText);
        f("m_closeBtn", m_closeBtn);
        f("m_speedUpBtn", m_speedUpBtn);
        f("m_jitianBtn", m_jitianBtn);
    }

    static JitianView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // The conditions and the next-prestige block, from the manager.
    void UiUpdate();
    // The waiting-time text for missing gold at an income per second: a time string under 100 hours,
    // "firstUp" otherwise (also for no income).
    static std::string GetNeedTimeText(double missingGold, double incomePerSecond);
    // The same for game amounts of any size: their ratio is taken before it becomes a double.
    static std::string GetNeedTimeText(const BigNumber& missingGold, const BigNumber& incomePerSecond);
    // A factor as the panel shows it: three decimals.
    static std::string FormatFactor(double factor);
    // Three decimals below a million; from there on the big number's text with its unit or exponent
    // (the plain double of a factor past 10^18 is not there to print).
    static std::string FormatFactor(const BigNumber& factor);

    void ClickSpeedUp();
    void ClickJitian();
    // Shows why the manager would refuse a prestige now, as a tip; false (nothing shown) when it would
    // go ahead. The confirmation panel asks it too: the state may change while it is open.
    static bool TellRefusal();

    engine::Label* m_curSlText = nullptr;
    engine::Label* m_curBuffText = nullptr;
    engine::Label* m_nextSlText = nullptr;
    engine::Label* m_nextBuffText = nullptr;
    engine::Label* m_goldText = nullptr;
    engine::Label* m_addGoldSpeedText = nullptr;
    engine::Label* m_addGoldTimeText = nullptr;
    engine::Label* m_leftTimeText = nullptr;
    engine::GameObject* m_codition = nullptr;
    engine::GameObject* m_next = nullptr;
    engine::GameObject* m_isTimeReady = nullptr;
    engine::GameObject* m_isTimeNotReady = nullptr;
    engine::GameObject* m_isGoldReady = nullptr;
    engine::GameObject* m_isGoldNotReady = nullptr;
    engine::GameObject* m_isBracketReady = nullptr;
    engine::GameObject* m_isBracketNotReady = nullptr;
    engine::Label* m_bracketText = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_speedUpBtn = nullptr;
    engine::Button* m_jitianBtn = nullptr;
    engine::FreshOnCopy<float> m_updateTime;

private:
    static JitianView* m_instance;
};
