#pragma once
// The diamond shop panel ("ShopView" under the UI root): one ShopItemView cell per pack and a close
// button. The main screen's add-diamond buttons open it. The cells stay between openings. While it is
// shown, the player's diamonds (optional label) follow every change, so a purchase shows at once.

#include "core/EventSubscription.h"
#include "core/IEventReceiver.h"
#include "engine/Button.h"
#include "engine/Label.h"
#include "ui/common/ViewComponent.h"

class ShopView : public ViewComponent<ShopView>, public IEventReceiver
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "ShopView";

    ShopView() = default;
    ShopView(const ShopView& other) = default;
    ~ShopView() override;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_closeBtn", m_closeBtn);
        f("m_diamondText", m_diamondText, engine::FieldNeed::Optional);
    }

    static ShopView* GetInstance();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnEvent(GameEvent& e) override;
    // Plays the sound effect "button" and hides the panel.
    void ClickCloseBtn();

    engine::Button* m_closeBtn = nullptr;
    engine::Label* m_diamondText = nullptr;

private:
    void UiUpdateDiamond();

    static ShopView* m_instance;
    EventSubscription m_events;
};
