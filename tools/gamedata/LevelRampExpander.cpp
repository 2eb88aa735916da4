/*
 * Expand reads two step lists and, for each role, a cost curve and an income curve from JSON, then
 * appends rows to the four tables handed in. SplitLevels cuts the levels into segments wherever
 * SegmentId changes, CurveValues supplies the target value at both ends of a segment, and
 * AddRampRow turns those two values into an exponent and an offset. Cost segments are worked out
 * first, because the last level they cover decides how far the income segments run. A role that
 * fails a check is reported and skipped, so one run can report several.
 */
#include "LevelRampExpander.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

namespace
{
// Gives up on a curve that never reaches the top of the unit table.
constexpr int MAX_LEVEL = 200000;

// CurveValues relies on what ReadCurve has checked: start is at least 1, each rate is above 1, and
// the smallest key in rates is 1. Values therefore grow with every level.
struct Curve
{
    long double start = 0;
    std::map<int, long double> rates; // from level -> growth factor per level
};

// Target values t(1) = start, t(L + 1) = t(L) × rate(L), grown on demand.
class CurveValues
{
public:
    // Index 0 is a filler, so that a level can be used directly as an index. The curve is held by
    // reference and must outlive this object.
    explicit CurveValues(const Curve& curve) : m_curve(curve), m_values{0.0L, curve.start} {}

    long double At(int level)
    {
        while (static_cast<int>(m_values.size()) <= level)
        {
            int last = static_cast<int>(m_values.size()) - 1;
            // upper_bound gives the first entry above `last`, so the one before it is the rate in
            // force there. With rates {1: 1.5, 10: 1.2}, growing from level 9 uses 1.5 and growing
            // from level 10 uses 1.2. Stepping back is valid because an entry for level 1 exists
            // and `last` is at least 1.
            auto rate = m_curve.rates.upper_bound(last);
            --rate;
            m_values.push_back(m_values.back() * rate->second);
        }
        return m_values[static_cast<size_t>(level)];
    }

private:
    const Curve& m_curve;
    std::vector<long double> m_values;
};

struct Segment
{
    int64_t id;
    int levelMin;
    int levelMax;
};

// Splits [1, ...] into the segments the game uses, until stop(segment) says the last one is enough.
std::vector<Segment> SplitLevels(int roleType, const std::vector<int>& steps,
                                 const std::function<bool(const Segment&)>& stop)
{
    std::vector<Segment> segments;
    Segment current{LevelRampExpander::SegmentId(roleType, 1, steps), 1, 1};
    for (int level = 2; level <= MAX_LEVEL; ++level)
    {
        int64_t id = LevelRampExpander::SegmentId(roleType, level, steps);
        if (id == current.id)
        {
            current.levelMax = level;
            continue;
        }
        // A segment is complete only once the next id appears, so levelMax is final by the time
        // stop sees it. The segment that satisfies stop is kept as the last one.
        segments.push_back(current);
        if (stop(current))
        {
            return segments;
        }
        current = Segment{id, level, level};
    }
    // Running out of levels drops the segments found so far. Expand takes the empty cost list as
    // the sign that the price never gets to the top.
    return {};
}

// Mantissa and decimal exponent (at least 0) of a non-negative value, the way the tables store it.
std::pair<double, int> Split(long double value)
{
    // Values below 1000 stay whole: 250 becomes {250, 0}, while 1234.5 becomes {1.2345, 3}.
    if (value < 1000.0L)
    {
        return {static_cast<double>(value), 0};
    }
    int zeros = static_cast<int>(std::floor(std::log10(value)));
    long double mantissa = value / std::pow(10.0L, zeros);
    // log10 can round to just under a whole number, which leaves the exponent one too small and
    // the mantissa at 10 or more.
    if (mantissa >= 10.0L)
    {
        mantissa /= 10.0L;
        ++zeros;
    }
    return {static_cast<double>(mantissa), zeros};
}

bool ReadCurve(const nlohmann::json& node, Curve& curve, std::string& error)
{
    // Both keys are tested first because operator[] on a const json value must not be used with a
    // missing key.
    if (!node.is_object() || !node.contains("start") || !node.contains("growth"))
    {
        error = "needs \"start\" and \"growth\"";
        return false;
    }
    curve.start = node["start"].get<long double>();
    if (!(curve.start >= 1.0L))
    {
        error = "start must be at least 1 (the tables hold no negative exponents)";
        return false;
    }
    for (const auto& step : node["growth"])
    {
        int from = step.at("from").get<int>();
        long double rate = step.at("rate").get<long double>();
        if (!(rate > 1.0L))
        {
            error = "growth rate from level " + std::to_string(from) + " must be above 1";
            return false;
        }
        // The map sorts the entries, so their order in the file does not matter; a repeated "from"
        // replaces the earlier rate.
        curve.rates[from] = rate;
    }
    if (curve.rates.empty() || curve.rates.begin()->first != 1)
    {
        error = "growth must start at level 1";
        return false;
    }
    return true;
}

bool ReadSteps(const nlohmann::json& node, int maxStep, std::vector<int>& steps, std::string& error)
{
    if (!node.is_array() || node.empty())
    {
        error = "must be a list of level counts";
        return false;
    }
    for (const auto& step : node)
    {
        // SetInt stores numbers without a range check, so the limits have to be enforced here,
        // before the steps become rows.
        int value = step.get<int>();
        if (value < 1 || value > maxStep)
        {
            error = "step " + std::to_string(value) + " is outside 1 to " + std::to_string(maxStep);
            return false;
        }
        steps.push_back(value);
    }
    if (steps.size() > 127)
    {
        error = "at most 127 steps (the row ID is 8-bit)";
        return false;
    }
    return true;
}

// Reads the ramp as slope × k / n + revise for the k-th of n levels. Setting revise to first -
// slope / n puts k = 1 on first, and a slope no larger than rise keeps k = n from passing last.
// For ten levels from 100 to 190, rise is 90 × 10 / 9 = 100, so zeros is 2 and revise is 100 - 10
// = 90; the ramp then ends on 190.
void AddRampRow(SourceTable& table, const std::string& file, const std::string& kind, int roleType,
                const Segment& segment, CurveValues& values, const std::string& zeroField,
                const std::string& reviseField, const std::string& reviseZeroField)
{
    int n = segment.levelMax - segment.levelMin + 1;
    long double first = values.At(segment.levelMin);
    long double last = values.At(segment.levelMax);
    int zeros = 0;
    long double slope = 1.0L; // 10^zeros
    // A single level has no rise, and n - 1 would divide by zero. The power of ten comes from the
    // value itself: 250 gives zeros 2, slope 100 and revise 150.
    if (n == 1)
    {
        zeros = first >= 1.0L ? static_cast<int>(std::floor(std::log10(first))) : 0;
        slope = std::pow(10.0L, zeros);
        if (slope > first) // guard against log10 rounding
        {
            --zeros;
            slope /= 10.0L;
        }
    }
    else
    {
        // The ramp rises by 10^zeros × (n - 1) / n over the segment; round that rise down to a power of ten.
        long double rise = (last - first) * n / (n - 1);
        zeros = rise >= 1.0L ? static_cast<int>(std::floor(std::log10(rise))) : 0;
        slope = std::pow(10.0L, zeros);
        // Also a guard against log10 rounding. The test on zeros keeps the exponent from dropping
        // to -1 when rise is below 1.
        if (zeros > 0 && slope > rise)
        {
            --zeros;
            slope /= 10.0L;
        }
    }
    long double revise = first - slope / n;
    if (revise < 0.0L)
    {
        revise = 0.0L;
    }
    auto [mantissa, reviseZeros] = Split(revise);
    // The reference points into the table's row vector, so the row must be filled before the next
    // AddRow.
    SourceRow& row =
        table.AddRow({file, 0,
                      "role " + std::to_string(roleType) + " " + kind + " segment " +
                          std::to_string(segment.id % 1000000) + ", levels " +
                          std::to_string(segment.levelMin) + "-" + std::to_string(segment.levelMax)});
    table.SetInt(row, "Id", segment.id);
    table.SetInt(row, "RoleID", roleType);
    table.SetInt(row, "LevelMin", segment.levelMin);
    table.SetInt(row, "LevelMax", segment.levelMax);
    table.SetInt(row, zeroField, zeros);
    table.SetFloat(row, reviseField, mantissa);
    table.SetInt(row, reviseZeroField, reviseZeros);
}

void AddSteps(SourceTable& table, const std::string& file, const std::string& kind,
              const std::vector<int>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i)
    {
        SourceRow& row = table.AddRow({file, 0, kind + " step " + std::to_string(i + 1)});
        table.SetInt(row, "ID", static_cast<int64_t>(i + 1));
        table.SetInt(row, "LevelDifference", steps[i]);
    }
}
} // namespace

int64_t LevelRampExpander::SegmentId(int roleType, int level, const std::vector<int>& steps)
{
    int64_t base = static_cast<int64_t>(roleType) * 1000000;
    int64_t sum = 0;
    for (size_t i = 0; i < steps.size(); ++i)
    {
        sum += steps[i];
        if (sum >= level)
        {
            return base + static_cast<int64_t>(i) + 1;
        }
    }
    int64_t n = static_cast<int64_t>(steps.size());
    int64_t last = steps.empty() ? 0 : steps.back();
    // Past the list, the quotient counts whole repeats of the last step. With steps {10, 20}, the
    // sum is 30: level 31 gives q = 0 and number 3, level 50 gives q = 1 and number 4. An empty
    // list gives every level number 1.
    int64_t q = last == 0 ? 0 : (level - sum) / last;
    return base + n + q + 1;
}

bool LevelRampExpander::Expand(const std::filesystem::path& file, const std::string& displayName,
                               long double topValue, const Tables& tables, Diagnostics& diagnostics)
{
    SourceLocation where{displayName, 0, ""};
    std::ifstream in(file);
    if (!in)
    {
        diagnostics.Error(where, "", "cannot read the file");
        return false;
    }
    nlohmann::json root;
    try
    {
        root = nlohmann::json::parse(in);
    }
    catch (const nlohmann::json::exception& e)
    {
        diagnostics.Error(where, "", std::string("not valid JSON: ") + e.what());
        return false;
    }
    // A missing key or a wrong value type inside this block throws a json exception, which the
    // catch below turns into one error for the file.
    try
    {
        std::string error;
        std::vector<int> costSteps;
        std::vector<int> incomeSteps;
        if (!ReadSteps(root.at("costSteps"), 127, costSteps, error))
        {
            diagnostics.Error(where, "costSteps", error);
            return false;
        }
        if (!ReadSteps(root.at("incomeSteps"), 32767, incomeSteps, error))
        {
            diagnostics.Error(where, "incomeSteps", error);
            return false;
        }
        AddSteps(*tables.costSteps, displayName, "cost", costSteps);
        AddSteps(*tables.incomeSteps, displayName, "income", incomeSteps);

        bool ok = true;
        for (const auto& role : root.at("roles"))
        {
            int type = role.at("role").get<int>();
            SourceLocation roleWhere{displayName, 0, "role " + std::to_string(type)};
            if (type < 1 || type > 127)
            {
                diagnostics.Error(roleWhere, "role", "role type must be 1 to 127");
                ok = false;
                continue;
            }
            Curve cost;
            Curve income;
            if (!ReadCurve(role.at("cost"), cost, error))
            {
                diagnostics.Error(roleWhere, "cost", error);
                ok = false;
                continue;
            }
            if (!ReadCurve(role.at("income"), income, error))
            {
                diagnostics.Error(roleWhere, "income", error);
                ok = false;
                continue;
            }
            CurveValues costValues(cost);
            CurveValues incomeValues(income);
            // Cost segments until one starts at or above the top, so the level where prices leave the
            // unit table and the one after it are both covered.
            std::vector<Segment> costSegments = SplitLevels(
                type, costSteps, [&](const Segment& s) { return costValues.At(s.levelMin) >= topValue; });
            if (costSegments.empty())
            {
                diagnostics.Error(roleWhere, "cost",
                                  "the price never reaches the top of the unit table by level " +
                                      std::to_string(MAX_LEVEL));
                ok = false;
                continue;
            }
            // Every level with a cost row also needs an income row. If the cost rows end at level
            // 120 and an income segment spans 101 to 125, that segment is the last one written.
            int lastLevel = costSegments.back().levelMax;
            std::vector<Segment> incomeSegments =
                SplitLevels(type, incomeSteps, [&](const Segment& s) { return s.levelMax >= lastLevel; });
            for (const Segment& segment : costSegments)
            {
                AddRampRow(*tables.costRows, displayName, "cost", type, segment, costValues,
                           "LevelUpCostZeroNum", "CostRevise", "CostReviseZeroNum");
            }
            for (const Segment& segment : incomeSegments)
            {
                AddRampRow(*tables.incomeRows, displayName, "income", type, segment, incomeValues,
                           "LevelUpIncomeZeroNum", "IncomeRevise", "IncomeReviseZeroNum");
            }
        }
        // Rows of the roles that passed are already in the tables even when this is false.
        return ok;
    }
    catch (const nlohmann::json::exception& e)
    {
        diagnostics.Error(where, "", std::string("unexpected layout: ") + e.what());
        return false;
    }
}
