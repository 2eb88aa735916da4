#pragma once
// The reward dialog ("CommonRewardView" under the UI root): shows a reward the caller has already
// granted (a headline, gold, diamonds, one item) and, when the caller offers it, doubles it once by a
// rewarded ad for the caller's ad place. The special gold and diamond items are shown as gold and
// diamonds. Confirm and close only hide it; nothing is granted here except the doubling.

#include "core/BigNumber.h"
#include "core/DialogGate.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "features/items/Item.h"
#include "ui/common/ItemView.h"
#include "ui/common/ViewComponent.h"

#include <cstdint>
#include <optional>
#include <string>

class CommonRewardView : public ViewComponent<CommonRewardView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "CommonRewardView";

    CommonRewardView() = default;
    CommonRewardView(const CommonRewardView& other) = default;
    ~CommonRewardView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_infoText", m_infoText);
        f("m_goldText", m_goldText);
        f("m_diamondText", m_diamondText);
        f("m_double", m_double);
        f("m_itemView", m_itemView);
        f("m_confirmBtn", m_confirmBtn);
        f("m_closeBtn", m_closeBtn);
        f("m_adBtn", m_adBtn);
    }

    static CommonRewardView* GetInstance();
    // The handler the game installs in DialogGate for its reward dialog: false without a dialog here.
    static bool ShowRequest(const DialogGate::Reward& reward);

    // `gold` and `item` may be absent, `diomond` 0. The ad button shows exactly when canAdDouble.
    void Show(const std::string& info, bool canAdDouble, const std::string& adPlace,
              std::optional<BigNumber> gold, std::int32_t diomond, std::optional<Item> item);
    // Show with the text of a language key.
    void ShowByKey(const std::string& key, bool canAdDouble, const std::string& adPlace,
                   std::optional<BigNumber> gold, std::int32_t diomond, std::optional<Item> item);

    void Awake() override;
    void ClickConfirmBtn();
    void ClickAdBtn();
    // The ad paid out: the reward is granted a second time and every label shows "a + a" (or "a + b"
    // where the request says the video pays less). Once per showing: a second payout for the same
    // showing grants nothing.
    void OnAdSuccess(int showing);

    const std::optional<BigNumber>& GetGold() const { return m_gold; }
    std::int32_t GetDiamond() const { return m_diamond; }
    const std::optional<Item>& GetShownItem() const { return m_item; }
    const std::string& GetAdPlace() const { return m_adPlace; }

    engine::Label* m_infoText = nullptr;
    engine::Label* m_goldText = nullptr;
    engine::Label* m_diamondText = nullptr;
    engine::GameObject* m_double = nullptr;
    ItemView* m_itemView = nullptr;
    engine::Button* m_confirmBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::Button* m_adBtn = nullptr;

private:
    static CommonRewardView* m_instance;

    std::int32_t m_diamond = 0;
    std::optional<BigNumber> m_gold;
    std::optional<Item> m_item;
    std::string m_adPlace;
    // What the video pays instead of the shown gold and diamonds, from the last request; reset by Show.
    std::optional<BigNumber> m_adGold;
    std::optional<std::int32_t> m_adDiamond;
    // Counts the showings, so a payout that arrives for an earlier showing grants nothing.
    int m_showing = 0;
    bool m_doubled = false;
};
