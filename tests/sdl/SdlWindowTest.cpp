// The window on SDL's dummy video driver: letterbox mapping, clicks through the bars and the scale,
// minimise / restore as pause / resume, close as quit.

#include "SdlTestSupport.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlWindowBackend.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <vector>

using namespace engine;
using namespace engine::sdl;

namespace
{

TEST(LetterboxTest, FitsTheCanvasAndMapsBothWays)
{
    // Table of window sizes: scale, bars, and a round trip of a canvas point.
    struct Case
    {
        int w, h;
        float scale, offsetX, offsetY;
    };
    const Case cases[] = {
        {720, 1280, 1.0f, 0.0f, 0.0f},    // exact
        {360, 640, 0.5f, 0.0f, 0.0f},     // smaller, same shape
        {1440, 1280, 1.0f, 360.0f, 0.0f}, // wide: bars left and right
        {720, 1480, 1.0f, 0.0f, 100.0f},  // tall: bars top and bottom
        {1000, 1000, 1000.0f / 1280.0f, (1000.0f - 720.0f * 1000.0f / 1280.0f) / 2.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        Letterbox box(c.w, c.h);
        EXPECT_FLOAT_EQ(box.Scale(), c.scale);
        EXPECT_FLOAT_EQ(box.OffsetX(), c.offsetX);
        EXPECT_FLOAT_EQ(box.OffsetY(), c.offsetY);
        Vec2 back = box.ToCanvas(box.ToWindow(Vec2{123, 456}).x, box.ToWindow(Vec2{123, 456}).y);
        EXPECT_NEAR(back.x, 123.0f, 1e-3f);
        EXPECT_NEAR(back.y, 456.0f, 1e-3f);
        EXPECT_FALSE(box.OnCanvas(c.offsetX - 1.0f, c.offsetY + 10.0f) && c.offsetX > 0.0f);
    }
}

class SdlWindowTest : public sdltest::SdlTest
{
protected:
    void SetUp() override
    {
        SdlTest::SetUp();
        GameObject* canvas = MakeCanvas();
        GameObject* btn = MakeBox("Btn", canvas, 100, 100, 200, 100);
        btn->AddComponent<Image>();
        btn->AddComponent<Button>()->AddListener([this] { ++clicks; });
    }
    std::unique_ptr<SdlWindowBackend> Open(int w, int h)
    {
        std::string error;
        WindowOptions options;
        options.width = w;
        options.height = h;
        options.software = true;
        auto window = SdlWindowBackend::Create(options, &error);
        EXPECT_NE(window, nullptr) << error;
        return window;
    }
    static void Click(SdlWindowBackend& window, int x, int y)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        window.HandleEvent(e);
        e.type = SDL_MOUSEBUTTONUP;
        window.HandleEvent(e);
    }
    static void WindowEvent(SdlWindowBackend& window, Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        window.HandleEvent(e);
    }
    int clicks = 0;
};

TEST_F(SdlWindowTest, ClicksGoThroughTheLetterbox)
{
    // An 800 x 800 window shows the canvas at 0.625 with 175-pixel bars on both sides: the button at
    // canvas (100..300, 100..200) sits at window (237.5..362.5, 62.5..125).
    auto window = Open(800, 800);
    ASSERT_NE(window, nullptr);
    EXPECT_FLOAT_EQ(window->Box().Scale(), 0.625f);
    EXPECT_FLOAT_EQ(window->Box().OffsetX(), 175.0f);
    Click(*window, 250, 70);
    EXPECT_EQ(clicks, 1);
    Click(*window, 110, 70); // on the button's canvas x without the bar: misses
    Click(*window, 370, 70); // just right of it
    EXPECT_EQ(clicks, 1);
    Click(*window, 360, 120);
    EXPECT_EQ(clicks, 2);
}

TEST_F(SdlWindowTest, MinimiseRestoreAndClose)
{
    // Minimising pauses the application once, restoring resumes it, closing asks to quit.
    auto window = Open(450, 800);
    ASSERT_NE(window, nullptr);
    std::vector<bool> pauses;
    Runtime::App().AddPauseListener([&](bool paused) { pauses.push_back(paused); });
    WindowEvent(*window, SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(window->Minimised());
    WindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
    WindowEvent(*window, SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Runtime::App().QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    window->HandleEvent(quit);
    EXPECT_TRUE(Runtime::App().QuitRequested());
}

// The window's pixels as they are on screen.
std::vector<Uint32> WindowPixels(SDL_Window* window)
{
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    std::vector<Uint32> pixels;
    if (!surface || surface->format->BytesPerPixel != 4)
        return pixels;
    for (int y = 0; y < surface->h; ++y)
    {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        pixels.insert(pixels.end(), row, row + surface->w);
    }
    return pixels;
}

TEST_F(SdlWindowTest, OnlyWhatChangedIsDrawnAndAPartMatchesAWholeFrame)
{
    // A still screen draws once; a bar that moves less than a pixel draws nothing; one that moves
    // draws its part alone, and the window then shows what a whole new frame shows; an object hidden
    // redraws the whole window.
    auto window = Open(450, 800);
    ASSERT_NE(window, nullptr);
    GameObject* canvas = GameObject::Find("Canvas");
    auto* bar = MakeBox("Bar", canvas, 100, 400, 400, 40)->AddComponent<Image>();
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    GameObject* caption = MakeBox("Caption", canvas, 100, 600, 400, 40);
    caption->AddComponent<Label>()->SetText("still");
    Engine::SetBackend(window.get());
    auto frame = [] { Engine::Frame(1.0f / 30.0f); };

    frame();
    frame();
    EXPECT_EQ(window->DrawnFrames(), 1);
    bar->SetFillAmount(0.5005f); // 0.1 pixel at this scale
    frame();
    EXPECT_EQ(window->DrawnFrames(), 1);

    bar->SetFillAmount(0.8f);
    frame();
    EXPECT_EQ(window->DrawnFrames(), 2);
    EXPECT_EQ(window->PartFrames(), 1);
    const std::vector<Uint32> afterPart = WindowPixels(window->Window());
    WindowEvent(*window, SDL_WINDOWEVENT_EXPOSED);
    frame();
    EXPECT_EQ(window->DrawnFrames(), 3);
    EXPECT_EQ(window->PartFrames(), 1);
    ASSERT_FALSE(afterPart.empty());
    EXPECT_TRUE(afterPart == WindowPixels(window->Window())) << "the part drawn differs from a whole frame";

    caption->SetActive(false);
    frame();
    EXPECT_EQ(window->DrawnFrames(), 4);
    EXPECT_EQ(window->PartFrames(), 1);
    Engine::SetBackend(nullptr);
}

TEST_F(SdlWindowTest, FramesDrawThroughTheBackend)
{
    // The frame loop draws through the window: texts are rendered on the first frame only.
    auto window = Open(450, 800);
    ASSERT_NE(window, nullptr);
    MakeBox("Caption", GameObject::Find("Canvas"), 0, 0, 300, 40)->AddComponent<Label>()->SetText("hello");
    Engine::SetBackend(window.get());
    Engine::Frame(1.0f / 30.0f);
    Engine::Frame(1.0f / 30.0f);
    Engine::SetBackend(nullptr);
    EXPECT_EQ(window->Renderer().Texts().RenderCount(), 1);
}

TEST_F(SdlWindowTest, SoftwareWindowShowsTheFrameAtEverySize)
{
    // A window without GPU draws through the software compositor: the white button shows at its
    // letterboxed place and the bars stay black, before and after the window is resized (the frame
    // follows the new output size).
    auto window = Open(800, 800);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Renderer().Software(), nullptr);
    SDL_Renderer* renderer = SDL_GetRenderer(window->Window());
    ASSERT_NE(renderer, nullptr);
    auto pixel = [&](int x, int y)
    {
        Uint32 p = 0;
        const SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ARGB8888, &p, 4), 0) << SDL_GetError();
        return p & 0xffffffu;
    };
    struct Case
    {
        int w, h;
        int buttonX, buttonY; // the button's middle, canvas (200, 150), in window pixels
        int barX, barY;
    };
    // 800 x 800: scale 0.625, bars 175 wide; 1000 x 500: scale 500 / 1280, bars 359.4 wide.
    const Case cases[] = {{800, 800, 300, 94, 100, 400}, {1000, 500, 437, 59, 200, 250}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_SetWindowSize(window->Window(), c.w, c.h);
        WindowEvent(*window, SDL_WINDOWEVENT_SIZE_CHANGED);
        window->Draw();
        EXPECT_EQ(pixel(c.buttonX, c.buttonY), 0xffffffu) << "the button";
        EXPECT_EQ(pixel(c.barX, c.barY), 0u) << "the bar";
        window->Present();
    }
}

} // namespace
