#pragma once
// The app-event analytics back-end. Init enables collection and reports the service's app-open event;
// LogEvent reports the event without parameters when parameterName is empty, otherwise with the one
// text parameter parameterName = parameterValue.

#include "services/BaseAnalytics.h"

class AppAnalytics : public BaseAnalytics
{
public:
    void Init() override;
    void LogEvent(const std::string& eventName, const std::string& parameterName,
                  const std::string& parameterValue) override;
};
