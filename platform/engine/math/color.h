// RGBA colour with float channels in [0, 1], as designers pick them.
#pragma once

#include <cstdint>

// A plain colour value, opaque white by default, with conversions from packed bytes and a linear
// blend. Channels are stored as given, without clamping.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Transparent black, so halfway from Clear to White is half-transparent grey, not white.
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // 0xRRGGBBAA, the way the palette and content write colours.
    static constexpr Color FromRgba(std::uint32_t rgba) {
        // Red is the top byte: 0xFF800040 gives r 1, g 128/255, b 0 and a 64/255.
        return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFF) / 255.0f, static_cast<float>(rgba & 0xFF) / 255.0f};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color Lerp(Color x, Color y, float t) {
        // t is not clamped: outside 0..1 the result extrapolates and may leave the channel range.
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};
