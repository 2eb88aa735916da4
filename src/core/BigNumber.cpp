#include "core/BigNumber.h"

#include "core/SaveDataTools.h"
#include "engine/StaticResets.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <spdlog/fmt/fmt.h>

namespace
{

// floor(log2(|v|)) for a finite v other than 0, read from the bits (ilogb is a library call).
int BinaryExponent(double v)
{
    const auto exponentBits = static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff);
    return exponentBits != 0 ? exponentBits - 1023 : std::ilogb(v);
}

// Writes the decimal digits of n backwards, ending just before `end`, with "," between groups of three
// when `grouped`. Returns the first character written.
char* WriteDigits(char* end, std::uint64_t n, bool grouped)
{
    int inGroup = 0;
    do
    {
        if (grouped && inGroup == 3)
        {
            *--end = ',';
            inGroup = 0;
        }
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
        ++inGroup;
    } while (n != 0);
    return end;
}

// v rounded to a whole number, halves away from zero, for |v| < 2^62 (std::round is a library call).
// Taking the whole part off is exact, so the half is judged on the exact remainder.
std::int64_t RoundHalfAway(double v)
{
    auto whole = static_cast<std::int64_t>(v);
    const double rest = v - static_cast<double>(whole);
    whole += static_cast<std::int64_t>(rest >= 0.5) - static_cast<std::int64_t>(rest <= -0.5);
    return whole;
}

const char* NonFiniteText(double v)
{
    if (std::isnan(v))
        return "NaN";
    return v > 0 ? "Infinity" : "-Infinity";
}

// "N0" of a whole number too large for 64 bits (a large negative amount at unit 0): beyond 2^53 every
// double is whole, and fmt writes its exact digits.
std::string HugeN0(double rounded)
{
    const auto digits = fmt::format("{:.0f}", std::fabs(rounded));
    std::string out = rounded < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

} // namespace

std::span<const std::string_view> BigNumber::s_unitNames;
BigNumber::Notation BigNumber::s_notation = BigNumber::Notation::Units;
std::string BigNumber::s_myriadWan;
std::string BigNumber::s_myriadYi;

namespace
{
[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game,
                              []
                              {
                                  BigNumber::SetUnitNames({});
                                  BigNumber::SetNotation(BigNumber::Notation::Units);
                                  BigNumber::SetMyriadNames({}, {});
                              });
} // namespace

double BigNumber::GetDouble() const
{
    BigNumber n = *this;
    n.ChangeToShowStyle();
    if (n.m_unit > 6)
        return -1.0;
    // Single-precision powers, widened: exact up to unit 3.
    static constexpr float POW1000F[7] = {1.0f, 1e3f, 1e6f, 1e9f, 1e12f, 1e15f, 1e18f};
    return n.m_num * static_cast<double>(POW1000F[n.m_unit]);
}

std::string BigNumber::ToString() const
{
    BigNumber n = *this;
    n.ChangeToShowStyle();
    if (!std::isfinite(n.m_num))
        return NonFiniteText(n.m_num);

    // Digits are written backwards ending at `mid`, the suffix copied after them, and the text built once.
    if (s_notation == Notation::Myriads && !s_myriadWan.empty() &&
        ((n.m_unit == 1 && n.m_num >= 10.0) || n.m_unit >= 2))
        return MyriadText(n);
    char buffer[96];
    char* const mid = buffer + 48;
    char* begin = mid;
    if (n.m_unit < 2)
    {
        // "N0": a rounded whole number with "," groups; one that rounds to zero shows without a sign.
        const double shown = n.m_unit == 1 ? n.m_num * 1000.0 : n.m_num;
        if (std::fabs(shown) >= 1e18)
            return HugeN0(std::round(shown));
        const std::int64_t rounded = RoundHalfAway(shown);
        begin = WriteDigits(mid, static_cast<std::uint64_t>(rounded < 0 ? -rounded : rounded), true);
        if (rounded < 0)
            *--begin = '-';
        return std::string(begin, mid);
    }

    if (s_notation == Notation::Scientific || s_notation == Notation::Engineering)
        return ExponentText(n, s_notation);
    // Past the last unit name a bare mantissa would read as a small number: the exponent says it instead.
    if (!s_unitNames.empty() && UnitName(n.m_unit).empty())
        return ExponentText(n, Notation::Scientific);
    // "F3": three decimals, no groups. A normal mantissa is at most 1000, so this is at most 1000000.
    if (std::fabs(n.m_num) >= 1e15)
        return fmt::format("{:.3f}", n.m_num) + std::string(UnitName(n.m_unit));
    const std::int64_t scaled = RoundHalfAway(n.m_num * 1000.0);
    auto whole = static_cast<std::uint64_t>(scaled < 0 ? -scaled : scaled);
    const auto frac = static_cast<unsigned>(whole % 1000);
    whole /= 1000;
    *--begin = static_cast<char>('0' + frac % 10);
    *--begin = static_cast<char>('0' + frac / 10 % 10);
    *--begin = static_cast<char>('0' + frac / 100);
    *--begin = '.';
    begin = WriteDigits(begin, whole, false);
    if (scaled < 0)
        *--begin = '-';
    const std::string_view name = UnitName(n.m_unit);
    if (name.size() > static_cast<std::size_t>(buffer + sizeof buffer - mid))
        return std::string(begin, mid) + std::string(name);
    name.copy(mid, name.size());
    return std::string(begin, mid + name.size());
}

std::string BigNumber::ExponentText(const BigNumber& n, Notation notation)
{
    // From unit 2 on the normal form is positive with 1 <= m <= 1000: the value is m × 10^(3 × unit).
    double mantissa = n.m_num;
    std::int64_t exponent = 3 * static_cast<std::int64_t>(n.m_unit);
    if (notation == Notation::Scientific)
    {
        // One division by 10, 100 or 1000 keeps the digits as exact as the unit form's.
        constexpr double POW10[4] = {1.0, 10.0, 100.0, 1000.0};
        const int digits = (mantissa >= 10.0) + (mantissa >= 100.0) + (mantissa >= 1000.0);
        mantissa /= POW10[digits];
        exponent += digits;
    }
    std::int64_t scaled = RoundHalfAway(mantissa * 1000.0);
    // Rounding may carry into a new leading digit ("9.9996e6" is "1.000e7", "999.9996e6" is "1.000e9").
    const std::int64_t step = notation == Notation::Scientific ? 10 : 1000;
    if (scaled >= step * 1000)
    {
        scaled = RoundHalfAway(mantissa * 1000.0 / static_cast<double>(step));
        exponent += notation == Notation::Scientific ? 1 : 3;
    }
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* begin = WriteDigits(end, static_cast<std::uint64_t>(exponent), false);
    *--begin = 'e';
    const auto frac = static_cast<unsigned>(scaled % 1000);
    *--begin = static_cast<char>('0' + frac % 10);
    *--begin = static_cast<char>('0' + frac / 10 % 10);
    *--begin = static_cast<char>('0' + frac / 100);
    *--begin = '.';
    begin = WriteDigits(begin, static_cast<std::uint64_t>(scaled / 1000), false);
    return std::string(begin, end);
}

void BigNumber::SetMyriadNames(std::string wan, std::string yi)
{
    s_myriadWan = std::move(wan);
    s_myriadYi = std::move(yi);
}

std::string BigNumber::MyriadText(const BigNumber& n)
{
    // n is normal, positive and at least 10^4: m × 10^e with 1 <= m < 10.
    const int digits = (n.m_num >= 10.0) + (n.m_num >= 100.0);
    std::int64_t exponent = 3 * static_cast<std::int64_t>(n.m_unit) + digits;
    std::int64_t group = exponent / 4;
    constexpr std::int64_t LAST_GROUP = 4; // 亿亿 = 10^16
    if (group > LAST_GROUP)
        return ExponentText(n, Notation::Scientific);
    // The mantissa in its group, 1 to 9999.99: one multiplication or division by at most 10^3.
    constexpr double POW10[4] = {1.0, 10.0, 100.0, 1000.0};
    const std::int64_t shift = 3 * static_cast<std::int64_t>(n.m_unit) - 4 * group;
    double m = shift >= 0 ? n.m_num * POW10[shift] : n.m_num / POW10[-shift];
    std::int64_t scaled = RoundHalfAway(m * 100.0);
    // Rounding may carry into the next group ("9999.996万" is "1.00亿").
    if (scaled >= 1000000)
    {
        if (group == LAST_GROUP)
            return ExponentText(n, Notation::Scientific);
        ++group;
        scaled = RoundHalfAway(m / 100.0);
    }
    // 万, 亿, 万亿, 亿亿.
    std::string suffix = group % 2 == 1 ? s_myriadWan : std::string();
    for (std::int64_t i = 0; i < group / 2; ++i)
        suffix += s_myriadYi;
    return fmt::format("{}.{:02}", scaled / 100, scaled % 100) + suffix;
}

void BigNumber::SetUnitNames(std::span<const std::string_view> names)
{
    s_unitNames = names;
}

double BigNumber::ScaleFar(double m, std::int64_t diff)
{
    // Stops early once the mantissa is 0 or no longer finite, so a wild unit cannot loop for long.
    while (diff > MAX_TABLE_UNIT && std::isfinite(m) && m != 0.0)
    {
        m *= SCALE[2 * MAX_TABLE_UNIT];
        diff -= MAX_TABLE_UNIT;
    }
    while (diff < -MAX_TABLE_UNIT && std::isfinite(m) && m != 0.0)
    {
        m *= SCALE[0];
        diff += MAX_TABLE_UNIT;
    }
    if (diff > MAX_TABLE_UNIT || diff < -MAX_TABLE_UNIT)
        return m; // 0, infinite or NaN: further steps change nothing
    return m * SCALE[diff + MAX_TABLE_UNIT];
}

void BigNumber::LeaveUnitRange(bool upwards)
{
    if (upwards)
    {
        if (m_num != 0.0 && !std::isnan(m_num))
            m_num = std::copysign(std::numeric_limits<double>::infinity(), m_num);
    }
    else if (std::isfinite(m_num))
    {
        m_num = 0.0;
    }
    m_unit = 0;
}

void BigNumber::ChangeToShowStyleSlow()
{
    if (IsShowStyle())
        return;
    // The step-by-step rules would never end on +infinity; a mantissa that is not finite stays as it is.
    if (!std::isfinite(m_num))
    {
        m_unit = 0;
        return;
    }
    const auto pow1000 = [](int k) { return SCALE[MAX_TABLE_UNIT + k]; };

    // 1. Above 1000: the fewest steps of 1000 that bring it to 1000 or below, counted from the binary
    // exponent (floor(log10) within one) and settled on the scaled value itself.
    if (m_num > 1000.0)
    {
        const int decimalExponent = (BinaryExponent(m_num) * 1233) >> 12;
        int k = decimalExponent / 3;
        k = k < 1 ? 1 : (k > MAX_TABLE_UNIT ? MAX_TABLE_UNIT : k);
        double scaled = m_num * pow1000(-k);
        while (scaled > 1000.0 && k < MAX_TABLE_UNIT)
            scaled = m_num * pow1000(-(++k));
        while (scaled < 1.0 && k > 1)
            scaled = m_num * pow1000(-(--k));
        const std::int64_t unit = static_cast<std::int64_t>(m_unit) + k;
        if (unit > std::numeric_limits<std::int32_t>::max())
        {
            LeaveUnitRange(true);
            return;
        }
        m_num = scaled;
        m_unit = static_cast<std::int32_t>(unit);
    }

    // 2. Below 1 with units to spare: multiply by 1000 until it reaches 1 or the unit reaches 0. Zero and
    // negatives never reach 1, so they go all the way down.
    while (m_num < 1.0 && m_unit > 0)
    {
        if (m_num <= 0.0)
        {
            m_num = ScaleFar(m_num, m_unit);
            m_unit = 0;
            break;
        }
        const int cap = m_unit < MAX_TABLE_UNIT ? m_unit : MAX_TABLE_UNIT;
        const int decimalZeros = (-BinaryExponent(m_num) * 1233) >> 12;
        int j = decimalZeros / 3;
        j = j < 1 ? 1 : (j > cap ? cap : j);
        while (j > 1 && m_num * pow1000(j - 1) >= 1.0)
            --j;
        while (j < cap && m_num * pow1000(j) < 1.0)
            ++j;
        m_num *= pow1000(j);
        m_unit -= j;
    }

    // 3. Below unit 0: divide back up to unit 0.
    if (m_unit < 0)
    {
        m_num = ScaleFar(m_num, m_unit);
        m_unit = 0;
    }
}

void BigNumber::SetSaveValue(const std::string& keyName) const
{
    SaveDataTools::SetBigNumber(keyName, *this);
}

void BigNumber::Load(const std::string& keyName, double num, int unit)
{
    *this = SaveDataTools::GetBigNumber(keyName, num, unit);
}
