/*
 * Checks the built game tables for rows the game could not find, reach or use, and sends each
 * problem to the diagnostics with its source row. CheckAll drives it: it first makes sure that the
 * tables have bytes, then tests key order, then runs one check per subject. The checks read the
 * finished FlatBuffers data through the generated accessors and turn to the source rows only to
 * name a place. An error does not stop the later checks, so one bad row can show up again as a
 * failed lookup elsewhere. Small shared helpers rebuild large numbers from mantissa and exponent,
 * compare them with a tolerance and look up roles, items and drops.
 */
#include "DataChecker.h"

#include "LevelRampExpander.h"
#include "battle_data_generated.h"
#include "cost_index_data_generated.h"
#include "drop_data_generated.h"
#include "income_index_data_generated.h"
#include "invest_data_generated.h"
#include "item_data_generated.h"
#include "luckdraw_data_generated.h"
#include "rankinglist_data_generated.h"
#include "reborn_data_generated.h"
#include "role_base_data_generated.h"
#include "role_costlevelup_data_generated.h"
#include "role_incomelevelup_data_generated.h"
#include "role_unlock_data_generated.h"
#include "starindex_data_generated.h"
#include "starupgrade_data_generated.h"
#include "task_data_generated.h"
#include "title_data_generated.h"
#include "unit_data_generated.h"

#include <cmath>
#include <limits>
#include <set>

// Sections: keys, units, roles and level rows, step lists, battles, investments, prestige brackets,
// items and drops, boxes, ranking, cards, titles, tasks.

using namespace dataconfig;

namespace
{
// Lifetime gold above which the first prestige opens.
const long double FIRST_PRESTIGE_GOLD = 1e28L;
// A walk over role levels gives up here; no sane curve needs that many levels.
constexpr int LEVEL_WALK_LIMIT = 1000000;
// CheckItems demands an item_data row for this id and for the diamond id below, whether or not
// another table refers to them.
constexpr int ITEM_ID_GOLD = 99998;
constexpr int ITEM_ID_DIAMOND = 99999;
// Accepted in a battle's RID and in TargetRole where a role type would otherwise stand, so those
// checks compare with it before they ask IsRole.
constexpr int BUFF_TARGET_ALL = 99;

// FlatBuffers returns a null pointer for a vector that is not stored. Counting it as 0 lets the
// loops below run zero times without a null test of their own.
template <typename V> uint32_t Count(const V* vector)
{
    return vector ? vector->size() : 0;
}

// Powers of ten for the exponents tables use; the level walk asks for millions of them.
long double PowerOfTen(int zeros)
{
    // Filled once, on the first call, with 10^0 to 10^1023; later calls only index into it.
    static const std::vector<long double> powers = []
    {
        std::vector<long double> table(1024);
        for (size_t i = 0; i < table.size(); ++i)
        {
            table[i] = std::pow(10.0L, static_cast<long double>(i));
        }
        return table;
    }();
    // The table covers 0 to 1023. A negative exponent, which the checks report but still compute
    // with, must not become an index, so it goes to std::pow below.
    if (zeros >= 0 && zeros < static_cast<int>(powers.size()))
    {
        return powers[static_cast<size_t>(zeros)];
    }
    return std::pow(10.0L, static_cast<long double>(zeros));
}

long double Value(double mantissa, int zeros)
{
    // Mantissa 3.5 with 6 zeros gives 3.5 × 10^6 = 3500000.
    return static_cast<long double>(mantissa) * PowerOfTen(zeros);
}

// Relative comparison for values rebuilt from float mantissas.
bool Below(long double a, long double b)
{
    // With b = 1000 the limit is 999.999: 999.9995 still counts as equal, 999.9 is below. Without
    // the margin, float rounding in two rows meant to be equal could be reported as a fall.
    return a < b * (1.0L - 1e-6L);
}

// Four significant digits for messages, so 1234567 prints as 1.235e+06.
std::string Num(long double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.4Lg", value);
    return text;
}
} // namespace

DataChecker::DataChecker(const BuiltTables& tables, Diagnostics& diagnostics)
    : m_tables(tables), m_diagnostics(diagnostics)
{
}

const uint8_t* DataChecker::Bytes(const std::string& stem) const
{
    auto found = m_tables.bytes.find(stem);
    // A table that is absent and one that was built empty both give null, so callers need a single
    // test. The pointer leads into the stored buffer and does not own it.
    return found == m_tables.bytes.end() || found->second.empty() ? nullptr : found->second.data();
}

SourceLocation DataChecker::Where(const std::string& stem, size_t row) const
{
    auto source = m_tables.sources.find(stem);
    // Assumes that built rows and source rows share one order. When the source is unknown or
    // shorter than the built table, the message falls back to the stem and a row number counted
    // from 1, so index 0 reads "row 1".
    if (source == m_tables.sources.end() || row >= source->second->GetRows().size())
    {
        return {stem, 0, "row " + std::to_string(row + 1)};
    }
    return source->second->GetRows()[row].origin;
}

SourceLocation DataChecker::TableWhere(const std::string& stem, const std::string& detail) const
{
    auto source = m_tables.sources.find(stem);
    std::string file = stem;
    if (source != m_tables.sources.end() && !source->second->GetRows().empty())
    {
        file = source->second->GetRows().front().origin.file;
    }
    return {file, 0, detail};
}

void DataChecker::CheckAll()
{
    // This pass has to come first: most checks below hand Bytes() straight to the generated root
    // accessors, which would read through a null pointer if a table were missing.
    for (const TableFormat& format : TableFormat::All())
    {
        // The language table is exempt, as no check here reads it by name. The first other table
        // without bytes ends the whole run, so only that one is reported.
        if (!Bytes(format.GetStem()) && format.GetStem() != "language_data")
        {
            m_diagnostics.Error({format.GetFileName(), 0, ""}, "",
                                "table was not built; later checks skipped");
            return;
        }
    }
    // Keys go before the content checks because LookupByKey is a binary search. In an unsorted
    // table it can miss a row that exists, and the order error then stands ahead of the "has no
    // row" errors it causes.
    for (const TableFormat& format : TableFormat::All())
    {
        if (format.IsKeyed())
        {
            CheckKeys(format.GetStem());
        }
    }
    CheckUnits();
    CheckStepLists();
    CheckRoles();
    CheckBattles();
    CheckInvestments();
    CheckReborn();
    CheckItems();
    CheckDrops();
    CheckLuckDraws();
    CheckRanking();
    CheckStars();
    CheckTitles();
    CheckTasks();
}

// ---- keys -------------------------------------------------------------------------------------------

void DataChecker::CheckKeys(const std::string& stem)
{
    // The game finds rows by binary search on field 0, compared as a signed integer of its width.
    const auto* root = flatbuffers::GetRoot<flatbuffers::Table>(Bytes(stem));
    // The tables are read without their generated types, so one routine serves all keyed ones. In
    // a FlatBuffers vtable the first two 16-bit slots hold sizes, which puts field 0 at offset 4:
    // on the root that is the row vector, on a row it is the key.
    const auto* items =
        root->GetPointer<const flatbuffers::Vector<flatbuffers::Offset<flatbuffers::Table>>*>(4);
    const std::string keyName = TableFormat::Get(stem).GetFields().front().name;
    bool byteKey = TableFormat::Get(stem).GetFields().front().type == FieldType::Byte;
    int64_t previous = 0;
    for (uint32_t i = 0; i < Count(items); ++i)
    {
        const flatbuffers::Table* row = items->Get(i);
        // FlatBuffers normally leaves out a field that equals its default, so a key of 0 may not
        // be stored at all. Such a row is skipped without touching previous, and the next row is
        // compared with the last key that was stored.
        if (!row->CheckField(4))
        {
            m_diagnostics.Error(Where(stem, i), keyName, "key is not stored, the row cannot be found");
            continue;
        }
        // The read must match the stored width, or neighbouring bytes would end up in the key.
        // Sign matters too: a byte holding 200 reads as -56 and so has to sort before 0.
        int64_t key = byteKey ? row->GetField<int8_t>(4, 0) : row->GetField<int32_t>(4, 0);
        if (i > 0 && key == previous)
        {
            m_diagnostics.Error(Where(stem, i), keyName, "key " + std::to_string(key) + " appears twice");
        }
        else if (i > 0 && key < previous)
        {
            m_diagnostics.Error(Where(stem, i), keyName,
                                "key " + std::to_string(key) + " comes after " + std::to_string(previous) +
                                    ": rows must be sorted by ascending key");
        }
        // Updated after an error as well, so each row is compared with its direct neighbour. For
        // keys 5, 3, 4 only the 3 is reported, because 4 is then compared with 3.
        previous = key;
    }
}

// ---- units ------------------------------------------------------------------------------------------

void DataChecker::CheckUnits()
{
    const auto* units = GetUNIT_DATA_ARRAY(Bytes("unit_data"))->Items();
    std::set<std::string> names;
    for (uint32_t i = 0; i < Count(units); ++i)
    {
        const UNIT_DATA* unit = units->Get(i);
        // Row 0 must hold ID 1, row 1 ID 2 and so on. This also rules out duplicates and wrong
        // order.
        if (unit->ID() != static_cast<int32_t>(i) + 1)
        {
            m_diagnostics.Error(Where("unit_data", i), "ID",
                                "is " + std::to_string(unit->ID()) + ", expected " + std::to_string(i + 1) +
                                    " (units are numbered from 1 without gaps)");
        }
        // A string that is not stored comes back as null and is treated like an empty one. Empty
        // suffixes never enter the set, so two of them give two "empty" errors and no "used
        // twice".
        std::string name = unit->Unit() ? unit->Unit()->str() : "";
        if (name.empty())
        {
            m_diagnostics.Error(Where("unit_data", i), "Unit", "suffix is empty");
        }
        else if (!names.insert(name).second)
        {
            m_diagnostics.Error(Where("unit_data", i), "Unit", "suffix \"" + name + "\" is used twice");
        }
    }
    if (Count(units) == 0)
    {
        m_diagnostics.Error({"unit_data", 0, ""}, "", "the unit table is empty");
    }
}

long double DataChecker::GetTopValue() const
{
    const uint8_t* bytes = Bytes("unit_data");
    uint32_t count = bytes ? Count(GetUNIT_DATA_ARRAY(bytes)->Items()) : 0;
    // The first value the unit table cannot name. Each further unit multiplies it by 1000: with 10
    // units it is 1000^12 = 1e36. It ends the level walk and sets how far the prestige brackets
    // must reach.
    return std::pow(1000.0L, static_cast<long double>(count) + 2.0L);
}

// ---- roles and level rows ---------------------------------------------------------------------------

bool DataChecker::IsRole(int type) const
{
    // The vector is tested first because LookupByKey cannot be called on a null one. The lookup
    // itself relies on the ascending ids that CheckKeys demands.
    return GetROLE_BASE_DATA_ARRAY(Bytes("role_base_data"))->Items() &&
           GetROLE_BASE_DATA_ARRAY(Bytes("role_base_data"))->Items()->LookupByKey(type) != nullptr;
}

void DataChecker::CheckRoles()
{
    const auto* roles = GetROLE_BASE_DATA_ARRAY(Bytes("role_base_data"))->Items();
    const auto* unlocks = GetROLE_UNLOCK_DATA_ARRAY(Bytes("role_unlock_data"))->Items();
    const auto* starIndex = GetSTARINDEX_DATA_ARRAY(Bytes("starindex_data"))->Items();
    // Without roles there is nothing to match, and the return also skips the unlock prices at the
    // end.
    if (Count(roles) == 0)
    {
        m_diagnostics.Error({"role_base_data", 0, ""}, "", "no roles");
        return;
    }
    for (uint32_t i = 0; i < Count(roles); ++i)
    {
        const ROLE_BASE_DATA* role = roles->Get(i);
        SourceLocation where = Where("role_base_data", i);
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // reported as well. The same form appears in other float checks below.
        if (!(role->GetMoneyTime() > 0.0f))
        {
            m_diagnostics.Error(where, "GetMoneyTime", "income cycle must be above 0 seconds");
        }
        // Such a role is left at once, because the cast to 8 bits further down would wrap: 300
        // would become 44 and could match another role's row.
        if (role->Id() < 1 || role->Id() > 127)
        {
            m_diagnostics.Error(where, "Id",
                                "role type must be 1 to 127 (card and level rows store it in 8 bits)");
            continue;
        }
        const ROLE_UNLOCK_DATA* unlock = unlocks ? unlocks->LookupByKey(role->Id()) : nullptr;
        if (!unlock)
        {
            m_diagnostics.Error(where, "Id",
                                "role " + std::to_string(role->Id()) + " has no role_unlock_data row");
        }
        if (!starIndex || !starIndex->LookupByKey(static_cast<int8_t>(role->Id())))
        {
            m_diagnostics.Error(where, "Id",
                                "role " + std::to_string(role->Id()) + " has no starindex_data row");
        }
        // Runs even if the unlock or star row is missing, so one pass shows the curve errors too.
        CheckRoleLevels(role->Id(), where);
    }
    // Walks the unlock table itself rather than the roles, so a row whose id matches no role has
    // its price checked as well.
    for (uint32_t i = 0; i < Count(unlocks); ++i)
    {
        if (unlocks->Get(i)->UnlockCost() < 0.0f || unlocks->Get(i)->ZeroNum() < 0)
        {
            m_diagnostics.Error(Where("role_unlock_data", i), "UnlockCost", "price must not be negative");
        }
    }
}

namespace
{
// Copies the steps in row order into the plain list that SegmentId takes. The two overloads differ
// only in the generated row type, and a missing vector gives an empty list.
std::vector<int> StepList(const flatbuffers::Vector<flatbuffers::Offset<COST_INDEX_DATA>>* rows)
{
    std::vector<int> steps;
    for (uint32_t i = 0; i < Count(rows); ++i)
    {
        steps.push_back(rows->Get(i)->LevelDifference());
    }
    return steps;
}

std::vector<int> StepList(const flatbuffers::Vector<flatbuffers::Offset<INCOME_INDEX_DATA>>* rows)
{
    std::vector<int> steps;
    for (uint32_t i = 0; i < Count(rows); ++i)
    {
        steps.push_back(rows->Get(i)->LevelDifference());
    }
    return steps;
}

// What the game computes for one level from a segment row: ratio × 10^zeros + revise × 10^reviseZeros.
long double LevelValue(int level, int levelMin, int levelMax, int zeros, float revise, int reviseZeros)
{
    // The ratio climbs evenly to 1 at levelMax. Level 5 in a segment 1 to 10 gives 5 / 10 = 0.5;
    // with 3 zeros and a revise of 2 × 10^3 the value is 500 + 2000 = 2500. The + 1 keeps a
    // one-level segment at 1 / 1 instead of dividing by 0.
    float ratio = static_cast<float>(level + 1 - levelMin) / static_cast<float>(levelMax + 1 - levelMin);
    return Value(ratio, zeros) + Value(revise, reviseZeros);
}

// The part of the level check shared by cost and income rows.
struct LevelTrack
{
    // Table name, used to find the source row for a message.
    std::string stem;
    // The word used in messages; checkRow also compares it with "cost" to pick the column name.
    std::string kind;
    std::map<int64_t, std::pair<int, int>> ranges; // id -> first and last level that map to it
    // Ids of every row already looked at, good or bad. It makes the row checks run once per
    // segment instead of once per level.
    std::set<int64_t> badRows;
    // Set at the first fall, so a curve that keeps sinking gives one error per role and not one
    // per level.
    bool reportedFall = false;
    // Value of the level before. It is first filled at level 1, so it is compared from level 2 on.
    long double previous = 0;
};
} // namespace

void DataChecker::CheckRoleLevels(int roleType, const SourceLocation& roleRow)
{
    const auto* costRows = GetROLE_COSTLEVELUP_DATA_ARRAY(Bytes("role_costlevelup_data"))->Items();
    const auto* incomeRows = GetROLE_INCOMELEVELUP_DATA_ARRAY(Bytes("role_incomelevelup_data"))->Items();
    std::vector<int> costSteps = StepList(GetCOST_INDEX_DATA_ARRAY(Bytes("cost_index_data"))->Items());
    std::vector<int> incomeSteps = StepList(GetINCOME_INDEX_DATA_ARRAY(Bytes("income_index_data"))->Items());
    // The price limit that ends the walk. It depends only on the number of units, so it is the
    // same for each role.
    const long double top = GetTopValue();
    const std::string role = "role " + std::to_string(roleType);

    // Both tracks are local and start empty for each role, so nothing carries over from the role
    // before.
    LevelTrack cost{"role_costlevelup_data", "cost", {}, {}, false, 0};
    LevelTrack income{"role_incomelevelup_data", "income", {}, {}, false, 0};
    // Row index of a key, by the same binary search the game uses; -1 when absent.
    auto find = [](const auto* rows, int64_t key) -> int64_t
    {
        // An index is needed to name the source row, which LookupByKey does not give. Signed
        // 64-bit bounds matter here: an empty table makes high -1 and the loop does not run, where
        // an unsigned count would wrap to a huge number.
        int64_t low = 0;
        int64_t high = static_cast<int64_t>(Count(rows)) - 1;
        while (low <= high)
        {
            int64_t middle = (low + high) / 2;
            int64_t id = rows->Get(static_cast<uint32_t>(middle))->Id();
            if (id == key)
            {
                return middle;
            }
            if (id < key)
            {
                low = middle + 1;
            }
            else
            {
                high = middle - 1;
            }
        }
        return -1;
    };
    // Levels 0 (a locked role's price query) up to the first level whose price the unit table cannot
    // name: every one of them needs both rows.
    for (int level = 0; level <= LEVEL_WALK_LIMIT; ++level)
    {
        // Cost and income have step lists of their own, so their segments may break at different
        // levels. That is why each level gets two ids and two lookups.
        int64_t costId = LevelRampExpander::SegmentId(roleType, level, costSteps);
        int64_t incomeId = LevelRampExpander::SegmentId(roleType, level, incomeSteps);
        int64_t costFound = find(costRows, costId);
        int64_t incomeFound = find(incomeRows, incomeId);
        const ROLE_COSTLEVELUP_DATA* c =
            costFound < 0 ? nullptr : costRows->Get(static_cast<uint32_t>(costFound));
        const ROLE_INCOMELEVELUP_DATA* n =
            incomeFound < 0 ? nullptr : incomeRows->Get(static_cast<uint32_t>(incomeFound));
        // The first gap ends the walk for this role, as the levels after it would likely repeat
        // the same error. If both rows are missing, only the cost row is named. The range check at
        // the end is skipped too, since the ranges are incomplete at this point.
        if (!c || !n)
        {
            std::string which =
                !c ? "cost row " + std::to_string(costId) : "income row " + std::to_string(incomeId);
            m_diagnostics.Error(
                TableWhere(!c ? cost.stem : income.stem, role + ", level " + std::to_string(level)), "Id",
                "no " + which +
                    " for this level; rows must reach the level where the price "
                    "leaves the unit table (" +
                    Num(top) + ")");
            return;
        }
        // Level 0 needs its rows but is not counted in a range. If it shares the first segment's
        // row, that row is still expected to say LevelMin 1 and not 0.
        if (level >= 1)
        {
            for (auto [track, id] : {std::pair{&cost, costId}, std::pair{&income, incomeId}})
            {
                auto found = track->ranges.find(id);
                if (found == track->ranges.end())
                {
                    // The first visit opens the range and later ones stretch its end. A segment
                    // met at levels 11 to 20 starts as {11, 11} and finishes as {11, 20}.
                    track->ranges[id] = {level, level};
                }
                else
                {
                    found->second.second = level;
                }
            }
        }
        // Computed before checkRow has looked at the row, so a value may come from a row that is
        // about to be reported.
        long double costValue = LevelValue(level, c->LevelMin(), c->LevelMax(), c->LevelUpCostZeroNum(),
                                           c->CostRevise(), c->CostReviseZeroNum());
        long double incomeValue = LevelValue(level, n->LevelMin(), n->LevelMax(), n->LevelUpIncomeZeroNum(),
                                             n->IncomeRevise(), n->IncomeReviseZeroNum());
        auto checkRow = [&](LevelTrack& track, size_t rowIndex, int64_t id, int rowRole, int zeros,
                            float revise, int reviseZeros, int levelMin, int levelMax)
        {
            // insert reports false when the id is already in the set, which means that this
            // segment's row was checked at an earlier level.
            if (!track.badRows.insert(id).second)
            {
                return;
            }
            SourceLocation where = Where(track.stem, rowIndex);
            if (rowRole != roleType)
            {
                m_diagnostics.Error(where, "RoleID",
                                    "is " + std::to_string(rowRole) + ", the row belongs to " + role);
            }
            // isfinite is needed beside the sign test, because NaN is not below 0 and would slip
            // past it, and so would infinity.
            if (zeros < 0 || reviseZeros < 0 || revise < 0.0f || !std::isfinite(revise))
            {
                m_diagnostics.Error(where,
                                    track.kind == "cost" ? "LevelUpCostZeroNum" : "LevelUpIncomeZeroNum",
                                    "exponents and revise must not be negative");
            }
            if (levelMax < levelMin)
            {
                m_diagnostics.Error(where, "LevelMax", "is below LevelMin");
            }
        };
        // Neither index can be negative here: a missing row has already left the function above.
        auto costIndex = static_cast<size_t>(costFound);
        auto incomeIndex = static_cast<size_t>(incomeFound);
        checkRow(cost, costIndex, costId, c->RoleID(), c->LevelUpCostZeroNum(), c->CostRevise(),
                 c->CostReviseZeroNum(), c->LevelMin(), c->LevelMax());
        checkRow(income, incomeIndex, incomeId, n->RoleID(), n->LevelUpIncomeZeroNum(), n->IncomeRevise(),
                 n->IncomeReviseZeroNum(), n->LevelMin(), n->LevelMax());
        // Level 0 stays out of the curve checks. In a segment starting at 1 its ratio is (0 + 1 -
        // 1) / n = 0, so without a revise it would wrongly be reported as not above 0.
        if (level >= 1)
        {
            for (auto [track, value, rowIndex] :
                 {std::tuple{&cost, costValue, costIndex}, std::tuple{&income, incomeValue, incomeIndex}})
            {
                if (!(value > 0.0L))
                {
                    m_diagnostics.Error(Where(track->stem, rowIndex), "",
                                        role + " level " + std::to_string(level) + ": " + track->kind +
                                            " is not above 0");
                }
                // Equal neighbours pass, and so does a dip within the tolerance of Below; the
                // usual place for one is the border between two segments, where the row changes.
                if (level >= 2 && !track->reportedFall && Below(value, track->previous))
                {
                    track->reportedFall = true;
                    m_diagnostics.Error(Where(track->stem, rowIndex), "",
                                        role + ": " + track->kind + " falls from " + Num(track->previous) +
                                            " at level " + std::to_string(level - 1) + " to " + Num(value) +
                                            " at level " + std::to_string(level));
                }
                // Moves on after a fall too, so a later value is measured against its real
                // predecessor.
                track->previous = value;
            }
        }
        // Placed after the checks, so the level that first reaches the limit is itself still
        // checked. Only the price ends the walk; the income may be smaller or larger by then.
        if (level >= 1 && costValue >= top)
        {
            break;
        }
        // Reached only when no price hit the limit on the way. The error goes to the role's own
        // row, since no single level row is to blame.
        if (level == LEVEL_WALK_LIMIT)
        {
            m_diagnostics.Error(roleRow, "", role + ": the price never leaves the unit table");
            return;
        }
    }
    // Each row's LevelMin and LevelMax must be the first and last level that map to it.
    auto checkRanges = [&](const LevelTrack& track, const auto* rows)
    {
        for (const auto& [id, range] : track.ranges)
        {
            // The ids came from rows found during the walk, so the same search is expected to find
            // them again; the test below only guards the index.
            int64_t index = find(rows, id);
            if (index < 0)
            {
                continue;
            }
            const auto* row = rows->Get(static_cast<uint32_t>(index));
            SourceLocation where = Where(track.stem, static_cast<size_t>(index));
            if (row->LevelMin() != range.first)
            {
                m_diagnostics.Error(where, "LevelMin",
                                    "is " + std::to_string(row->LevelMin()) +
                                        ", the first level of segment " + std::to_string(id) + " is " +
                                        std::to_string(range.first));
            }
            // The last segment walked may continue past the checked levels.
            bool lastWalked = id == track.ranges.rbegin()->first;
            // The walk stops in the middle of a segment as a rule. If it ends at level 95 of a
            // segment 91 to 100, the range closes at 95 while LevelMax is rightly 100. The last
            // segment is taken to be the one with the largest id, which relies on ids rising with
            // the level.
            if (!lastWalked && row->LevelMax() != range.second)
            {
                m_diagnostics.Error(where, "LevelMax",
                                    "is " + std::to_string(row->LevelMax()) + ", the last level of segment " +
                                        std::to_string(id) + " is " + std::to_string(range.second));
            }
        }
    };
    checkRanges(cost, costRows);
    checkRanges(income, incomeRows);
}

// ---- step lists -------------------------------------------------------------------------------------

void DataChecker::CheckStepLists()
{
    const auto* cost = GetCOST_INDEX_DATA_ARRAY(Bytes("cost_index_data"))->Items();
    const auto* income = GetINCOME_INDEX_DATA_ARRAY(Bytes("income_index_data"))->Items();
    // One error covers both lists: when both are empty, the cost list is named. The loops below
    // then simply have nothing to do for an empty list.
    if (Count(cost) == 0 || Count(income) == 0)
    {
        m_diagnostics.Error({Count(cost) == 0 ? "cost_index_data" : "income_index_data", 0, ""}, "",
                            "the step list is empty");
    }
    for (uint32_t i = 0; i < Count(cost); ++i)
    {
        if (cost->Get(i)->LevelDifference() < 1)
        {
            m_diagnostics.Error(Where("cost_index_data", i), "LevelDifference",
                                "step must be 1 to 127 levels");
        }
    }
    for (uint32_t i = 0; i < Count(income); ++i)
    {
        if (income->Get(i)->LevelDifference() < 1)
        {
            m_diagnostics.Error(Where("income_index_data", i), "LevelDifference",
                                "step must be at least 1 level");
        }
    }
}

// ---- bonuses, battles, investments ------------------------------------------------------------------

void DataChecker::CheckBuff(const std::string& stem, size_t row, int effect, double value, int zeros,
                            int target)
{
    // Shared by battles, investments and card stars. The stem gives the source row and also the
    // column name, which is Param for card stars and Parameter for the other two.
    SourceLocation where = Where(stem, row);
    if (effect < 1 || effect > 4)
    {
        m_diagnostics.Error(where, "Effect", "bonus type " + std::to_string(effect) + " is not 1 to 4");
    }
    if (!(value > 0.0))
    {
        // A factor of 0 would wipe out income, speed or prices.
        m_diagnostics.Error(where, stem == "starupgrade_data" ? "Param" : "Parameter",
                            "bonus value must be above 0");
    }
    if (zeros < 0)
    {
        m_diagnostics.Error(where, "ParamZeroNum", "must not be negative");
    }
    // The value for all roles is tested first, as it is valid without a row in role_base_data.
    if (target != BUFF_TARGET_ALL && !IsRole(target))
    {
        m_diagnostics.Error(where, "TargetRole",
                            std::to_string(target) + " is neither a role nor 99 (all roles)");
    }
}

std::map<int, int> DataChecker::RoleTopLevels() const
{
    std::map<int, int> tops;
    const auto* costRows = GetROLE_COSTLEVELUP_DATA_ARRAY(Bytes("role_costlevelup_data"))->Items();
    for (uint32_t i = 0; i < Count(costRows); ++i)
    {
        // operator[] starts a new role at 0 and the maximum then makes row order irrelevant:
        // LevelMax 10, 50, 25 gives 50. Roles are grouped by the RoleID stored in the row, so a
        // role that has no level rows is absent from the result.
        int& top = tops[costRows->Get(i)->RoleID()];
        top = std::max(top, costRows->Get(i)->LevelMax());
    }
    return tops;
}

void DataChecker::CheckBattles()
{
    const auto* battles = GetBATTLE_DATA_ARRAY(Bytes("battle_data"))->Items();
    // A role's battles rise in level in id order (the ids may jump: rows added later take new ids, so a
    // save's milestones keep theirs), and none lies past the role's top level, where it could never be
    // reached; an all-roles battle needs every role there, so the lowest top.
    const std::map<int, int> tops = RoleTopLevels();
    // Stays 0 when there are no level rows at all; the test on tops.empty() further down then
    // switches the upper limit off.
    int lowestTop = tops.empty() ? 0 : tops.begin()->second;
    for (const auto& [role, top] : tops)
    {
        lowestTop = std::min(lowestTop, top);
    }
    std::map<int, const BATTLE_DATA*> lastOfRole;
    for (uint32_t i = 0; i < Count(battles); ++i)
    {
        const BATTLE_DATA* battle = battles->Get(i);
        SourceLocation where = Where("battle_data", i);
        if (battle->RID() != BUFF_TARGET_ALL && !IsRole(battle->RID()))
        {
            m_diagnostics.Error(where, "RID", std::to_string(battle->RID()) + " is neither a role nor 99");
        }
        if (battle->Level() < 1)
        {
            m_diagnostics.Error(where, "Level", "must be at least 1");
        }
        const auto top = tops.find(battle->RID());
        // A battle for all roles finds no entry and takes the lowest top. With tops of 200 and
        // 150, level 180 is fine for the first role but out of reach for all roles.
        const int topLevel = top != tops.end() ? top->second : lowestTop;
        if (!tops.empty() && battle->Level() > topLevel)
        {
            m_diagnostics.Error(
                where, "Level",
                std::to_string(battle->Level()) + " lies past the top level " + std::to_string(topLevel) +
                    (top != tops.end() ? " of the role" : " of a role") + ": it can never be reached");
        }
        CheckBuff("battle_data", i, battle->Effect(), battle->Parameter(), battle->ParamZeroNum(),
                  battle->TargetRole());
        // Compares with the previous battle of the same RID, so rows of different roles may be
        // mixed. All-roles battles form a sequence of their own under 99. Levels 10, 25, 25 report
        // the third, since the rise must be strict.
        auto last = lastOfRole.find(battle->RID());
        if (last != lastOfRole.end() && battle->Level() <= last->second->Level())
        {
            m_diagnostics.Error(where, "Level",
                                std::to_string(battle->Level()) + " is not above the level " +
                                    std::to_string(last->second->Level()) + " of battle " +
                                    std::to_string(last->second->Id()) + ", the previous one of RID " +
                                    std::to_string(battle->RID()));
        }
        // Replaced even after an error, so the next battle is compared with its direct
        // predecessor. The pointer leads into the table's buffer, which outlives this map.
        lastOfRole[battle->RID()] = battle;
    }
}

void DataChecker::CheckInvestments()
{
    const auto* invests = GetINVEST_DATA_ARRAY(Bytes("invest_data"))->Items();
    long double previous = 0;
    for (uint32_t i = 0; i < Count(invests); ++i)
    {
        const INVEST_DATA* invest = invests->Get(i);
        SourceLocation where = Where("invest_data", i);
        if (!(invest->Cost() > 0.0f) || invest->ZeroNum() < 0)
        {
            m_diagnostics.Error(where, "Cost", "price must be above 0 with ZeroNum 0 or more");
        }
        long double price = Value(invest->Cost(), invest->ZeroNum());
        // The one-press purchase stops at the first investment it cannot pay, so prices only rise.
        if (i > 0 && Below(price, previous))
        {
            m_diagnostics.Error(where, "Cost",
                                "price " + Num(price) + " is below the previous investment's " +
                                    Num(previous));
        }
        previous = price;
        CheckBuff("invest_data", i, invest->Effect(), invest->Parameter(), invest->ParamZeroNum(),
                  invest->TargetRole());
    }
}

// ---- prestige brackets ------------------------------------------------------------------------------

void DataChecker::CheckReborn()
{
    const auto* rows = GetREBORN_DATA_ARRAY(Bytes("reborn_data"))->Items();
    if (Count(rows) == 0)
    {
        m_diagnostics.Error({"reborn_data", 0, ""}, "", "no prestige brackets");
        return;
    }
    // Becomes true once some bracket holds the first prestige amount and is judged after the loop,
    // since that bracket may be in any row.
    bool coversFirst = false;
    long double previousMax = 0;
    long double previousTopLevel = 0;
    for (uint32_t i = 0; i < Count(rows); ++i)
    {
        const REBORN_DATA* row = rows->Get(i);
        SourceLocation where = Where("reborn_data", i);
        if (row->IncomeMinZeroNum() < 0 || row->IncomeMaxZeroNum() < 0 || row->ExperienceZeroNum() < 0 ||
            row->ReviseZeroNum() < 0)
        {
            m_diagnostics.Error(where, "IncomeMinZeroNum", "exponents must not be negative");
        }
        // Bounds and points are each stored as a mantissa and a power of ten; they have to be
        // rebuilt before brackets can be compared, as 9 with 27 zeros is less than 1 with 28.
        long double low = Value(row->IncomeMinParam(), row->IncomeMinZeroNum());
        long double high = Value(row->IncomeMaxParam(), row->IncomeMaxZeroNum());
        long double experience = Value(row->ExperienceParam(), row->ExperienceZeroNum());
        long double revise = Value(row->ReviseParam(), row->ReviseZeroNum());
        if (!(low < high))
        {
            m_diagnostics.Error(where, "IncomeMaxParam",
                                "upper bound " + Num(high) + " is not above the lower bound " + Num(low));
        }
        // Equality is tested relative to the size of the numbers: after an end at 1e30, a start
        // may differ by up to 1e24. An exact comparison would trip over float rounding, while a
        // larger gap or overlap is reported.
        if (i > 0 && std::fabs(low - previousMax) > previousMax * 1e-6L)
        {
            m_diagnostics.Error(where, "IncomeMinParam",
                                "bracket starts at " + Num(low) + " but the previous one ends at " +
                                    Num(previousMax) + " (brackets must be contiguous and in rising order)");
        }
        if (experience < 0 || revise < 0)
        {
            m_diagnostics.Error(where, "ExperienceParam", "points must not be negative");
        }
        // Revise is the level at the start of a bracket, and experience is what the bracket adds
        // by its end. With revise 10 and experience 5 the bracket ends at 15, so the next one must
        // start at 15 or more.
        if (i > 0 && Below(revise, previousTopLevel))
        {
            m_diagnostics.Error(where, "ReviseParam",
                                "prestige level " + Num(revise) +
                                    " at the bracket start is below the previous "
                                    "bracket's end " +
                                    Num(previousTopLevel));
        }
        // The lower bound belongs to the bracket and the upper does not, so an amount on a shared
        // border counts for one bracket and not for two.
        if (low <= FIRST_PRESTIGE_GOLD && FIRST_PRESTIGE_GOLD < high)
        {
            coversFirst = true;
        }
        previousMax = high;
        previousTopLevel = experience + revise;
    }
    if (!coversFirst)
    {
        m_diagnostics.Error(TableWhere("reborn_data", ""), "",
                            "no bracket holds the first prestige's 1e28 gold");
    }
    // After the loop previousMax is the end of the last bracket. The row index Count - 1 is valid
    // because an empty table returned at the top.
    if (previousMax < GetTopValue())
    {
        m_diagnostics.Error(Where("reborn_data", Count(rows) - 1), "IncomeMaxParam",
                            "the last bracket ends at " + Num(previousMax) +
                                ", below the top of the unit table " + Num(GetTopValue()));
    }
}

// ---- items and drops --------------------------------------------------------------------------------

bool DataChecker::HasItem(int itemId) const
{
    // Depends on ascending item ids, like the other lookups by key. A table without rows simply
    // has no item.
    const auto* items = GetITEM_DATA_ARRAY(Bytes("item_data"))->Items();
    return items && items->LookupByKey(itemId) != nullptr;
}

bool DataChecker::HasDrop(int dropId) const
{
    // Several rows share one DropID, one for each possible item, so the id is no unique key and
    // the rows are scanned one by one.
    const auto* drops = GetDROP_DATA_ARRAY(Bytes("drop_data"))->Items();
    for (uint32_t i = 0; i < Count(drops); ++i)
    {
        if (drops->Get(i)->DropID() == dropId)
        {
            return true;
        }
    }
    return false;
}

void DataChecker::CheckItemExists(const std::string& stem, size_t row, const std::string& field, int itemId)
{
    if (!HasItem(itemId))
    {
        m_diagnostics.Error(Where(stem, row), field,
                            "item " + std::to_string(itemId) + " has no item_data row");
    }
}

void DataChecker::CheckItems()
{
    const auto* items = GetITEM_DATA_ARRAY(Bytes("item_data"))->Items();
    for (uint32_t i = 0; i < Count(items); ++i)
    {
        if (items->Get(i)->Quality() < 1 || items->Get(i)->Quality() > 4)
        {
            m_diagnostics.Error(Where("item_data", i), "Quality", "must be 1 to 4 (it picks the card frame)");
        }
    }
    // The game's gold and diamonds have to exist as items of their own, so their rows are required
    // by fixed id. Each missing one gets its own error.
    for (int special : {ITEM_ID_GOLD, ITEM_ID_DIAMOND})
    {
        if (!HasItem(special))
        {
            m_diagnostics.Error(TableWhere("item_data", ""), "Id",
                                "item " + std::to_string(special) + " is missing");
        }
    }
}

void DataChecker::CheckDrops()
{
    const auto* drops = GetDROP_DATA_ARRAY(Bytes("drop_data"))->Items();
    // Sums the weights of each DropID in 64 bits, so large 32-bit weights cannot overflow before
    // the total is compared with the 32-bit limit below. The map also serves as the list of known
    // drops for the last loop.
    std::map<int, int64_t> totals;
    for (uint32_t i = 0; i < Count(drops); ++i)
    {
        const DROP_DATA* drop = drops->Get(i);
        SourceLocation where = Where("drop_data", i);
        CheckItemExists("drop_data", i, "ItemID", drop->ItemID());
        if (drop->Weight() < 0)
        {
            m_diagnostics.Error(where, "Weight", "must not be negative");
        }
        totals[drop->DropID()] += drop->Weight();
        // This is the chance of the first count range, and the second takes the rest: 2500 means
        // 25% for SmallMin..BigMin and 75% for SmallMax..BigMax.
        if (drop->SmallProb() < 0 || drop->SmallProb() > 10000)
        {
            m_diagnostics.Error(where, "SmallProb", "chance is in ten-thousandths, 0 to 10000");
        }
        // The first range is SmallMin..BigMin, the second SmallMax..BigMax; only ranges that can be
        // drawn need to make sense.
        if (drop->SmallProb() > 0 && (drop->SmallMin() < 1 || drop->BigMin() < drop->SmallMin()))
        {
            m_diagnostics.Error(where, "BigMin",
                                "first count range SmallMin..BigMin must be 1 or more and not empty");
        }
        // At 10000 the first range is always drawn, so a row may leave SmallMax and BigMax at 0.
        // At 0 the same holds for the first range and the test above.
        if (drop->SmallProb() < 10000 && (drop->SmallMax() < 1 || drop->BigMax() < drop->SmallMax()))
        {
            m_diagnostics.Error(where, "BigMax",
                                "second count range SmallMax..BigMax must be 1 or more and not empty");
        }
    }
    for (const auto& [id, total] : totals)
    {
        // Judged per drop, after all of its rows are added. Single weights of 0 are allowed, but a
        // drop whose weights are all 0 has nothing to draw.
        if (total <= 0 || total > std::numeric_limits<int32_t>::max())
        {
            m_diagnostics.Error(TableWhere("drop_data", "drop " + std::to_string(id)), "Weight",
                                "total weight " + std::to_string(total) + " must be 1 to 2^31 - 1");
        }
    }
    // The tap bonus rolls these two.
    for (int id : {9998, 9999})
    {
        if (totals.find(id) == totals.end())
        {
            m_diagnostics.Error(TableWhere("drop_data", "drop " + std::to_string(id)), "DropID",
                                "drop " + std::to_string(id) + " is missing (the tap bonus rolls it)");
        }
    }
}

void DataChecker::CheckLuckDraws()
{
    const auto* boxes = GetLUCKDRAW_DATA_ARRAY(Bytes("luckdraw_data"))->Items();
    // Box types 1 to 4 must exist. Further types are allowed and go through the same row checks
    // below.
    for (int type = 1; type <= 4; ++type)
    {
        if (!boxes || !boxes->LookupByKey(type))
        {
            m_diagnostics.Error(TableWhere("luckdraw_data", ""), "Id",
                                "box type " + std::to_string(type) + " is missing");
        }
    }
    for (uint32_t i = 0; i < Count(boxes); ++i)
    {
        const LUCKDRAW_DATA* box = boxes->Get(i);
        SourceLocation where = Where("luckdraw_data", i);
        CheckItemExists("luckdraw_data", i, "CostItem", box->CostItem());
        if (box->CostDiamond() <= 0)
        {
            m_diagnostics.Error(where, "CostDiamond", "diamond price must be above 0");
        }
        if (box->PledgeTimes() < 1)
        {
            m_diagnostics.Error(where, "PledgeTimes", "must be at least 1");
        }
        // Both lists obey the same rules, so they share one loop and the pair carries the column
        // name for the message. A list that is not stored counts as empty and is reported.
        for (auto [field, list] :
             {std::pair{"DropID", box->DropID()}, std::pair{"PledgeDropID", box->PledgeDropID()}})
        {
            if (Count(list) == 0)
            {
                m_diagnostics.Error(where, field, "names no drop");
            }
            for (uint32_t k = 0; k < Count(list); ++k)
            {
                if (!HasDrop(list->Get(k)))
                {
                    m_diagnostics.Error(where, field,
                                        "drop " + std::to_string(list->Get(k)) + " has no drop_data rows");
                }
            }
        }
    }
}

// ---- ranking ----------------------------------------------------------------------------------------

void DataChecker::CheckRanking()
{
    const auto* rivals = GetRANKINGLIST_DATA_ARRAY(Bytes("rankinglist_data"))->Items();
    std::int64_t mostFans = 0;
    // Adds up the top levels of the roles, because a player's fans are measured here in role
    // levels. Tops of 200 and 150 give 350, so a rival may have 349 fans at most. Without level
    // rows the sum stays 0 and the upper limit is not applied.
    for (const auto& [role, top] : RoleTopLevels())
    {
        mostFans += top;
    }
    // Fans -> id of the first rival with that number.
    std::map<int, int> byFans;
    for (uint32_t i = 0; i < Count(rivals); ++i)
    {
        const RANKINGLIST_DATA* rival = rivals->Get(i);
        SourceLocation where = Where("rankinglist_data", i);
        // The places follow the fans, so each rival needs fans of its own; the ids only name the rivals
        // (and their saved claims). A rival with the most fans a player can have could never be passed.
        if (rival->Fans() <= 0 || (mostFans > 0 && rival->Fans() >= mostFans))
        {
            m_diagnostics.Error(where, "Fans",
                                "must be above 0 and below " + std::to_string(mostFans) +
                                    ", the fans of every role at its top level");
        }
        // emplace does not overwrite an existing entry, so a second and a third rival with the
        // same fans are both reported against the first one.
        if (const auto [other, fresh] = byFans.emplace(rival->Fans(), rival->Id()); !fresh)
        {
            m_diagnostics.Error(where, "Fans",
                                std::to_string(rival->Fans()) + " are also rival " +
                                    std::to_string(other->second) + "'s: two rivals cannot share a place");
        }
        if (rival->AwardNum() < 0 || rival->Diamond() < 0)
        {
            m_diagnostics.Error(where, "AwardNum", "rewards must not be negative");
        }
        // With an AwardNum of 0 nothing is handed out, so the item id in Award is free to be a
        // placeholder.
        if (rival->AwardNum() > 0)
        {
            CheckItemExists("rankinglist_data", i, "Award", rival->Award());
        }
        if (!(rival->TranscendFans() >= 1.0f) || !(rival->FansPer() > 0.0f))
        {
            m_diagnostics.Error(where, "TranscendFans",
                                "TranscendFans must be 1 or more and FansPer above 0");
        }
    }
}

// ---- cards ------------------------------------------------------------------------------------------

void DataChecker::CheckStars()
{
    const auto* stars = GetSTARUPGRADE_DATA_ARRAY(Bytes("starupgrade_data"))->Items();
    std::map<int, std::map<int, uint32_t>> cards; // card item -> star level -> row
    for (uint32_t i = 0; i < Count(stars); ++i)
    {
        const STARUPGRADE_DATA* star = stars->Get(i);
        SourceLocation where = Where("starupgrade_data", i);
        CheckItemExists("starupgrade_data", i, "Cost", star->Cost());
        CheckBuff("starupgrade_data", i, star->Effect(), star->Param(), star->ParamZeroNum(),
                  star->TargetRole());
        if (star->StarLevel() < 1)
        {
            m_diagnostics.Error(where, "StarLevel", "must be 1 or more");
        }
        if (star->CostNum() < 0)
        {
            m_diagnostics.Error(where, "CostNum", "must not be negative");
        }
        // The first row wins when a star level is repeated, and the second pass sees only that
        // one. Naming the card here also creates its entry, which the star index check at the end
        // relies on.
        if (!cards[star->Cost()].emplace(star->StarLevel(), i).second)
        {
            m_diagnostics.Error(where, "StarLevel",
                                "card " + std::to_string(star->Cost()) + " has star level " +
                                    std::to_string(star->StarLevel()) + " twice");
        }
    }
    for (const auto& [card, levels] : cards)
    {
        // The inner map is sorted by star level, so the table may list stars in any order, but
        // each card must have 1, 2, 3 and so on without a gap.
        int expected = 1;
        for (const auto& [level, row] : levels)
        {
            const STARUPGRADE_DATA* star = stars->Get(row);
            bool top = level == levels.rbegin()->first;
            if (level != expected)
            {
                m_diagnostics.Error(Where("starupgrade_data", row), "StarLevel",
                                    "card " + std::to_string(card) + " skips from star " +
                                        std::to_string(expected - 1) + " to " + std::to_string(level));
            }
            // A CostNum of 0 is the end mark of a card's star chain. A cost on the highest star
            // would point to a star that does not exist, and a 0 further down would make a lower
            // star look like the last.
            if (top && star->CostNum() != 0)
            {
                m_diagnostics.Error(Where("starupgrade_data", row), "CostNum",
                                    "the top star of card " + std::to_string(card) + " needs CostNum 0");
            }
            if (!top && star->CostNum() == 0)
            {
                m_diagnostics.Error(Where("starupgrade_data", row), "CostNum",
                                    "0 marks the top star, but card " + std::to_string(card) +
                                        " has higher stars");
            }
            // Continues from the level that was found, so one gap gives one error: stars 1, 2, 4,
            // 5 report only the step from 2 to 4.
            expected = level + 1;
        }
    }
    const auto* index = GetSTARINDEX_DATA_ARRAY(Bytes("starindex_data"))->Items();
    for (uint32_t i = 0; i < Count(index); ++i)
    {
        const STARINDEX_DATA* row = index->Get(i);
        if (!IsRole(row->ID()))
        {
            m_diagnostics.Error(Where("starindex_data", i), "ID",
                                std::to_string(row->ID()) + " is not a role");
        }
        int ids[] = {row->ItemID1(), row->ItemID2(), row->ItemID3(), row->ItemID4()};
        for (int k = 0; k < 4; ++k)
        {
            std::string field = "ItemID" + std::to_string(k + 1);
            CheckItemExists("starindex_data", i, field, ids[k]);
            // A card needs an item row and also star rows, so both are tested. The map holds every
            // card of starupgrade_data by now, which is why this part must follow the first loop.
            if (cards.find(ids[k]) == cards.end())
            {
                m_diagnostics.Error(Where("starindex_data", i), field,
                                    "card " + std::to_string(ids[k]) + " has no starupgrade_data rows");
            }
        }
    }
}

// ---- titles and tasks -------------------------------------------------------------------------------

void DataChecker::CheckTitles()
{
    const auto* titles = GetTITLE_DATA_ARRAY(Bytes("title_data"))->Items();
    long double previous = 0;
    for (uint32_t i = 0; i < Count(titles); ++i)
    {
        const TITLE_DATA* title = titles->Get(i);
        SourceLocation where = Where("title_data", i);
        if (title->Id() != static_cast<int32_t>(i) + 1)
        {
            m_diagnostics.Error(where, "Id",
                                "is " + std::to_string(title->Id()) + ", expected " + std::to_string(i + 1) +
                                    " (the next title is the current one + 1)");
        }
        // Thresholds can be compared only after the exponent is applied: Need 5 with 3 zeros is
        // 5000 and lies above Need 900 with 0 zeros.
        long double need = Value(title->Need(), title->ZeroNum());
        // The rise must be strict and has no tolerance, so two titles with the same threshold are
        // reported. The first title has no predecessor and only has to be above 0.
        if (title->Need() <= 0 || title->ZeroNum() < 0 || (i > 0 && !(need > previous)))
        {
            m_diagnostics.Error(where, "Need", "threshold must be above 0 and above the previous title's");
        }
        if (title->Award() < 0 || title->Diamond() < 0)
        {
            m_diagnostics.Error(where, "Award", "rewards must not be negative");
        }
        previous = need;
    }
}

void DataChecker::CheckTasks()
{
    const auto* tasks = GetTASK_DATA_ARRAY(Bytes("task_data"))->Items();
    // Only uniqueness is asked of task ids here, not order or a run without gaps as for titles.
    std::set<int> ids;
    for (uint32_t i = 0; i < Count(tasks); ++i)
    {
        const TASK_DATA* task = tasks->Get(i);
        SourceLocation where = Where("task_data", i);
        if (!ids.insert(task->Id()).second)
        {
            m_diagnostics.Error(where, "Id",
                                "task " + std::to_string(task->Id()) + " appears twice (ids name save keys)");
        }
        // Only the signs are tested. The target is not rebuilt with Value, which would take
        // ZeroNum as a power of ten, while tasks count it in powers of 1000.
        if (task->Need() <= 0 || task->ZeroNum() < 0)
        {
            m_diagnostics.Error(where, "Need",
                                "target must be above 0 with ZeroNum (a power of 1000) 0 or more");
        }
        if (task->Diamond() < 0 || task->AwardNum() < 0)
        {
            m_diagnostics.Error(where, "AwardNum", "rewards must not be negative");
        }
        if (task->AwardNum() > 0)
        {
            CheckItemExists("task_data", i, "Award", task->Award());
        }
    }
}

// Lists the language keys that are put together from a fixed prefix and a row id, such as "Title3"
// for title 3. Each key comes with its source row, so a missing text can be traced to the row that
// needs it.
std::vector<std::pair<std::string, SourceLocation>> DataChecker::GetComposedTextKeys() const
{
    std::vector<std::pair<std::string, SourceLocation>> keys;
    // Each table is tested on its own here, so this method also works when CheckAll stopped early
    // or has not run; a table without bytes adds no keys.
    if (const uint8_t* bytes = Bytes("item_data"))
    {
        const auto* items = GetITEM_DATA_ARRAY(bytes)->Items();
        for (uint32_t i = 0; i < Count(items); ++i)
        {
            keys.emplace_back("ItemName" + std::to_string(items->Get(i)->Id()), Where("item_data", i));
        }
    }
    if (const uint8_t* bytes = Bytes("rankinglist_data"))
    {
        const auto* rivals = GetRANKINGLIST_DATA_ARRAY(bytes)->Items();
        for (uint32_t i = 0; i < Count(rivals); ++i)
        {
            keys.emplace_back("RankingList" + std::to_string(rivals->Get(i)->Id()),
                              Where("rankinglist_data", i));
        }
    }
    if (const uint8_t* bytes = Bytes("title_data"))
    {
        const auto* titles = GetTITLE_DATA_ARRAY(bytes)->Items();
        for (uint32_t i = 0; i < Count(titles); ++i)
        {
            keys.emplace_back("Title" + std::to_string(titles->Get(i)->Id()), Where("title_data", i));
        }
    }
    if (const uint8_t* bytes = Bytes("role_base_data"))
    {
        const auto* roles = GetROLE_BASE_DATA_ARRAY(bytes)->Items();
        for (uint32_t i = 0; i < Count(roles); ++i)
        {
            keys.emplace_back("roleType" + std::to_string(roles->Get(i)->Id()), Where("role_base_data", i));
        }
    }
    // Keys come grouped by table in row order, and an id that appears twice in a table gives its
    // key twice.
    return keys;
}
