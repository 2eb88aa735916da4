#pragma once

#include "DataChecker.h"
#include "Diagnostics.h"
#include "SourceTable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// One run of the design-data pipeline over a source folder:
//   <stem>.csv          row tables, header = field names
//   levels.json         role cost and income segments and the two step lists
//   units.json          unit suffixes
//   stars.json          card star levels
//   language/*.csv      texts (Key,CN,TN,EN), concatenated in file-name order
//   text_keys.csv       keys the code asks for, with the parameter count callers pass
// Run reads and expands the sources, builds and verifies the 19 buffers and checks them; WriteFiles
// writes <stem>.fpb files, each buffer followed by its checksum trailer. Without language files the
// language table is empty and text checks are skipped with a warning.
class GameDataBuilder
{
public:
    explicit GameDataBuilder(std::filesystem::path sourceDir);

    bool Run();
    // Lets a test change the rows of each table after the sources are read and before the tables are built.
    void SetSourceEdit(std::function<void(const std::string& stem, std::vector<SourceRow>& rows)> edit)
    {
        m_sourceEdit = std::move(edit);
    }
    bool WriteFiles(const std::filesystem::path& outDir);

    const Diagnostics& GetDiagnostics() const { return m_diagnostics; }
    const std::vector<uint8_t>& GetBytes(const std::string& stem) const;

private:
    bool LoadSources();
    SourceTable& Table(const std::string& stem);
    void Claim(const std::string& stem, const std::string& source);

    std::filesystem::path m_sourceDir;
    Diagnostics m_diagnostics;
    std::map<std::string, std::unique_ptr<SourceTable>> m_tables;
    std::map<std::string, std::string> m_sourceOf; // stem -> file that filled it
    BuiltTables m_built;
    bool m_hasLanguage = false;
    std::function<void(const std::string&, std::vector<SourceRow>&)> m_sourceEdit;
};
