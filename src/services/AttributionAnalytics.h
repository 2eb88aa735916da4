#pragma once
// The install-attribution back-end. Init starts the service with the developer key of the settings;
// a missing or malformed key leaves the service off with one warning naming the setting, and the
// events then go nowhere. LogEvent reports the event with a map holding the single entry
// parameterName -> parameterValue, also when both are empty.

#include "services/BaseAnalytics.h"

class AttributionAnalytics : public BaseAnalytics
{
public:
    void Init() override;
    void LogEvent(const std::string& eventName, const std::string& parameterName,
                  const std::string& parameterValue) override;
};
