#pragma once
// A gold-sized number: a double mantissa times 1000 to the power of an integer unit. Arithmetic works on
// the raw fields without normalising; comparison, display and conversion normalise first
// (ChangeToShowStyle). Copies are plain value copies (Clone is the same, named as the rules call it).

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
    static BigNumber GetBigNumber(float val, int zeroCount);

    BigNumber Clone() const { return *this; }

    double GetNum() const { return m_num; }
    int GetUnit() const { return m_unit; }
    // Normalises in place; −1.0 above unit 6.
    double GetDouble();
    // Normalises in place, then "1,234" below unit 2 and "1.235" + suffix from unit 2 on.
    std::string ToString();
    // Suffix of the current unit as it is (not normalised): empty below unit 2 or without a table row.
    std::string GetUnitString() const;

    // In place, without normalising the receiver. Add and Reduce rescale `other` to this unit first.
    void Add(BigNumber& other);
    void Reduce(BigNumber& other);
    void Multiply(const BigNumber& other);
    void Multiply(std::int32_t k);
    void Divide(const BigNumber& other);
    void ChangeToShowStyle();
    void ChangeToSameUnit(int unit);

    bool IsBiggerThanZero();
    bool IsBiggerThan(BigNumber& val);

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
    friend BigNumber operator+(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator-(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator*(const BigNumber& a, double d);
    friend BigNumber operator/(const BigNumber& a, const BigNumber& b);
    friend BigNumber operator/(const BigNumber& a, double d);
    // a > b is a.IsBiggerThan(b) on copies, so neither operand changes.
    friend bool operator>(const BigNumber& a, const BigNumber& b);

private:
    double m_num = 0.0;
    std::int32_t m_unit = 0;
};
