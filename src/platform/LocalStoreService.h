#pragma once
// The in-app purchase store of this build: it sells the products of the settings at their prices in
// the settings' currency. Buying shows the store's own confirmation ("PurchaseOverlay": the product's
// title and price, Buy and Cancel); Buy completes the purchase (or fails it when the settings say
// payments fail), Cancel fails it. One purchase at a time: a second one while the confirmation is up
// fails at once. The test switch `ready` off makes every look-up and purchase fail, as a store that
// cannot be reached.

#include "platform/IOverlayClient.h"
#include "platform/IStoreService.h"
#include "platform/ServiceSettings.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace platform
{

class LocalStoreService : public IStoreService,
                          public IOverlayClient,
                          public std::enable_shared_from_this<LocalStoreService>
{
public:
    static constexpr const char* OVERLAY = "PurchaseOverlay";

    explicit LocalStoreService(StoreSettings settings);

    void Init() override;
    bool IsReady() const override { return m_initialized && m_settings.ready; }
    std::optional<Product> GetProduct(const std::string& productName) const override;
    void InitiatePurchase(const std::string& productName) override;
    void SetCallbacks(StoreCallbacks callbacks) override { m_callbacks = std::move(callbacks); }
    void SetTitleProvider(TitleProvider provider) override { m_titles = std::move(provider); }

    void Tick(float deltaTime) override;

    // What the confirmation's buttons do.
    void ConfirmPurchase();
    void CancelPurchase();
    bool IsPurchasePending() const { return m_pending.has_value(); }

    // "$11.99", "¥68.00", "€4.99"; other currencies as "11.99 CHF". Whole-unit currencies without cents.
    static std::string FormatPrice(double price, const std::string& currency);

private:
    engine::GameObject* Overlay();
    // Takes the pending purchase out and hides the confirmation; empty when none is pending.
    std::optional<Product> TakePending();
    void Defer(std::function<void()> notification);
    void Fail(const Product& product, const std::string& reason);
    Product Record(const std::string& productName) const;

    StoreSettings m_settings;
    StoreCallbacks m_callbacks;
    TitleProvider m_titles;
    bool m_initialized = false;
    std::optional<Product> m_pending;
    std::vector<std::function<void()>> m_notifications;
};

} // namespace platform
