#pragma once
// Running sums of gold-sized numbers that stay finite. BigNumber::Add rescales the operand to the
// receiver's unit, so a sum that starts at 0 (unit 0) and receives a price of 10^400 would rescale that
// price to unit 0 and overflow. Here the sum moves up to the operand's unit first (only ever dividing
// the smaller side), and a mantissa that leaves a safe range is normalised. The values are those of
// BigNumber::Add and Reduce, up to floating-point rounding.

#include "core/BigNumber.h"

#include <cmath>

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
        BigNumber v = value;
        if (v.GetUnit() > sum.GetUnit())
            sum.ChangeToSameUnit(v.GetUnit());
        else if (sum.GetUnit() - v.GetUnit() > NEGLIGIBLE_UNITS && IsNegligible(sum, v))
            return; // rescaling it would cost a long walk of divisions and give 0 anyway
        if (reduce)
            sum.Reduce(v);
        else
            sum.Add(v);
        if (std::fabs(sum.GetNum()) > SAFE_MANTISSA)
            sum.ChangeToShowStyle();
    }

    static bool IsNegligible(BigNumber& sum, BigNumber& v)
    {
        BigNumber s = sum;
        s.ChangeToShowStyle();
        v.ChangeToShowStyle();
        if (s.GetNum() > 0.0 && v.GetNum() >= 0.0 && s.GetUnit() - v.GetUnit() > NEGLIGIBLE_UNITS)
        {
            sum = s;
            return true;
        }
        return false;
    }
};
