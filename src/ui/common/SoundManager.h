#pragma once
// The game's sounds, through the engine's audio service: named sound effects ("button" for the
// navigation buttons; the role rows' feedback plays "levelUp" and "error") and the default music
// playlist. The player's settings can mute either and set the loudness of each (in percent); muted
// music that the game had started resumes when unmuted, at the loudness set meanwhile.

#include <string>

class SoundManager
{
public:
    static constexpr const char* SFX_BUTTON = "button";

    static void PlaySfx(const std::string& name);
    // Starts the default playlist; the main screen calls it once when it starts.
    static void PlayMusic();

    static void SetSfxMuted(bool muted);
    static void SetMusicMuted(bool muted);
    static bool IsSfxMuted() { return s_sfxMuted; }
    static bool IsMusicMuted() { return s_musicMuted; }
    // 0 to 100, passed to the audio service at once.
    static void SetSfxVolume(int percent);
    static void SetMusicVolume(int percent);
    // Back to a fresh program's state without touching the audio service (test and world resets).
    static void Reset()
    {
        s_sfxMuted = false;
        s_musicMuted = false;
        s_musicWanted = false;
    }

private:
    static inline bool s_sfxMuted = false;
    static inline bool s_musicMuted = false;
    static inline bool s_musicWanted = false;
};
