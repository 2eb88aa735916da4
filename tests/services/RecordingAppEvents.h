#pragma once
// An app-event analytics service for tests that keeps the names of the events it was given, in order.

#include "platform/IAppEventService.h"

#include <algorithm>
#include <string>
#include <vector>

class RecordingAppEvents : public platform::IAppEventService
{
public:
    std::string AppOpenEventName() const override { return "app_open"; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { collecting = enabled; }
    void LogEvent(const std::string& name) override { names.push_back(name); }
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override
    {
        names.push_back(name + "{" + parameterName + "=" + parameterValue + "}");
    }

    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Names that start with `prefix`.
    std::vector<std::string> Starting(const std::string& prefix) const
    {
        std::vector<std::string> found;
        for (const auto& n : names)
            if (n.rfind(prefix, 0) == 0)
                found.push_back(n);
        return found;
    }

    bool collecting = false;
    std::vector<std::string> names;
};
