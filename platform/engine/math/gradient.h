// Colour over a 0..1 time for effects, range rings and health bars: colour keys and alpha keys
// sampled separately, blended or held.
#pragma once

#include "platform/engine/math/color.h"

#include <nlohmann/json_fwd.hpp>

#include <vector>

enum class GradientMode {
    Blend, // linear between the neighbouring keys
    Fixed, // the value of the next key at or after t
};

// Only the colour's rgb is used; alpha comes from the alpha keys.
struct GradientColorKey {
    ::Color Color;
    float Time = 0.0f;
};

struct GradientAlphaKey {
    float Alpha = 1.0f;
    float Time = 0.0f;
};

class Gradient {
public:
    // White and opaque from 0 to 1.
    Gradient();
    // Keys may come in any order; they are kept sorted by time. No colour keys reads as white, no
    // alpha keys as opaque.
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    // t is clamped to [0, 1]; before the first key its value holds, after the last key the last one.
    // Binary search, no allocation.
    Color Evaluate(float t) const;

    GradientMode Mode() const { return _mode; }
    const std::vector<GradientColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphaKeys; }

    // {"mode": "blend"|"fixed", "colors": [[t, "#RRGGBB"], ...], "alphas": [[t, a], ...]}, times and
    // alphas in 0..1. Every field is optional (blend, white, opaque). Throws std::runtime_error naming
    // the field and key that are wrong.
    static Gradient FromJson(const nlohmann::json& json);
    // Colours are written as 8 bits per channel, the precision content has.
    nlohmann::json ToJson() const;

private:
    GradientMode _mode = GradientMode::Blend;
    std::vector<GradientColorKey> _colorKeys;
    std::vector<GradientAlphaKey> _alphaKeys;
};
