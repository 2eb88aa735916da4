/*
 * Walks the roles from 1 to roleCount and, within each, the slots of the JSON file, adding one row
 * per entry in a slot's costs. Values and costs are parallel lists, so their lengths are compared
 * before any row of that slot is added. The row id keeps counting across roles and slots.
 */
#include "StarTableExpander.h"

#include "JsonParameterFile.h"

#include <nlohmann/json.hpp>

bool StarTableExpander::Expand(const std::filesystem::path& file, const std::string& displayName,
                               SourceTable& stars, Diagnostics& diagnostics)
{
    return JsonParameterFile::Expand(
        file, displayName, diagnostics,
        [&](const nlohmann::json& root)
        {
            int roleCount = root.at("roleCount").get<int>();
            int rowId = 0;
            for (int role = 1; role <= roleCount; ++role)
            {
                for (const auto& slot : root.at("slots"))
                {
                    int index = slot.at("slot").get<int>();
                    // Role 3, slot 2 gives 1000 + 30 + 2 = 1032. Ids stay distinct between roles
                    // as long as slots are numbered 0 to 9.
                    int item = 1000 + role * 10 + index;
                    std::string roleKey = std::to_string(role);
                    std::vector<double> params = slot.at("params").get<std::vector<double>>();
                    // JSON object keys are strings, so the role number is looked up as text. A
                    // match replaces the whole list, not single levels.
                    if (slot.contains("paramsByRole") && slot["paramsByRole"].contains(roleKey))
                    {
                        params = slot["paramsByRole"][roleKey].get<std::vector<double>>();
                    }
                    std::vector<int> costs = slot.at("costs").get<std::vector<int>>();
                    if (params.size() != costs.size())
                    {
                        diagnostics.Error(
                            {displayName, 0, "slot " + std::to_string(index) + ", role " + roleKey}, "params",
                            "needs one value per star level (" + std::to_string(costs.size()) +
                                " levels in costs)");
                        // Rows of earlier slots and roles remain in the table.
                        return false;
                    }
                    bool allRoles = slot.at("target").get<std::string>() == "all";
                    for (size_t level = 0; level < costs.size(); ++level)
                    {
                        SourceRow& row = stars.AddRow(
                            {displayName, 0,
                             "card " + std::to_string(item) + " star " + std::to_string(level + 1)});
                        stars.SetInt(row, "Id", ++rowId);
                        stars.SetInt(row, "StarID", item);
                        stars.SetInt(row, "StarLevel", static_cast<int64_t>(level + 1));
                        // The same item id serves as StarID and Cost, so a card is paid for with
                        // copies of itself.
                        stars.SetInt(row, "Cost", item);
                        stars.SetInt(row, "CostNum", costs[level]);
                        stars.SetInt(row, "Effect", slot.at("effect").get<int>());
                        stars.SetFloat(row, "Param", params[level]);
                        stars.SetInt(row, "ParamZeroNum", 0);
                        // A target other than "all" means the role being expanded; 99 stands for
                        // all roles.
                        stars.SetInt(row, "TargetRole", allRoles ? 99 : role);
                    }
                }
            }
            return true;
        });
}
