/*
 * Translates between keys and the names scripts use, by searching one table in either direction.
 */
#include "engine/Key.h"

#include <array>
#include <utility>

namespace engine
{

namespace
{

// A key without a row has no name and cannot be found by one; the array size must grow with the
// rows.
constexpr std::array<std::pair<Key, std::string_view>, 15> KEY_NAMES = {{
    {Key::Escape, "Escape"},
    {Key::Tab, "Tab"},
    {Key::Return, "Return"},
    {Key::Backspace, "Backspace"},
    {Key::F11, "F11"},
    {Key::Digit0, "0"},
    {Key::Digit1, "1"},
    {Key::Digit2, "2"},
    {Key::Digit3, "3"},
    {Key::Digit4, "4"},
    {Key::Digit5, "5"},
    {Key::Digit6, "6"},
    {Key::Digit7, "7"},
    {Key::Digit8, "8"},
    {Key::Digit9, "9"},
}};

} // namespace

std::optional<Key> KeyFromName(std::string_view name)
{
    for (const auto& [key, keyName] : KEY_NAMES)
        if (keyName == name)
            return key;
    return std::nullopt;
}

std::string_view KeyName(Key key)
{
    for (const auto& [k, keyName] : KEY_NAMES)
        if (k == key)
            return keyName;
    return {};
}

bool IsDigitKey(Key key)
{
    // Relies on Digit0 to Digit9 standing next to each other in the enum.
    return key >= Key::Digit0 && key <= Key::Digit9;
}

} // namespace engine
