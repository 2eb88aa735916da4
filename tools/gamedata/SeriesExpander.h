#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

// Continues row tables past their written rows from series.json: each series appends rows to one table,
// every field given by a rule of the row's index i (0 for the first row of the series):
//
//   {"value": v}                          the same value in every row
//   {"from": a, "step": b}                a + b × i (rounded for whole-number fields)
//   {"from": a, "times": r}               a × r^i (rounded for whole-number fields)
//   {"cycle": [v0, v1, ...]}              v(i mod n)
//   {"format": "Title{}", "from": a, ...} a text with the rule's number in place of {}
//   {"words": [[a0, a1, ...], [b0, ...]], "format": "The {} {}"}
//                                         a text with a word of each list in place of each {}, the k-th
//                                         list's word i mod its length: lists of coprime lengths give
//                                         as many different texts as the product of their lengths
//   {"log10": a, "log10Step": b, "zeros": "FieldZeroNum"}
//                                         10^(a + b × i) as the table writes amounts: its mantissa in this
//                                         field, its decimal exponent in the named one
//
// "each": {"Field": [v0, v1, ...], ...} runs the series once per value (all lists of one length), the
// named fields set to the run's values; i starts at 0 in every run, and a "from" rule adds
// "eachStep" × the run's index (so each run can have its own block of ids).
//
// Rows of a keyed table go where their keys belong. A series (each run) ends after "count" rows, after
// as many rows as an earlier series made ("countOf": its name), or at the last row within a top:
//   "untilTop": FIELD                     its amount (a "log10" rule) within the top of the unit table
//   "untilLevelTop": {"level": FIELD, "role": FIELD}
//                                         its level at most the top level of the row's role (a role that
//                                         is no role type, 99 for all roles, takes the lowest top)
//   "untilFansTop": FIELD                 below the sum of every role's top level, the most fans a player
//                                         can have
// so a table that runs to a top ends there.
class SeriesExpander
{
public:
    // The stem's table, or null when there is none of that name.
    using TableOf = std::function<SourceTable*(const std::string& stem)>;

    struct Tops
    {
        // log10 of the top of the unit table.
        double log10 = 0.0;
        // Per role type the last level its level tables cover.
        std::map<std::int64_t, std::int64_t> roleLevels;
    };

    static bool Expand(const std::filesystem::path& file, const std::string& displayName, const Tops& tops,
                       const TableOf& tables, Diagnostics& diagnostics);
};
