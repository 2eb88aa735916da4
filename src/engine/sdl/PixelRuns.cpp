/*
 * Scans each row once, grouping neighbouring pixels by alpha class and then turning those
 * stretches into copy runs, blend runs or gaps. Runs of all rows share one vector, and the row
 * start table lets Row() find its slice.
 */
#include "engine/sdl/PixelRuns.h"

#include <SDL_surface.h>

namespace engine::sdl
{

PixelRuns::PixelRuns(const SDL_Surface& surface)
{
    m_opaque = true;
    m_rowStart.reserve(static_cast<std::size_t>(surface.h) + 1);
    const auto* base = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y)
    {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * surface.pitch);
        Run blend; // the blend run being gathered; empty when length is 0
        auto closeBlend = [&]
        {
            if (blend.length > 0)
                m_runs.push_back(blend);
            blend = {};
        };
        int x = 0;
        while (x < surface.w)
        {
            // One stretch of pixels alike: transparent, opaque, or in between.
            const std::uint32_t a = row[x] >> 24;
            const int kind = a == 0 ? 0 : a == 255 ? 1 : 2;
            int end = x + 1;
            while (end < surface.w)
            {
                const std::uint32_t b = row[end] >> 24;
                if ((b == 0 ? 0 : b == 255 ? 1 : 2) != kind)
                    break;
                ++end;
            }
            const int length = end - x;
            if (kind != 1)
                m_opaque = false;
            // A transparent stretch at either end of the row is dropped whatever its length, since
            // it has no neighbour to bridge.
            if (kind == 0 && (length >= MIN_GAP || x == 0 || end == surface.w))
                closeBlend();
            else if (kind == 1 && length >= MIN_COPY)
            {
                // The pending blend run goes in first, which keeps the runs of a row in ascending
                // x.
                closeBlend();
                m_runs.push_back({x, length, true});
            }
            else
            {
                if (blend.length == 0)
                    blend.x = x;
                // Measured from the run's start, so short gaps are included: 3..8 and 10..14
                // become x = 3, length 11.
                blend.length = end - blend.x;
            }
            x = end;
        }
        closeBlend();
        // Pushed even for a row without runs, whose start and end are then equal.
        m_rowStart.push_back(static_cast<std::uint32_t>(m_runs.size()));
    }
    // An empty surface has no pixel to clear the flag, so it is cleared here.
    if (surface.h == 0 || surface.w == 0)
        m_opaque = false;
}

} // namespace engine::sdl
