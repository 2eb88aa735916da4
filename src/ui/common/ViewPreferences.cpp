/*
 * Registers a Game-layer reset that turns reduced motion off, so the setting does not outlast it.
 */
#include "ui/common/ViewPreferences.h"

#include "engine/StaticResets.h"

namespace
{

[[maybe_unused]] const bool s_reset = engine::StaticResets::Add(engine::StaticResets::Layer::Game, []
                                                                { ViewPreferences::SetReduceMotion(false); });

} // namespace
