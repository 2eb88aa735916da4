// The window on SDL's dummy video driver: letterbox mapping, clicks through the bars and the scale,
// minimise / restore as pause / resume, close as quit.

#include "SdlTestSupport.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/PointerHover.h"
#include "engine/Runtime.h"
#include "engine/sdl/SdlWindowBackend.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <optional>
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

TEST(LetterboxTest, FontsAreRasterisedAtTheOutputsPixelScale)
{
    // Table of outputs: the design size, a window of 450 x 800 points, a 2x high-DPI window of the same
    // points (900 x 1600 pixels), a 3x one, and a thumbnail that would round a font to nothing.
    struct Case
    {
        int w, h;
        float fontSize;
        int pixels;
    };
    const Case cases[] = {
        {720, 1280, 28.0f, 28},  {450, 800, 28.0f, 18},    {900, 1600, 28.0f, 35},
        {1440, 2560, 28.0f, 56}, {2160, 3840, 38.0f, 114}, {36, 64, 5.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(Letterbox(c.w, c.h).FontPixels(c.fontSize), c.pixels);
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
        // The window opens fitted to the dummy display (1024 x 768); the cases want their own size.
        if (window)
        {
            SDL_SetWindowSize(window->Window(), w, h);
            WindowEvent(*window, SDL_WINDOWEVENT_SIZE_CHANGED);
        }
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

TEST_F(SdlWindowTest, MouseMovesReachThePointerHover)
{
    // The mouse resting over the button (window 125, 94 is canvas 200, 150 at this size) is a hover
    // on it; leaving the window ends it.
    auto window = Open(450, 800);
    ASSERT_NE(window, nullptr);
    PointerHover::Reset();
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 125;
    move.motion.y = 94;
    window->HandleEvent(move);
    PointerHover::Tick(0.3f);
    PointerHover::Tick(0.3f);
    ASSERT_NE(PointerHover::Current().target, nullptr);
    EXPECT_EQ(PointerHover::Current().target->Name(), "Btn");
    EXPECT_FLOAT_EQ(PointerHover::Current().seconds, 0.6f);
    WindowEvent(*window, SDL_WINDOWEVENT_LEAVE);
    PointerHover::Tick(0.3f);
    EXPECT_EQ(PointerHover::Current().target, nullptr);
    PointerHover::Reset();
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
    // draws its part alone, and the window then shows what a whole new frame shows; so does an object
    // hidden or shown (its area alone), over and under the bar.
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

    // The badge overlaps the bar and comes after it in the tree.
    GameObject* badge = MakeBox("Badge", canvas, 300, 380, 80, 80);
    badge->AddComponent<Image>()->SetColor(Color{230, 50, 50, 255});
    badge->SetActive(false);
    frame();
    EXPECT_EQ(window->DrawnFrames(), 3);
    struct Step
    {
        const char* what;
        GameObject* object;
        bool active;
    };
    int drawn = 3;
    int parts = 1;
    for (const Step& step : {Step{"caption hidden", caption, false}, Step{"badge shown", badge, true},
                             Step{"badge hidden", badge, false}, Step{"caption shown", caption, true}})
    {
        step.object->SetActive(step.active);
        frame();
        EXPECT_EQ(window->DrawnFrames(), ++drawn) << step.what;
        EXPECT_EQ(window->PartFrames(), ++parts) << step.what;
        const std::vector<Uint32> part = WindowPixels(window->Window());
        WindowEvent(*window, SDL_WINDOWEVENT_EXPOSED);
        frame();
        ++drawn;
        EXPECT_TRUE(part == WindowPixels(window->Window()))
            << step.what << ": the part differs from a whole frame";
    }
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

TEST(WindowPlacementTest, RememberedPlacesStayOnADisplayThatExists)
{
    // Scenario: one 1920 x 1080 display at the origin (its bottom 40 points a panel) and, in some cases,
    // a 1280 x 1024 one to its right. The window's remembered place comes back as it was when it still
    // fits; a place on a display since unplugged, or one that hangs off an edge, comes onto a display
    // whole; a window larger than its display shrinks to it, never below the minimum.
    using Rect = WindowPlacement::Rect;
    const Rect main{0, 0, 1920, 1040};
    const Rect right{1920, 0, 1280, 1024};
    const Rect fallback{0, 0, 450, 800};
    struct Case
    {
        const char* what;
        std::optional<Rect> wanted;
        std::vector<Rect> displays;
        Rect placed;
    };
    const Case cases[] = {
        {"fits as it was", Rect{100, 120, 450, 800}, {main}, {100, 120, 450, 800}},
        {"on the second display", Rect{2500, 100, 450, 800}, {main, right}, {2500, 100, 450, 800}},
        {"second display unplugged", Rect{2500, 100, 450, 800}, {main}, {735, 120, 450, 800}},
        {"far above and left", Rect{-3000, -3000, 450, 800}, {main}, {735, 120, 450, 800}},
        {"hangs off the right edge", Rect{1700, 100, 450, 800}, {main}, {1470, 100, 450, 800}},
        {"hangs below into the panel", Rect{100, 600, 450, 800}, {main}, {100, 240, 450, 800}},
        {"mostly on the second display", Rect{1800, 50, 450, 800}, {main, right}, {1920, 50, 450, 800}},
        {"taller than the display", Rect{10, 10, 450, 1400}, {main}, {10, 0, 450, 1040}},
        {"smaller than the minimum", Rect{10, 10, 50, 60}, {main}, {10, 10, 180, 320}},
        {"nothing remembered", std::nullopt, {main, right}, {735, 120, 450, 800}},
        {"nothing remembered, small display", std::nullopt, {Rect{0, 0, 1024, 768}}, {287, 0, 450, 768}},
        {"no display known", Rect{-3000, 5, 450, 800}, {}, {-3000, 5, 450, 800}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Rect placed = WindowPlacement::Fit(c.wanted, fallback, c.displays, 180, 320);
        EXPECT_EQ(placed.x, c.placed.x);
        EXPECT_EQ(placed.y, c.placed.y);
        EXPECT_EQ(placed.width, c.placed.width);
        EXPECT_EQ(placed.height, c.placed.height);
    }
}

TEST_F(SdlWindowTest, OpensWhereItWasLeftAndReportsItsOwnPlaceOnly)
{
    // Scenario: a window remembered on a display since unplugged opens whole on the dummy display
    // (1024 x 768), reports where it went; a move is reported, while full screen is not a place to
    // come back to, and leaving full screen brings back the window's own size and place.
    std::vector<WindowPlacement::Rect> reported;
    WindowOptions options;
    options.software = true;
    options.placement = WindowPlacement::Rect{3000, 200, 400, 640};
    options.onPlacementChanged = [&](const WindowPlacement::Rect& place) { reported.push_back(place); };
    std::string error;
    auto window = SdlWindowBackend::Create(options, &error);
    ASSERT_NE(window, nullptr) << error;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window->Window(), &x, &y);
    SDL_GetWindowSize(window->Window(), &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{312, 64, 400, 640}));

    window->RememberPlacement();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), (WindowPlacement::Rect{312, 64, 400, 640}));
    window->RememberPlacement(); // unchanged: not reported again
    EXPECT_EQ(reported.size(), 1u);

    SDL_SetWindowPosition(window->Window(), 20, 30);
    WindowEvent(*window, SDL_WINDOWEVENT_MOVED);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported.back(), (WindowPlacement::Rect{20, 30, 400, 640}));

    window->SetFullScreen(true);
    EXPECT_TRUE(window->IsFullScreen());
    WindowEvent(*window, SDL_WINDOWEVENT_SIZE_CHANGED);
    window->RememberPlacement();
    EXPECT_EQ(reported.size(), 2u) << "the full screen size was remembered as the window's own";

    window->SetFullScreen(false);
    EXPECT_FALSE(window->IsFullScreen());
    SDL_GetWindowPosition(window->Window(), &x, &y);
    SDL_GetWindowSize(window->Window(), &w, &h);
    EXPECT_EQ((std::vector<int>{x, y, w, h}), (std::vector<int>{20, 30, 400, 640}));
}

TEST_F(SdlWindowTest, OpensFullScreenWhenAsked)
{
    // Scenario: the player left the game full screen: the window opens so, at the display's size.
    WindowOptions options;
    options.software = true;
    options.fullScreen = true;
    std::string error;
    auto window = SdlWindowBackend::Create(options, &error);
    ASSERT_NE(window, nullptr) << error;
    EXPECT_TRUE(window->IsFullScreen());
    int w = 0, h = 0;
    SDL_GetWindowSize(window->Window(), &w, &h);
    EXPECT_EQ((std::vector<int>{w, h}), (std::vector<int>{1024, 768}));
}

} // namespace
