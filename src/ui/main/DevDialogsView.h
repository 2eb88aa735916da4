#pragma once
// A developer panel that opens each common dialog with sample rewards, for checks of the dialogs by
// script and by eye (`--dev-dialogs`). It hides itself at once unless enabled, so players never see
// it. Its texts are for developers and not localised.
//
// Buttons: TipBtn (the "diamondNotEnough" tip through the diamond check), ConfirmBtn (a confirmation
// whose answer shows in Status), RewardBtn (1,000 gold and 50 diamonds, doubling by ad for "title"),
// ItemRewardBtn (two copies of a role card, doubling for "qte"), SignBtn (30 diamonds by the
// "signGetInfo" key, no ad), ShopBtn (the diamond shop).

#include "engine/Button.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"

class DevDialogsView : public engine::LayoutComponent<DevDialogsView>
{
public:
    static void SetEnabled(bool enabled) { s_enabled = enabled; }
    static bool IsEnabled() { return s_enabled; }

    void Fields(engine::FieldVisitor& f)
    {
        f("m_tipBtn", m_tipBtn);
        f("m_confirmBtn", m_confirmBtn);
        f("m_rewardBtn", m_rewardBtn);
        f("m_itemRewardBtn", m_itemRewardBtn);
        f("m_signBtn", m_signBtn);
        f("m_shopBtn", m_shopBtn);
        f("m_status", m_status);
    }

    void Awake() override;

    engine::Button* m_tipBtn = nullptr;
    engine::Button* m_confirmBtn = nullptr;
    engine::Button* m_rewardBtn = nullptr;
    engine::Button* m_itemRewardBtn = nullptr;
    engine::Button* m_signBtn = nullptr;
    engine::Button* m_shopBtn = nullptr;
    engine::Label* m_status = nullptr;

private:
    void SetStatus(const std::string& text);

    static inline bool s_enabled = false;
};
