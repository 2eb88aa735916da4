/*
 * Sells the products of the settings' price table through an overlay with a buy and a cancel
 * button. InitiatePurchase either queues a failure for the next Tick or keeps the product in
 * m_pending and shows the overlay. A button then takes that product out and reports the outcome
 * directly, so at most one purchase is open at a time. The object must be owned by a shared_ptr,
 * since the canvas and the buttons reach it through weak_from_this.
 */
#include "platform/LocalStoreService.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "platform/OverlayCanvas.h"

#include <cmath>
#include <cstdio>

namespace platform
{

LocalStoreService::LocalStoreService(StoreSettings settings) : m_settings(std::move(settings)) {}

void LocalStoreService::Init()
{
    if (m_initialized)
        return;
    m_initialized = true;
    Overlay(); // built hidden at the start, so it exists before the first purchase
    engine::Log::Info("store started: {} products in {}{}", m_settings.prices.size(), m_settings.currency,
                      m_settings.ready ? "" : " (test switch: store not ready)");
}

std::string LocalStoreService::FormatPrice(double price, const std::string& currency)
{
    struct Format
    {
        const char* code;
        const char* symbol;
        bool cents;
    };
    static constexpr Format FORMATS[] = {
        {"USD", "$", true},  {"CNY", "¥", true},    {"EUR", "€", true},   {"GBP", "£", true},
        {"JPY", "¥", false}, {"TWD", "NT$", false}, {"HKD", "HK$", true}, {"KRW", "₩", false},
    };
    char number[48];
    for (const Format& f : FORMATS)
        if (currency == f.code)
        {
            // A price of 11.99 in USD becomes "$11.99". Without cents, round takes halves away
            // from zero, so 120.5 in JPY becomes "¥121", where "%.0f" alone would usually print
            // the even 120.
            if (f.cents)
                std::snprintf(number, sizeof number, "%.2f", price);
            else
                std::snprintf(number, sizeof number, "%.0f", std::round(price));
            return std::string(f.symbol) + number;
        }
    // A currency outside the table puts its code behind the amount: 11.99 in CHF gives "11.99
    // CHF".
    std::snprintf(number, sizeof number, "%.2f", price);
    return std::string(number) + " " + currency;
}

// Gives a record for any name, so that failures have one to carry too. A name without a price
// keeps price 0 and an empty localizedPrice.
Product LocalStoreService::Record(const std::string& productName) const
{
    Product p;
    p.name = productName;
    p.currency = m_settings.currency;
    if (auto it = m_settings.prices.find(productName); it != m_settings.prices.end())
    {
        p.price = it->second;
        p.localizedPrice = FormatPrice(it->second, m_settings.currency);
    }
    p.title = m_titles ? m_titles(productName) : productName;
    return p;
}

std::optional<Product> LocalStoreService::GetProduct(const std::string& productName) const
{
    // The table is asked first, because Record would build a product even for a name that is not
    // sold.
    if (!IsReady() || !m_settings.prices.contains(productName))
        return std::nullopt;
    return Record(productName);
}

void LocalStoreService::InitiatePurchase(const std::string& productName)
{
    const Product product = Record(productName);
    // Only the new request fails here; the open purchase keeps its product and its screen.
    if (m_pending)
    {
        Fail(product, "another purchase is in progress");
        return;
    }
    if (!GetProduct(productName))
    {
        Fail(product, IsReady() ? "no such product" : "store not available");
        return;
    }
    engine::GameObject* overlay = Overlay();
    // Checked before m_pending is set: without a screen no button could clear it, and each later
    // purchase would be refused as already in progress.
    if (!overlay)
    {
        Fail(product, "store screen not available");
        return;
    }
    m_pending = product;
    auto setText = [overlay](const char* path, const std::string& text)
    {
        // A layout without this child or its label just goes without the text, and the purchase
        // continues.
        if (engine::GameObject* o = overlay->FindChild(path))
            if (auto* label = o->GetComponent<engine::Label>())
                label->SetText(text);
    };
    setText("Panel/Product", product.title);
    setText("Panel/Price", product.localizedPrice);
    overlay->SetActive(true);
}

void LocalStoreService::ConfirmPurchase()
{
    // Taken out before anyone hears of it: a second press cannot complete the same purchase twice.
    const std::optional<Product> product = TakePending();
    if (!product)
        return;
    // A button press brings control here, not InitiatePurchase, so the callback is called directly
    // and not deferred.
    if (m_settings.purchaseFails)
    {
        if (m_callbacks.purchaseFailed)
            m_callbacks.purchaseFailed(*product, "payment declined");
        return;
    }
    engine::Log::Info("store: purchase of {} completed", product->name);
    // m_pending is already empty, so the receiver may start the next purchase from inside this
    // callback.
    if (m_callbacks.purchaseCompleted)
        m_callbacks.purchaseCompleted(*product);
}

void LocalStoreService::CancelPurchase()
{
    const std::optional<Product> product = TakePending();
    if (!product)
        return;
    if (m_callbacks.purchaseFailed)
        m_callbacks.purchaseFailed(*product, "cancelled by the player");
}

std::optional<Product> LocalStoreService::TakePending()
{
    if (!m_pending)
        return std::nullopt;
    std::optional<Product> product = std::move(m_pending);
    // A moved-from optional still holds a value. Without the reset m_pending would keep testing
    // true and block further purchases.
    m_pending.reset();
    if (engine::GameObject* overlay = Overlay())
        overlay->SetActive(false);
    return product;
}

void LocalStoreService::Fail(const Product& product, const std::string& reason)
{
    engine::Log::Info("store: purchase of {} failed: {}", product.name, reason);
    // Product and reason are captured by copy, because the caller's objects are gone when Tick
    // runs this.
    Defer(
        [this, product, reason]
        {
            if (m_callbacks.purchaseFailed)
                m_callbacks.purchaseFailed(product, reason);
        });
}

engine::GameObject* LocalStoreService::Overlay()
{
    OverlayCanvas& canvas = OverlayCanvas::Get();
    canvas.Attach(weak_from_this());
    engine::GameObject* overlay = canvas.Panel(std::string("Platform/") + OVERLAY + ".json", OVERLAY);
    if (!overlay)
        return nullptr;
    std::weak_ptr<LocalStoreService> self = weak_from_this();
    auto wire = [overlay, self](const char* path, bool buy)
    {
        engine::GameObject* o = overlay->FindChild(path);
        auto* button = o ? o->GetComponent<engine::Button>() : nullptr;
        // Overlay runs at each use of the screen, so the listener count keeps a button from
        // gaining another handler every time.
        if (!button || button->ListenerCount() > 0)
            return;
        button->AddListener(
            [self, buy]
            {
                // Once the store is gone the lock fails and the press does nothing.
                if (auto store = self.lock())
                    buy ? store->ConfirmPurchase() : store->CancelPurchase();
            });
    };
    wire("Panel/BuyBtn", true);
    wire("Panel/CancelBtn", false);
    return overlay;
}

void LocalStoreService::Defer(std::function<void()> notification)
{
    m_notifications.push_back(std::move(notification));
    OverlayCanvas::Get().Attach(weak_from_this());
}

void LocalStoreService::Tick(float deltaTime)
{
    (void)deltaTime;
    if (m_notifications.empty())
        return;
    // Emptied before the loop, so a receiver that starts another purchase can queue its failure
    // for the next tick without disturbing this one.
    auto pending = std::move(m_notifications);
    m_notifications.clear();
    for (auto& notification : pending)
        notification();
}

} // namespace platform
