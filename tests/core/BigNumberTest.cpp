#include "core/BigNumber.h"

#include "CoreTest.h"
#include "core/SaveDataTools.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>

namespace
{

class BigNumberTest : public CoreTest
{
};

// Suffixes as the unit table would give them: row i is "u<i>", rows beyond 50 are missing.
std::span<const std::string_view> TestUnitNames()
{
    static const std::array<std::string, 51> texts = []
    {
        std::array<std::string, 51> t;
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = "u" + std::to_string(i);
        return t;
    }();
    static const std::array<std::string_view, 51> names = []
    {
        std::array<std::string_view, 51> n;
        for (std::size_t i = 0; i < n.size(); ++i)
            n[i] = texts[i];
        return n;
    }();
    return names;
}

void ExpectFields(const BigNumber& n, double num, int unit, const std::string& what)
{
    EXPECT_DOUBLE_EQ(n.GetNum(), num) << what;
    EXPECT_EQ(n.GetUnit(), unit) << what;
}

} // namespace

// Table values with their counts of decimal zeros become normalised numbers, negative counts included
// (a negative count used to lose the fraction: val × 10^count is what the value means).
TEST_F(BigNumberTest, GetBigNumberBuildsValTimesTenToTheZeroCount)
{
    struct Case
    {
        float val;
        int zeros;
        double num;
        int unit;
    };
    const Case cases[] = {
        {1, 3, 1, 1},      {1, 4, 10, 1},        {0, 9, 0, 0},       {1.5f, 7, 15, 2},   {2500, 0, 2.5, 1},
        {7, 0, 7, 0},      {3, 2, 300, 0},       {12, 300, 12, 100}, {5, -1, 0.5, 0},    {25, -2, 0.25, 0},
        {1, -3, 0.001, 0}, {1234, -2, 12.34, 0}, {7, -30, 7e-30, 0}, {4000, -1, 400, 0},
    };
    for (const Case& c : cases)
    {
        const BigNumber n = BigNumber::GetBigNumber(c.val, c.zeros);
        EXPECT_NEAR(n.GetNum(), c.num, std::fabs(c.num) * 1e-6) << c.val << " with " << c.zeros << " zeros";
        EXPECT_EQ(n.GetUnit(), c.unit) << c.val << " with " << c.zeros << " zeros";
    }
}

// Normal form: above 1000 moves up, exactly 1000 stays, fractions move down while units remain, zero and
// negatives end at unit 0, negative units divide back to unit 0.
TEST_F(BigNumberTest, ChangeToShowStyleReachesNormalForm)
{
    struct Case
    {
        double num;
        int unit;
        double expectedNum;
        int expectedUnit;
    };
    const Case cases[] = {
        {1e6, 0, 1000, 1},  {1000.5, 0, 1.0005, 1},
        {1000, 1, 1000, 1}, {1000.0000001, 1, 1.0000000001, 2},
        {0.5, 2, 500, 1},   {5e-7, 3, 500, 0},
        {0.002, 5, 2, 4},   {0, 4, 0, 0},
        {-1, 2, -1e6, 0},   {-1e6, 0, -1e6, 0},
        {5, -1, 0.005, 0},  {5e6, -1, 5, 1},
        {2e300, 0, 2, 100}, {999.9999, 0, 999.9999, 0},
        {1, 150, 1, 150},   {2e-300, 105, 2, 5},
        {0.25, 0, 0.25, 0},
    };
    for (const Case& c : cases)
    {
        BigNumber n(c.num, c.unit);
        n.ChangeToShowStyle();
        ExpectFields(n, c.expectedNum, c.expectedUnit,
                     std::to_string(c.num) + " at " + std::to_string(c.unit));
    }
}

// Regression: normalising after a division by zero never returned (+infinity stays above 1000 however
// often it is divided). A mantissa that is not finite now stays as it is, at unit 0, and shows as such.
TEST_F(BigNumberTest, NonFiniteMantissaNormalisesAndEnds)
{
    BigNumber positive(5, 4);
    positive.Divide(BigNumber(0, 0));
    positive.ChangeToShowStyle();
    EXPECT_TRUE(std::isinf(positive.GetNum()) && positive.GetNum() > 0);
    EXPECT_EQ(positive.GetUnit(), 0);
    EXPECT_EQ(positive.ToString(), "Infinity");

    BigNumber negative(-std::numeric_limits<double>::infinity(), 3);
    negative.ChangeToShowStyle();
    EXPECT_EQ(negative.GetUnit(), 0);
    EXPECT_EQ(negative.ToString(), "-Infinity");

    BigNumber nan(std::nan(""), 2);
    EXPECT_FALSE(nan.IsBiggerThanZero());
    EXPECT_EQ(nan.ToString(), "NaN");
    nan.ChangeToShowStyle();
    EXPECT_EQ(nan.GetUnit(), 0);
}

// 999 plus 1 is 1000 at unit 0, left as it is; showing it prints 1,000 and still leaves 1000 at unit 0.
TEST_F(BigNumberTest, AddDoesNotNormaliseAndExactThousandStays)
{
    BigNumber n(999, 0);
    BigNumber one(1, 0);
    n.Add(one);
    ExpectFields(n, 1000, 0, "after add");
    EXPECT_EQ(n.ToString(), "1,000");
    ExpectFields(n, 1000, 0, "after ToString");
}

// Add and Reduce keep the receiver's unit and read the operand at it, also across units beyond the table
// of powers (where the rescale goes in steps). The operand is left as it was.
TEST_F(BigNumberTest, AddAndReduceReadTheOperandAtTheReceiversUnit)
{
    BigNumber a(5, 2);
    const BigNumber three(3, 0);
    a.Add(three);
    ExpectFields(a, 5.000003, 2, "5 at 2 + 3 at 0");
    ExpectFields(three, 3, 0, "the operand");
    BigNumber c(2, 0);
    c.Add(BigNumber(0.004, 2));
    ExpectFields(c, 4002, 0, "2 at 0 + 0.004 at 2");

    BigNumber b(3, 1);
    BigNumber five(5, 1);
    b.Reduce(five);
    ExpectFields(b, -2, 1, "3 at 1 - 5 at 1");
    EXPECT_EQ(b.ToString(), "-2,000");
    b.ChangeToShowStyle();
    ExpectFields(b, -2000, 0, "negative normalised");

    BigNumber low(1, 0);
    BigNumber far(1e-300, 105);
    low.Add(far);
    EXPECT_EQ(low.GetUnit(), 0);
    EXPECT_NEAR(low.GetNum(), 1 + 1e15, 1.0);

    BigNumber high(2, 110);
    BigNumber tiny(7, 0);
    high.Add(tiny);
    ExpectFields(high, 2, 110, "a unit 110 apart adds nothing visible");
}

// Multiplying by an integer changes the mantissa only; showing it then normalises 1200 at unit 3 to 1.2
// at unit 4. Multiply and Divide by numbers add and subtract units.
TEST_F(BigNumberTest, MultiplyAndDivide)
{
    BigNumber n(600, 3);
    n.Multiply(2);
    ExpectFields(n, 1200, 3, "600 at 3 times 2");
    EXPECT_EQ(n.ToString(), "1.200");
    ExpectFields(n, 1200, 3, "after ToString");

    BigNumber m(4, 2);
    m.Multiply(BigNumber(1.5, 3));
    ExpectFields(m, 6, 5, "4 at 2 times 1.5 at 3");
    m.Divide(BigNumber(2, 1));
    ExpectFields(m, 3, 4, "divided by 2 at 1");
}

// Comparison is by value: a number is never bigger than its clone, units decide before mantissas, a
// mantissa over 1000 counts in its real unit, and infinities order as doubles do.
TEST_F(BigNumberTest, IsBiggerThanComparesValues)
{
    const BigNumber a(1.5, 2);
    const BigNumber clone = a.Clone();
    EXPECT_FALSE(a.IsBiggerThan(clone));
    EXPECT_FALSE(clone.IsBiggerThan(a));

    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        BigNumber left;
        BigNumber right;
        bool bigger;
    };
    const Case cases[] = {
        {{1, 3}, {999, 2}, true},           {{999, 2}, {1, 3}, false},          {{1500, 0}, {1.2, 1}, true},
        {{0.5, 1}, {600, 0}, false},        {{-1, 1}, {-2000, 0}, true},        {{0, 0}, {0, 5}, false},
        {{2, 0}, {0.0021, 1}, false},       {{1000, 1}, {1, 2}, false},         {{1000.001, 1}, {1, 2}, true},
        {{1, 2}, {999.999, 1}, true},       {{1e6, 0}, {999, 1}, true},         {{1, 200}, {1000, 0}, true},
        {{-1e300, 0}, {1, 150}, false},     {{1e-20, 0}, {0, 0}, true},         {{inf, 0}, {5, 300}, true},
        {{5, 300}, {inf, 0}, false},        {{inf, 0}, {inf, 0}, false},        {{5, 0}, {-inf, 0}, true},
        {{std::nan(""), 0}, {1, 0}, false}, {{1, 0}, {std::nan(""), 3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.left.IsBiggerThan(c.right), c.bigger)
            << c.left.GetNum() << " at " << c.left.GetUnit() << " vs " << c.right.GetNum() << " at "
            << c.right.GetUnit();

    EXPECT_FALSE(BigNumber().IsBiggerThanZero());
    EXPECT_TRUE(BigNumber(0.001, 1).IsBiggerThanZero());
    EXPECT_FALSE(BigNumber(-3, 4).IsBiggerThanZero());
    EXPECT_TRUE(BigNumber(5, -2).IsBiggerThanZero());
}

// Regression: equal amounts in two normal forms compared by unit first, so 1 at unit 2 was "bigger" than
// 1000 at unit 1, and amounts a rounding apart (ten payments of a hundredth of a unit) were bigger or not
// by chance. Amounts within a billionth of each other are equal both ways; a millionth apart is not.
TEST_F(BigNumberTest, AmountsEqualWithinRoundingAreNotBigger)
{
    BigNumber drifted(0, 1);
    for (int i = 0; i < 40; ++i)
        drifted.Add(BigNumber(10, 0)); // 400 paid in tens, a rounding off 0.4 at unit 1
    struct Case
    {
        const char* what;
        BigNumber left;
        BigNumber right;
    };
    const Case equal[] = {
        {"1 at unit 2 and 1000 at unit 1", {1, 2}, {1000, 1}},
        {"0.001 at unit 3 and 1 at unit 2", {0.001, 3}, {1, 2}},
        {"400 paid in tens and 400", drifted, {400, 0}},
        {"a billionth apart at unit 7", {123.456, 7}, {123.456 * (1 + 1e-10), 7}},
        {"a billionth apart across a unit", {1000 * (1 - 1e-10), 4}, {1, 5}},
        {"zero in two units", {0, 0}, {0, 9}},
    };
    for (const Case& c : equal)
    {
        EXPECT_FALSE(c.left.IsBiggerThan(c.right)) << c.what;
        EXPECT_FALSE(c.right.IsBiggerThan(c.left)) << c.what;
    }
    EXPECT_TRUE(BigNumber(400.0004, 0).IsBiggerThan(drifted));
    EXPECT_TRUE(BigNumber(1, 2).IsBiggerThan(BigNumber(1000 * (1 - 1e-6), 1)));
}

// Comparison agrees with the values it stands for, read in extended precision, on mantissas of every
// size (zero, subnormal, huge, infinite, NaN) at units close together and far apart: the quick path for
// everyday mantissas must hand every other one on. Pairs within a hair of the tolerance are skipped.
TEST_F(BigNumberTest, IsBiggerThanAgreesWithTheValues)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> unit(-5, 120);
    const auto value = [](const BigNumber& n) {
        return static_cast<long double>(n.GetNum()) *
               std::pow(1000.0L, static_cast<long double>(n.GetUnit()));
    };
    for (int i = 0; i < 200000; ++i)
    {
        const std::uint64_t bitsA = random();
        const std::uint64_t bitsB = i % 2 ? random() : bitsA ^ (random() & 0x000FFFFFFFFFFFFF);
        const BigNumber a(std::bit_cast<double>(bitsA), unit(random));
        const BigNumber b(std::bit_cast<double>(bitsB), unit(random));
        const long double x = value(a);
        const long double y = value(b);
        // Negative amounts keep their normal form at unit 0, where a double ends at its largest value.
        constexpr auto DOUBLE_MAX = static_cast<long double>(std::numeric_limits<double>::max());
        if ((x < -DOUBLE_MAX && !std::isinf(a.GetNum())) || (y < -DOUBLE_MAX && !std::isinf(b.GetNum())))
            continue;
        bool bigger = false;
        if (std::isnan(x) || std::isnan(y) || x == y)
            bigger = false;
        else if (std::isinf(x) || std::isinf(y))
            bigger = x > y;
        else
        {
            const long double margin = x - y - 1e-9L * std::max(std::fabs(x), std::fabs(y));
            if (std::fabs(margin) <= 1e-15L * std::max(std::fabs(x), std::fabs(y)))
                continue;
            bigger = margin > 0;
        }
        ASSERT_EQ(a.IsBiggerThan(b), bigger) << std::hexfloat << a.GetNum() << " at " << a.GetUnit() << " vs "
                                             << b.GetNum() << " at " << b.GetUnit();
    }
}

// Queries read a normalised copy: ToString, GetDouble, the comparisons and the suffix leave the fields of
// numbers that are not in normal form as they were, on both sides of a comparison.
TEST_F(BigNumberTest, QueriesLeaveTheNumberAsItIs)
{
    BigNumber::SetUnitNames(TestUnitNames());
    const BigNumber raw[] = {{1200, 3}, {0.5, 2}, {-2, 1}, {5e6, -1}, {0, 4}, {1e300, 0}};
    for (const BigNumber& before : raw)
    {
        BigNumber n = before; // not const: a query that normalised in place would show here
        BigNumber other(1e6, 0);
        (void)n.ToString();
        (void)n.GetDouble();
        (void)n.IsBiggerThanZero();
        (void)n.IsBiggerThan(other);
        (void)other.IsBiggerThan(n);
        (void)(n > other);
        (void)n.GetUnitString();
        EXPECT_EQ(n.GetNum(), before.GetNum()) << before.GetNum() << " at " << before.GetUnit();
        EXPECT_EQ(n.GetUnit(), before.GetUnit()) << before.GetNum() << " at " << before.GetUnit();
        EXPECT_EQ(other.GetNum(), 1e6);
        EXPECT_EQ(other.GetUnit(), 0);
    }
}

// Regression: a unit of 2147483647 (read from a save) overflowed the int when normalising, which the
// sanitizer aborts on. Units at both ends of the range now work: a value beyond the top unit becomes an
// infinity of its sign, one below the bottom becomes zero, and nothing overflows.
TEST_F(BigNumberTest, UnitsAtTheEndsOfTheRangeDoNotOverflow)
{
    constexpr int top = std::numeric_limits<int>::max();
    constexpr int bottom = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* what;
        BigNumber result;
        double num;
        int unit;
    };
    auto normalised = [](BigNumber n)
    {
        n.ChangeToShowStyle();
        return n;
    };
    const Case cases[] = {
        {"5000 at the top unit", normalised({5000, top}), inf, 0},
        {"-5000 at the top unit", normalised({-5000, top}), -inf, 0},
        {"5 at the top unit", normalised({5, top}), 5, top},
        {"0.5 at the top unit", normalised({0.5, top}), 500, top - 1},
        {"5 at the bottom unit", normalised({5, bottom}), 0, 0},
        {"top times unit 1", BigNumber(2, top) * BigNumber(3, 1), inf, 0},
        {"bottom times unit -1", BigNumber(2, bottom) * BigNumber(3, -1), 0, 0},
        {"bottom over unit 1", BigNumber(2, bottom) / BigNumber(4, 1), 0, 0},
        {"top over the bottom", BigNumber(-2, top) / BigNumber(4, bottom), -inf, 0},
        {"zero times the top", BigNumber(0, top) * BigNumber(1, top), 0, 0},
        {"top plus bottom", BigNumber(2, top) + BigNumber(3, bottom), 2, top},
        {"bottom plus top", BigNumber(2, bottom) + BigNumber(3, top), inf, bottom},
        {"table value with the most zeros", BigNumber::GetBigNumber(5, top), 50, top / 3},
        {"table value with the fewest zeros", BigNumber::GetBigNumber(5, bottom), 0, 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.result.GetNum(), c.num) << c.what;
        EXPECT_EQ(c.result.GetUnit(), c.unit) << c.what;
    }

    BigNumber::SetUnitNames(TestUnitNames());
    EXPECT_EQ(BigNumber(5, top).ToString(),
              "5.000e6442450941"); // past the names: the exponent, not overflowed
    EXPECT_EQ(BigNumber(5000, top).ToString(), "Infinity");
    EXPECT_TRUE(BigNumber(5, top).IsBiggerThan(BigNumber(999, top - 1)));
    EXPECT_FALSE(BigNumber(5, bottom).IsBiggerThan(BigNumber(0, 0)));
    EXPECT_DOUBLE_EQ(BigNumber(5, top).GetDouble(), -1.0);

    BigNumber moved(3, top);
    moved.ChangeToSameUnit(bottom);
    EXPECT_EQ(moved.GetNum(), inf);
    moved = BigNumber(3, bottom);
    moved.ChangeToSameUnit(top);
    EXPECT_EQ(moved.GetNum(), 0.0);

    SaveDataTools::SetDouble("save_key_gold", 5000);
    SaveDataTools::SetInt(BigNumber::GetKeyUnit("save_key_gold"), top);
    BigNumber loaded;
    loaded.Load("save_key_gold", 0, 0);
    // A unit this far out never comes back from the save: the load gives the default instead.
    EXPECT_EQ(loaded.GetNum(), 0.0);
    EXPECT_EQ(loaded.GetUnit(), 0);
}

// Operators work on copies: neither operand changes, and the result is not normalised.
TEST_F(BigNumberTest, OperatorsLeaveOperandsUntouched)
{
    const BigNumber a(2000, 1);
    const BigNumber b(5, 0);
    const BigNumber sum = a + b;
    ExpectFields(sum, 2000.005, 1, "sum");
    ExpectFields(b, 5, 0, "right operand");
    ExpectFields(a - b, 1999.995, 1, "difference");
    ExpectFields(a * b, 10000, 1, "product");
    ExpectFields(a / b, 400, 1, "quotient");
    ExpectFields(a * 0.5, 1000, 1, "times a double");
    ExpectFields(a / 4.0, 500, 1, "divided by a double");
    EXPECT_TRUE(a > b);
    EXPECT_FALSE(b > a);
    ExpectFields(a, 2000, 1, "left operand");
}

// Conversion to a double: normalised, exact up to unit 3, -1 above unit 6.
TEST_F(BigNumberTest, GetDouble)
{
    BigNumber two(2, 2);
    EXPECT_DOUBLE_EQ(two.GetDouble(), 2000000.0);
    BigNumber seven(1, 7);
    EXPECT_DOUBLE_EQ(seven.GetDouble(), -1.0);
    const BigNumber raw(1500, 2);
    EXPECT_DOUBLE_EQ(raw.GetDouble(), 1.5e9);
    ExpectFields(raw, 1500, 2, "after GetDouble");
}

// Display: whole numbers with "," groups below unit 2, three decimals and the unit suffix from unit 2 on,
// halves rounded away from zero, a rounded zero shown without a sign.
TEST_F(BigNumberTest, ToStringFormatsAsPlayersSeeIt)
{
    BigNumber::SetUnitNames(TestUnitNames());
    struct Case
    {
        BigNumber n;
        const char* text;
    };
    Case cases[] = {
        {{999, 0}, "999"},
        {{1234, 0}, "1,234"},
        {{1e6, 0}, "1,000,000"},
        {{1234567, 0}, "1.235u1"},
        {{0.4, 0}, "0"},
        {{0.5, 0}, "1"},
        {{2.5, 0}, "3"},
        {{-0.4, 0}, "0"},
        {{-2.5, 0}, "-3"},
        {{1.5, 1}, "1,500"},
        {{2.0625, 2}, "2.063u1"},
        {{1000, 3}, "1000.000u2"},
        {{-1e20, 0}, "-100,000,000,000,000,000,000"},
        {{-123456789012345678.0, 0}, "-123,456,789,012,345,680"},
        {{0.49999999999999994, 0}, "0"},
        {{-0.5, 1}, "-500"},
        // Regression: no table row for this unit showed a bare "5.000"; past the names the exponent shows.
        {{5, 60}, "5.000e180"},
    };
    for (Case& c : cases)
        EXPECT_EQ(c.n.ToString(), c.text);
}

// One table of amounts in the three notations: below a million every form writes the same whole number;
// from there on the exponent forms carry a rounded-up leading digit into the next exponent instead of
// showing "10.000e6" or "1000.000e9".
TEST_F(BigNumberTest, ToStringWritesTheChosenNotation)
{
    BigNumber::SetUnitNames(TestUnitNames());
    struct Case
    {
        BigNumber n;
        const char* units;
        const char* scientific;
        const char* engineering;
    };
    const Case cases[] = {
        {{999, 0}, "999", "999", "999"},
        {{-2.5, 0}, "-3", "-3", "-3"},
        {{999999, 0}, "999,999", "999,999", "999,999"},
        {{1, 2}, "1.000u1", "1.000e6", "1.000e6"},
        {{1234567, 0}, "1.235u1", "1.235e6", "1.235e6"},
        {{12.3456, 2}, "12.346u1", "1.235e7", "12.346e6"},
        {{123.4564, 3}, "123.456u2", "1.235e11", "123.456e9"},
        {{9.9996, 2}, "10.000u1", "1.000e7", "10.000e6"},
        {{99.9996, 2}, "100.000u1", "1.000e8", "100.000e6"},
        {{999.9996, 4}, "1000.000u3", "1.000e15", "1.000e15"},
        {{1000, 3}, "1000.000u2", "1.000e12", "1.000e12"},
        {{2.0625, 2}, "2.063u1", "2.063e6", "2.063e6"},
        {{5, 60}, "5.000e180", "5.000e180", "5.000e180"},
        {{7.5, 40000000}, "7.500e120000000", "7.500e120000000", "7.500e120000000"},
    };
    const std::pair<BigNumber::Notation, const char * Case::*> forms[] = {
        {BigNumber::Notation::Units, &Case::units},
        {BigNumber::Notation::Scientific, &Case::scientific},
        {BigNumber::Notation::Engineering, &Case::engineering},
    };
    for (const auto& [notation, text] : forms)
    {
        BigNumber::SetNotation(notation);
        for (const Case& c : cases)
            EXPECT_EQ(c.n.ToString(), c.*text) << "notation " << static_cast<int>(notation) << ", "
                                               << c.n.GetNum() << " at unit " << c.n.GetUnit();
    }
    BigNumber::SetNotation(BigNumber::Notation::Units);
}

// The unit suffix reads the fields as they are: below unit 2 there is none.
TEST_F(BigNumberTest, GetUnitStringUsesTheRawUnit)
{
    BigNumber::SetUnitNames(TestUnitNames());
    EXPECT_EQ(BigNumber(5000, 1).GetUnitString(), "");
    EXPECT_EQ(BigNumber(0.5, 3).GetUnitString(), "u2");
    BigNumber::SetUnitNames({});
    EXPECT_EQ(BigNumber(1, 3).GetUnitString(), "");
}

// Saving writes both fields as they are under the key and key + "Unit"; loading falls back per key.
TEST_F(BigNumberTest, SaveAndLoadUseTwoKeysEachWithItsOwnFallback)
{
    BigNumber(1500, 1).SetSaveValue("save_key_gold");
    EXPECT_TRUE(SaveDataTools::NeedSave());
    BigNumber loaded;
    loaded.Load("save_key_gold", 0, 0);
    ExpectFields(loaded, 1500, 1, "both keys present");

    SaveDataTools::SetDouble("task_begin_gold", 42);
    loaded.Load("task_begin_gold", 1, 7);
    ExpectFields(loaded, 42, 7, "unit key missing");

    loaded.Load("save_key_sl", 3, 2);
    ExpectFields(loaded, 3, 2, "both missing");
}
