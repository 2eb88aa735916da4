#pragma once
// One value that fills a placeholder of a localised text: an integer, a float, a double or a text. A
// BigNumber goes in as its display text. Written the way the texts expect:
//   integers  plain decimal; "D2" pads to two digits, "N0" groups thousands with ",", "X" is hexadecimal
//   floats    general format with up to 7 significant digits ("1.5", "0.3", "1E+07"); doubles up to 15
//   texts     as they are; a format part is ignored
// Fixed-point formats ("F2", "N2", "P0") round halves away from zero. Numbers use "." and "," whatever
// the machine's locale, so a text reads the same everywhere.

#include <array>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

class BigNumber;

class LanguageParam
{
public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) LanguageParam(T value)
        : m_value(static_cast<std::int64_t>(value))
    {
    }
    LanguageParam(bool value) : m_value(std::string(value ? "True" : "False")) {}
    LanguageParam(float value) : m_value(value) {}
    LanguageParam(double value) : m_value(value) {}
    LanguageParam(const char* value) : m_value(std::string(value ? value : "")) {}
    LanguageParam(std::string value) : m_value(std::move(value)) {}
    LanguageParam(std::string_view value) : m_value(std::string(value)) {}
    // The number's display text (normalised on a copy; the caller's number is untouched).
    LanguageParam(const BigNumber& value);

    // The text for a placeholder with the given format part ("" for none, "D2", "F1", ...). A format
    // that does not apply to the value's kind is ignored.
    std::string ToText(std::string_view format) const;

    // Room for a number in its default form: a sign and up to 19 digits, with a point or an exponent.
    using Scratch = std::array<char, 48>;
    // ToText's text without building a string where it can: a view of the stored text, of `scratch` (an
    // integer or a general-format number) or else of `spill`. Valid while all three stay untouched.
    std::string_view TextView(std::string_view format, Scratch& scratch, std::string& spill) const;

private:
    std::variant<std::int64_t, float, double, std::string> m_value;
};
