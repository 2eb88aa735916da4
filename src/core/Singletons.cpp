#include "core/Singletons.h"

#include "engine/StaticResets.h"

namespace
{

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Managers, [] { Singletons::ResetAllForTests(); });

} // namespace

std::vector<std::function<void()>>& Singletons::Resets()
{
    // Never destroyed, like the singletons: one first made by a destructor at exit still registers.
    static auto* resets = new std::vector<std::function<void()>>();
    return *resets;
}

void Singletons::Register(std::function<void()> reset)
{
    Resets().push_back(std::move(reset));
}

void Singletons::ResetAllForTests()
{
    // Newest first: a later singleton may hold on to an earlier one while it is destroyed.
    auto resets = std::move(Resets());
    Resets().clear();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}
