// Every layout file shipped in assets/layout/ loads without an error, with the game's component
// types registered, so a broken panel fails the test suite before it fails a player.

#include "app/GameComposition.h"
#include "engine/ComponentRegistry.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/StaticResets.h"

#include <gtest/gtest.h>

namespace
{

TEST(LayoutAllTest, EveryShippedLayoutLoads)
{
    // The scene files and all panel files, loaded into a scratch tree that never runs.
    engine::Log::SetConsole(false);
    engine::StaticResets::ResetAll();
    engine::ComponentRegistry registry;
    GameComposition::RegisterComponentTypes(registry);
    ASSERT_FALSE(engine::LayoutLoader::SceneNames().empty()) << "no scene layouts found in the asset folders";
    std::vector<std::string> errors;
    bool ok = engine::LayoutLoader::CheckAll(registry, &errors);
    std::string all;
    for (const auto& e : errors)
        all += "\n  " + e;
    EXPECT_TRUE(ok) << all;
    for (const char* scene : {"Launch"})
    {
        const auto names = engine::LayoutLoader::SceneNames();
        EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene;
    }
}

} // namespace
