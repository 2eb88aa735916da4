#pragma once

#include "Diagnostics.h"
#include "SourceTable.h"

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Checks the language rows against the list of text keys the code asks for (text_keys.csv: Key, Params,
// UsedBy): every listed key has a row with all three texts, every text is a well-formed composite format
// string, and no text names a placeholder {n} with n at or above the number of parameters its callers
// pass. Keys the game composes from table ids (item names, rival names, titles, role names) must have
// rows too.
class LanguageChecker
{
public:
    struct TextKey
    {
        int params = 0;
        SourceLocation origin;
    };

    // Reads text_keys.csv; false (reported) when it is malformed.
    static bool LoadTextKeys(const std::filesystem::path& path, const std::string& displayName,
                             std::map<std::string, TextKey>& keys, Diagnostics& diagnostics);

    static void Check(const SourceTable& language, const std::map<std::string, TextKey>& keys,
                      const std::vector<std::pair<std::string, SourceLocation>>& composedKeys,
                      Diagnostics& diagnostics);

    // The placeholder indices a composite format string uses; false with a reason when it is malformed
    // (a lone brace, a placeholder without an index).
    static bool ParsePlaceholders(const std::string& text, std::vector<int>& indices, std::string& error);
};
