/*
 * Forwards start and events to the app-event service, which is fetched again on each call, so a
 * service put in later receives the events that follow.
 */
#include "services/AppAnalytics.h"

#include "platform/Services.h"

void AppAnalytics::Init()
{
    platform::IAppEventService& service = platform::Services::AppEvents();
    service.SetAnalyticsCollectionEnabled(true);
    service.LogEvent(service.AppOpenEventName());
}

void AppAnalytics::LogEvent(const std::string& eventName, const std::string& parameterName,
                            const std::string& parameterValue)
{
    platform::IAppEventService& service = platform::Services::AppEvents();
    // The name alone decides: a value given with an empty name is dropped.
    if (parameterName.empty())
        service.LogEvent(eventName);
    else
        service.LogEvent(eventName, parameterName, parameterValue);
}
