#pragma once
// One pack of the diamond shop: its diamonds as a sentence, the price the store reports and a buy
// button. The price is asked for when the cell is first shown and then on every 15th frame until the
// store answers; once shown it is not refreshed. Buying is possible before the price is known (the
// store decides).

#include "engine/Button.h"
#include "engine/FreshOnCopy.h"
#include "engine/Label.h"
#include "engine/LayoutComponent.h"
#include "platform/IStoreService.h"

#include <optional>
#include <string>

class ShopItemView : public engine::LayoutComponent<ShopItemView>
{
public:
    static constexpr int UPDATE_COUNT = 15;

    void Fields(engine::FieldVisitor& f)
    {
        f("m_buyBtn", m_buyBtn);
        f("m_numText", m_numText);
        f("m_priceText", m_priceText);
        f("m_productName", m_productName);
    }

    void Awake() override;
    void Update() override;

    void SetPrice();
    // The cached record, or the store's answer (possibly none), then cached.
    const std::optional<platform::Product>& GetProduct();
    void ClickBuyBtn();

    bool IsPriceSet() const { return m_setPrice; }

    engine::Button* m_buyBtn = nullptr;
    engine::Label* m_numText = nullptr;
    engine::Label* m_priceText = nullptr;
    std::string m_productName;

private:
    // Run-time state: a copy has its own store record to find.
    engine::FreshOnCopy<std::optional<platform::Product>> m_product;
    engine::FreshOnCopy<bool> m_setPrice;
    engine::FreshOnCopy<int> m_updateCount;
};
