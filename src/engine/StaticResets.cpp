#include "engine/StaticResets.h"

#include "engine/Runtime.h"

#include <array>
#include <vector>

namespace engine
{

namespace
{

constexpr std::size_t LAYER_COUNT = 3;

// Built on first use: registrations run during static initialisation, in no fixed order across files.
std::array<std::vector<std::function<void()>>, LAYER_COUNT>& Resets()
{
    static std::array<std::vector<std::function<void()>>, LAYER_COUNT> resets;
    return resets;
}

} // namespace

bool StaticResets::Add(Layer layer, std::function<void()> reset)
{
    if (reset)
        Resets()[static_cast<std::size_t>(layer)].push_back(std::move(reset));
    return true;
}

std::shared_ptr<FakeClock> StaticResets::ResetAll()
{
    // A copy: a reset may make the first use of a static that registers its own reset.
    const auto resets = Resets();
    for (const auto& layer : resets)
        for (auto it = layer.rbegin(); it != layer.rend(); ++it)
            (*it)();
    return Runtime::ResetForTests();
}

} // namespace engine
