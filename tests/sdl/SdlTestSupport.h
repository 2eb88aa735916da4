#pragma once
// Shared pieces of the window backend tests: SDL runs on its dummy video and audio drivers (no display
// needed; an environment that sets SDL_VIDEODRIVER keeps its own), a fixture that resets the engine,
// and a canvas helper.

#include "engine/GameObject.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

struct SDL_Surface;

namespace sdltest
{

class SdlTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    engine::GameObject* MakeCanvas();
    static engine::GameObject* MakeBox(const std::string& name, engine::GameObject* parent, float x, float y,
                                       float w, float h);
    // A folder under the system's temporary folder, removed afterwards.
    const std::filesystem::path& Temp();
    // Uses Temp() as the only asset folder and writes a PNG of one colour there ("Image/x" ->
    // Temp()/Image/x.png).
    void WriteSolidPng(const std::string& spritePath, int w, int h, unsigned rgba);

private:
    std::unique_ptr<TempFolder> m_temp;
};

// The RGBA colour of a pixel of a 32-bit surface.
unsigned PixelAt(SDL_Surface* surface, int x, int y);

} // namespace sdltest
