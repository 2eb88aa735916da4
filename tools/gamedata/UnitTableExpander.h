#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <filesystem>
#include <string>

// Builds the unit suffix table from units.json: the named suffixes first (ID 1 is the suffix of 1000^2),
// then two-letter suffixes "aa", "ab", ... "zz" from the given alphabet, then three-letter ones "aaa",
// "aab", ..., up to the given count.
class UnitTableExpander
{
public:
    static bool Expand(const std::filesystem::path& file, const std::string& displayName, SourceTable& units,
                       Diagnostics& diagnostics);
};
