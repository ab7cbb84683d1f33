// The headless backend's input: a script of input events by frame, so scenario tests press the real
// buttons. Loaded from JSON, a list of entries, each with the frame it happens in and one action:
//
//   [{"frame": 30, "press": [640, 360]},                 pointer down (mouse or first finger)
//    {"frame": 31, "release": [640, 360]},               pointer up
//    {"frame": 35, "tap": [200, 80]},                    down this frame, up the next
//    {"frame": 36, "move": [210, 90]},                   pointer moves (hovers when not held)
//    {"frame": 37, "cancel": [210, 90]},                 the system takes the pointer away
//    {"frame": 40, "key": "Space"},                      key down this frame, up the next
//    {"frame": 41, "keyDown": "LeftShift"}, {"frame": 60, "keyUp": "LeftShift"},
//    {"frame": 50, "drag": [[100, 100], [300, 100]], "frames": 10},
//                   down at the first point, then one move a frame for "frames" frames along each
//                   segment of the path, up at the last point in the frame after
//    {"frame": 60, "wheel": -1},                         vertical wheel steps (or [x, y])
//    {"frame": 70, "pinch": {"center": [640, 360], "from": 100, "to": 300, "angle": 0}, "frames": 10}]
//                   two fingers (pointers 0 and 1) "from" pixels apart on a line through the centre at
//                   "angle" degrees, spreading (or closing) to "to" pixels over "frames" frames, up after
//
// Frames count frame steps from when the script is installed: frame 0 is the first step after Install.
// Entries are kept as written and expanded frame by frame while they play, so a drag over a hundred million
// frames costs what one frame of it does.
// Pointer actions take "pointer" (default 0; pinch uses it and the next one); press, release and tap take
// "button": "left" (default), "right" or "middle"; drag and pinch take "frames" (default 10). "comment" is
// allowed anywhere and ignored. Positions are screen pixels, origin at the bottom left, y up. Entries may
// come in any order; those of one frame are fed in the order written. Any other field, or a second action in
// one entry, is an error naming the entry (counted from 0) and the field.
#pragma once

#include "platform/input/input_event.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class Engine;

class InputScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptedInput {
    std::int64_t Frame = 0;
    InputEvent Event;
};

class InputScript {
public:
    // One entry as read: the frames it spans and what it feeds in each.
    struct Gesture;

    // Walks a script frame by frame, expanding only the entries under way.
    class Cursor {
    public:
        explicit Cursor(std::shared_ptr<const std::vector<Gesture>> gestures);
        // Appends the events of `frame`, entry by entry in written order; frames must not go back.
        void EventsOf(std::int64_t frame, std::vector<ScriptedInput>& out);
        bool Finished() const;

    private:
        std::shared_ptr<const std::vector<Gesture>> _gestures; // by first frame, then written order
        std::size_t _next = 0;                                 // first gesture not begun
        std::vector<std::size_t> _running;                     // begun and not over, in written order
    };

    InputScript();

    // Throws InputScriptError naming the source, the entry and the field.
    static InputScript Parse(std::string_view json, const std::string& source = "<string>");
    static InputScript Load(const std::filesystem::path& path);

    // A walk over the script from its frame 0.
    Cursor Play() const { return Cursor(_gestures); }
    // Every event of the script at once, by frame: for short scripts and tests.
    std::vector<ScriptedInput> ExpandAll() const;
    // Frame of the last event; -1 for an empty script.
    std::int64_t LastFrame() const { return _lastFrame; }

    // Feeds each event to Input so that it takes effect in its frame, counted from now.
    void Install(Engine& engine);
    // The last installed playback has fed every event.
    bool Finished() const;

private:
    struct Playback {
        Cursor cursor;
        std::int64_t startFrame = 0;
        std::int64_t nextFrame = 0; // script frame whose events are fed next
        std::vector<ScriptedInput> due;
        void FeedDue(std::int64_t frameCount);
    };

    std::shared_ptr<const std::vector<Gesture>> _gestures;
    std::int64_t _lastFrame = -1;
    std::shared_ptr<Playback> _playback;
};
