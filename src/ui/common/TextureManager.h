#pragma once
// An empty holder placed in the scene; it has no fields and no behaviour.

#include "engine/Component.h"

class TextureManager : public engine::CloneableComponent<TextureManager>
{
};
