// The layout loader: the input is one panel file, loaded with every game component type registered, into a
// tree that belongs to no scene (so nothing in it wakes up), as the layout check does. Includes of real
// panel files are followed. Seeds: every file under assets/layout/.

#include "FuzzSupport.h"
#include "app/GameComposition.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/LayoutLoader.h"

#include <cstdint>
#include <memory>

namespace
{

engine::ComponentRegistry& Registry()
{
    static engine::ComponentRegistry registry = []
    {
        engine::ComponentRegistry r;
        GameComposition::RegisterComponentTypes(r);
        return r;
    }();
    return registry;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    Registry();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ResetWorld();
    auto scratch = std::make_unique<engine::GameObject>("FuzzRoot");
    engine::LayoutLoader loader(Registry());
    loader.LoadPanelFromText("layout/Fuzz.json", fuzz::AsText(data, size), *scratch);
    return 0;
}
