// How each value shape is written as JSON and read back, and the whole-file cloud operations.
#include "core/saver.h"

#include "core/core_events.h"
#include "core/event_manager.h"
#include "platform/engine/json_nesting.h"
#include "platform/engine/log.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <stdexcept>
#include <system_error>

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json; // records keep their fields in declaration order

// A stored value that does not have the shape asked for; Saver adds the key and the file.
class BadValue : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value as it shows in a message: short, whatever its size.
std::string Shown(const Json& json) {
    // The limit counts bytes before the dots are added: a dump of 200 bytes becomes 83, and one of
    // exactly 80 is left whole.
    constexpr std::size_t longest = 80;
    // The replace handler puts a substitute for bytes that are not UTF-8. With the default handler
    // the dump would throw while a message about a bad value is being built, and that error would
    // hide the real one.
    std::string text = json.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > longest) {
        text = text.substr(0, longest) + "...";
    }
    return text;
}

// The parser keeps non-negative integers as unsigned, so that case is tested first;
// is_number_integer is true for them too and would skip the range check. 9223372036854775807
// passes, one more gives nothing, and -1 takes the second branch.
std::optional<std::int64_t> AsInt64(const Json& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(value);
    }
    if (json.is_number_integer()) {
        return json.get<std::int64_t>();
    }
    return std::nullopt; // floats too: 5.0 is not an integer value of ours
}

std::int64_t ReadInt64(const Json& json, std::string_view what) {
    const std::optional<std::int64_t> value = AsInt64(json);
    if (!value) {
        throw BadValue(fmt::format("{} is {}, not a 64-bit integer", what, Shown(json)));
    }
    return *value;
}

// Reads at 64 bits and narrows only after the range check, so 2147483648 is refused instead of
// wrapping to a negative number. The `what` text names the value in the error.
int ReadInt32(const Json& json, std::string_view what) {
    const std::optional<std::int64_t> value = AsInt64(json);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        throw BadValue(fmt::format("{} is {}, not a 32-bit integer", what, Shown(json)));
    }
    return static_cast<int>(*value);
}

bool ReadBool(const Json& json, std::string_view what) {
    if (!json.is_boolean()) {
        throw BadValue(fmt::format("{} is {}, not true or false", what, Shown(json)));
    }
    return json.get<bool>();
}

std::string ReadString(const Json& json, std::string_view what) {
    if (!json.is_string()) {
        throw BadValue(fmt::format("{} is {}, not a string", what, Shown(json)));
    }
    return json.get<std::string>();
}

// A record must carry exactly its fields: anything else was written by something that is not this game.
const Json& Field(const Json& record, const char* name, std::size_t fieldCount, std::string_view what) {
    // The count and the lookup together enforce the exact field set: keys in an object are unique,
    // so if the size matches and every expected name is found, there is no room for a stranger.
    // The count must change with the fields. Going from 8 fields to 9 makes every stored record of
    // 8 unreadable.
    if (!record.is_object() || record.size() != fieldCount) {
        throw BadValue(fmt::format("{} is {}, not a record of {} fields", what, Shown(record), fieldCount));
    }
    const auto found = record.find(name);
    if (found == record.end()) {
        throw BadValue(fmt::format("{} has no field {}", what, name));
    }
    return *found;
}

// Declared without a body, so saving or reading a type that has no specialisation fails to
// compile. Type is the tag stored beside the value and compared on reading; changing a tag makes
// entries already stored under the old one unreadable. Shapes that only occur inside other records
// have no tag.
template <class T> struct Shape;

template <> struct Shape<int> {
    static constexpr const char* Type = "int";
    static OrderedJson Write(int value) { return value; }
    static int Read(const Json& json, std::string_view what) { return ReadInt32(json, what); }
};

template <> struct Shape<bool> {
    static constexpr const char* Type = "bool";
    static OrderedJson Write(bool value) { return value; }
    static bool Read(const Json& json, std::string_view what) { return ReadBool(json, what); }
};

// JSON has no NaN or infinities, so those are written as words.
template <> struct Shape<float> {
    static constexpr const char* Type = "float";
    static OrderedJson Write(float value) {
        // The JSON library writes a non-finite number as null, which Read below would refuse, so
        // these cases must be caught before the plain number.
        if (std::isnan(value)) {
            return "NaN";
        }
        if (std::isinf(value)) {
            return value > 0 ? "Infinity" : "-Infinity";
        }
        return static_cast<double>(value); // a double prints every float exactly
    }
    static float Read(const Json& json, std::string_view what) {
        if (json.is_number()) {
            const double value = json.get<double>();
            // Compared as a double before narrowing: 1e39 is a valid JSON number but lies outside
            // float, so it drops to the error at the end instead of being cast.
            if (std::abs(value) <= std::numeric_limits<float>::max()) {
                return static_cast<float>(value);
            }
        } else if (json == "NaN") {
            return std::numeric_limits<float>::quiet_NaN();
        } else if (json == "Infinity") {
            return std::numeric_limits<float>::infinity();
        } else if (json == "-Infinity") {
            return -std::numeric_limits<float>::infinity();
        }
        throw BadValue(fmt::format("{} is {}, not a float", what, Shown(json)));
    }
};

template <> struct Shape<std::string> {
    static constexpr const char* Type = "string";
    static OrderedJson Write(const std::string& value) { return value; }
    static std::string Read(const Json& json, std::string_view what) { return ReadString(json, what); }
};

// Ticks as a JSON integer: a double would round them beyond 2^53.
template <> struct Shape<DateTime> {
    static constexpr const char* Type = "DateTime";
    static OrderedJson Write(const DateTime& value) { return value.Ticks; }
    static DateTime Read(const Json& json, std::string_view what) { return {ReadInt64(json, what)}; }
};

template <> struct Shape<TimeAndTicks> {
    static constexpr const char* Type = "TimeAndTicks";
    // The ordered object keeps insertion order, so the assignments here fix the order of the
    // fields in the stored text. The date-time goes in as a bare integer, not as a nested record.
    // Reading goes by name and does not depend on the order.
    static OrderedJson Write(const TimeAndTicks& value) {
        OrderedJson json = OrderedJson::object();
        json["LastChangeElapsedRealtime"] = value.LastChangeElapsedRealtime;
        json["ElapsedRealtime"] = value.ElapsedRealtime;
        json["DateTime"] = Shape<DateTime>::Write(value.DateTime);
        return json;
    }
    static TimeAndTicks Read(const Json& json, std::string_view what) {
        constexpr std::size_t fields = 3;
        TimeAndTicks value;
        value.LastChangeElapsedRealtime =
            ReadInt64(Field(json, "LastChangeElapsedRealtime", fields, what), "LastChangeElapsedRealtime");
        value.ElapsedRealtime = ReadInt64(Field(json, "ElapsedRealtime", fields, what), "ElapsedRealtime");
        value.DateTime = Shape<DateTime>::Read(Field(json, "DateTime", fields, what), "DateTime");
        return value;
    }
};

template <> struct Shape<LevelStatsData> {
    static constexpr const char* Type = "LevelStatsData";
    static OrderedJson Write(const LevelStatsData& value) {
        OrderedJson json = OrderedJson::object();
        json["HashCode"] = value.HashCode;
        json["Lives"] = value.Lives;
        json["LivesTotal"] = value.LivesTotal;
        json["MoneyLevel"] = value.MoneyLevel;
        json["MoneyReward"] = value.MoneyReward;
        json["Scores"] = value.Scores;
        json["IsNewLevel"] = value.IsNewLevel;
        json["LeaderboardId"] = value.LeaderboardId;
        return json;
    }
    static LevelStatsData Read(const Json& json, std::string_view what) {
        constexpr std::size_t fields = 8;
        // Passes the field's own name on as the description, so a wrong value is reported as, for
        // example, "Lives is true, not a 32-bit integer", while a missing field is reported
        // against the whole record.
        const auto integer = [&](const char* name) {
            return ReadInt32(Field(json, name, fields, what), name);
        };
        LevelStatsData value;
        value.HashCode = integer("HashCode");
        value.Lives = integer("Lives");
        value.LivesTotal = integer("LivesTotal");
        value.MoneyLevel = integer("MoneyLevel");
        value.MoneyReward = integer("MoneyReward");
        value.Scores = integer("Scores");
        value.IsNewLevel = ReadBool(Field(json, "IsNewLevel", fields, what), "IsNewLevel");
        value.LeaderboardId = ReadString(Field(json, "LeaderboardId", fields, what), "LeaderboardId");
        return value;
    }
};

// Has no Type tag because a tile is stored only as a part of TowerData; ReadEntry cannot be used
// with it as a top-level value.
template <> struct Shape<TileData> {
    static OrderedJson Write(const TileData& value) {
        OrderedJson json = OrderedJson::object();
        json["X"] = Shape<float>::Write(value.X);
        json["Y"] = Shape<float>::Write(value.Y);
        json["IsMove"] = value.IsMove;
        return json;
    }
    static TileData Read(const Json& json, std::string_view what) {
        constexpr std::size_t fields = 3;
        TileData value;
        value.X = Shape<float>::Read(Field(json, "X", fields, what), "X");
        value.Y = Shape<float>::Read(Field(json, "Y", fields, what), "Y");
        value.IsMove = ReadBool(Field(json, "IsMove", fields, what), "IsMove");
        return value;
    }
};

template <> struct Shape<TowerData> {
    static OrderedJson Write(const TowerData& value) {
        OrderedJson json = OrderedJson::object();
        json["HashCode"] = value.HashCode;
        json["Ang"] = Shape<float>::Write(value.Ang);
        json["TileData"] = Shape<TileData>::Write(value.TileData);
        return json;
    }
    static TowerData Read(const Json& json, std::string_view what) {
        constexpr std::size_t fields = 3;
        TowerData value;
        value.HashCode = ReadInt32(Field(json, "HashCode", fields, what), "HashCode");
        value.Ang = Shape<float>::Read(Field(json, "Ang", fields, what), "Ang");
        value.TileData = Shape<TileData>::Read(Field(json, "TileData", fields, what), "TileData");
        return value;
    }
};

// Shared by all lists and deliberately free of a Type tag: the list specialisations below inherit
// it and add theirs, while TestSaveData uses it directly for its nested towers.
template <class Item> struct ListShape {
    static OrderedJson Write(const std::vector<Item>& items) {
        OrderedJson json = OrderedJson::array();
        for (const Item& item : items) {
            json.push_back(Shape<Item>::Write(item));
        }
        return json;
    }
    static std::vector<Item> Read(const Json& json, std::string_view what) {
        if (!json.is_array()) {
            throw BadValue(fmt::format("{} is {}, not a list", what, Shown(json)));
        }
        std::vector<Item> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            // Caught and thrown again only to add the position, counted from zero: a bad third
            // number reads "item 2: it is true, not a 32-bit integer". One bad item refuses the
            // whole list, so no caller gets a shortened one.
            try {
                items.push_back(Shape<Item>::Read(json[i], "it"));
            } catch (const BadValue& bad) {
                throw BadValue(fmt::format("item {}: {}", i, bad.what()));
            }
        }
        return items;
    }
};

template <> struct Shape<std::vector<int>> : ListShape<int> {
    static constexpr const char* Type = "list<int>";
};
template <> struct Shape<std::vector<LevelStatsData>> : ListShape<LevelStatsData> {
    static constexpr const char* Type = "list<LevelStatsData>";
};

template <> struct Shape<TestSaveData> {
    static constexpr const char* Type = "TestSaveData";
    static OrderedJson Write(const TestSaveData& value) {
        OrderedJson json = OrderedJson::object();
        json["SceneHashCode"] = value.SceneHashCode;
        json["Money"] = value.Money;
        json["Wave"] = value.Wave;
        json["Towers"] = ListShape<TowerData>::Write(value.Towers);
        return json;
    }
    static TestSaveData Read(const Json& json, std::string_view what) {
        constexpr std::size_t fields = 4;
        TestSaveData value;
        value.SceneHashCode = ReadInt32(Field(json, "SceneHashCode", fields, what), "SceneHashCode");
        value.Money = ReadInt32(Field(json, "Money", fields, what), "Money");
        value.Wave = ReadInt32(Field(json, "Wave", fields, what), "Wave");
        value.Towers = ListShape<TowerData>::Read(Field(json, "Towers", fields, what), "Towers");
        return value;
    }
};

std::string StoreLabel(const KeyValueStore& store) {
    return fmt::format("store {}", store.File().string());
}

// A stored value that cannot be read as the shape asked for; the message names the key and the file.
class BadStoredValue : public StoreError {
public:
    using StoreError::StoreError;
};

// Why the entry cannot be read as T, or nothing when it can (the value is then in `value`).
template <class T> std::optional<std::string> ReadEntry(const KeyValueStore::Entry& entry, T& value) {
    // The tag decides before the text is looked at. An entry stored as int with the text 5 is
    // refused when asked for as float, although the number itself would convert.
    if (entry.Type != Shape<T>::Type) {
        return fmt::format("holds a value of type {}, not \"{}\"", Shown(Json(entry.Type)), Shape<T>::Type);
    }
    // Measured on the raw text, ahead of the parser, so that no value deeper than the limit is
    // ever built and handed to code that walks it recursively, such as the dump in Shown.
    if (JsonNestingDepth(entry.Value) > MaxJsonNesting) {
        return fmt::format("value nests deeper than {} levels", MaxJsonNesting);
    }
    try {
        // The assignment happens only after Read has returned, so a failed read leaves `value` as
        // the caller passed it. An empty result means success here, which makes `!ReadEntry(...)`
        // read as "it worked".
        value = Shape<T>::Read(Json::parse(entry.Value), "the value");
        return std::nullopt;
    } catch (const BadValue& bad) {
        return bad.what();
    } catch (const Json::exception& bad) {
        return fmt::format("value does not parse: {}", bad.what());
    }
}

// The value under the key, or nothing when absent.
template <class T> std::optional<T> ReadFrom(const KeyValueStore& store, const std::string& key) {
    // Absent and unreadable part ways here: a missing key is an ordinary empty result, while an
    // entry that is there but does not fit throws BadStoredValue, the type ReadOrRecover catches.
    const std::optional<KeyValueStore::Entry> entry = store.Get(key);
    if (!entry) {
        return std::nullopt;
    }
    T value{};
    if (const std::optional<std::string> problem = ReadEntry(*entry, value)) {
        throw BadStoredValue(fmt::format("{}: key \"{}\": {}", StoreLabel(store), key, *problem));
    }
    return value;
}

// A catalogue key, with the one shape the game reads it as. Keys without a check are not the game's to read
// (developer records) and never come in with a cloud copy.
struct KnownKey {
    const char* Key;
    const char* Type;
    // Returns the reason an entry cannot be read, or nothing when it can. Null marks a key that is
    // listed for the dump but not checked, repaired or imported.
    std::optional<std::string> (*Problem)(const KeyValueStore::Entry&);
};

// Runs the real reader and throws the value away, so a check can never accept an entry that
// loading would then refuse.
template <class T> std::optional<std::string> ProblemAs(const KeyValueStore::Entry& entry) {
    T value{};
    return ReadEntry(entry, value);
}

template <class T> constexpr KnownKey Known(const char* key) {
    return {key, Shape<T>::Type, &ProblemAs<T>};
}

// One table drives four things: repair at opening, recovery while loading, the import of a cloud
// copy and the defaults in the dump. A key left out of it is not mended, is dropped from cloud
// copies and makes Load throw when its value is unreadable. The type given here must be the one
// the callers load the key as. A default other than 0 also needs a branch in DefaultOf.
constexpr KnownKey Catalogue[] = {
    Known<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP),
    Known<int>(Saver::PLAYER_MONEY),
    Known<int>(Saver::PLAYER_LEVEL),
    Known<std::vector<LevelStatsData>>(Saver::PLAYER_LEVELS_DATA),
    Known<bool>(Saver::AUDIO_EFFECTS),
    Known<bool>(Saver::AUDIO_MUSIC),
    Known<float>(Saver::AUDIO_EFFECTS_VOLUME),
    Known<float>(Saver::AUDIO_MUSIC_VOLUME),
    Known<bool>(Saver::COLOUR_BLIND_PALETTE),
    Known<std::vector<int>>(Saver::UPDATES_LIST),
    Known<TimeAndTicks>(Saver::TIMER_ENERGY_TO_FULL),
    Known<TimeAndTicks>(Saver::TIMER_AD_RESET_ENERGY_COUNT),
    Known<TimeAndTicks>(Saver::TIMER_DAILY_REWARD),
    Known<TimeAndTicks>(Saver::TIMER_APP_REVIEW),
    {Saver::TEST_SAVE, nullptr, nullptr},
    Known<bool>(Saver::ONLY_TOWER),
    Known<int>(Saver::TUTORIAL_STEP),
    Known<std::vector<int>>(Saver::ENEMIES_FOUND),
    Known<int>(Saver::AD_COUNT_RESET_ENERGY),
    Known<std::string>(Saver::GPGS_NICKNAME),
    Known<int>(Saver::BATTLES_TOTAL_COUNT),
    Known<int>(Saver::LEVELS_COMING_SOON),
    Known<std::vector<int>>(Saver::ACHIEVEMENTS),
    Known<std::vector<int>>(Saver::UPDATES_SHOWED),
};

// The catalogue entry of a key the game reads, or nothing.
const KnownKey* CheckedKey(std::string_view key) {
    for (const KnownKey& known : Catalogue) {
        // An entry without a check counts as not found, so TEST_SAVE is treated by the callers
        // just like a key that is not in the table.
        if (known.Problem != nullptr && key == known.Key) {
            return &known;
        }
    }
    return nullptr;
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Tested after close, because buffered bytes may reach the disk only then; a full disk could
    // otherwise go unnoticed.
    if (!out) {
        throw StoreError(fmt::format("cannot write the cloud copy to {}", file.string()));
    }
}

void RemoveFile(const std::filesystem::path& file) {
    std::error_code error;
    // Removing a file that does not exist sets no error, so callers need not check for it first;
    // only a real failure to delete throws.
    std::filesystem::remove(file, error);
    if (error) {
        throw StoreError(fmt::format("cannot delete {}: {}", file.string(), error.message()));
    }
}

// What each catalogue key reads as while absent, for the dump.
Json DefaultOf(std::string_view key) {
    // These values only describe; nothing here feeds Load, which answers T{} for an absent key.
    // The dump shows 1.0 for an absent volume, while Load<float> on that key gives 0. Keys without
    // a branch fall through to 0 at the end.
    if (key == Saver::PLAYER_MONEY) {
        return "MoneyBase from GameDatabase";
    }
    if (key == Saver::AUDIO_EFFECTS || key == Saver::AUDIO_MUSIC) {
        return true; // and written as true at first start
    }
    if (key == Saver::PLAYER_LEVELS_DATA || key == Saver::UPDATES_LIST || key == Saver::ENEMIES_FOUND ||
        key == Saver::ACHIEVEMENTS || key == Saver::UPDATES_SHOWED) {
        return Json::array(); // read as no list; its owner starts an empty one
    }
    // The empty record goes through text to get from the ordered type to plain Json, which sorts
    // by name, so DateTime is shown first although it is written last.
    if (key == Saver::TIMER_ENERGY_TO_FULL || key == Saver::TIMER_AD_RESET_ENERGY_COUNT ||
        key == Saver::TIMER_DAILY_REWARD || key == Saver::TIMER_APP_REVIEW) {
        // No target: energy full, no advert window, bonus and review request allowed.
        return Json::parse(Shape<TimeAndTicks>::Write(TimeAndTicks{}).dump());
    }
    if (key == Saver::TEST_SAVE) {
        return "none (developer tools only)";
    }
    if (key == Saver::AUDIO_EFFECTS_VOLUME || key == Saver::AUDIO_MUSIC_VOLUME) {
        return 1.0; // full, under the switch
    }
    if (key == Saver::ONLY_TOWER || key == Saver::COLOUR_BLIND_PALETTE) {
        return false;
    }
    if (key == Saver::GPGS_NICKNAME) {
        return ""; // never signed in
    }
    return 0; // CLOUD_LAST_SAVED_TIMESTAMP (zero date-time), levels, counters, TUTORIAL_STEP (Welcome_0)
}

// How a stored entry shows in the dump; a value that does not parse is shown as its text, not hidden.
Json EntryJson(const KeyValueStore::Entry& entry) {
    // With exceptions turned off, a failed parse returns a discarded value, so one broken entry
    // does not stop the dump of the others.
    Json value = Json::parse(entry.Value, nullptr, false);
    if (value.is_discarded()) {
        return {{"type", entry.Type}, {"unparsed", entry.Value}};
    }
    return {{"type", entry.Type}, {"value", std::move(value)}};
}

// The dump of a store, or of a save not made yet when `store` is null.
Json DumpOf(const KeyValueStore* store, const std::filesystem::path& file) {
    // The stored keys are collected first and the catalogue is then checked against them, so each
    // catalogue key appears once: under "keys" if stored, otherwise under "defaults". With no
    // store the first object stays empty and the whole catalogue lands in the second.
    Json keys = Json::object();
    if (store != nullptr) {
        for (const KeyValueStore::Row& row : store->Rows()) {
            keys[row.Key] = EntryJson(row.Value);
        }
    }
    Json defaults = Json::object();
    for (const KnownKey& known : Catalogue) {
        if (!keys.contains(known.Key)) {
            defaults[known.Key] = DefaultOf(known.Key);
        }
    }
    return {{"file", file.string()},
            {"schema", KeyValueStore::SchemaVersion},
            {"keys", std::move(keys)},
            {"defaults", std::move(defaults)}};
}

std::filesystem::path CloudFile() {
    // With an empty folder the path below would be the bare file name, and the cloud copy would be
    // written to or deleted from the working directory.
    if (Saver::SAVE_SETTINGS.DataFolder.empty()) {
        throw StoreError("the save is not open: Saver::Open has not been called");
    }
    return Saver::SAVE_SETTINGS.DataFolder / Saver::CLOUD_SAVE_NAME;
}

} // namespace

namespace {

// A catalogue value that cannot be read counts as missing: the last good copy's value when that one reads,
// else nothing (the key's default). One warning per key and opening says which. Asking for a catalogue key
// as another shape than the game's is a fault of the caller and stays an error.
template <class T>
std::optional<T> ReadOrRecover(const KeyValueStore& store, const std::string& key,
                               std::set<std::string>& warned) {
    try {
        return ReadFrom<T>(store, key);
    } catch (const BadStoredValue& bad) {
        const KnownKey* known = CheckedKey(key);
        // Only a stored value at fault is recovered. If PLAYER_MONEY is asked for as float, the
        // entry tagged int does not fit either, but the request is wrong, so the error goes on to
        // the caller.
        if (known == nullptr || std::string_view(known->Type) != Shape<T>::Type) {
            throw;
        }
        std::optional<T> recovered;
        // The last good copy is read through the same check as the live entry, so it has to carry
        // the right tag and shape too. The recovered value is only returned, not written back, and
        // the next load goes through the same steps.
        if (const std::optional<KeyValueStore::Entry> entry = store.LastGoodEntry(key)) {
            T value{};
            if (!ReadEntry(*entry, value)) {
                recovered = std::move(value);
            }
        }
        // insert reports true only the first time a key goes in, which limits the log to one line
        // per key even when the value is read over and over. Close and LoadCloudSave empty the
        // set.
        if (warned.insert(key).second) {
            Log::Warning("{}; {}", bad.what(),
                         recovered ? "reading the value of the last good copy" : "reading it as its default");
        }
        return recovered;
    }
}

// Mends every catalogue value that the game could not read: from the last good copy when it has a readable
// one, else by removing it so it reads as its default. The rest of the save stays as it is.
void RepairValues(KeyValueStore& store) {
    // Runs once per opening, before the store is handed out. Keys without a check are passed over
    // untouched, whatever they hold.
    for (const KeyValueStore::Row& row : store.Rows()) {
        const KnownKey* known = CheckedKey(row.Key);
        if (known == nullptr) {
            continue;
        }
        const std::optional<std::string> problem = known->Problem(row.Value);
        if (!problem) {
            continue;
        }
        const std::optional<KeyValueStore::Entry> good = store.LastGoodEntry(row.Key);
        // The copy is put through the key's own check before it replaces anything; otherwise one
        // unreadable value could be exchanged for another and survive the repair.
        if (good && !known->Problem(*good)) {
            store.Set(row.Key, good->Type, good->Value);
            Log::Warning("{}: key \"{}\": {}; restored the value of the last good copy", StoreLabel(store),
                         row.Key, *problem);
        } else {
            // With the entry gone, Load answers T{} and LoadList answers nothing, without a
            // recovery and a warning at every opening.
            store.Delete(row.Key);
            Log::Warning("{}: key \"{}\": {}; removed it, so it reads as its default", StoreLabel(store),
                         row.Key, *problem);
        }
    }
}

} // namespace

void Saver::Open(const std::filesystem::path& dataFolder) {
    // Closing first means that a failure further down leaves no store at all: later calls throw
    // from Store() instead of writing to the save opened before.
    Close();
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        throw StoreError(
            fmt::format("cannot create the data folder {}: {}", dataFolder.string(), error.message()));
    }
    const std::filesystem::path file = dataFolder / LOCAL_SAVE_NAME;
    // Held in a local until the repair is done, so an exception from RepairValues destroys it and
    // the members keep their closed state.
    auto store = std::make_unique<KeyValueStore>(KeyValueStore::Open(file));
    // Must come before KeepLastGoodCopy. The repair takes its replacements from the previous copy,
    // and renewing that copy first would overwrite the good values with the broken ones.
    RepairValues(*store);
    // Every value now reads: this generation is the one to fall back on at the next start.
    try {
        store->KeepLastGoodCopy();
    } catch (const StoreError& failed) {
        Log::Warning("{}; the previous last good copy stays", failed.what());
    }
    _store = std::move(store);
    _saveSettings = {dataFolder, file};
}

void Saver::Close() {
    // Works on a save that is already closed as well, which Open relies on at the first start.
    // Clearing the warned keys lets the next opening report its own problems.
    _store.reset();
    _saveSettings = {};
    _warnedKeys.clear();
}

KeyValueStore& Saver::Store() {
    if (_store == nullptr) {
        throw StoreError("the save is not open: Saver::Open has not been called");
    }
    return *_store;
}

template <class T>
requires SavedValue<T>
void Saver::Save(const std::string& key, const T& value) {
    std::string text;
    // The text is complete before the store is touched, so a value that cannot be written leaves
    // the one stored under the key as it was. Unlike Shown, this dump keeps the strict handler: a
    // string that is not UTF-8 is refused, not altered.
    try {
        text = Shape<T>::Write(value).dump();
    } catch (const Json::exception& bad) { // strings that are not UTF-8
        throw StoreError(
            fmt::format("{}: cannot write key \"{}\": {}", StoreLabel(Store()), key, bad.what()));
    }
    Store().Set(key, Shape<T>::Type, text);
}

template <class T>
requires SavedValue<T> &&(!SavedList<T>)T Saver::Load(const std::string& key) {
    // An absent key and one that could not be recovered both come back as T{}: 0, false or an
    // empty string. A caller that must tell "never set" from a stored zero has to ask KeyExists
    // first.
    return ReadOrRecover<T>(Store(), key, _warnedKeys).value_or(T{});
}

template <class T>
requires SavedList<std::vector<T>> std::optional<std::vector<T>> Saver::LoadList(const std::string& key) {
    // The optional is passed on, unlike in Load, so a list never stored gives nothing while a
    // stored [] gives an empty list.
    return ReadOrRecover<std::vector<T>>(Store(), key, _warnedKeys);
}

// The template bodies live in this source file, so other files can link only against the
// instantiations listed here. A new saved type needs its Shape, and then a line for Save and one
// for Load or LoadList; without them the call compiles and fails to link.
template void Saver::Save<int>(const std::string&, const int&);
template void Saver::Save<bool>(const std::string&, const bool&);
template void Saver::Save<float>(const std::string&, const float&);
template void Saver::Save<std::string>(const std::string&, const std::string&);
template void Saver::Save<DateTime>(const std::string&, const DateTime&);
template void Saver::Save<TimeAndTicks>(const std::string&, const TimeAndTicks&);
template void Saver::Save<LevelStatsData>(const std::string&, const LevelStatsData&);
template void Saver::Save<TestSaveData>(const std::string&, const TestSaveData&);
template void Saver::Save<std::vector<int>>(const std::string&, const std::vector<int>&);
template void Saver::Save<std::vector<LevelStatsData>>(const std::string&,
                                                       const std::vector<LevelStatsData>&);
template int Saver::Load<int>(const std::string&);
template bool Saver::Load<bool>(const std::string&);
template float Saver::Load<float>(const std::string&);
template std::string Saver::Load<std::string>(const std::string&);
template DateTime Saver::Load<DateTime>(const std::string&);
template TimeAndTicks Saver::Load<TimeAndTicks>(const std::string&);
template LevelStatsData Saver::Load<LevelStatsData>(const std::string&);
template TestSaveData Saver::Load<TestSaveData>(const std::string&);
template std::optional<std::vector<int>> Saver::LoadList<int>(const std::string&);
template std::optional<std::vector<LevelStatsData>> Saver::LoadList<LevelStatsData>(const std::string&);

bool Saver::KeyExists(const std::string& key) {
    return Store().Exists(key);
}

void Saver::DeleteKey(const std::string& key) {
    Store().Delete(key);
}

void Saver::IncBattlesTotalCount() {
    // An absent counter loads as 0, so the first battle stores 1 without any set-up.
    Save(BATTLES_TOTAL_COUNT, Load<int>(BATTLES_TOTAL_COUNT) + 1);
}

std::vector<std::uint8_t> Saver::GetRawBytes() {
    return Store().ExportBytes();
}

namespace {

// The rows of a downloaded copy that the game will read, each checked by the reader the game uses. A value it
// could not read refuses the whole copy with the key named; rows the game never reads are not taken.
std::vector<KeyValueStore::Row> CheckedCloudRows(const std::vector<std::uint8_t>& data,
                                                 const std::string& label) {
    std::vector<KeyValueStore::Row> rows;
    try {
        // The payload reader does not know which copy it was given, so its error is thrown again
        // with the label in front.
        rows = KeyValueStore::ReadPayload(data);
    } catch (const StoreError& error) {
        throw StoreError(fmt::format("{}: {}", label, error.what()));
    }
    std::vector<KeyValueStore::Row> accepted;
    std::size_t skipped = 0;
    for (KeyValueStore::Row& row : rows) {
        const KnownKey* known = CheckedKey(row.Key);
        if (known == nullptr) {
            ++skipped;
            continue;
        }
        // Stricter than opening the local save: there a bad value is mended, here a single one
        // refuses the copy, before anything local has been changed. Unknown keys were skipped
        // above, so a bad value under one of them does not count.
        if (const std::optional<std::string> problem = known->Problem(row.Value)) {
            throw StoreError(fmt::format("{}: key \"{}\": {}", label, row.Key, *problem));
        }
        accepted.push_back(std::move(row));
    }
    // Each row is optional up to this point, so a copy without level or money would pass and IntOf
    // would show it as 0. Requiring both keeps an empty payload from replacing the player's
    // progress.
    for (const char* required : {Saver::PLAYER_LEVEL, Saver::PLAYER_MONEY}) {
        if (std::none_of(accepted.begin(), accepted.end(),
                         [&](const KeyValueStore::Row& row) { return row.Key == required; })) {
            throw StoreError(fmt::format("{}: key \"{}\" is missing", label, required));
        }
    }
    if (skipped > 0) {
        Log::Info("{}: left out {} values the game does not read", label, skipped);
    }
    return accepted;
}

// Relies on CheckedCloudRows having run: both keys it is asked for are then present and readable
// as int, so the result of ReadEntry can be ignored and the final 0 is not reached.
int IntOf(const std::vector<KeyValueStore::Row>& rows, std::string_view key) {
    for (const KeyValueStore::Row& row : rows) {
        if (row.Key == key) {
            int value = 0;
            ReadEntry(row.Value, value);
            return value;
        }
    }
    return 0;
}

} // namespace

Vector2Int Saver::TryGetLoadedStats(const std::vector<std::uint8_t>& data) {
    const std::filesystem::path cloudFile = CloudFile();
    // The older copy goes before the new one is checked. If the download is then refused, no file
    // from an earlier one is left to be taken for it.
    RemoveFile(cloudFile);
    const std::vector<KeyValueStore::Row> rows = CheckedCloudRows(data, "cloud copy");
    WriteFile(cloudFile, data);
    // The level is the first component and the money the second; a copy with level 7 and 250 money
    // gives {7, 250}. The local store is not changed by this look.
    return {IntOf(rows, PLAYER_LEVEL), IntOf(rows, PLAYER_MONEY)};
}

void Saver::LoadCloudSave(const std::vector<std::uint8_t>& data) {
    // Checked again: the bytes are whatever the caller holds now, not what an earlier look saw.
    const std::vector<KeyValueStore::Row> rows =
        CheckedCloudRows(data, fmt::format("{}: cloud copy", StoreLabel(Store())));
    // Reached only when every row has passed, so a refused copy throws above and leaves local
    // progress as it was. The rows, not the raw bytes, go in, which keeps the skipped keys out.
    Store().ReplaceWith(rows);
    // The warnings belonged to values that have just been replaced; a bad value met from now on is
    // reported afresh.
    _warnedKeys.clear();
    try {
        RemoveFile(CloudFile());
    } catch (const StoreError& error) {
        // The local store is already the cloud copy: everyone must still reload it.
        Log::Error("{}", error.what());
    }
    // Sent last, so that listeners which load their values again read the new store. Had the
    // failed deletion above been allowed to throw, they would go on with the old values in memory.
    EventManager::Send(CloudSaveLoadedEvent{});
}

nlohmann::json Saver::Dump() {
    return DumpOf(&Store(), Store().File());
}

nlohmann::json Saver::DumpFolder(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / LOCAL_SAVE_NAME;
    std::error_code error;
    // Only a clear "does not exist" counts as a fresh install. If the question itself fails, for
    // example for lack of access, the file is opened below and any error comes from there.
    if (!std::filesystem::exists(file, error) && !error) {
        return DumpOf(nullptr, file); // a fresh install: everything reads as its default
    }
    // Opened without the repair that Saver::Open makes, so unreadable values appear in this dump
    // as they lie in the file. Dump, in contrast, shows the open store, after any mending.
    const KeyValueStore store = KeyValueStore::OpenReadOnly(file);
    return DumpOf(&store, file);
}
