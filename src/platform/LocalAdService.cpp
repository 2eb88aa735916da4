/*
 * Stands in for an advertising network with overlay screens and timers. Requests change state or
 * queue an answer; Tick then runs the queue, advances a running load and counts the video down,
 * calling the functions stored by SetCallbacks. The close buttons are the other route to a
 * callback. Init or InitLocalTestMode has to come first, because m_started gates videos,
 * interstitials and banners alike. The object must be owned by a shared_ptr, since the canvas and
 * the buttons reach it through weak_from_this.
 */
#include "platform/LocalAdService.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "platform/OverlayCanvas.h"

#include <cmath>

namespace platform
{

LocalAdService::LocalAdService(AdTestSettings settings) : m_settings(settings) {}

void LocalAdService::Init(const std::string& appKey)
{
    (void)appKey; // the local service serves its own videos; the key only has to be well formed
    if (m_started)
        return;
    m_started = true;
    engine::Log::Info("ad service started");
    BuildScreens();
}

void LocalAdService::InitLocalTestMode()
{
    // Whichever start comes first wins: after a start with a key, this call cannot switch the
    // service to test mode.
    if (m_started)
        return;
    m_started = true;
    m_testMode = true;
    engine::Log::Info("ad service: no application key; running in local test mode with development videos");
    BuildScreens();
}

void LocalAdService::BuildScreens()
{
    // Built hidden at the start, so they exist (and can be checked) before the first advertisement.
    Overlay(VIDEO_OVERLAY);
    Overlay(INTERSTITIAL_OVERLAY);
}

void LocalAdService::ValidateIntegration()
{
    // The local service has no adapters to check; it reports what a player would meet.
    engine::Log::Info("ad service integration: rewarded {}, video {:.0f} s{}",
                      m_settings.rewardedReady
                          ? (m_settings.rewardedShowFails ? "ready but failing to show" : "ready")
                          : "never ready",
                      m_settings.videoSeconds, m_networkTracking ? "" : ", network tracking off");
}

bool LocalAdService::IsRewardedVideoAvailable() const
{
    // Also false during a video, so a second request cannot restart a countdown that is already
    // running.
    return m_started && m_settings.rewardedReady && !IsVideoPlaying();
}

void LocalAdService::ShowRewardedVideo()
{
    // An unavailable video, the failure switch and a missing screen all end as a null overlay, so
    // one branch answers for all three.
    engine::GameObject* overlay =
        IsRewardedVideoAvailable() && !m_settings.rewardedShowFails ? Overlay(VIDEO_OVERLAY) : nullptr;
    if (!overlay)
    {
        AdError error{m_started ? 509 : 508, m_started ? "no video to show" : "service not started"};
        Defer(
            [this, error]
            {
                if (m_callbacks.rewardedVideoShowFailed)
                    m_callbacks.rewardedVideoShowFailed(error);
            });
        return;
    }
    // Playing means that the remaining time is above 0. A setting of 0 seconds is therefore raised
    // to 0.1, so that the video counts as playing until a tick finishes it.
    m_videoRemaining = std::max(m_settings.videoSeconds, 0.1f);
    // No countdown shows -1, so the label is rewritten even when the new video starts on the
    // number at which the last one was closed.
    m_shownSeconds = -1;
    SetCountdownText(*overlay);
    overlay->SetActive(true);
}

void LocalAdService::SetCountdownText(engine::GameObject& overlay)
{
    // Rounded up, so 4.2 seconds left shows 5 and the last 0.3 shows 1. The label is touched only
    // when this whole number changes, not on each tick.
    const int seconds = static_cast<int>(std::ceil(m_videoRemaining));
    if (seconds == m_shownSeconds)
        return;
    m_shownSeconds = seconds;
    if (engine::GameObject* countdown = overlay.FindChild("Panel/Countdown"))
        if (auto* label = countdown->GetComponent<engine::Label>())
            label->SetText(std::to_string(seconds));
}

void LocalAdService::FinishVideo()
{
    // Cleared before the callbacks run, so a receiver that asks from inside one no longer finds a
    // video playing.
    m_videoRemaining = 0.0f;
    if (engine::GameObject* overlay = Overlay(VIDEO_OVERLAY))
        overlay->SetActive(false);
    AdPlacementInfo info{"DefaultRewardedVideo", "reward", 1};
    if (m_callbacks.rewardedVideoRewarded)
        m_callbacks.rewardedVideoRewarded(info);
    if (m_callbacks.rewardedVideoClosed)
        m_callbacks.rewardedVideoClosed();
}

void LocalAdService::CloseVideo()
{
    // A press after the countdown has ended must not report a second close.
    if (!IsVideoPlaying())
        return;
    m_videoRemaining = 0.0f;
    if (engine::GameObject* overlay = Overlay(VIDEO_OVERLAY))
        overlay->SetActive(false);
    if (m_callbacks.rewardedVideoClosed)
        m_callbacks.rewardedVideoClosed();
}

void LocalAdService::LoadInterstitial()
{
    // A request while an interstitial is ready or loading is dropped without an answer; before the
    // start it is answered with a deferred failure.
    if (!m_started || m_interstitialReady || m_interstitialLoading >= 0.0f)
    {
        if (!m_started)
            Defer(
                [this]
                {
                    if (m_callbacks.interstitialLoadFailed)
                        m_callbacks.interstitialLoadFailed(AdError{508, "service not started"});
                });
        return;
    }
    // A value of 0 or more means that a load is running. Tick takes it below 0, which ends the
    // load and marks the service idle in one step.
    m_interstitialLoading = LOAD_SECONDS;
    OverlayCanvas::Get().Attach(weak_from_this());
}

void LocalAdService::ShowInterstitial()
{
    engine::GameObject* overlay = IsInterstitialReady() ? Overlay(INTERSTITIAL_OVERLAY) : nullptr;
    if (!overlay)
    {
        engine::Log::Warning("ad service: no interstitial loaded to show");
        return;
    }
    // One load serves one showing, so the next showing needs another LoadInterstitial.
    m_interstitialReady = false;
    m_interstitialShowing = true;
    overlay->SetActive(true);
}

void LocalAdService::CloseInterstitial()
{
    // The flag lets each showing report its close once, however often this is called.
    if (!m_interstitialShowing)
        return;
    m_interstitialShowing = false;
    if (engine::GameObject* overlay = Overlay(INTERSTITIAL_OVERLAY))
        overlay->SetActive(false);
    if (m_callbacks.interstitialClosed)
        m_callbacks.interstitialClosed();
}

void LocalAdService::LoadBanner(const BannerSize& size, BannerPosition position)
{
    if (!m_started || m_settings.bannerLoadFails)
    {
        engine::Log::Warning("ad service: banner {} could not be loaded", size.description);
        return;
    }
    engine::GameObject* banner = Overlay(BANNER);
    if (!banner)
        return;
    engine::RectTransform& rect = banner->Transform();
    // The same y serves as anchor and pivot, which pins the banner's own top or bottom edge to
    // that edge of the screen.
    const float y = position == BannerPosition::Top ? 0.0f : 1.0f;
    // With a width of 0 the anchors span 0 to 1 and sizeDelta adds nothing, giving the full width.
    // With a width of 320 both anchors sit at 0.5 and the banner is 320 wide, centred.
    rect.anchorMin = {size.width > 0.0f ? 0.5f : 0.0f, y};
    rect.anchorMax = {size.width > 0.0f ? 0.5f : 1.0f, y};
    rect.pivot = {0.5f, y};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.sizeDelta = {size.width > 0.0f ? size.width : 0.0f, size.height};
    banner->SetActive(true);
}

// Screens are fetched again by name at each use and no pointer to them is stored. The result can
// be null, which callers have to test.
engine::GameObject* LocalAdService::Overlay(const char* name)
{
    OverlayCanvas& canvas = OverlayCanvas::Get();
    canvas.Attach(weak_from_this());
    engine::GameObject* overlay = canvas.Panel(std::string("Platform/") + name + ".json", name);
    if (!overlay)
        return nullptr;
    // The close buttons are wired once per overlay object (a new one after a scene reset).
    if (engine::GameObject* close = overlay->FindChild("CloseBtn"))
        if (auto* button = close->GetComponent<engine::Button>(); button && button->ListenerCount() == 0)
        {
            // Held weakly, so a button that outlives the service does nothing when pressed and
            // does not keep the service alive.
            std::weak_ptr<LocalAdService> self = weak_from_this();
            const bool video = std::string(name) == VIDEO_OVERLAY;
            button->AddListener(
                [self, video]
                {
                    if (auto service = self.lock())
                        video ? service->CloseVideo() : service->CloseInterstitial();
                });
        }
    return overlay;
}

void LocalAdService::Defer(std::function<void()> notification)
{
    m_pending.push_back(std::move(notification));
    // An answer can be due before the service has started, when no screen has attached it to the
    // canvas yet.
    OverlayCanvas::Get().Attach(weak_from_this());
}

void LocalAdService::Tick(float deltaTime)
{
    // A paused application holds the video and every answer, as a phone does.
    if (m_paused)
        return;
    if (!m_pending.empty())
    {
        // Moved out first, because a notification may call back into the service and queue another
        // one. That one waits for the next tick instead of changing the list during the loop.
        auto pending = std::move(m_pending);
        m_pending.clear();
        for (auto& notification : pending)
            notification();
    }

    if (m_interstitialLoading >= 0.0f)
    {
        // With a load of 1 second and ticks of 0.25, the fourth tick reaches exactly 0, which
        // still counts as loading; the fifth completes it.
        m_interstitialLoading -= deltaTime;
        if (m_interstitialLoading < 0.0f)
        {
            if (m_settings.interstitialLoadFails)
            {
                // The load already counts as ended here, so the receiver may request a new one
                // from inside this callback.
                if (m_callbacks.interstitialLoadFailed)
                    m_callbacks.interstitialLoadFailed(AdError{509, "no fill"});
            }
            else
                m_interstitialReady = true;
        }
    }

    // Tested after the notifications, so a video started by one of them already loses this tick's
    // time.
    if (IsVideoPlaying())
    {
        m_videoRemaining -= deltaTime;
        if (m_videoRemaining <= 0.0f)
            FinishVideo();
        else if (engine::GameObject* overlay = Overlay(VIDEO_OVERLAY))
            SetCountdownText(*overlay);
    }
}

} // namespace platform
