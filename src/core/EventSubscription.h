#pragma once
// A receiver's registrations on the event bus, undone when it goes: a view keeps one as a member and
// listens through it, and never writes the unregistering itself. Clear() ends them early (a view that
// listens only while shown). A copy of the owner starts with none, so a copied view registers itself
// and the owner's copy constructor stays the defaulted one.
//
//     EventSubscription m_events;
//     void Start() override { m_events.Listen(this, {GE_GOLD_CHANGED, GE_TEXTS_CHANGED}); }

#include "core/IEventReceiver.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

class EventSubscription
{
public:
    EventSubscription() = default;
    EventSubscription(const EventSubscription&) {}
    EventSubscription& operator=(const EventSubscription&) { return *this; }
    ~EventSubscription() { Clear(); }

    // Registers the receiver for each id it does not listen to yet. One receiver per subscription: a
    // different one clears the earlier registrations first.
    void Listen(IEventReceiver* receiver, std::span<const std::int32_t> ids);
    void Listen(IEventReceiver* receiver, std::initializer_list<std::int32_t> ids)
    {
        Listen(receiver, std::span<const std::int32_t>(ids.begin(), ids.size()));
    }
    // Unregisters every id; nothing to do once the bus is gone (the end of a test or the process).
    void Clear();
    bool IsListening() const { return !m_ids.empty(); }

private:
    IEventReceiver* m_receiver = nullptr;
    std::vector<std::int32_t> m_ids;
};
