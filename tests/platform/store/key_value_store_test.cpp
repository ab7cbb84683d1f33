// Key-value store on a real file: round trips, literal keys, payload checks, replacement and start-up
// recovery.
#include "platform/store/key_value_store.h"

#include "platform/engine/log.h"

#include "tests/support/captured_log.h"
#include "tests/support/raw_sql.h"
#include "tests/support/store_error_text.h"
#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> aside;
    for (const fs::path& file : FilesIn(folder)) {
        const std::string name = file.filename().string();
        if (name.starts_with("save.db.corrupt-")) {
            aside.push_back(file);
        }
    }
    return aside;
}

class KeyValueStoreTest : public testing::Test {
protected:
    fs::path File() const { return _dir.Path() / "save.db"; }
    fs::path Folder() const { return _dir.Path(); }

    // A valid store payload holding the given string values.
    Bytes PayloadWith(const std::vector<std::pair<std::string, std::string>>& values) {
        const fs::path other = Folder() / "other.db";
        fs::remove(other);
        std::vector<std::uint8_t> bytes;
        {
            KeyValueStore store = KeyValueStore::Open(other);
            for (const auto& [key, value] : values) {
                store.Set(key, "string", value);
            }
            bytes = store.ExportBytes();
        }
        fs::remove(other);
        return bytes;
    }

    // Bytes that are not a readable store, each with a word the refusal must contain.
    std::vector<std::tuple<std::string, Bytes, std::string>> BadPayloads() {
        const Bytes good = PayloadWith({{"K", "\"v\""}});
        std::vector<std::tuple<std::string, Bytes, std::string>> cases;
        cases.emplace_back("empty", Bytes{}, "empty");
        cases.emplace_back("cut inside a page", Bytes(good.begin(), good.end() - 100), "");
        cases.emplace_back("last page cut off", Bytes(good.begin(), good.end() - 4096), "");
        std::mt19937 random(7);
        Bytes noise(8192);
        std::generate(noise.begin(), noise.end(), [&] { return static_cast<std::uint8_t>(random()); });
        cases.emplace_back("random bytes", noise, "not a database");
        Bytes headerThenNoise = noise;
        std::copy(good.begin(), good.begin() + 100, headerThenNoise.begin());
        cases.emplace_back("header then random bytes", headerThenNoise, "");

        const auto fileWith = [this](const std::string& sql) {
            const fs::path file = Folder() / "made.db";
            fs::remove(file);
            RunSql(file, sql);
            Bytes bytes = ReadFileBytes(file);
            fs::remove(file);
            return bytes;
        };
        cases.emplace_back("another schema",
                           fileWith("CREATE TABLE players(id INTEGER PRIMARY KEY, name TEXT)"),
                           "not a store");
        cases.emplace_back("entries of another shape",
                           fileWith("CREATE TABLE entries(key TEXT, value BLOB); PRAGMA user_version=1"),
                           "entries table");
        cases.emplace_back("newer version",
                           fileWith("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                                    "value TEXT NOT NULL); PRAGMA user_version=2"),
                           "newer");
        cases.emplace_back("value not JSON",
                           fileWith("CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, "
                                    "value TEXT NOT NULL); PRAGMA user_version=1; "
                                    "INSERT INTO entries VALUES('PLAYER_MONEY', 'int', '12,')"),
                           "PLAYER_MONEY");
        return cases;
    }

private:
    TempDir _dir;
};

TEST_F(KeyValueStoreTest, ValuesRoundTripThroughTheFile) {
    {
        KeyValueStore store = KeyValueStore::Open(File());
        store.Set("b", "int", "12");
        store.Set("a", "list<int>", "[1,2,3]");
        store.Set("c", "string", "\"x\"");
        store.Set("c", "bool", "true"); // a later save replaces the type too
        store.Set("gone", "int", "1");
        store.Delete("gone");
        store.Delete("never there");

        EXPECT_EQ(store.Get("c"), (KeyValueStore::Entry{"bool", "true"}));
        EXPECT_FALSE(store.Get("gone").has_value());
        EXPECT_TRUE(store.Exists("a"));
        EXPECT_FALSE(store.Exists("gone"));
    }
    KeyValueStore reopened = KeyValueStore::Open(File());
    EXPECT_EQ(reopened.Keys(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(reopened.Get("a"), (KeyValueStore::Entry{"list<int>", "[1,2,3]"}));
    EXPECT_EQ(reopened.Get("b"), (KeyValueStore::Entry{"int", "12"}));
    EXPECT_EQ(reopened.Get("c"), (KeyValueStore::Entry{"bool", "true"}));
}

TEST_F(KeyValueStoreTest, SqlLookingKeysAndValuesAreStoredLiterally) {
    const std::vector<std::string> keys = {
        "x'); DROP TABLE entries; --",
        "' OR '1'='1",
        "%",
        "_",
        "a%b",
        "\"quoted\"",
        "",
        "ключ ✓",
        "semi;colon",
    };
    KeyValueStore store = KeyValueStore::Open(File());
    const auto valueFor = [](const std::string& key) {
        return nlohmann::json("'); DROP TABLE entries; -- " + key).dump();
    };
    for (const std::string& key : keys) {
        store.Set(key, "t'; DELETE FROM entries; --", valueFor(key));
    }
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        EXPECT_EQ(store.Get(key), (KeyValueStore::Entry{"t'; DELETE FROM entries; --", valueFor(key)}));
    }
    std::vector<std::string> sorted = keys;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(store.Keys(), sorted);
    EXPECT_FALSE(store.Exists("ab")); // no pattern matching on keys
    store.Delete("%");
    EXPECT_EQ(store.Keys().size(), keys.size() - 1);
}

TEST_F(KeyValueStoreTest, KeyErrorsNameTheFileAndTheKey) {
    KeyValueStore store = KeyValueStore::Open(File());
    const std::string notJson = StoreErrorOf([&] { store.Set("PLAYER_MONEY", "int", "12,"); });
    EXPECT_NE(notJson.find(File().string()), std::string::npos) << notJson;
    EXPECT_NE(notJson.find("\"PLAYER_MONEY\""), std::string::npos) << notJson;
    EXPECT_FALSE(store.Exists("PLAYER_MONEY"));

    store.Set("PLAYER_MONEY", "int", "5");
    KeyValueStore readOnly = KeyValueStore::OpenReadOnly(File());
    EXPECT_EQ(readOnly.Get("PLAYER_MONEY"), (KeyValueStore::Entry{"int", "5"}));
    const std::string writeRefused = StoreErrorOf([&] { readOnly.Set("PLAYER_LEVEL", "int", "1"); });
    EXPECT_NE(writeRefused.find(File().string()), std::string::npos) << writeRefused;
    EXPECT_NE(writeRefused.find("\"PLAYER_LEVEL\""), std::string::npos) << writeRefused;
}

TEST_F(KeyValueStoreTest, ExportIsTheFileAndPassesValidation) {
    KeyValueStore store = KeyValueStore::Open(File());
    store.Set("a", "int", "1");
    store.Set("b", "string", std::string("\"") + std::string(10000, 'x') + "\"");
    const Bytes exported = store.ExportBytes();
    EXPECT_EQ(exported, ReadFileBytes(File()));
    EXPECT_EQ(KeyValueStore::ReadPayload(exported), store.Rows());
}

TEST_F(KeyValueStoreTest, ReadPayloadRefusesWhatIsNotAnIntactStore) {
    for (const auto& [name, badBytes, word] : BadPayloads()) {
        SCOPED_TRACE(name);
        const Bytes& bytes = badBytes; // clang 14 lambdas cannot capture a structured binding
        const std::string error = StoreErrorOf([&] { KeyValueStore::ReadPayload(bytes); });
        EXPECT_NE(error.find("payload"), std::string::npos) << error;
        EXPECT_NE(error.find(word), std::string::npos) << error;
    }
}

TEST_F(KeyValueStoreTest, ReplacementMakesTheStoreTheRowsInAFileOfOurOwn) {
    KeyValueStore store = KeyValueStore::Open(File());
    store.Set("only-local", "int", "1");
    const std::vector<KeyValueStore::Row> rows = {{"only-cloud", {"string", "\"2\""}}, {"z", {"int", "3"}}};

    store.ReplaceWith(rows);

    EXPECT_EQ(store.Rows(), rows);
    EXPECT_EQ(KeyValueStore::ReadPayload(ReadFileBytes(File())), rows);
    store.Set("after", "int", "3"); // the store works on the new file
    EXPECT_EQ(KeyValueStore::Open(File()).Keys(), (std::vector<std::string>{"after", "only-cloud", "z"}));
    EXPECT_EQ(FilesIn(Folder()), std::vector<fs::path>{File()});
}

TEST_F(KeyValueStoreTest, UnreadableFileAtOpenIsMovedAsideOnce) {
    const auto shortGood = [this] {
        const Bytes good = PayloadWith({{"K", "1"}});
        return Bytes(good.begin(), good.begin() + 5000);
    };
    const auto madeWith = [this](const std::string& sql) {
        RunSql(File(), sql);
        return ReadFileBytes(File());
    };
    const std::vector<std::pair<std::string, std::function<Bytes()>>> cases = {
        {"text file", [] { return Bytes{'h', 'e', 'l', 'l', 'o', '\n'}; }},
        {"truncated store", shortGood},
        {"another schema", [&] { return madeWith("CREATE TABLE players(id INTEGER PRIMARY KEY)"); }},
        {"newer version",
         [&] {
             return madeWith(
                 "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value TEXT "
                 "NOT NULL); PRAGMA user_version=9");
         }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        const Bytes original = make();
        WriteFileBytes(File(), original);

        CapturedLog log;
        KeyValueStore store = KeyValueStore::Open(File());

        EXPECT_TRUE(store.Keys().empty());
        store.Set("fresh", "int", "1");
        const std::vector<fs::path> aside = AsideFiles(Folder());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadFileBytes(aside[0]), original);
        const std::vector<std::string> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].starts_with("warning ")) << lines[0];
        EXPECT_NE(lines[0].find(File().string() + ":"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(aside[0].string()), std::string::npos) << lines[0];
    }
}

TEST_F(KeyValueStoreTest, RecoveryNeverReusesANameNorKeepsAStrayJournal) {
    const Bytes first = {'o', 'n', 'e'};
    const Bytes second = {'t', 'w', 'o'};
    const fs::path journal = File().string() + "-journal";
    WriteFileBytes(File(), first);
    WriteFileBytes(journal, Bytes(2048, 0xd9));
    CapturedLog log;
    KeyValueStore::Open(File()).Set("a", "int", "1");
    EXPECT_FALSE(fs::exists(journal));
    WriteFileBytes(File(), second);
    KeyValueStore::Open(File()).Set("b", "int", "2");

    const std::vector<fs::path> aside = AsideFiles(Folder());
    ASSERT_EQ(aside.size(), 2u);
    std::vector<Bytes> contents = {ReadFileBytes(aside[0]), ReadFileBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<Bytes>{first, second}));
    EXPECT_EQ(KeyValueStore::Open(File()).Keys(), std::vector<std::string>{"b"});
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(KeyValueStoreTest, EmptyFileBecomesAStoreWithoutRecovery) {
    WriteFileBytes(File(), {});
    CapturedLog log;
    KeyValueStore::Open(File()).Set("a", "int", "1");
    EXPECT_TRUE(AsideFiles(Folder()).empty());
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_NO_THROW(KeyValueStore::ReadPayload(ReadFileBytes(File())));
}

TEST_F(KeyValueStoreTest, EnvironmentFailuresThrowAndMoveNothing) {
    const fs::path missingFolder = Folder() / "missing" / "save.db";
    const std::string error = StoreErrorOf([&] { KeyValueStore::Open(missingFolder); });
    EXPECT_NE(error.find(missingFolder.string()), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error; // the system's reason
    EXPECT_FALSE(fs::exists(missingFolder.parent_path()));

    const Bytes garbage = {'n', 'o', 'p', 'e'};
    WriteFileBytes(File(), garbage);
    const std::string readOnly = StoreErrorOf([&] { KeyValueStore::OpenReadOnly(File()); });
    EXPECT_NE(readOnly.find(File().string()), std::string::npos) << readOnly;
    EXPECT_EQ(ReadFileBytes(File()), garbage);
    EXPECT_TRUE(AsideFiles(Folder()).empty());
}

} // namespace

namespace {

TEST_F(KeyValueStoreTest, ForeignSchemaObjectsAtOpenAreDroppedAndTheRowsKept) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"trigger", "CREATE TRIGGER wipe AFTER INSERT ON entries BEGIN DELETE FROM entries; END"},
        {"CHECK constraint", "ALTER TABLE entries RENAME TO old; CREATE TABLE entries(key TEXT PRIMARY KEY "
                             "NOT NULL, type TEXT NOT "
                             "NULL, value TEXT NOT NULL CHECK(value = '1')); INSERT INTO entries SELECT * "
                             "FROM old; DROP TABLE old"},
        {"view", "CREATE VIEW v AS SELECT * FROM entries"},
        {"extra table", "CREATE TABLE extra(x)"},
    };
    for (const auto& [name, sql] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        KeyValueStore::Open(File()).Set("kept", "int", "1");
        RunSql(File(), sql);

        CapturedLog log;
        KeyValueStore store = KeyValueStore::Open(File());
        store.Set("later", "int", "2");

        EXPECT_EQ(SchemaObjects(File()),
                  (std::vector<std::string>{"table entries", "index sqlite_autoindex_entries_1"}));
        EXPECT_EQ(KeyValueStore::Open(File()).Keys(), (std::vector<std::string>{"kept", "later"}));
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find("rebuilt"), std::string::npos) << log.Problems()[0];
        EXPECT_TRUE(AsideFiles(Folder()).empty());
    }
}

} // namespace
