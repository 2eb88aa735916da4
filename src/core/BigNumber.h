#pragma once
// A gold-sized number: a double mantissa times 1000 to the power of an integer unit. Arithmetic works on
// the raw fields without normalising; comparison, display and conversion normalise first
// (ChangeToShowStyle). Copies are plain value copies (Clone is the same, named as the rules call it).
//
// Normal form: unit >= 0; from unit 1 on the mantissa lies in [1, 1000]; at unit 0 it is at most 1000
// (zero, fractions and negatives stay at unit 0). A mantissa that is not finite (after a division by
// zero) is left as it is at unit 0.
//
// Rescaling multiplies or divides once by a power of 1000 from a table instead of stepping one unit at a
// time, so far-apart units cost the same as near ones; the hot operations are inline for that reason.

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

class BigNumber
{
public:
    static constexpr int UNIT_TIMES = 1000;

    BigNumber() = default;
    BigNumber(double num, int unit) : m_num(num), m_unit(unit) {}

    // val × 10^zeroCount from a table float and a count of decimal zeros, normalised.
    // A negative count gives val × 10^zeroCount as well (the table format only uses counts of 0 and up).
    static BigNumber GetBigNumber(float val, int zeroCount)
    {
        // Floor division, so a negative count still splits into a whole unit and 0..2 extra zeros.
        int unit = zeroCount / 3;
        int r = zeroCount % 3;
        if (r < 0)
        {
            r += 3;
            unit -= 1;
        }
        constexpr float POW10[3] = {1.0f, 10.0f, 100.0f};
        const auto mantissa = static_cast<double>(POW10[r] * val);
        // Most table values land one unit too high; 1000 < m <= 10^6 divides once into [1, 1000].
        if (mantissa > 1000.0 && mantissa <= 1e6 && unit >= 0)
            return BigNumber(mantissa / POW1000[1], unit + 1);
        BigNumber n(mantissa, unit);
        n.ChangeToShowStyle();
        return n;
    }

    BigNumber Clone() const { return *this; }

    double GetNum() const { return m_num; }
    int GetUnit() const { return m_unit; }
    // Normalises in place; −1.0 above unit 6.
    double GetDouble();
    // Normalises in place, then "1,234" below unit 2 and "1.235" + suffix from unit 2 on. Halves round away
    // from zero.
    std::string ToString();
    // Suffix of the current unit as it is (not normalised): empty below unit 2 or without a table row.
    std::string GetUnitString() const;

    // In place, without normalising the receiver. Add and Reduce rescale `other` to this unit first.
    void Add(BigNumber& other)
    {
        other.ChangeToSameUnit(m_unit);
        m_num += other.m_num;
    }
    void Reduce(BigNumber& other)
    {
        other.ChangeToSameUnit(m_unit);
        m_num -= other.m_num;
    }
    void Multiply(const BigNumber& other)
    {
        m_num *= other.m_num;
        m_unit += other.m_unit;
    }
    void Multiply(std::int32_t k) { m_num *= k; }
    void Divide(const BigNumber& other)
    {
        m_num /= other.m_num;
        m_unit -= other.m_unit;
    }
    void ChangeToShowStyle()
    {
        if (!IsPlainShowStyle())
            ChangeToShowStyleSlow();
    }
    void ChangeToSameUnit(int unit)
    {
        const std::int64_t diff = static_cast<std::int64_t>(m_unit) - unit;
        // One multiplication or division by a power from the table, correctly rounded.
        if (diff >= 0 && diff <= MAX_TABLE_UNIT)
            m_num *= POW1000[diff];
        else if (diff < 0 && diff >= -MAX_TABLE_UNIT)
            m_num /= POW1000[-diff];
        else
            ScaleFar(diff);
        m_unit = unit;
    }

    bool IsBiggerThanZero()
    {
        ChangeToShowStyle();
        return m_num > 0.0 || m_unit > 0;
    }
    bool IsBiggerThan(BigNumber& val)
    {
        // One check for both (they are nearly always normal already); val is normalised first.
        const std::uint64_t offA = std::bit_cast<std::uint64_t>(m_num) - PLAIN_LOW;
        const std::uint64_t offB = std::bit_cast<std::uint64_t>(val.m_num) - PLAIN_LOW;
        if (!(((offA > offB ? offA : offB) <= PLAIN_SPAN) & ((m_unit | val.m_unit) >= 0)))
        {
            val.ChangeToShowStyle();
            ChangeToShowStyle();
        }
        // Bitwise on purpose: no branch to mispredict on random pairs.
        return (m_unit > val.m_unit) | ((m_unit == val.m_unit) & (m_num > val.m_num));
    }

    // Persistence through SaveDataTools: the mantissa as a double under keyName, the unit as an int
    // under keyName + "Unit", both as they are.
    void SetSaveValue(const std::string& keyName) const;
    void Load(const std::string& keyName, double num, int unit);
    static std::string GetKeyUnit(const std::string& keyName) { return keyName + "Unit"; }

    // The data layer installs the lookup of unit suffixes (unit table row unit − 1). Until then, and for
    // units without a row, the suffix is empty.
    using UnitNameLookup = std::string_view (*)(int unitIndex);
    static void SetUnitNameLookup(UnitNameLookup lookup);

    // Operators work on copies and never normalise the result.
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b)
    {
        BigNumber r = a;
        BigNumber o = b;
        r.Add(o);
        return r;
    }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b)
    {
        BigNumber r = a;
        BigNumber o = b;
        r.Reduce(o);
        return r;
    }
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b)
    {
        BigNumber r = a;
        r.Multiply(b);
        return r;
    }
    friend BigNumber operator*(const BigNumber& a, double d) { return BigNumber(a.m_num * d, a.m_unit); }
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b)
    {
        BigNumber r = a;
        r.Divide(b);
        return r;
    }
    friend BigNumber operator/(const BigNumber& a, double d) { return BigNumber(a.m_num / d, a.m_unit); }
    // a > b is a.IsBiggerThan(b) on copies, so neither operand changes.
    friend bool operator>(const BigNumber& a, const BigNumber& b)
    {
        BigNumber l = a;
        BigNumber r = b;
        return l.IsBiggerThan(r);
    }

private:
    // 1000^k for k = 0..102; 1000^103 is beyond a double.
    static constexpr int MAX_TABLE_UNIT = 102;
    static constexpr double POW1000[MAX_TABLE_UNIT + 1] = {
        1e0,   1e3,   1e6,   1e9,   1e12,  1e15,  1e18,  1e21,  1e24,  1e27,  1e30,  1e33,  1e36,
        1e39,  1e42,  1e45,  1e48,  1e51,  1e54,  1e57,  1e60,  1e63,  1e66,  1e69,  1e72,  1e75,
        1e78,  1e81,  1e84,  1e87,  1e90,  1e93,  1e96,  1e99,  1e102, 1e105, 1e108, 1e111, 1e114,
        1e117, 1e120, 1e123, 1e126, 1e129, 1e132, 1e135, 1e138, 1e141, 1e144, 1e147, 1e150, 1e153,
        1e156, 1e159, 1e162, 1e165, 1e168, 1e171, 1e174, 1e177, 1e180, 1e183, 1e186, 1e189, 1e192,
        1e195, 1e198, 1e201, 1e204, 1e207, 1e210, 1e213, 1e216, 1e219, 1e222, 1e225, 1e228, 1e231,
        1e234, 1e237, 1e240, 1e243, 1e246, 1e249, 1e252, 1e255, 1e258, 1e261, 1e264, 1e267, 1e270,
        1e273, 1e276, 1e279, 1e282, 1e285, 1e288, 1e291, 1e294, 1e297, 1e300, 1e303, 1e306};

    // The usual normal form, 1 <= mantissa <= 1000 at a unit of 0 or more, tested on the bits: positive
    // doubles order like their bit patterns, and negatives and NaN fall outside the range. The rest of the
    // normal form (zero, fractions and negatives at unit 0) is left to the slow path.
    static constexpr std::uint64_t PLAIN_LOW = std::bit_cast<std::uint64_t>(1.0);
    static constexpr std::uint64_t PLAIN_SPAN = std::bit_cast<std::uint64_t>(1000.0) - PLAIN_LOW;
    bool IsPlainShowStyle() const
    {
        return (std::bit_cast<std::uint64_t>(m_num) - PLAIN_LOW <= PLAIN_SPAN) & (m_unit >= 0);
    }
    bool IsShowStyle() const { return (m_num <= 1000.0) & ((m_unit == 0) | ((m_unit > 0) & (m_num >= 1.0))); }
    void ChangeToShowStyleSlow();
    // Multiplies the mantissa by 1000^diff for a diff beyond the table, in table-sized steps.
    void ScaleFar(std::int64_t diff);

    double m_num = 0.0;
    std::int32_t m_unit = 0;
};
