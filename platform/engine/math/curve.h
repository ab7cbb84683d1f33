// Designer curves: keys joined by cubic Hermite segments, used for tweens, wave pacing and scaling
// stats over time. Ends are clamped; a key with an infinite tangent makes its segment a step.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include <vector>

struct Keyframe {
    float Time = 0.0f;
    float Value = 0.0f;
    // Slopes dy/dt on each side of the key; +/-infinity holds the left key's value over the segment.
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

class Curve {
public:
    Curve() = default;
    // Keys may come in any order; they are kept sorted by time. Two keys at one time make a jump.
    explicit Curve(std::vector<Keyframe> keys);

    // Inserted after any key at the same time.
    void AddKey(Keyframe key);

    // 0 with no keys, the only value with one key, the first/last value outside the keys' times.
    // Binary search, no allocation.
    float Evaluate(float t) const;
    // Time of the last key, 0 with no keys.
    float Length() const;
    const std::vector<Keyframe>& Keys() const { return _keys; }

    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);
    // Flat tangents at both ends: slow start, slow finish.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // [[time, value, inTangent, outTangent], ...] or [[time, value], ...] with tangents 0. A step
    // tangent is written "inf" or "-inf", since JSON has no infinity. Throws std::runtime_error naming
    // the bad key's index.
    static Curve FromJson(const nlohmann::json& json);
    // Keys with both tangents 0 are written as [time, value].
    nlohmann::json ToJson() const;

private:
    std::vector<Keyframe> _keys;
};
