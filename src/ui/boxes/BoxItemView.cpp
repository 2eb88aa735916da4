/*
 * Drives one box cell. Awake writes what stays fixed for the box type (name, pictures, price), and
 * UiUpdate switches between the held half and the buy half by the current count. While enabled,
 * the cell listens for diamond changes and refreshes only the price colour and the buy button's
 * dimming. Both buttons end in ClickOpen.
 */
#include "ui/boxes/BoxItemView.h"

#include "core/GameEvent.h"
#include "core/GameEventId.h"
#include "economy/MainManager.h"
#include "ui/common/GameTools.h"

#include <string>

void BoxItemView::Awake()
{
    const auto type = static_cast<std::int32_t>(m_boxType);
    if (m_name)
        m_name->SetText(Item::GetName(type));
    if (m_hasBoxImage)
        m_hasBoxImage->SetSprite(GameTools::GetItemImage(type));
    if (m_noBoxImage)
        m_noBoxImage->SetSprite(GameTools::GetItemImage(type));
    // Stored before OnEnable first runs, because UiUpdatePriceColor compares this value with the
    // balance.
    m_boxPrice = BoxManager::GetDiamondPrice(m_boxType);
    if (m_price)
        m_price->SetText(GameTools::GetCountString(m_boxPrice.Get())); // grouped as the balance is
    if (m_openBtn)
        m_openBtn->AddListener([this] { ClickOpen(); });
    if (m_buyBtn)
        m_buyBtn->AddListener([this] { ClickOpen(); });
}

void BoxItemView::OnEnable()
{
    UiUpdate();
    m_events.Listen(this, {GE_DIAMOND_CHANGED});
}

void BoxItemView::OnDisable()
{
    m_events.Clear();
}

void BoxItemView::OnDestroy()
{
    m_events.Clear();
}

void BoxItemView::OnEvent(GameEvent& e)
{
    if (e.GetEventType() == GE_DIAMOND_CHANGED)
        UiUpdatePriceColor();
}

void BoxItemView::UiUpdate()
{
    const std::int32_t count = BoxManager::GetBoxItemCount(m_boxType);
    const bool has = count > 0;
    if (m_hasBox)
        m_hasBox->SetActive(has);
    if (m_noBox)
        m_noBox->SetActive(!has);
    if (has)
    {
        if (m_count)
            m_count->SetText(GameTools::GetCountString(count));
    }
    else
        UiUpdatePriceColor();
}

void BoxItemView::UiUpdatePriceColor()
{
    const bool shortOfDiamonds = !MainManager::Instance().IsDiamondEnough(m_boxPrice.Get());
    if (m_price)
        m_price->SetColor(shortOfDiamonds ? PRICE_SHORT : PRICE_OK);
    // Short of diamonds the button looks it too; a press still says why.
    if (m_buyBtn)
        m_buyBtn->SetDimmed(shortOfDiamonds);
}

void BoxItemView::ClickOpen()
{
    // Counted again at the press, whichever button was used: with 2 boxes held one is opened
    // without a price check, with 0 the diamonds must suffice first.
    const bool useBox = BoxManager::GetBoxItemCount(m_boxType) > 0;
    if (!useBox && !GameTools::IsDiamondEnough(m_boxPrice))
        return;
    BoxManager::Instance().UseBox(m_boxType, useBox);
    // The subscription covers diamonds, not box counts, so the cell refreshes itself here; once
    // the count is 0 it turns to the buy half.
    UiUpdate();
}
