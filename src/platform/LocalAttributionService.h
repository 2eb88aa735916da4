#pragma once
// The install-attribution service of this build: every report is one JSON line in
// "analytics_attribution.jsonl" in the data directory:
//
//   {"time": "...", "type": "start",  "app": "tenfold", "debug": true}
//   {"time": "...", "type": "launch", "app": "tenfold"}
//   {"time": "...", "type": "event",  "event": "title_3", "values": {"": ""}}
//
// The developer key is checked against the one set before the start and never written anywhere.
// Before a start with a key, reports are dropped.

#include "platform/IAttributionService.h"
#include "platform/JsonLinesFile.h"

#include <string>

namespace platform
{

class LocalAttributionService : public IAttributionService
{
public:
    static constexpr const char* FILE_NAME = "analytics_attribution.jsonl";

    LocalAttributionService() : m_file(FILE_NAME) {}

    void SetDevKey(const std::string& devKey) override { m_devKey = devKey; }
    void SetIsDebug(bool debug) override { m_debug = debug; }
    void SetAppId(const std::string& appId) override { m_appId = appId; }
    void StartSdk(const std::string& devKey, const std::string& callbackObjectName) override;
    void TrackAppLaunch() override;
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& values) override;

    bool IsStarted() const { return m_started; }

private:
    JsonLinesFile m_file;
    std::string m_devKey;
    std::string m_appId;
    bool m_debug = false;
    bool m_started = false;
};

} // namespace platform
