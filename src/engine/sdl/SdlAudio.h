#pragma once
// The audio service on SDL_mixer. Sound effect NAME plays "Sound/NAME.wav" (or .ogg); the playlist is
// every .ogg/.wav/.mp3 in "Sound/music/" in name order, looping. Without an audio device everything
// stays silent after one warning; a missing sound file gives one warning per name.

#include "engine/IAudio.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

typedef struct Mix_Chunk Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine::sdl
{

class SdlAudio : public IAudio
{
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool Available() const { return m_open; }

    void PlaySfx(const std::string& name) override;
    void PlayMusic() override;
    void StopMusic() override;
    void SetSfxVolume(float level) override;
    void SetMusicVolume(float level) override;
    // Starts the next track when one ended.
    void Update() override;

private:
    void PlayTrack(std::size_t index);

    bool m_open = false;
    std::map<std::string, Mix_Chunk*> m_sfx; // null for names without a file
    std::vector<std::string> m_playlist;
    std::size_t m_track = 0;
    Mix_Music* m_music = nullptr;
    bool m_musicOn = false;
#ifdef __EMSCRIPTEN__
    std::uint32_t m_soundedAt = 0; // ms (SDL ticks) of the last frame with something playing
#endif
};

} // namespace engine::sdl
