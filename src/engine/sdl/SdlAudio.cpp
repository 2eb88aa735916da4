#include "engine/sdl/SdlAudio.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <set>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::sdl
{

namespace
{

#ifdef __EMSCRIPTEN__
// In a page the mixing callback runs on the browser's main thread: half as many calls for 46 ms of
// sound each cost the page half of what it pays to keep the music going.
constexpr int CHUNK_SAMPLES = 2048;

// A running audio context costs the browser a steady share of a core even in silence: the page puts
// it to sleep once nothing has sounded for a second (the tail of the last sound has left the
// browser's buffers by then) and wakes it as a sound or the music starts; the mixer holds the sound
// until the browser asks for samples again.
void BrowserAudio(bool running)
{
    if (running)
        EM_ASM({
            if (Module.tenfoldSound)
                Module.tenfoldSound(true);
        });
    else
        EM_ASM({
            if (Module.tenfoldSound)
                Module.tenfoldSound(false);
        });
}

constexpr Uint32 QUIET_BEFORE_SLEEP_MS = 1000;
#else
constexpr int CHUNK_SAMPLES = 1024;

void BrowserAudio(bool) {}
#endif

} // namespace

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Log::Warning("no audio device ({}); sound and music stay silent", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, CHUNK_SAMPLES) != 0)
    {
        Log::Warning("no audio device ({}); sound and music stay silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
}

SdlAudio::~SdlAudio()
{
    if (!m_open)
        return;
    Mix_HaltMusic();
    if (m_music)
        Mix_FreeMusic(m_music);
    // Channels are halted before their chunks are freed, so the mixer is not left playing released
    // memory.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : m_sfx)
        if (chunk)
            Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::PlaySfx(const std::string& name)
{
    if (!m_open)
        return;
    auto it = m_sfx.find(name);
    if (it == m_sfx.end())
    {
        Mix_Chunk* chunk = nullptr;
        const auto& source = Runtime::Assets().Source();
        for (const char* ext : {".wav", ".ogg"})
            if (auto file = source.Locate("Sound/" + name + ext); !file.empty())
            {
                chunk = Mix_LoadWAV(file.string().c_str());
                if (!chunk)
                    Log::Warning("sound \"{}\": cannot read {}: {}", name, file.string(), Mix_GetError());
                break;
            }
        if (!chunk)
            Log::Warning("sound \"{}\": no Sound/{}.wav or .ogg in the asset folders; it stays silent", name,
                         name);
        it = m_sfx.emplace(name, chunk).first;
    }
    if (it->second && Mix_PlayChannel(-1, it->second, 0) >= 0)
        BrowserAudio(true);
}

void SdlAudio::PlayMusic()
{
    if (!m_open || m_musicOn)
        return;
    m_playlist.clear();
    // The set sorts the paths and drops duplicates, which directory iteration does not do.
    std::set<std::string> files;
    if (const auto* disk = dynamic_cast<const DiskAssetSource*>(&Runtime::Assets().Source()))
        for (const auto& root : disk->Roots())
        {
            std::error_code ec;
            // With ec, a root without a music folder gives an empty range instead of an exception.
            for (const auto& entry : std::filesystem::directory_iterator(root / "Sound" / "music", ec))
            {
                const auto ext = entry.path().extension();
                if (entry.is_regular_file() && (ext == ".ogg" || ext == ".wav" || ext == ".mp3"))
                    files.insert(entry.path().string());
            }
        }
    m_playlist.assign(files.begin(), files.end());
    if (m_playlist.empty())
    {
        Log::Warning("no music in Sound/music/ of the asset folders; the music stays silent");
        return;
    }
    // Set before PlayTrack, which clears it again if the track cannot start.
    m_musicOn = true;
    PlayTrack(0);
}

void SdlAudio::StopMusic()
{
    // Cleared so that Update does not take the silence for a finished track and start the next
    // one.
    m_musicOn = false;
    if (m_open)
        Mix_HaltMusic();
}

namespace
{

int MixerVolume(float level)
{
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.3 gives 38 (38.4 rounded); levels outside 0 to
    // 1 are clamped first.
    return static_cast<int>(std::lround(std::clamp(level, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void SdlAudio::SetSfxVolume(float level)
{
    if (m_open)
        Mix_Volume(-1, MixerVolume(level)); // every channel, the ones playing included
}

void SdlAudio::SetMusicVolume(float level)
{
    // The mixer keeps the music volume across tracks.
    if (m_open)
        Mix_VolumeMusic(MixerVolume(level));
}

void SdlAudio::Update()
{
    if (m_open && m_musicOn && !Mix_PlayingMusic() && !m_playlist.empty())
        PlayTrack((m_track + 1) % m_playlist.size());
#ifdef __EMSCRIPTEN__
    if (!m_open)
        return;
    const Uint32 now = SDL_GetTicks();
    if (Mix_PlayingMusic() || Mix_Playing(-1) > 0)
        m_soundedAt = now;
    else if (now - m_soundedAt >= QUIET_BEFORE_SLEEP_MS)
        BrowserAudio(false);
#endif
}

void SdlAudio::PlayTrack(std::size_t index)
{
    m_track = index;
    if (m_music)
    {
        Mix_FreeMusic(m_music);
        m_music = nullptr;
    }
    m_music = Mix_LoadMUS(m_playlist[index].c_str());
    if (!m_music || Mix_PlayMusic(m_music, 1) != 0)
    {
        Log::Warning("music {}: {}; the music stops", m_playlist[index], Mix_GetError());
        m_musicOn = false;
        return;
    }
    BrowserAudio(true);
}

} // namespace engine::sdl
