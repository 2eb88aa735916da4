#pragma once
// The game's sounds, through the engine's audio service: named sound effects ("button" is the only one
// the game plays) and the default music playlist.

#include <string>

class SoundManager
{
public:
    static constexpr const char* SFX_BUTTON = "button";

    static void PlaySfx(const std::string& name);
    // Starts the default playlist; the main screen calls it once when it starts.
    static void PlayMusic();
};
