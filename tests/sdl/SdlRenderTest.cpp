// Drawing the tree with the software renderer: the text cache (a still frame renders no text) and
// headless screenshots (design size, sprites, fills, 9-slice, darkened buttons, clipping).

#include "SdlTestSupport.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/ScrollList.h"
#include "engine/sdl/FontLocator.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/sdl/TreeRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdint>
#include <fstream>
#include <utility>
#include <vector>

using namespace engine;
using namespace engine::sdl;

namespace
{

class SdlRenderTest : public sdltest::SdlTest
{
protected:
    // A screenshot of the current tree, loaded back; the test fails when none was written.
    SDL_Surface* Shoot(int scale = 1)
    {
        std::string error;
        std::filesystem::path file = Temp() / "shots" / "screen.png";
        std::filesystem::create_directories(file.parent_path());
        EXPECT_TRUE(Screenshot::Save(file, &error, scale)) << error;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded)
            return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }
};

TEST_F(SdlRenderTest, FontWithChineseGlyphsIsFound)
{
    // The machine's font set (fonts-noto-cjk) gives a font that covers Chinese.
    std::string error;
    auto font = FontLocator::FindChineseFont(&error);
    ASSERT_TRUE(font.has_value()) << error;
    EXPECT_TRUE(std::filesystem::exists(font->path)) << font->path;
}

TEST_F(SdlRenderTest, StillFrameRendersNoText)
{
    // Frame one renders each label once; an unchanged second frame renders none; changing one label
    // renders only that one; a hidden label renders nothing.
    auto font = FontLocator::FindChineseFont();
    ASSERT_TRUE(font.has_value());
    ASSERT_TRUE(SdlLibraries::Acquire());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        GameObject* canvas = MakeCanvas();
        Label* gold = MakeBox("Gold", canvas, 0, 0, 300, 50)->AddComponent<Label>();
        gold->SetText("1,234");
        MakeBox("Title", canvas, 0, 60, 300, 50)->AddComponent<Label>()->SetText("金牌经纪人");
        MakeBox("Name", canvas, 0, 120, 300, 50)->AddComponent<Label>()->SetText("Player");
        GameObject* hidden = MakeBox("Hidden", canvas, 0, 180, 300, 50);
        hidden->AddComponent<Label>()->SetText("never drawn");
        hidden->SetActive(false);

        TreeRenderer tree(renderer, *font);
        Letterbox box(720, 1280);
        tree.Draw(box);
        EXPECT_EQ(tree.Texts().RenderCount(), 3);
        tree.Draw(box);
        EXPECT_EQ(tree.Texts().RenderCount(), 3) << "a still frame renders no text";
        gold->SetText("1,235");
        tree.Draw(box);
        EXPECT_EQ(tree.Texts().RenderCount(), 4);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SdlLibraries::Release();
}

TEST_F(SdlRenderTest, HeadlessScreenshotDrawsTheTree)
{
    // A blue background sprite, a red bar filled to half, a 9-slice panel, a pressed white button
    // (darkened), a scroll list clipping a child that sticks out, and a label: the PNG has the design
    // size and each thing where it belongs.
    WriteSolidPng("Image/bg", 8, 8, 0x0000FFFF);
    WriteSolidPng("Image/bar", 16, 4, 0xFF0000FF);
    GameObject* canvas = MakeCanvas();
    GameObject* bg = MakeBox("Bg", canvas, 0, 0, 720, 1280);
    ASSERT_TRUE(bg->AddComponent<Image>()->SetSpritePath("Image/bg"));
    auto* bar = MakeBox("Bar", canvas, 100, 100, 400, 40)->AddComponent<Image>();
    ASSERT_TRUE(bar->SetSpritePath("Image/bar"));
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.5f);
    auto* panel = MakeBox("Panel", canvas, 100, 200, 300, 200)->AddComponent<Image>();
    panel->SetSpritePath("Image/bar");
    panel->SetSlice({4, 1, 4, 1});
    GameObject* btn = MakeBox("Btn", canvas, 100, 500, 200, 100);
    btn->AddComponent<Image>()->SetColor(Color::White());
    btn->AddComponent<Button>()->SetPressed(true);
    GameObject* list = MakeBox("List", canvas, 400, 500, 200, 100);
    list->AddComponent<ScrollList>();
    MakeBox("Row", list, 0, 0, 200, 400)->AddComponent<Image>()->SetColor({0, 255, 0, 255});
    auto* label = MakeBox("Text", canvas, 0, 900, 720, 100)->AddComponent<Label>();
    label->SetText("十倍 Tenfold");
    label->SetFontSize(64);
    label->SetColor({255, 255, 0, 255});

    SDL_Surface* shot = Shoot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 1280);
    using sdltest::PixelAt;
    EXPECT_EQ(PixelAt(shot, 10, 10), 0x0000FFFFu) << "background sprite";
    EXPECT_EQ(PixelAt(shot, 150, 120), 0xFF0000FFu) << "filled half of the bar";
    EXPECT_EQ(PixelAt(shot, 450, 120), 0x0000FFFFu) << "empty half of the bar shows the background";
    EXPECT_EQ(PixelAt(shot, 250, 300), 0xFF0000FFu) << "9-slice panel middle";
    const unsigned pressed = PixelAt(shot, 150, 550);
    EXPECT_LT(pressed >> 24, 255u) << "pressed button is darker than white";
    EXPECT_GT(pressed >> 24, 100u);
    EXPECT_EQ(PixelAt(shot, 500, 550), 0x00FF00FFu) << "row inside the list";
    EXPECT_EQ(PixelAt(shot, 500, 700), 0x0000FFFFu) << "row below the list is clipped";
    int yellow = 0;
    for (int x = 0; x < 720; ++x)
        yellow += PixelAt(shot, x, 950) == 0xFFFF00FFu ? 1 : 0;
    EXPECT_GT(yellow, 20) << "the label's glyphs";
    SDL_FreeSurface(shot);
}

TEST_F(SdlRenderTest, ScreenshotIntoAnUnwritablePlaceFails)
{
    // A path under a file cannot be created: false, with the file named in the message.
    MakeCanvas();
    std::filesystem::path blocker = Temp() / "blocker";
    std::ofstream(blocker) << "x";
    std::string error;
    EXPECT_FALSE(Screenshot::Save(blocker / "shot.png", &error));
    EXPECT_NE(error.find("shot.png"), std::string::npos) << error;
}

TEST_F(SdlRenderTest, ScreenshotInAMissingFolderFailsAndCreatesNoFolder)
{
    // Scenario: a screenshot into a folder that does not exist. It used to create the folders; a typo
    // in the path must be an error instead.
    MakeCanvas();
    const std::filesystem::path missing = Temp() / "no" / "such";
    std::string error;
    EXPECT_FALSE(Screenshot::Save(missing / "shot.png", &error));
    EXPECT_NE(error.find("no folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(Temp() / "no"));
}

TEST_F(SdlRenderTest, ScreenshotOnAFullDiskFails)
{
    // Scenario: the device takes no byte (/dev/full, as a full disk). The save used to report success
    // with nothing written; it must fail and say the file was not written whole.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this machine";
    MakeCanvas();
    std::string error;
    EXPECT_FALSE(Screenshot::Save("/dev/full", &error));
    EXPECT_NE(error.find("cannot write the whole file"), std::string::npos) << error;
}

// The topmost and bottommost rows holding a pixel of `rgba` (opaque), within x0..x1; {-1, -1} for none.
std::pair<int, int> InkRows(SDL_Surface* shot, int x0, int x1, std::uint32_t rgba)
{
    std::pair<int, int> rows{-1, -1};
    for (int y = 0; y < shot->h; ++y)
        for (int x = x0; x < x1; ++x)
            if (sdltest::PixelAt(shot, x, y) == rgba)
            {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
    return rows;
}

TEST_F(SdlRenderTest, TwiceTheScaleRastersTextsAtTwiceThePixelSize)
{
    // Scenario: a yellow 40-unit label over a black screen, drawn as a 2x high-DPI display shows it. The
    // picture is 1440 x 2560, the font is opened at 80 pixels (not at 40 and scaled up), and the solid
    // ink of the glyphs spans twice the rows it spans at 1x.
    GameObject* canvas = MakeCanvas();
    MakeBox("Bg", canvas, 0, 0, 720, 1280)->AddComponent<Image>()->SetColor({0, 0, 0, 255});
    auto* label = MakeBox("Text", canvas, 0, 100, 720, 100)->AddComponent<Label>();
    label->SetText("Tenfold");
    label->SetFontSize(40);
    label->SetColor({255, 255, 0, 255});
    constexpr std::uint32_t YELLOW = 0xFFFF00FFu;

    SDL_Surface* one = Shoot(1);
    ASSERT_NE(one, nullptr);
    SDL_Surface* two = Shoot(2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->w, 1440);
    EXPECT_EQ(two->h, 2560);
    const auto [top1, bottom1] = InkRows(one, 0, one->w, YELLOW);
    const auto [top2, bottom2] = InkRows(two, 0, two->w, YELLOW);
    ASSERT_GE(top1, 0) << "no solid text at 1x";
    ASSERT_GE(top2, 0) << "no solid text at 2x";
    const int tall1 = bottom1 - top1 + 1;
    const int tall2 = bottom2 - top2 + 1;
    EXPECT_NEAR(tall2, 2 * tall1, 3) << "1x " << tall1 << " rows, 2x " << tall2;
    SDL_FreeSurface(one);
    SDL_FreeSurface(two);

    std::string why;
    auto font = FontLocator::FindChineseFont(&why);
    ASSERT_TRUE(font) << why;
    ASSERT_TRUE(SdlLibraries::Acquire(&why)) << why;
    {
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1440, 2560, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(target, nullptr);
        {
            TreeRenderer tree(target, *font);
            tree.Draw(Letterbox(1440, 2560));
            EXPECT_EQ(tree.Texts().PixelSizes(), std::vector<int>{80});
        }
        SDL_FreeSurface(target);
    }
    SdlLibraries::Release();
}

} // namespace
