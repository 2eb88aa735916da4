#pragma once
// A gold-sized number: a double mantissa times 1000 to the power of an integer unit. Arithmetic works on
// the raw fields without normalising. Queries (comparison, display, conversion) read a normalised copy
// and leave the number as it is; ChangeToShowStyle normalises in place for a caller that wants to keep
// the normal form (a hot loop that compares against the same number many times).
//
// Normal form: unit >= 0; from unit 1 on the mantissa lies in [1, 1000]; at unit 0 it is at most 1000
// (zero, fractions and negatives stay at unit 0). A mantissa that is not finite (after a division by
// zero) is left as it is at unit 0.
//
// Units never overflow: a unit that would leave the 32-bit range makes the value an infinity of its sign
// (upwards) or zero (downwards), as a double does when it leaves its range.
//
// Rescaling multiplies once by a power of 1000 from one signed table (negative powers as reciprocals),
// so the direction and the size of a unit gap take no branch; the hot operations are inline for that.
//
//   Construction        GetBigNumber, Clone
//   Queries (const)     GetNum, GetUnit, GetDouble, ToString, GetUnitString, IsBiggerThanZero, IsBiggerThan
//   In place            Add, Reduce, Multiply, Divide, ChangeToShowStyle, ChangeToSameUnit
//   Persistence         SetSaveValue, Load, GetKeyUnit
//   Unit names          SetUnitNames
//   Display             SetNotation, GetNotation

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

class BigNumber
{
public:
    static constexpr int UNIT_TIMES = 1000;
    // Two amounts closer than this, relative to the larger, are equal: neither is bigger. A label shows
    // at most seven significant digits ("1,000,000", "999.999" with a suffix), so amounts that differ by
    // less than a millionth look alike; 1e-9 is a thousand times finer still, and far above the drift of
    // the 1e-16 rounding that each add and rescale can leave over a long session.
    static constexpr double EQUAL_TOLERANCE = 1e-9;

    // How ToString writes amounts from unit 2 (a million) on: the unit table's suffixes ("1.235M"),
    // scientific ("1.235e6") or engineering, the exponent a multiple of three ("12.346e9"). Smaller
    // amounts stay whole numbers with groups in every form: they read best as they are.
    enum class Notation : std::uint8_t
    {
        Units,
        Scientific,
        Engineering,
        // Chinese grouping by ten thousands: 1.23万, 4.56亿, 7.89万亿, up to 亿亿; past 10^20
        // scientific. Without the two names installed (another language) it reads as Units.
        Myriads,
    };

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
        const auto mantissa = static_cast<double>(EXTRA_ZEROS[r] * val);
        // About half the table values land one unit too high: one division, chosen without a branch,
        // brings 1000 < m <= 10^6 into [1, 1000]; the rest go through the full normalisation.
        const int up = mantissa > 1000.0;
        BigNumber n(mantissa / UNIT_DIVISOR[up], unit + up);
        n.ChangeToShowStyle();
        return n;
    }

    BigNumber Clone() const { return *this; }

    double GetNum() const { return m_num; }
    int GetUnit() const { return m_unit; }
    // The value as a double (normal form first); −1.0 above unit 6.
    double GetDouble() const;
    // "1,234" below unit 2 and "1.235" + suffix from unit 2 on, of the normal form, or the exponent form
    // of the current notation. Halves round away from zero.
    std::string ToString() const;
    // Suffix of the current unit as it is (not normalised): empty below unit 2 or without a table row.
    std::string GetUnitString() const { return std::string(UnitName(m_unit)); }

    bool IsBiggerThanZero() const
    {
        // From unit 0 up, normalising never changes the sign; below it the value may round to zero.
        if (m_unit >= 0)
            return m_num > 0.0;
        BigNumber n = *this;
        n.ChangeToShowStyle();
        return n.m_num > 0.0;
    }
    // True when this is bigger than `val` by more than EQUAL_TOLERANCE: equal amounts in two forms
    // (1 at unit 2 and 1000 at unit 1) and amounts within rounding of each other are not bigger.
    bool IsBiggerThan(const BigNumber& val) const
    {
        // Amounts as the game makes them (positive mantissas of sums and products) compare as they are,
        // without normalising: this one is read at val's unit, less the tolerance, in one product. For
        // x, y > 0, x - y > tolerance × x is x × (1 - tolerance) > y. Zero, negative, huge or tiny
        // mantissas, infinities and NaN normalise copies first.
        if (AreDirectlyComparable(m_num, val.m_num)) [[likely]]
        {
            std::int64_t gap = static_cast<std::int64_t>(m_unit) - val.m_unit;
            gap = gap < DIRECT_GAP ? gap : DIRECT_GAP;
            gap = gap > -DIRECT_GAP ? gap : -DIRECT_GAP;
            return m_num * SCALE_LESS_TOLERANCE[MAX_TABLE_UNIT + gap] > val.m_num;
        }
        BigNumber a = *this;
        BigNumber b = val;
        a.ChangeToShowStyleSlow();
        b.ChangeToShowStyleSlow();
        return IsBiggerInShowStyle(a, b);
    }

    // In place, without normalising the receiver. Add and Reduce read `other` at this unit.
    void Add(const BigNumber& other) { m_num += other.NumAtUnit(m_unit); }
    void Reduce(const BigNumber& other) { m_num -= other.NumAtUnit(m_unit); }
    void Multiply(const BigNumber& other)
    {
        m_num *= other.m_num;
        SetUnit(static_cast<std::int64_t>(m_unit) + other.m_unit);
    }
    void Multiply(std::int32_t k) { m_num *= k; }
    void Divide(const BigNumber& other)
    {
        m_num /= other.m_num;
        SetUnit(static_cast<std::int64_t>(m_unit) - other.m_unit);
    }
    void ChangeToShowStyle()
    {
        if (!IsPlainShowStyle())
            ChangeToShowStyleSlow();
    }
    void ChangeToSameUnit(int unit)
    {
        m_num = NumAtUnit(unit);
        m_unit = unit;
    }

    // Persistence through SaveDataTools: the mantissa as a double under keyName, the unit as an int
    // under keyName + "Unit", both as they are.
    void SetSaveValue(const std::string& keyName) const;
    void Load(const std::string& keyName, double num, int unit);
    static std::string GetKeyUnit(const std::string& keyName) { return keyName + "Unit"; }

    // The unit suffixes by unit table row: names[i] is the suffix of unit i + 1. The data layer installs
    // them once the table is in and keeps them alive while they are installed; until then the suffix is
    // empty. Once names are installed, ToString shows a unit past the last one in scientific notation.
    static void SetUnitNames(std::span<const std::string_view> names);

    // One notation for every number shown; the settings install the player's choice (Units until then).
    static void SetNotation(Notation notation) { s_notation = notation; }
    static Notation GetNotation() { return s_notation; }
    // The names of 10^4 and 10^8 for Myriads ("万", "亿" or "萬", "億"); empty ones turn it off.
    static void SetMyriadNames(std::string wan, std::string yi);

    // Operators work on copies and never normalise the result.
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b)
    {
        BigNumber r = a;
        r.Add(b);
        return r;
    }
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b)
    {
        BigNumber r = a;
        r.Reduce(b);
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
    friend bool operator>(const BigNumber& a, const BigNumber& b) { return a.IsBiggerThan(b); }

private:
    // SCALE[MAX_TABLE_UNIT + k] is 1000^k for k = -102..102; 1000^±103 is beyond a double.
    static constexpr int MAX_TABLE_UNIT = 102;
    static constexpr double SCALE[2 * MAX_TABLE_UNIT + 1] = {
        1e-306, 1e-303, 1e-300, 1e-297, 1e-294, 1e-291, 1e-288, 1e-285, 1e-282, 1e-279, 1e-276, 1e-273,
        1e-270, 1e-267, 1e-264, 1e-261, 1e-258, 1e-255, 1e-252, 1e-249, 1e-246, 1e-243, 1e-240, 1e-237,
        1e-234, 1e-231, 1e-228, 1e-225, 1e-222, 1e-219, 1e-216, 1e-213, 1e-210, 1e-207, 1e-204, 1e-201,
        1e-198, 1e-195, 1e-192, 1e-189, 1e-186, 1e-183, 1e-180, 1e-177, 1e-174, 1e-171, 1e-168, 1e-165,
        1e-162, 1e-159, 1e-156, 1e-153, 1e-150, 1e-147, 1e-144, 1e-141, 1e-138, 1e-135, 1e-132, 1e-129,
        1e-126, 1e-123, 1e-120, 1e-117, 1e-114, 1e-111, 1e-108, 1e-105, 1e-102, 1e-99,  1e-96,  1e-93,
        1e-90,  1e-87,  1e-84,  1e-81,  1e-78,  1e-75,  1e-72,  1e-69,  1e-66,  1e-63,  1e-60,  1e-57,
        1e-54,  1e-51,  1e-48,  1e-45,  1e-42,  1e-39,  1e-36,  1e-33,  1e-30,  1e-27,  1e-24,  1e-21,
        1e-18,  1e-15,  1e-12,  1e-9,   1e-6,   1e-3,   1e0,    1e3,    1e6,    1e9,    1e12,   1e15,
        1e18,   1e21,   1e24,   1e27,   1e30,   1e33,   1e36,   1e39,   1e42,   1e45,   1e48,   1e51,
        1e54,   1e57,   1e60,   1e63,   1e66,   1e69,   1e72,   1e75,   1e78,   1e81,   1e84,   1e87,
        1e90,   1e93,   1e96,   1e99,   1e102,  1e105,  1e108,  1e111,  1e114,  1e117,  1e120,  1e123,
        1e126,  1e129,  1e132,  1e135,  1e138,  1e141,  1e144,  1e147,  1e150,  1e153,  1e156,  1e159,
        1e162,  1e165,  1e168,  1e171,  1e174,  1e177,  1e180,  1e183,  1e186,  1e189,  1e192,  1e195,
        1e198,  1e201,  1e204,  1e207,  1e210,  1e213,  1e216,  1e219,  1e222,  1e225,  1e228,  1e231,
        1e234,  1e237,  1e240,  1e243,  1e246,  1e249,  1e252,  1e255,  1e258,  1e261,  1e264,  1e267,
        1e270,  1e273,  1e276,  1e279,  1e282,  1e285,  1e288,  1e291,  1e294,  1e297,  1e300,  1e303,
        1e306,
    };
    // GetBigNumber's factors, kept in static storage: as locals they were rebuilt on the stack on every call.
    static constexpr float EXTRA_ZEROS[3] = {1.0f, 10.0f, 100.0f};
    static constexpr double UNIT_DIVISOR[2] = {1.0, 1000.0};
    // SCALE[i] × (1 - EQUAL_TOLERANCE), for the direct comparison.
    static constexpr auto SCALE_LESS_TOLERANCE = []
    {
        std::array<double, 2 * MAX_TABLE_UNIT + 1> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = SCALE[i] * (1.0 - EQUAL_TOLERANCE);
        return t;
    }();

    static std::span<const std::string_view> s_unitNames;
    static Notation s_notation;
    static std::string s_myriadWan;
    static std::string s_myriadYi;

    // A value of at least 10^4 in Myriads notation.
    static std::string MyriadText(const BigNumber& n);

    // "1.235e6" or "12.346e9" of a normal form from unit 2 on.
    static std::string ExponentText(const BigNumber& n, Notation notation);

    // The mantissa this number has at `unit`.
    double NumAtUnit(int unit) const
    {
        const std::int64_t diff = static_cast<std::int64_t>(m_unit) - unit;
        // One unsigned test covers both directions; gaps beyond the table are far from any game value.
        if (static_cast<std::uint64_t>(diff + MAX_TABLE_UNIT) <= 2 * MAX_TABLE_UNIT) [[likely]]
            return m_num * SCALE[diff + MAX_TABLE_UNIT];
        return ScaleFar(m_num, diff);
    }
    // m × 1000^diff in table-sized steps, for a diff beyond the table.
    static double ScaleFar(double m, std::int64_t diff);

    void SetUnit(std::int64_t unit)
    {
        if (unit >= std::numeric_limits<std::int32_t>::min() &&
            unit <= std::numeric_limits<std::int32_t>::max()) [[likely]]
            m_unit = static_cast<std::int32_t>(unit);
        else
            LeaveUnitRange(unit > 0);
    }
    // The value is beyond any unit: an infinity of its sign upwards, zero downwards, at unit 0.
    void LeaveUnitRange(bool upwards);

    // Both in normal form (or not finite at unit 0). Both are read at the higher unit, where the lower one
    // only shrinks; a gap beyond the table leaves it at 1000^-102 of itself, which still orders it
    // correctly against the other's mantissa of at least 1.
    static bool IsBiggerInShowStyle(const BigNumber& a, const BigNumber& b)
    {
        const std::int32_t high = a.m_unit > b.m_unit ? a.m_unit : b.m_unit;
        const double x = a.m_num * SCALE[DownIndex(static_cast<std::int64_t>(high) - a.m_unit)];
        const double y = b.m_num * SCALE[DownIndex(static_cast<std::int64_t>(high) - b.m_unit)];
        // Capped, so an infinity is still bigger than any finite amount (inf - y > tolerance × inf fails).
        constexpr double CAP = std::numeric_limits<double>::max();
        const auto cap = [](double v) { return v > CAP ? CAP : (v < -CAP ? -CAP : v); }; // NaN stays NaN
        return IsBiggerByTolerance(cap(x), cap(y));
    }
    // x - y > tolerance × max(|x|, |y|). Where x > y the larger size is max(x, -y); where x <= y the
    // difference is at most 0 and the right side at least as large, so the one form serves both.
    static bool IsBiggerByTolerance(double x, double y)
    {
        const double minusY = -y;
        return x - y > EQUAL_TOLERANCE * (x > minusY ? x : minusY);
    }
    // Positive mantissas of 1.8e-15..8.7e99 compare as they are. Read at the other's unit
    // across at most DIRECT_GAP units, such a mantissa stays between 1e-222 and 1e307, every digit kept.
    // Further apart, the higher unit decides whatever the mantissas, and so does the capped gap: the
    // higher side is still more than 1e90 times the lower.
    static constexpr std::int64_t DIRECT_GAP = 69;
    static constexpr std::uint64_t DIRECT_LOW_EXPONENT = 1023 - 49; // 2^-49 is about 1.8e-15
    static constexpr std::uint64_t DIRECT_EXPONENT_SPAN = 49 + 332; // 2^332 is about 8.7e99
    // Positive doubles order like their bit patterns and a set sign bit puts a pattern above every
    // positive one, so one subtraction and one unsigned comparison of the whole pattern test both the
    // sign and the exponent's range.
    static constexpr std::uint64_t DIRECT_LOW_BITS = DIRECT_LOW_EXPONENT << 52;
    static constexpr std::uint64_t DIRECT_BITS_SPAN = (DIRECT_EXPONENT_SPAN + 1) << 52;
    static bool AreDirectlyComparable(double a, double b)
    {
        const std::uint64_t ea = std::bit_cast<std::uint64_t>(a) - DIRECT_LOW_BITS;
        const std::uint64_t eb = std::bit_cast<std::uint64_t>(b) - DIRECT_LOW_BITS;
        return (ea > eb ? ea : eb) < DIRECT_BITS_SPAN;
    }
    // Table index of 1000^-gap for a gap of 0 or more, the gap capped at the table's end.
    static std::int64_t DownIndex(std::int64_t gap)
    {
        return MAX_TABLE_UNIT - (gap < MAX_TABLE_UNIT ? gap : MAX_TABLE_UNIT);
    }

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
    // Suffix of a unit: empty below unit 2 or without a table row.
    static std::string_view UnitName(std::int32_t unit)
    {
        const auto index = static_cast<std::uint64_t>(static_cast<std::int64_t>(unit) - 1);
        return unit >= 2 && index < s_unitNames.size() ? s_unitNames[index] : std::string_view();
    }

    double m_num = 0.0;
    std::int32_t m_unit = 0;
};
