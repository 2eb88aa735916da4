#pragma once
// Sprite loading by resource path, the engine's "load a sprite from the application's resources".
// "Image/ui/bgLaunch" is the file "Image/ui/bgLaunch.png" under one of the asset roots (Runtime::Assets()).
// Only the PNG header is read, for the size; every sprite of a path is the same shared object.
//
// A missing or unreadable file gives null and logs nothing: the caller knows what the sprite was for
// and logs its own line (the layout loader names the layout file and object).

#include "engine/Sprite.h"

#include <string>

namespace engine
{

class SpriteCache
{
public:
    // Null when no PNG exists for the path or its header is not a PNG header. Paths may not leave the
    // asset folders ("..", absolute paths): those give null as well.
    static SpritePtr Load(const std::string& path);
    // Forgets every cached sprite and miss (tests that add files, asset reloads).
    static void Clear();
};

} // namespace engine
