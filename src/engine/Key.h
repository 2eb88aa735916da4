#pragma once
// The keys the engine delivers as presses (UiInput::KeyPress), with the names scripts write them by.
// Text is not keys: typed characters arrive as text input (UiInput::TextInput).

#include <optional>
#include <string_view>

namespace engine
{

enum class Key
{
    Escape,
    Tab,
    Return,
    Backspace,
    F11,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// "Escape", "Tab", "Return", "Backspace", "F11", "0" to "9"; empty for no key.
std::optional<Key> KeyFromName(std::string_view name);
std::string_view KeyName(Key key);
bool IsDigitKey(Key key);

} // namespace engine
