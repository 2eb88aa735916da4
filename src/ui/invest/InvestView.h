#pragma once
// The investments panel ("InvestView" under the UI root): the next ten investments not bought, each in a
// row with its own buy button, and a one-key button that buys every affordable one in order. The rows
// are made once from the template and refilled whenever GE_INVEST_CHANGED says the list changed; while
// the panel is open the buttons follow the gold once a second. Closing it sends GE_INVEST_VIEW_CLOSED, so
// the main screen's red point follows at once.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"
#include "ui/invest/InvestItemView.h"

#include <vector>

class InvestView : public ViewComponent<InvestView>, public IEventReceiver
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "InvestView";
    static constexpr float UI_UPDATE_TIME = 1.0f;
    static constexpr int INVEST_ITEM_COUNT = 10;

    InvestView() = default;
    InvestView(const InvestView& other) = default;
    ~InvestView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_oneKeyBtn", m_oneKeyBtn);
        f("m_closeBtn", m_closeBtn);
        f("m_investContent", m_investContent);
        f("m_investItemTemplate", m_investItemTemplate);
        f("m_emptyText", m_emptyText);
    }

    // InvestManager.GetInvestView(): the panel, or null when the scene has none.
    static InvestView* GetInstance();

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;

    // The rows from the manager's next ten.
    void UiUpdate();
    // Every row's button, then the one-key button (pressable while the first row is affordable).
    void UiUpdateGold();
    void ClickOneKey();
    void ClickClose();

    const std::vector<InvestItemView*>& GetItems() const { return m_items; }

    engine::Button* m_oneKeyBtn = nullptr;
    engine::Button* m_closeBtn = nullptr;
    engine::GameObject* m_investContent = nullptr;
    engine::GameObject* m_investItemTemplate = nullptr;
    // Shown when every investment is bought.
    engine::Label* m_emptyText = nullptr;

private:
    engine::FreshOnCopy<float> m_updateTime;
    EventSubscription m_events;
    engine::FreshOnCopy<std::vector<InvestItemView*>> m_items;
    static InvestView* m_instance;
};
