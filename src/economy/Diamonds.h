#pragma once
// The player's diamonds, written at every change.

#include <cstdint>

class Diamonds
{
public:
    static constexpr const char* SAVE_KEY_DIAMOND = "save_key_diamond";

    void Load();
    std::int32_t Count() const { return m_count; }
    bool IsEnough(std::int32_t val) const { return m_count >= val; }
    // Adds val (negative to spend), writes the count and sends GE_DIAMOND_CHANGED. A change that would
    // leave fewer than 0 is refused with a log line (false, nothing changes); an increase past the largest
    // count stops there instead of wrapping.
    bool Change(std::int32_t val);

private:
    std::int32_t m_count = 0;
};
