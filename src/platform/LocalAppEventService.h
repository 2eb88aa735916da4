#pragma once
// The app-event analytics service of this build: every report is one JSON line in
// "analytics_app.jsonl" in the data directory:
//
//   {"time": "...", "event": "app_open"}
//   {"time": "...", "event": "ad_rewarded_begin"}
//   {"time": "...", "event": "level_done", "params": {"level": "3"}}
//
// Nothing is written while collection is off (so before the back-end enables it).

#include "platform/IAppEventService.h"
#include "platform/JsonLinesFile.h"

namespace platform
{

class LocalAppEventService : public IAppEventService
{
public:
    static constexpr const char* FILE_NAME = "analytics_app.jsonl";
    static constexpr const char* EVENT_APP_OPEN = "app_open";

    LocalAppEventService() : m_file(FILE_NAME) {}

    std::string AppOpenEventName() const override { return EVENT_APP_OPEN; }
    void SetAnalyticsCollectionEnabled(bool enabled) override { m_enabled = enabled; }
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue) override;

private:
    JsonLinesFile m_file;
    bool m_enabled = false;
};

} // namespace platform
