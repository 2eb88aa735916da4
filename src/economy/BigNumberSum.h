#pragma once
// Running sums of gold-sized numbers that stay finite. BigNumber::Add rescales the operand to the
// receiver's unit, so a sum that starts at 0 (unit 0) and receives a price of 10^400 would rescale that
// price to unit 0 and overflow. Here the sum moves up to the operand's unit first (only ever dividing
// the smaller side), and a mantissa that leaves a safe range is normalised. The values are those of
// BigNumber::Add and Reduce, up to floating-point rounding.

#include "core/BigNumber.h"

#include <cmath>
#include <cstdint>

class BigNumberSum
{
public:
    static void Add(BigNumber& sum, const BigNumber& value) { Combine(sum, value, false); }
    static void Reduce(BigNumber& sum, const BigNumber& value) { Combine(sum, value, true); }

private:
    // Far below the range of a double, far above any mantissa a table or a few thousand additions make.
    static constexpr double SAFE_MANTISSA = 1e150;
    // A positive amount this many units (10^30) below a positive sum does not change its double.
    static constexpr int NEGLIGIBLE_UNITS = 10;

    static void Combine(BigNumber& sum, const BigNumber& value, bool reduce)
    {
        if (value.GetUnit() > sum.GetUnit())
            sum.ChangeToSameUnit(value.GetUnit());
        else if (static_cast<std::int64_t>(sum.GetUnit()) - value.GetUnit() > NEGLIGIBLE_UNITS &&
                 IsNegligible(sum, value))
            return; // rescaling it would cost a long walk of divisions and give 0 anyway
        if (reduce)
            sum.Reduce(value);
        else
            sum.Add(value);
        if (std::fabs(sum.GetNum()) > SAFE_MANTISSA)
            sum.ChangeToShowStyle();
    }

    static bool IsNegligible(BigNumber& sum, const BigNumber& value)
    {
        BigNumber s = sum;
        s.ChangeToShowStyle();
        BigNumber v = value;
        v.ChangeToShowStyle();
        if (s.GetNum() > 0.0 && v.GetNum() >= 0.0 &&
            static_cast<std::int64_t>(s.GetUnit()) - v.GetUnit() > NEGLIGIBLE_UNITS)
        {
            sum = s;
            return true;
        }
        return false;
    }
};
