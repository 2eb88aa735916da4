/*
 * Lets a test compare two BigNumber values however each is scaled, and build an expected one from
 * a plain number and a unit.
 */
#pragma once
// Compares big numbers by value: both normalised, equal units and mantissas within a relative tolerance.

#include "core/BigNumber.h"

#include <cmath>
#include <gtest/gtest.h>

inline ::testing::AssertionResult SameValue(const BigNumber& actual, const BigNumber& expected,
                                            double relTol = 1e-9)
{
    BigNumber a = actual;
    BigNumber e = expected;
    a.ChangeToShowStyle();
    e.ChangeToShowStyle();
    const bool finite = std::isfinite(a.GetNum());
    // The scale factor never drops below 1, so an expected mantissa of 0 still gets a tolerance of
    // relTol; for an expected 500 the default allows 5e-7.
    const bool close = std::fabs(a.GetNum() - e.GetNum()) <= relTol * std::max(1.0, std::fabs(e.GetNum()));
    if (finite && a.GetUnit() == e.GetUnit() && close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << a.GetNum() << " at unit " << a.GetUnit()
                                         << ", expected " << e.GetNum() << " at unit " << e.GetUnit();
}

// val × 1000^unit, normalised.
inline BigNumber Big(double val, int unit = 0)
{
    BigNumber n(val, unit);
    n.ChangeToShowStyle();
    return n;
}
