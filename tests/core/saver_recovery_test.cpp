// A save damaged between two starts: a value the game cannot read comes back from the last good copy, or
// reads as its default, with one warning naming what was recovered; a whole file that cannot be read comes
// back from the last good copy. Nothing here ever stops the game from starting.
#include "core/saver.h"

#include "core/event_manager.h"
#include "tests/support/captured_log.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_dir.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Writes a save through Saver, damages the files from outside and reads the values back while a
// CapturedLog collects the warnings. PlayedSave leaves the local save and its last good copy with
// the same known values, Damage overwrites single rows, and ExpectPlayedValues shows that the
// known values are back. The log is created after the damage and before the call whose warnings
// are counted, so that nothing from the preparation gets into the count.
class SaverRecoveryTest : public testing::Test {
protected:
    void SetUp() override { EventManager::Clear(); }
    void TearDown() override { Saver::Close(); }

    fs::path DataFolder() const { return _dir.Path(); }
    fs::path LocalFile() const { return DataFolder() / Saver::LOCAL_SAVE_NAME; }
    fs::path LastGoodFile() const { return DataFolder() / "save.db.last-good"; }

    // A played save, opened once more so that its values are also the last good copy.
    void PlayedSave() {
        Saver::Open(DataFolder());
        Saver::Save(Saver::PLAYER_MONEY, 750);
        Saver::Save(Saver::PLAYER_LEVEL, 5);
        Saver::Save(Saver::PLAYER_LEVELS_DATA,
                    std::vector<LevelStatsData>{{11, 3, 20, 100, 50, 900, false, "lb"}});
        Saver::Save(Saver::TUTORIAL_STEP, 12);
        Saver::Save(Saver::ENEMIES_FOUND, std::vector<int>{4, 5});
        Saver::Save(Saver::GPGS_NICKNAME, std::string("me"));
        Saver::Close();
        Saver::Open(DataFolder());
        Saver::Close();
    }

    void ExpectPlayedValues() {
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 750);
        EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 5);
        EXPECT_EQ(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA)->size(), 1u);
        EXPECT_EQ(Saver::Load<int>(Saver::TUTORIAL_STEP), 12);
        EXPECT_EQ(Saver::LoadList<int>(Saver::ENEMIES_FOUND), (std::vector<int>{4, 5}));
        EXPECT_EQ(Saver::Load<std::string>(Saver::GPGS_NICKNAME), "me");
    }

    // Each tuple is key, type and value. The rows go straight into the store, past the typed
    // Saver::Save, so type and value need not fit each other or the key.
    void Damage(const std::vector<std::tuple<std::string, std::string, std::string>>& values) {
        KeyValueStore raw = KeyValueStore::Open(LocalFile());
        for (const auto& [key, type, value] : values) {
            raw.Set(key, type, value);
        }
    }

    // One bad row for each of the six keys PlayedSave stores, so ExpectPlayedValues can check the
    // recovery of them all: a number in quotes, a wrong type name, a record with two of its eight
    // fields, a fraction, an object in place of a list, and brackets nested 200 deep.
    const std::vector<std::tuple<std::string, std::string, std::string>> BadShapes = {
        {Saver::PLAYER_MONEY, "int", "\"750\""},
        {Saver::PLAYER_LEVEL, "string", "\"5\""},
        {Saver::PLAYER_LEVELS_DATA, "list<LevelStatsData>", "[{\"HashCode\":11,\"Lives\":3}]"},
        {Saver::TUTORIAL_STEP, "int", "12.5"},
        {Saver::ENEMIES_FOUND, "list<int>", "{}"},
        {Saver::GPGS_NICKNAME, "string", std::string(200, '[') + std::string(200, ']')},
    };

private:
    TempDir _dir;
};

// The quotes around the key matter: without them PLAYER_LEVEL would also match a warning about
// PLAYER_LEVELS_DATA. Each line adds its bool result, 0 or 1.
int WarningsNaming(const CapturedLog& log, const std::string& key) {
    int count = 0;
    for (const std::string& line : log.Problems()) {
        count += line.starts_with("warning ") && line.find("\"" + key + "\"") != std::string::npos;
    }
    return count;
}

TEST_F(SaverRecoveryTest, BadShapesWithoutALastGoodCopyReadAsMissingAndTheRestIsKept) {
    Saver::Open(DataFolder());
    Saver::Save("SOMETHING_ELSE", 3);
    Saver::Close();
    // Removing a file that is not there is no error, so this works whether or not the start above
    // made a copy.
    fs::remove(LastGoodFile());
    Damage(BadShapes);

    CapturedLog log;
    Saver::Open(DataFolder());

    for (const auto& [key, type, value] : BadShapes) {
        SCOPED_TRACE(key);
        // A bad row with no copy to fall back on counts as absent, so the loads further down give
        // 0 for the level and nullopt, not an empty list, for the records.
        EXPECT_FALSE(Saver::KeyExists(key));
        EXPECT_EQ(WarningsNaming(log, key), 1);
    }
    // With one warning for each key above, an equal total means that nothing else was logged, such
    // as a complaint about the sound row.
    EXPECT_EQ(log.Problems().size(), BadShapes.size());
    EXPECT_EQ(Saver::Load<int>("SOMETHING_ELSE"), 3);
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 0);
    EXPECT_EQ(Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA), std::nullopt);
}

TEST_F(SaverRecoveryTest, BadShapesComeBackFromTheLastGoodCopy) {
    PlayedSave();
    Damage(BadShapes);

    CapturedLog log;
    Saver::Open(DataFolder());

    ExpectPlayedValues();
    for (const auto& [key, type, value] : BadShapes) {
        EXPECT_EQ(WarningsNaming(log, key), 1) << key;
    }
    EXPECT_EQ(log.Problems().size(), BadShapes.size());
    EXPECT_NE(log.Problems()[0].find("last good copy"), std::string::npos) << log.Problems()[0];
}

TEST_F(SaverRecoveryTest, AValueDamagedWhileTheGameRunsReadsFromTheLastGoodCopyWithOneWarning) {
    PlayedSave();
    Saver::Open(DataFolder());
    // Saver has the file open at this point, so the damage comes in beside it and has to be
    // noticed by Load, with no Open in between.
    Damage({{Saver::PLAYER_MONEY, "int", "[]"}});

    CapturedLog log;
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 750);
    // The second read has to give the same value without warning again, hence the count of 1
    // below.
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_MONEY), 750);
    EXPECT_EQ(WarningsNaming(log, Saver::PLAYER_MONEY), 1);
    // Asking for a key as a shape the game never reads it as is the caller's fault, not damage.
    EXPECT_THROW(Saver::Load<std::string>(Saver::PLAYER_MONEY), StoreError);
}

TEST_F(SaverRecoveryTest, AWholeFileThatCannotBeReadComesBackFromTheLastGoodCopy) {
    // The damage is kept as functions because the save is made anew for each case: the bytes have
    // to be read after PlayedSave has written them.
    const std::vector<std::pair<std::string, std::function<void()>>> damage = {
        {"text file",
         [&] {
             WriteFileBytes(LocalFile(), {'n', 'o', 'p', 'e'});
         }},
        {"truncated",
         [&] {
             Bytes bytes = ReadFileBytes(LocalFile());
             bytes.resize(bytes.size() / 2);
             WriteFileBytes(LocalFile(), bytes);
         }},
        {"zeroed page",
         [&] {
             Bytes bytes = ReadFileBytes(LocalFile());
             // Zeroes bytes 4096 to 8191, the second page at SQLite's default page size. The
             // database header in the first page stays whole, and the file has to be at least 8192
             // bytes long.
             std::fill(bytes.begin() + 4096, bytes.begin() + 8192, 0);
             WriteFileBytes(LocalFile(), bytes);
         }},
        {"another schema", [&] { RunSql(LocalFile(), "DROP TABLE entries; CREATE TABLE players(id)"); }},
        {"newer version", [&] { RunSql(LocalFile(), "PRAGMA user_version=9"); }},
    };
    for (const auto& [name, make] : damage) {
        SCOPED_TRACE(name);
        // Drops what the case before left behind, its last good copy included. Saver is closed at
        // this point, by the end of the loop body.
        fs::remove_all(DataFolder());
        PlayedSave();
        make();

        CapturedLog log;
        Saver::Open(DataFolder());

        ExpectPlayedValues();
        // A file replaced as a whole gives one warning, not one for each key. ASSERT is needed
        // because the next line takes element 0.
        ASSERT_EQ(log.Problems().size(), 1u);
        EXPECT_NE(log.Problems()[0].find("last good copy"), std::string::npos) << log.Problems()[0];
        Saver::Close();
    }
}

// A single flipped bit anywhere in the file: the game still starts and every value of the save reads.
TEST_F(SaverRecoveryTest, ASingleBitFlipAnywhereNeverStopsTheStart) {
    PlayedSave();
    const Bytes original = ReadFileBytes(LocalFile());
    const Bytes lastGood = ReadFileBytes(LastGoodFile());
    int recovered = 0;
    // A prime stride keeps the run short while still hitting every page and every offset within the pages.
    for (std::size_t bit = 0; bit < original.size() * 8; bit += 211) {
        Bytes flipped = original;
        // XOR turns the bit over whatever it was. Bit 211, for example, is in byte 211 / 8 = 26 at
        // position 211 % 8 = 3, so that byte is XORed with 8.
        flipped[bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
        WriteFileBytes(LocalFile(), flipped);
        // The round before may have changed the last good copy too, so both files are put back.
        WriteFileBytes(LastGoodFile(), lastGood);
        SCOPED_TRACE(fmt::format("bit {}", bit));

        CapturedLog log;
        ASSERT_NO_THROW(Saver::Open(DataFolder()));
        // The values are not compared, since a flip can turn one valid value into another: 750
        // becomes 751 when the lowest bit of its last digit flips. The Save shows that the store
        // still takes writes.
        EXPECT_NO_THROW({
            Saver::Load<int>(Saver::PLAYER_MONEY);
            Saver::Load<int>(Saver::PLAYER_LEVEL);
            Saver::LoadList<LevelStatsData>(Saver::PLAYER_LEVELS_DATA);
            Saver::Load<int>(Saver::TUTORIAL_STEP);
            Saver::LoadList<int>(Saver::ENEMIES_FOUND);
            Saver::Load<std::string>(Saver::GPGS_NICKNAME);
            Saver::Save(Saver::BATTLES_TOTAL_COUNT, 1);
        });
        recovered += !log.Problems().empty();
        Saver::Close();
        for (const auto& entry : fs::directory_iterator(DataFolder())) {
            // Files with this prefix would otherwise pile up over the many rounds.
            if (entry.path().filename().string().starts_with("save.db.corrupt-")) {
                fs::remove(entry.path());
            }
        }
    }
    // Without this the test would also pass if no flip had ever been noticed.
    EXPECT_GT(recovered, 0);
}

} // namespace
