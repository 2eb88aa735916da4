/*
 * Replaces the ad service with counters, flags and lists that a test reads or sets directly. Calls
 * such as ShowRewardedVideo only leave a record; what follows happens when the test calls Reward,
 * Close or a Fail method, which invoke the callbacks stored by SetCallbacks. A callback that is
 * not set is skipped.
 */
#pragma once
// An ad service for tests: readiness set by the test, every call counted, and the notifications sent
// when the test says (Reward, Close, FailShow, ...), as the real service sends them later.

#include "platform/IAdService.h"

#include <string>
#include <vector>

class TestAdService : public platform::IAdService
{
public:
    void Init(const std::string& appKey) override
    {
        ++initCalls;
        initKey = appKey;
        started = true;
    }
    bool HasLocalTestMode() const override { return testModeAvailable; }
    // Starts the service as Init does, but leaves `initCalls` and `initKey` alone, so a test can
    // tell which way was taken.
    void InitLocalTestMode() override
    {
        ++testModeCalls;
        started = true;
    }
    bool IsStarted() const override { return started; }
    void SetNetworkStateTracking(bool enabled) override { networkTracking = enabled; }
    void ValidateIntegration() override { ++integrationChecks; }
    bool IsRewardedVideoAvailable() const override { return rewardedReady; }
    void ShowRewardedVideo() override { ++rewardedShows; }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void ShowInterstitial() override { ++interstitialShows; }
    void LoadBanner(const platform::BannerSize& size, platform::BannerPosition position) override
    {
        // Of the banner request only the size's description is kept; the position is dropped.
        bannerSizes.push_back(size.description);
        (void)position;
    }
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void SetCallbacks(platform::AdCallbacks c) override { callbacks = std::move(c); }

    // The notifications, as the service would send them.
    void Reward()
    {
        // Sends the reward alone: Close is a separate call, so the test chooses whether and in
        // which order both arrive.
        if (callbacks.rewardedVideoRewarded)
            callbacks.rewardedVideoRewarded(platform::AdPlacementInfo{});
    }
    void Close()
    {
        if (callbacks.rewardedVideoClosed)
            callbacks.rewardedVideoClosed();
    }
    void FailShow()
    {
        if (callbacks.rewardedVideoShowFailed)
            callbacks.rewardedVideoShowFailed(platform::AdError{});
    }
    void CloseInterstitial()
    {
        if (callbacks.interstitialClosed)
            callbacks.interstitialClosed();
    }
    void FailInterstitialLoad()
    {
        if (callbacks.interstitialLoadFailed)
            callbacks.interstitialLoadFailed(platform::AdError{});
    }

    bool testModeAvailable = true;
    bool started = false;
    // Stays as the test sets it: showing a video does not use it up.
    bool rewardedReady = true;
    bool interstitialReady = true;
    // Starts true, so a call that switches tracking off shows as a change.
    bool networkTracking = true;
    int initCalls = 0;
    std::string initKey;
    int testModeCalls = 0;
    int integrationChecks = 0;
    int rewardedShows = 0;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    std::vector<std::string> bannerSizes;
    std::vector<bool> pauses;
    platform::AdCallbacks callbacks;
};
