/*
 * Appends generated rows to the config tables, following the "series" list of a JSON file. Each
 * entry names a table, a rule per field and a way to find the row count, and its rules and counts
 * are checked before its first row is added. The rows are then filled field by field and, in a
 * keyed table, moved to where their keys belong. Entries are handled in file order and share a map
 * of row counts, through which a later entry can take its length from an earlier one. An entry
 * that is rejected does not keep the following ones from being expanded.
 */
#include "SeriesExpander.h"

#include "JsonParameterFile.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <numeric>
#include <vector>

namespace
{

// Far more rows than any table needs: a rule that never reaches the top is a mistake, not a table.
constexpr int MAX_ROWS = 100000;

bool IsWhole(FieldType type)
{
    return type == FieldType::Byte || type == FieldType::Short || type == FieldType::Int;
}

// 10^exponent10 as a mantissa in [1, 10) and a whole decimal exponent.
std::pair<double, std::int64_t> SplitPower(double exponent10)
{
    // floor also suits negative exponents: 4.5 gives about 3.162 and 4, while -0.5 gives about
    // 3.162 and -1.
    double zeros = std::floor(exponent10);
    double mantissa = std::pow(10.0, exponent10 - zeros);
    // With a fraction just below 1, pow can round up to 10, which would break the [1, 10) range.
    if (mantissa >= 10.0)
    {
        mantissa /= 10.0;
        zeros += 1.0;
    }
    return {mantissa, static_cast<std::int64_t>(zeros)};
}

// Expands one entry of the list. A run is one pass over the field rules with its own "each"
// values, and the row index i restarts at 0 in every run: two "each" values with a count of 3 make
// 6 rows.
class Series
{
public:
    Series(const nlohmann::json& node, SourceTable& table, const SourceLocation& where,
           const std::map<std::string, int>& counts, Diagnostics& diagnostics)
        : m_node(node), m_table(table), m_where(where), m_counts(counts), m_diagnostics(diagnostics)
    {
    }

    // Appends the rows; `added` is how many.
    bool Expand(const SeriesExpander::Tops& tops, int& added)
    {
        added = 0;
        const auto& fields = m_node.at("fields");
        // Must come first: TypeOf and Fill use the field names and rule shapes without testing
        // them again.
        for (const auto& [name, rule] : fields.items())
            if (!CheckRule(name, rule))
                return false;
        int runs = 0;
        if (m_node.contains("each"))
        {
            for (const auto& [name, values] : m_node.at("each").items())
            {
                // "each" values are set before the rules are applied, so a rule for the same field
                // would overwrite them.
                if (m_table.GetSpec().FindField(name) < 0 || fields.contains(name))
                    return Fail(name, "in \"each\" must be a field of " + m_table.GetSpec().GetStem() +
                                          " that has no rule in \"fields\"");
                // The first list fixes the number of runs and the others must match it: lengths 3
                // and 3 pass, 3 and 2 fail.
                if (!values.is_array() || values.empty() ||
                    (runs > 0 && values.size() != static_cast<size_t>(runs)))
                    return Fail(name, "\"each\" needs lists of one length, one value per run");
                runs = static_cast<int>(values.size());
            }
        }
        runs = std::max(runs, 1);
        std::vector<int> counts;
        for (int run = 0; run < runs; ++run)
        {
            int count = 0;
            if (!RowCount(tops, run, count))
                return false;
            // The limit holds for all runs together. Counts that follow a top are cut off at
            // MAX_ROWS + 1, so a runaway rule ends up here as an error instead of a shortened
            // table.
            if (count < 0 || added + count > MAX_ROWS)
                return Fail("count", "must lie between 0 and " + std::to_string(MAX_ROWS));
            counts.push_back(count);
            added += count;
        }
        // Words are picked by the row index within a run, so the longest run decides whether a
        // text would repeat.
        for (const auto& [name, rule] : fields.items())
            if (rule.contains("words") &&
                !WordsLastFor(name, rule, *std::max_element(counts.begin(), counts.end())))
                return false;
        int made = 0;
        for (int run = 0; run < runs; ++run)
            for (int i = 0; i < counts[static_cast<size_t>(run)]; ++i)
            {
                // The row number in the location counts on across runs, so a message points to one
                // generated row of the entry.
                SourceRow& row =
                    m_table.AddRow({m_where.file, 0, m_where.detail + " row " + std::to_string(++made)});
                if (m_node.contains("each"))
                    for (const auto& [name, values] : m_node.at("each").items())
                        Set(row, name, values.at(static_cast<size_t>(run)));
                for (const auto& [name, rule] : fields.items())
                    Fill(row, name, rule, i, run);
            }
        // Tables without a key keep the new rows at the end, run after run.
        if (m_table.GetSpec().IsKeyed() && added > 0)
            MoveIntoKeyOrder(static_cast<size_t>(added));
        return true;
    }

private:
    // The rows of one run.
    bool RowCount(const SeriesExpander::Tops& tops, int run, int& count)
    {
        const auto& fields = m_node.at("fields");
        // The first of these settings that is present decides, in the order tested here; further
        // ones are ignored.
        if (m_node.contains("count"))
        {
            count = m_node.at("count").get<int>();
            return true;
        }
        if (m_node.contains("countOf"))
        {
            const auto found = m_counts.find(m_node.at("countOf").get<std::string>());
            if (found == m_counts.end())
                return Fail("countOf", "names no series before this one");
            // This is the total over all runs of the named series, and each run here gets that
            // many rows: after a series of 2 runs with 5 rows, every run has 10.
            count = found->second;
            return true;
        }
        if (m_node.contains("untilTop"))
        {
            const std::string field = m_node.at("untilTop").get<std::string>();
            if (!fields.contains(field) || !fields.at(field).contains("log10"))
                return Fail("untilTop", "names no field with a \"log10\" rule");
            const auto& rule = fields.at(field);
            const double step = rule.value("log10Step", 0.0);
            if (!(step > 0.0))
                return Fail("untilTop", "its field's amount must rise from row to row");
            // The row that lands exactly on the top is included: from 3 in steps of 1.5 up to 15
            // gives floor(12 / 1.5) + 1 = 9 rows.
            const double rows = std::floor((tops.log10 - rule.at("log10").get<double>()) / step) + 1.0;
            // Limited while still a double, since converting a huge value to int would be
            // undefined. A start above the top gives no rows.
            count = rows > 0.0 ? static_cast<int>(std::min<double>(rows, MAX_ROWS + 1.0)) : 0;
            return true;
        }
        // The level branch below dereferences the first map entry, so the map must not be empty.
        if (tops.roleLevels.empty() && (m_node.contains("untilLevelTop") || m_node.contains("untilFansTop")))
            return Fail("", "runs to the roles' top levels, but there are no level tables");
        if (m_node.contains("untilLevelTop"))
        {
            const auto& until = m_node.at("untilLevelTop");
            const std::string field = until.at("level").get<std::string>();
            std::int64_t role = 0;
            if (!RunValue(until.at("role").get<std::string>(), run, role))
                return Fail("untilLevelTop",
                            "\"role\" must name a field with one value in every row of a run");
            const auto found = tops.roleLevels.find(role);
            // A role value without price rows falls back to the lowest top among the roles: with
            // tops of 300 and 250 it ends at 250.
            std::int64_t top = tops.roleLevels.begin()->second;
            for (const auto& [type, level] : tops.roleLevels)
                top = std::min(top, level);
            if (found != tops.roleLevels.end())
                top = found->second;
            // The top level itself still gets a row, whereas the fans limit below excludes its
            // total.
            return CountWhile(field, run, count,
                              [top](double level) { return level <= static_cast<double>(top); });
        }
        if (m_node.contains("untilFansTop"))
        {
            std::int64_t fans = 0;
            // The total adds up the top levels of all roles: 300 and 250 give 550, and rows go on
            // while the value is below 550.
            for (const auto& [type, level] : tops.roleLevels)
                fans += level;
            return CountWhile(m_node.at("untilFansTop").get<std::string>(), run, count,
                              [fans](double value) { return value < static_cast<double>(fans); });
        }
        return Fail("", "needs \"count\", \"countOf\", \"untilTop\", \"untilLevelTop\" or \"untilFansTop\"");
    }

    // Rows while the field's rising "from" rule stays within the top.
    bool CountWhile(const std::string& field, int run, int& count, const std::function<bool(double)>& within)
    {
        // Counts by evaluating the same Number that later fills the field: from 10 in steps of 10
        // under a top of 45 gives 10, 20, 30 and 40, so 4 rows. A rule that did not rise could
        // stay within the top until the row limit, hence the test.
        const auto& fields = m_node.at("fields");
        if (!fields.contains(field) || !fields.at(field).contains("from") ||
            !(fields.at(field).value("step", 0.0) > 0.0 || fields.at(field).value("times", 1.0) > 1.0))
            return Fail(field, "must have a \"from\" rule that rises from row to row to end at a top");
        count = 0;
        while (count <= MAX_ROWS && within(Number(fields.at(field), count, run)))
            ++count;
        return true;
    }

    // The value a field has in every row of a run: its "each" value, or its "value" rule.
    bool RunValue(const std::string& field, int run, std::int64_t& value) const
    {
        // Only these two kinds of value hold for a whole run; a field with a "from" or "cycle"
        // rule yields false, which the caller reports.
        if (m_node.contains("each") && m_node.at("each").contains(field))
        {
            value = std::llround(m_node.at("each").at(field).at(static_cast<size_t>(run)).get<double>());
            return true;
        }
        const auto& fields = m_node.at("fields");
        if (!fields.contains(field) || !fields.at(field).contains("value"))
            return false;
        value = std::llround(fields.at(field).at("value").get<double>());
        return true;
    }

    // Texts of word lists repeat after the least common multiple of the lists' lengths.
    bool WordsLastFor(const std::string& name, const nlohmann::json& rule, int count)
    {
        // Lists of 4 and 6 words repeat after 12 rows, lists of 5 and 6 only after 30, so 20 rows
        // fail with the first pair and pass with the second.
        long long distinct = 1;
        for (const auto& words : rule.at("words"))
        {
            distinct = std::lcm(distinct, static_cast<long long>(words.size()));
            // No run is longer than MAX_ROWS, so the answer is settled here, and stopping keeps
            // the multiple from growing until it overflows.
            if (distinct > MAX_ROWS)
                return true;
        }
        if (count <= distinct)
            return true;
        return Fail(name, "its words give " + std::to_string(distinct) + " different texts for " +
                              std::to_string(count) + " rows: give the lists coprime lengths or more words");
    }

    // A keyed table is read by binary search: the new rows go where their keys belong among the written
    // ones (which the checker holds to key order), each in turn.
    void MoveIntoKeyOrder(size_t count)
    {
        std::vector<SourceRow>& rows = m_table.EditRows();
        // The key is the first field. Text keys compare with std::string's operator<, the others
        // as integers.
        const bool textKey = m_table.GetSpec().GetFields().front().type == FieldType::String;
        const auto before = [textKey](const SourceRow& a, const SourceRow& b)
        { return textKey ? a.values[0].text < b.values[0].text : a.values[0].integer < b.values[0].integer; };
        // The new rows are taken off the end first, because upper_bound needs the remaining range
        // to be in key order.
        std::vector<SourceRow> added(std::make_move_iterator(rows.end() - static_cast<std::ptrdiff_t>(count)),
                                     std::make_move_iterator(rows.end()));
        rows.resize(rows.size() - count);
        // Keys 1, 2, 10 with new keys 3 and 4 become 1, 2, 3, 4, 10. A new row with an existing
        // key goes after the written one, so both remain for the key check. std::move is only a
        // cast here, so upper_bound still compares an intact row.
        for (SourceRow& row : added)
            rows.insert(std::upper_bound(rows.begin(), rows.end(), row, before), std::move(row));
    }

    bool Fail(const std::string& field, const std::string& message)
    {
        m_diagnostics.Error(m_where, field, message);
        return false;
    }

    FieldType TypeOf(const std::string& name) const
    {
        // The name must be a known field, as a negative index would turn into a huge one;
        // CheckRule and the "each" test ensure that.
        return m_table.GetSpec().GetFields()[static_cast<size_t>(m_table.GetSpec().FindField(name))].type;
    }

    bool CheckRule(const std::string& name, const nlohmann::json& rule)
    {
        const int index = m_table.GetSpec().FindField(name);
        if (index < 0)
            return Fail(name, "is not a field of " + m_table.GetSpec().GetStem());
        const FieldType type = m_table.GetSpec().GetFields()[static_cast<size_t>(index)].type;
        if (type == FieldType::IntVector)
            return Fail(name, "lists are not continued");
        if (rule.contains("log10"))
        {
            const std::string zeros = rule.value("zeros", "");
            const int zerosIndex = m_table.GetSpec().FindField(zeros);
            if (zerosIndex < 0 ||
                !IsWhole(m_table.GetSpec().GetFields()[static_cast<size_t>(zerosIndex)].type))
                return Fail(name, "\"zeros\" must name a whole-number field for the exponent");
            // A whole-number field takes powers of ten only: its mantissa is always 1.
            const auto whole = [](double v) { return v == std::floor(v); };
            // Whole exponents always split into a mantissa of exactly 1: 3 with a step of 3 gives
            // 1 with 3, 6, 9 zeros. A step of 0.5 would give mantissas near 3.162, which a
            // whole-number field would round to 3.
            if (type != FieldType::Float && !(IsWhole(type) && whole(rule.at("log10").get<double>()) &&
                                              whole(rule.value("log10Step", 0.0))))
                return Fail(name, "a \"log10\" amount needs a decimal field for its mantissa, or whole "
                                  "exponents for a whole-number field");
            return true;
        }
        // The row index is taken modulo the length of the list, so it must not be empty.
        if (rule.contains("cycle") && (!rule.at("cycle").is_array() || rule.at("cycle").empty()))
            return Fail(name, "\"cycle\" must be a list of values");
        if (rule.contains("words"))
        {
            const auto& lists = rule.at("words");
            bool listsOk = lists.is_array() && !lists.empty() && type == FieldType::String;
            for (const auto& words : lists)
                listsOk = listsOk && words.is_array() && !words.empty();
            const std::string format = rule.value("format", "");
            size_t holes = 0;
            // Moving on by 2 skips the pair just found: "{}-{}" has two holes and needs two lists.
            for (size_t at = format.find("{}"); at != std::string::npos; at = format.find("{}", at + 2))
                ++holes;
            if (!listsOk || holes != lists.size())
                return Fail(name, "\"words\" are lists of words for a text field, with a {} in \"format\" "
                                  "for each list");
            return true;
        }
        if (!rule.contains("value") && !rule.contains("from") && !rule.contains("cycle"))
            return Fail(name, "needs \"value\", \"from\", \"cycle\", \"words\" or \"log10\"");
        if (rule.contains("format") && (type != FieldType::String || !rule.at("format").is_string() ||
                                        rule.at("format").get<std::string>().find("{}") == std::string::npos))
            return Fail(name, "\"format\" is a text with {} where the number goes, for a text field");
        return true;
    }

    static double Number(const nlohmann::json& rule, int i, int run)
    {
        // The run shifts the start and the row index moves on from there: from 10 with an eachStep
        // of 5, run 2 starts at 20. A step of 3 then gives 32 at i = 4, and "times" 2 gives 160 at
        // i = 3. "times" takes precedence over "step".
        const double from = rule.at("from").get<double>() + rule.value("eachStep", 0.0) * run;
        if (rule.contains("times"))
            return from * std::pow(rule.at("times").get<double>(), i);
        return from + rule.value("step", 0.0) * i;
    }

    void Set(SourceRow& row, const std::string& name, const nlohmann::json& value)
    {
        const FieldType type = TypeOf(name);
        // A number meant for a text field is written as its JSON text, so 5 becomes "5".
        if (type == FieldType::String)
            m_table.SetText(row, name, value.is_string() ? value.get<std::string>() : value.dump());
        else if (IsWhole(type))
            m_table.SetInt(row, name, std::llround(value.get<double>()));
        else
            m_table.SetFloat(row, name, value.get<double>());
    }

    void Fill(SourceRow& row, const std::string& name, const nlohmann::json& rule, int i, int run)
    {
        if (rule.contains("log10"))
        {
            const auto [mantissa, zeros] =
                SplitPower(rule.at("log10").get<double>() + rule.value("log10Step", 0.0) * i);
            if (TypeOf(name) == FieldType::Float)
                m_table.SetFloat(row, name, mantissa);
            else
                m_table.SetInt(row, name, std::llround(mantissa));
            // One "log10" rule fills two fields, the amount and its exponent, which is why the
            // exponent field needs no rule of its own.
            m_table.SetInt(row, rule.at("zeros").get<std::string>(), zeros);
            return;
        }
        if (rule.contains("words"))
        {
            std::string text = rule.at("format").get<std::string>();
            size_t at = 0;
            for (const auto& words : rule.at("words"))
            {
                // The lists advance together and each wraps at its own length: with 2 and 3 words,
                // rows 0 to 3 take the pairs (0,0), (1,1), (0,2) and (1,0).
                const std::string word = words.at(static_cast<size_t>(i) % words.size()).get<std::string>();
                at = text.find("{}", at);
                text.replace(at, 2, word);
                // Continuing behind the inserted word keeps a {} inside that word from being taken
                // for the next hole.
                at += word.size();
            }
            m_table.SetText(row, name, text);
            return;
        }
        nlohmann::json value;
        // "value" wins over "cycle" and "cycle" over "from" when a rule has several; CheckRule
        // made sure that one is present.
        if (rule.contains("value"))
            value = rule.at("value");
        else if (rule.contains("cycle"))
            value = rule.at("cycle").at(static_cast<size_t>(i) % rule.at("cycle").size());
        else
            value = Number(rule, i, run);
        if (rule.contains("format"))
        {
            std::string text = rule.at("format").get<std::string>();
            // Only the first {} is replaced, and the number is rounded to a whole one before it
            // becomes text.
            text.replace(text.find("{}"), 2, std::to_string(std::llround(value.get<double>())));
            m_table.SetText(row, name, text);
        }
        else
            Set(row, name, value);
    }

    // The node, table, counts and diagnostics are held by reference and must outlive the object,
    // which exists only while its entry is expanded.
    const nlohmann::json& m_node;
    SourceTable& m_table;
    SourceLocation m_where;
    const std::map<std::string, int>& m_counts;
    Diagnostics& m_diagnostics;
};

} // namespace

bool SeriesExpander::Expand(const std::filesystem::path& file, const std::string& displayName,
                            const Tops& tops, const TableOf& tables, Diagnostics& diagnostics)
{
    // Missing keys and wrong types throw inside the callback and end the whole file, whereas a
    // problem reported through Fail ends only its own entry.
    return JsonParameterFile::Expand(
        file, displayName, diagnostics,
        [&](const nlohmann::json& root)
        {
            bool ok = true;
            std::map<std::string, int> counts;
            for (const auto& node : root.at("series"))
            {
                const std::string stem = node.at("table").get<std::string>();
                // Without a "name" the table's stem is used, so a second unnamed series for that
                // table replaces the first one's count.
                const std::string name = node.value("name", stem);
                SourceTable* table = tables(stem);
                if (!table)
                {
                    diagnostics.Error({displayName, 0, name}, "table", stem + " is not a config table");
                    ok = false;
                    continue;
                }
                int added = 0;
                // Expand stands to the left of ok so that it still runs, and reports, after an
                // earlier entry has failed.
                ok = Series(node, *table, {displayName, 0, name}, counts, diagnostics).Expand(tops, added) &&
                     ok;
                // Stored after a failure too, so a later "countOf" finds the name and does not add
                // a follow-up error.
                counts[name] = added;
            }
            return ok;
        });
}
