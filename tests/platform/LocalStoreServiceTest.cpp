// The local store: product records with prices in the settings' currency, its purchase confirmation
// (Buy completes once, Cancel fails), and the failures of a store that is not ready or declines.

#include "platform/LocalStoreService.h"

#include "platform/ServiceSettings.h"
#include "support/OverlayFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

class LocalStoreServiceTest : public OverlayFixture
{
protected:
    std::shared_ptr<platform::LocalStoreService>
    Make(platform::StoreSettings settings = platform::ServiceSettings::Defaults().store)
    {
        auto store = std::make_shared<platform::LocalStoreService>(std::move(settings));
        platform::StoreCallbacks c;
        c.purchaseCompleted = [this](const platform::Product& p) { heard.push_back("completed " + p.name); };
        c.purchaseFailed = [this](const platform::Product& p, const std::string&)
        { heard.push_back("failed " + p.name); };
        store->SetCallbacks(std::move(c));
        store->SetTitleProvider([](const std::string& name) { return "title of " + name; });
        store->Init();
        return store;
    }

    std::vector<std::string> heard;
};

TEST_F(LocalStoreServiceTest, ProductsCarryTheSettingsPrices)
{
    // A sold product has its price text and title; an unknown name has no record.
    auto store = Make();
    auto product = store->GetProduct("diamond4");
    ASSERT_TRUE(product);
    EXPECT_EQ(product->localizedPrice, "$11.99");
    EXPECT_EQ(product->title, "title of diamond4");
    EXPECT_FALSE(store->GetProduct("diamond7"));
}

TEST(LocalStorePriceTest, PriceTextsByCurrency)
{
    // Symbols for the common currencies, whole units where the currency has no cents, the code after
    // the number otherwise.
    struct Case
    {
        double price;
        const char* currency;
        const char* text;
    };
    for (Case c : {Case{11.99, "USD", "$11.99"}, Case{68, "CNY", "¥68.00"}, Case{4.5, "EUR", "€4.50"},
                   Case{480, "JPY", "¥480"}, Case{150, "TWD", "NT$150"}, Case{9.9, "CHF", "9.90 CHF"}})
        EXPECT_EQ(platform::LocalStoreService::FormatPrice(c.price, c.currency), c.text) << c.currency;
}

TEST_F(LocalStoreServiceTest, BuyCompletesThePurchaseOnce)
{
    // The confirmation shows the pack and its price; Buy completes it, and a second press completes
    // nothing more.
    auto store = Make();
    store->InitiatePurchase("diamond4");
    ASSERT_TRUE(IsShown("PurchaseOverlay"));
    EXPECT_EQ(TextOf("PurchaseOverlay/Panel/Product"), "title of diamond4");
    EXPECT_EQ(TextOf("PurchaseOverlay/Panel/Price"), "$11.99");
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(Click("PurchaseOverlay/Panel/BuyBtn"));
    EXPECT_FALSE(Click("PurchaseOverlay/Panel/BuyBtn")); // hidden now
    store->ConfirmPurchase();
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"completed diamond4"}));
    EXPECT_FALSE(IsShown("PurchaseOverlay"));
}

TEST_F(LocalStoreServiceTest, CancelDeclineAndBusyStoreFail)
{
    // Cancel fails the purchase; with payments switched to fail, Buy fails it; a second purchase
    // while the confirmation is up fails at once (next frame) and leaves the first one open.
    auto store = Make();
    store->InitiatePurchase("diamond1");
    store->InitiatePurchase("diamond2");
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed diamond2"}));
    ASSERT_TRUE(Click("PurchaseOverlay/Panel/CancelBtn"));
    EXPECT_EQ(heard, (std::vector<std::string>{"failed diamond2", "failed diamond1"}));

    heard.clear();
    auto settings = platform::ServiceSettings::Defaults().store;
    settings.purchaseFails = true;
    auto declining = Make(settings);
    declining->InitiatePurchase("diamond3");
    declining->ConfirmPurchase();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed diamond3"}));
}

TEST_F(LocalStoreServiceTest, StoreThatIsNotReadyAnswersNothing)
{
    // Switched not ready: no product records, and a purchase fails without a confirmation.
    auto settings = platform::ServiceSettings::Defaults().store;
    settings.ready = false;
    auto store = Make(settings);
    EXPECT_FALSE(store->GetProduct("diamond1"));
    store->InitiatePurchase("diamond1");
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"failed diamond1"}));
    EXPECT_FALSE(IsShown("PurchaseOverlay"));
}

} // namespace
