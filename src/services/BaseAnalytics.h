#pragma once
// One analytics back-end behind AnalyticsManager. The base starts nothing and reports nothing.

#include <string>

class BaseAnalytics
{
public:
    virtual ~BaseAnalytics() = default;

    // Starts the back-end's service.
    virtual void Init() {}
    // Reports one event with one named text parameter; the game passes empty texts for both.
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          const std::string& parameterValue)
    {
        (void)name, (void)parameterName, (void)parameterValue;
    }
};
