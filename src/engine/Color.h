#pragma once
// An 8-bit RGBA colour, as layouts write it ("#RRGGBB" or "#RRGGBBAA").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

struct Color
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color White() { return {255, 255, 255, 255}; }
    static constexpr Color Black() { return {0, 0, 0, 255}; }

    // Channel-wise product (a tint applied over a colour).
    Color Multiply(Color other) const;
    // The RGB channels scaled by `factor` (0..1), alpha kept: the pressed and disabled looks.
    Color Darken(float factor) const;

    // "#RRGGBB" (opaque) or "#RRGGBBAA", case-insensitive; nothing for any other text.
    static std::optional<Color> Parse(std::string_view text);
    std::string ToString() const; // "#RRGGBBAA"

    friend bool operator==(Color x, Color y) = default;
};

} // namespace engine
