// The local ad service's own screens and notifications: a rewarded video counts down and pays out, its
// close button ends it without a reward, the test switches make videos unavailable or failing, and
// interstitials load, show and close.

#include "platform/LocalAdService.h"

#include "engine/GameObject.h"
#include "support/OverlayFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

class LocalAdServiceTest : public OverlayFixture
{
protected:
    std::shared_ptr<platform::LocalAdService> Make(platform::AdTestSettings settings = {})
    {
        auto service = std::make_shared<platform::LocalAdService>(settings);
        platform::AdCallbacks c;
        c.rewardedVideoRewarded = [this](const platform::AdPlacementInfo&) { heard.push_back("rewarded"); };
        c.rewardedVideoShowFailed = [this](const platform::AdError&) { heard.push_back("showFailed"); };
        c.rewardedVideoClosed = [this] { heard.push_back("closed"); };
        c.interstitialClosed = [this] { heard.push_back("interstitialClosed"); };
        c.interstitialLoadFailed = [this](const platform::AdError&) { heard.push_back("loadFailed"); };
        service->SetCallbacks(std::move(c));
        return service;
    }

    std::vector<std::string> heard;
};

TEST_F(LocalAdServiceTest, RewardedVideoCountsDownThenPaysOutThenCloses)
{
    // A 3-second video shows its seconds left, pays out when they are over and closes; a video is not
    // available again while one plays.
    platform::AdTestSettings settings;
    settings.videoSeconds = 3.0f;
    auto ads = Make(settings);
    ads->InitLocalTestMode();
    ASSERT_TRUE(ads->IsRewardedVideoAvailable());
    ads->ShowRewardedVideo();
    EXPECT_TRUE(IsShown("AdVideoOverlay"));
    EXPECT_EQ(TextOf("AdVideoOverlay/Panel/Countdown"), "3");
    EXPECT_FALSE(ads->IsRewardedVideoAvailable());
    RunSeconds(1.5f);
    EXPECT_EQ(TextOf("AdVideoOverlay/Panel/Countdown"), "2");
    EXPECT_TRUE(heard.empty());
    RunSeconds(1.6f);
    EXPECT_EQ(heard, (std::vector<std::string>{"rewarded", "closed"}));
    EXPECT_FALSE(IsShown("AdVideoOverlay"));
    EXPECT_TRUE(ads->IsRewardedVideoAvailable());
}

TEST_F(LocalAdServiceTest, CloseButtonEndsTheVideoWithoutReward)
{
    // Closing early sends "closed" alone, and the countdown stops for good.
    auto ads = Make();
    ads->InitLocalTestMode();
    ads->ShowRewardedVideo();
    RunSeconds(1.0f);
    ASSERT_TRUE(Click("AdVideoOverlay/CloseBtn"));
    RunSeconds(6.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"closed"}));
    EXPECT_FALSE(IsShown("AdVideoOverlay"));
}

TEST_F(LocalAdServiceTest, UnavailableOrFailingVideosReportAFailedShowLater)
{
    // Not started, switched unavailable, or switched to fail: the show fails, reported in the next
    // frame rather than inside the call, and no screen appears.
    struct Case
    {
        const char* what;
        bool start;
        bool ready;
        bool fails;
    };
    for (Case c : {Case{"not started", false, true, false}, Case{"not ready", true, false, false},
                   Case{"show fails", true, true, true}})
    {
        SetUp();
        heard.clear();
        platform::AdTestSettings settings;
        settings.rewardedReady = c.ready;
        settings.rewardedShowFails = c.fails;
        auto ads = Make(settings);
        if (c.start)
            ads->InitLocalTestMode();
        EXPECT_EQ(ads->IsRewardedVideoAvailable(), c.start && c.ready) << c.what;
        ads->ShowRewardedVideo();
        EXPECT_TRUE(heard.empty()) << c.what;
        Frames(1);
        EXPECT_EQ(heard, (std::vector<std::string>{"showFailed"})) << c.what;
        EXPECT_FALSE(IsShown("AdVideoOverlay")) << c.what;
    }
}

TEST_F(LocalAdServiceTest, InterstitialLoadsShowsAndCloses)
{
    // A load takes a second; the loaded interstitial shows until its close button, which reports the
    // close. With the load switch failing, each load reports a failure instead.
    auto ads = Make();
    ads->Init("0a1b2c3d");
    ads->LoadInterstitial();
    EXPECT_FALSE(ads->IsInterstitialReady());
    RunSeconds(1.2f);
    ASSERT_TRUE(ads->IsInterstitialReady());
    ads->ShowInterstitial();
    EXPECT_TRUE(IsShown("AdInterstitialOverlay"));
    EXPECT_FALSE(ads->IsInterstitialReady());
    ASSERT_TRUE(Click("AdInterstitialOverlay/CloseBtn"));
    EXPECT_EQ(heard, (std::vector<std::string>{"interstitialClosed"}));

    heard.clear();
    platform::AdTestSettings failing;
    failing.interstitialLoadFails = true;
    auto other = Make(failing);
    other->Init("0a1b2c3d");
    other->LoadInterstitial();
    RunSeconds(1.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loadFailed"}));
    EXPECT_FALSE(other->IsInterstitialReady());
}

TEST_F(LocalAdServiceTest, BannerIsAStripAtTheAskedEdge)
{
    // The adaptive banner spans the width at the bottom (or the top) with the service's height.
    auto ads = Make();
    ads->Init("0a1b2c3d");
    ads->LoadBanner(platform::BannerSize{}, platform::BannerPosition::Bottom);
    ASSERT_TRUE(IsShown("AdBanner"));
    const engine::Rect rect = Find("AdBanner")->WorldRect();
    EXPECT_FLOAT_EQ(rect.width, 720.0f);
    EXPECT_FLOAT_EQ(rect.height, 100.0f);
    EXPECT_FLOAT_EQ(rect.y + rect.height, 1280.0f);
}

} // namespace
