/*
 * Carries design data from a source folder to sealed table files in fixed stages: read and expand
 * the sources, build one buffer per table format, check the buffers, then write them on a separate
 * call. The stages share the tables in m_tables and the messages in m_diagnostics. Errors from
 * loading or building end Run at that stage, while the table and text checks both run before the
 * result is decided. Loading order matters too: level rows need the unit count, and series rows
 * need both the units and the level rows.
 */
#include "GameDataBuilder.h"

#include "LanguageChecker.h"
#include "LevelRampExpander.h"
#include "SeriesExpander.h"
#include "StarTableExpander.h"
#include "TableBuilder.h"
#include "TableChecksum.h"
#include "UnitTableExpander.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
const char* const TEXT_KEYS_FILE = "text_keys.csv";
const char* const LANGUAGE_DIR = "language";
} // namespace

GameDataBuilder::GameDataBuilder(fs::path sourceDir) : m_sourceDir(std::move(sourceDir))
{
    // Every format gets an empty table up front. The unique_ptr keeps its address fixed, which the
    // raw pointers later stored in m_built.sources rely on.
    for (const TableFormat& format : TableFormat::All())
    {
        m_tables[format.GetStem()] = std::make_unique<SourceTable>(format);
    }
}

SourceTable& GameDataBuilder::Table(const std::string& stem)
{
    // Throws std::out_of_range for an unknown stem, so stems taken from file names or series.json
    // are looked up in m_tables first.
    return *m_tables.at(stem);
}

void GameDataBuilder::Claim(const std::string& stem, const std::string& source)
{
    // emplace keeps the first source. A second one is only reported and the caller still loads it,
    // but the error makes LoadSources return false in the end.
    auto [existing, inserted] = m_sourceOf.emplace(stem, source);
    if (!inserted)
    {
        m_diagnostics.Error({source, 0, ""}, "", stem + " is already filled from " + existing->second);
    }
}

const std::vector<uint8_t>& GameDataBuilder::GetBytes(const std::string& stem) const
{
    // A static empty vector gives the returned reference something lasting to refer to when the
    // table has not been built.
    static const std::vector<uint8_t> none;
    auto found = m_built.bytes.find(stem);
    return found == m_built.bytes.end() ? none : found->second;
}

bool GameDataBuilder::LoadSources()
{
    if (!fs::is_directory(m_sourceDir))
    {
        m_diagnostics.Error({m_sourceDir.string(), 0, ""}, "", "source folder does not exist");
        return false;
    }
    // Row tables: one CSV per table, named after the table.
    std::vector<fs::path> csvFiles;
    for (const auto& entry : fs::directory_iterator(m_sourceDir))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".csv" &&
            entry.path().filename() != TEXT_KEYS_FILE)
        {
            csvFiles.push_back(entry.path());
        }
    }
    // Directory iteration has no defined order; sorting makes the order of loading and of messages
    // repeatable.
    std::sort(csvFiles.begin(), csvFiles.end());
    for (const fs::path& file : csvFiles)
    {
        std::string stem = file.stem().string();
        std::string name = file.filename().string();
        // language_data is refused here because its rows come from the language folder, which
        // claims the table further down.
        if (!m_tables.count(stem) || stem == "language_data")
        {
            m_diagnostics.Error({name, 0, ""}, "", "file name is not one of the config tables");
            continue;
        }
        Claim(stem, name);
        Table(stem).LoadCsv(file, name, m_diagnostics);
    }

    // Expanded tables. Units come first: the level rows run up to the top of the unit table.
    fs::path units = m_sourceDir / "units.json";
    if (fs::exists(units))
    {
        Claim("unit_data", "units.json");
        UnitTableExpander::Expand(units, "units.json", Table("unit_data"), m_diagnostics);
    }
    fs::path stars = m_sourceDir / "stars.json";
    if (fs::exists(stars))
    {
        Claim("starupgrade_data", "stars.json");
        StarTableExpander::Expand(stars, "stars.json", Table("starupgrade_data"), m_diagnostics);
    }
    fs::path levels = m_sourceDir / "levels.json";
    if (fs::exists(levels))
    {
        for (const char* stem :
             {"role_costlevelup_data", "role_incomelevelup_data", "cost_index_data", "income_index_data"})
        {
            Claim(stem, "levels.json");
        }
        // The row count stands in for the last unit ID: 3 unit rows give 1000^5, or 10^15.
        long double top =
            std::pow(1000.0L, static_cast<long double>(Table("unit_data").GetRows().size()) + 2.0L);
        LevelRampExpander::Expand(levels, "levels.json", top,
                                  {&Table("role_costlevelup_data"), &Table("role_incomelevelup_data"),
                                   &Table("cost_index_data"), &Table("income_index_data")},
                                  m_diagnostics);
    }

    // Texts: every CSV of the language folder, in file-name order.
    fs::path languageDir = m_sourceDir / LANGUAGE_DIR;
    std::vector<fs::path> languageFiles;
    if (fs::is_directory(languageDir))
    {
        for (const auto& entry : fs::directory_iterator(languageDir))
        {
            if (entry.is_regular_file() && entry.path().extension() == ".csv")
            {
                languageFiles.push_back(entry.path());
            }
        }
    }
    std::sort(languageFiles.begin(), languageFiles.end());
    m_hasLanguage = !languageFiles.empty();
    // Claimed even when no file was found, so that the source test at the end does not turn the
    // warning below into an error.
    Claim("language_data", std::string(LANGUAGE_DIR) + "/");
    for (const fs::path& file : languageFiles)
    {
        Table("language_data")
            .LoadCsv(file, std::string(LANGUAGE_DIR) + "/" + file.filename().string(), m_diagnostics);
    }
    if (!m_hasLanguage)
    {
        m_diagnostics.Warning(
            {std::string(LANGUAGE_DIR) + "/", 0, ""}, "",
            "no language files: the language table is empty and the text checks are skipped");
    }

    // Row tables (and their texts) continued past their written rows, up to the level rows' top.
    fs::path series = m_sourceDir / "series.json";
    if (fs::exists(series))
    {
        SeriesExpander::Tops tops;
        // The same top as for the level rows, as a decimal exponent: 3 unit rows give 3 × (3 + 2)
        // = 15.
        tops.log10 = 3.0 * (static_cast<double>(Table("unit_data").GetRows().size()) + 2.0);
        // A role's top level is the last level its price rows cover.
        const SourceTable& costs = Table("role_costlevelup_data");
        const auto role = static_cast<size_t>(costs.GetSpec().FindField("RoleID"));
        const auto levelMax = static_cast<size_t>(costs.GetSpec().FindField("LevelMax"));
        for (const SourceRow& row : costs.GetRows())
        {
            // A role's entry starts at 0 on first access and keeps the highest LevelMax, whatever
            // the row order: 50 and then 120 give 120.
            std::int64_t& top = tops.roleLevels[row.values[role].integer];
            top = std::max(top, row.values[levelMax].integer);
        }
        // Runs after the language files are loaded so that a series can add texts to language_data
        // as well. The lookup answers nullptr for an unknown stem, where Table would throw.
        SeriesExpander::Expand(
            series, "series.json", tops,
            [this](const std::string& stem) { return m_tables.count(stem) ? &Table(stem) : nullptr; },
            m_diagnostics);
    }

    // Series rows make no claim, so a table continued by series.json still needs a source of its
    // own.
    for (const TableFormat& format : TableFormat::All())
    {
        if (!m_sourceOf.count(format.GetStem()))
        {
            m_diagnostics.Error({format.GetStem() + ".csv", 0, ""}, "",
                                "no source for table " + format.GetStem());
        }
    }
    return !m_diagnostics.HasErrors();
}

bool GameDataBuilder::Run()
{
    if (!LoadSources())
    {
        return false;
    }
    if (m_sourceEdit)
    {
        for (auto& [stem, table] : m_tables)
        {
            m_sourceEdit(stem, table->EditRows());
        }
    }
    // All tables are built before the errors are looked at, so one run reports the build problems
    // of every table, and the checker sees buffers only when none was reported.
    for (const TableFormat& format : TableFormat::All())
    {
        const SourceTable& table = Table(format.GetStem());
        m_built.sources[format.GetStem()] = &table;
        m_built.bytes[format.GetStem()] = TableBuilder::Build(table, m_diagnostics);
    }
    if (m_diagnostics.HasErrors())
    {
        return false;
    }
    DataChecker checker(m_built, m_diagnostics);
    checker.CheckAll();
    if (m_hasLanguage)
    {
        std::map<std::string, LanguageChecker::TextKey> keys;
        fs::path textKeys = m_sourceDir / TEXT_KEYS_FILE;
        if (fs::exists(textKeys))
        {
            LanguageChecker::LoadTextKeys(textKeys, TEXT_KEYS_FILE, keys, m_diagnostics);
        }
        else
        {
            m_diagnostics.Warning({TEXT_KEYS_FILE, 0, ""}, "",
                                  "missing: only the texts' own format is checked");
        }
        // The composed keys come from the checker, which derives them from the built tables, so
        // this must follow the build.
        LanguageChecker::Check(Table("language_data"), keys, checker.GetComposedTextKeys(), m_diagnostics);
    }
    return !m_diagnostics.HasErrors();
}

bool GameDataBuilder::WriteFiles(const fs::path& outDir)
{
    std::error_code error;
    // The error code keeps this call from throwing. If the folder could not be made, opening the
    // first file below fails and is reported there.
    fs::create_directories(outDir, error);
    // Run's result is not consulted here, so the caller has to test it first. Writing ends at the
    // first failure, and files already written stay.
    for (const TableFormat& format : TableFormat::All())
    {
        fs::path path = outDir / format.GetFileName();
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::vector<uint8_t> bytes = TableChecksum::Seal(GetBytes(format.GetStem()));
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A stream that failed to open also fails this test, so an unopened file and a failed
        // write share one message.
        if (!out)
        {
            m_diagnostics.Error({path.string(), 0, ""}, "", "cannot write the file");
            return false;
        }
    }
    return true;
}
