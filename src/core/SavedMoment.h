#pragma once
// A saved moment that time is measured from or to (the last login, the end of a wait): its local ticks
// under the owner's key, as saves of every version hold them and the screens show them, and the same
// moment in UTC ticks under key + "_utc". Durations are measured on the UTC ticks, so a change of time
// zone or of summer time neither pays hours of absence nor shortens a wait; a save from before the UTC
// ticks were kept is measured on its local ticks until the moment is next written.

#include <cstdint>
#include <string>
#include <utility>

class SavedMoment
{
public:
    explicit SavedMoment(std::string saveKey) : m_saveKey(std::move(saveKey)) {}

    // Reads the moment; `defaultLocal` (local ticks, not written back) when none is saved or the saved
    // one is broken. False when it was not saved.
    bool Load(std::int64_t defaultLocal);
    // Now, saved.
    void SetNow();
    // A moment given in local ticks, saved; its UTC ticks follow from the zone's offset of now.
    void SetLocal(std::int64_t local);

    std::int64_t Local() const { return m_local; }
    // Ticks from now to the moment: negative once it has passed.
    std::int64_t TicksUntil() const;
    // Whole seconds from now to the moment, truncated: negative once it has passed.
    std::int64_t SecondsUntil() const;
    // Whole seconds since the moment, truncated: negative while it is ahead.
    std::int64_t SecondsSince() const;

private:
    std::string UtcKey() const { return m_saveKey + "_utc"; }

    std::string m_saveKey;
    std::int64_t m_local = 0;
    std::int64_t m_utc = 0; // 0: unknown, measured on the local ticks
};
