#include "services/ShopManager.h"

#include "core/DialogGate.h"
#include "data/Language.h"
#include "economy/MainManager.h"
#include "engine/Log.h"
#include "platform/Services.h"

ShopManager::~ShopManager()
{
    // The store outlives the manager in tests: it must not call into a manager that is gone.
    if (m_store)
    {
        m_store->SetCallbacks({});
        m_store->SetTitleProvider(nullptr);
    }
}

void ShopManager::Init()
{
    if (m_store)
        return;
    m_store = platform::Services::StorePtr();
    platform::StoreCallbacks callbacks;
    callbacks.purchaseCompleted = [this](const platform::Product& product) { OnPurchaseCompleted(product); };
    callbacks.purchaseFailed = [this](const platform::Product& product, const std::string& reason)
    {
        engine::Log::Info("ShopManager: purchase of {} failed ({})", product.name, reason);
        OnPurchaseFailed(product);
    };
    m_store->SetCallbacks(std::move(callbacks));
    // The store's confirmation names the pack as the shop cell does.
    m_store->SetTitleProvider(
        [](const std::string& productName)
        { return Language::GetContent("shoItemInfo", {GetDiamondByProductName(productName)}); });
}

void ShopManager::Buy(const std::string& productName)
{
    platform::Services::Store().InitiatePurchase(productName);
}

void ShopManager::OnPurchaseCompleted(const platform::Product& product)
{
    BuySuccess(product.name);
}

void ShopManager::OnPurchaseFailed(const platform::Product& product)
{
    // Nothing is granted and nothing is shown: the store's own screen has already told the player
    // (cancelled or declined), and a second message from the game would only repeat it.
    (void)product;
}

void ShopManager::BuySuccess(const std::string& productName)
{
    const std::int32_t diamonds = GetDiamondByProductName(productName);
    MainManager::Instance().ChangeDiamond(diamonds);
    DialogGate::Reward reward;
    reward.info = Language::GetContent("buySuccess");
    reward.diamond = diamonds;
    if (!DialogGate::ShowReward(reward))
        engine::Log::Warning("ShopManager: {} diamonds granted; no reward dialog to show them", diamonds);
}

std::int32_t ShopManager::GetDiamondByProductName(const std::string& productName)
{
    if (productName == "diamond1")
        return 200;
    if (productName == "diamond2")
        return 700;
    if (productName == "diamond3")
        return 1500;
    if (productName == "diamond4")
        return 3200;
    if (productName == "diamond5")
        return 7000;
    if (productName == "diamond6")
        return 12000;
    return 0;
}
