#include "engine/sdl/PixelCanvas.h"

#include <SDL_surface.h>
#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::sdl
{

namespace
{

constexpr std::uint32_t LANES = 0x00ff00ffu;

// x / 255 rounded, in both 16-bit lanes at once (each lane at most 255 x 255).
inline std::uint32_t Div255(std::uint32_t x)
{
    x += 0x00800080u;
    return ((x + ((x >> 8) & LANES)) >> 8) & LANES;
}

// One pixel blended at alpha a (1..254). The lanes hold two channels each: the two outer colour
// channels, then the middle one with alpha, where the source's alpha counts as 255 so the result's
// alpha is a + dst x (255 - a) / 255.
inline std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, std::uint32_t a)
{
    const std::uint32_t ia = 255 - a;
    const std::uint32_t rb = (src & LANES) * a + (dst & LANES) * ia;
    const std::uint32_t ga = (((src >> 8) & 0xffu) | 0x00ff0000u) * a + ((dst >> 8) & LANES) * ia;
    return Div255(rb) | (Div255(ga) << 8);
}

// The source alpha scaled by the extra alpha, rounded as Div255.
inline std::uint32_t ScaleAlpha(std::uint32_t a, std::uint32_t alpha)
{
    const std::uint32_t x = a * alpha + 128;
    return (x + (x >> 8)) >> 8;
}

inline void BlendPixel(std::uint32_t& d, std::uint32_t sp, std::uint32_t alpha)
{
    const std::uint32_t a = alpha == 255 ? sp >> 24 : ScaleAlpha(sp >> 24, alpha);
    if (a == 255)
        d = sp;
    else if (a != 0)
        d = Blend(d, sp, a);
}

#if defined(__SSE2__)
// x / 255 rounded in each 16-bit lane (x at most 255 x 255).
inline __m128i Div255x8(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels' channels in 16-bit lanes blended at their alphas `a` (each pixel's alpha in its four
// lanes); the source alpha lanes hold 255.
inline __m128i Blend8(__m128i s, __m128i d, __m128i a)
{
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}
#endif

// n source pixels blended onto n destination pixels, the source alpha scaled by `alpha`.
void BlendSpan(std::uint32_t* d, const std::uint32_t* s, int n, std::uint32_t alpha)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time; all transparent skipped, all opaque copied.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaByte = _mm_set1_epi32(static_cast<int>(0xff000000u));
    const __m128i extra = _mm_set1_epi32(static_cast<int>(alpha));
    for (; i + 4 <= n; i += 4)
    {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i a = _mm_srli_epi32(src, 24);
        if (alpha != 255)
            a = Div255x8(_mm_mullo_epi16(a, extra));
        const int none = _mm_movemask_epi8(_mm_cmpeq_epi32(a, zero));
        if (none == 0xffff)
            continue;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xffff)
        {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i s1 = _mm_or_si128(src, alphaByte);
        // Each pixel's alpha spread over its four 16-bit lanes.
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        const __m128i lo =
            Blend8(_mm_unpacklo_epi8(s1, zero), _mm_unpacklo_epi8(dst, zero), _mm_unpacklo_epi32(a2, a2));
        const __m128i hi =
            Blend8(_mm_unpackhi_epi8(s1, zero), _mm_unpackhi_epi8(dst, zero), _mm_unpackhi_epi32(a2, a2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        BlendPixel(d[i], s[i], alpha);
}

// n destination pixels covered by one colour at alpha a (1..254).
void FillSpan(std::uint32_t* d, int n, std::uint32_t pixel, std::uint32_t a)
{
    const std::uint32_t ia = 255 - a;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // The source's share of each lane, the same for every pixel.
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(pixel | 0xff000000u)), zero);
    const __m128i share = _mm_mullo_epi16(src, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i keep = _mm_set1_epi16(static_cast<short>(ia));
    for (; i + 4 <= n; i += 4)
    {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo =
            Div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), keep)));
        const __m128i hi =
            Div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), keep)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    const std::uint32_t rb = (pixel & LANES) * a;
    const std::uint32_t ga = (((pixel >> 8) & 0xffu) | 0x00ff0000u) * a;
    for (; i < n; ++i)
        d[i] = Div255(rb + (d[i] & LANES) * ia) | (Div255(ga + ((d[i] >> 8) & LANES) * ia) << 8);
}

} // namespace

PixelCanvas::PixelCanvas(void* pixels, int width, int height, int pitch)
    : m_pixels(static_cast<std::uint32_t*>(pixels)), m_width(width), m_height(height), m_stride(pitch / 4)
{
}

bool PixelCanvas::Visible(const SDL_Rect& rect, const SDL_Rect& clip, SDL_Rect* out) const
{
    const SDL_Rect bounds{0, 0, m_width, m_height};
    SDL_Rect inClip;
    return SDL_IntersectRect(&rect, &clip, &inClip) && SDL_IntersectRect(&inClip, &bounds, out);
}

void PixelCanvas::Clear(std::uint32_t pixel)
{
    for (int y = 0; y < m_height; ++y)
        std::fill_n(Row(y), m_width, pixel);
}

void PixelCanvas::Fill(const SDL_Rect& rect, const SDL_Rect& clip, std::uint32_t pixel, std::uint8_t alpha)
{
    SDL_Rect r;
    if (alpha == 0 || !Visible(rect, clip, &r))
        return;
    if (alpha == 255)
    {
        const std::uint32_t solid = pixel | 0xff000000u;
        for (int y = r.y; y < r.y + r.h; ++y)
            std::fill_n(Row(y) + r.x, r.w, solid);
        return;
    }
    for (int y = r.y; y < r.y + r.h; ++y)
        FillSpan(Row(y) + r.x, r.w, pixel, alpha);
}

void PixelCanvas::Blit(const SDL_Surface& source, const PixelRuns& runs, int x, int y, const SDL_Rect& clip,
                       std::uint8_t alpha)
{
    SDL_Rect r;
    if (alpha == 0 || runs.Height() != source.h || !Visible({x, y, source.w, source.h}, clip, &r))
        return;
    const auto* base = static_cast<const std::uint8_t*>(source.pixels);
    const int left = r.x - x; // visible columns of the source: left .. right
    const int right = left + r.w;
    for (int row = r.y; row < r.y + r.h; ++row)
    {
        const int sy = row - y;
        const auto* s =
            reinterpret_cast<const std::uint32_t*>(base + static_cast<std::ptrdiff_t>(sy) * source.pitch);
        std::uint32_t* d = Row(row) + r.x - left; // source column i lands on d[i], i in left .. right
        for (const PixelRuns::Run& run : runs.Row(sy))
        {
            const int from = std::max(run.x, left);
            const int to = std::min(run.x + run.length, right);
            if (from >= to)
                continue;
            if (run.copy && alpha == 255)
            {
                std::memcpy(d + from, s + from, static_cast<std::size_t>(to - from) * 4);
                continue;
            }
            BlendSpan(d + from, s + from, to - from, alpha);
        }
    }
}

} // namespace engine::sdl
