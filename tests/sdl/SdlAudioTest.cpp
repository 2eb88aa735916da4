// Sound through SDL_mixer on the dummy audio driver: effects found by name, a missing one warned of
// once, and no device at all staying silent with one warning.

#include "engine/sdl/SdlAudio.h"

#include "SdlTestSupport.h"
#include "engine/Log.h"

#include <SDL_mixer.h>
#include <cstdlib>

using namespace engine;
using namespace engine::sdl;

namespace
{

class SdlAudioTest : public sdltest::SdlTest
{
};

TEST_F(SdlAudioTest, MissingEffectIsWarnedOfOncePerName)
{
    // "button" has no file: the first play warns naming it, later plays are silent without more lines.
    Temp();
    SdlAudio audio;
    ASSERT_TRUE(audio.Available()) << "the dummy driver opens a device";
    LogCapture log;
    audio.PlaySfx("button");
    audio.PlaySfx("button");
    audio.PlaySfx("coin");
    EXPECT_EQ(log.Count(LogLevel::Warning, "sound \"button\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "sound \"coin\""), 1);
    audio.PlayMusic();
    EXPECT_EQ(log.Count(LogLevel::Warning, "no music"), 1);
}

TEST_F(SdlAudioTest, NoDeviceStaysSilentWithOneWarning)
{
    // A driver that does not exist: one warning at start, then every call does nothing.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    LogCapture log;
    {
        SdlAudio audio;
        EXPECT_FALSE(audio.Available());
        audio.PlaySfx("button");
        audio.PlayMusic();
        audio.Update();
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no audio device"), 1);
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SdlAudioTest, VolumesReachTheMixerAtOnce)
{
    // Scenario: the effects set to 30 % and the music to 70 %, then out-of-range levels: the mixer's
    // channels and its music take each level straight away, kept within silent and full.
    SdlAudio audio;
    ASSERT_TRUE(audio.Available());
    struct Case
    {
        float sfx, music;
        int sfxMixer, musicMixer;
    };
    const Case cases[] = {
        {0.3f, 0.7f, 38, 90},
        {1.0f, 0.0f, MIX_MAX_VOLUME, 0},
        {-2.0f, 5.0f, 0, MIX_MAX_VOLUME},
    };
    for (const Case& c : cases)
    {
        audio.SetSfxVolume(c.sfx);
        audio.SetMusicVolume(c.music);
        EXPECT_EQ(Mix_Volume(-1, -1), c.sfxMixer) << c.sfx; // -1: asks the average of every channel
        EXPECT_EQ(Mix_VolumeMusic(-1), c.musicMixer) << c.music;
    }
}

} // namespace
