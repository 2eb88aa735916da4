/*
 * Stands between the game's ad requests and the ad service picked up by the constructor. The
 * constructor connects the service's notifications, Init starts the service, and UpdateByTime
 * feeds the two timers that limit the not-ready log and space out interstitials. A rewarded
 * request leaves its callbacks here until the matching notification takes them out and runs them.
 * While simulating, the service is bypassed and the advertisement finishes inside the call. Each
 * route that ends an advertisement records the close time before lowering the playing flag, so
 * listeners of the change event can already ask IsBackFromAd.
 */
#include "services/AdManager.h"

#include "core/CommonTools.h"
#include "core/EventManager.h"
#include "core/GameEventId.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "platform/Services.h"
#include "services/AdManagerBehaviour.h"
#include "services/AnalyticsManager.h"

// ------------------------------------------------------------------------------------------------
// Life cycle

AdManager::AdManager() : m_service(platform::Services::AdsPtr())
{
    m_simulateAds = platform::Services::Settings().simulateAds;

    // A behaviour placed in the loaded scene is taken over; otherwise the manager makes its own object.
    engine::GameObject* object = engine::GameObject::Find(CLASS_NAME);
    AdManagerBehaviour* behaviour = object ? object->GetComponent<AdManagerBehaviour>() : nullptr;
    // A behaviour that already has a manager is left alone: taking it over would cut the link its
    // present manager relies on.
    if (!behaviour || behaviour->m_manager)
    {
        object = engine::GameObject::Create(CLASS_NAME);
        behaviour = object->AddComponent<AdManagerBehaviour>();
    }
    engine::SceneManager::DontDestroyOnLoad(object);
    behaviour->m_manager = this;
    m_behaviour = behaviour;

    // The lambdas hold a bare this, so they may stay connected only as long as the manager lives.
    platform::AdCallbacks callbacks;
    callbacks.rewardedVideoRewarded = [this](const platform::AdPlacementInfo& p)
    { RewardedVideoAdRewardedEvent(p); };
    callbacks.rewardedVideoShowFailed = [this](const platform::AdError& e)
    { RewardedVideoAdShowFailedEvent(e); };
    callbacks.rewardedVideoClosed = [this] { RewardedVideoAdClosedEvent(); };
    callbacks.interstitialClosed = [this] { InterstitialAdClosedEvent(); };
    callbacks.interstitialLoadFailed = [this](const platform::AdError& e)
    { InterstitialAdLoadFailedEvent(e); };
    m_service->SetCallbacks(std::move(callbacks));
}

AdManager::~AdManager()
{
    // The service outlives the manager in tests: it must not call into a manager that is gone.
    m_service->SetCallbacks({});
    // The behaviour may outlive the manager, so its back pointer is cleared here; DetachBehaviour
    // covers the opposite order.
    if (m_behaviour)
        m_behaviour->m_manager = nullptr;
}

void AdManager::DetachBehaviour(AdManagerBehaviour* behaviour)
{
    // The comparison keeps a behaviour left from an earlier manager from clearing the link to the
    // current one.
    if (m_behaviour == behaviour)
        m_behaviour = nullptr;
}

void AdManager::Init()
{
    if (m_init)
        return;
    if (!m_simulateAds)
    {
        const std::string& appKey = platform::Services::Settings().adAppKey;
        if (platform::ServiceSettings::IsValidAdAppKey(appKey))
            m_service->Init(appKey);
        else
        {
            // Only the setting is named, never its value. The development service still runs on its own
            // test videos, so every ad button of the game can be played without a published key.
            const bool testMode = m_service->HasLocalTestMode();
            engine::Log::Warning("AdManager: setting \"{}\" is {} (8 hexadecimal characters); {}",
                                 platform::ServiceSettings::AD_APP_KEY,
                                 appKey.empty() ? "not set" : "malformed",
                                 testMode ? "the ad service runs in its local test mode" : "ads stay off");
            if (testMode)
                m_service->InitLocalTestMode();
        }
        // Asks the service itself, because with neither a valid key nor a test mode nothing has
        // been started above.
        if (m_service->IsStarted())
        {
            m_service->SetNetworkStateTracking(false);
            m_service->ValidateIntegration();
        }
    }
    // Set while simulating too, so a later call does nothing even if the simulation has been
    // switched off since.
    m_init = true;
}

void AdManager::UpdateByTime(float time)
{
    // Counts only while the log is blocked. With frames of 1 second the block holds at 3.0, which
    // is not above the limit, and lifts at 4.0.
    if (!m_canLogRewardedNotReady)
    {
        m_countTimeCanLogRewardedNotReady += time;
        if (m_countTimeCanLogRewardedNotReady > LOG_INTERVAL_TIME_REWARDED_NOT_READY)
            m_canLogRewardedNotReady = true;
    }
    // Starts from zero with the manager, so no interstitial is due in the first 60 seconds either.
    m_interstitialTime += time;
}

void AdManager::OnApplicationPause(bool paused)
{
    if (!m_simulateAds)
        m_service->OnApplicationPause(paused);
}

// Logs the plain name for the total and a second event per place: "ad_rewarded_begin" with place
// "box" also gives "ad_rewarded_begin_box". An empty place gives the first one only.
void AdManager::LogEvent(const std::string& name, const std::string& place)
{
    AnalyticsManager::LogEvent(name, "", "");
    if (!place.empty())
        AnalyticsManager::LogEvent(name + STRING_UNDERLIEN + place, "", "");
}

// ------------------------------------------------------------------------------------------------
// Rewarded videos

bool AdManager::IsRewardedReady()
{
    return m_simulateAds || m_service->IsRewardedVideoAvailable();
}

bool AdManager::ShowRewarded(const std::string& place, Callback successCallBack, Callback failCallBack)
{
    m_rewardedAdSkipped = std::move(failCallBack);
    m_rewardedAdCompleted = std::move(successCallBack);
    if (m_simulateAds)
    {
        engine::Log::Warning(std::string_view("AdManager ShowRewarded: " + place));
        // Taken out first, as the service's payout does: the success runs once.
        Callback completed = std::move(m_rewardedAdCompleted);
        m_rewardedAdCompleted = nullptr;
        // The success callback has already run when this request returns true.
        SimulateAdForTest(completed);
        return true;
    }
    if (!m_service->IsRewardedVideoAvailable())
    {
        // Only the log is held back; the caller still gets false, and neither callback is run
        // here.
        if (!m_canLogRewardedNotReady)
            return false;
        m_countTimeCanLogRewardedNotReady = 0.0f;
        m_canLogRewardedNotReady = false;
        LogEvent(EVENT_REWARDED_NOT_READY, place);
        return false;
    }
    m_service->ShowRewardedVideo();
    LogEvent(EVENT_AD_REWARDED, place);
    // Kept for the completion event, which is logged at the payout under this place.
    m_rewardedPlace = place;
    return true;
}

// ------------------------------------------------------------------------------------------------
// Interstitials and banner

bool AdManager::IsInterstitialReady()
{
    return m_simulateAds || m_service->IsInterstitialReady();
}

void AdManager::LoadInterstitial()
{
    if (!m_simulateAds)
        m_service->LoadInterstitial();
}

bool AdManager::NeedShowInterstitial()
{
    // Counted before the time check, so requests refused as too early still bring the forced one
    // closer.
    const int n = ++m_notShowCount;
    if (m_interstitialTime < INTTERSTITIAL_SHOW_INTERVAL_TIME)
        return false;
    // True from the fifth request since the last one shown: 5 > 4. Five requests within the first
    // 60 seconds therefore make the sixth, after that time, certain.
    if (n > INTTERSTITIAL_MUST_SHOW_COUNT - 1)
        return true;
    return engine::Runtime::Random().Int(0, 99) <= INTTERSTITIAL_SHOW_RATE;
}

bool AdManager::ShowInterstitial(const std::string& place)
{
    if (!NeedShowInterstitial())
        return false;
    if (m_simulateAds)
    {
        engine::Log::Warning(std::string_view("AdManager ShowInterstitial " + place));
        m_notShowCount = 0;
        SimulateAdForTest(
            [this]
            {
                auto subscribers = m_interstitialAdCompleted;
                for (auto& [id, callback] : subscribers)
                    if (callback)
                        callback();
            });
        return true;
    }
    if (!m_service->IsInterstitialReady())
    {
        LogEvent(EVENT_INTTERSTITIAL_NOT_READY, place);
        // Count and time are not reset here, so this request still counts towards the forced one.
        m_service->LoadInterstitial();
        return false;
    }
    m_notShowCount = 0;
    m_interstitialTime = 0.0f;
    // Raised before the service is called, so listeners react before the advertisement starts;
    // InterstitialAdClosedEvent lowers it.
    SetIsPlayingAd(true);
    LogEvent(EVENT_INTTERSTITIAL_SHOW, place);
    m_service->ShowInterstitial();
    return true;
}

void AdManager::ShowBanner(const std::optional<platform::BannerSize>& size, platform::BannerPosition position)
{
    const platform::BannerSize bannerSize = size.value_or(platform::BannerSize{});
    if (m_simulateAds)
    {
        engine::Log::Warning(std::string_view("AdManager ShowBanner " + bannerSize.description + " " +
                                              platform::BannerPositionName(position)));
        return;
    }
    m_service->LoadBanner(bannerSize, position);
}

int AdManager::SubscribeInterstitialCompleted(Callback callback)
{
    // Ids only go up and are not handed out again, so unsubscribing twice removes nobody else.
    const int id = m_nextSubscription++;
    m_interstitialAdCompleted.emplace_back(id, std::move(callback));
    return id;
}

void AdManager::UnsubscribeInterstitialCompleted(int id)
{
    std::erase_if(m_interstitialAdCompleted, [id](const auto& entry) { return entry.first == id; });
}

// ------------------------------------------------------------------------------------------------
// Playing state

void AdManager::SetIsPlayingAd(bool isPlaying)
{
    if (isPlaying == m_isPlayingAd)
        return;
    m_isPlayingAd = isPlaying;
    EventManager::GetInstance().SendEvent(GE_AD_PLAYING_CHANGED);
}

void AdManager::ChangeIsPlayingAd(bool isPlaying)
{
    // The time moves even when the flag is already false, in which case no event follows.
    if (!isPlaying)
        m_lastAdCloseTime = CommonTools::GetNowUtcTicks();
    SetIsPlayingAd(isPlaying);
}

bool AdManager::IsBackFromAd(float seconds) const
{
    if (m_lastAdCloseTime <= 0)
        return false;
    // Integer division drops the fraction: 0.9 s after closing gives 0, which is below 0.2, so the
    // answer is true; at 1.0 s it gives 1 and the answer is false.
    const std::int64_t wholeSeconds =
        (CommonTools::GetNowUtcTicks() - m_lastAdCloseTime) / engine::TICKS_PER_SECOND;
    return static_cast<float>(wholeSeconds) < seconds;
}

void AdManager::SimulateAdForTest(const Callback& action)
{
    SetIsPlayingAd(true);
    m_lastAdCloseTime = CommonTools::GetNowUtcTicks();
    SetIsPlayingAd(false);
    // Runs after the flag is down, so an action that asks IsPlayingAd gets false.
    if (action)
        action();
}

// ------------------------------------------------------------------------------------------------
// The service's notifications

void AdManager::RewardedVideoAdRewardedEvent(const platform::AdPlacementInfo& placement)
{
    (void)placement;
    // Cleared before it runs: a callback that starts the next video keeps that video's callback.
    Callback completed = std::move(m_rewardedAdCompleted);
    // A moved-from std::function has no specified content, so it is emptied explicitly; a second
    // payout then finds nothing to run.
    m_rewardedAdCompleted = nullptr;
    if (completed)
        completed();
    LogEvent(EVENT_AD_REWARDED_COMPLETE, m_rewardedPlace);
}

void AdManager::RewardedVideoAdShowFailedEvent(const platform::AdError& error)
{
    (void)error;
    Callback skipped = std::move(m_rewardedAdSkipped);
    m_rewardedAdSkipped = nullptr;
    if (skipped)
        skipped();
}

void AdManager::RewardedVideoAdClosedEvent()
{
    m_lastAdCloseTime = CommonTools::GetNowUtcTicks();
    SetIsPlayingAd(false);
}

void AdManager::InterstitialAdClosedEvent()
{
    m_lastAdCloseTime = CommonTools::GetNowUtcTicks();
    SetIsPlayingAd(false);
    m_service->LoadInterstitial();
    // Walks a copy, because a callback may subscribe or unsubscribe and so change the vector
    // during the loop. One removed meanwhile is still called this time.
    auto subscribers = m_interstitialAdCompleted;
    for (auto& [id, callback] : subscribers)
        if (callback)
            callback();
}

void AdManager::InterstitialAdLoadFailedEvent(const platform::AdError& error)
{
    (void)error;
    m_service->LoadInterstitial();
}
