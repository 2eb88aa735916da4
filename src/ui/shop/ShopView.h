#pragma once
// The diamond shop panel ("ShopView" under the UI root): one ShopItemView cell per pack and a close
// button. The main screen's add-diamond buttons open it. The cells stay between openings.

#include "engine/Button.h"
#include "ui/common/ViewComponent.h"

class ShopView : public ViewComponent<ShopView>
{
public:
    static constexpr const char* GAME_OBJECT_NAME = "ShopView";

    ShopView() = default;
    ShopView(const ShopView& other) = default;
    ~ShopView() override;

    void Fields(engine::FieldVisitor& f) { f("m_closeBtn", m_closeBtn); }

    static ShopView* GetInstance();

    void Awake() override;
    // Plays the sound effect "button" and hides the panel.
    void ClickCloseBtn();

    engine::Button* m_closeBtn = nullptr;

private:
    static ShopView* m_instance;
};
