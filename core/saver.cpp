// How each value shape is written as JSON and read back, and the whole-file cloud operations.
#include "core/saver.h"

#include "core/core_events.h"
#include "core/event_manager.h"
#include "platform/engine/log.h"

#include <fmt/format.h>

#include <cmath>
#include <fstream>
#include <limits>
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
        throw BadValue(fmt::format("{} is {}, not a 64-bit integer", what, json.dump()));
    }
    return *value;
}

int ReadInt32(const Json& json, std::string_view what) {
    const std::optional<std::int64_t> value = AsInt64(json);
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        throw BadValue(fmt::format("{} is {}, not a 32-bit integer", what, json.dump()));
    }
    return static_cast<int>(*value);
}

bool ReadBool(const Json& json, std::string_view what) {
    if (!json.is_boolean()) {
        throw BadValue(fmt::format("{} is {}, not true or false", what, json.dump()));
    }
    return json.get<bool>();
}

std::string ReadString(const Json& json, std::string_view what) {
    if (!json.is_string()) {
        throw BadValue(fmt::format("{} is {}, not a string", what, json.dump()));
    }
    return json.get<std::string>();
}

// A record must carry exactly its fields: anything else was written by something that is not this game.
const Json& Field(const Json& record, const char* name, std::size_t fieldCount, std::string_view what) {
    if (!record.is_object() || record.size() != fieldCount) {
        throw BadValue(fmt::format("{} is {}, not a record of {} fields", what, record.dump(), fieldCount));
    }
    const auto found = record.find(name);
    if (found == record.end()) {
        throw BadValue(fmt::format("{} has no field {}", what, name));
    }
    return *found;
}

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
        throw BadValue(fmt::format("{} is {}, not a float", what, json.dump()));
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
            throw BadValue(fmt::format("{} is {}, not a list", what, json.dump()));
        }
        std::vector<Item> items;
        items.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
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

std::string StoreLabel(const KeyValueStore& store) {
    return fmt::format("store {}", store.File().string());
}

// The value under the key, or nothing when absent.
template <class T> std::optional<T> ReadFrom(const KeyValueStore& store, const std::string& key) {
    const std::optional<KeyValueStore::Entry> entry = store.Get(key);
    if (!entry) {
        return std::nullopt;
    }
    if (entry->Type != Shape<T>::Type) {
        throw StoreError(fmt::format("{}: key \"{}\" holds a value of type \"{}\", not \"{}\"",
                                     StoreLabel(store), key, entry->Type, Shape<T>::Type));
    }
    try {
        return Shape<T>::Read(Json::parse(entry->Value), "the value");
    } catch (const BadValue& bad) {
        throw StoreError(fmt::format("{}: key \"{}\": {}", StoreLabel(store), key, bad.what()));
    } catch (const Json::exception& bad) {
        throw StoreError(
            fmt::format("{}: key \"{}\": value does not parse: {}", StoreLabel(store), key, bad.what()));
    }
}

template <class T> T ReadRequired(const KeyValueStore& store, const std::string& key) {
    std::optional<T> value = ReadFrom<T>(store, key);
    if (!value) {
        throw StoreError(fmt::format("{}: key \"{}\" is missing", StoreLabel(store), key));
    }
    return *std::move(value);
}

void WriteFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        throw StoreError(fmt::format("cannot write the cloud copy to {}", file.string()));
    }
}

void RemoveFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) {
        throw StoreError(fmt::format("cannot delete {}: {}", file.string(), error.message()));
    }
}

// What each catalogue key reads as while absent, for the dump.
Json DefaultOf(std::string_view key) {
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
    if (key == Saver::TIMER_ENERGY_TO_FULL || key == Saver::TIMER_AD_RESET_ENERGY_COUNT ||
        key == Saver::TIMER_DAILY_REWARD || key == Saver::TIMER_APP_REVIEW) {
        // No target: energy full, no advert window, bonus and review request allowed.
        return Json::parse(Shape<TimeAndTicks>::Write(TimeAndTicks{}).dump());
    }
    if (key == Saver::TEST_SAVE) {
        return "none (developer tools only)";
    }
    if (key == Saver::ONLY_TOWER) {
        return false;
    }
    if (key == Saver::GPGS_NICKNAME) {
        return ""; // never signed in
    }
    return 0; // CLOUD_LAST_SAVED_TIMESTAMP (zero date-time), levels, counters, TUTORIAL_STEP (Welcome_0)
}

constexpr const char* Catalogue[] = {
    Saver::CLOUD_LAST_SAVED_TIMESTAMP,
    Saver::PLAYER_MONEY,
    Saver::PLAYER_LEVEL,
    Saver::PLAYER_LEVELS_DATA,
    Saver::AUDIO_EFFECTS,
    Saver::AUDIO_MUSIC,
    Saver::UPDATES_LIST,
    Saver::TIMER_ENERGY_TO_FULL,
    Saver::TIMER_AD_RESET_ENERGY_COUNT,
    Saver::TIMER_DAILY_REWARD,
    Saver::TIMER_APP_REVIEW,
    Saver::TEST_SAVE,
    Saver::ONLY_TOWER,
    Saver::TUTORIAL_STEP,
    Saver::ENEMIES_FOUND,
    Saver::AD_COUNT_RESET_ENERGY,
    Saver::GPGS_NICKNAME,
    Saver::BATTLES_TOTAL_COUNT,
    Saver::LEVELS_COMING_SOON,
    Saver::ACHIEVEMENTS,
    Saver::UPDATES_SHOWED,
};

// How a stored entry shows in the dump; a value that does not parse is shown as its text, not hidden.
Json EntryJson(const KeyValueStore::Entry& entry) {
    Json value = Json::parse(entry.Value, nullptr, false);
    if (value.is_discarded()) {
        return {{"type", entry.Type}, {"unparsed", entry.Value}};
    }
    return {{"type", entry.Type}, {"value", std::move(value)}};
}

std::filesystem::path CloudFile() {
    if (Saver::SAVE_SETTINGS.DataFolder.empty()) {
        throw StoreError("the save is not open: Saver::Open has not been called");
    }
    return Saver::SAVE_SETTINGS.DataFolder / Saver::CLOUD_SAVE_NAME;
}

} // namespace

void Saver::Open(const std::filesystem::path& dataFolder) {
    Close();
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error) {
        throw StoreError(
            fmt::format("cannot create the data folder {}: {}", dataFolder.string(), error.message()));
    }
    const std::filesystem::path file = dataFolder / LOCAL_SAVE_NAME;
    _store = std::make_unique<KeyValueStore>(KeyValueStore::Open(file));
    _saveSettings = {dataFolder, file};
}

void Saver::Close() {
    _store.reset();
    _saveSettings = {};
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
    return ReadFrom<T>(Store(), key).value_or(T{});
}

template <class T>
requires SavedList<std::vector<T>> std::optional<std::vector<T>> Saver::LoadList(const std::string& key) {
    return ReadFrom<std::vector<T>>(Store(), key);
}

template void Saver::Save<int>(const std::string&, const int&);
template void Saver::Save<bool>(const std::string&, const bool&);
template void Saver::Save<float>(const std::string&, const float&);
template void Saver::Save<std::string>(const std::string&, const std::string&);
template void Saver::Save<DateTime>(const std::string&, const DateTime&);
template void Saver::Save<TimeAndTicks>(const std::string&, const TimeAndTicks&);
template void Saver::Save<LevelStatsData>(const std::string&, const LevelStatsData&);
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
template std::optional<std::vector<int>> Saver::LoadList<int>(const std::string&);
template std::optional<std::vector<LevelStatsData>> Saver::LoadList<LevelStatsData>(const std::string&);

bool Saver::KeyExists(const std::string& key) {
    return Store().Exists(key);
}

void Saver::DeleteKey(const std::string& key) {
    Store().Delete(key);
}

void Saver::IncBattlesTotalCount() {
    Save(BATTLES_TOTAL_COUNT, Load<int>(BATTLES_TOTAL_COUNT) + 1);
}

std::vector<std::uint8_t> Saver::GetRawBytes() {
    return Store().ExportBytes();
}

Vector2Int Saver::TryGetLoadedStats(const std::vector<std::uint8_t>& data) {
    const std::filesystem::path cloudFile = CloudFile();
    RemoveFile(cloudFile);
    WriteFile(cloudFile, data);
    try {
        KeyValueStore::ValidatePayload(data);
    } catch (const StoreError& error) {
        throw StoreError(fmt::format("cloud copy {}: {}", cloudFile.string(), error.what()));
    }
    const KeyValueStore cloud = KeyValueStore::OpenReadOnly(cloudFile);
    const int level = ReadRequired<int>(cloud, PLAYER_LEVEL);
    const int money = ReadRequired<int>(cloud, PLAYER_MONEY);
    // Read only to prove the copy readable before anyone offers to load it.
    ReadFrom<std::vector<LevelStatsData>>(cloud, PLAYER_LEVELS_DATA);
    ReadFrom<std::vector<int>>(cloud, UPDATES_LIST);
    return {level, money};
}

void Saver::LoadCloudSave(const std::vector<std::uint8_t>& data) {
    Store().ReplaceWith(data);
    try {
        RemoveFile(CloudFile());
    } catch (const StoreError& error) {
        // The local store is already the cloud copy: everyone must still reload it.
        Log::Error("{}", error.what());
    }
    EventManager::Send(CloudSaveLoadedEvent{});
}

nlohmann::json Saver::Dump() {
    const KeyValueStore& store = Store();
    Json keys = Json::object();
    for (const std::string& key : store.Keys()) {
        if (const std::optional<KeyValueStore::Entry> entry = store.Get(key)) {
            keys[key] = EntryJson(*entry);
        }
    }
    Json defaults = Json::object();
    for (const char* key : Catalogue) {
        if (!keys.contains(key)) {
            defaults[key] = DefaultOf(key);
        }
    }
    return {{"file", store.File().string()},
            {"schema", KeyValueStore::SchemaVersion},
            {"keys", std::move(keys)},
            {"defaults", std::move(defaults)}};
}

std::optional<nlohmann::json> Saver::Get(const std::string& key) {
    const std::optional<KeyValueStore::Entry> entry = Store().Get(key);
    if (!entry) {
        return std::nullopt;
    }
    return EntryJson(*entry);
}
