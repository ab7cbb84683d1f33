// Input scripts: the entries' expansion, errors naming entry and field, and delivery by frame through a real
// engine step loop.
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "tests/support/fuzz_regressions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Parses JSON input scripts and checks which events each entry turns into, what the error says
// about a bad one, and in which frame the events show once a script is installed in a stepping
// engine. The helper gives the parser's error text, or "no error" when parsing succeeds, so
// accepted scripts can share a table with rejected ones; an exception of another type passes
// through and fails the test. A parsed script can be expanded whole, read frame by frame through a
// cursor, or installed and played.
std::string ErrorOf(const std::string& json) {
    try {
        InputScript::Parse(json, "test.json");
    } catch (const InputScriptError& e) {
        return e.what();
    }
    return "no error";
}

TEST(InputScriptParse, DeepNestingIsRefused) {
    // A reader that recurses once per bracket could run out of stack at 80,000 levels, so the
    // depth limit has to stop it long before that.
    EXPECT_NE(
        ErrorOf(std::string(80'000, '[') + std::string(80'000, ']')).find("nested deeper than 64 levels"),
        std::string::npos);
}

// Sixty bytes that would be billions of events if expanded up front; played lazily they cost one frame's.
TEST(InputScriptParse, AHugeSpanExpandsOnlyTheFramesPlayed) {
    const InputScript script = InputScript::Parse(
        R"([{"frame": 5, "drag": [[0, 0], [1000, 0], [1000, 1000]], "frames": 1000000000},
            {"frame": 6, "key": "Space"}])");
    // Three points make two legs of a billion frames each: the press is in frame 5, the last point
    // is reached two billion frames later, and the release follows one frame after.
    EXPECT_EQ(script.LastFrame(), 5 + 2'000'000'000LL + 1);

    InputScript::Cursor cursor = script.Play();
    std::vector<ScriptedInput> events;
    for (std::int64_t frame = 0; frame <= 7; ++frame) {
        // The cursor appends and does not clear, so the loop gathers one list: a press in frame 5,
        // a move and both key events in frame 6, and a move in frame 7, five in all.
        cursor.EventsOf(frame, events);
    }
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].Event.Type, InputEventType::PointerDown);
    EXPECT_EQ(events[1].Frame, 6);
    EXPECT_EQ(events[1].Event.Type, InputEventType::PointerMove); // the earlier entry comes first
    EXPECT_EQ(events[2].Event.Type, InputEventType::KeyDown);
    EXPECT_EQ(events[3].Event.Type, InputEventType::KeyUp);
    EXPECT_EQ(events[4].Frame, 7);
    events.clear();
    // Jumps from frame 7 over nearly a billion frames and gets only the one event of the frame
    // asked for. It is the end of the first leg, so the position is the middle point exactly.
    cursor.EventsOf(5 + 1'000'000'000LL, events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Event.Position, Vector2(1000, 0));
    // The release is still to come; the cursor is finished only once the last frame's events have
    // been handed out.
    EXPECT_FALSE(cursor.Finished());
    events.clear();
    cursor.EventsOf(script.LastFrame(), events);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Event.Type, InputEventType::PointerUp);
    // The release happens at the path's last point, not at a point beyond it.
    EXPECT_EQ(events[0].Event.Position, Vector2(1000, 1000));
    EXPECT_TRUE(cursor.Finished());
}

// Inputs the fuzzer once crashed the reader with (a number too large for a double escaped as another kind
// of exception) read as a script or an InputScriptError.
TEST(InputScriptParse, KeptFuzzInputsReadOrFailWithAnInputScriptError) {
    // Either outcome is fine, a script or the parser's own error. Any other exception leaves the
    // loop and fails the test.
    for (const FuzzRegression& input : FuzzRegressions("input_script")) {
        try {
            (void)InputScript::Parse(input.Bytes, input.Name);
        } catch (const InputScriptError&) {
        }
    }
    // The exponent is far beyond the range of a double, and the failure must still arrive as the
    // parser's own error, with the script's name in front.
    EXPECT_NE(ErrorOf("[5e555]").find("input script test.json: not valid JSON: "), std::string::npos)
        << ErrorOf("[5e555]");
}

TEST(InputScriptParse, ErrorsNameTheEntryAndTheField) {
    // The expected text is a fragment to be found in the message, so rows can leave out the prefix
    // or the tail.
    struct Case {
        const char* json;
        const char* expected;
    };
    // Entries are counted from 0, and the frame is added once it is known: a second entry for
    // frame 3 is "entry 1 (frame 3)", while an entry without a usable frame has the index alone.
    // The last row is valid and shows that both limits may be reached together, for a release in
    // frame 2,000,000,001.
    const Case cases[] = {
        {R"({"frame": 1})", "input script test.json: expected a list of entries"},
        {R"([{"frame": 1, "tap": [1, 2]},)", "input script test.json: not valid JSON"},
        {R"([5])", "entry 0: expected an object"},
        {R"([{"tap": [1, 2]}])", "entry 0: missing field \"frame\""},
        {R"([{"frame": -1, "tap": [1, 2]}])", "entry 0, field \"frame\": expected a whole number, 0 or more"},
        {R"([{"frame": 1.5, "tap": [1, 2]}])", "field \"frame\": expected a whole number"},
        {R"([{"frame": 0, "tap": [1, 2]}, {"frame": 3}])", "entry 1 (frame 3): no action"},
        {R"([{"frame": 0, "press": [1, 2], "key": "A"}])",
         "entry 0 (frame 0), field \"key\": the entry already"},
        {R"([{"frame": 0, "press": [1]}])", "entry 0 (frame 0), field \"press\": expected a point [x, y]"},
        {R"([{"frame": 0, "press": [1, "2"]}])", "field \"press\": expected a point"},
        {R"([{"frame": 0, "press": [1, 2], "fram": 3}])", "field \"fram\": unknown field"},
        {R"([{"frame": 0, "press": [1, 2], "frames": 3}])", "field \"frames\": not used with \"press\""},
        {R"([{"frame": 0, "key": "Spce"}])", "field \"key\": unknown key \"Spce\""},
        {R"([{"frame": 0, "key": 32}])", "field \"key\": expected a key name"},
        {R"([{"frame": 0, "tap": [1, 2], "button": "back"}])", "field \"button\": expected \"left\""},
        {R"([{"frame": 0, "tap": [1, 2], "pointer": 40}])", "field \"pointer\": pointers are numbered 0 to"},
        {R"([{"frame": 0, "drag": [[1, 2]]}])", "field \"drag\": expected a path of two or more points"},
        {R"([{"frame": 0, "drag": [[1, 2], [3, 4]], "frames": 0}])",
         "field \"frames\": expected a whole number, 1"},
        {R"([{"frame": 0, "wheel": "up"}])", "field \"wheel\": expected a point"},
        {R"([{"frame": 0, "pinch": {"center": [1, 2], "from": 10}}])", "field \"pinch\": missing \"to\""},
        {R"([{"frame": 0, "pinch": {"center": [1, 2], "from": 10, "to": 5, "zoom": 1}}])",
         "field \"pinch.zoom\": unknown field"},
        {R"([{"frame": 0, "pinch": {"center": [1, 2], "from": -1, "to": 5}}])",
         "field \"pinch.from\": a distance"},
        // Counts stay where sums of frames cannot overflow.
        {R"([{"frame": 0, "drag": [[1, 2], [3, 4]], "frames": 1000000001}])",
         "field \"frames\": at most 1000000000, got 1000000001"},
        {R"([{"frame": 18446744073709551615, "tap": [1, 2]}])", "field \"frame\": at most 1000000000"},
        {R"([{"frame": 1000000000, "drag": [[1, 2], [3, 4]], "frames": 1000000000}])", "no error"},
    };
    for (const Case& c : cases) {
        EXPECT_NE(ErrorOf(c.json).find(c.expected), std::string::npos)
            << c.json << "\n  gave: " << ErrorOf(c.json);
    }
}

TEST(InputScriptParse, EntriesExpandInFrameOrderKeepingWrittenOrderWithinAFrame) {
    const InputScript script = InputScript::Parse(R"([
        {"frame": 5, "key": "Space", "comment": "pause"},
        {"frame": 2, "tap": [10, 20], "pointer": 1},
        {"frame": 5, "wheel": [1, -2]},
        {"frame": 9, "press": [3, 4], "button": "right"}
    ])");
    // The tap written second comes first because its frame is 2. The key and the wheel share frame
    // 5 and keep their written order. The tap and the key give two events each, the wheel and the
    // press one each: six in all.
    const std::vector<ScriptedInput> events = script.ExpandAll();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].Frame, 2);
    EXPECT_EQ(events[0].Event.Type, InputEventType::PointerDown);
    EXPECT_EQ(events[0].Event.PointerId, 1);
    EXPECT_EQ(events[1].Event.Type, InputEventType::PointerUp);
    EXPECT_EQ(events[2].Event.Type, InputEventType::KeyDown);
    EXPECT_EQ(events[2].Event.Key, KeyCode::Space);
    EXPECT_EQ(events[3].Event.Type, InputEventType::KeyUp);
    EXPECT_EQ(events[4].Event.Wheel, Vector2(1, -2));
    EXPECT_EQ(events[5].Event.Button, MouseButton::Right);
    EXPECT_EQ(script.LastFrame(), 9);
}

TEST(InputScriptParse, DragMovesOneStepAFrameAndReleasesAfter) {
    const InputScript script =
        InputScript::Parse(R"([{"frame": 10, "drag": [[100, 100], [300, 100], [300, 200]], "frames": 4}])");
    const std::vector<ScriptedInput> events = script.ExpandAll();
    // One press, four moves for each of the two legs, and one release. The frame count applies to
    // each leg, not to the whole path.
    ASSERT_EQ(events.size(), 10u);
    EXPECT_EQ(events.front().Frame, 10);
    EXPECT_EQ(events[1].Frame, 11);
    // The first leg is 200 wide and takes 4 frames, so each step is 50 and the first move lands on
    // x = 150.
    EXPECT_EQ(events[1].Event.Position, Vector2(150, 100));
    // The fourth move, in frame 14, hits the corner exactly; the second leg then takes until frame
    // 18.
    EXPECT_EQ(events[4].Event.Position, Vector2(300, 100));
    EXPECT_EQ(events[8].Frame, 18);
    EXPECT_EQ(events[8].Event.Position, Vector2(300, 200));
    EXPECT_EQ(events[9].Frame, 19);
    EXPECT_EQ(events[9].Event.Type, InputEventType::PointerUp);
}

class InputScriptPlayback : public testing::Test {
protected:
    // Input is not installed separately in these tests; installing the script is the only setup
    // before stepping.
    Engine engine;
};

TEST_F(InputScriptPlayback, EventsTakeEffectInTheirFrameCountedFromInstall) {
    engine.RunFrames(7); // frames before the script started do not count
    InputScript script = InputScript::Parse(R"([
        {"frame": 0, "move": [50, 60]},
        {"frame": 3, "press": [640, 360]},
        {"frame": 4, "release": [640, 360]},
        {"frame": 6, "key": "Escape"}
    ])");
    // Frames count from here: the first step after this call plays the script's frame 0, although
    // the engine has already run seven.
    script.Install(engine);
    std::vector<std::string> seen;
    // Runs past the script's last written frame, 6, because the key's release shows only in frame
    // 7.
    for (int frame = 0; frame <= 8; ++frame) {
        engine.Step();
        if (Input::GetMouseButtonDown(0)) {
            seen.push_back("down@" + std::to_string(frame));
        }
        if (Input::GetMouseButtonUp(0)) {
            seen.push_back("up@" + std::to_string(frame));
        }
        if (Input::GetKeyDown(KeyCode::Escape)) {
            seen.push_back("esc@" + std::to_string(frame));
        }
        // The script presses and releases the key in frame 6, but a key shows one change per
        // frame, so the release is put off to the next.
        if (Input::GetKeyUp(KeyCode::Escape)) {
            seen.push_back("escUp@" + std::to_string(frame));
        }
        if (frame == 0) {
            // A move without a press is enough to place the mouse.
            EXPECT_EQ(Input::MousePosition(), Vector2(50, 60));
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"down@3", "up@4", "esc@6", "escUp@7"}));
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputScriptPlayback, PinchSpreadsTwoFingersAroundTheCentre) {
    InputScript script = InputScript::Parse(
        R"([{"frame": 0, "pinch": {"center": [640, 360], "from": 100, "to": 300, "angle": 90}, "frames": 2}])");
    script.Install(engine);
    engine.Step();
    ASSERT_EQ(Input::TouchCount(), 2);
    // At an angle of 90 the fingers lie on a vertical line, each half the distance from the
    // centre: 360 - 50 = 310 and 360 + 50 = 410.
    EXPECT_NEAR(Input::GetTouch(0).Position.y, 310.0f, 1e-3f);
    EXPECT_NEAR(Input::GetTouch(1).Position.y, 410.0f, 1e-3f);
    engine.RunFrames(2);
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    // Two frames after the press the distance has gone from 100 to its full 300.
    EXPECT_NEAR(Vector2::Distance(Input::GetTouch(0).Position, Input::GetTouch(1).Position), 300.0f, 1e-3f);
    // As with a drag, the release has a frame of its own after the last move, and the ended
    // touches can still be read in it.
    engine.Step();
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Ended);
    EXPECT_TRUE(script.Finished());
}

TEST_F(InputScriptPlayback, LoadsFromAFileAndNamesAMissingOne) {
    // The process number keeps test processes running side by side from using the same file.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("td_input_script_" + std::to_string(::getpid()) + ".json");
    {
        // The inner scope closes the stream, which writes out its buffer before the file is read.
        std::ofstream out(path);
        out << R"([{"frame": 1, "tap": [5, 5]}])";
    }
    const InputScript script = InputScript::Load(path);
    // Removing the file here does two jobs: the loaded script must expand without it, and the
    // second load needs a path that is missing.
    std::filesystem::remove(path);
    EXPECT_EQ(script.ExpandAll().size(), 2u);
    try {
        InputScript::Load(path);
        ADD_FAILURE() << "a missing file must fail";
    } catch (const InputScriptError& e) {
        // The error has to give the full path together with the reason.
        EXPECT_NE(std::string(e.what()).find(path.string() + ": cannot open the file"), std::string::npos);
    }
}

} // namespace
