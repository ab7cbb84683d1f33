// Typed reading of content JSON with the path of every value kept, so each fault names its file and place.
// Readers report a fault and carry on with the default, so one pass finds every fault of a file; when
// the problem list is set to throw, the first fault ends the load instead.
#pragma once

#include "core/content_limits.h"
#include "core/content_problem.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/math/vector4.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Where each kind of record lives inside a content folder, and how files are named in problems.
class ContentFolder {
public:
    static constexpr const char* Economy = "economy.json";
    static constexpr const char* Enemies = "enemies.json";
    static constexpr const char* Campaign = "levels.json";
    static constexpr const char* LevelsDir = "levels";
    static constexpr const char* Towers = "towers.json";
    static constexpr const char* Lab = "lab.json";
    static constexpr const char* Ads = "ads.json";
    static constexpr const char* Tips = "tips.json";
    static constexpr const char* Audio = "audio.json";
    static constexpr const char* Tutorial = "tutorial.json";

    explicit ContentFolder(const std::filesystem::path& dir);

    static std::string LevelFile(std::string_view levelName) {
        return std::string(LevelsDir) + "/" + std::string(levelName) + ".json";
    }
    std::filesystem::path Path(std::string_view relative) const { return _dir / relative; }
    // The file as problems show it: the folder's own name and the file inside, e.g. content/levels.json.
    std::string DisplayName(std::string_view relative) const;

private:
    std::filesystem::path _dir;
};

class ContentProblems {
public:
    explicit ContentProblems(bool throwOnFirst) : _throwOnFirst(throwOnFirst) {}

    // Throws ContentError when set to throw on the first problem.
    void Add(ContentProblem problem);
    const std::vector<ContentProblem>& All() const { return _problems; }

    // Files that could not be parsed at all; the rules skip their records instead of reporting defaults.
    void AddUnreadable(const std::string& file) { _unreadable.insert(file); }
    bool IsUnreadable(const std::string& file) const { return _unreadable.contains(file); }

private:
    bool _throwOnFirst;
    std::vector<ContentProblem> _problems;
    std::set<std::string> _unreadable;
};

// One content file: where its problems go and how it is named in them.
class ContentFile {
public:
    ContentFile(std::string name, ContentProblems& problems) : _name(std::move(name)), _problems(&problems) {}

    const std::string& Name() const { return _name; }
    bool IsUnreadable() const { return _problems->IsUnreadable(_name); }
    void Report(std::string path, std::string message) const;

    // The parsed file, or nothing (with the fault reported) when it is missing or not valid JSON.
    // Repeated keys in an object are reported too: the parser would silently keep only the last one.
    std::optional<nlohmann::json> Parse(const std::filesystem::path& file) const;

private:
    std::string _name;
    ContentProblems* _problems;
};

// A JSON value and its path.
struct ContentValue {
    const nlohmann::json& Json;
    std::string Path;
    const ContentFile& File;

    void Report(std::string message) const { File.Report(Path, std::move(message)); }
    // Reports "expected <what>, found <json type>".
    void ReportType(std::string_view what) const;
};

// Scalar readers: each checks the JSON type, reports a mismatch and then leaves `out` unchanged.
void ReadValue(const ContentValue& value, int& out);
void ReadValue(const ContentValue& value, float& out);
void ReadValue(const ContentValue& value, bool& out);
void ReadValue(const ContentValue& value, std::string& out);
void ReadValue(const ContentValue& value, Vector2& out); // [x, y]
void ReadValue(const ContentValue& value, Vector4& out); // [x, y, z, w]
void ReadValue(const ContentValue& value, Curve& out);   // [[time, value], ...] or with tangents

// Number fields within bounds: a value outside them is reported with the bounds and leaves `out` unchanged.
void ReadValue(const ContentValue& value, int& out, const ContentLimits::Bounds<int>& bounds);
void ReadValue(const ContentValue& value, float& out, const ContentLimits::Bounds<float>& bounds);
void ReadValue(const ContentValue& value, Vector2& out, const ContentLimits::Bounds<float>& bounds);
void ReadValue(const ContentValue& value, Vector4& out, const ContentLimits::Bounds<float>& bounds);

// An enumeration written as one of its names.
template <class Enum>
void ReadEnum(const ContentValue& value, Enum& out,
              std::initializer_list<std::pair<std::string_view, Enum>> names) {
    if (!value.Json.is_string()) {
        value.ReportType("a name");
        return;
    }
    const std::string name = value.Json.get<std::string>();
    std::string known;
    for (const auto& [candidate, enumValue] : names) {
        if (candidate == name) {
            out = enumValue;
            return;
        }
        known += (known.empty() ? "" : ", ") + std::string(candidate);
    }
    value.Report("unknown value \"" + name + "\"; expected one of " + known);
}

// An object whose fields are read by name. Every field asked for becomes a known field; Finish() reports the
// fields of the file that nobody asked for, which is how typos surface.
class ContentObject {
public:
    // A value that is not an object is reported once, and the object then reads as empty.
    explicit ContentObject(const ContentValue& value);

    const ContentFile& File() const { return _file; }
    const std::string& Path() const { return _path; }
    std::string FieldPath(std::string_view key) const { return _path + "." + std::string(key); }
    void Report(std::string_view key, std::string message) const { _file.Report(FieldPath(key), message); }

    // The field's value, or nothing when it is absent (reported as missing when required).
    std::optional<ContentValue> Field(std::string_view key, bool required);

    template <class T> void Required(std::string_view key, T& out) { ReadField(key, out, true); }
    template <class T> void Optional(std::string_view key, T& out) { ReadField(key, out, false); }
    // The same for a number field that must keep within bounds.
    template <class T, class B>
    void Required(std::string_view key, T& out, const ContentLimits::Bounds<B>& bounds) {
        if (const auto value = Field(key, true)) {
            ReadValue(*value, out, bounds);
        }
    }
    template <class T, class B>
    void Optional(std::string_view key, T& out, const ContentLimits::Bounds<B>& bounds) {
        if (const auto value = Field(key, false)) {
            ReadValue(*value, out, bounds);
        }
    }

    // A nested object read by `read(ContentObject&)`, its unknown fields reported afterwards.
    template <class Read> void Object(std::string_view key, bool required, Read read) {
        if (const auto value = Field(key, required)) {
            ContentObject object(*value);
            read(object);
            object.Finish();
        }
    }

    // A list whose every entry becomes an element of `out` (a faulty entry keeps its slot with defaults,
    // so later checks can name entries by index). `read(const ContentValue&, T&)` reads one entry.
    template <class T, class Read>
    void List(std::string_view key, bool required, std::vector<T>& out, Read read) {
        const auto value = Field(key, required);
        if (!value) {
            return;
        }
        if (!value->Json.is_array()) {
            value->ReportType("a list");
            return;
        }
        out.clear();
        out.resize(value->Json.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            read(ContentValue{value->Json[i], value->Path + "[" + std::to_string(i) + "]", _file}, out[i]);
        }
    }

    // A list of objects, each read by `read(ContentObject&, T&)`.
    template <class T, class Read>
    void ObjectList(std::string_view key, bool required, std::vector<T>& out, Read read) {
        List(key, required, out, [&](const ContentValue& entry, T& element) {
            ContentObject object(entry);
            read(object, element);
            object.Finish();
        });
    }

    // A list of scalars read by ReadValue.
    template <class T> void ValueList(std::string_view key, bool required, std::vector<T>& out) {
        List(key, required, out, [](const ContentValue& entry, T& element) { ReadValue(entry, element); });
    }
    template <class T, class B>
    void ValueList(std::string_view key, bool required, std::vector<T>& out,
                   const ContentLimits::Bounds<B>& bounds) {
        List(key, required, out,
             [&bounds](const ContentValue& entry, T& element) { ReadValue(entry, element, bounds); });
    }

    // Reports every field of the file that no reader asked for.
    void Finish() const;

private:
    template <class T> void ReadField(std::string_view key, T& out, bool required) {
        if (const auto value = Field(key, required)) {
            ReadValue(*value, out);
        }
    }

    const nlohmann::json* _json; // null when the value was not an object
    std::string _path;
    const ContentFile& _file;
    std::set<std::string, std::less<>> _known;
};
