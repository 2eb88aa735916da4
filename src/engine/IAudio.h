#pragma once
// The audio service: named sound effects and a default music playlist. Sound effect "button" is the
// file "Sound/button.wav" (or .ogg) under the asset folders; the playlist is every file in
// "Sound/music/", in name order, looping. A missing sound is skipped with one warning per name.

#include <string>

namespace engine
{

class IAudio
{
public:
    virtual ~IAudio() = default;
    virtual void PlaySfx(const std::string& name) = 0;
    // Starts the default playlist from its first track; a second call while it plays does nothing.
    virtual void PlayMusic() = 0;
    virtual void StopMusic() = 0;
    // Loudness from 0 (silent) to 1 (the files as they are), applied at once: to the effects playing and
    // to come, and to the music.
    virtual void SetSfxVolume(float level) = 0;
    virtual void SetMusicVolume(float level) = 0;
    // Called by the frame loop owner once a frame (the next track starts when one ends).
    virtual void Update() {}
};

} // namespace engine
