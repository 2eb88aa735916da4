#pragma once
// The game's single gate to the ad mediation service: starts it, tells whether a rewarded video is
// ready, shows one for a named place and hands the outcome back through the caller's callbacks, offers
// interstitials under a frequency rule and a banner, logs every step as an analytics event, and
// remembers when the last advertisement closed (the wallet's offline check ignores that pause).
//
// Sections: life cycle / rewarded videos / interstitials and banner / playing state / the service's
// notifications.
//
// The manager lives on the persistent engine object "AdManager" (its AdManagerBehaviour hands it the
// frame time and the application's pause); the service's notifications are connected when that object
// is made and stay connected.

#include "core/Singleton.h"
#include "platform/IAdService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AdManagerBehaviour;

class AdManager : public Singleton<AdManager>
{
    friend class Singleton<AdManager>;

public:
    using Callback = std::function<void()>;

    static constexpr const char* CLASS_NAME = "AdManager";
    static constexpr const char* STRING_UNDERLIEN = "_";
    static constexpr float BACK_FROM_AD_TIME = 0.2f;
    static constexpr const char* EVENT_AD_REWARDED = "ad_rewarded_begin";
    static constexpr const char* EVENT_AD_REWARDED_COMPLETE = "ad_rewarded_complete";
    static constexpr const char* EVENT_REWARDED_NOT_READY = "ad_rewarded_not_ready";
    static constexpr const char* EVENT_INTTERSTITIAL_SHOW = "ad_interstitial_show";
    static constexpr const char* EVENT_INTTERSTITIAL_NOT_READY = "ad_interstitial_not_ready";
    static constexpr float LOG_INTERVAL_TIME_REWARDED_NOT_READY = 3.0f;
    static constexpr int INTTERSTITIAL_MUST_SHOW_COUNT = 5;
    static constexpr int INTTERSTITIAL_SHOW_RATE = 35;
    static constexpr float INTTERSTITIAL_SHOW_INTERVAL_TIME = 60.0f;

    ~AdManager();

    // --- Life cycle
    // Starts the service once with the application key of the settings. Without a well-formed key the
    // service stays off (one warning naming the setting), unless it has a local test mode, which the
    // development build's service has: it then runs on its own test videos and says so.
    void Init();
    bool IsInit() const { return m_init; }
    // Every frame, with the frame time in seconds.
    void UpdateByTime(float time);
    // The application's pause (true) and resume (false), forwarded to the service unless simulating.
    void OnApplicationPause(bool paused);

    // --- Rewarded videos
    bool IsRewardedReady();
    // Stores the callbacks (replacing those of an earlier request) and starts a video for `place`; true
    // when one was started or simulated. The success callback runs once at most, when the service pays
    // out; a video closed early calls nothing. False when none was ready (the "not ready" events are
    // logged at most once every 3 seconds).
    bool ShowRewarded(const std::string& place, Callback successCallBack, Callback failCallBack);

    // --- Interstitials and banner (no flow of the game uses them at present)
    bool IsInterstitialReady();
    void LoadInterstitial();
    bool ShowInterstitial(const std::string& place);
    // Counts the request; true when an interstitial is due (Algorithms of the frequency rule).
    bool NeedShowInterstitial();
    void ShowBanner(const std::optional<platform::BannerSize>& size, platform::BannerPosition position);
    // Called each time an interstitial closes; the id unsubscribes.
    int SubscribeInterstitialCompleted(Callback callback);
    void UnsubscribeInterstitialCompleted(int id);

    // --- Playing state
    bool IsPlayingAd() const { return m_isPlayingAd; }
    // Setting false records the close time first; a change sends GE_AD_PLAYING_CHANGED at once.
    void ChangeIsPlayingAd(bool isPlaying);
    // Whether an advertisement closed less than `seconds` whole seconds ago; false before any closed.
    bool IsBackFromAd(float seconds) const;
    // UTC ticks, so a change of summer time does not move the pause an ad causes.
    std::int64_t GetLastAdCloseTime() const { return m_lastAdCloseTime; }
    // The simulated advertisement of development builds: on, close time, off, then `action`.
    void SimulateAdForTest(const Callback& action);
    bool IsSimulating() const { return m_simulateAds; }
    void SetSimulateAds(bool simulate) { m_simulateAds = simulate; }

    // --- The service's notifications
    void RewardedVideoAdRewardedEvent(const platform::AdPlacementInfo& placement);
    void RewardedVideoAdShowFailedEvent(const platform::AdError& error);
    void RewardedVideoAdClosedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdLoadFailedEvent(const platform::AdError& error);

    // The engine dropped the behaviour's object before the manager was reset.
    void DetachBehaviour(AdManagerBehaviour* behaviour);

    const std::string& GetRewardedPlace() const { return m_rewardedPlace; }
    int GetNotShowCount() const { return m_notShowCount; }
    float GetInterstitialTime() const { return m_interstitialTime; }

private:
    AdManager();
    void SetIsPlayingAd(bool isPlaying);
    static void LogEvent(const std::string& name, const std::string& place);

    std::shared_ptr<platform::IAdService> m_service; // the one the notifications are connected to
    AdManagerBehaviour* m_behaviour = nullptr;
    bool m_init = false;
    std::int64_t m_lastAdCloseTime = 0;
    bool m_isPlayingAd = false;
    bool m_canLogRewardedNotReady = true;
    float m_countTimeCanLogRewardedNotReady = 0.0f;
    std::string m_rewardedPlace;
    int m_notShowCount = 0;
    float m_interstitialTime = 0.0f;
    bool m_simulateAds = false;
    Callback m_rewardedAdCompleted;
    Callback m_rewardedAdSkipped;
    std::vector<std::pair<int, Callback>> m_interstitialAdCompleted;
    int m_nextSubscription = 1;
};
