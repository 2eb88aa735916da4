// The ad gate against a fake ad service: readiness and "not ready" logging, the outcome of a rewarded
// video, the close time behind IsBackFromAd, the interstitial frequency rule, and the start with or
// without an application key.

#include "services/AdManager.h"

#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "core/SaveDataTools.h"
#include "core/Singletons.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"
#include "platform/Services.h"
#include "services/AnalyticsManager.h"
#include "services/RecordingAppEvents.h"
#include "support/EventRecorder.h"
#include "support/TestAdService.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace
{

// A random source that answers the value the test set.
class FixedRandom : public engine::IRandom
{
public:
    int Int(int minInclusive, int maxInclusive) override
    {
        return std::clamp(value, minInclusive, maxInclusive);
    }
    float Float(float minInclusive, float) override { return minInclusive; }
    int value = 0;
};

class AdManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetConsole(false);
        m_clock = engine::StaticResets::ResetAll();
        platform::Services::SetAds(m_ads);
        platform::Services::SetAppEvents(m_events);
        AnalyticsManager::Init();
        m_events->names.clear();
    }
    void TearDown() override { engine::StaticResets::ResetAll(); }

    AdManager& Ads() { return AdManager::Instance(); }
    // Game time and the clock move together, as in play.
    void Advance(float seconds, float step = 0.1f)
    {
        for (float left = seconds; left > 1e-6f; left -= step)
        {
            const float dt = std::min(step, left);
            m_clock->AdvanceSeconds(dt);
            Ads().UpdateByTime(dt);
        }
    }

    std::shared_ptr<TestAdService> m_ads = std::make_shared<TestAdService>();
    std::shared_ptr<RecordingAppEvents> m_events = std::make_shared<RecordingAppEvents>();
    std::shared_ptr<engine::FakeClock> m_clock;
};

TEST_F(AdManagerTest, NotReadyIsLoggedAtMostOnceEveryThreeSeconds)
{
    // Asking twice within 3 s while no video is ready logs the events once; asking again after more
    // than 3 s logs them again. Neither callback runs.
    m_ads->rewardedReady = false;
    int calls = 0;
    auto count = [&calls] { ++calls; };
    EXPECT_FALSE(Ads().ShowRewarded("sign", count, count));
    Advance(2.9f);
    EXPECT_FALSE(Ads().ShowRewarded("sign", count, count));
    EXPECT_EQ(m_events->Count("ad_rewarded_not_ready"), 1);
    EXPECT_EQ(m_events->Count("ad_rewarded_not_ready_sign"), 1);
    Advance(0.2f);
    EXPECT_FALSE(Ads().ShowRewarded("sign", count, count));
    EXPECT_EQ(m_events->Count("ad_rewarded_not_ready"), 2);
    EXPECT_EQ(m_events->Count("ad_rewarded_not_ready_sign"), 2);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(m_ads->rewardedShows, 0);
}

TEST_F(AdManagerTest, EmptyPlaceLogsOnlyTheBaseEvents)
{
    // No event ends with a bare underscore when the place is empty.
    EXPECT_TRUE(Ads().ShowRewarded("", nullptr, nullptr));
    m_ads->Reward();
    m_ads->rewardedReady = false;
    Advance(3.5f);
    Ads().ShowRewarded("", nullptr, nullptr);
    EXPECT_EQ(m_events->names, (std::vector<std::string>{"ad_rewarded_begin", "ad_rewarded_complete",
                                                         "ad_rewarded_not_ready"}));
}

TEST_F(AdManagerTest, SuccessRunsOnceAndOnlyOnThePayout)
{
    // The success callback waits for the payout and runs once; a second payout notification logs the
    // completion again but grants nothing. The place stays for the completion events.
    int successes = 0;
    ASSERT_TRUE(Ads().ShowRewarded(
        "qte", [&] { ++successes; }, nullptr));
    EXPECT_EQ(m_ads->rewardedShows, 1);
    EXPECT_EQ(successes, 0);
    m_ads->Reward();
    m_ads->Close();
    m_ads->Reward();
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(m_events->Count("ad_rewarded_begin_qte"), 1);
    EXPECT_EQ(m_events->Count("ad_rewarded_complete_qte"), 2);
    EXPECT_EQ(Ads().GetRewardedPlace(), "qte");
}

TEST_F(AdManagerTest, ClosingEarlyCallsNothingAndAFailedShowCallsTheFailure)
{
    // Closed before the payout: no callback at all. A video that fails to show calls the failure
    // callback, once.
    int successes = 0;
    int failures = 0;
    Ads().ShowRewarded(
        "rank", [&] { ++successes; }, [&] { ++failures; });
    m_ads->Close();
    EXPECT_EQ(successes + failures, 0);
    Ads().ShowRewarded(
        "rank", [&] { ++successes; }, [&] { ++failures; });
    m_ads->FailShow();
    m_ads->FailShow();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, 1);
}

TEST_F(AdManagerTest, SuccessThatStartsTheNextVideoKeepsItsCallback)
{
    // Regression: clearing the stored callback after running it would drop the callback of a video
    // that the callback itself started, so the second payout granted nothing.
    int second = 0;
    Ads().ShowRewarded(
        "title",
        [&]
        {
            Ads().ShowRewarded(
                "title", [&] { ++second; }, nullptr);
        },
        nullptr);
    m_ads->Reward();
    m_ads->Reward();
    EXPECT_EQ(second, 1);
}

TEST_F(AdManagerTest, BackFromAdForLessThanOneWholeSecondAfterTheClose)
{
    // Before any advertisement closed the answer is false; after a close it is true while less than
    // one whole second has passed, and false from then on. Playing a video does not change
    // IsPlayingAd.
    EXPECT_FALSE(Ads().IsBackFromAd(AdManager::BACK_FROM_AD_TIME));
    Ads().ShowRewarded("sign", nullptr, nullptr);
    EXPECT_FALSE(Ads().IsPlayingAd());
    m_ads->Close();
    EXPECT_TRUE(Ads().IsBackFromAd(AdManager::BACK_FROM_AD_TIME));
    m_clock->AdvanceSeconds(0.99);
    EXPECT_TRUE(Ads().IsBackFromAd(AdManager::BACK_FROM_AD_TIME));
    m_clock->AdvanceSeconds(0.02);
    EXPECT_FALSE(Ads().IsBackFromAd(AdManager::BACK_FROM_AD_TIME));
}

TEST_F(AdManagerTest, PlayingStateAnnouncesOnlyChanges)
{
    // GE_AD_PLAYING_CHANGED is sent on each change and not for a repeated value; setting false
    // records the close time.
    EventRecorder events({GE_AD_PLAYING_CHANGED});
    Ads().ChangeIsPlayingAd(true);
    Ads().ChangeIsPlayingAd(true);
    EXPECT_EQ(events.Count(GE_AD_PLAYING_CHANGED), 1);
    EXPECT_EQ(Ads().GetLastAdCloseTime(), 0);
    Ads().ChangeIsPlayingAd(false);
    EXPECT_EQ(events.Count(GE_AD_PLAYING_CHANGED), 2);
    EXPECT_EQ(Ads().GetLastAdCloseTime(), m_clock->NowTicks());
}

TEST_F(AdManagerTest, InterstitialIsNeverDueInTheFirstMinuteThenDueAfterFiveRequests)
{
    // Ten requests in the first 60 s all answer false; the counter keeps growing, so the first request
    // after 60 s answers true whatever the roll.
    auto random = std::make_shared<FixedRandom>();
    random->value = 99; // a roll that never wins
    engine::Runtime::SetRandom(random);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_FALSE(Ads().NeedShowInterstitial()) << "request " << i + 1;
        Advance(5.0f, 1.0f);
    }
    Advance(10.5f, 1.0f);
    EXPECT_TRUE(Ads().NeedShowInterstitial());
}

TEST_F(AdManagerTest, InterstitialRollBelowFiveRequests)
{
    // After the first minute and with fewer than five requests, a roll of 0..35 shows (36 of 100).
    auto random = std::make_shared<FixedRandom>();
    engine::Runtime::SetRandom(random);
    Advance(61.0f, 1.0f);
    struct Case
    {
        int roll;
        bool due;
    };
    for (Case c : {Case{0, true}, Case{35, true}, Case{36, false}, Case{99, false}})
    {
        random->value = c.roll;
        EXPECT_EQ(Ads().NeedShowInterstitial(), c.due) << "roll " << c.roll;
        Ads().ShowInterstitial(""); // resets the counter when shown
        Ads().InterstitialAdClosedEvent();
        Advance(61.0f, 1.0f);
    }
}

TEST_F(AdManagerTest, DueInterstitialWithoutOneLoadedLogsAndLoads)
{
    // A due interstitial that is not loaded logs the "not ready" events, asks for a load and keeps the
    // counter, so the next request is due again. A shown one resets the counter and plays; its close
    // records the time, loads the next and calls every subscriber.
    Advance(61.0f, 1.0f);
    for (int i = 0; i < 4; ++i)
        Ads().NeedShowInterstitial();
    m_ads->interstitialReady = false;
    EXPECT_FALSE(Ads().ShowInterstitial("main"));
    EXPECT_EQ(m_events->Count("ad_interstitial_not_ready"), 1);
    EXPECT_EQ(m_events->Count("ad_interstitial_not_ready_main"), 1);
    EXPECT_EQ(m_ads->interstitialLoads, 1);
    EXPECT_EQ(Ads().GetNotShowCount(), 5);

    m_ads->interstitialReady = true;
    int closed = 0;
    const int id = Ads().SubscribeInterstitialCompleted([&] { ++closed; });
    EXPECT_TRUE(Ads().ShowInterstitial("main"));
    EXPECT_TRUE(Ads().IsPlayingAd());
    EXPECT_EQ(Ads().GetNotShowCount(), 0);
    EXPECT_EQ(m_events->Count("ad_interstitial_show_main"), 1);
    m_ads->CloseInterstitial();
    EXPECT_FALSE(Ads().IsPlayingAd());
    EXPECT_EQ(m_ads->interstitialLoads, 2);
    EXPECT_EQ(closed, 1);
    Ads().UnsubscribeInterstitialCompleted(id);
    m_ads->CloseInterstitial();
    EXPECT_EQ(closed, 1);
    m_ads->FailInterstitialLoad();
    EXPECT_EQ(m_ads->interstitialLoads, 4);
}

TEST_F(AdManagerTest, StartWithAWellFormedKey)
{
    // A well-formed key starts the service with it, turns network tracking off and runs the check,
    // once however often Init is called.
    auto settings = platform::ServiceSettings::Defaults();
    settings.adAppKey = "1a2B3c4D";
    platform::Services::SetSettings(settings);
    engine::LogCapture log;
    Ads().Init();
    Ads().Init();
    EXPECT_EQ(m_ads->initCalls, 1);
    EXPECT_EQ(m_ads->initKey, "1a2B3c4D");
    EXPECT_EQ(m_ads->testModeCalls, 0);
    EXPECT_FALSE(m_ads->networkTracking);
    EXPECT_EQ(m_ads->integrationChecks, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "ads.appKey"), 0);
}

TEST_F(AdManagerTest, MissingOrMalformedKeyWarnsOnceNamingTheSetting)
{
    // Without a well-formed key the service is never given one: one warning names the setting but not
    // the value; a service with a local test mode runs in it, one without stays off.
    struct Case
    {
        const char* key;
        bool testMode;
    };
    for (Case c : {Case{"", true}, Case{"1a2b3c4", true}, Case{"1a2b3c4g", false}, Case{"1a2b3c4d5", false}})
    {
        SetUp();
        m_ads = std::make_shared<TestAdService>();
        m_ads->testModeAvailable = c.testMode;
        platform::Services::SetAds(m_ads);
        auto settings = platform::ServiceSettings::Defaults();
        settings.adAppKey = c.key;
        platform::Services::SetSettings(settings);
        engine::LogCapture log;
        Ads().Init();
        EXPECT_EQ(m_ads->initCalls, 0) << c.key;
        EXPECT_EQ(m_ads->testModeCalls, c.testMode ? 1 : 0) << c.key;
        EXPECT_EQ(m_ads->IsStarted(), c.testMode) << c.key;
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"ads.appKey\""), 1) << c.key;
        if (*c.key)
        {
            EXPECT_EQ(log.Count(c.key), 0) << "the key reached the log";
        }
    }
}

TEST_F(AdManagerTest, SimulatedAdsNeverCallTheService)
{
    // Under simulation every advertisement plays at once: on, off (two announcements), then the
    // success; the service is not started or asked.
    auto settings = platform::ServiceSettings::Defaults();
    settings.simulateAds = true;
    platform::Services::SetSettings(settings);
    m_ads->rewardedReady = false;
    EventRecorder events({GE_AD_PLAYING_CHANGED});
    engine::LogCapture log;
    Ads().Init();
    int successes = 0;
    EXPECT_TRUE(Ads().IsRewardedReady());
    EXPECT_TRUE(Ads().ShowRewarded(
        "jitian_time", [&] { ++successes; }, nullptr));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(events.Count(GE_AD_PLAYING_CHANGED), 2);
    EXPECT_TRUE(Ads().IsBackFromAd(AdManager::BACK_FROM_AD_TIME));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AdManager ShowRewarded: jitian_time"), 1);
    Ads().ShowBanner(std::nullopt, platform::BannerPosition::Bottom);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "AdManager ShowBanner ADAPTIVE BOTTOM"), 1);
    EXPECT_EQ(m_ads->initCalls + m_ads->testModeCalls + m_ads->rewardedShows, 0);
    EXPECT_TRUE(m_ads->bannerSizes.empty());
}

} // namespace

namespace
{

TEST_F(AdManagerTest, EngineFramesDriveTheManagerAndPausesReachTheService)
{
    // The manager's persistent object "AdManager" hands it the frame time (the "not ready" timer runs
    // on engine frames alone) and the application's pause and resume, which reach the service.
    m_ads->rewardedReady = false;
    Ads().ShowRewarded("sign", nullptr, nullptr);
    ASSERT_NE(engine::GameObject::Find(AdManager::CLASS_NAME), nullptr);
    for (int i = 0; i < 100; ++i)
        engine::Engine::Frame(1.0f / 30.0f);
    Ads().ShowRewarded("sign", nullptr, nullptr);
    EXPECT_EQ(m_events->Count("ad_rewarded_not_ready"), 2);
    engine::Runtime::App().NotifyPause(true);
    engine::Runtime::App().NotifyPause(false);
    EXPECT_EQ(m_ads->pauses, (std::vector<bool>{true, false}));
}

} // namespace
