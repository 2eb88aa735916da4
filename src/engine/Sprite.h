#pragma once
// A sprite as the engine knows it: the resource path it was loaded by ("Image/role3"), the file that
// holds its pixels and its size in pixels. Pixels are decoded only by the window backend; headless runs
// never touch them.

#include <filesystem>
#include <memory>
#include <string>

namespace engine
{

struct Sprite
{
    std::string path;           // resource path, without extension
    std::filesystem::path file; // the PNG file found for it
    int width = 0;
    int height = 0;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace engine
