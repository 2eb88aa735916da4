/*
 * Turns a resource path into a shared sprite record: the path is checked, its PNG located among
 * the assets and the size read from the file's first bytes. The outcome, null included, is stored
 * under the path as passed, so a repeated request touches no file until the map is emptied.
 * Sprites held elsewhere outlive that through their shared pointers.
 */
#include "engine/SpriteCache.h"

#include "engine/Runtime.h"
#include "engine/StaticResets.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <unordered_map>

namespace engine
{

namespace
{

std::unordered_map<std::string, SpritePtr>& Cache()
{
    static std::unordered_map<std::string, SpritePtr> cache;
    return cache;
}

[[maybe_unused]] const bool s_reset = StaticResets::Add(StaticResets::Layer::Engine, [] { Cache().clear(); });

bool IsSafeRelative(const std::string& path)
{
    // Parts are compared whole, so "a..b" passes while "a/../b" is refused.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos)
        return false;
    std::filesystem::path p(path);
    for (const auto& part : p)
        if (part == "..")
            return false;
    return true;
}

// Width and height from the IHDR chunk, which the PNG format puts first.
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height)
{
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // A file shorter than 24 bytes fails here, so the fixed indexes below stay inside data that
    // was really read.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size()))
        return false;
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[i] != SIGNATURE[i])
            return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R')
        return false;
    // Big-endian: the bytes 0, 0, 1, 0 give 256.
    auto be32 = [&](int at)
    {
        return (std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
               (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]);
    };
    width = static_cast<int>(be32(16));
    height = static_cast<int>(be32(20));
    // A size above the int range turns negative in the cast and is refused together with zero.
    return width > 0 && height > 0;
}

} // namespace

SpritePtr SpriteCache::Load(const std::string& path)
{
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end())
        return it->second;

    SpritePtr result;
    if (IsSafeRelative(path))
    {
        std::string relative = path.ends_with(".png") ? path : path + ".png";
        std::filesystem::path file = Runtime::Assets().Source().Locate(relative);
        int width = 0;
        int height = 0;
        if (!file.empty() && ReadPngSize(file, width, height))
        {
            auto sprite = std::make_shared<Sprite>();
            sprite->path = path;
            sprite->file = file;
            sprite->width = width;
            sprite->height = height;
            result = sprite;
        }
    }
    // Misses are stored too: a file added later is found only after Clear.
    cache.emplace(path, result);
    return result;
}

void SpriteCache::Clear()
{
    Cache().clear();
}

} // namespace engine
