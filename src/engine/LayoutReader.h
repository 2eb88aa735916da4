#pragma once
// Reads layout files: only a relative ".json" path inside "layout/" of the asset folders, parsed as
// JSON with comments. A file that cannot be read or parsed is an error naming it.

#include "engine/LayoutErrors.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

class LayoutReader
{
public:
    static constexpr const char* LAYOUT_DIR = "layout/";

    explicit LayoutReader(LayoutErrors& errors) : m_errors(errors) {}

    // `fileLabel` names the text in messages.
    std::optional<nlohmann::json> ParseText(const std::string& fileLabel, const std::string& text);
    // `relative` to "layout/"; `from` is where the file was asked for (empty: the file itself).
    std::optional<nlohmann::json> ReadFile(const std::string& relative, const LayoutPlace& from);

    // Relative, no "." or "..", no backslash, a ".json" file.
    static bool IsSafePath(const std::string& path);
    // Every ".json" file under "layout/" (relative to it), sorted; none when the assets are not on disk.
    static std::vector<std::string> LayoutFiles();

private:
    LayoutErrors& m_errors;
};

} // namespace engine
