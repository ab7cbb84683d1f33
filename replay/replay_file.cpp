// Reading and writing replay files, with every field checked on the way in.
#include "replay/replay_file.h"

#include "replay/fnv_hash.h"

#include "platform/engine/json_nesting.h"
#include "platform/input/key_code.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <system_error>

#ifndef TD_COMMIT
// Turns a recorded battle into JSON and back, and moves that JSON to and from disk. On the way
// out, Write takes the document from ToJson, which adds a checksum of the rest at the end. On the
// way in, Load limits size and nesting before it parses, and FromJson checks format, version and
// checksum before it reads the battle's fields. A Reader carries the source's name through those
// checks for the error text. Both directions spell out the same layout separately, so a change to
// one needs its match in the other.
#define TD_COMMIT "unknown"
#endif

namespace {

using nlohmann::json;

// A battle of an hour holds a few megabytes at most; anything far beyond is not a replay of ours.
constexpr std::uintmax_t MaxFileBytes = 64u << 20;

// Indexed by the event type's number in both directions, so the order here must match the first
// four values of InputEventType, from 0 to 3. Changing a word makes recordings already written
// unreadable.
constexpr const char* PointerNames[] = {"down", "move", "up", "cancel"};

class Reader {
public:
    // Keeps a reference, not a copy, so the source string must outlive the reader.
    explicit Reader(const std::string& source) : _source(source) {}

    // Being noreturn, it lets callers go on after a failed check as if the check had passed, and
    // lets EventFromJson end without a return.
    [[noreturn]] void Fail(std::string_view problem) const {
        throw ReplayFileError(fmt::format("replay {}: {}", _source, problem));
    }

    // The result points into the object passed in and is valid only as long as that document. A
    // member holding null counts as present, which is how "pointer" can be required and still be
    // empty.
    const json& Member(const json& object, const char* field) const {
        const auto found = object.find(field);
        if (found == object.end()) {
            Fail(fmt::format("field \"{}\" is missing", field));
        }
        return *found;
    }
    std::string String(const json& object, const char* field) const {
        const json& value = Member(object, field);
        if (!value.is_string()) {
            Fail(fmt::format("field \"{}\" is not a string", field));
        }
        return value.get<std::string>();
    }
    std::int64_t Integer(const json& object, const char* field, std::int64_t min, std::int64_t max) const {
        return Whole(Member(object, field), fmt::format("field \"{}\"", field), min, max);
    }
    // Both bounds are inclusive. Callers narrow the result to int, an enum or 32 bits, and rely on
    // the range given here for the value to fit.
    std::int64_t Whole(const json& value, const std::string& what, std::int64_t min, std::int64_t max) const {
        if (!value.is_number_integer()) {
            Fail(fmt::format("{} is not a whole number", what));
        }
        // The parser stores whole numbers of 0 or more as unsigned, so one above INT64_MAX would
        // turn negative when read as signed. It is caught first, and the message prints the value
        // as it stands in the file.
        const bool huge =
            value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX);
        const std::int64_t number = huge ? 0 : value.get<std::int64_t>();
        if (huge || number < min || number > max) {
            Fail(fmt::format("{} is {}, outside [{}, {}]", what, value.dump(), min, max));
        }
        return number;
    }
    // Whole numbers pass too: 12 and 12.0 give the same float.
    float Number(const json& value, const std::string& what) const {
        if (!value.is_number()) {
            Fail(fmt::format("{} is not a number", what));
        }
        return value.get<float>();
    }
    const json& List(const json& object, const char* field) const {
        const json& value = Member(object, field);
        if (!value.is_array()) {
            Fail(fmt::format("field \"{}\" is not a list", field));
        }
        return value;
    }

private:
    const std::string& _source;
};

json EventToJson(const RecordedInput& input) {
    const InputEvent& e = input.Event;
    switch (e.Type) {
    case InputEventType::PointerDown:
    case InputEventType::PointerMove:
    case InputEventType::PointerUp:
    case InputEventType::PointerCancel:
        // For example [120, "down", 0, 0, 310.5, 200.0]: frame, kind, pointer, button, x, y.
        // EventFromJson demands exactly these six, also for moves and cancels.
        return json::array({input.Frame, PointerNames[static_cast<int>(e.Type)], e.PointerId,
                            static_cast<int>(e.Button), e.Position.x, e.Position.y});
    case InputEventType::Wheel:
        return json::array({input.Frame, "wheel", e.Wheel.x, e.Wheel.y});
    case InputEventType::KeyDown:
    case InputEventType::KeyUp:
        // Keys are stored by name instead of number, and the name has to be one that
        // KeyCodeFromName turns back into the same key.
        return json::array(
            {input.Frame, e.Type == InputEventType::KeyDown ? "keyDown" : "keyUp", KeyCodeName(e.Key)});
    }
    return json::array();
}

// Reads one item of "events"; the index serves only to name it in messages. The kind in second
// place decides how many elements must follow, and each branch checks that count before it touches
// them.
RecordedInput EventFromJson(const Reader& reader, const json& item, std::size_t index) {
    const std::string what = fmt::format("event {}", index);
    // Three is the length of the shortest event, a key's. With this settled, the frame and the
    // kind can be read before the kind is known.
    if (!item.is_array() || item.size() < 3 || !item[1].is_string()) {
        reader.Fail(fmt::format("{} is not [frame, kind, ...]: {}", what, item.dump()));
    }
    RecordedInput input;
    input.Frame = reader.Whole(item[0], what + " frame", 0, INT64_MAX);
    const std::string kind = item[1].get<std::string>();
    InputEvent& e = input.Event;
    for (int type = 0; type < 4; ++type) {
        if (kind == PointerNames[type]) {
            if (item.size() != 6) {
                reader.Fail(
                    fmt::format("{} ({}) is not [frame, \"{}\", pointer, button, x, y]", what, kind, kind));
            }
            e.Type = static_cast<InputEventType>(type);
            // The ranges are checked on the wide number, before the casts to int and MouseButton
            // could hide a bad value.
            e.PointerId = static_cast<int>(reader.Whole(item[2], what + " pointer", 0, 31));
            e.Button = static_cast<MouseButton>(reader.Whole(item[3], what + " button", 0, 2));
            e.Position = {reader.Number(item[4], what + " x"), reader.Number(item[5], what + " y")};
            return input;
        }
    }
    if (kind == "wheel") {
        if (item.size() != 4) {
            reader.Fail(fmt::format("{} (wheel) is not [frame, \"wheel\", x, y]", what));
        }
        e.Type = InputEventType::Wheel;
        e.Wheel = {reader.Number(item[2], what + " x"), reader.Number(item[3], what + " y")};
        return input;
    }
    if (kind == "keyDown" || kind == "keyUp") {
        // A wrong length, an element that is not a string and an unknown name all end as an empty
        // optional, so one message covers the three. The length is tested first, because item[2]
        // must exist before it is looked at.
        const std::optional<KeyCode> key = item.size() == 3 && item[2].is_string()
                                               ? KeyCodeFromName(item[2].get<std::string>())
                                               : std::nullopt;
        if (!key) {
            reader.Fail(fmt::format("{} ({}) does not name a key: {}", what, kind, item.dump()));
        }
        e.Type = kind == "keyDown" ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.Key = *key;
        return input;
    }
    reader.Fail(fmt::format("{} has the unknown kind \"{}\"", what, kind));
}

} // namespace

// Takes the document by value, so erasing the member leaves the caller's copy whole. That lets it
// serve both ToJson, whose body has no checksum yet, and FromJson, whose document has one. The
// hash covers the text dump() produces, with members in key order, and not the file's own bytes:
// added spaces or reordered members do not change it, a changed value does.
std::string ReplayFile::Checksum(nlohmann::json body) {
    body.erase("checksum");
    FnvHash hash;
    hash.Add(body.dump());
    return hash.Hex();
}

const char* BuildCommit() {
    return TD_COMMIT;
}

json ReplayFile::ToJson() const {
    json events = json::array();
    for (const RecordedInput& input : Events) {
        events.push_back(EventToJson(input));
    }
    json screens = json::array();
    for (const ScreenChange& change : ScreenChanges) {
        screens.push_back(json::array({change.Frame, change.Width, change.Height}));
    }
    json save = json::array();
    for (const KeyValueStore::Row& row : Save) {
        save.push_back(json::array({row.Key, row.Value.Type, row.Value.Value}));
    }
    json checkpoints = json::array();
    for (const BattleCheckpoint& checkpoint : Checkpoints) {
        checkpoints.push_back(checkpoint.ToJson());
    }
    // A battle begun before pointer 0 was seen writes "pointer" as null instead of leaving it out,
    // since the reader insists that the member exists.
    json body = {{"format", Format},
                 {"version", Version},
                 {"level", Level},
                 {"seed", Seed},
                 {"random", RandomState},
                 {"content", ContentHash},
                 {"game", GameVersion},
                 {"commit", Commit},
                 {"screen", json::array({ScreenWidth, ScreenHeight})},
                 {"language", Language},
                 {"pointer", Pointer ? json::array({Pointer->x, Pointer->y}) : json()},
                 {"save", std::move(save)},
                 {"events", std::move(events)},
                 {"screens", std::move(screens)},
                 {"checkpoints", std::move(checkpoints)},
                 {"frames", Frames},
                 {"finished", Finished}};
    // Has to come after the last member is in place: anything added to the body later would not be
    // covered, and loading would fail.
    body["checksum"] = Checksum(body);
    return body;
}

// The parameter hides the json alias of this file, which is why the type is written as
// nlohmann::json in the body.
ReplayFile ReplayFile::FromJson(const json& json, const std::string& source) {
    const Reader reader(source);
    if (!json.is_object()) {
        reader.Fail("is not a JSON object");
    }
    if (reader.String(json, "format") != Format) {
        reader.Fail(fmt::format("is not a replay (format \"{}\", expected \"{}\")",
                                reader.String(json, "format"), Format));
    }
    // The version is tested before the checksum, so a replay from a newer game is reported as
    // newer and not as damaged.
    const std::int64_t version = reader.Integer(json, "version", 1, INT64_MAX);
    if (version > Version) {
        reader.Fail(
            fmt::format("is of version {}; this game reads replays up to version {}", version, Version));
    }
    // Guards the fields below against accidental change only. The checksum has no secret in it, so
    // a file with matching text can still hold bad values, and the checks that follow are needed
    // as well.
    if (reader.String(json, "checksum") != Checksum(json)) {
        reader.Fail("its checksum does not match its contents (the file was changed or damaged)");
    }
    ReplayFile replay;
    replay.Level = reader.String(json, "level");
    const nlohmann::json& seed = reader.Member(json, "seed");
    // Not read through Integer, which stops at INT64_MAX: a seed may use all 64 bits.
    if (!seed.is_number_unsigned()) {
        reader.Fail("field \"seed\" is not a whole number of 0 or more");
    }
    replay.Seed = seed.get<std::uint64_t>();
    const nlohmann::json& random = reader.List(json, "random");
    if (random.size() != 4) {
        reader.Fail("field \"random\" does not hold the generator's four words");
    }
    for (std::size_t i = 0; i < 4; ++i) {
        // The upper bound is the largest 32-bit value, so the cast drops nothing.
        replay.RandomState[i] =
            static_cast<std::uint32_t>(reader.Whole(random[i], "a word of \"random\"", 0, 0xffffffffll));
    }
    if (replay.RandomState == std::array<std::uint32_t, 4>{}) {
        reader.Fail("field \"random\" is all zero, which no generator state is");
    }
    replay.ContentHash = reader.String(json, "content");
    replay.GameVersion = reader.String(json, "game");
    replay.Commit = reader.String(json, "commit");
    const nlohmann::json& screen = reader.List(json, "screen");
    if (screen.size() != 2) {
        reader.Fail("field \"screen\" is not [width, height]");
    }
    replay.ScreenWidth = static_cast<int>(reader.Whole(screen[0], "the screen's width", 1, 32768));
    replay.ScreenHeight = static_cast<int>(reader.Whole(screen[1], "the screen's height", 1, 32768));
    replay.Language = reader.String(json, "language");
    if (const nlohmann::json& pointer = reader.Member(json, "pointer"); !pointer.is_null()) {
        if (!pointer.is_array() || pointer.size() != 2) {
            reader.Fail("field \"pointer\" is neither null nor [x, y]");
        }
        replay.Pointer = Vector2(reader.Number(pointer[0], "the pointer's x"),
                                 reader.Number(pointer[1], "the pointer's y"));
    }
    for (const nlohmann::json& row : reader.List(json, "save")) {
        if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string() ||
            !row[2].is_string()) {
            reader.Fail(fmt::format("a row of \"save\" is not [key, type, value]: {}", row.dump()));
        }
        replay.Save.push_back(
            {row[0].get<std::string>(), {row[1].get<std::string>(), row[2].get<std::string>()}});
    }
    // Read ahead of the lists, because the frames of events, screen changes and checkpoints are
    // each checked against it.
    replay.Frames = reader.Integer(json, "frames", 0, INT64_MAX);
    const nlohmann::json& finished = reader.Member(json, "finished");
    if (!finished.is_boolean()) {
        reader.Fail("field \"finished\" is not true or false");
    }
    replay.Finished = finished.get<bool>();
    std::int64_t last = 0;
    const nlohmann::json& events = reader.List(json, "events");
    for (std::size_t i = 0; i < events.size(); ++i) {
        RecordedInput input = EventFromJson(reader, events[i], i);
        // Several events may share a frame, so only a step backwards is refused: 5, 5, 9 passes
        // and 5, 9, 8 does not. ReplayDriver walks the list once from the front and depends on
        // this order. An event at the last frame itself is allowed.
        if (input.Frame < last || input.Frame > replay.Frames) {
            reader.Fail(fmt::format("event {} is at frame {}, out of order or past the {} frames recorded", i,
                                    input.Frame, replay.Frames));
        }
        last = input.Frame;
        replay.Events.push_back(input);
    }
    last = 0;
    for (const nlohmann::json& item : reader.List(json, "screens")) {
        if (!item.is_array() || item.size() != 3) {
            reader.Fail(fmt::format("a screen change is not [frame, width, height]: {}", item.dump()));
        }
        // The previous change's frame is passed as the minimum, so the range check also enforces
        // the order; two changes in one frame are accepted.
        ScreenChange change{reader.Whole(item[0], "a screen change's frame", last, replay.Frames),
                            static_cast<int>(reader.Whole(item[1], "a screen change's width", 1, 32768)),
                            static_cast<int>(reader.Whole(item[2], "a screen change's height", 1, 32768))};
        last = change.Frame;
        replay.ScreenChanges.push_back(change);
    }
    // Starts below zero because checkpoints must strictly increase and the first may be at frame
    // 0. Frames 0, 60, 120 pass, while a second 60 is refused.
    last = -1;
    const nlohmann::json& checkpoints = reader.List(json, "checkpoints");
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        BattleCheckpoint checkpoint;
        try {
            checkpoint = BattleCheckpoint::FromJson(checkpoints[i], fmt::format("checkpoint {}", i));
        } catch (const std::runtime_error& error) {
            // Raised again as a ReplayFileError, so that the message names the replay in addition
            // to the checkpoint.
            reader.Fail(error.what());
        }
        if (checkpoint.Frame <= last || checkpoint.Frame > replay.Frames) {
            reader.Fail(
                fmt::format("checkpoint {} is at frame {}, out of order or past the {} frames recorded", i,
                            checkpoint.Frame, replay.Frames));
        }
        last = checkpoint.Frame;
        replay.Checkpoints.push_back(std::move(checkpoint));
    }
    return replay;
}

ReplayFile ReplayFile::Load(const std::filesystem::path& path) {
    const std::string source = path.string();
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        throw ReplayFileError(fmt::format("replay {}: cannot be read: {}", source, error.message()));
    }
    // Asked of the file system before anything is read, so an oversized file costs no memory. A
    // file of exactly the limit, 67108864 bytes, is still read.
    if (size > MaxFileBytes) {
        throw ReplayFileError(
            fmt::format("replay {}: is {} bytes, far more than a replay holds", source, size));
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw ReplayFileError(fmt::format("replay {}: cannot be read", source));
    }
    const std::string body = text.str();
    // Measured on the text before a document is built from it. Later steps, such as the dump
    // inside Checksum, go one call deeper for each nested level, so unlimited nesting could
    // exhaust the stack.
    if (JsonNestingDepth(body) > MaxJsonNesting) {
        throw ReplayFileError(fmt::format("replay {}: is nested too deeply to be a replay", source));
    }
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(body);
    } catch (const nlohmann::json::parse_error& parseError) {
        throw ReplayFileError(fmt::format("replay {}: is not valid JSON ({})", source, parseError.what()));
    }
    return FromJson(json, source);
}

void ReplayFile::Write(const std::filesystem::path& path) const {
    std::error_code error;
    if (path.has_parent_path()) {
        // The result is not looked at here: if the folder could not be made, opening the temporary
        // file fails below and is reported there.
        std::filesystem::create_directories(path.parent_path(), error);
    }
    // In the same folder as the target, so the rename stays within one file system and does not
    // become a copy.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToJson().dump() << '\n';
        // Closed by hand so that a failure while the last bytes are flushed, such as a full disk,
        // shows in the check below. The destructor would swallow it.
        out.close();
        if (!out) {
            std::filesystem::remove(temporary, error);
            throw ReplayFileError(fmt::format("replay {}: cannot be written", temporary.string()));
        }
    }
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw ReplayFileError(
            fmt::format("replay {}: cannot be put in place: {}", path.string(), error.message()));
    }
}
