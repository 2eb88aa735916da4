// The engine knows the game's component types only through the registry the game fills: no engine
// source names one of them in its code, so a renamed or removed game type can never leave the engine
// asking for it.

#include "app/GameComposition.h"
#include "engine/ComponentRegistry.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace
{

// The source without its line comments (examples in comments name no dependency).
std::string CodeOf(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::string code;
    for (std::string line; std::getline(in, line);)
        code += line.substr(0, line.find("//")) + "\n";
    return code;
}

TEST(EngineNamesNoGameTypeTest, NoEngineSourceNamesAGameComponentType)
{
    engine::ComponentRegistry registry;
    GameComposition::RegisterComponentTypes(registry);
    ASSERT_FALSE(registry.Names().empty());
    const std::filesystem::path engine = std::filesystem::path(TENFOLD_SOURCE_DIR) / "src" / "engine";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(engine))
    {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        ++files;
        const std::string code = CodeOf(entry.path());
        for (const std::string& name : registry.Names())
            EXPECT_EQ(code.find('"' + name + '"'), std::string::npos)
                << entry.path().filename() << " names the game's component type \"" << name << "\"";
    }
    EXPECT_GT(files, 50) << "the engine sources were not found under " << engine;
}

} // namespace
