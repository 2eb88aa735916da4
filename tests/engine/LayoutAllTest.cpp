// Every layout file shipped in assets/layout/ loads without an error, with the game's component
// types registered, so a broken panel fails the test suite before it fails a player.

#include "engine/ComponentRegistry.h"
#include "engine/LayoutLoader.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteCache.h"

#include <gtest/gtest.h>

// The game's registration of its layout component types. Until it exists only engine widgets are
// known, and a layout that names a game type fails here, as it would in the program.
#if __has_include("ui/common/ComponentTypes.h")
#include "ui/common/ComponentTypes.h"
#define TENFOLD_GAME_COMPONENT_TYPES 1
#endif

namespace
{

TEST(LayoutAllTest, EveryShippedLayoutLoads)
{
    // The scene files and all panel files, loaded into a scratch tree that never runs.
    engine::Log::SetConsole(false);
    engine::Runtime::ResetForTests();
    engine::SpriteCache::Clear();
    engine::ComponentRegistry registry;
#ifdef TENFOLD_GAME_COMPONENT_TYPES
    ui::RegisterComponentTypes(registry);
#endif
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
