#pragma once
// The player's name and the calendar day of the last new-day event. The day is checked at start and
// then once every CHECK_NEW_DAY_INTERVAL seconds of play; a new day is written and sent as GE_NEW_DAY.

#include <cstdint>
#include <string>

class PlayerRecord
{
public:
    static constexpr const char* SAVE_KEY_LAST_DATE = "save_key_last_date";
    static constexpr const char* SAVE_KEY_MASTER_NAME = "masterName";
    static constexpr float CHECK_NEW_DAY_INTERVAL = 60.0f;

    void Load();
    void Tick(float time);
    void CheckIsNewDay();

    // The localised "newPlayerName" until the player sets one. A stored name that is not valid UTF-8
    // comes back with U+FFFD for each broken sequence (logged once).
    std::string Name() const;
    // Broken UTF-8 is repaired the same way before it is stored; sends GE_MASTER_NAME_CHANGED.
    void SetName(const std::string& val);

private:
    std::int64_t m_lastDate = 0;
    float m_checkNewDayTime = 0.0f;
};
