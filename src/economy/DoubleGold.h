#pragma once
// The seconds of double-gold time left: while above 0 every role's gold per cycle is doubled. The tick
// uses it up at the rate of real time; the offline gold uses it up for the time away.

class DoubleGold
{
public:
    static constexpr const char* SAVE_KEY_DOUBLE_GOLD_TIME = "save_key_double_gold_time";

    void Load();
    // At every flush.
    void Save() const;

    bool IsOn() const { return m_seconds > 0.0f; }
    float Seconds() const { return m_seconds; }
    // Adds changeValue seconds (negative to use them), never below 0 nor past the largest float; a change
    // that is not finite is refused with a log line. The start and the end of the doubling send
    // GE_DOUBLE_GOLD_STATE_CHANGED; with save, the store is flushed, then GE_DOUBLE_GOLD_TIME_SAVED sent.
    void Change(float changeValue, bool save);
    void Tick(float time);

private:
    float m_seconds = 0.0f;
};
