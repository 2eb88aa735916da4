#pragma once
// Pieces shared by the widget, layout and script tests: a fixture that also resets the widget
// statics (sprites, audio, input focus, pointer), a canvas helper, and tiny PNG headers in a temporary
// asset folder.

#include "EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

#include <filesystem>
#include <string>

namespace enginetest
{

class WidgetTest : public EngineTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A root "Canvas" over the whole 720 x 1280 canvas in the active scene.
    engine::GameObject* MakeCanvas();
    // A child with a fixed rectangle: top-left corner (x, y) and size, in canvas units.
    static engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, float x, float y,
                                       float w, float h);
    // Points the assets at a fresh temporary folder (plus nothing else) and returns it.
    const std::filesystem::path& UseTempAssets();
    // Writes the first bytes of a PNG of that size at <asset folder>/<relative>.png: enough for the
    // sprite loader, which reads the header only.
    void WritePngHeader(const std::string& relative, int width, int height);
    // Writes a file under the temporary asset folder.
    void WriteAsset(const std::string& relative, const std::string& text);

private:
    std::unique_ptr<TempDir> m_assets;
};

} // namespace enginetest
