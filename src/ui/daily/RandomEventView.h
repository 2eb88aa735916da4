#pragma once
// The random gold event ("RandomEventView"): closing takes the fixed offer, a completed rewarded video
// takes the ad offer instead. The amounts are frozen when it opens; a new event replaces them.

#include "core/BigNumber.h"
#include "core/DialogGate.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

class RandomEventView : public ViewComponent<RandomEventView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "RandomEventView";
    static constexpr const char* AD_NAME_RANDOM_EVENT = "random_event";

    RandomEventView() = default;
    RandomEventView(const RandomEventView& other) = default;
    ~RandomEventView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_adBtn", m_adBtn);
        f("m_fixRewardText", m_fixRewardText);
        f("m_fixText", m_fixText);
        f("m_adRewardText", m_adRewardText);
        f("m_adText", m_adText);
    }

    static RandomEventView* GetView();
    // The handler the game installs in DialogGate for the gold event: false without the panel.
    static bool ShowRequest(const DialogGate::GoldOffer& offer);

    void Awake() override;
    void Show(const BigNumber& fix, int fixMinute, const BigNumber& ad, int adMinute);
    const BigNumber& GetFix() const { return m_fix; }
    const BigNumber& GetAd() const { return m_ad; }

    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_adBtn = nullptr;
    engine::Label* m_fixRewardText = nullptr;
    engine::Label* m_fixText = nullptr;
    engine::Label* m_adRewardText = nullptr;
    engine::Label* m_adText = nullptr;

private:
    void ClickClose();
    void ClickAd();
    // Pays one of the offers once: a close after the ad's payout pays nothing more.
    void Collect(const BigNumber& gold);

    BigNumber m_fix;
    BigNumber m_ad;
    bool m_open = false;
    static RandomEventView* m_view;
};
