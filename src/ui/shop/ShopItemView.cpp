/*
 * Fills one shop cell from its product name, which must be set before Awake runs. The sentence and
 * the buy button are set up once, while the price may come later: Awake tries it first, then
 * Update repeats the try until SetPrice finds a product and sets m_setPrice.
 */
#include "ui/shop/ShopItemView.h"

#include "data/Language.h"
#include "platform/Services.h"
#include "services/ShopManager.h"

void ShopItemView::Awake()
{
    if (m_buyBtn)
        m_buyBtn->AddListener([this] { ClickBuyBtn(); });
    if (m_numText)
        m_numText->SetText(
            Language::GetContent("shoItemInfo", {ShopManager::GetDiamondByProductName(m_productName)}));
    SetPrice();
}

void ShopItemView::Update()
{
    if (m_setPrice)
        return;
    // Counts frames between tries: 14 calls only add one, the 15th sets the count back to 0 and
    // asks again.
    if (++m_updateCount.Get() >= UPDATE_COUNT)
    {
        m_updateCount = 0;
        SetPrice();
    }
}

void ShopItemView::SetPrice()
{
    const std::optional<platform::Product>& product = GetProduct();
    if (!product)
        return;
    if (m_priceText)
        m_priceText->SetText(product->localizedPrice);
    // Set even when there is no price label, since the product is known and further polling would
    // gain nothing.
    m_setPrice = true;
}

const std::optional<platform::Product>& ShopItemView::GetProduct()
{
    // An empty answer is not kept as final, so the next call asks the store again. The returned
    // reference points into this cell's cache and is valid only as long as the cell.
    std::optional<platform::Product>& product = m_product.Get();
    if (!product)
        product = platform::Services::Store().GetProduct(m_productName);
    return product;
}

void ShopItemView::ClickBuyBtn()
{
    ShopManager::Instance().Buy(m_productName);
}
