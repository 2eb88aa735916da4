// The tree drawn by the software compositor: the same picture as SDL's renderer calls draw, in every
// target format, and its sprite cache working frame to frame (a still frame makes nothing ready,
// sprites out of view are never made ready, a changed size or tint makes one new entry).

#include "SdlTestSupport.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollList.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/SoftwarePainter.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>

using namespace engine;
using namespace engine::sdl;

namespace
{

class SoftwarePathTest : public sdltest::SdlTest
{
protected:
    void SetUp() override
    {
        SdlTest::SetUp();
        m_libraries = SdlLibraries::Acquire();
        ASSERT_TRUE(m_libraries);
        m_font = FontLocator::FindChineseFont();
        ASSERT_TRUE(m_font.has_value());
    }
    void TearDown() override
    {
        if (m_libraries)
            SdlLibraries::Release();
        SdlTest::TearDown();
    }

    // A screen with one of everything the renderer draws: a stretched background, a translucent
    // cover, a 9-slice panel with distinct border colours, a tinted half-transparent sprite, a bar
    // filled to 37 %, a pressed button, a scroll list cutting its row, and a label.
    void BuildScreen()
    {
        WriteSolidPng("Image/bg", 8, 8, 0x3050A0FF);
        WritePanelPng("Image/panel");
        WriteSolidPng("Image/dot", 5, 5, 0xFFFFFFC0);
        GameObject* canvas = MakeCanvas();
        MakeBox("Bg", canvas, 0, 0, 720, 1280)->AddComponent<Image>()->SetSpritePath("Image/bg");
        MakeBox("Cover", canvas, 0, 600, 720, 400)->AddComponent<Image>()->SetColor({0, 0, 0, 100});
        auto* panel = MakeBox("Panel", canvas, 40, 40, 400, 300)->AddComponent<Image>();
        panel->SetSpritePath("Image/panel");
        panel->SetSlice({4, 4, 4, 4});
        auto* dot = MakeBox("Dot", canvas, 500, 60, 120, 90)->AddComponent<Image>();
        dot->SetSpritePath("Image/dot");
        dot->SetColor({255, 128, 0, 200});
        auto* bar = MakeBox("Bar", canvas, 60, 400, 600, 30)->AddComponent<Image>();
        bar->SetSpritePath("Image/bg");
        bar->SetColor({255, 60, 60, 255});
        bar->SetFillMethod(FillMethod::Horizontal);
        bar->SetFillAmount(0.37f);
        GameObject* btn = MakeBox("Btn", canvas, 60, 460, 200, 80);
        btn->AddComponent<Image>()->SetColor({240, 240, 240, 255});
        btn->AddComponent<Button>()->SetPressed(true);
        GameObject* list = MakeBox("List", canvas, 300, 700, 300, 200);
        list->AddComponent<ScrollList>();
        auto* row = MakeBox("Row", list, 20, 100, 260, 300)->AddComponent<Image>();
        row->SetSpritePath("Image/panel");
        row->SetSlice({4, 4, 4, 4});
        auto* label = MakeBox("Text", canvas, 0, 1100, 720, 100)->AddComponent<Label>();
        label->SetText("十倍 Tenfold 123");
        label->SetFontSize(56);
        label->SetColor({255, 230, 90, 255});
    }

    // A 12 x 12 panel sprite: red corners, green edges, a translucent blue middle.
    void WritePanelPng(const std::string& spritePath)
    {
        WriteSolidPng(spritePath, 12, 12, 0); // makes the folder and the asset root
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 12, 12, 32, SDL_PIXELFORMAT_RGBA32);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
            {
                const bool edgeX = x < 4 || x >= 8, edgeY = y < 4 || y >= 8;
                const Uint32 p = edgeX && edgeY   ? SDL_MapRGBA(s->format, 220, 30, 30, 255)
                                 : edgeX || edgeY ? SDL_MapRGBA(s->format, 30, 200, 30, 255)
                                                  : SDL_MapRGBA(s->format, 40, 40, 230, 150);
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = p;
            }
        ASSERT_EQ(IMG_SavePNG(s, (Temp() / (spritePath + ".png")).string().c_str()), 0);
        SDL_FreeSurface(s);
    }

    // The tree drawn into a new 720 x 1280 surface of `format` by the software compositor.
    SDL_Surface* DrawToSurface(Uint32 format)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, format);
        TreeRenderer tree(surface, *m_font);
        tree.Draw(Letterbox(720, 1280));
        return surface;
    }

    // The tree drawn by SDL's software renderer through renderer calls.
    SDL_Surface* DrawWithRendererCalls()
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        {
            TreeRenderer tree(renderer, *m_font, TreeRenderer::Path::RendererCalls);
            EXPECT_EQ(tree.Software(), nullptr);
            tree.Draw(Letterbox(720, 1280));
            SDL_RenderFlush(renderer);
        }
        SDL_DestroyRenderer(renderer);
        return surface;
    }

    std::optional<FontFile> m_font;
    bool m_libraries = false;
};

// Largest difference of any colour channel between the two surfaces at (x, y).
int ChannelDifference(SDL_Surface* a, SDL_Surface* b, int x, int y)
{
    const unsigned pa = sdltest::PixelAt(a, x, y), pb = sdltest::PixelAt(b, x, y);
    int worst = 0;
    for (int shift : {8, 16, 24})
        worst = std::max(
            worst, std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff)));
    return worst;
}

TEST_F(SoftwarePathTest, DrawsWhatTheRendererCallsDraw)
{
    // The screen above through SDL's software renderer and through the compositor: the pictures agree
    // pixel for pixel to within rounding.
    BuildScreen();
    SDL_Surface* reference = DrawWithRendererCalls();
    SDL_Surface* fast = DrawToSurface(SDL_PIXELFORMAT_ARGB8888);
    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < 1280; ++y)
        for (int x = 0; x < 720; ++x)
            if (const int d = ChannelDifference(reference, fast, x, y); d > worst)
            {
                worst = d;
                worstX = x;
                worstY = y;
            }
    EXPECT_LE(worst, 3) << "at " << worstX << "," << worstY;
    // Spots that show each feature, with their expected colours worked out by hand.
    using sdltest::PixelAt;
    EXPECT_EQ(PixelAt(fast, 10, 10), 0x3050A0FFu) << "background";
    EXPECT_EQ(PixelAt(fast, 41, 41), 0xDC1E1EFFu) << "panel corner keeps its colour";
    EXPECT_EQ(PixelAt(fast, 200, 41), 0x1EC81EFFu) << "panel top edge";
    EXPECT_EQ(PixelAt(fast, 100, 415), 0x301225FFu) << "bar inside its fill, tinted (255, 60, 60)";
    EXPECT_EQ(PixelAt(fast, 400, 415), 0x3050A0FFu) << "bar beyond its fill";
    EXPECT_LE(ChannelDifference(fast, reference, 320, 650), 1) << "translucent cover";
    EXPECT_NE(PixelAt(fast, 400, 850), PixelAt(fast, 100, 850)) << "the row inside the list";
    EXPECT_EQ(PixelAt(fast, 400, 950), PixelAt(fast, 100, 950)) << "the row cut at the list's bottom";
    SDL_FreeSurface(reference);
    SDL_FreeSurface(fast);
}

TEST_F(SoftwarePathTest, EveryTargetFormatGetsTheSamePicture)
{
    // The compositor draws straight into ARGB8888 and RGBA32 surfaces and through a staging surface into
    // others (no alpha, alpha in the low byte): the colours are identical everywhere.
    BuildScreen();
    SDL_Surface* argb = DrawToSurface(SDL_PIXELFORMAT_ARGB8888);
    for (Uint32 format : {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_BGRA8888})
    {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* other = DrawToSurface(format);
        int different = 0;
        for (int y = 0; y < 1280; y += 3)
            for (int x = 0; x < 720; ++x)
                different +=
                    (sdltest::PixelAt(argb, x, y) >> 8) != (sdltest::PixelAt(other, x, y) >> 8) ? 1 : 0;
        EXPECT_EQ(different, 0);
        SDL_FreeSurface(other);
    }
    SDL_FreeSurface(argb);
}

TEST_F(SoftwarePathTest, SpritesAreMadeReadyOncePerSizeAndTint)
{
    // Frame one makes an entry for each sprite drawn at another size than its own, except the list row
    // scrolled out of view; a still second frame makes none; resizing one image or changing its tint
    // makes exactly one more; a fade (tint alpha) makes none.
    WriteSolidPng("Image/a", 4, 4, 0xFF0000FF);
    WriteSolidPng("Image/b", 4, 4, 0x00FF00FF);
    GameObject* canvas = MakeCanvas();
    auto* a = MakeBox("A", canvas, 0, 0, 100, 50)->AddComponent<Image>();
    a->SetSpritePath("Image/a");
    MakeBox("Own", canvas, 0, 100, 4, 4)->AddComponent<Image>()->SetSpritePath("Image/b");
    GameObject* list = MakeBox("List", canvas, 0, 200, 300, 100);
    list->AddComponent<ScrollList>();
    MakeBox("Hidden", list, 0, 400, 300, 80)->AddComponent<Image>()->SetSpritePath("Image/b");
    MakeBox("Shown", list, 0, 0, 300, 80)->AddComponent<Image>()->SetSpritePath("Image/b");

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    {
        TreeRenderer tree(surface, *m_font);
        ASSERT_NE(tree.Software(), nullptr);
        const ScaledSpriteCache& scaled = tree.Software()->Scaled();
        const Letterbox box(720, 1280);
        tree.Draw(box);
        EXPECT_EQ(scaled.ComposeCount(), 2) << "A and the shown row";
        tree.Draw(box);
        EXPECT_EQ(scaled.ComposeCount(), 2) << "a still frame";
        a->Owner().Transform().sizeDelta = {120, 50};
        tree.Draw(box);
        EXPECT_EQ(scaled.ComposeCount(), 3) << "A resized";
        a->SetColor({255, 255, 0, 255});
        tree.Draw(box);
        EXPECT_EQ(scaled.ComposeCount(), 4) << "A tinted";
        a->SetColor({255, 255, 0, 90});
        tree.Draw(box);
        EXPECT_EQ(scaled.ComposeCount(), 4) << "A fading";
        EXPECT_EQ(tree.Software()->Sprites().DecodeCount(), 2) << "each file decoded once";
    }
    SDL_FreeSurface(surface);
}

} // namespace
