/*
 * Writes app events as JSON records through m_file, and drops them in both overloads while
 * m_enabled is false.
 */
#include "platform/LocalAppEventService.h"

namespace platform
{

void LocalAppEventService::LogEvent(const std::string& name)
{
    if (m_enabled)
        m_file.Append({{"event", name}});
}

void LocalAppEventService::LogEvent(const std::string& name, const std::string& parameterName,
                                    const std::string& parameterValue)
{
    if (!m_enabled)
        return;
    // The parameter sits in an object of its own, so one named "event" cannot overwrite the
    // event's name.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    params[parameterName] = parameterValue;
    nlohmann::ordered_json record;
    record["event"] = name;
    record["params"] = params;
    m_file.Append(record);
}

} // namespace platform
