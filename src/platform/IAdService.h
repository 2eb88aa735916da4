#pragma once
// The ad mediation service as the game's ad gate uses it: start with the application key, rewarded
// videos, interstitials, a banner, the application's pause and resume, and five notifications. The
// program uses LocalAdService; tests put in their own.
//
// Notifications arrive on the main thread, never from inside the call that caused them.

#include <functional>
#include <string>

namespace platform
{

// The service's record of the placement a reward was paid for; the game does not read it.
struct AdPlacementInfo
{
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

// The service's error record; the game does not read it.
struct AdError
{
    int code = 0;
    std::string description;
};

enum class BannerPosition
{
    Top,
    Bottom,
};

// "TOP" or "BOTTOM".
const char* BannerPositionName(BannerPosition position);

// A banner's size in design units; the default is the adaptive size (full width, service's height).
struct BannerSize
{
    std::string description = "ADAPTIVE";
    float width = 0.0f; // 0: the full width of the screen
    float height = 100.0f;
};

struct AdCallbacks
{
    std::function<void(const AdPlacementInfo&)> rewardedVideoRewarded;
    std::function<void(const AdError&)> rewardedVideoShowFailed;
    std::function<void()> rewardedVideoClosed;
    std::function<void()> interstitialClosed;
    std::function<void(const AdError&)> interstitialLoadFailed;
};

class IAdService
{
public:
    virtual ~IAdService() = default;

    // Starts the service with a well-formed application key.
    virtual void Init(const std::string& appKey) = 0;
    // A service that can run without a key for development says so here; InitLocalTestMode then
    // starts it that way (it serves its own test advertisements only).
    virtual bool HasLocalTestMode() const { return false; }
    virtual void InitLocalTestMode() {}
    virtual bool IsStarted() const = 0;
    virtual void SetNetworkStateTracking(bool enabled) = 0;
    virtual void ValidateIntegration() = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    // The outcome arrives as rewarded (then closed), closed alone (ended early) or show-failed.
    virtual void ShowRewardedVideo() = 0;

    virtual bool IsInterstitialReady() const = 0;
    // The outcome of a load: ready, or the load-failed notification.
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    virtual void LoadBanner(const BannerSize& size, BannerPosition position) = 0;

    virtual void OnApplicationPause(bool paused) = 0;

    // Replaces the receivers of the notifications; empty functions are skipped.
    virtual void SetCallbacks(AdCallbacks callbacks) = 0;
};

} // namespace platform
