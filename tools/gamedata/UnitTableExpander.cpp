/*
 * Reads named suffixes, an alphabet and a count from a JSON file, extends the names with generated
 * letter pairs until the count is reached, then adds one row per ID to the unit table. All names
 * are ready before the first row is added, so a failed check leaves the table untouched.
 */
#include "UnitTableExpander.h"

#include "JsonParameterFile.h"

#include <nlohmann/json.hpp>

bool UnitTableExpander::Expand(const std::filesystem::path& file, const std::string& displayName,
                               SourceTable& units, Diagnostics& diagnostics)
{
    return JsonParameterFile::Expand(
        file, displayName, diagnostics,
        [&](const nlohmann::json& root)
        {
            const SourceLocation where{displayName, 0, ""};
            std::vector<std::string> names = root.at("named").get<std::vector<std::string>>();
            std::string letters = root.at("letters").get<std::string>();
            int count = root.at("count").get<int>();
            // Guards the division by letters.size() below; an empty alphabet is fine when the
            // named suffixes already cover the count.
            if (letters.empty() && count > static_cast<int>(names.size()))
            {
                diagnostics.Error(where, "letters", "needed for suffixes past the named ones");
                return false;
            }
            for (size_t i = 0; static_cast<int>(names.size()) < count; ++i)
            {
                // Treats i as a two-digit number in base letters.size(). With 26 letters, i = 27
                // gives "bb", and i = 676 gives first = 26, which is out of range.
                size_t first = i / letters.size();
                if (first >= letters.size())
                {
                    diagnostics.Error(where, "count", "more suffixes than two letters can name");
                    return false;
                }
                names.push_back(std::string{letters[first], letters[i % letters.size()]});
            }
            // IDs start at 1 and names at 0. Names beyond the count are ignored, and a count of 0
            // or less adds no rows.
            for (int id = 1; id <= count; ++id)
            {
                SourceRow& row = units.AddRow({displayName, 0, "unit " + std::to_string(id)});
                units.SetInt(row, "ID", id);
                units.SetText(row, "Unit", names[static_cast<size_t>(id - 1)]);
            }
            return true;
        });
}
