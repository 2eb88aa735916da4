/*
 * Turns a banner position into text; any value other than Top gives "BOTTOM".
 */
#include "platform/IAdService.h"

namespace platform
{

const char* BannerPositionName(BannerPosition position)
{
    return position == BannerPosition::Top ? "TOP" : "BOTTOM";
}

} // namespace platform
