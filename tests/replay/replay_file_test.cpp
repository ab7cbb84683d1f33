// Replay files: what is written reads back the same, and a damaged or foreign file is refused with a line
// that names the file and the fault; the data folder keeps the last ten recorded battles.
#include "replay/replay_file.h"
#include "replay/replay_folder.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Every test starts from this one small, valid replay and either round-trips it, damages it or
// stores it many times. Damage is tried at two depths: edits to the written text go through Load,
// while edits to the JSON fields get a new checksum and go through FromJson. The values matter to
// the tests further down: the damage cases search for the key event at frame 5 by its exact text,
// and the field cases and folder names rely on the 61 frames and the level name.
ReplayFile SmallReplay() {
    ReplayFile replay;
    replay.Level = "level_01";
    replay.Seed = 7;
    // Must not be all zeros, which the loader refuses.
    replay.RandomState = {1, 2, 3, 4};
    replay.ContentHash = "00000000000000aa";
    replay.GameVersion = "0.1.0";
    replay.Commit = "abc";
    replay.ScreenWidth = 1280;
    replay.ScreenHeight = 720;
    replay.Pointer = Vector2(10.5f, 20.25f);
    replay.Save = {{"PLAYER_MONEY", {"int", "120"}}};
    // 316.1 has no exact float form, so it shows whether a position survives being written as
    // text.
    replay.Events = {{0, InputEvent::PointerDown({693.0f, 316.1f})},
                     {1, InputEvent::PointerUp({693.0f, 316.1f})},
                     {5, InputEvent::KeyDown(KeyCode::Space)},
                     {9, InputEvent::WheelScroll({0.0f, -1.5f})}};
    replay.ScreenChanges = {{30, 800, 600}};
    BattleCheckpoint checkpoint;
    checkpoint.Frame = 60;
    checkpoint.Lives = 20;
    checkpoint.Money = 250;
    // 4000000000 is above 2147483647, the largest signed 32-bit value, so an id squeezed through a
    // signed int would not come back the same.
    checkpoint.Enemies = {17u, 4000000000u};
    checkpoint.Towers = {5u};
    replay.Checkpoints = {checkpoint};
    // Frames count from 0, so 61 frames run from 0 to 60 and the checkpoint at 60 falls on the
    // last one.
    replay.Frames = 61;
    replay.Finished = true;
    return replay;
}

std::string WriteText(const TempDir& dir, const std::string& text) {
    const std::filesystem::path path = dir.Path() / "broken.tdreplay";
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before a test loads it. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

TEST(ReplayFile, ReadsBackWhatWasWritten) {
    TempDir dir;
    const ReplayFile written = SmallReplay();
    written.Write(dir.Path() / "a.tdreplay");
    const ReplayFile read = ReplayFile::Load(dir.Path() / "a.tdreplay");
    // Comparing the JSON covers the fields that ToJson writes; the checks below read some of the
    // loaded values directly.
    EXPECT_EQ(read.ToJson(), written.ToJson());
    ASSERT_EQ(read.Events.size(), 4u);
    EXPECT_EQ(read.Events[0].Event.Position.y, 316.1f) << "positions come back to the bit";
    EXPECT_EQ(read.Events[2].Event.Key, KeyCode::Space);
    EXPECT_EQ(read.Checkpoints.at(0).Hash(), written.Checkpoints.at(0).Hash());
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The edit is a plain function pointer, so its lambda can't capture anything.
struct Damage {
    const char* name;
    // Edits the text of a good replay into a bad one.
    std::string (*edit)(std::string text);
    const char* message;
};

// Changes the first match only. When the text isn't there, the result is no longer JSON, so a case
// expecting "checksum" or "version 9" fails visibly instead of passing on an unedited replay.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    return at == std::string::npos ? "not found: " + from : text.replace(at, from.size(), to);
}

class ReplayFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(ReplayFileDamage, IsAClearError) {
    TempDir dir;
    // dump() without an indent writes no spaces, and the search texts of the cases, such as
    // "version":1, depend on that.
    const std::string good = SmallReplay().ToJson().dump();
    const std::string path = WriteText(dir, GetParam().edit(good));
    try {
        ReplayFile::Load(path);
        FAIL() << "a damaged replay was read";
    } catch (const ReplayFileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
    }
}

// Changing the format or version leaves the stored checksum as it was, yet these cases expect
// their own message and not a checksum mismatch.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplayFileDamage,
    testing::Values(
        Damage{"Truncated", [](std::string t) { return t.substr(0, t.size() / 2); }, "is not valid JSON"},
        Damage{"Empty", [](std::string) { return std::string(); }, "is not valid JSON"},
        Damage{"NotAnObject", [](std::string) { return std::string("[1, 2]"); }, "is not a JSON object"},
        Damage{"OtherFormat", [](std::string t) { return Replace(t, "\"td-replay\"", "\"td-save\""); },
               "is not a replay"},
        Damage{"NewerVersion", [](std::string t) { return Replace(t, "\"version\":1", "\"version\":9"); },
               "version 9"},
        // A frame changed by hand no longer matches the checksum written with the file.
        Damage{"EditedEvent", [](std::string t) { return Replace(t, "[5,\"keyDown\"", "[6,\"keyDown\""); },
               "checksum"}),
    [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A body rewritten together with its checksum still has its fields checked.
TEST(ReplayFile, FieldsAreCheckedBehindAGoodChecksum) {
    // A null value means the field is removed, not set to null.
    struct Case {
        const char* field;
        nlohmann::json value;
        const char* message;
    };
    const Case cases[] = {
        {"events", nlohmann::json::array({nlohmann::json::array({0, "jump", 0})}), "unknown kind"},
        {"events", nlohmann::json::array({nlohmann::json::array({99, "keyDown", "Space"})}),
         "past the 61 frames"},
        {"random", nlohmann::json::array({0, 0, 0, 0}), "all zero"},
        {"screen", nlohmann::json::array({0, 720}), "the screen's width is 0"},
        {"level", nullptr, "field \"level\" is missing"}};
    for (const Case& c : cases) {
        // Built afresh for each case, so one edit doesn't carry over into the next.
        nlohmann::json json = SmallReplay().ToJson();
        if (c.value.is_null()) {
            json.erase(c.field);
        } else {
            json[c.field] = c.value;
        }
        // Has to follow the edit: with the old checksum the file would be refused before its
        // fields were looked at.
        json["checksum"] = ReplayFile::Checksum(json);
        try {
            ReplayFile::FromJson(json, "edited");
            // Unlike FAIL, this lets the remaining cases run.
            ADD_FAILURE() << c.field << " was read";
        } catch (const ReplayFileError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(ReplayFolder, KeepsTheLastTenRecordedBattlesAndEverySavedOne) {
    TempDir dir;
    const ReplayFolder folder(dir.Path() / "replays");
    const ReplayFile replay = SmallReplay();
    // Saved before the recordings, so the clearing out they cause has its chance to remove it.
    const std::filesystem::path saved = folder.SaveNamed(replay, "20261225-101500");
    std::filesystem::path newest;
    // Twelve recordings are numbered 1 to 12; keeping ten leaves 3 to 12, listed oldest first.
    for (int i = 0; i < 12; ++i) {
        newest = folder.AddRecorded(replay);
    }
    const std::vector<std::filesystem::path> kept = folder.Recorded();
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept.front().filename(), "battle-000003-level_01.tdreplay") << "the two oldest went";
    EXPECT_EQ(kept.back(), newest);
    EXPECT_EQ(newest.filename(), "battle-000012-level_01.tdreplay");
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(folder.SaveNamed(replay, "20261225-101500").filename(),
              "saved-20261225-101500-level_01-2.tdreplay")
        << "a second save in the same second does not overwrite the first";
}

} // namespace
