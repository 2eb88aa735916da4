#pragma once
// Listens on the bus for the given event ids and records every delivery with its first parameter, so a
// test can count what was sent. Unregisters itself when it goes.

#include "core/IEventReceiver.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

class EventRecorder : public IEventReceiver
{
public:
    struct Delivery
    {
        std::int32_t type;
        std::optional<std::int32_t> param;
    };

    explicit EventRecorder(std::initializer_list<std::int32_t> types);
    ~EventRecorder() override;
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    void OnEvent(GameEvent& e) override;

    int Count(std::int32_t type) const;
    int Count(std::int32_t type, std::int32_t param) const;
    const std::vector<Delivery>& Deliveries() const { return m_deliveries; }
    void Clear() { m_deliveries.clear(); }

private:
    std::vector<std::int32_t> m_types;
    std::vector<Delivery> m_deliveries;
};
