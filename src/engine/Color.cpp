/*
 * Tints and darkens colours channel by channel, rounding to the nearest value, and converts them
 * to and from hex text. What ToString writes includes alpha and can be read back by Parse.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cstdio>

namespace engine
{

namespace
{

std::uint8_t Scale(std::uint8_t value, float factor)
{
    float v = static_cast<float>(value) * std::clamp(factor, 0.0f, 1.0f);
    // Adding a half turns truncation into rounding; with the factor clamped the sum is at most
    // 255.5, which still fits a byte.
    return static_cast<std::uint8_t>(v + 0.5f);
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Color Color::Multiply(Color other) const
{
    // The 127 rounds to nearest: 128 * 128 gives 16511 / 255 = 64, and 255 leaves the other value
    // unchanged.
    auto mul = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {mul(r, other.r), mul(g, other.g), mul(b, other.b), mul(a, other.a)};
}

Color Color::Darken(float factor) const
{
    return {Scale(r, factor), Scale(g, factor), Scale(b, factor), a};
}

std::optional<Color> Color::Parse(std::string_view text)
{
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds, so alpha stays 255; nine give four.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i)
    {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

std::string Color::ToString() const
{
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", r, g, b, a);
    return buffer;
}

} // namespace engine
