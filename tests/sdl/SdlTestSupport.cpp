/*
 * Resets the engine's static state before and after each test and supplies canvas, asset and pixel
 * helpers. The first Temp() call creates the test's folder and makes it the asset root;
 * WriteSolidPng goes through it, so its sprites land where the asset reader looks. Colours go in
 * and come out as 0xRRGGBBAA.
 */
#include "SdlTestSupport.h"

#include "engine/AssetReader.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SpriteCache.h"
#include "engine/StaticResets.h"
#include "engine/UiInput.h"
#include "support/TestCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <cstring>

namespace sdltest
{

namespace
{
// Before any test touches SDL: no display, no sound card needed.
const bool g_drivers = []
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The 0 leaves a driver already set in the environment alone.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
} // namespace

using namespace engine;

void SdlTest::SetUp()
{
    (void)g_drivers;
    Log::SetConsole(false);
    StaticResets::ResetAll();
    UiInput::Cancel();
}

void SdlTest::TearDown()
{
    UiInput::Cancel();
    StaticResets::ResetAll();
    m_temp.reset();
}

GameObject* SdlTest::MakeCanvas()
{
    return TestCanvas::Make();
}

GameObject* SdlTest::MakeBox(const std::string& name, GameObject* parent, float x, float y, float w, float h)
{
    return TestCanvas::Box(name, parent, x, y, w, h);
}

const std::filesystem::path& SdlTest::Temp()
{
    // Made on first use: later calls keep both the folder and the installed asset reader.
    if (!m_temp)
    {
        m_temp = std::make_unique<TempFolder>();
        Runtime::SetAssets(std::make_shared<AssetReader>(
            std::make_shared<DiskAssetSource>(std::vector<std::filesystem::path>{m_temp->Path()})));
    }
    return m_temp->Path();
}

void SdlTest::WriteSolidPng(const std::string& spritePath, int w, int h, unsigned rgba)
{
    std::filesystem::path file = Temp() / (spritePath + ".png");
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    // For example, 0x3050A0FF splits into red 0x30, green 0x50, blue 0xA0 and alpha 0xFF.
    SDL_FillRect(s, nullptr,
                 SDL_MapRGBA(s->format, rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff));
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(s);
}

unsigned PixelAt(SDL_Surface* surface, int x, int y)
{
    Uint32 pixel = 0;
    SDL_LockSurface(surface);
    const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
    // Copies four bytes whatever the format, hence the 32-bit rule; rows step by pitch, which can
    // exceed width times 4.
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, sizeof pixel);
    SDL_UnlockSurface(surface);
    Uint8 r, g, b, a;
    // Formats without alpha give alpha 255 here.
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return (unsigned(r) << 24) | (unsigned(g) << 16) | (unsigned(b) << 8) | a;
}

} // namespace sdltest
