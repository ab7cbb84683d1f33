// The cloud copy as a damaged download or a doctored file brings it: only checked rows come in, into a file
// of the game's own schema, and whatever is refused leaves the local save byte for byte as it was.
#include "core/saver.h"

#include "core/core_events.h"
#include "core/event_manager.h"
#include "tests/support/captured_log.h"
#include "tests/support/raw_sql.h"
#include "tests/support/store_error_text.h"
#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Makes cloud payloads as separate database files with raw SQL, hands their bytes to
// Saver::TryGetLoadedStats and Saver::LoadCloudSave, and compares the local file with a snapshot
// from SetUp. Payload starts from the same three sound rows on each call, and the SQL passed to it
// adds what is under test. ExpectRefused bundles the checks for a refused copy; tests of accepted
// copies look at schema and rows afterwards. The open store and the event handlers are global
// state, so the fixture opens, closes and clears them around each test.
const std::vector<std::string> OurSchema = {"table entries", "index sqlite_autoindex_entries_1"};

// Receiver for CloudSaveLoadedEvent; a refused copy must leave Count at 0.
struct CloudLoadCount {
    int Count = 0;
    void OnLoaded() { ++Count; }
};

class SaverImportTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Saver::Open(DataFolder());
        Saver::Save(Saver::PLAYER_LEVEL, 2);
        Saver::Save(Saver::PLAYER_MONEY, 300);
        Saver::Save(Saver::GPGS_NICKNAME, std::string("local"));
        // Taken after the last Save, since later comparisons are byte for byte; a further save in
        // SetUp has to go above this line.
        _local = ReadFileBytes(LocalFile());
    }
    void TearDown() override {
        Saver::Close();
        EventManager::Clear();
    }

    fs::path DataFolder() const { return _dir.Path() / "data"; }
    fs::path LocalFile() const { return DataFolder() / Saver::LOCAL_SAVE_NAME; }
    const Bytes& Local() const { return _local; }

    // A copy another device of this game would upload (level 7, 9000 money), then doctored with raw SQL.
    Bytes Payload(const std::string& sql = "") {
        const fs::path file = _dir.Path() / "device.db";
        // Tests call this repeatedly, and CREATE TABLE would fail on a file that already has the
        // table.
        fs::remove(file);
        RunSql(file, "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT NOT "
                     "NULL); PRAGMA user_version=1; INSERT INTO entries VALUES('PLAYER_LEVEL', 'int', '7'), "
                     "('PLAYER_MONEY', 'int', '9000'), ('ENEMIES_FOUND', 'list<int>', '[1,2]');");
        if (!sql.empty()) {
            RunSql(file, sql);
        }
        return ReadFileBytes(file);
    }

    // Inspecting and loading must both refuse, naming `word`, and leave the local save exactly as it was.
    void ExpectRefused(const Bytes& payload, const std::string& word) {
        CloudLoadCount loads;
        EventManager::Attach<CloudSaveLoadedEvent>(&loads, &CloudLoadCount::OnLoaded);
        const std::string inspected = StoreErrorOf([&] { Saver::TryGetLoadedStats(payload); });
        // Runs although the inspection has already failed, so loading has to refuse the copy by
        // its own checks and not rely on an earlier inspection.
        const std::string loaded = StoreErrorOf([&] { Saver::LoadCloudSave(payload); });
        // The handler holds the address of loads, a local object, so it is detached before the
        // function returns.
        EventManager::Clear();
        EXPECT_NE(inspected.find(word), std::string::npos) << inspected;
        EXPECT_NE(loaded.find(word), std::string::npos) << loaded;
        EXPECT_NE(loaded.find(LocalFile().string()), std::string::npos) << loaded;
        EXPECT_EQ(loads.Count, 0);
        EXPECT_EQ(ReadFileBytes(LocalFile()), Local());
        // The comparison above looks at the file; this one goes through Saver, which must still
        // have the local store open and readable.
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 300);
    }

private:
    TempDir _dir;
    Bytes _local;
};

// Schema objects a file may carry beside its rows: none of them may come along, and none may act.
TEST_F(SaverImportTest, ForeignSchemaObjectsNeverComeAlong) {
    // Each statement leaves the three rows valid, so the copy is accepted and just the additional
    // object is dropped. The CHECK case allows '7', '9000' and '[1,2]' as values: had the
    // constraint come along, saving money 1234 or level 8 below would fail.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"trigger that wipes every row on insert",
         "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END"},
        {"trigger that rewrites money on update",
         "CREATE TRIGGER cheat AFTER UPDATE ON entries BEGIN UPDATE entries SET value = '0'; END"},
        {"CHECK constraint that refuses later saves", "ALTER TABLE entries RENAME TO old; CREATE TABLE "
                                                      "entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT "
                                                      "NULL, value TEXT NOT NULL CHECK(value IN ('7', "
                                                      "'9000', '[1,2]'))); INSERT INTO entries SELECT * FROM "
                                                      "old; DROP TABLE old"},
        {"view", "CREATE VIEW everything AS SELECT * FROM entries"},
        {"extra table", "CREATE TABLE extra(x); INSERT INTO extra VALUES(zeroblob(10000))"},
        {"index", "CREATE INDEX by_value ON entries(value)"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        const Bytes payload = Payload(sql);

        // The stats are level first, then money. Inspecting alone must not change the local file,
        // which the next line checks before the copy is loaded.
        EXPECT_EQ(Saver::TryGetLoadedStats(payload), Vector2Int(7, 9000));
        EXPECT_EQ(ReadFileBytes(LocalFile()), Local());
        Saver::LoadCloudSave(payload);

        // The index in OurSchema is the one SQLite makes by itself for the primary key, so it
        // belongs to a plain entries table.
        EXPECT_EQ(SchemaObjects(LocalFile()), OurSchema);
        EXPECT_EQ(Saver::LoadList<int>(Saver::ENEMIES_FOUND), (std::vector<int>{1, 2}));
        Saver::Save(Saver::PLAYER_MONEY, 1234); // neither a trigger nor a constraint acts on later saves
        Saver::Save(Saver::PLAYER_LEVEL, 8);
        // Reopening shows that the later saves and the imported list are in the file and not just
        // in memory.
        Saver::Close();
        Saver::Open(DataFolder());
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 1234);
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 8);
        EXPECT_TRUE(Saver::KeyExists(Saver::ENEMIES_FOUND));

        Saver::Close(); // back to the local save for the next case
        // The file is replaced while the store is closed, so that Open reads the restored bytes.
        WriteFileBytes(LocalFile(), Local());
        Saver::Open(DataFolder());
    }
}

// Twenty keys with four bad values each give 80 payloads, and a single bad row has to refuse the
// copy although its other rows are sound.
TEST_F(SaverImportTest, ABadValueUnderAnyKnownKeyRefusesTheWholeCopy) {
    // Each key with the shape the game reads it as, from the key table of the save.
    const std::vector<std::pair<std::string, std::string>> keys = {
        {"CLOUD_LAST_SAVED_TIMESTAMP", "DateTime"},
        {"PLAYER_MONEY", "int"},
        {"PLAYER_LEVEL", "int"},
        {"PLAYER_LEVELS_DATA", "list<LevelStatsData>"},
        {"AUDIO_EFFECTS", "bool"},
        {"AUDIO_MUSIC", "bool"},
        {"UPDATES_LIST", "list<int>"},
        {"TIMER_ENERGY", "TimeAndTicks"},
        {"TIMER_AD_RESET_ENERGY_COUNT", "TimeAndTicks"},
        {"TIMER_DAILY_REWARD", "TimeAndTicks"},
        {"TIMER_APP_REVIEW", "TimeAndTicks"},
        {"ONLY_TOWER", "bool"},
        {"TUTORIAL_STEP", "int"},
        {"ENEMIES_FOUND", "list<int>"},
        {"AD_COUNT_RESET_ENERGY", "int"},
        {"GPGS_NICKNAME", "string"},
        {"BATTLES_TOTAL_COUNT", "int"},
        {"LEVELS_COMING_SOON", "int"},
        {"ACHIEVEMENTS", "list<int>"},
        {"UPDATES_SHOWED", "list<int>"},
    };
    // Well-formed JSON, so the refusal has to come from its shape or depth and not from a syntax
    // error.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    for (const auto& [key, type] : keys) {
        // The values are SQL literals that bring their own quotes, which is why the last
        // placeholder of the INSERT has none. A bare 5 is wrong for a string key, a quoted "5" for
        // the others. The last value is stored under the type bool, for which neither [] nor 5 is
        // a value, so keys that are bool themselves are refused as well.
        const std::vector<std::pair<std::string, std::string>> values = {
            {"empty object", "'{}'"},
            {"number as text", type == "string" ? "'5'" : "'\"5\"'"},
            {"nested 100 deep", "'" + deep + "'"},
            {"the right value under another type name", type == "int" ? "'[]'" : "'5'"},
        };
        for (const auto& [name, value] : values) {
            SCOPED_TRACE(key + ": " + name);
            // OR REPLACE is needed because three of the keys are already in the base payload,
            // where a plain INSERT would break the primary key.
            ExpectRefused(Payload(fmt::format("INSERT OR REPLACE INTO entries VALUES('{}', '{}', {})", key,
                                              name.starts_with("the right") ? "bool" : type, value)),
                          "\"" + key + "\"");
        }
    }
    // A short level record, as an old or a doctored copy may have.
    ExpectRefused(Payload("INSERT INTO entries VALUES('PLAYER_LEVELS_DATA', 'list<LevelStatsData>', "
                          "'[{\"HashCode\":1,\"Lives\":3}]')"),
                  "\"PLAYER_LEVELS_DATA\"");
}

TEST_F(SaverImportTest, DamagedTruncatedOrHugePayloadsAreRefused) {
    const Bytes good = Payload();
    Bytes huge = good;
    // 100u << 20 is 100 * 1,048,576 = 104,857,600 bytes. The valid start is kept and padded with
    // zeros, and the expected words show that the size is what gets it refused.
    huge.resize(100u << 20, 0);
    // The blob case keeps the row and its type name and changes just SQLite's storage class. The
    // view case still offers the same rows under the name entries, but not as a table.
    const std::vector<std::tuple<std::string, Bytes, std::string>> cases = {
        {"truncated", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)),
         "payload"},
        {"100 MB", huge, "larger than"},
        {"no money", Payload("DELETE FROM entries WHERE key = 'PLAYER_MONEY'"), "\"PLAYER_MONEY\""},
        {"money as a blob", Payload("UPDATE entries SET value = x'3930' WHERE key = 'PLAYER_MONEY'"),
         "PLAYER_MONEY"},
        {"entries is a view",
         Payload("ALTER TABLE entries RENAME TO rows; CREATE VIEW entries AS SELECT * FROM rows"), "entries"},
    };
    for (const auto& [name, payload, word] : cases) {
        SCOPED_TRACE(name);
        ExpectRefused(payload, word);
    }
}

TEST_F(SaverImportTest, RowsTheGameDoesNotReadStayBehind) {
    // Unknown rows are dropped and the rest is loaded, unlike a bad value under a known key, which
    // refuses the whole copy. Even the type name x, which no value shape has, does no harm here.
    Saver::LoadCloudSave(
        Payload("INSERT INTO entries VALUES('CHEAT', 'int', '1'), ('TEST_SAVE', 'x', '{}')"));
    EXPECT_FALSE(Saver::KeyExists("CHEAT"));
    EXPECT_FALSE(Saver::KeyExists(Saver::TEST_SAVE));
    EXPECT_FALSE(Saver::KeyExists(Saver::GPGS_NICKNAME)); // what only the old local save had is gone too
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 7);
}

} // namespace
