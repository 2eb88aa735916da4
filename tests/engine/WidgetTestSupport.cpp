/*
 * Resets the process-wide widget state around each test and gives tests a canvas, boxes and
 * throwaway asset files. Set-up and tear-down both cancel the pointer and empty the sprite cache,
 * so nothing pressed or loaded carries over. File writing depends on UseTempAssets having run
 * first, since it creates the folder.
 */
#include "WidgetTestSupport.h"

#include "engine/AssetReader.h"
#include "engine/Audio.h"
#include "engine/InputField.h"
#include "engine/Scene.h"
#include "engine/SpriteCache.h"
#include "engine/UiInput.h"
#include "support/TestCanvas.h"

#include <fstream>

namespace enginetest
{

using namespace engine;

void WidgetTest::SetUp()
{
    EngineTest::SetUp();
    SpriteCache::Clear();
    Audio::Set(nullptr);
    UiInput::Cancel();
    if (InputField* f = InputField::Focused())
        f->Blur();
}

void WidgetTest::TearDown()
{
    UiInput::Cancel();
    SpriteCache::Clear();
    EngineTest::TearDown();
}

GameObject* WidgetTest::MakeCanvas()
{
    return TestCanvas::Make();
}

GameObject* WidgetTest::MakeBox(const std::string& name, GameObject* parent, float x, float y, float w,
                                float h)
{
    return TestCanvas::Box(name, parent, x, y, w, h);
}

const std::filesystem::path& WidgetTest::UseTempAssets()
{
    m_assets = std::make_unique<TempDir>();
    Runtime::SetAssets(std::make_shared<AssetReader>(
        std::make_shared<DiskAssetSource>(std::vector<std::filesystem::path>{m_assets->Path()})));
    // Sprites cached from the earlier asset source would otherwise still be served for the same
    // paths.
    SpriteCache::Clear();
    return m_assets->Path();
}

void WidgetTest::WritePngHeader(const std::string& relative, int width, int height)
{
    // Signature, chunk length 13 and "IHDR" fill bytes 0 to 15; the zeroed rest holds the two
    // sizes.
    unsigned char head[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (int i = 0; i < 4; ++i)
    {
        // PNG stores sizes big-endian: width 300 becomes 0, 0, 1, 44.
        head[16 + i] = static_cast<unsigned char>((width >> (24 - 8 * i)) & 0xff);
        head[20 + i] = static_cast<unsigned char>((height >> (24 - 8 * i)) & 0xff);
    }
    WriteAsset(relative + ".png", std::string(reinterpret_cast<const char*>(head), sizeof head));
}

void WidgetTest::WriteAsset(const std::string& relative, const std::string& text)
{
    std::filesystem::path file = m_assets->Path() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

} // namespace enginetest
