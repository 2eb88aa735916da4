#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <filesystem>
#include <functional>
#include <string>

// Continues row tables past their written rows from series.json: each series appends rows to one table,
// every field given by a rule of the row's index i (0 for the first row of the series):
//
//   {"value": v}                          the same value in every row
//   {"from": a, "step": b}                a + b × i (rounded for whole-number fields)
//   {"cycle": [v0, v1, ...]}              v(i mod n)
//   {"format": "Title{}", "from": a, ...} a text with the rule's number in place of {}
//   {"log10": a, "log10Step": b, "zeros": "FieldZeroNum"}
//                                         10^(a + b × i) as the table writes amounts: its mantissa in this
//                                         field, its decimal exponent in the named one
//
// Rows of a keyed table go where their keys belong. A series ends after "count" rows or, with "untilTop":
// FIELD, at the last row whose amount in FIELD (a "log10" rule) lies within the top of the unit table: a
// table that runs to the top ends there.
class SeriesExpander
{
public:
    // The stem's table, or null when there is none of that name.
    using TableOf = std::function<SourceTable*(const std::string& stem)>;

    static bool Expand(const std::filesystem::path& file, const std::string& displayName, double topLog10,
                       const TableOf& tables, Diagnostics& diagnostics);
};
