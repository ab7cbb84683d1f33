// Input script parsing (entries become gestures that expand to raw events frame by frame) and playback
// through Input::Feed.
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
#include <utility>

// Turns a JSON list into timed gestures and plays them into Input one script frame at a time.
// Parse has an EntryReader check each entry and build a Gesture, then sorts the gestures by first
// frame and shares them as an immutable list. A Cursor walks that list with frames given in
// ascending order, asking each running gesture for the events of its current step. ExpandAll
// drives a cursor through the whole script at once, while Install drives one from an engine's
// frame hook.
struct InputScript::Gesture {
    enum class Kind { Events, Drag, Pinch };

    Kind What = Kind::Events;
    std::size_t Order = 0;          // the entry's place in the script
    std::int64_t Frame = 0;         // its first frame
    std::int64_t Span = 0;          // frames after the first that still get events
    std::vector<InputEvent> Events; // Events: all fed in the first frame
    // Drag: down at the first point, then Frames moves along each segment, up the frame after.
    std::vector<Vector2> Path;
    // For a pinch this is the first of two consecutive pointers.
    int Pointer = 0;
    // Moves per segment of a drag, or moves in the whole of a pinch. At least 1, because EventsAt
    // divides by it.
    std::int64_t Frames = 1;
    // Pinch: fingers Pointer and Pointer + 1 on the line Centre +- Half * distance.
    Vector2 Centre;
    // The vector from the centre to the second finger for a distance of 1. With no angle it is
    // (0.5, 0), so a distance of 200 puts the fingers 100 pixels either side of the centre.
    Vector2 Half;
    float From = 0.0f;
    float To = 0.0f;

    // The events of frame Frame + step, 0 <= step <= Span.
    void EventsAt(std::int64_t step, std::vector<ScriptedInput>& out) const;
};

namespace {

using nlohmann::json;

// The highest number allowed, not a count: pointers 0 to 31 are accepted.
constexpr int MaxPointerId = 31;
constexpr int DefaultMoveFrames = 10;
// Frames and spans stay below this (over six months at 60 frames a second), so sums of them never overflow.
constexpr std::int64_t MaxFrameCount = 1'000'000'000;

constexpr std::array<std::string_view, 11> Actions = {
    "press", "release", "tap", "move", "cancel", "drag", "wheel", "key", "keyDown", "keyUp", "pinch"};

// Reads one entry, with errors that say which entry and field of which script.
class EntryReader {
public:
    // Keeps references to the source name and the entry, so both must outlive the reader. Parse
    // uses it as a temporary within one expression.
    EntryReader(const std::string& source, std::size_t index, const json& entry)
        : _source(source), _index(index), _entry(entry) {}

    // Being noreturn, this lets readers such as ReadButton end in a failure without a return
    // value. The frame note is still empty while the frame itself is being read.
    [[noreturn]] void Fail(std::string_view field, std::string_view problem) const {
        throw InputScriptError(fmt::format("input script {}: entry {}{}, field \"{}\": {}", _source, _index,
                                           _frameNote, field, problem));
    }
    [[noreturn]] void FailEntry(std::string_view problem) const {
        throw InputScriptError(
            fmt::format("input script {}: entry {}{}: {}", _source, _index, _frameNote, problem));
    }

    InputScript::Gesture Read() {
        InputScript::Gesture gesture;
        gesture.Order = _index;
        std::vector<InputEvent>& out = gesture.Events;
        if (!_entry.is_object()) {
            FailEntry(fmt::format("expected an object like {{\"frame\": 0, \"tap\": [640, 360]}}, got {}",
                                  _entry.dump()));
        }
        // Read before everything else so that later errors can name the frame as well as the
        // entry's index.
        _frame = ReadFrame();
        gesture.Frame = _frame;
        _frameNote = fmt::format(" (frame {})", _frame);
        // The action has to be known before the fields are checked, since it decides which of them
        // are allowed.
        const std::string_view action = FindAction();
        CheckFields(action);

        if (action == "press" || action == "release" || action == "tap" || action == "move" ||
            action == "cancel") {
            const Vector2 at = ReadPoint(_entry.at(action), action);
            const int pointer = ReadPointer();
            const MouseButton button = ReadButton();
            // A tap passes this test and the next, so it queues down and then up in the same
            // script frame. Input holds the up back until the following frame step, which makes
            // the tap visible as two frames.
            if (action == "press" || action == "tap") {
                out.push_back(InputEvent::PointerDown(at, pointer, button));
            }
            if (action == "release" || action == "tap") {
                out.push_back(InputEvent::PointerUp(at, pointer, button));
            }
            if (action == "move") {
                out.push_back(InputEvent::PointerMove(at, pointer));
            }
            if (action == "cancel") {
                out.push_back(InputEvent::PointerCancel(at, pointer));
            }
        } else if (action == "drag") {
            ReadDrag(gesture);
        } else if (action == "pinch") {
            ReadPinch(gesture);
        } else if (action == "wheel") {
            const json& value = _entry.at("wheel");
            // A bare number scrolls vertically: 3 is read as (0, 3). A pair gives both axes.
            const Vector2 delta =
                value.is_number() ? Vector2(0.0f, ReadNumber(value, "wheel")) : ReadPoint(value, "wheel");
            out.push_back(InputEvent::WheelScroll(delta));
        } else {
            const KeyCode key = ReadKey(action);
            // Plain "key" passes both tests and gives a down followed by an up, like a tap.
            if (action != "keyUp") {
                out.push_back(InputEvent::KeyDown(key));
            }
            if (action != "keyDown") {
                out.push_back(InputEvent::KeyUp(key));
            }
        }
        return gesture;
    }

private:
    int ReadFrame() const {
        if (!_entry.contains("frame")) {
            FailEntry("missing field \"frame\" (the frame step it happens in, counted from 0)");
        }
        return ReadCount(_entry.at("frame"), "frame", 0);
    }

    // Accepts whole numbers from minimum to MaxFrameCount, which also fits the int returned. A
    // value written as 10.0 is a float to the JSON library and is refused.
    int ReadCount(const json& value, std::string_view field, int minimum) const {
        if (!value.is_number_integer()) {
            Fail(field, fmt::format("expected a whole number, {} or more, got {}", minimum, value.dump()));
        }
        // The library stores non-negative integers as unsigned, and those must be compared as
        // such: 10000000000000000000 would turn negative as a signed 64-bit value and get the
        // wrong message. After this test the signed read below is exact.
        if (value.is_number_unsigned() ? value.get<std::uint64_t>() > MaxFrameCount
                                       : value.get<std::int64_t>() > MaxFrameCount) {
            Fail(field, fmt::format("at most {}, got {}", MaxFrameCount, value.dump()));
        }
        if (value.get<std::int64_t>() < minimum) {
            Fail(field, fmt::format("expected a whole number, {} or more, got {}", minimum, value.dump()));
        }
        return value.get<int>();
    }

    // Goes through the whole table even after a match, so that an entry with both "tap" and "drag"
    // is an error instead of silently losing one of them.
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

    // Fields that exist but do not belong to this action get their own message: "frames" with
    // "tap" is reported as not used, a misspelt name as unknown. "comment" is accepted in every
    // entry and otherwise ignored.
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
        // Comparing a JSON value of another type with a string is simply false, so a number here
        // ends in the Fail below and not in a library exception.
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

    // The minimum of 1 is what keeps the divisions in EventsAt valid.
    int ReadFrames() const {
        if (!_entry.contains("frames")) {
            return DefaultMoveFrames;
        }
        return ReadCount(_entry.at("frames"), "frames", 1);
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

    void ReadDrag(InputScript::Gesture& gesture) const {
        const json& path = _entry.at("drag");
        // Two points make at least one segment, which EventsAt relies on when it reads
        // Path[segment + 1].
        if (!path.is_array() || path.size() < 2) {
            Fail("drag",
                 fmt::format("expected a path of two or more points [[x, y], [x, y]], got {}", path.dump()));
        }
        gesture.What = InputScript::Gesture::Kind::Drag;
        gesture.Pointer = ReadPointer();
        gesture.Frames = ReadFrames();
        for (const json& point : path) {
            gesture.Path.push_back(ReadPoint(point, "drag"));
        }
        // A path holds fewer points than its file has bytes, so this stays far inside 64 bits.
        gesture.Span = static_cast<std::int64_t>(gesture.Path.size() - 1) * gesture.Frames + 1;
    }

    void ReadPinch(InputScript::Gesture& gesture) const {
        const json& pinch = _entry.at("pinch");
        if (!pinch.is_object()) {
            Fail("pinch",
                 fmt::format("expected {{\"center\": [x, y], \"from\": pixels, \"to\": pixels}}, got {}",
                             pinch.dump()));
        }
        // Looks for unknown names before missing ones, so a misspelt "centre" is reported as such
        // and not as a missing "center".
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
        gesture.What = InputScript::Gesture::Kind::Pinch;
        gesture.Centre = ReadPoint(pinch.at("center"), "pinch.center");
        gesture.From = ReadNumber(pinch.at("from"), "pinch.from");
        gesture.To = ReadNumber(pinch.at("to"), "pinch.to");
        const float angle = pinch.contains("angle") ? ReadNumber(pinch.at("angle"), "pinch.angle") : 0.0f;
        if (gesture.From < 0.0f || gesture.To < 0.0f) {
            Fail(gesture.From < 0.0f ? "pinch.from" : "pinch.to",
                 "a distance between fingers cannot be negative");
        }
        gesture.Pointer = ReadPointer();
        // The second finger takes the next number, so the highest first pointer is 30, giving 30
        // and 31.
        if (gesture.Pointer + 1 > MaxPointerId) {
            Fail("pointer",
                 fmt::format("a pinch uses this pointer and the next; at most {}", MaxPointerId - 1));
        }
        gesture.Frames = ReadFrames();
        gesture.Half = Mathf::Rotate({0.5f, 0.0f}, angle);
        // Down at step 0, moves at steps 1 to Frames, and up at Frames + 1.
        gesture.Span = gesture.Frames + 1;
    }

    const std::string& _source;
    std::size_t _index;
    const json& _entry;
    int _frame = 0;
    std::string _frameNote;
};

} // namespace

void InputScript::Gesture::EventsAt(std::int64_t step, std::vector<ScriptedInput>& out) const {
    const std::int64_t frame = Frame + step;
    switch (What) {
    case Kind::Events:
        for (const InputEvent& event : Events) {
            out.push_back({frame, event});
        }
        break;
    case Kind::Drag:
        if (step == 0) {
            out.push_back({frame, InputEvent::PointerDown(Path.front(), Pointer)});
        } else if (step == Span) {
            // The up needs its own branch: with 3 points and 10 frames Span is 21, and the formula
            // below would give segment 2 and read past the end of Path.
            out.push_back({frame, InputEvent::PointerUp(Path.back(), Pointer)});
        } else {
            // Steps count from 1 here, so each segment ends exactly on its point. With 10 frames,
            // step 10 gives segment 0 and along 10, which is Path[1]; step 11 gives segment 1 and
            // along 1, a tenth of the way to Path[2].
            const std::int64_t segment = (step - 1) / Frames;
            const std::int64_t along = (step - 1) % Frames + 1;
            const Vector2 at = Vector2::Lerp(Path[segment], Path[segment + 1],
                                             static_cast<float>(along) / static_cast<float>(Frames));
            out.push_back({frame, InputEvent::PointerMove(at, Pointer)});
        }
        break;
    case Kind::Pinch: {
        // The step is capped at Frames because the up comes one step later: both fingers lift
        // where the last move left them, at distance To.
        const float distance = step == 0 ? From
                                         : Mathf::LerpUnclamped(From, To,
                                                                static_cast<float>(std::min(step, Frames)) /
                                                                    static_cast<float>(Frames));
        for (const auto& [at, pointer] : {std::pair(Centre - Half * distance, Pointer),
                                          std::pair(Centre + Half * distance, Pointer + 1)}) {
            out.push_back({frame, step == 0      ? InputEvent::PointerDown(at, pointer)
                                  : step == Span ? InputEvent::PointerUp(at, pointer)
                                                 : InputEvent::PointerMove(at, pointer)});
        }
        break;
    }
    }
}

InputScript::Cursor::Cursor(std::shared_ptr<const std::vector<Gesture>> gestures)
    : _gestures(std::move(gestures)) {}

// Frames must be passed one by one in ascending order from 0. A gesture yields only the events of
// the step it is asked for, so those of a skipped frame would be lost.
void InputScript::Cursor::EventsOf(std::int64_t frame, std::vector<ScriptedInput>& out) {
    const std::vector<Gesture>& gestures = *_gestures;
    while (_next < gestures.size() && gestures[_next].Frame <= frame) {
        // Keeps _running in script order although gestures start in frame order. If entry 1 starts
        // a long drag at frame 3 and entry 0 starts at frame 5, entry 0 is inserted before it, and
        // its events come first from then on.
        const auto later = std::upper_bound(
            _running.begin(), _running.end(), gestures[_next].Order,
            [&](std::size_t order, std::size_t running) { return order < gestures[running].Order; });
        _running.insert(later, _next++);
    }
    // The predicate does the work as well as the choosing: it emits the events of the current step
    // and then drops the gesture if that was its last. A gesture with Span 0 therefore starts and
    // leaves in the same call.
    std::erase_if(_running, [&](std::size_t index) {
        const Gesture& gesture = gestures[index];
        const std::int64_t step = frame - gesture.Frame;
        if (step <= gesture.Span) {
            gesture.EventsAt(step, out);
        }
        return step >= gesture.Span;
    });
}

// Both parts are needed: the last gesture may have started and still have moves and an up to give.
// An empty script is finished from the outset.
bool InputScript::Cursor::Finished() const {
    return _next == _gestures->size() && _running.empty();
}

// An empty list instead of a null pointer, as a cursor dereferences it without a check.
InputScript::InputScript() : _gestures(std::make_shared<const std::vector<Gesture>>()) {}

InputScript InputScript::Parse(std::string_view text, const std::string& source) {
    // Measured on the raw text, so that too deep a document is turned away before the parser
    // builds anything from it.
    if (JsonNestingDepth(text) > MaxJsonNesting) {
        throw InputScriptError(
            fmt::format("input script {}: nested deeper than {} levels", source, MaxJsonNesting));
    }
    json document;
    try {
        document = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) { // also a number too large for a double
        throw InputScriptError(fmt::format("input script {}: not valid JSON: {}", source, e.what()));
    }
    if (!document.is_array()) {
        throw InputScriptError(
            fmt::format("input script {}: expected a list of entries [{{\"frame\": 0, ...}}], got {}", source,
                        document.type_name()));
    }
    std::vector<Gesture> gestures;
    gestures.reserve(document.size());
    InputScript script;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const Gesture& gesture = gestures.emplace_back(EntryReader(source, i, document[i]).Read());
        // The last frame is the latest end, not the end of the last entry: a drag from frame 0
        // with Span 21 outlasts a tap at frame 5.
        script._lastFrame = std::max(script._lastFrame, gesture.Frame + gesture.Span);
    }
    // EventsOf stops at the first gesture that starts later, so the list must ascend by Frame.
    // Each gesture's Order still records its place in the script after the sort.
    std::stable_sort(gestures.begin(), gestures.end(),
                     [](const Gesture& a, const Gesture& b) { return a.Frame < b.Frame; });
    script._gestures = std::make_shared<const std::vector<Gesture>>(std::move(gestures));
    return script;
}

// Uses a cursor of its own, so it neither disturbs nor depends on a running playback. The loop
// visits empty frames too, so its time grows with the last frame number and not just with the
// number of entries.
std::vector<ScriptedInput> InputScript::ExpandAll() const {
    std::vector<ScriptedInput> events;
    Cursor cursor = Play();
    for (std::int64_t frame = 0; frame <= _lastFrame; ++frame) {
        cursor.EventsOf(frame, events);
    }
    return events;
}

// An unreadable path and bad content both end in InputScriptError. An empty file gets through the
// reading and is then refused by Parse, since empty text is not valid JSON.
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
    // Has to come before anything is fed: a fresh installation clears the queue and would throw
    // away the events of script frame 0.
    Input::Install(engine);
    _playback = std::make_shared<Playback>(Playback{Play(), engine.GetTime().frameCount, 0, {}});
    // Frame 0 is fed at once, because the hook below first runs at the end of the next step, too
    // late for events due in that step.
    _playback->FeedDue(_playback->startFrame);
    // The hook shares ownership of the playback, so feeding goes on even if this script object is
    // destroyed, while Finished sees the same cursor advance.
    engine.AddFrameHook(FramePhase::EndOfFrame,
                        [playback = _playback, &engine] { playback->FeedDue(engine.GetTime().frameCount); });
}

// False before Install. True means that the last events have been fed, not that they have taken
// effect: they may still be waiting in Input's queue.
bool InputScript::Finished() const {
    return _playback && _playback->cursor.Finished();
}

// The events of script frame F take effect in step startFrame + 1 + F, so they are fed once step
// startFrame + F is over.
void InputScript::Playback::FeedDue(std::int64_t frameCount) {
    // A loop, so that a frame count that rose by more than one is caught up without skipping
    // script frames. With startFrame 100 and nextFrame 3, a count of 104 feeds script frames 3 and
    // 4.
    while (!cursor.Finished() && startFrame + nextFrame <= frameCount) {
        due.clear();
        cursor.EventsOf(nextFrame++, due);
        for (const ScriptedInput& input : due) {
            Input::Feed(input.Event);
        }
    }
}
