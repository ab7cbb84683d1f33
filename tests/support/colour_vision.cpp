// Colour-vision simulation and colour difference.
#include "tests/support/colour_vision.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using Matrix = std::array<std::array<float, 3>, 3>;

// Simulates how a colour looks with a given colour vision and measures how far apart two colours
// are. SeenWith decodes sRGB to linear light, applies the vision's matrix and encodes the result
// again. ColourDifference turns both colours into CIE Lab and takes the straight-line distance, so
// two colours can be compared as a viewer sees them by passing each through SeenWith first.
constexpr Matrix Identity{{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}}};
// Each row of the matrices sums to 1 within rounding, so greys stay as they are.
constexpr Matrix Protan{{{0.152286f, 1.052583f, -0.204868f},
                         {0.114503f, 0.786281f, 0.099216f},
                         {-0.003882f, -0.048116f, 1.051998f}}};
constexpr Matrix Deutan{{{0.367322f, 0.860646f, -0.227968f},
                         {0.280085f, 0.672501f, 0.047413f},
                         {-0.011820f, 0.042940f, 0.968881f}}};
constexpr Matrix Tritan{{{1.255528f, -0.076749f, -0.178779f},
                         {-0.078411f, 0.930809f, 0.147602f},
                         {0.004733f, 0.691367f, 0.303900f}}};

// The matrices and the XYZ weights apply to linear light, not to encoded values: 0.5 decodes to
// about 0.214.
float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float FromLinear(float c) {
    // The matrices can leave the range: pure blue under Protan gives a red of about -0.205, which
    // becomes 0.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

const Matrix& MatrixOf(ColourVision vision) {
    switch (vision) {
    case ColourVision::Protanopia:
        return Protan;
    case ColourVision::Deuteranopia:
        return Deutan;
    case ColourVision::Tritanopia:
        return Tritan;
    case ColourVision::Normal:
        break;
    }
    return Identity;
}

std::array<float, 3> Lab(Color color) {
    const float r = ToLinear(color.r);
    const float g = ToLinear(color.g);
    const float b = ToLinear(color.b);
    // sRGB to XYZ under D65, each divided by the white point.
    const float x = (0.4124f * r + 0.3576f * g + 0.1805f * b) / 0.95047f;
    const float y = 0.2126f * r + 0.7152f * g + 0.0722f * b;
    const float z = (0.0193f * r + 0.1192f * g + 0.9505f * b) / 1.08883f;
    // The straight segment near zero avoids the cube root's steep slope there. Black gives a
    // lightness of 0 and white 100.
    const auto f = [](float t) { return t > 0.008856f ? std::cbrt(t) : 7.787f * t + 16.0f / 116.0f; };
    return {116.0f * f(y) - 16.0f, 500.0f * (f(x) - f(y)), 200.0f * (f(y) - f(z))};
}

} // namespace

std::string_view ColourVisionName(ColourVision vision) {
    switch (vision) {
    case ColourVision::Protanopia:
        return "protanopia";
    case ColourVision::Deuteranopia:
        return "deuteranopia";
    case ColourVision::Tritanopia:
        return "tritanopia";
    case ColourVision::Normal:
        break;
    }
    return "normal vision";
}

Color SeenWith(ColourVision vision, Color color) {
    const Matrix& m = MatrixOf(vision);
    const std::array<float, 3> in{ToLinear(color.r), ToLinear(color.g), ToLinear(color.b)};
    std::array<float, 3> out{};
    for (std::size_t i = 0; i < 3; ++i) {
        out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    }
    // Alpha passes through unchanged.
    return {FromLinear(out[0]), FromLinear(out[1]), FromLinear(out[2]), color.a};
}

// Alpha is ignored. Black against white gives about 100, equal colours 0.
float ColourDifference(Color a, Color b) {
    const std::array<float, 3> p = Lab(a);
    const std::array<float, 3> q = Lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}
