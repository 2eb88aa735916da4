/*
 * Reads the list of text keys with their parameter counts and holds the language rows against it.
 * LoadTextKeys fills the map that Check takes. Check first walks the rows, noting the first row of
 * each key and parsing its texts with ParsePlaceholders, then uses those notes to find keys that
 * lack a row or a text. No state is kept between calls, and a bad row is reported without ending
 * the walk.
 */
#include "LanguageChecker.h"

#include "CsvReader.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

bool LanguageChecker::LoadTextKeys(const std::filesystem::path& path, const std::string& displayName,
                                   std::map<std::string, TextKey>& keys, Diagnostics& diagnostics)
{
    std::vector<CsvRecord> records;
    if (!CsvReader::Load(path, displayName, records, diagnostics))
    {
        return false;
    }
    // The empty test must come first, since front() needs a record. Further columns may follow
    // these two.
    if (records.empty() || records.front().fields.size() < 2 || records.front().fields[0] != "Key" ||
        records.front().fields[1] != "Params")
    {
        diagnostics.Error({displayName, 1, ""}, "", "header must start with Key,Params");
        return false;
    }
    bool ok = true;
    for (size_t r = 1; r < records.size(); ++r)
    {
        const CsvRecord& record = records[r];
        SourceLocation where{displayName, record.line, ""};
        if (record.fields.size() != records.front().fields.size())
        {
            diagnostics.Error(where, "", "cell count differs from the header");
            ok = false;
            continue;
        }
        const std::string& key = record.fields[0];
        const std::string& params = record.fields[1];
        int count = -1;
        auto result = std::from_chars(params.data(), params.data() + params.size(), count);
        // The whole cell must be a number: "2" passes, "2x" leaves the end pointer at the x, an
        // empty cell sets ec, and "-1" parses but is below 0.
        if (result.ec != std::errc() || result.ptr != params.data() + params.size() || count < 0)
        {
            diagnostics.Error(where, "Params", "\"" + params + "\" is not a count of parameters");
            ok = false;
            continue;
        }
        if (key.empty())
        {
            diagnostics.Error(where, "Key", "is empty");
            ok = false;
            continue;
        }
        // emplace leaves the first entry in place, so a repeated key keeps the count and origin of
        // its first record.
        if (!keys.emplace(key, TextKey{count, where}).second)
        {
            diagnostics.Error(where, "Key", "\"" + key + "\" is listed twice");
            ok = false;
        }
    }
    return ok;
}

// Indices are appended in order of appearance with repeats kept: "{0} of {1}, {0}" gives 0, 1, 0.
// On failure, those found before the bad brace remain in the vector.
bool LanguageChecker::ParsePlaceholders(const std::string& text, std::vector<int>& indices,
                                        std::string& error)
{
    size_t i = 0;
    while (i < text.size())
    {
        char c = text[i];
        // A placeholder is skipped together with its closing brace further down, so a '}' met here
        // is either half of an escaped pair or stray.
        if (c == '}')
        {
            if (i + 1 < text.size() && text[i + 1] == '}')
            {
                i += 2;
                continue;
            }
            error = "lone '}' (write '}}' for a brace)";
            return false;
        }
        if (c != '{')
        {
            ++i;
            continue;
        }
        // "{{0}}" is literal text: both pairs are skipped and no index is recorded.
        if (i + 1 < text.size() && text[i + 1] == '{')
        {
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        size_t close = text.find('}', i);
        if (close == std::string::npos)
        {
            error = "'{' is never closed (write '{{' for a brace)";
            return false;
        }
        std::string inside = text.substr(i + 1, close - i - 1);
        size_t digits = 0;
        // The cast is needed because isdigit is undefined for negative values, which bytes of
        // non-ASCII text can have where char is signed.
        while (digits < inside.size() && std::isdigit(static_cast<unsigned char>(inside[digits])))
        {
            ++digits;
        }
        // For "{1:N0}" inside is "1:N0", one digit followed by ':', so the index is 1. "{name}"
        // has no leading digit and "{1x}" has a wrong character after it, so both are refused.
        if (digits == 0 || (digits < inside.size() && inside[digits] != ',' && inside[digits] != ':'))
        {
            error = "placeholder {" + inside + "} has no index";
            return false;
        }
        indices.push_back(std::stoi(inside.substr(0, digits)));
        i = close + 1;
    }
    return true;
}

void LanguageChecker::Check(const SourceTable& language, const std::map<std::string, TextKey>& keys,
                            const std::vector<std::pair<std::string, SourceLocation>>& composedKeys,
                            Diagnostics& diagnostics)
{
    static const char* const COLUMNS[] = {"CN", "TN", "EN"};
    // Columns by name, so the checks follow the table format rather than its field order.
    const auto field = [&language](const char* name)
    {
        const int index = language.GetSpec().FindField(name);
        if (index < 0)
        {
            // Thrown rather than reported, because a missing column lies in the table format and
            // no edit to the language files could cure it.
            throw std::logic_error(language.GetSpec().GetStem() + " has no column " + name);
        }
        return static_cast<size_t>(index);
    };
    const size_t keyField = field("Key");
    const size_t textFields[] = {field(COLUMNS[0]), field(COLUMNS[1]), field(COLUMNS[2])};
    // Maps each key to the index of its first row. Rows with malformed texts are entered too, so
    // their keys do not count as missing later.
    std::map<std::string, size_t> firstRow;
    const auto& rows = language.GetRows();
    for (size_t r = 0; r < rows.size(); ++r)
    {
        const SourceRow& row = rows[r];
        const std::string& key = row.Text(keyField);
        if (key.empty())
        {
            diagnostics.Error(row.origin, "Key", "is empty");
            continue;
        }
        auto [first, inserted] = firstRow.emplace(key, r);
        if (!inserted)
        {
            // The game takes the first row with a key; a later one would never be shown.
            diagnostics.Error(row.origin, "Key",
                              "\"" + key + "\" already has a row at " +
                                  rows[first->second].origin.ToString());
            continue;
        }
        // Texts of unlisted keys are still parsed for their format; only the comparison with a
        // parameter count is left out.
        auto listed = keys.find(key);
        for (size_t column = 0; column < 3; ++column)
        {
            std::vector<int> indices;
            std::string error;
            if (!ParsePlaceholders(row.Text(textFields[column]), indices, error))
            {
                diagnostics.Error(row.origin, COLUMNS[column], error);
                continue;
            }
            if (listed == keys.end())
            {
                continue;
            }
            for (int index : indices)
            {
                // Indices start at 0, so with 2 parameters {0} and {1} pass and {2} is reported.
                // The break limits this to one report per text.
                if (index >= listed->second.params)
                {
                    diagnostics.Error(row.origin, COLUMNS[column],
                                      "uses {" + std::to_string(index) + "} but callers pass " +
                                          std::to_string(listed->second.params) + " parameter(s) (" +
                                          listed->second.origin.ToString() + ")");
                    break;
                }
            }
        }
    }
    // A missing row is reported at the place that asks for the key, an empty text at the language
    // row itself.
    auto requireTexts = [&](const std::string& key, const SourceLocation& askedBy)
    {
        auto found = firstRow.find(key);
        if (found == firstRow.end())
        {
            diagnostics.Error(askedBy, "Key", "text \"" + key + "\" has no row in the language files");
            return;
        }
        const SourceRow& row = rows[found->second];
        for (size_t column = 0; column < 3; ++column)
        {
            if (row.Text(textFields[column]).empty())
            {
                diagnostics.Error(row.origin, COLUMNS[column], "text of \"" + key + "\" is empty");
            }
        }
    };
    for (const auto& [key, info] : keys)
    {
        requireTexts(key, info.origin);
    }
    for (const auto& [key, askedBy] : composedKeys)
    {
        // Keys that are also listed were handled by the loop above; skipping them avoids reporting
        // the same gap twice.
        if (keys.find(key) == keys.end())
        {
            requireTexts(key, askedBy);
        }
    }
}
