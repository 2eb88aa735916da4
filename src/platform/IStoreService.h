#pragma once
// The in-app purchase service as the game's shop uses it: product records by name, purchases, and the
// purchase-completed and purchase-failed notifications, each carrying the product record. The program
// uses LocalStoreService; tests put in their own.
//
// Notifications arrive on the main thread, never from inside the call that caused them.

#include <functional>
#include <optional>
#include <string>

namespace platform
{

struct Product
{
    std::string name;           // the product name registered with the store ("diamond4")
    std::string title;          // the store's title for it, in the player's language
    std::string localizedPrice; // the price as the store shows it ("$11.99")
    std::string currency;       // ISO code ("USD")
    double price = 0.0;
};

struct StoreCallbacks
{
    std::function<void(const Product&)> purchaseCompleted;
    // `reason` is the store's own description; a cancellation is a failure too.
    std::function<void(const Product&, const std::string& reason)> purchaseFailed;
};

class IStoreService
{
public:
    using TitleProvider = std::function<std::string(const std::string& productName)>;

    virtual ~IStoreService() = default;

    virtual void Init() = 0;
    // Whether product records can be looked up.
    virtual bool IsReady() const = 0;
    // Nothing while the store is not ready, and for a name it does not sell.
    virtual std::optional<Product> GetProduct(const std::string& productName) const = 0;
    virtual void InitiatePurchase(const std::string& productName) = 0;
    virtual void SetCallbacks(StoreCallbacks callbacks) = 0;
    // The titles of the products, as registered with the store by the application.
    virtual void SetTitleProvider(TitleProvider provider) = 0;
};

} // namespace platform
