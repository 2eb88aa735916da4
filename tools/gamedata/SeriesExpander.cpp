#include "SeriesExpander.h"

#include "JsonParameterFile.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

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
    double zeros = std::floor(exponent10);
    double mantissa = std::pow(10.0, exponent10 - zeros);
    if (mantissa >= 10.0)
    {
        mantissa /= 10.0;
        zeros += 1.0;
    }
    return {mantissa, static_cast<std::int64_t>(zeros)};
}

class Series
{
public:
    Series(const nlohmann::json& node, SourceTable& table, const SourceLocation& where,
           Diagnostics& diagnostics)
        : m_node(node), m_table(table), m_where(where), m_diagnostics(diagnostics)
    {
    }

    bool Expand(double topLog10)
    {
        const auto& fields = m_node.at("fields");
        for (const auto& [name, rule] : fields.items())
            if (!CheckRule(name, rule))
                return false;
        int count = 0;
        if (m_node.contains("count"))
            count = m_node.at("count").get<int>();
        else if (m_node.contains("untilTop"))
        {
            const std::string field = m_node.at("untilTop").get<std::string>();
            if (!fields.contains(field) || !fields.at(field).contains("log10"))
                return Fail("untilTop", "names no field with a \"log10\" rule");
            const auto& rule = fields.at(field);
            const double step = rule.value("log10Step", 0.0);
            if (!(step > 0.0))
                return Fail("untilTop", "its field's amount must rise from row to row");
            const double rows = std::floor((topLog10 - rule.at("log10").get<double>()) / step) + 1.0;
            count = rows > 0.0 ? static_cast<int>(std::min<double>(rows, MAX_ROWS + 1.0)) : 0;
        }
        else
            return Fail("", "needs \"count\" or \"untilTop\"");
        if (count < 0 || count > MAX_ROWS)
            return Fail("count", "must lie between 0 and " + std::to_string(MAX_ROWS));
        for (int i = 0; i < count; ++i)
        {
            SourceRow& row =
                m_table.AddRow({m_where.file, 0, m_where.detail + " row " + std::to_string(i + 1)});
            for (const auto& [name, rule] : fields.items())
                Fill(row, name, rule, i);
        }
        if (m_table.GetSpec().IsKeyed() && count > 0)
            MoveIntoKeyOrder(static_cast<size_t>(count));
        return true;
    }

private:
    // A keyed table is read by binary search: the new rows go where their keys belong among the written
    // ones (which the checker holds to key order), each in turn.
    void MoveIntoKeyOrder(size_t count)
    {
        std::vector<SourceRow>& rows = m_table.EditRows();
        const bool textKey = m_table.GetSpec().GetFields().front().type == FieldType::String;
        const auto before = [textKey](const SourceRow& a, const SourceRow& b)
        { return textKey ? a.values[0].text < b.values[0].text : a.values[0].integer < b.values[0].integer; };
        std::vector<SourceRow> added(std::make_move_iterator(rows.end() - static_cast<std::ptrdiff_t>(count)),
                                     std::make_move_iterator(rows.end()));
        rows.resize(rows.size() - count);
        for (SourceRow& row : added)
            rows.insert(std::upper_bound(rows.begin(), rows.end(), row, before), std::move(row));
    }

    bool Fail(const std::string& field, const std::string& message)
    {
        m_diagnostics.Error(m_where, field, message);
        return false;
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
            if (type != FieldType::Float && !(IsWhole(type) && whole(rule.at("log10").get<double>()) &&
                                              whole(rule.value("log10Step", 0.0))))
                return Fail(name, "a \"log10\" amount needs a decimal field for its mantissa, or whole "
                                  "exponents for a whole-number field");
            return true;
        }
        if (rule.contains("cycle") && (!rule.at("cycle").is_array() || rule.at("cycle").empty()))
            return Fail(name, "\"cycle\" must be a list of values");
        if (!rule.contains("value") && !rule.contains("from") && !rule.contains("cycle"))
            return Fail(name, "needs \"value\", \"from\", \"cycle\" or \"log10\"");
        if (rule.contains("format") && (type != FieldType::String || !rule.at("format").is_string() ||
                                        rule.at("format").get<std::string>().find("{}") == std::string::npos))
            return Fail(name, "\"format\" is a text with {} where the number goes, for a text field");
        return true;
    }

    void Fill(SourceRow& row, const std::string& name, const nlohmann::json& rule, int i)
    {
        const FieldType type =
            m_table.GetSpec().GetFields()[static_cast<size_t>(m_table.GetSpec().FindField(name))].type;
        if (rule.contains("log10"))
        {
            const auto [mantissa, zeros] =
                SplitPower(rule.at("log10").get<double>() + rule.value("log10Step", 0.0) * i);
            if (type == FieldType::Float)
                m_table.SetFloat(row, name, mantissa);
            else
                m_table.SetInt(row, name, std::llround(mantissa));
            m_table.SetInt(row, rule.at("zeros").get<std::string>(), zeros);
            return;
        }
        nlohmann::json value;
        if (rule.contains("value"))
            value = rule.at("value");
        else if (rule.contains("cycle"))
            value = rule.at("cycle").at(static_cast<size_t>(i) % rule.at("cycle").size());
        else
            value = rule.at("from").get<double>() + rule.value("step", 0.0) * i;
        if (rule.contains("format"))
        {
            std::string text = rule.at("format").get<std::string>();
            text.replace(text.find("{}"), 2, std::to_string(std::llround(value.get<double>())));
            m_table.SetText(row, name, text);
        }
        else if (type == FieldType::String)
            m_table.SetText(row, name, value.is_string() ? value.get<std::string>() : value.dump());
        else if (IsWhole(type))
            m_table.SetInt(row, name, std::llround(value.get<double>()));
        else
            m_table.SetFloat(row, name, value.get<double>());
    }

    const nlohmann::json& m_node;
    SourceTable& m_table;
    SourceLocation m_where;
    Diagnostics& m_diagnostics;
};

} // namespace

bool SeriesExpander::Expand(const std::filesystem::path& file, const std::string& displayName,
                            double topLog10, const TableOf& tables, Diagnostics& diagnostics)
{
    return JsonParameterFile::Expand(
        file, displayName, diagnostics,
        [&](const nlohmann::json& root)
        {
            bool ok = true;
            for (const auto& node : root.at("series"))
            {
                const std::string stem = node.at("table").get<std::string>();
                const std::string name = node.value("name", stem);
                SourceTable* table = tables(stem);
                if (!table)
                {
                    diagnostics.Error({displayName, 0, name}, "table", stem + " is not a config table");
                    ok = false;
                    continue;
                }
                ok = Series(node, *table, {displayName, 0, name}, diagnostics).Expand(topLog10) && ok;
            }
            return ok;
        });
}
