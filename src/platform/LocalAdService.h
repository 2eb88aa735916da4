#pragma once
// The ad mediation service of this build: its advertisements are screens of its own on the overlay
// canvas. A rewarded video counts down `videoSeconds` and then pays out (rewarded, then closed); its
// close button ends it early (closed only, no reward). An interstitial shows until it is closed. A
// banner is a strip at the top or the bottom of the screen. The test switches of the settings make
// videos unavailable or fail to show, and loads fail.
//
// Overlays (assets/layout/Platform/): "AdVideoOverlay" (Panel/Countdown, CloseBtn),
// "AdInterstitialOverlay" (CloseBtn), "AdBanner".
//
// Every notification is delivered from the service's tick, never from inside the call that caused it.

#include "platform/IAdService.h"
#include "platform/IOverlayClient.h"
#include "platform/ServiceSettings.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
}

namespace platform
{

class LocalAdService : public IAdService,
                       public IOverlayClient,
                       public std::enable_shared_from_this<LocalAdService>
{
public:
    static constexpr const char* VIDEO_OVERLAY = "AdVideoOverlay";
    static constexpr const char* INTERSTITIAL_OVERLAY = "AdInterstitialOverlay";
    static constexpr const char* BANNER = "AdBanner";
    // Time a load takes before it is reported ready or failed.
    static constexpr float LOAD_SECONDS = 1.0f;

    explicit LocalAdService(AdTestSettings settings);

    void Init(const std::string& appKey) override;
    bool HasLocalTestMode() const override { return true; }
    void InitLocalTestMode() override;
    bool IsStarted() const override { return m_started; }
    bool IsLocalTestMode() const { return m_testMode; }
    void SetNetworkStateTracking(bool enabled) override { m_networkTracking = enabled; }
    void ValidateIntegration() override;

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo() override;
    bool IsVideoPlaying() const { return m_videoRemaining > 0.0f; }

    bool IsInterstitialReady() const override { return m_started && m_interstitialReady; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;

    void LoadBanner(const BannerSize& size, BannerPosition position) override;

    void OnApplicationPause(bool paused) override { m_paused = paused; }
    void SetCallbacks(AdCallbacks callbacks) override { m_callbacks = std::move(callbacks); }

    void Tick(float deltaTime) override;

    // What the close buttons do; also reachable for tests without pressing through the overlay.
    void CloseVideo();
    void CloseInterstitial();

private:
    void BuildScreens();
    engine::GameObject* Overlay(const char* name);
    void Defer(std::function<void()> notification);
    void SetCountdownText(engine::GameObject& overlay);
    void FinishVideo();

    AdTestSettings m_settings;
    AdCallbacks m_callbacks;
    bool m_started = false;
    bool m_testMode = false;
    bool m_networkTracking = true;
    bool m_paused = false;
    float m_videoRemaining = 0.0f; // above 0 while a rewarded video plays
    int m_shownSeconds = -1;
    bool m_interstitialShowing = false;
    bool m_interstitialReady = false;
    float m_interstitialLoading = -1.0f; // seconds until the load ends; below 0 when none runs
    std::vector<std::function<void()>> m_pending;
};

} // namespace platform
