// Saver over a real store file: every value shape, defaults, shape errors, and the cloud copy operations.
#include "core/saver.h"

#include "core/core_events.h"
#include "core/event_manager.h"
#include "tests/support/store_error_text.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Runs Saver on a store file in a temporary folder: values are saved, the store is reopened, and
// the results are read back through Saver and, where the stored text matters, through
// KeyValueStore. Compile-time checks come first and fix which types Load and Save accept. Cloud
// payloads come from PayloadFrom, which points the one global Saver at another folder and back, so
// local values have to survive a reopening. Event handlers are global as well, so the fixture
// clears them before and after each test.
template <class T>
concept Loadable = requires(const std::string& key) {
    Saver::Load<T>(key);
};
// Met when the call compiles; a requires expression is not run, so no store has to be open.
template <class T>
concept Saveable = requires(const std::string& key, const T& value) {
    Saver::Save(key, value);
};

static_assert(Loadable<int> && Loadable<TimeAndTicks> && Loadable<LevelStatsData>);
static_assert(!Loadable<std::vector<int>> && !Loadable<std::vector<LevelStatsData>>,
              "lists load through LoadList");
// Neither double nor long is quietly narrowed to float or int: such a call does not compile until
// the caller converts the value.
static_assert(Saveable<std::vector<LevelStatsData>> && !Saveable<double> && !Saveable<long>);

// The fixed fields all differ from one another, so two fields swapped on the way to the file or
// back would show up in a comparison.
LevelStatsData Record(int hash, std::string leaderboard) {
    return {hash, 3, 20, 150, -40, 9001, true, std::move(leaderboard)};
}

// Reads the money inside the handler, so MoneyWhenSent tells whether the new store was already in
// place when the event went out.
struct CloudLoads {
    int Count = 0;
    int MoneyWhenSent = 0;
    void OnLoaded() {
        ++Count;
        MoneyWhenSent = Saver::Load<int>(Saver::PLAYER_MONEY);
    }
};

class SaverTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Saver::Open(DataFolder());
    }
    void TearDown() override {
        Saver::Close();
        EventManager::Clear();
    }

    fs::path DataFolder() const { return _dir.Path() / "data"; }
    fs::path LocalFile() const { return DataFolder() / "save.db"; }
    fs::path CloudFile() const { return DataFolder() / Saver::CLOUD_SAVE_NAME; }

    // A cloud payload made the way another device makes one: its own store, filled through Saver.
    Bytes PayloadFrom(const std::function<void()>& fill) {
        const TempDir device;
        // Saver has one store open at a time, so this leaves the local one. The bytes have to be
        // taken before the second Open goes back to it, and device has to live until then.
        Saver::Open(device.Path());
        fill();
        Bytes payload = Saver::GetRawBytes();
        Saver::Open(DataFolder());
        return payload;
    }

    // Payloads that must be refused before anything is replaced.
    std::vector<std::pair<std::string, Bytes>> UnreadablePayloads() {
        const Bytes good = PayloadFrom([] {
            Saver::Save(Saver::PLAYER_LEVEL, 4);
            Saver::Save(Saver::PLAYER_MONEY, 500);
        });
        // The fixed seed gives the same noise on each run, and the noise is as long as a good
        // payload, so its length does not give it away.
        std::mt19937 random(11);
        Bytes noise(good.size());
        std::generate(noise.begin(), noise.end(), [&] { return static_cast<std::uint8_t>(random()); });
        return {
            {"empty", {}},
            {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
            {"random bytes", noise},
        };
    }

private:
    TempDir _dir;
};

TEST_F(SaverTest, EveryValueShapeRoundTripsThroughTheFile) {
    const DateTime oddTicks = DateTime::FromCalendar(2026, 12, 23, 6, 42, 44, 123) + TimeSpan{4567};
    const DateTime beyondDoublePrecision{3'155'378'975'999'999'999};
    // 9,007,199,254,740,993 is 2^53 + 1, the first whole number a double cannot hold; passed
    // through one it would come back ending in 992. Ticks therefore have to stay integers all the
    // way.
    const TimeAndTicks timer{-5, 9'007'199'254'740'993, DateTime{638'000'000'000'000'001}};
    const std::vector<LevelStatsData> records = {Record(-17, "лидеры_🏆"), Record(2'000'000'000, "")};
    // Unsorted and with both ends of the int range, so a changed order or a narrowed element would
    // show.
    const std::vector<int> hashes = {3, std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()};

    Saver::Save(Saver::PLAYER_MONEY, std::numeric_limits<int>::min());
    Saver::Save(Saver::PLAYER_LEVEL, std::numeric_limits<int>::max());
    Saver::Save(Saver::AUDIO_MUSIC, true);
    Saver::Save(Saver::ONLY_TOWER, false);
    Saver::Save("FLOAT_SMALL", 0.1f);
    // A denormal float, below the smallest normal one of about 1.18e-38, which is lost if tiny
    // values are rounded to zero.
    Saver::Save("FLOAT_TINY", -3.5e-41f);
    // JSON has no number for NaN or infinity, so these two values need a form of their own in the
    // store.
    Saver::Save("FLOAT_NAN", std::numeric_limits<float>::quiet_NaN());
    Saver::Save("FLOAT_INF", -std::numeric_limits<float>::infinity());
    // Quotes, a backslash, a line break and letters outside ASCII all have to survive the
    // escaping.
    Saver::Save(Saver::GPGS_NICKNAME, std::string("Ник \"✓\" \\ \n"));
    Saver::Save(Saver::CLOUD_LAST_SAVED_TIMESTAMP, oddTicks);
    Saver::Save("DATE_MAX", beyondDoublePrecision);
    Saver::Save(Saver::TIMER_ENERGY_TO_FULL, timer);
    Saver::Save(Saver::TEST_SAVE, records[0]);
    Saver::Save(Saver::PLAYER_LEVELS_DATA, records);
    Saver::Save(Saver::UPDATES_LIST, hashes);
    // An empty list has to come back as an empty list, not as the nullopt that stands for a key
    // never written.
    Saver::Save(Saver::ENEMIES_FOUND, std::vector<int>{});
    Saver::Save("NO_RECORDS", std::vector<LevelStatsData>{});
    // Reopening makes the checks below read from the file.
    Saver::Close();
    Saver::Open(DataFolder());

    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), std::numeric_limits<int>::min());
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), std::numeric_limits<int>::max());
    EXPECT_TRUE(Saver::Load<bool>(Saver::AUDIO_MUSIC));
    EXPECT_FALSE(Saver::Load<bool>(Saver::ONLY_TOWER));
    // A stored false reads the same as the default of a missing key, so this is the check that
    // shows it was written.
    EXPECT_TRUE(Saver::KeyExists(Saver::ONLY_TOWER));
    EXPECT_EQ(Saver::Load<float>("FLOAT_SMALL"), 0.1f);
    EXPECT_EQ(Saver::Load<float>("FLOAT_TINY"), -3.5e-41f);
    // NaN is not equal to itself, so EXPECT_EQ could not be used here.
    EXPECT_TRUE(std::isnan(Saver::Load<float>("FLOAT_NAN")));
    EXPECT_EQ(Saver::Load<float>("FLOAT_INF"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "Ник \"✓\" \\ \n");
    EXPECT_EQ(Saver::Load<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP), oddTicks);
    EXPECT_EQ(Saver::Load<DateTime>("DATE_MAX"), beyondDoublePrecision);
    EXPECT_EQ(Saver::Load<TimeAndTicks>(Saver::TIMER_ENERGY_TO_FULL), timer);
    EXPECT_EQ(Saver::Load<LevelStatsData>(Saver::TEST_SAVE), records[0]);
    EXPECT_EQ(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA), records);
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), hashes);
    EXPECT_EQ(Saver::LoadList<int>(Saver::ENEMIES_FOUND), std::vector<int>{});
    EXPECT_EQ(Saver::LoadList<LevelStatsData>("NO_RECORDS"), std::vector<LevelStatsData>{});

    // Records are objects with their fields in declaration order, ticks exact integers.
    const KeyValueStore raw = KeyValueStore::OpenReadOnly(LocalFile());
    // The constant TIMER_ENERGY_TO_FULL stands for the stored key TIMER_ENERGY. Saves on disk
    // carry the stored name, so changing it would leave their value unread.
    EXPECT_EQ(raw.Get("TIMER_ENERGY"),
              (KeyValueStore::Entry{"TimeAndTicks", "{\"LastChangeElapsedRealtime\":-5,\"ElapsedRealtime\":"
                                                    "9007199254740993,\"DateTime\":638000000000000001}"}));
    EXPECT_EQ(raw.Get(Saver::TEST_SAVE),
              (KeyValueStore::Entry{"LevelStatsData",
                                    "{\"HashCode\":-17,\"Lives\":3,\"LivesTotal\":20,\"MoneyLevel\":150,"
                                    "\"MoneyReward\":-40,\"Scores\":9001,\"IsNewLevel\":true,"
                                    "\"LeaderboardId\":\"лидеры_🏆\"}"}));
}

TEST_F(SaverTest, MissingKeysReadAsTheirDefaults) {
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 0);
    EXPECT_FALSE(Saver::Load<bool>(Saver::ONLY_TOWER));
    EXPECT_EQ(Saver::Load<float>("NO_FLOAT"), 0.0f);
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "");
    EXPECT_EQ(Saver::Load<DateTime>(Saver::CLOUD_LAST_SAVED_TIMESTAMP), DateTime::MinValue());
    EXPECT_TRUE(Saver::Load<TimeAndTicks>(Saver::TIMER_ENERGY_TO_FULL).IsZero());
    EXPECT_EQ(Saver::Load<LevelStatsData>(Saver::TEST_SAVE), LevelStatsData{});
    // Lists tell a missing key from an empty one by returning nullopt; the scalar loads above give
    // a plain default for a missing key.
    EXPECT_EQ(Saver::LoadList<int>(Saver::UPDATES_LIST), std::nullopt);
    EXPECT_EQ(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA), std::nullopt);
    EXPECT_FALSE(Saver::KeyExists(Saver::PLAYER_LEVEL)); // reading wrote nothing

    Saver::Save(Saver::PLAYER_LEVEL, 3);
    Saver::DeleteKey(Saver::PLAYER_LEVEL);
    // Deleting a key that is already gone is not an error.
    Saver::DeleteKey(Saver::PLAYER_LEVEL);
    EXPECT_FALSE(Saver::KeyExists(Saver::PLAYER_LEVEL));
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 0);
}

TEST_F(SaverTest, ValuesOfAnotherShapeOrUnparsableAreErrorsNamingKeyAndFile) {
    Saver::Save(Saver::PLAYER_MONEY, 10);
    Saver::Save(Saver::GPGS_NICKNAME, std::string("name"));
    // Opens the same file beside Saver to put in rows whose text does not fit the type they name.
    KeyValueStore raw = KeyValueStore::Open(LocalFile());
    raw.Set("INT_AS_FRACTION", "int", "12.5");
    // 4294967296 is 2^32, which cut down to 32 bits would be 0, so the range has to be checked
    // before the value is narrowed.
    raw.Set("INT_TOO_BIG", "int", "4294967296");
    // Has one of the three fields a timer needs; the record in the next row has one field too
    // many. Neither is filled up or trimmed.
    raw.Set("TIMER_SHORT", "TimeAndTicks", "{\"ElapsedRealtime\":1}");
    raw.Set("RECORD_EXTRA", "LevelStatsData",
            "{\"HashCode\":1,\"Lives\":1,\"LivesTotal\":1,\"MoneyLevel\":1,\"MoneyReward\":1,\"Scores\":1,"
            "\"IsNewLevel\":true,\"LeaderboardId\":\"\",\"Cheat\":1}");
    // One wrong element fails the whole list; the 1 before it is not returned alone.
    raw.Set("LIST_MIXED", "list<int>", "[1,\"2\"]");
    // A whole number in value but a floating-point one in JSON, which is refused because ticks
    // have to be exact integers.
    raw.Set("DATE_AS_DOUBLE", "DateTime", "6.38e17");

    // The first four rows read the same stored int 10 in other shapes: it is not turned into a
    // text, a bool, a float or a list of one.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"PLAYER_MONEY", [] { Saver::Load<std::string>(Saver::PLAYER_MONEY); }},
        {"PLAYER_MONEY", [] { Saver::Load<bool>(Saver::PLAYER_MONEY); }},
        {"PLAYER_MONEY", [] { Saver::Load<float>(Saver::PLAYER_MONEY); }},
        {"PLAYER_MONEY", [] { Saver::LoadList<int>(Saver::PLAYER_MONEY); }},
        {"GPGS_NICKNAME", [] { Saver::Load<int>(Saver::GPGS_NICKNAME); }},
        {"INT_AS_FRACTION", [] { Saver::Load<int>("INT_AS_FRACTION"); }},
        {"INT_TOO_BIG", [] { Saver::Load<int>("INT_TOO_BIG"); }},
        {"TIMER_SHORT", [] { Saver::Load<TimeAndTicks>("TIMER_SHORT"); }},
        {"RECORD_EXTRA", [] { Saver::Load<LevelStatsData>("RECORD_EXTRA"); }},
        {"LIST_MIXED", [] { Saver::LoadList<int>("LIST_MIXED"); }},
        {"DATE_AS_DOUBLE", [] { Saver::Load<DateTime>("DATE_AS_DOUBLE"); }},
    };
    for (const auto& [key, load] : cases) {
        SCOPED_TRACE(key);
        const std::string error = StoreErrorOf(load);
        EXPECT_NE(error.find("\"" + key + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(LocalFile().string()), std::string::npos) << error;
    }
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 10); // nothing was overwritten by a failed read

    // The bytes FF and FE never occur in UTF-8. The save has to fail without touching the old row,
    // so the name still reads afterwards.
    const std::string notUtf8 =
        StoreErrorOf([] { Saver::Save(Saver::GPGS_NICKNAME, std::string("\xff\xfe")); });
    EXPECT_NE(notUtf8.find("\"GPGS_NICKNAME\""), std::string::npos) << notUtf8;
    EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "name");
}

TEST_F(SaverTest, BattleCounterStartsAtOne) {
    // The missing counter reads as 0, so the first call stores 1.
    Saver::IncBattlesTotalCount();
    EXPECT_EQ(Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT), 1);
    Saver::IncBattlesTotalCount();
    EXPECT_EQ(Saver::Load<int>(Saver::BATTLES_TOTAL_COUNT), 2);
}

TEST_F(SaverTest, RawBytesAreTheLocalFile) {
    Saver::Save(Saver::PLAYER_MONEY, 77);
    // The store is still open here, so the value just saved already has to be in the file itself.
    EXPECT_EQ(Saver::GetRawBytes(), ReadFileBytes(LocalFile()));
}

TEST_F(SaverTest, LoadedStatsComeFromThePayloadAndLeaveTheLocalStoreAlone) {
    Saver::Save(Saver::PLAYER_LEVEL, 1);
    Saver::Save(Saver::PLAYER_MONEY, 2);
    const Bytes local = ReadFileBytes(LocalFile());
    const Bytes payload = PayloadFrom([] {
        Saver::Save(Saver::PLAYER_LEVEL, 12);
        Saver::Save(Saver::PLAYER_MONEY, 34567);
        Saver::Save(Saver::PLAYER_LEVELS_DATA, std::vector<LevelStatsData>{Record(5, "lb")});
    });
    WriteFileBytes(CloudFile(), {'o', 'l', 'd'}); // left by an earlier download

    const Vector2Int stats = Saver::TryGetLoadedStats(payload);

    EXPECT_EQ(stats, Vector2Int(12, 34567));
    // Inspecting replaces the older cloud file and leaves the payload there; it is LoadCloudSave
    // that removes the file.
    EXPECT_EQ(ReadFileBytes(CloudFile()), payload);
    EXPECT_EQ(ReadFileBytes(LocalFile()), local);
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 2);
}

TEST_F(SaverTest, LoadedStatsRefuseUnreadableOrIncompletePayloads) {
    Saver::Save(Saver::PLAYER_MONEY, 2);
    const Bytes local = ReadFileBytes(LocalFile());
    std::vector<std::pair<std::string, Bytes>> cases = UnreadablePayloads();
    cases.emplace_back("no PLAYER_MONEY", PayloadFrom([] { Saver::Save(Saver::PLAYER_LEVEL, 3); }));
    cases.emplace_back("no PLAYER_LEVEL", PayloadFrom([] { Saver::Save(Saver::PLAYER_MONEY, 3); }));
    cases.emplace_back("levels data unreadable", PayloadFrom([] {
                           Saver::Save(Saver::PLAYER_LEVEL, 3);
                           Saver::Save(Saver::PLAYER_MONEY, 3);
                           // An int is a valid value in itself but not for this key, and the stats
                           // are refused although level and money are both readable.
                           Saver::Save(Saver::PLAYER_LEVELS_DATA, 5);
                       }));
    cases.emplace_back("upgrades unreadable", PayloadFrom([] {
                           Saver::Save(Saver::PLAYER_LEVEL, 3);
                           Saver::Save(Saver::PLAYER_MONEY, 3);
                           // The list is empty, so the refusal rests on the stored element type
                           // alone.
                           Saver::Save(Saver::UPDATES_LIST, std::vector<LevelStatsData>{});
                       }));

    for (const auto& [name, payload] : cases) {
        SCOPED_TRACE(name);
        const std::string error = StoreErrorOf([&payload = payload] { Saver::TryGetLoadedStats(payload); });
        // The name carries the missing key after its first three characters: "no PLAYER_MONEY"
        // gives PLAYER_MONEY. For the other cases the wording of the error is not checked.
        if (name.starts_with("no ")) {
            EXPECT_NE(error.find("\"" + name.substr(3) + "\""), std::string::npos) << error;
        }
        EXPECT_EQ(ReadFileBytes(LocalFile()), local);
    }
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 2);
}

TEST_F(SaverTest, CloudSaveReplacesEverythingAndTellsEveryone) {
    Saver::Save(Saver::PLAYER_MONEY, 1);
    Saver::Save(Saver::GPGS_NICKNAME, std::string("only on this device"));
    const Bytes payload = PayloadFrom([] {
        Saver::Save(Saver::PLAYER_LEVEL, 9);
        Saver::Save(Saver::PLAYER_MONEY, 999);
        Saver::Save(Saver::ACHIEVEMENTS, std::vector<int>{42});
    });
    CloudLoads loads;
    EventManager::Attach<CloudSaveLoadedEvent>(&loads, &CloudLoads::OnLoaded);
    // Leaves the cloud file on disk, so that the check for its removal further down has something
    // to prove.
    Saver::TryGetLoadedStats(payload);

    Saver::LoadCloudSave(payload);

    EXPECT_EQ(loads.Count, 1);
    EXPECT_EQ(loads.MoneyWhenSent, 999); // receivers reload from the new store
    // Compares the contents of the two stores and not their bytes, as the layout of the local file
    // may differ from that of the payload.
    EXPECT_EQ(KeyValueStore::ReadPayload(ReadFileBytes(LocalFile())), KeyValueStore::ReadPayload(payload));
    EXPECT_FALSE(fs::exists(CloudFile()));
    EXPECT_FALSE(Saver::KeyExists(Saver::GPGS_NICKNAME));
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 9);
    EXPECT_EQ(Saver::LoadList<int>(Saver::ACHIEVEMENTS), std::vector<int>{42});
    Saver::Save(Saver::PLAYER_MONEY, 1000); // the replaced store takes saves
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 1000);
}

TEST_F(SaverTest, UnreadableCloudSaveChangesNothingAndTellsNoOne) {
    Saver::Save(Saver::PLAYER_MONEY, 5);
    const Bytes local = ReadFileBytes(LocalFile());
    CloudLoads loads;
    EventManager::Attach<CloudSaveLoadedEvent>(&loads, &CloudLoads::OnLoaded);

    for (const auto& [name, payload] : UnreadablePayloads()) {
        SCOPED_TRACE(name);
        const std::string error = StoreErrorOf([&payload = payload] { Saver::LoadCloudSave(payload); });
        EXPECT_NE(error.find(LocalFile().string()), std::string::npos) << error;
        EXPECT_EQ(ReadFileBytes(LocalFile()), local);
    }
    // The handler stays attached through all the payloads, so an event sent for any one of them
    // would show here.
    EXPECT_EQ(loads.Count, 0);
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 5);
}

TEST_F(SaverTest, DumpShowsStoredKeysAndTheDefaultsOfAbsentOnes) {
    Saver::Save(Saver::PLAYER_LEVEL, 4);
    // Three different numbers, so a swap of the timer's fields would show in the dump.
    Saver::Save(Saver::TIMER_DAILY_REWARD, TimeAndTicks{1, 2, DateTime{3}});

    const nlohmann::json dump = Saver::Dump();

    EXPECT_EQ(dump["file"], LocalFile().string());
    EXPECT_EQ(dump["schema"], KeyValueStore::SchemaVersion);
    EXPECT_EQ(dump["keys"],
              (nlohmann::json{
                  {"PLAYER_LEVEL", {{"type", "int"}, {"value", 4}}},
                  {"TIMER_DAILY_REWARD",
                   {{"type", "TimeAndTicks"},
                    {"value", {{"LastChangeElapsedRealtime", 1}, {"ElapsedRealtime", 2}, {"DateTime", 3}}}}},
              }));
    const nlohmann::json& defaults = dump["defaults"];
    // This number has to be changed when a key is added to or removed from the defaults in the
    // dump.
    EXPECT_EQ(defaults.size(), 22u);
    EXPECT_FALSE(defaults.contains("PLAYER_LEVEL"));
    // Money has a description in place of a value, while the defaults checked below are real
    // values of their key's type.
    EXPECT_EQ(defaults["PLAYER_MONEY"], "MoneyBase from GameDatabase");
    EXPECT_EQ(defaults["AUDIO_EFFECTS"], true);
    EXPECT_EQ(defaults["AUDIO_MUSIC_VOLUME"], 1.0);
    EXPECT_EQ(defaults["COLOUR_BLIND_PALETTE"], false);
    // The dump lists an empty array here, although LoadList returns nullopt for the same missing
    // key.
    EXPECT_EQ(defaults["PLAYER_LEVELS_DATA"], nlohmann::json::array());
    EXPECT_EQ(defaults["TIMER_ENERGY"]["ElapsedRealtime"], 0);
}

TEST_F(SaverTest, UseBeforeOpenIsAClearError) {
    // SetUp has opened the store, so it is closed first. TearDown closes it again, so Close has to
    // bear being called twice.
    Saver::Close();
    const std::string error = StoreErrorOf([] { Saver::Load<int>(Saver::PLAYER_LEVEL); });
    EXPECT_NE(error.find("not open"), std::string::npos) << error;
    // An empty payload would be refused on its own account, so the words "not open" show that the
    // check for an open store comes first.
    EXPECT_NE(StoreErrorOf([] { Saver::TryGetLoadedStats({}); }).find("not open"), std::string::npos);
}

} // namespace
