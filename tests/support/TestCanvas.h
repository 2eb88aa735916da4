#pragma once
// Bare UI trees for widget and renderer tests, built in code rather than from a layout file: a root
// canvas in the active scene and boxes with fixed rectangles under it.

#include <string>

namespace engine
{
class GameObject;
}

class TestCanvas
{
public:
    // A root "Canvas" over the whole 720 x 1280 canvas in the active scene.
    static engine::GameObject* Make();
    // A child with a fixed rectangle: top-left corner (x, y) and size, in canvas units.
    static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y,
                                   float w, float h);
};
