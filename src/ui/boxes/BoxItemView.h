#pragma once
// One box size on the boxes panel. With boxes of that size held it shows their count and an open
// button; with none, the diamond price (red while the player has fewer diamonds) and a buy button.
// Both buttons open one box through BoxManager; buying first asks GameTools whether the diamonds
// suffice (the tip "diamondNotEnough" when not).

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "features/boxes/BoxManager.h"

#include <cstdint>

class BoxItemView : public engine::LayoutComponent<BoxItemView>, public IEventReceiver
{
public:
    static constexpr engine::Color PRICE_SHORT = {255, 0, 0, 255};
    // (0.984, 0.976, 0.796) on the 0..1 scale.
    static constexpr engine::Color PRICE_OK = {251, 249, 203, 255};

    void Fields(engine::FieldVisitor& f)
    {
        f("m_boxType", m_boxType);
        f("m_hasBox", m_hasBox);
        f("m_noBox", m_noBox);
        f("m_hasBoxImage", m_hasBoxImage);
        f("m_noBoxImage", m_noBoxImage);
        f("m_count", m_count);
        f("m_price", m_price);
        f("m_name", m_name);
        f("m_openBtn", m_openBtn);
        f("m_buyBtn", m_buyBtn);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnEvent(GameEvent& e) override;

    void UiUpdate();
    void UiUpdatePriceColor();
    // Opens one box: a held one when there is one, otherwise a bought one.
    void ClickOpen();

    BoxManager::BoxType m_boxType = BoxManager::BoxType::Small;
    engine::GameObject* m_hasBox = nullptr;
    engine::GameObject* m_noBox = nullptr;
    engine::Image* m_hasBoxImage = nullptr;
    engine::Image* m_noBoxImage = nullptr;
    engine::Label* m_count = nullptr;
    engine::Label* m_price = nullptr;
    engine::Label* m_name = nullptr;
    engine::Button* m_openBtn = nullptr;
    engine::Button* m_buyBtn = nullptr;

    engine::FreshOnCopy<std::int32_t> m_boxPrice;

private:
    EventSubscription m_events;
};
