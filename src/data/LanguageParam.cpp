#include "data/LanguageParam.h"

#include "core/BigNumber.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// Longest precision a format part may ask for; more is padding nobody reads.
constexpr int MAX_PRECISION = 100;

struct FormatSpec
{
    char kind = 0;      // upper-case format letter, 0 for none
    bool lower = false; // "x" asks for lower-case hexadecimal
    int precision = -1; // digits after the letter, -1 when absent
};

FormatSpec ParseSpec(std::string_view format)
{
    FormatSpec spec;
    if (format.empty())
        return spec;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return spec; // custom patterns ("0.00") are not supported: default text
    int precision = 0;
    for (std::size_t i = 1; i < format.size(); ++i)
    {
        if (format[i] < '0' || format[i] > '9')
            return spec;
        precision = std::min(precision * 10 + (format[i] - '0'), MAX_PRECISION);
    }
    spec.kind = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    spec.lower = c >= 'a';
    spec.precision = format.size() > 1 ? precision : -1;
    return spec;
}

std::string Printf(const char* pattern, int precision, double value)
{
    // Most numbers fit the stack buffer; huge fixed-point ones take a second pass.
    char buffer[128];
    const int size = std::snprintf(buffer, sizeof buffer, pattern, precision, value);
    if (size >= 0 && static_cast<std::size_t>(size) < sizeof buffer)
        return std::string(buffer, static_cast<std::size_t>(size));
    std::string out(static_cast<std::size_t>(size), '\0');
    std::snprintf(out.data(), out.size() + 1, pattern, precision, value);
    return out;
}

std::string GroupThousands(std::string digits)
{
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), 1, ',');
    return digits;
}

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

// |value| with `decimals` digits after the point, halves rounded away from zero. The digits come from a
// correctly rounded expansion far past the cut, so only the digit after the cut decides.
std::string FixedDigits(double magnitude, int decimals, bool group)
{
    std::string text = Printf("%.*f", decimals + 20, magnitude);
    const std::size_t point = text.find('.');
    std::string whole = text.substr(0, point);
    std::string fraction = text.substr(point + 1, static_cast<std::size_t>(decimals));
    const bool roundUp = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp)
    {
        std::string all = whole + fraction;
        auto i = static_cast<std::ptrdiff_t>(all.size()) - 1;
        for (; i >= 0; --i)
        {
            if (all[static_cast<std::size_t>(i)] != '9')
            {
                ++all[static_cast<std::size_t>(i)];
                break;
            }
            all[static_cast<std::size_t>(i)] = '0';
        }
        if (i < 0)
            all.insert(all.begin(), '1');
        whole = all.substr(0, all.size() - fraction.size());
        fraction = all.substr(all.size() - fraction.size());
    }
    if (group)
        whole = GroupThousands(whole);
    return decimals > 0 ? whole + "." + fraction : whole;
}

std::string Fixed(double value, int decimals, bool group)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    std::string digits = FixedDigits(std::fabs(value), decimals, group);
    // A negative value that rounds to zero shows as plain zero.
    const bool allZero = digits.find_first_not_of("0.,") == std::string::npos;
    if (value < 0 && !allZero)
        digits.insert(digits.begin(), '-');
    return digits;
}

// Exact powers of ten, 1 to 1e22 (the largest a double holds exactly).
constexpr int EXACT_POW10_MAX = 22;
constexpr auto EXACT_POW10 = []
{
    std::array<double, EXACT_POW10_MAX + 1> powers{};
    double power = 1.0;
    for (double& p : powers)
    {
        p = power;
        power *= 10.0;
    }
    return powers;
}();

double ExactPow10(int exponent)
{
    return EXACT_POW10[static_cast<std::size_t>(exponent)];
}

// "00" to "99".
constexpr auto DIGIT_PAIRS = []
{
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i)
    {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// `value` (below 10^16) as sixteen digits with leading zeros. The halves and quarters are split first, so
// the divisions run side by side rather than one after another digit by digit.
void WriteSixteenDigits(std::uint64_t value, char* out)
{
    const auto high = static_cast<std::uint32_t>(value / 100000000);
    const auto low = static_cast<std::uint32_t>(value % 100000000);
    const std::uint32_t quarters[4] = {high / 10000, high % 10000, low / 10000, low % 10000};
    // Two bytes at a time: stores the size of the byte reads that follow, which the processor forwards.
    for (std::size_t q = 0; q < 4; ++q)
    {
        std::memcpy(out + 4 * q, &DIGIT_PAIRS[2 * (quarters[q] / 100)], 2);
        std::memcpy(out + 4 * q + 2, &DIGIT_PAIRS[2 * (quarters[q] % 100)], 2);
    }
}

// Longest text ShortGeneral writes: a sign, 15 digits, "0.0000" before them or an exponent after.
constexpr std::size_t SHORT_GENERAL_MAX = 48;

// printf's "%.*G" for up to 15 significant digits, without printf: the value scaled by an exact power of
// ten to `significant` digits before the point, rounded to the nearest whole number. The scaling rounds
// once, by at most half a unit in the last place, so the result is printf's correctly rounded one
// unless the fraction lies that close to a half; then, and outside the scales handled, it writes nothing.
// The length written to `out` (room for SHORT_GENERAL_MAX), 0 for nothing.
std::size_t ShortGeneral(double value, int significant, char* out)
{
    if (significant < 1 || significant > 15 || !std::isfinite(value))
        return 0;
    if (value == 0.0)
    {
        out[0] = '0';
        return 1;
    }
    const double magnitude = std::fabs(value);
    // The binary exponent times log10(2): a first guess at the decimal one, put right by the digit count
    // below. Subnormals guess low and fall outside the scales handled.
    const int binary = static_cast<int>((std::bit_cast<std::uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    // floor(binary × log10 2) in integers: 78913 / 2^18 is log10 2 closely enough for every double exponent.
    int decimal = (binary * 78913) >> 18;
    const auto lowest = static_cast<std::uint64_t>(ExactPow10(significant - 1));
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const int scale = significant - 1 - decimal;
        if (scale < -EXACT_POW10_MAX || scale > EXACT_POW10_MAX)
            return 0;
        const double scaled = scale >= 0 ? magnitude * ExactPow10(scale) : magnitude / ExactPow10(-scale);
        // Below 1e16, so the truncation is exact and is the floor; scaled * 2^-52 bounds its last place.
        const auto whole = static_cast<std::int64_t>(scaled);
        const double fraction = scaled - static_cast<double>(whole);
        if (std::fabs(fraction - 0.5) <= scaled * 0x1p-52)
            return 0;
        const auto rounded = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
        if (rounded >= lowest * 10)
        {
            ++decimal;
            continue;
        }
        if (rounded < lowest)
        {
            --decimal;
            continue;
        }
        char sixteen[16];
        WriteSixteenDigits(rounded, sixteen);
        // The last `significant` of them, without the trailing zeros, which are never shown.
        const char* digits = sixteen + (16 - significant);
        auto count = static_cast<std::size_t>(significant);
        while (count > 1 && digits[count - 1] == '0')
            --count;
        std::size_t size = 0;
        const auto put = [&](char c) { out[size++] = c; };
        if (value < 0)
            put('-');
        if (decimal < -4 || decimal >= significant)
        {
            put(digits[0]);
            if (count > 1)
                put('.');
            for (std::size_t i = 1; i < count; ++i)
                put(digits[i]);
            put('E');
            put(decimal < 0 ? '-' : '+');
            const int shown = std::abs(decimal);
            if (shown >= 100)
                put(static_cast<char>('0' + shown / 100));
            put(static_cast<char>('0' + shown / 10 % 10));
            put(static_cast<char>('0' + shown % 10));
        }
        else if (decimal >= 0)
        {
            const auto whole = static_cast<std::size_t>(decimal) + 1;
            for (std::size_t i = 0; i < whole; ++i)
                put(i < count ? digits[i] : '0');
            if (count > whole)
                put('.');
            for (std::size_t i = whole; i < count; ++i)
                put(digits[i]);
        }
        else
        {
            put('0');
            put('.');
            for (int i = -1; i > decimal; --i)
                put('0');
            for (std::size_t i = 0; i < count; ++i)
                put(digits[i]);
        }
        return size;
    }
    return 0;
}

// The text of printf's "%.*G": the short path when it applies, else to_chars with the precision (the
// same digits as printf at a fraction of its cost), and printf for what fits neither.
std::string General(double value, int significant)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    char buffer[128];
    static_assert(sizeof buffer >= SHORT_GENERAL_MAX);
    if (const std::size_t size = ShortGeneral(value, significant, buffer))
        return std::string(buffer, size);
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // libc++ before 17 (the browser build's) has no floating-point to_chars: printf's own digits.
    std::string text = Printf("%.*G", significant, value);
#else
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significant);
    std::string text = error == std::errc() ? std::string(buffer, end) : Printf("%.*G", significant, value);
#endif
    if (const std::size_t e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text == "-0" ? "0" : text;
}

std::string Scientific(double value, int decimals, bool lower)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    std::string text = Printf(lower ? "%.*e" : "%.*E", decimals, value);
    // At least three exponent digits, as in "1.500000E+003".
    const std::size_t e = text.find_first_of("eE");
    const std::size_t digitsAt = e + 2;
    while (text.size() - digitsAt < 3)
        text.insert(digitsAt, 1, '0');
    return text;
}

std::string Integer(std::int64_t value, const FormatSpec& spec)
{
    switch (spec.kind)
    {
    case 'D':
    {
        const std::uint64_t magnitude =
            value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
        std::string digits = std::to_string(magnitude);
        if (spec.precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
        if (value < 0)
            digits.insert(digits.begin(), '-');
        return digits;
    }
    case 'X':
    {
        // Hexadecimal of the two's complement, 32 bits when the value fits as in the tables.
        const bool narrow = value >= INT32_MIN && value <= INT32_MAX;
        const std::uint64_t bits = narrow ? static_cast<std::uint32_t>(static_cast<std::int32_t>(value))
                                          : static_cast<std::uint64_t>(value);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, spec.lower ? "%llx" : "%llX",
                      static_cast<unsigned long long>(bits));
        std::string digits = buffer;
        if (spec.precision > static_cast<int>(digits.size()))
            digits.insert(0, static_cast<std::size_t>(spec.precision) - digits.size(), '0');
        return digits;
    }
    case 'N':
    case 'F':
    {
        const std::uint64_t magnitude =
            value < 0 ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
        std::string digits = std::to_string(magnitude);
        if (spec.kind == 'N')
            digits = GroupThousands(digits);
        if (value < 0)
            digits.insert(digits.begin(), '-');
        const int decimals = spec.precision < 0 ? 2 : spec.precision;
        if (decimals > 0)
            digits.append(".").append(static_cast<std::size_t>(decimals), '0');
        return digits;
    }
    case 'P':
        return Fixed(static_cast<double>(value) * 100.0, spec.precision < 0 ? 2 : spec.precision, true) +
               " %";
    case 'E':
        return Scientific(static_cast<double>(value), spec.precision < 0 ? 6 : spec.precision, spec.lower);
    default:
        return std::to_string(value);
    }
}

std::string Real(double value, int generalDigits, const FormatSpec& spec)
{
    switch (spec.kind)
    {
    case 'F':
        return Fixed(value, spec.precision < 0 ? 2 : spec.precision, false);
    case 'N':
        return Fixed(value, spec.precision < 0 ? 2 : spec.precision, true);
    case 'P':
        return Fixed(value * 100.0, spec.precision < 0 ? 2 : spec.precision, true) + " %";
    case 'E':
        return Scientific(value, spec.precision < 0 ? 6 : spec.precision, spec.lower);
    case 'G':
        return General(value, spec.precision > 0 ? spec.precision : generalDigits);
    default:
        return General(value, generalDigits);
    }
}
} // namespace

LanguageParam::LanguageParam(const BigNumber& value)
{
    m_value = value.ToString();
}

std::string LanguageParam::ToText(std::string_view format) const
{
    const FormatSpec spec = ParseSpec(format);
    if (const auto* i = std::get_if<std::int64_t>(&m_value))
        return Integer(*i, spec);
    if (const auto* f = std::get_if<float>(&m_value))
        return Real(static_cast<double>(*f), 7, spec);
    if (const auto* d = std::get_if<double>(&m_value))
        return Real(*d, 15, spec);
    return std::get<std::string>(m_value);
}

std::string_view LanguageParam::TextView(std::string_view format, Scratch& scratch, std::string& spill) const
{
    static_assert(std::tuple_size_v<Scratch> >= SHORT_GENERAL_MAX);
    if (const auto* s = std::get_if<std::string>(&m_value))
        return *s;
    if (format.empty())
    {
        std::size_t size = 0;
        if (const auto* i = std::get_if<std::int64_t>(&m_value))
            size = static_cast<std::size_t>(
                std::to_chars(scratch.data(), scratch.data() + scratch.size(), *i).ptr - scratch.data());
        else if (const auto* f = std::get_if<float>(&m_value))
            size = ShortGeneral(static_cast<double>(*f), 7, scratch.data());
        else if (const auto* d = std::get_if<double>(&m_value))
            size = ShortGeneral(*d, 15, scratch.data());
        if (size > 0)
            return std::string_view(scratch.data(), size);
    }
    spill = ToText(format);
    return spill;
}
