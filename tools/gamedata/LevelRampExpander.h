#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Turns the level parameters (levels.json: two step lists and, per role, a starting value and growth
// rates for cost and income) into the rows of the cost and income segment tables and of the two step
// lists. Each segment is a straight ramp r × 10^Z + revise; the expander picks Z and revise so the ramp
// starts on the exponential target curve and never rises above it, so prices never fall from one level
// to the next. Rows are written up to the first level whose price the unit table can no longer name,
// and one segment beyond.
class LevelRampExpander
{
public:
    struct Tables
    {
        SourceTable* costRows;
        SourceTable* incomeRows;
        SourceTable* costSteps;
        SourceTable* incomeSteps;
    };

    static bool Expand(const std::filesystem::path& file, const std::string& displayName,
                       long double topValue, const Tables& tables, Diagnostics& diagnostics);

    // The segment row id of a role level for a step list, as the game looks it up: within the list the
    // segment the level falls in; past it the last step repeats, counted from the list's sum.
    static int64_t SegmentId(int roleType, int level, const std::vector<int>& steps);
};
