#include "core/BigNumber.h"

#include "core/SaveDataTools.h"
#include "engine/StaticResets.h"

#include <bit>
#include <cmath>
#include <cstdlib>
#include <spdlog/fmt/fmt.h>

namespace
{

BigNumber::UnitNameLookup g_unitNameLookup = nullptr;
[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { g_unitNameLookup = nullptr; });

// floor(log2(|v|)) for a finite v other than 0, read from the bits (ilogb is a library call).
int BinaryExponent(double v)
{
    const auto exponentBits = static_cast<int>((std::bit_cast<std::uint64_t>(v) >> 52) & 0x7ff);
    return exponentBits != 0 ? exponentBits - 1023 : std::ilogb(v);
}

// Decimal digits of v (a whole number >= 0) with "," between groups of three when `grouped`.
void AppendWhole(std::string& out, double v, bool grouped)
{
    char digits[400];
    int len = 0;
    if (v < 9.0e15)
    {
        auto n = static_cast<std::uint64_t>(v);
        do
        {
            digits[len++] = static_cast<char>('0' + n % 10);
            n /= 10;
        } while (n != 0);
    }
    else
    {
        // Beyond 2^53 every double is a whole number; fmt writes its exact digits.
        const auto text = fmt::format("{:.0f}", v);
        for (auto it = text.rbegin(); it != text.rend(); ++it)
            digits[len++] = *it;
    }
    char buffer[540];
    int pos = 0;
    for (int i = len - 1; i >= 0; --i)
    {
        buffer[pos++] = digits[i];
        if (grouped && i > 0 && i % 3 == 0)
            buffer[pos++] = ',';
    }
    out.append(buffer, static_cast<std::size_t>(pos));
}

bool AppendNonFinite(std::string& out, double v)
{
    if (std::isnan(v))
        out += "NaN";
    else if (std::isinf(v))
        out += v > 0 ? "Infinity" : "-Infinity";
    else
        return false;
    return true;
}

// "N0": rounded whole number, halves away from zero, "," groups. A value that rounds to zero shows "0".
void AppendN0(std::string& out, double v)
{
    if (AppendNonFinite(out, v))
        return;
    const double r = std::round(v);
    if (r < 0)
        out += '-';
    AppendWhole(out, std::fabs(r), true);
}

// "F3": three decimals, halves away from zero, no groups.
void AppendF3(std::string& out, double v)
{
    if (AppendNonFinite(out, v))
        return;
    const double scaled = std::round(v * 1000.0);
    if (std::fabs(scaled) >= 9.0e15)
    {
        out += fmt::format("{:.3f}", v);
        return;
    }
    const auto n = static_cast<std::int64_t>(scaled);
    if (n < 0)
        out += '-';
    const std::uint64_t a = static_cast<std::uint64_t>(n < 0 ? -n : n);
    AppendWhole(out, static_cast<double>(a / 1000), false);
    const auto frac = static_cast<unsigned>(a % 1000);
    const char tail[4] = {'.', static_cast<char>('0' + frac / 100), static_cast<char>('0' + frac / 10 % 10),
                          static_cast<char>('0' + frac % 10)};
    out.append(tail, 4);
}

} // namespace

double BigNumber::GetDouble()
{
    ChangeToShowStyle();
    if (m_unit > 6)
        return -1.0;
    // Single-precision powers, widened: exact up to unit 3.
    static constexpr float POW1000F[7] = {1.0f, 1e3f, 1e6f, 1e9f, 1e12f, 1e15f, 1e18f};
    return m_num * static_cast<double>(POW1000F[m_unit]);
}

std::string BigNumber::ToString()
{
    ChangeToShowStyle();
    std::string out;
    if (m_unit < 2)
        AppendN0(out, m_unit == 1 ? m_num * 1000.0 : m_num);
    else
        AppendF3(out, m_num);
    if (m_unit >= 2 && g_unitNameLookup != nullptr)
        out += g_unitNameLookup(m_unit - 1);
    return out;
}

std::string BigNumber::GetUnitString() const
{
    if (m_unit < 2 || g_unitNameLookup == nullptr)
        return {};
    return std::string(g_unitNameLookup(m_unit - 1));
}

void BigNumber::SetUnitNameLookup(UnitNameLookup lookup)
{
    g_unitNameLookup = lookup;
}

void BigNumber::ScaleFar(std::int64_t diff)
{
    // Stops early once the mantissa is 0 or no longer finite, so a wild unit cannot loop for long.
    while (diff > MAX_TABLE_UNIT && std::isfinite(m_num) && m_num != 0.0)
    {
        m_num *= POW1000[MAX_TABLE_UNIT];
        diff -= MAX_TABLE_UNIT;
    }
    while (diff < -MAX_TABLE_UNIT && std::isfinite(m_num) && m_num != 0.0)
    {
        m_num /= POW1000[MAX_TABLE_UNIT];
        diff += MAX_TABLE_UNIT;
    }
    if (diff > MAX_TABLE_UNIT || diff < -MAX_TABLE_UNIT)
        return; // mantissa is 0, infinite or NaN: further steps change nothing
    if (diff >= 0)
        m_num *= POW1000[diff];
    else
        m_num /= POW1000[-diff];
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

    // 1. Above 1000: the fewest divisions by 1000 that bring it to 1000 or below.
    if (m_num > 1000.0)
    {
        // Mostly one unit too high (after an Add, or a table value with zeros): one division settles it.
        int k = 1;
        double scaled = m_num / POW1000[1];
        if (scaled > 1000.0)
        {
            // Estimate from the binary exponent (floor(log10) within one), then settle on the exact count.
            const int decimalExponent = (BinaryExponent(m_num) * 1233) >> 12;
            k = decimalExponent / 3 > 2 ? decimalExponent / 3 : 2;
            while (k > 2 && m_num / POW1000[k - 1] <= 1000.0)
                --k;
            while (k < MAX_TABLE_UNIT && m_num / POW1000[k] > 1000.0)
                ++k;
            scaled = m_num / POW1000[k];
        }
        m_num = scaled;
        m_unit += k;
    }

    // 2. Below 1 with units to spare: multiply by 1000 until it reaches 1 or the unit reaches 0. Zero and
    // negatives never reach 1, so they go all the way down.
    while (m_num < 1.0 && m_unit > 0)
    {
        if (m_num <= 0.0)
        {
            ScaleFar(m_unit);
            m_unit = 0;
            break;
        }
        const int cap = m_unit < MAX_TABLE_UNIT ? m_unit : MAX_TABLE_UNIT;
        const int decimalZeros = (-BinaryExponent(m_num) * 1233) >> 12;
        int j = decimalZeros / 3;
        j = j < 1 ? 1 : (j > cap ? cap : j);
        while (j > 1 && m_num * POW1000[j - 1] >= 1.0)
            --j;
        while (j < cap && m_num * POW1000[j] < 1.0)
            ++j;
        m_num *= POW1000[j];
        m_unit -= j;
    }

    // 3. Below unit 0: divide back up to unit 0.
    if (m_unit < 0)
    {
        ScaleFar(m_unit);
        m_unit = 0;
    }
}

void BigNumber::SetSaveValue(const std::string& keyName) const
{
    SaveDataTools::SetDouble(keyName, m_num);
    SaveDataTools::SetInt(GetKeyUnit(keyName), m_unit);
}

void BigNumber::Load(const std::string& keyName, double num, int unit)
{
    m_num = SaveDataTools::GetDouble(keyName, num);
    m_unit = SaveDataTools::GetInt(GetKeyUnit(keyName), unit);
}
