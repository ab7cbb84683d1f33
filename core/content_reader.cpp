// Typed reading of content JSON with paths, and the duplicate-key test the parser itself does not make.
#include "core/content_reader.h"

#include "platform/engine/json_nesting.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

ContentFolder::ContentFolder(const std::filesystem::path& dir) : _dir(dir) {}

// The folder is made absolute and cleaned as text first, so even "." run inside /data/content
// becomes /data/content/ and ends up as content/levels.json. generic_string() keeps forward
// slashes on every platform.
std::string ContentFolder::DisplayName(std::string_view relative) const {
    std::filesystem::path folder = std::filesystem::absolute(_dir).lexically_normal();
    if (folder.filename().empty()) { // the folder was given with a trailing separator
        folder = folder.parent_path();
    }
    return (folder.filename() / relative).generic_string();
}

// In throwing mode the problem leaves inside the exception and never enters the list. Otherwise it
// is stored and the caller carries on, so code after a report must leave its data usable.
void ContentProblems::Add(ContentProblem problem) {
    if (_throwOnFirst) {
        throw ContentError(std::move(problem));
    }
    _problems.push_back(std::move(problem));
}

void ContentFile::Report(std::string path, std::string message) const {
    _problems->Add({_name, std::move(path), std::move(message)});
}

namespace {

// Tracks the path of the value being parsed so a repeated key can be named where it is.
class DuplicateKeyFinder {
public:
    explicit DuplicateKeyFinder(const ContentFile& file) : _file(file) {}

    // The parser calls this at each start, key, value and end. For {"a":[{"b":1,"b":2}]} the
    // frames are $, then $.a, then $.a[0], and the second b is reported at $.a[0].b. Returning
    // true keeps the parsed value in the result.
    bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            // ChildPath() runs while the parent is still the last frame, so the new frame gets the
            // path of the place it fills in that parent.
            _frames.push_back({event == Event::array_start, 0, {}, {}, ChildPath()});
            break;
        case Event::key: {
            Frame& frame = _frames.back();
            frame.Key = parsed.get<std::string>();
            if (!frame.Keys.insert(frame.Key).second) {
                _file.Report(frame.Path + "." + frame.Key, "the field is given twice");
            }
            break;
        }
        case Event::value:
            NextElement();
            break;
        case Event::object_end:
        case Event::array_end:
            // A closed container is one element of its parent, so its frame goes first and then
            // the parent's index moves on. After the root closes no frame is left, which
            // NextElement() allows for.
            _frames.pop_back();
            NextElement();
            break;
        }
        return true;
    }

private:
    struct Frame {
        bool IsArray;
        std::size_t Index;
        std::string Key;
        std::set<std::string> Keys;
        std::string Path;
    };

    std::string ChildPath() const {
        if (_frames.empty()) {
            return "$";
        }
        const Frame& parent = _frames.back();
        return parent.IsArray ? fmt::format("{}[{}]", parent.Path, parent.Index)
                              : parent.Path + "." + parent.Key;
    }

    void NextElement() {
        if (!_frames.empty() && _frames.back().IsArray) {
            ++_frames.back().Index;
        }
    }

    const ContentFile& _file;
    std::vector<Frame> _frames;
};

} // namespace

std::optional<nlohmann::json> ContentFile::Parse(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // Marked before reporting, because Report() does not return when the problem list throws.
        // The mark is what makes the content rules skip this file's records.
        _problems->AddUnreadable(_name);
        Report("$", "cannot open the file");
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    // Checked before parsing: the parse and the duplicate-key finder both grow with the depth.
    if (JsonNestingDepth(text.str()) > MaxJsonNesting) {
        _problems->AddUnreadable(_name);
        Report("$", fmt::format("nested deeper than {} levels", MaxJsonNesting));
        return std::nullopt;
    }
    try {
        // A ContentError from the duplicate-key test passes the handler below, which catches only
        // the JSON library's own exceptions. If it were caught there, a repeated key would be
        // reported again as invalid JSON.
        return nlohmann::json::parse(text.str(), DuplicateKeyFinder(*this));
    } catch (const nlohmann::json::exception& error) { // also a number too large for a double
        // The library's message already says where: "... at line 3, column 7: ...".
        _problems->AddUnreadable(_name);
        Report("$", fmt::format("not valid JSON: {}", error.what()));
        return std::nullopt;
    }
}

void ContentValue::ReportType(std::string_view what) const {
    Report(fmt::format("expected {}, found {}", what, Json.type_name()));
}

void ReadValue(const ContentValue& value, int& out) {
    // A number written as 3.0 is parsed as floating point and rejected here, even though its value
    // is whole.
    if (!value.Json.is_number_integer()) {
        value.ReportType("a whole number");
        return;
    }
    constexpr auto Min = std::numeric_limits<int>::min();
    constexpr auto Max = std::numeric_limits<int>::max();
    // The parser stores non-negative integers as unsigned. Read as signed, 18446744073709551615
    // would turn into -1 and pass the range test, so this branch compares before it narrows.
    if (value.Json.is_number_unsigned()) {
        const auto number = value.Json.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(Max)) {
            value.Report(fmt::format("{} is out of range ({} to {})", number, Min, Max));
            return;
        }
        out = static_cast<int>(number);
        return;
    }
    const auto number = value.Json.get<std::int64_t>();
    if (number < Min || number > Max) {
        value.Report(fmt::format("{} is out of range ({} to {})", number, Min, Max));
        return;
    }
    out = static_cast<int>(number);
}

void ReadValue(const ContentValue& value, float& out) {
    if (!value.Json.is_number()) {
        value.ReportType("a number");
        return;
    }
    const auto number = value.Json.get<double>();
    // Tested as a double, because converting a value beyond the float range, such as 1e39, is
    // undefined in C++.
    if (std::abs(number) > std::numeric_limits<float>::max()) {
        value.Report(fmt::format("{} is too large for a single-precision number", number));
        return;
    }
    out = static_cast<float>(number);
}

void ReadValue(const ContentValue& value, bool& out) {
    if (!value.Json.is_boolean()) {
        value.ReportType("true or false");
        return;
    }
    out = value.Json.get<bool>();
}

void ReadValue(const ContentValue& value, std::string& out) {
    if (!value.Json.is_string()) {
        value.ReportType("a string");
        return;
    }
    out = value.Json.get<std::string>();
}

namespace {

// Reads [a, b, ...] into the given floats.
void ReadNumbers(const ContentValue& value, std::initializer_list<float*> components, std::string_view what) {
    // Length and types are tested before the first write, so a list of the wrong shape leaves all
    // components as they were.
    if (!value.Json.is_array() || value.Json.size() != components.size() ||
        !std::all_of(value.Json.begin(), value.Json.end(), [](const auto& c) { return c.is_number(); })) {
        value.Report(fmt::format("expected {}, found {}", what, value.Json.dump()));
        return;
    }
    std::size_t i = 0;
    for (float* component : components) {
        ReadValue(ContentValue{value.Json[i], fmt::format("{}[{}]", value.Path, i), value.File}, *component);
        ++i;
    }
}

} // namespace

void ReadValue(const ContentValue& value, Vector2& out) {
    ReadNumbers(value, {&out.x, &out.y}, "a point [x, y]");
}

void ReadValue(const ContentValue& value, Vector4& out) {
    ReadNumbers(value, {&out.x, &out.y, &out.z, &out.w}, "four numbers [x, y, z, w]");
}

void ReadValue(const ContentValue& value, Curve& out) {
    try {
        out = Curve::FromJson(value.Json);
    } catch (const std::exception& error) {
        value.Report(error.what());
    }
}

namespace {

template <class T> bool Within(T number, const ContentLimits::Bounds<T>& bounds) {
    // Both ends count as inside.
    return !(number < bounds.Min) && !(number > bounds.Max);
}

template <class T> void ReportOutside(const ContentValue& value, const ContentLimits::Bounds<T>& bounds) {
    value.Report(fmt::format("{} is outside the limits {} to {}{}{}", value.Json.dump(), bounds.Min,
                             bounds.Max, *bounds.Unit != '\0' ? " " : "", bounds.Unit));
}

template <class T>
void ReadNumberWithin(const ContentValue& value, T& out, const ContentLimits::Bounds<T>& bounds) {
    // Starting from the current value matters when the JSON type is wrong: ReadValue() reports
    // that and leaves `read` alone, so a default inside the bounds draws no second report. With a
    // default of 5 and bounds 1 to 10, a string gives one problem and the field stays 5.
    T read = out;
    ReadValue(value, read);
    if (!Within(read, bounds)) {
        ReportOutside(value, bounds);
        return;
    }
    out = read;
}

} // namespace

void ReadValue(const ContentValue& value, int& out, const ContentLimits::Bounds<int>& bounds) {
    ReadNumberWithin(value, out, bounds);
}

void ReadValue(const ContentValue& value, float& out, const ContentLimits::Bounds<float>& bounds) {
    ReadNumberWithin(value, out, bounds);
}

void ReadValue(const ContentValue& value, Vector2& out, const ContentLimits::Bounds<float>& bounds) {
    // Read into a copy, so one coordinate outside the bounds keeps the other from being written
    // too.
    Vector2 read = out;
    ReadValue(value, read);
    if (!Within(read.x, bounds) || !Within(read.y, bounds)) {
        ReportOutside(value, bounds);
        return;
    }
    out = read;
}

void ReadValue(const ContentValue& value, Vector4& out, const ContentLimits::Bounds<float>& bounds) {
    Vector4 read = out;
    ReadValue(value, read);
    if (!Within(read.x, bounds) || !Within(read.y, bounds) || !Within(read.z, bounds) ||
        !Within(read.w, bounds)) {
        ReportOutside(value, bounds);
        return;
    }
    out = read;
}

// The object keeps a pointer into the JSON and a reference to the file, so both must outlive it.
// With a null `_json`, Field() returns nothing and Finish() does nothing, so a wrong type is not
// followed by a string of missing fields.
ContentObject::ContentObject(const ContentValue& value)
    : _json(value.Json.is_object() ? &value.Json : nullptr), _path(value.Path), _file(value.File) {
    if (!_json) {
        value.ReportType("an object");
    }
}

std::optional<ContentValue> ContentObject::Field(std::string_view key, bool required) {
    // Recorded before the lookup, even when the field is absent, so that Finish() can suggest it
    // for a misspelt one.
    _known.emplace(key);
    if (!_json) {
        return std::nullopt;
    }
    const auto found = _json->find(key);
    if (found == _json->end()) {
        if (required) {
            Report(key, "missing required field");
        }
        return std::nullopt;
    }
    return ContentValue{*found, FieldPath(key), _file};
}

namespace {

// Levenshtein distance with a single row kept: row[j] is the number of insertions, deletions and
// substitutions that turn the first i characters of `a` into the first j of `b`. "pirce" against
// "price" gives 2, as swapped letters cost two edits.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) {
        row[j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old value of this cell is the diagonal neighbour of the next column, so it is
            // saved before being overwritten.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace

void ContentObject::Finish() const {
    if (!_json) {
        return;
    }
    for (const auto& [key, unused] : _json->items()) {
        if (_known.contains(key)) {
            continue;
        }
        // Name the closest known field: an unknown field is nearly always a misspelt known one.
        std::string_view closest;
        // Starting at 3 means only names at most two edits away are suggested. Among equally close
        // names the first in sorted order wins, since the comparison is strict.
        std::size_t best = 3;
        for (const std::string& known : _known) {
            const std::size_t distance = EditDistance(key, known);
            if (distance < best) {
                best = distance;
                closest = known;
            }
        }
        Report(key, closest.empty() ? "unknown field"
                                    : fmt::format("unknown field (did you mean \"{}\"?)", closest));
    }
}
