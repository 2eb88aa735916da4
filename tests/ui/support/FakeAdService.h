#pragma once
// An ad service the test drives: whether a rewarded video is ready, and how the one on screen ends
// (paid out, or closed early), delivered when the test says so, as a real service's notifications
// arrive later on the main thread.

#include "platform/IAdService.h"

class FakeAdService : public platform::IAdService
{
public:
    bool rewardedReady = true;
    int rewardedShown = 0;
    bool showing = false;

    // The video on screen pays out, then closes.
    void FinishRewarded()
    {
        showing = false;
        if (m_callbacks.rewardedVideoRewarded)
            m_callbacks.rewardedVideoRewarded({});
        if (m_callbacks.rewardedVideoClosed)
            m_callbacks.rewardedVideoClosed();
    }
    // The player closes the video before its end: no payout.
    void CloseRewardedEarly()
    {
        showing = false;
        if (m_callbacks.rewardedVideoClosed)
            m_callbacks.rewardedVideoClosed();
    }

    void Init(const std::string&) override { m_started = true; }
    bool HasLocalTestMode() const override { return true; }
    void InitLocalTestMode() override { m_started = true; }
    bool IsStarted() const override { return m_started; }
    void SetNetworkStateTracking(bool) override {}
    void ValidateIntegration() override {}
    bool IsRewardedVideoAvailable() const override { return rewardedReady && !showing; }
    void ShowRewardedVideo() override
    {
        ++rewardedShown;
        showing = true;
    }
    bool IsInterstitialReady() const override { return false; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void LoadBanner(const platform::BannerSize&, platform::BannerPosition) override {}
    void OnApplicationPause(bool) override {}
    void SetCallbacks(platform::AdCallbacks callbacks) override { m_callbacks = std::move(callbacks); }

private:
    platform::AdCallbacks m_callbacks;
    bool m_started = false;
};
