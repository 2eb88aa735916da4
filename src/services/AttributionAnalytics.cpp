/*
 * Starts install attribution when the settings hold a well-formed key, and turns each event into a
 * one-entry map for the service. Init makes a persistent receiver object first and then hands its
 * name to the service at start. It does not guard against a second call itself; AnalyticsManager
 * calls it once.
 */
#include "services/AttributionAnalytics.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "platform/AttributionCallbackReceiver.h"
#include "platform/Services.h"

void AttributionAnalytics::Init()
{
    const std::string& devKey = platform::Services::Settings().attributionDevKey;
    if (!platform::ServiceSettings::IsValidDeveloperKey(devKey))
    {
        // The value is never written out: only the setting it belongs in.
        engine::Log::Warning("AttributionAnalytics: setting \"{}\" is {} (22 letters and digits); install "
                             "attribution stays off",
                             platform::ServiceSettings::ATTRIBUTION_DEV_KEY,
                             devKey.empty() ? "not set" : "malformed");
        // Leaves before the receiver object is made and before the attribution service is asked
        // for.
        return;
    }
    using Receiver = platform::AttributionCallbackReceiver;
    // The service is given this object by name only, so it is made before StartSdk and kept across
    // scene changes.
    engine::GameObject* receiver = engine::GameObject::Create(Receiver::CALLBACK_OBJECT_NAME);
    receiver->AddComponent<Receiver>();
    engine::SceneManager::DontDestroyOnLoad(receiver);

    platform::IAttributionService& service = platform::Services::Attribution();
    service.SetDevKey(devKey);
    // Left on: the local service's debug lines name only the events, and the setting can turn it off.
    service.SetIsDebug(platform::Services::Settings().attributionDebug);
    service.SetAppId(engine::Runtime::App().Identifier());
    service.StartSdk(devKey, Receiver::CALLBACK_OBJECT_NAME);
    service.TrackAppLaunch();
}

void AttributionAnalytics::LogEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue)
{
    // With both texts empty the map is not empty: it holds one entry with an empty key and an
    // empty value.
    const std::map<std::string, std::string> values{{parameterName, parameterValue}};
    platform::Services::Attribution().SendEvent(eventName, values);
}
