/*
 * Builds the list of back-ends once and passes each event on to them in list order. Init creates
 * the manager if needed, while LogEvent does not.
 */
#include "services/AnalyticsManager.h"

#include "services/AppAnalytics.h"
#include "services/AttributionAnalytics.h"

void AnalyticsManager::Init()
{
    AnalyticsManager& self = Instance();
    if (self.m_init)
        return;
    self.m_analyticsList.push_back(std::make_unique<AttributionAnalytics>());
    self.m_analyticsList.push_back(std::make_unique<AppAnalytics>());
    for (auto& backend : self.m_analyticsList)
        backend->Init();
    self.m_init = true;
}

void AnalyticsManager::LogEvent(const std::string& name, const std::string& parameterName,
                                const std::string& parameterValue)
{
    // An event sent before the manager exists is dropped here; with a manager but no Init, the
    // list is still empty and the loop does nothing.
    if (!Exists())
        return;
    for (auto& backend : Instance().m_analyticsList)
        backend->LogEvent(name, parameterName, parameterValue);
}
