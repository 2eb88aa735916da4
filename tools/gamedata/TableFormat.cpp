/*
 * Holds the column layout of each config table as constant data and answers lookups by table stem
 * and by field name. The list is built inside All on first use, and Get scans that same list, so
 * both hand out references to the same shared objects. A caller typically gets a table from Get
 * and then asks it for a field's position with FindField. Nothing changes the list after it is
 * built.
 */
#include "TableFormat.h"

#include <stdexcept>

// Takes its arguments by value and moves them into the members. Nothing is checked here: a keyed
// table relies on its first field being the key column, which holds for each keyed entry in All,
// where field 0 is an Int or a Byte.
TableFormat::TableFormat(std::string stem, bool keyed, std::vector<FieldFormat> fields)
    : m_stem(std::move(stem)), m_keyed(keyed), m_fields(std::move(fields))
{
}

// Linear search with an exact, case-sensitive match, and the first match wins. Case matters
// because the tables differ: unit_data has "ID" and item_data has "Id", so asking unit_data for
// "Id" gives -1. The result is the field's position, for example 2 for "Level" in battle_data.
int TableFormat::FindField(const std::string& name) const
{
    for (size_t i = 0; i < m_fields.size(); ++i)
    {
        if (m_fields[i].name == name)
        {
            return static_cast<int>(i);
        }
    }
    // Callers must test for -1 before using the result as an index into GetFields.
    return -1;
}

const std::vector<TableFormat>& TableFormat::All()
{
    using F = FieldType;
    // A function-local static is built once, on the first call, and its initialization is
    // thread-safe, so it is ready even for callers running during static initialization. Position
    // carries meaning at both levels: inserting a field in the middle of a table shifts the index
    // of those after it. Types are set per table, not per name: LevelDifference is a Short in
    // income_index_data but a Byte in cost_index_data.
    static const std::vector<TableFormat> tables = {
        {"role_base_data", true, {{"Id", F::Int}, {"GetMoneyTime", F::Float}, {"ResourceName", F::String}}},
        {"role_costlevelup_data",
         true,
         {{"Id", F::Int},
          {"RoleID", F::Byte},
          {"LevelMin", F::Int},
          {"LevelMax", F::Int},
          {"LevelUpCostZeroNum", F::Short},
          {"CostRevise", F::Float},
          {"CostReviseZeroNum", F::Short}}},
        {"role_incomelevelup_data",
         true,
         {{"Id", F::Int},
          {"RoleID", F::Byte},
          {"LevelMin", F::Int},
          {"LevelMax", F::Int},
          {"LevelUpIncomeZeroNum", F::Short},
          {"IncomeRevise", F::Float},
          {"IncomeReviseZeroNum", F::Short}}},
        {"battle_data",
         true,
         {{"Id", F::Int},
          {"RID", F::Int},
          {"Level", F::Int},
          {"Effect", F::Int},
          {"Parameter", F::Int},
          {"ParamZeroNum", F::Int},
          {"TargetRole", F::Int}}},
        {"language_data",
         false,
         {{"Key", F::String}, {"CN", F::String}, {"TN", F::String}, {"EN", F::String}}},
        {"invest_data",
         true,
         {{"Id", F::Int},
          {"Cost", F::Float},
          {"ZeroNum", F::Int},
          {"Effect", F::Int},
          {"Parameter", F::Int},
          {"ParamZeroNum", F::Int},
          {"TargetRole", F::Int}}},
        {"role_unlock_data", true, {{"Id", F::Int}, {"UnlockCost", F::Float}, {"ZeroNum", F::Int}}},
        {"reborn_data",
         false,
         {{"ID", F::Int},
          {"IncomeMinParam", F::Float},
          {"IncomeMinZeroNum", F::Int},
          {"IncomeMaxParam", F::Float},
          {"IncomeMaxZeroNum", F::Int},
          {"ExperienceParam", F::Float},
          {"ExperienceZeroNum", F::Int},
          {"ReviseParam", F::Float},
          {"ReviseZeroNum", F::Int}}},
        {"income_index_data", false, {{"ID", F::Byte}, {"LevelDifference", F::Short}}},
        {"cost_index_data", false, {{"ID", F::Byte}, {"LevelDifference", F::Byte}}},
        {"unit_data", true, {{"ID", F::Int}, {"Unit", F::String}}},
        {"drop_data",
         false,
         {{"DropID", F::Int},
          {"ItemID", F::Int},
          {"Weight", F::Int},
          {"SmallProb", F::Int},
          {"SmallMin", F::Int},
          {"SmallMax", F::Int},
          {"BigMin", F::Int},
          {"BigMax", F::Int}}},
        {"item_data", true, {{"Id", F::Int}, {"Quality", F::Byte}, {"Sale", F::Int}, {"Icon", F::String}}},
        {"luckdraw_data",
         true,
         {{"Id", F::Int},
          {"CostItem", F::Int},
          {"CostDiamond", F::Int},
          {"DropID", F::IntVector},
          {"PledgeTimes", F::Int},
          {"PledgeDropID", F::IntVector}}},
        {"rankinglist_data",
         false,
         {{"Id", F::Int},
          {"Fans", F::Int},
          {"FansZeroNum", F::Int},
          {"Diamond", F::Int},
          {"Award", F::Int},
          {"AwardNum", F::Int},
          {"TranscendFans", F::Float},
          {"FansPer", F::Float}}},
        {"starindex_data",
         true,
         {{"ID", F::Byte},
          {"ItemID1", F::Int},
          {"ItemID2", F::Int},
          {"ItemID3", F::Int},
          {"ItemID4", F::Int}}},
        {"starupgrade_data",
         false,
         {{"Id", F::Int},
          {"StarID", F::Int},
          {"StarLevel", F::Int},
          {"Cost", F::Int},
          {"CostNum", F::Int},
          {"Effect", F::Int},
          {"Param", F::Float},
          {"ParamZeroNum", F::Int},
          {"TargetRole", F::Int}}},
        {"title_data",
         true,
         {{"Id", F::Int}, {"Need", F::Int}, {"ZeroNum", F::Int}, {"Award", F::Int}, {"Diamond", F::Int}}},
        {"task_data",
         false,
         {{"Id", F::Int},
          {"Need", F::Int},
          {"ZeroNum", F::Int},
          {"Diamond", F::Int},
          {"Award", F::Int},
          {"AwardNum", F::Int}}},
    };
    return tables;
}

// The reference points into the static list, so it stays valid until static destruction at program
// exit and can be kept without copying.
const TableFormat& TableFormat::Get(const std::string& stem)
{
    for (const TableFormat& format : All())
    {
        if (format.GetStem() == stem)
        {
            return format;
        }
    }
    // An unknown stem is treated as a programming error rather than a data error, so it throws
    // instead of going through Diagnostics.
    throw std::logic_error("unknown config table " + stem);
}
