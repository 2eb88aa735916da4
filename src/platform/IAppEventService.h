#pragma once
// The app-event analytics service as the game's app-event back-end uses it. The program uses
// LocalAppEventService; tests put in their own.

#include <string>

namespace platform
{

class IAppEventService
{
public:
    virtual ~IAppEventService() = default;

    // The service's standard event for the application being opened.
    virtual std::string AppOpenEventName() const = 0;
    // Reports are dropped while collection is off (its state before this call).
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue) = 0;
};

} // namespace platform
