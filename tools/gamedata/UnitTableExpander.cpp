/*
 * Fills the unit table in two stages: it first completes a list of suffixes in memory, then turns
 * that list into rows. The JSON supplies the fixed suffixes, the alphabet and the row count. Both
 * error returns come before the first row is added, so neither leaves a partly extended table.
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
            if (letters.empty() && count > static_cast<int>(names.size()))
            {
                diagnostics.Error(where, "letters", "needed for suffixes past the named ones");
                return false;
            }
            // Past the named ones: every two-letter suffix in alphabet order, then every three-letter one.
            const size_t n = letters.size();
            // Here i counts generated suffixes only, not IDs; a count within the named list skips
            // the loop.
            for (size_t i = 0; static_cast<int>(names.size()) < count; ++i)
            {
                if (i < n * n)
                {
                    names.push_back(std::string{letters[i / n], letters[i % n]});
                    continue;
                }
                const size_t j = i - n * n;
                if (j >= n * n * n)
                {
                    diagnostics.Error(where, "count", "more suffixes than three letters can name");
                    return false;
                }
                // The index is read as three base-n digits: with 26 letters, j = 703 gives digits
                // 1, 1, 1.
                names.push_back(std::string{letters[j / (n * n)], letters[j / n % n], letters[j % n]});
            }
            // The list now holds at least count entries, so id - 1 stays in range; surplus named
            // suffixes get no row.
            for (int id = 1; id <= count; ++id)
            {
                SourceRow& row = units.AddRow({displayName, 0, "unit " + std::to_string(id)});
                units.SetInt(row, "ID", id);
                units.SetText(row, "Unit", names[static_cast<size_t>(id - 1)]);
            }
            return true;
        });
}
