/*
 * Writes attribution reports as JSON lines once StartSdk has succeeded. SetDevKey must come before
 * it with the same key, and SetAppId and SetIsDebug too if the start record is to carry their
 * values. StartSdk answers the receiver object within the call itself.
 */
#include "platform/LocalAttributionService.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/AttributionCallbackReceiver.h"

namespace platform
{

void LocalAttributionService::StartSdk(const std::string& devKey, const std::string& callbackObjectName)
{
    if (m_started)
        return;
    // The test for empty is needed: with no key set, an empty argument would equal m_devKey and
    // pass.
    if (devKey.empty() || devKey != m_devKey)
    {
        engine::Log::Warning(
            "attribution service: started without the developer key it was given; not started");
        return;
    }
    m_started = true;
    m_file.Append({{"type", "start"}, {"app", m_appId}, {"debug", m_debug}});
    // The local service attributes every install to the player's own choice.
    engine::GameObject* receiverObject = engine::GameObject::Find(callbackObjectName);
    // Without a receiver the service still counts as started; just the answer is lost.
    if (auto* receiver =
            receiverObject ? receiverObject->GetComponent<AttributionCallbackReceiver>() : nullptr)
        receiver->OnConversionDataSuccess("organic install");
    else
        engine::Log::Warning("attribution service: no callback receiver \"{}\"", callbackObjectName);
}

void LocalAttributionService::TrackAppLaunch()
{
    if (!m_started)
        return;
    m_file.Append({{"type", "launch"}, {"app", m_appId}});
}

void LocalAttributionService::SendEvent(const std::string& eventName,
                                        const std::map<std::string, std::string>& values)
{
    if (!m_started)
        return;
    // Created as an object so that an event without values is written with {} and not null.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [name, value] : values)
        map[name] = value;
    m_file.Append({{"type", "event"}, {"event", eventName}, {"values", map}});
    if (m_debug)
        engine::Log::Info("attribution event {}", eventName);
}

} // namespace platform
