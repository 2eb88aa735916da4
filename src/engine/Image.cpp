#include "engine/Image.h"

#include "engine/SpriteCache.h"

#include <algorithm>
#include <cmath>

namespace engine
{

bool Image::SetSpritePath(const std::string& path)
{
    m_sprite = SpriteCache::Load(path);
    return m_sprite != nullptr;
}

void Image::SetFillAmount(float amount)
{
    // NaN (0 / 0 in a progress figure) counts as empty rather than poisoning the draw.
    m_fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

} // namespace engine
