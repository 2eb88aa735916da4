/*
 * Parses a JSON parameter file and passes its root to a callback, turning the JSON library's
 * exceptions into a reported error.
 */
#include "JsonParameterFile.h"

#include <fstream>
#include <nlohmann/json.hpp>

bool JsonParameterFile::Expand(const std::filesystem::path& file, const std::string& displayName,
                               Diagnostics& diagnostics,
                               const std::function<bool(const nlohmann::json& root)>& expand)
{
    SourceLocation where{displayName, 0, ""};
    std::ifstream in(file);
    if (!in)
    {
        diagnostics.Error(where, "", "cannot read the file");
        return false;
    }
    try
    {
        // The callback runs inside the try, so its failed JSON reads are caught too; other
        // exceptions reach the caller.
        return expand(nlohmann::json::parse(in));
    }
    catch (const nlohmann::json::exception& e)
    {
        diagnostics.Error(where, "", std::string("not valid: ") + e.what());
        return false;
    }
}
