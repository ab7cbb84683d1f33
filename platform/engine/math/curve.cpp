// Hermite evaluation of Curve and its content format.
#include "platform/engine/math/curve.h"

#include "platform/engine/math/mathf.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Evaluates a curve by finding the two keys around a time and blending them with cubic Hermite
// weights, and converts curves to and from JSON. The binary search needs keys sorted by time,
// which the constructor and AddKey both keep up with this comparison. FromJson checks the keys one
// by one and then hands them to the constructor, so a file may list them in any order.
bool EarlierThan(const Keyframe& a, const Keyframe& b) {
    return a.Time < b.Time;
}

float ReadNumber(const nlohmann::json& entry, std::size_t index, const char* name) {
    if (!entry.is_number()) {
        throw std::runtime_error(
            fmt::format("curve key {}: {} must be a number, got {}", index, name, entry.type_name()));
    }
    const auto number = entry.get<double>();
    // Checked before narrowing, since a number such as 1e39 fits a double but not a float. The
    // negated test also refuses NaN.
    if (!(std::abs(number) <= static_cast<double>(std::numeric_limits<float>::max()))) {
        throw std::runtime_error(
            fmt::format("curve key {}: {} {} is out of range", index, name, entry.dump()));
    }
    return static_cast<float>(number);
}

float ReadTangent(const nlohmann::json& entry, std::size_t index, const char* name) {
    if (entry.is_string()) {
        const auto& text = entry.get_ref<const std::string&>();
        // Only tangents accept these words; times and values go straight to ReadNumber and must be
        // finite.
        if (text == "inf") {
            return std::numeric_limits<float>::infinity();
        }
        if (text == "-inf") {
            return -std::numeric_limits<float>::infinity();
        }
        throw std::runtime_error(fmt::format("curve key {}: {} must be a number, \"inf\" or \"-inf\", got {}",
                                             index, name, entry.dump()));
    }
    return ReadNumber(entry, index, name);
}

nlohmann::json WriteTangent(float tangent) {
    if (std::isinf(tangent)) {
        // The JSON library would write an infinite number as null, which ReadTangent refuses.
        return tangent > 0.0f ? "inf" : "-inf";
    }
    return Mathf::ShortestDouble(tangent);
}

} // namespace

Curve::Curve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    // Stable, so keys at the same time keep their given order, which decides the values before and
    // after a jump.
    std::stable_sort(_keys.begin(), _keys.end(), EarlierThan);
}

void Curve::AddKey(Keyframe key) {
    _keys.insert(std::upper_bound(_keys.begin(), _keys.end(), key, EarlierThan), key);
}

float Curve::Evaluate(float t) const {
    if (_keys.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time also takes the first value.
    if (!(t > _keys.front().Time)) {
        return _keys.front().Value;
    }
    // Also answers for a single key, and guarantees that the search below finds a key after t.
    if (t >= _keys.back().Time) {
        return _keys.back().Value;
    }
    // left.Time <= t < right.Time, so the segment never has zero length.
    const auto right = std::upper_bound(_keys.begin(), _keys.end(), t,
                                        [](float time, const Keyframe& key) { return time < key.Time; });
    // With keys at 0, 1, 1 and 2 and t = 1, right is the key at 2 and a is the second key at 1, so
    // a jump inside the curve takes its new value at once.
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    // Has to come before the blend: at the segment's start an infinite tangent would be multiplied
    // by a zero weight and give NaN.
    if (std::isinf(a.OutTangent) || std::isinf(b.InTangent)) {
        return a.Value;
    }
    const float duration = b.Time - a.Time;
    const float s = (t - a.Time) / duration;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor duration.
    // For EaseInOut(0, 0, 2, 10) at t = 0.5, s is 0.25, h01 is 0.15625 and the result is 1.5625.
    return h00 * a.Value + h10 * a.OutTangent * duration + h01 * b.Value + h11 * b.InTangent * duration;
}

float Curve::Length() const {
    return _keys.empty() ? 0.0f : _keys.back().Time;
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. With slope 0 the curve gives v0 up to and including that
    // time and v1 after it.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Constant(float value) {
    return Curve({{0.0f, value, 0.0f, 0.0f}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

Curve Curve::FromJson(const nlohmann::json& json) {
    if (!json.is_array()) {
        throw std::runtime_error(fmt::format("curve: expected an array of keys, got {}", json.type_name()));
    }
    std::vector<Keyframe> keys;
    keys.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const nlohmann::json& entry = json[i];
        if (!entry.is_array() || (entry.size() != 2 && entry.size() != 4)) {
            throw std::runtime_error(fmt::format(
                "curve key {}: expected [time, value] or [time, value, inTangent, outTangent], got {}", i,
                entry.is_array() ? fmt::format("{} elements", entry.size())
                                 : std::string(entry.type_name())));
        }
        Keyframe key{ReadNumber(entry[0], i, "time"), ReadNumber(entry[1], i, "value")};
        if (entry.size() == 4) {
            key.InTangent = ReadTangent(entry[2], i, "inTangent");
            key.OutTangent = ReadTangent(entry[3], i, "outTangent");
        }
        keys.push_back(key);
    }
    return Curve(std::move(keys));
}

nlohmann::json Curve::ToJson() const {
    nlohmann::json result = nlohmann::json::array();
    for (const Keyframe& key : _keys) {
        nlohmann::json entry = {Mathf::ShortestDouble(key.Time), Mathf::ShortestDouble(key.Value)};
        // One nonzero tangent is enough to write both, because FromJson takes two or four elements
        // but not three.
        if (key.InTangent != 0.0f || key.OutTangent != 0.0f) {
            entry.push_back(WriteTangent(key.InTangent));
            entry.push_back(WriteTangent(key.OutTangent));
        }
        result.push_back(std::move(entry));
    }
    return result;
}
