#pragma once
// The timed reward box ("RewardView"): a countdown with a speed-up for diamonds while the box fills, an
// ad button once it is ready, and the gold received after the ad. Each showing starts in the waiting or
// the ready layout; the waiting layout turns into the ready one by itself when the time comes.

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

class RewardView : public ViewComponent<RewardView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "RewardView";
    static constexpr const char* AD_NAME_REWARD = "reward_box";
    static constexpr float TIP_TIME = 2.0f;

    RewardView() = default;
    RewardView(const RewardView& other) = default;
    ~RewardView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_adBtn", m_adBtn);
        f("m_speedUpBtn", m_speedUpBtn);
        f("m_resultBtn", m_resultBtn);
        f("m_leftTimeText", m_leftTimeText);
        f("m_rewardText", m_rewardText);
        f("m_speedUp", m_speedUp);
        f("m_reward", m_reward);
        f("m_result", m_result);
    }

    static RewardView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    // The ready layout when the box can be claimed, the waiting one otherwise; never the result.
    void Refresh();

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_adBtn = nullptr;
    engine::Button* m_speedUpBtn = nullptr;
    engine::Button* m_resultBtn = nullptr;
    engine::Label* m_leftTimeText = nullptr;
    engine::Label* m_rewardText = nullptr;
    engine::GameObject* m_speedUp = nullptr;
    engine::GameObject* m_reward = nullptr;
    engine::GameObject* m_result = nullptr;

private:
    void UpdateLeftTime();
    void ClickAd();
    void ClickSpeedUp();
    static void ConfirmSpeedUp();
    void ShowResult();

    static RewardView* m_instance;
};
