#include "ui/common/SoundManager.h"

#include "engine/Audio.h"

void SoundManager::PlaySfx(const std::string& name)
{
    engine::Audio::Get().PlaySfx(name);
}

void SoundManager::PlayMusic()
{
    engine::Audio::Get().PlayMusic();
}
