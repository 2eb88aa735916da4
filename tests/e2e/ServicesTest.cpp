// The outside services through the real program, headless, with --dev-dialogs and scripts from
// scripts/services_*.txt.

#include "e2e/E2eTest.h"

using namespace e2e;

namespace
{
const std::string DEV_KEY = "Kq7Wm2Xp9Rz4Tn6Bv8Hc3L";
const std::string AD_KEY = "7c4A19eF";

class Services : public E2eTest
{
protected:
    void SetUp() override { UseDummySdl(); }

    // Runs the game on the data directory `dir`; throws unless it exits 0.
    ProgramRun RunGame(const std::filesystem::path& dir, const std::vector<std::string>& more) const
    {
        std::vector<std::string> args = {
            "--headless",          "--lang",        "en",         "--seed",    "13", "--start-time",
            "2026-03-02T10:00:00", "--dev-dialogs", "--data-dir", dir.string()};
        args.insert(args.end(), more.begin(), more.end());
        return Run(args, 0,
                   ::testing::UnitTest::GetInstance()->current_test_info()->name() +
                       std::string(": the game"));
    }

    std::string Script(const std::string& name) const { return (ScriptsDir() / name).string(); }
};
} // namespace

// A fresh data directory gets settings.json with both keys empty and the default prices; each service
// without its key warns once, naming the setting; the ad service says it runs in its test mode; the
// app-event file records the app open, and attribution without a developer key stays off.
TEST_F(Services, FirstStart)
{
    const auto dir = FreshDir("services_first_start");
    RunGame(dir, {"--run-seconds", "2"});
    const auto settings = nlohmann::json::parse(ReadFile(dir / "settings.json"));
    EXPECT_EQ(settings.at("ads").at("appKey"), "") << "the default settings must hold no key:\n" << settings;
    EXPECT_EQ(settings.at("attribution").at("devKey"), "") << "the default settings must hold no key:\n"
                                                           << settings;
    EXPECT_EQ(settings.at("store").at("prices").at("diamond4"), 11.99)
        << "diamond4 should cost 11.99 by default";
    const std::string log = ReadFile(dir / "tenfold.log");
    for (const std::string setting : {R"(ads\.appKey)", R"(attribution\.devKey)"})
        EXPECT_EQ(CountMatches(log, R"(\[warning\][^\n]*")" + setting + "\""), 1)
            << "expected one warning naming " << setting << ":\n"
            << log;
    EXPECT_TRUE(Matches(log, "running in local test mode"))
        << "the ad service should say it runs in its test mode:\n"
        << log;
    EXPECT_TRUE(Matches(ReadFile(dir / "analytics_app.jsonl"), R"("event":"app_open")"))
        << "no app-open event in analytics_app.jsonl";
    EXPECT_FALSE(std::filesystem::exists(dir / "analytics_attribution.jsonl"))
        << "attribution without a developer key must stay off";
}

// Buying the 3,200-diamond pack through the store's confirmation leaves exactly 3,200 more diamonds
// than cancelling it does (both runs print the state).
TEST_F(Services, ShopPurchase)
{
    const auto dir = FreshDir("services_shop_purchase");
    const auto cancelled =
        State(RunGame(dir / "cancel", {"--script", Script("services_shop_cancel.txt"), "--print-state"}));
    const auto bought =
        State(RunGame(dir / "buy", {"--script", Script("services_shop_buy.txt"), "--print-state"}));
    EXPECT_EQ(bought.at("diamond").get<long long>() - cancelled.at("diamond").get<long long>(), 3200)
        << "buying diamond4 should give 3200 diamonds more than cancelling";
}

// With the test switch rewardedReady off, the ad button only shows the tip and no video starts (the
// screens' gate stops before the ad gate is asked).
TEST_F(Services, AdNotReady)
{
    const auto dir = FreshDir("services_ad_not_ready");
    WriteFile(dir / "settings.json", "{\"ads\": {\"rewardedReady\": false}}\n");
    RunGame(dir, {"--script", Script("services_ad_not_ready.txt")});
    const std::string app = ReadFile(dir / "analytics_app.jsonl");
    EXPECT_FALSE(Matches(app, "ad_rewarded_begin")) << "no video may start while none is ready:\n" << app;
}

// With both keys set, a whole rewarded video is played; neither key appears in the log or the
// analytics files, install attribution is on (its file has the video's events) and well-formed keys
// raise no warning.
TEST_F(Services, KeysKeptSecret)
{
    const auto dir = FreshDir("services_keys_kept_secret");
    WriteFile(dir / "settings.json", "{\"ads\": {\"appKey\": \"" + AD_KEY +
                                         "\"}, \"attribution\": {\"devKey\": \"" + DEV_KEY + "\"}}\n");
    RunGame(dir, {"--script", Script("dialogs_reward.txt")});
    for (const char* file : {"tenfold.log", "analytics_app.jsonl", "analytics_attribution.jsonl"})
    {
        ASSERT_TRUE(std::filesystem::exists(dir / file)) << "no " << file << " was written";
        const std::string text = ReadFile(dir / file);
        for (const std::string& key : {AD_KEY, DEV_KEY})
            EXPECT_EQ(text.find(key), std::string::npos) << "a key appears in " << file;
    }
    EXPECT_TRUE(Matches(ReadFile(dir / "analytics_attribution.jsonl"),
                        R"("event":"ad_rewarded_complete_title","values":\{"":""\})"))
        << "attribution should hold the video's completion";
    const std::string log = ReadFile(dir / "tenfold.log");
    EXPECT_FALSE(Matches(log, R"(ads\.appKey|attribution\.devKey)"))
        << "well-formed keys should raise no warning:\n"
        << log;
}

// A settings file that is not JSON is named in the log without quoting its key, the game runs on the
// defaults, and the file is left as it was.
TEST_F(Services, BrokenSettings)
{
    const auto dir = FreshDir("services_broken_settings");
    const std::string broken = "{\"ads\": {\"appKey\": \"" + AD_KEY + "\",";
    WriteFile(dir / "settings.json", broken);
    RunGame(dir, {"--run-seconds", "2"});
    const std::string log = ReadFile(dir / "tenfold.log");
    EXPECT_TRUE(Matches(log, R"(settings\.json: not valid JSON)"))
        << "the broken settings file should be named in the log:\n"
        << log;
    EXPECT_EQ(log.find(AD_KEY), std::string::npos) << "the log quotes the broken file's key";
    EXPECT_EQ(ReadFile(dir / "settings.json"), broken) << "the broken settings file was changed";
}
