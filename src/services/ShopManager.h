#pragma once
// The diamond shop: starts purchases of the six diamond packs through the purchase service and grants
// the diamonds when the service reports a completed purchase. The packs are consumable: every
// completed purchase grants its diamonds again. A failed or cancelled purchase grants nothing and
// shows nothing.

#include "core/Singleton.h"
#include "platform/IStoreService.h"

#include <cstdint>
#include <memory>
#include <string>

class ShopManager : public Singleton<ShopManager>
{
    friend class Singleton<ShopManager>;

public:
    ~ShopManager();

    // Subscribes to the purchase service's completed and failed notifications and registers the
    // packs' titles with the store.
    void Init();
    void Buy(const std::string& productName);
    void OnPurchaseCompleted(const platform::Product& product);
    void OnPurchaseFailed(const platform::Product& product);
    // Adds the pack's diamonds and shows the reward dialog with the "buySuccess" text.
    void BuySuccess(const std::string& productName);
    // 200, 700, 1,500, 3,200, 7,000, 12,000 for "diamond1" to "diamond6" (exact, case-sensitive); 0 for
    // any other name.
    static std::int32_t GetDiamondByProductName(const std::string& productName);

private:
    ShopManager() = default;

    std::shared_ptr<platform::IStoreService> m_store; // the one the notifications are connected to
};
