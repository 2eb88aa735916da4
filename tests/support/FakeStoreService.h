/*
 * Stands in for the store with plain fields: calls from the game are counted or stored, and
 * nothing answers by itself. A test reads `purchases`, then calls Complete or Fail, which pass a
 * product built from `prices` to the callbacks given to SetCallbacks. Until those are set, both do
 * nothing.
 */
#pragma once
// A purchase service for tests: products known once the test makes the store ready, purchases
// recorded, and completions or failures sent when the test says.

#include "platform/IStoreService.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class FakeStoreService : public platform::IStoreService
{
public:
    void Init() override { ++initCalls; }
    bool IsReady() const override { return ready; }
    std::optional<platform::Product> GetProduct(const std::string& productName) const override
    {
        // Counted before the checks, so failed lookups count too; the counter is mutable because
        // this method is const.
        ++lookups;
        if (!ready || !prices.contains(productName))
            return std::nullopt;
        return Product(productName);
    }
    void InitiatePurchase(const std::string& productName) override { purchases.push_back(productName); }
    void SetCallbacks(platform::StoreCallbacks c) override { callbacks = std::move(c); }
    void SetTitleProvider(TitleProvider provider) override { titles = std::move(provider); }

    // Ignores `ready`, and gives an unknown name a product without setting its price, so Complete
    // and Fail work for names GetProduct refuses.
    platform::Product Product(const std::string& productName) const
    {
        platform::Product p;
        p.name = productName;
        if (auto it = prices.find(productName); it != prices.end())
            p.localizedPrice = it->second;
        return p;
    }
    void Complete(const std::string& productName)
    {
        if (callbacks.purchaseCompleted)
            callbacks.purchaseCompleted(Product(productName));
    }
    void Fail(const std::string& productName)
    {
        if (callbacks.purchaseFailed)
            callbacks.purchaseFailed(Product(productName), "declined");
    }

    bool ready = true;
    std::map<std::string, std::string> prices{{"diamond1", "$0.99"}, {"diamond4", "$11.99"}};
    int initCalls = 0;
    mutable int lookups = 0;
    std::vector<std::string> purchases;
    platform::StoreCallbacks callbacks;
    TitleProvider titles;
};
