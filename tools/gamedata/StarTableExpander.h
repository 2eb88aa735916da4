#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <filesystem>
#include <string>

// Builds the star-upgrade rows from stars.json: four card slots, each with a bonus type, a target (the
// card's own role or all roles) and, per star level, the bonus value and the copies needed for the next
// star (0 at the top). Card item ids are 1000 + role × 10 + slot. A slot may give other values for some
// roles ("paramsByRole").
class StarTableExpander
{
public:
    static bool Expand(const std::filesystem::path& file, const std::string& displayName, SourceTable& stars,
                       Diagnostics& diagnostics);
};
