// Gradient sampling and its content format.
#include "platform/engine/math/gradient.h"

#include "platform/engine/math/mathf.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Samples colour and alpha from two independent key lists that share a mode, and converts
// gradients to and from JSON. Evaluate brings the time into 0..1, runs the same Sample template
// over each list that has keys, and joins the two results. Sample relies on sorted keys, which the
// constructor provides, so FromJson may collect them in file order. Written colours are rounded to
// eight bits a channel, while times and alphas stay numbers.
template <class Key> void SortByTime(std::vector<Key>& keys) {
    // Stable, so keys that share a time keep their given order, which decides the values on either
    // side of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

// keys must not be empty and t must be in [0, 1].
template <class Key, class Get, class Mix>
auto Sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Mix mix) {
    if (mode == GradientMode::Fixed) {
        // Finds the first key at or after t, so a key's value covers the stretch that ends at its
        // time. With keys at 0.5 and 1, t = 0.5 takes the first and t = 0.6 the second; beyond the
        // last key its value holds.
        const auto next = std::lower_bound(keys.begin(), keys.end(), t,
                                           [](const Key& key, float time) { return key.Time < time; });
        return get(next == keys.end() ? keys.back() : *next);
    }
    // Puts a at or before t and b strictly after it, so keys at the same time cannot make the
    // division below one by zero.
    const auto right = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](float time, const Key& key) { return time < key.Time; });
    // Times before the first key take its value; the list need not start at 0 or end at 1.
    if (right == keys.begin()) {
        return get(keys.front());
    }
    if (right == keys.end()) {
        return get(keys.back());
    }
    const Key& a = *(right - 1);
    const Key& b = *right;
    // Keys at 0.2 and 0.6 with t = 0.3 mix by 0.1 / 0.4 = 0.25.
    return mix(get(a), get(b), (t - a.Time) / (b.Time - a.Time));
}

// These spellings must match what ReadMode accepts, or written gradients would no longer load.
const char* ModeName(GradientMode mode) {
    return mode == GradientMode::Fixed ? "fixed" : "blend";
}

GradientMode ReadMode(const nlohmann::json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        if (text == "blend") {
            return GradientMode::Blend;
        }
        if (text == "fixed") {
            return GradientMode::Fixed;
        }
    }
    // Reached by unknown words and by values that are not strings alike.
    throw std::runtime_error(
        fmt::format("gradient mode: expected \"blend\" or \"fixed\", got {}", json.dump()));
}

// A number in 0..1, as times and alphas must be.
float ReadUnit(const nlohmann::json& json, std::string_view list, std::size_t index, std::string_view name) {
    if (!json.is_number()) {
        throw std::runtime_error(fmt::format("gradient {} key {}: {} must be a number, got {}", list, index,
                                             name, json.type_name()));
    }
    const auto number = json.get<double>();
    // Compared as a double, so 1.00000001 is refused; as a float it would already have rounded to
    // 1.
    if (!(number >= 0.0 && number <= 1.0)) {
        throw std::runtime_error(
            fmt::format("gradient {} key {}: {} {} is outside 0..1", list, index, name, json.dump()));
    }
    return static_cast<float>(number);
}

Color ReadHexColor(const nlohmann::json& json, std::size_t index) {
    if (json.is_string()) {
        const std::string_view text = json.get_ref<const std::string&>();
        std::uint32_t rgb = 0;
        if (text.size() == 7 && text[0] == '#') {
            const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), rgb, 16);
            // from_chars stops at the first character that is not a hex digit without reporting an
            // error, so "#12G456" would pass as 0x12 without the check on end.
            if (error == std::errc{} && end == text.data() + text.size()) {
                // Makes room for an opaque alpha byte: #336699 becomes 0x336699FF. Transparency
                // comes from the alpha keys.
                return Color::FromRgba((rgb << 8) | 0xFFu);
            }
        }
    }
    throw std::runtime_error(
        fmt::format("gradient colors key {}: colour must be \"#RRGGBB\", got {}", index, json.dump()));
}

// Returns a reference into the caller's document, so the result must not outlive it. The index
// must be within the array.
const nlohmann::json& ReadPair(const nlohmann::json& keys, std::string_view list, std::size_t index,
                               std::string_view shape) {
    const nlohmann::json& entry = keys[index];
    if (!entry.is_array() || entry.size() != 2) {
        throw std::runtime_error(fmt::format("gradient {} key {}: expected {}, got {}", list, index, shape,
                                             entry.is_array() ? fmt::format("{} elements", entry.size())
                                                              : std::string(entry.type_name())));
    }
    return entry;
}

const nlohmann::json& ReadList(const nlohmann::json& json, std::string_view list) {
    if (!json.is_array()) {
        throw std::runtime_error(
            fmt::format("gradient {}: expected an array of keys, got {}", list, json.type_name()));
    }
    return json;
}

int ToByte(float channel) {
    // Rounding brings a channel read from a hex byte back to that byte. The clamp keeps channels
    // outside 0..1 within two hex digits when written.
    return Mathf::Clamp(Mathf::RoundToInt(channel * 255.0f), 0, 255);
}

} // namespace

// Opaque white, spelled out as keys at both ends, so ToJson writes real keys for a default
// gradient and not empty lists.
Gradient::Gradient()
    : _colorKeys{{Color::White(), 0.0f}, {Color::White(), 1.0f}}, _alphaKeys{{1.0f, 0.0f}, {1.0f, 1.0f}} {}

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : _mode(mode), _colorKeys(std::move(colorKeys)), _alphaKeys(std::move(alphaKeys)) {
    SortByTime(_colorKeys);
    SortByTime(_alphaKeys);
}

Color Gradient::Evaluate(float t) const {
    const float time = t > 0.0f ? Mathf::Min(t, 1.0f) : 0.0f; // NaN reads as 0
    // An empty list is allowed and reads as white here and as opaque below; it must not reach
    // Sample, which takes the first or last key.
    const Color rgb =
        _colorKeys.empty()
            ? Color::White()
            : Sample(
                  _colorKeys, time, _mode, [](const GradientColorKey& key) { return key.Color; },
                  [](Color a, Color b, float s) { return Color::Lerp(a, b, s); });
    const float alpha =
        _alphaKeys.empty()
            ? 1.0f
            : Sample(
                  _alphaKeys, time, _mode, [](const GradientAlphaKey& key) { return key.Alpha; },
                  [](float a, float b, float s) { return Mathf::LerpUnclamped(a, b, s); });
    // Replaces any alpha carried by the colour keys, so only the alpha list affects transparency.
    return rgb.WithAlpha(alpha);
}

Gradient Gradient::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        throw std::runtime_error(fmt::format(
            "gradient: expected an object with mode, colors and alphas, got {}", json.type_name()));
    }
    for (const auto& [field, value] : json.items()) {
        // Refused rather than ignored, so a misspelt field does not quietly leave its default in
        // place.
        if (field != "mode" && field != "colors" && field != "alphas") {
            throw std::runtime_error(
                fmt::format("gradient: unknown field \"{}\" (expected mode, colors, alphas)", field));
        }
    }
    // Tested with contains first, because indexing a const JSON object by a missing key is
    // undefined behaviour.
    const GradientMode mode = json.contains("mode") ? ReadMode(json["mode"]) : GradientMode::Blend;

    std::vector<GradientColorKey> colorKeys;
    // A missing list is not an error: the keys stay empty and Evaluate falls back to white, or to
    // full opacity for alphas.
    if (json.contains("colors")) {
        const nlohmann::json& list = ReadList(json["colors"], "colors");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& entry = ReadPair(list, "colors", i, "[time, \"#RRGGBB\"]");
            const float time = ReadUnit(entry[0], "colors", i, "time");
            // The JSON pair puts the time first, the key struct puts it last.
            colorKeys.push_back({ReadHexColor(entry[1], i), time});
        }
    }
    std::vector<GradientAlphaKey> alphaKeys;
    if (json.contains("alphas")) {
        const nlohmann::json& list = ReadList(json["alphas"], "alphas");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const nlohmann::json& entry = ReadPair(list, "alphas", i, "[time, alpha]");
            const float time = ReadUnit(entry[0], "alphas", i, "time");
            alphaKeys.push_back({ReadUnit(entry[1], "alphas", i, "alpha"), time});
        }
    }
    return Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
}

nlohmann::json Gradient::ToJson() const {
    nlohmann::json colors = nlohmann::json::array();
    for (const GradientColorKey& key : _colorKeys) {
        // Rounds to whole bytes: a channel of 0.33 is 84.15, written as 54, and reads back as
        // 84/255, about 0.329.
        colors.push_back(
            {Mathf::ShortestDouble(key.Time), fmt::format("#{:02X}{:02X}{:02X}", ToByte(key.Color.r),
                                                          ToByte(key.Color.g), ToByte(key.Color.b))});
    }
    nlohmann::json alphas = nlohmann::json::array();
    for (const GradientAlphaKey& key : _alphaKeys) {
        alphas.push_back({Mathf::ShortestDouble(key.Time), Mathf::ShortestDouble(key.Alpha)});
    }
    // The JSON library turns a braced list into an object when each element is a pair starting
    // with a string. The key pairs above start with a number and so stay arrays.
    return {{"mode", ModeName(_mode)}, {"colors", std::move(colors)}, {"alphas", std::move(alphas)}};
}
