#pragma once

#include "Diagnostics.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

// The parameter files the expanders turn into rows. A file that cannot be read or does not parse, or
// that lacks a key or holds a value of the wrong type where `expand` reads it, is reported at the file
// (displayName) and fails the expansion.
class JsonParameterFile
{
public:
    // Parses the file and hands its root to `expand`; what `expand` returns, or false on the errors above.
    static bool Expand(const std::filesystem::path& file, const std::string& displayName,
                       Diagnostics& diagnostics,
                       const std::function<bool(const nlohmann::json& root)>& expand);
};
