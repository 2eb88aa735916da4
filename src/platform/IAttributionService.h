#pragma once
// The install-attribution analytics service as the game's attribution back-end uses it. The program
// uses LocalAttributionService; tests put in their own.

#include <map>
#include <string>

namespace platform
{

class IAttributionService
{
public:
    virtual ~IAttributionService() = default;

    virtual void SetDevKey(const std::string& devKey) = 0;
    virtual void SetIsDebug(bool debug) = 0;
    virtual void SetAppId(const std::string& appId) = 0;
    // Starts the service; its callbacks go to the receiver object of that name.
    virtual void StartSdk(const std::string& devKey, const std::string& callbackObjectName) = 0;
    virtual void TrackAppLaunch() = 0;
    // Reports are dropped while the service has not been started.
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& values) = 0;
};

} // namespace platform
