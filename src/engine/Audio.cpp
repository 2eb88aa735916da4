#include "engine/Audio.h"

#include "engine/NullAudio.h"

namespace engine
{

namespace
{

std::shared_ptr<IAudio>& Current()
{
    static std::shared_ptr<IAudio> audio = std::make_shared<NullAudio>();
    return audio;
}

} // namespace

IAudio& Audio::Get()
{
    return *Current();
}

void Audio::Set(std::shared_ptr<IAudio> audio)
{
    Current() = audio ? std::move(audio) : std::make_shared<NullAudio>();
}

} // namespace engine
