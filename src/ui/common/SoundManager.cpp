/*
 * Holds the mute flags and the wish for music, and hands playback and volume to the engine's audio
 * service.
 */
#include "ui/common/SoundManager.h"

#include "engine/Audio.h"
#include "engine/StaticResets.h"

#include <algorithm>

namespace
{

[[maybe_unused]] const bool s_reset =
    engine::StaticResets::Add(engine::StaticResets::Layer::Game, [] { SoundManager::Reset(); });

} // namespace

void SoundManager::PlaySfx(const std::string& name)
{
    if (!s_sfxMuted)
        engine::Audio::Get().PlaySfx(name);
}

void SoundManager::PlayMusic()
{
    // Recorded even while muted, so that unmuting later can start the music.
    s_musicWanted = true;
    if (!s_musicMuted)
        engine::Audio::Get().PlayMusic();
}

void SoundManager::SetSfxMuted(bool muted)
{
    // Read only when an effect is about to start; this call stops nothing already playing.
    s_sfxMuted = muted;
}

void SoundManager::SetMusicMuted(bool muted)
{
    // A repeated unmute returns here and does not call PlayMusic a second time.
    if (muted == s_musicMuted)
        return;
    s_musicMuted = muted;
    if (muted)
        engine::Audio::Get().StopMusic();
    else if (s_musicWanted)
        engine::Audio::Get().PlayMusic();
}

void SoundManager::SetSfxVolume(int percent)
{
    // Clamped before scaling: 35 gives 0.35, 150 gives 1.0 and -5 gives 0.
    engine::Audio::Get().SetSfxVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
}

void SoundManager::SetMusicVolume(int percent)
{
    engine::Audio::Get().SetMusicVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
}
