// Input script parsing (entries expand to raw events) and playback through Input::Feed.
#include "platform/input/input_script.h"

#include "platform/engine/engine.h"
#include "platform/engine/json_nesting.h"
#include "platform/engine/math/mathf.h"
#include "platform/input/input.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

using nlohmann::json;

constexpr int MaxPointerId = 31;
constexpr int DefaultMoveFrames = 10;
// Ten minutes at 60 frames a second: longer moves and drags are typing mistakes, not gestures.
constexpr int MaxSpanFrames = 36'000;
// What a script may expand to, a few hundred megabytes short of what a mistyped span would take.
constexpr std::size_t MaxEvents = 1'000'000;

constexpr std::array<std::string_view, 11> Actions = {
    "press", "release", "tap", "move", "cancel", "drag", "wheel", "key", "keyDown", "keyUp", "pinch"};

// Reads one entry, with errors that say which entry and field of which script.
class EntryReader {
public:
    EntryReader(const std::string& source, std::size_t index, const json& entry)
        : _source(source), _index(index), _entry(entry) {}

    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        throw InputScriptError(fmt::format("input script {}: entry {}{}, field \"{}\": {}", _source, _index,
                                           _frameNote, field, problem));
    }
    [[noreturn]] void FailEntry(std::string_view problem) const {
        throw InputScriptError(
            fmt::format("input script {}: entry {}{}: {}", _source, _index, _frameNote, problem));
    }

    void Expand(std::vector<ScriptedInput>& out) {
        if (!_entry.is_object()) {
            FailEntry(fmt::format("expected an object like {{\"frame\": 0, \"tap\": [640, 360]}}, got {}",
                                  _entry.dump()));
        }
        _frame = ReadFrame();
        _frameNote = fmt::format(" (frame {})", _frame);
        const std::string_view action = FindAction();
        CheckFields(action);

        if (action == "press" || action == "release" || action == "tap" || action == "move" ||
            action == "cancel") {
            const Vector2 at = ReadPoint(_entry.at(action), action);
            const int pointer = ReadPointer();
            const MouseButton button = ReadButton();
            if (action == "press" || action == "tap") {
                out.push_back({_frame, InputEvent::PointerDown(at, pointer, button)});
            }
            if (action == "release" || action == "tap") {
                out.push_back({_frame, InputEvent::PointerUp(at, pointer, button)});
            }
            if (action == "move") {
                out.push_back({_frame, InputEvent::PointerMove(at, pointer)});
            }
            if (action == "cancel") {
                out.push_back({_frame, InputEvent::PointerCancel(at, pointer)});
            }
        } else if (action == "drag") {
            ExpandDrag(out);
        } else if (action == "pinch") {
            ExpandPinch(out);
        } else if (action == "wheel") {
            const json& value = _entry.at("wheel");
            const Vector2 delta =
                value.is_number() ? Vector2(0.0f, ReadNumber(value, "wheel")) : ReadPoint(value, "wheel");
            out.push_back({_frame, InputEvent::WheelScroll(delta)});
        } else {
            const KeyCode key = ReadKey(action);
            if (action != "keyUp") {
                out.push_back({_frame, InputEvent::KeyDown(key)});
            }
            if (action != "keyDown") {
                out.push_back({_frame, InputEvent::KeyUp(key)});
            }
        }
    }

private:
    int ReadFrame() const {
        if (!_entry.contains("frame")) {
            FailEntry("missing field \"frame\" (the frame step it happens in, counted from 0)");
        }
        return ReadCount(_entry.at("frame"), "frame", 0);
    }

    int ReadCount(const json& value, std::string_view field, int minimum) const {
        if (!value.is_number_integer() || value.get<std::int64_t>() < minimum ||
            value.get<std::int64_t>() > 100'000'000) {
            Fail(field, fmt::format("expected a whole number, {} or more, got {}", minimum, value.dump()));
        }
        return value.get<int>();
    }

    std::string_view FindAction() const {
        std::optional<std::string_view> found;
        for (std::string_view action : Actions) {
            if (_entry.contains(action)) {
                if (found) {
                    Fail(action,
                         fmt::format("the entry already has \"{}\"; give one action per entry", *found));
                }
                found = action;
            }
        }
        if (!found) {
            FailEntry("no action; give one of press, release, tap, move, cancel, drag, wheel, key, keyDown, "
                      "keyUp, pinch");
        }
        return *found;
    }

    void CheckFields(std::string_view action) const {
        const bool pointerAction = action == "press" || action == "release" || action == "tap" ||
                                   action == "move" || action == "cancel" || action == "drag" ||
                                   action == "pinch";
        const bool buttonAction = action == "press" || action == "release" || action == "tap";
        const bool spanAction = action == "drag" || action == "pinch";
        for (const auto& [field, value] : _entry.items()) {
            const bool allowed = field == "frame" || field == "comment" || field == action ||
                                 (field == "pointer" && pointerAction) ||
                                 (field == "button" && buttonAction) || (field == "frames" && spanAction);
            if (!allowed) {
                const bool known = field == "pointer" || field == "button" || field == "frames";
                Fail(field, known ? fmt::format("not used with \"{}\"", action) : "unknown field");
            }
        }
    }

    float ReadNumber(const json& value, std::string_view field) const {
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            Fail(field, fmt::format("expected a number, got {}", value.dump()));
        }
        return value.get<float>();
    }

    Vector2 ReadPoint(const json& value, std::string_view field) const {
        if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
            Fail(field, fmt::format("expected a point [x, y] of two numbers, got {}", value.dump()));
        }
        return {ReadNumber(value[0], field), ReadNumber(value[1], field)};
    }

    int ReadPointer() const {
        if (!_entry.contains("pointer")) {
            return 0;
        }
        const int pointer = ReadCount(_entry.at("pointer"), "pointer", 0);
        if (pointer > MaxPointerId) {
            Fail("pointer", fmt::format("pointers are numbered 0 to {}, got {}", MaxPointerId, pointer));
        }
        return pointer;
    }

    MouseButton ReadButton() const {
        if (!_entry.contains("button")) {
            return MouseButton::Left;
        }
        const json& value = _entry.at("button");
        if (value == "left") {
            return MouseButton::Left;
        }
        if (value == "right") {
            return MouseButton::Right;
        }
        if (value == "middle") {
            return MouseButton::Middle;
        }
        Fail("button", fmt::format("expected \"left\", \"right\" or \"middle\", got {}", value.dump()));
    }

    int ReadFrames() const {
        if (!_entry.contains("frames")) {
            return DefaultMoveFrames;
        }
        const int frames = ReadCount(_entry.at("frames"), "frames", 1);
        if (frames > MaxSpanFrames) {
            Fail("frames", fmt::format("at most {} frames (ten minutes), got {}", MaxSpanFrames, frames));
        }
        return frames;
    }

    KeyCode ReadKey(std::string_view field) const {
        const json& value = _entry.at(field);
        if (!value.is_string()) {
            Fail(field, fmt::format("expected a key name such as \"Space\", got {}", value.dump()));
        }
        const std::optional<KeyCode> key = KeyCodeFromName(value.get<std::string>());
        if (!key) {
            Fail(field, fmt::format("unknown key {} (names are as written in KeyCode: \"Escape\", "
                                    "\"Digit2\", \"F11\", \"A\"...)",
                                    value.dump()));
        }
        return *key;
    }

    void ExpandDrag(std::vector<ScriptedInput>& out) const {
        const json& path = _entry.at("drag");
        if (!path.is_array() || path.size() < 2) {
            Fail("drag",
                 fmt::format("expected a path of two or more points [[x, y], [x, y]], got {}", path.dump()));
        }
        const int pointer = ReadPointer();
        const int frames = ReadFrames();
        Vector2 from = ReadPoint(path[0], "drag");
        int frame = _frame;
        out.push_back({frame, InputEvent::PointerDown(from, pointer)});
        for (std::size_t i = 1; i < path.size(); ++i) {
            const Vector2 to = ReadPoint(path[i], "drag");
            for (int step = 1; step <= frames; ++step) {
                out.push_back(
                    {++frame, InputEvent::PointerMove(
                                  Vector2::Lerp(from, to, static_cast<float>(step) / frames), pointer)});
            }
            from = to;
        }
        out.push_back({frame + 1, InputEvent::PointerUp(from, pointer)});
    }

    void ExpandPinch(std::vector<ScriptedInput>& out) const {
        const json& pinch = _entry.at("pinch");
        if (!pinch.is_object()) {
            Fail("pinch",
                 fmt::format("expected {{\"center\": [x, y], \"from\": pixels, \"to\": pixels}}, got {}",
                             pinch.dump()));
        }
        for (const auto& [field, value] : pinch.items()) {
            if (field != "center" && field != "from" && field != "to" && field != "angle") {
                Fail(fmt::format("pinch.{}", field), "unknown field");
            }
        }
        for (const char* required : {"center", "from", "to"}) {
            if (!pinch.contains(required)) {
                Fail("pinch", fmt::format("missing \"{}\"", required));
            }
        }
        const Vector2 center = ReadPoint(pinch.at("center"), "pinch.center");
        const float from = ReadNumber(pinch.at("from"), "pinch.from");
        const float to = ReadNumber(pinch.at("to"), "pinch.to");
        const float angle = pinch.contains("angle") ? ReadNumber(pinch.at("angle"), "pinch.angle") : 0.0f;
        if (from < 0.0f || to < 0.0f) {
            Fail(from < 0.0f ? "pinch.from" : "pinch.to", "a distance between fingers cannot be negative");
        }
        const int first = ReadPointer();
        if (first + 1 > MaxPointerId) {
            Fail("pointer",
                 fmt::format("a pinch uses this pointer and the next; at most {}", MaxPointerId - 1));
        }
        const int frames = ReadFrames();
        const Vector2 half = Mathf::Rotate({0.5f, 0.0f}, angle);
        auto place = [&](int frame, float distance, InputEvent (*make)(Vector2, int)) {
            out.push_back({frame, make(center - half * distance, first)});
            out.push_back({frame, make(center + half * distance, first + 1)});
        };
        place(_frame, from, [](Vector2 p, int id) { return InputEvent::PointerDown(p, id); });
        for (int step = 1; step <= frames; ++step) {
            place(_frame + step, Mathf::LerpUnclamped(from, to, static_cast<float>(step) / frames),
                  [](Vector2 p, int id) { return InputEvent::PointerMove(p, id); });
        }
        place(_frame + frames + 1, to, [](Vector2 p, int id) { return InputEvent::PointerUp(p, id); });
    }

    const std::string& _source;
    std::size_t _index;
    const json& _entry;
    int _frame = 0;
    std::string _frameNote;
};

} // namespace

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    if (JsonNestingDepth(text) > MaxJsonNesting) {
        throw InputScriptError(
            fmt::format("input script {}: nested deeper than {} levels", source, MaxJsonNesting));
    }
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw InputScriptError(fmt::format("input script {}: not valid JSON: {}", source, e.what()));
    }
    if (!document.is_array()) {
        throw InputScriptError(
            fmt::format("input script {}: expected a list of entries [{{\"frame\": 0, ...}}], got {}", source,
                        document.type_name()));
    }
    InputScript script;
    for (std::size_t i = 0; i < document.size(); ++i) {
        EntryReader(source, i, document[i]).Expand(script._events);
        if (script._events.size() > MaxEvents) {
            throw InputScriptError(fmt::format(
                "input script {}: expands to more than {} input events by entry {}", source, MaxEvents, i));
        }
    }
    std::stable_sort(script._events.begin(), script._events.end(),
                     [](const ScriptedInput& a, const ScriptedInput& b) { return a.Frame < b.Frame; });
    return script;
}

InputScript InputScript::Load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw InputScriptError(fmt::format("input script {}: cannot open the file", path.string()));
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
        throw InputScriptError(fmt::format("input script {}: reading the file failed", path.string()));
    }
    return Parse(text.str(), path.string());
}

void InputScript::Install(Engine& engine) {
    Input::Install(engine);
    _playback = std::make_shared<Playback>();
    _playback->events = _events;
    _playback->startFrame = engine.GetTime().frameCount;
    _playback->FeedDue(_playback->startFrame);
    engine.AddFrameHook(FramePhase::EndOfFrame,
                        [playback = _playback, &engine] { playback->FeedDue(engine.GetTime().frameCount); });
}

bool InputScript::Finished() const {
    return _playback && _playback->next == _playback->events.size();
}

// An event of frame F takes effect in step startFrame + 1 + F, so it is fed once step startFrame + F is over.
void InputScript::Playback::FeedDue(std::int64_t frameCount) {
    while (next < events.size() && startFrame + events[next].Frame <= frameCount) {
        Input::Feed(events[next].Event);
        ++next;
    }
}
