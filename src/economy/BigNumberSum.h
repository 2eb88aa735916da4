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
    static void Add(BigNumber& sum, const BigNumber& value)
    {
        BigNumber v = value;
        if (v.GetUnit() > sum.GetUnit())
            sum.ChangeToSameUnit(v.GetUnit());
        sum.Add(v);
        Tidy(sum);
    }

    static void Reduce(BigNumber& sum, const BigNumber& value)
    {
        BigNumber v = value;
        if (v.GetUnit() > sum.GetUnit())
            sum.ChangeToSameUnit(v.GetUnit());
        sum.Reduce(v);
        Tidy(sum);
    }

private:
    // Far below the range of a double, far above any mantissa a table or a few thousand additions make.
    static constexpr double SAFE_MANTISSA = 1e150;

    static void Tidy(BigNumber& sum)
    {
        if (std::fabs(sum.GetNum()) > SAFE_MANTISSA)
            sum.ChangeToShowStyle();
    }
};
