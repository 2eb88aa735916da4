/*
 * Gets layout JSON from text or from the asset folders, and lists the layout files on disk.
 * ReadFile() checks the path, reads the bytes and hands them to ParseText(); a failure at any of
 * these steps adds an error and returns nothing. Parse exceptions of the JSON library are turned
 * into errors here.
 */
#include "engine/LayoutReader.h"

#include "engine/AssetReader.h"
#include "engine/Runtime.h"

#include <filesystem>
#include <set>

namespace engine
{

std::optional<nlohmann::json> LayoutReader::ParseText(const std::string& fileLabel, const std::string& text)
{
    try
    {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    }
    catch (const nlohmann::json::exception& e) // parse_error, and out_of_range for a number beyond a double
    {
        m_errors.Add({fileLabel, ""}, std::string("not valid JSON: ") + e.what());
        return std::nullopt;
    }
}

std::optional<nlohmann::json> LayoutReader::ReadFile(const std::string& relative, const LayoutPlace& from)
{
    std::string file = LAYOUT_DIR + relative;
    if (!IsSafePath(relative))
    {
        m_errors.Add(from, "layout file \"" + relative + "\" must be a relative .json path inside layout/");
        return std::nullopt;
    }
    AssetReadResult result = Runtime::Assets().ReadNow(file);
    if (!result.Ok())
    {
        // A failed read is blamed on the place that asked for the file, or on the file itself when
        // no place was given.
        m_errors.Add(from.file.empty() ? LayoutPlace{file, ""} : from,
                     "cannot read layout file " + file + ": " + result.error);
        return std::nullopt;
    }
    return ParseText(file, std::string(result.bytes.begin(), result.bytes.end()));
}

bool LayoutReader::IsSafePath(const std::string& path)
{
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        !path.ends_with(".json"))
        return false;
    // Whole parts are compared, so "a/../b.json" is refused while "a..b.json" passes.
    for (const auto& part : std::filesystem::path(path))
        if (part == ".." || part == ".")
            return false;
    return true;
}

std::vector<std::string> LayoutReader::LayoutFiles()
{
    // The set sorts the names and merges a path found under several roots into one entry.
    std::set<std::string> files;
    // Only a disk source can be listed; with another kind the result is empty.
    const auto* disk = dynamic_cast<const DiskAssetSource*>(&Runtime::Assets().Source());
    if (!disk)
        return {};
    for (const auto& root : disk->Roots())
    {
        std::error_code ec;
        std::filesystem::path dir = root / "layout";
        if (!std::filesystem::is_directory(dir, ec))
            continue;
        // An error reported through ec ends the walk of this root, keeping what was found, and the
        // next root follows.
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.insert(std::filesystem::relative(it->path(), dir).generic_string());
    }
    return {files.begin(), files.end()};
}

} // namespace engine
