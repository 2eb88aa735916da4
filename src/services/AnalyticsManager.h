#pragma once
// The one entry point for analytics: the game calls AnalyticsManager::LogEvent and never a service.
// Init creates the attribution and the app-event back-ends once and starts them in that order; every
// event then reaches both, in that order. Before Init an event reaches no back-end.

#include "core/Singleton.h"
#include "services/BaseAnalytics.h"

#include <memory>
#include <string>
#include <vector>

class AnalyticsManager : public Singleton<AnalyticsManager>
{
    friend class Singleton<AnalyticsManager>;

public:
    static void Init();
    static void LogEvent(const std::string& name, const std::string& parameterName = std::string(),
                         const std::string& parameterValue = std::string());

    static bool IsInit() { return Exists() && Instance().m_init; }
    const std::vector<std::unique_ptr<BaseAnalytics>>& Backends() const { return m_analyticsList; }

private:
    AnalyticsManager() = default;

    std::vector<std::unique_ptr<BaseAnalytics>> m_analyticsList;
    bool m_init = false;
};
