/*
 * Keeps the process's audio service in a function-local static, so it exists from the first call
 * on, even during static initialisation.
 */
#include "engine/Audio.h"

#include "engine/NullAudio.h"
#include "engine/StaticResets.h"

namespace engine
{

namespace
{

std::shared_ptr<IAudio>& Current()
{
    static std::shared_ptr<IAudio> audio = std::make_shared<NullAudio>();
    return audio;
}

[[maybe_unused]] const bool s_reset =
    StaticResets::Add(StaticResets::Layer::Engine, [] { Current() = std::make_shared<NullAudio>(); });

} // namespace

IAudio& Audio::Get()
{
    // Fetch it anew after Set or a reset, which may free the old service.
    return *Current();
}

void Audio::Set(std::shared_ptr<IAudio> audio)
{
    Current() = audio ? std::move(audio) : std::make_shared<NullAudio>();
}

} // namespace engine
