#pragma once
// One row of the investments panel: the bonus with the investment's id, the price, the head of the role
// it favours and a buy button that is pressable only while the price is affordable. A row without an
// investment (fewer than ten left) hides itself and buys nothing.

#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "features/invest/Invest.h"

#include <optional>

class InvestItemView : public engine::LayoutComponent<InvestItemView>
{
public:
    void Fields(engine::FieldVisitor& f)
    {
        f("m_investBtn", m_investBtn);
        f("m_buffText", m_buffText);
        f("m_goldText", m_goldText);
        f("m_typeImg", m_typeImg);
    }

    void Start() override;

    // Shows the row exactly when it has an investment, then refreshes.
    void SetData(std::optional<Invest> data);
    const std::optional<Invest>& GetData() const { return m_data.Get(); }
    void UiUpdate();
    // The buy button pressable exactly when the wallet can pay the price.
    void UiUpdateGold();
    void ClickInvest();

    engine::Button* m_investBtn = nullptr;
    engine::Label* m_buffText = nullptr;
    engine::Label* m_goldText = nullptr;
    engine::Image* m_typeImg = nullptr;

private:
    engine::FreshOnCopy<std::optional<Invest>> m_data;
    engine::FreshOnCopy<bool> m_init;
};
