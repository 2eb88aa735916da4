/*
 * Stands in for real audio by recording each request in plain members, which the getters hand back
 * for checking.
 */
#pragma once
// Audio that plays nothing and remembers what it was asked: the headless and test version.

#include "engine/IAudio.h"

#include <string>
#include <vector>

namespace engine
{

class NullAudio : public IAudio
{
public:
    // Names are kept in call order, repeats included, and the list is not emptied here.
    void PlaySfx(const std::string& name) override { m_sfx.push_back(name); }
    void PlayMusic() override
    {
        // Counts every request, even while music is already playing; StopMusic leaves the count
        // alone.
        ++m_musicStarts;
        m_musicPlaying = true;
    }
    void StopMusic() override { m_musicPlaying = false; }
    // Levels are stored as given, without clamping.
    void SetSfxVolume(float level) override { m_sfxVolume = level; }
    void SetMusicVolume(float level) override { m_musicVolume = level; }

    const std::vector<std::string>& SfxPlayed() const { return m_sfx; }
    int MusicStarts() const { return m_musicStarts; }
    bool MusicPlaying() const { return m_musicPlaying; }
    float SfxVolume() const { return m_sfxVolume; }
    float MusicVolume() const { return m_musicVolume; }

private:
    std::vector<std::string> m_sfx;
    int m_musicStarts = 0;
    bool m_musicPlaying = false;
    float m_sfxVolume = 1.0f;
    float m_musicVolume = 1.0f;
};

} // namespace engine
