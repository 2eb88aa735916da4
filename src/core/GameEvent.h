#pragma once
// One event on the bus: its id and an ordered list of parameters. Every parameter the game passes is a
// 32-bit integer (a role type or an item id).

#include <cstdint>
#include <optional>
#include <vector>

class GameEvent
{
public:
    GameEvent() = default;

    std::int32_t GetEventType() const { return m_eventType; }
    void SetEventType(std::int32_t val) { m_eventType = val; }

    void AddParamData(std::int32_t data) { m_data.push_back(data); }
    // Nothing when index is negative or not below the parameter count.
    std::optional<std::int32_t> GetParamDataByIndex(int index) const
    {
        if (index < 0 || index >= static_cast<int>(m_data.size()))
            return std::nullopt;
        return m_data[static_cast<std::size_t>(index)];
    }
    int ParamCount() const { return static_cast<int>(m_data.size()); }

private:
    std::int32_t m_eventType = 0;
    std::vector<std::int32_t> m_data;
};
