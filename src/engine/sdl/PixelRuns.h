#pragma once
// A 32-bit surface's rows (alpha in the top byte) as runs: long opaque stretches to copy, the rest to
// blend, long transparent stretches left out. Worked out once per cached surface, so blitting a panel
// with rounded corners is mostly row copies and a text skips the space between its glyphs.

#include <cstdint>
#include <span>
#include <vector>

struct SDL_Surface;

namespace engine::sdl
{

class PixelRuns
{
public:
    // Shorter opaque stretches are blended with their neighbours (a copy has a fixed cost); shorter
    // transparent ones too (the blend skips them pixel by pixel).
    static constexpr int MIN_COPY = 16;
    static constexpr int MIN_GAP = 4;

    struct Run
    {
        int x = 0;
        int length = 0;
        bool copy = false; // every pixel opaque; else blend pixel by pixel
    };

    PixelRuns() = default;
    explicit PixelRuns(const SDL_Surface& surface);

    std::span<const Run> Row(int y) const
    {
        return {m_runs.data() + m_rowStart[static_cast<std::size_t>(y)],
                m_runs.data() + m_rowStart[static_cast<std::size_t>(y) + 1]};
    }
    int Height() const { return static_cast<int>(m_rowStart.size()) - 1; }
    // Every pixel of the surface is opaque.
    bool Opaque() const { return m_opaque; }

private:
    std::vector<Run> m_runs;
    std::vector<std::uint32_t> m_rowStart{0}; // runs of row y: m_rowStart[y] .. m_rowStart[y + 1]
    bool m_opaque = false;
};

} // namespace engine::sdl
