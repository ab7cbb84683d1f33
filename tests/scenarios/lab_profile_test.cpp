// Lab profiles as a scripted battle writes them into the save: the bought upgrades under the key the lab
// reads, and a player level at which every one of them applies.
#include "autoplay/lab_profile.h"
#include "core/content_pack.h"
#include "core/saver.h"
#include "progression/update_data.h"
#include "progression/update_database_settings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

// Writes lab profiles into an open save and reads back the two values they leave there, the list
// of bought upgrades and the player level. SetUp loads the real content and opens the save before
// each test, and TearDown closes it. Upgrades are stored by hash code while profiles name them by
// id, so the tests translate through the loaded catalogue. The second argument of Write is the
// campaign's level, which the stored level starts from.
class LabProfileTest : public testing::Test {
protected:
    void SetUp() override {
        content = std::make_unique<ContentPack>(ContentPack::Load(TD_CONTENT_DIR));
        Saver::Open(data.Path());
    }
    void TearDown() override { Saver::Close(); }

    std::string File(const std::string& text) const {
        const std::filesystem::path path = data.Path() / "lab.json";
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned. A second call replaces the first text.
        std::ofstream(path) << text;
        return path.string();
    }
    std::vector<int> Bought() const {
        // A missing key and an empty list look the same here; a test that must tell them apart
        // asks KeyExists.
        return Saver::LoadList<int>(Saver::UPDATES_LIST).value_or(std::vector<int>{});
    }
    const UpdateData& Update(const std::string& id) const {
        for (const UpdateDatabaseSettings& group : content->Updates.Updates) {
            for (const auto& update : group.Updates) {
                if (update->Setting.Id == id) {
                    return *update;
                }
            }
        }
        // The returned reference points into content. Throwing on an unknown id fails the test at
        // once, with no null to check.
        throw std::runtime_error("no upgrade " + id);
    }

    TempDir data;
    std::unique_ptr<ContentPack> content;
};

TEST_F(LabProfileTest, AllHoldsTheWholeCatalogueAtALevelThatOpensEveryGroup) {
    LabProfile::Parse("all").Write(content->Updates, 2);
    const std::vector<int> bought = Bought();
    std::size_t total = 0;
    int highest = 0;
    for (const UpdateDatabaseSettings& group : content->Updates.Updates) {
        highest = std::max(highest, group.MinLevel);
        for (const auto& update : group.Updates) {
            ++total;
            highest = std::max(highest, update->Setting.MinLevel);
            EXPECT_NE(std::find(bought.begin(), bought.end(), update->HashCode), bought.end())
                << update->Setting.Id;
        }
    }
    // Together with the search above, the equal size rules out extra entries: three upgrades all
    // found in a list of three leave no room for a fourth.
    EXPECT_EQ(bought.size(), total);
    // The higher of the two levels wins: if the catalogue asks for 5 at most, 5 is stored, and if
    // it asks for 1, the campaign's 2 stays.
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), std::max(highest, 2));
}

TEST_F(LabProfileTest, NoneHoldsNothingAtTheCampaignsLevel) {
    LabProfile::Parse("none").Write(content->Updates, 4);
    EXPECT_TRUE(Bought().empty());
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 4);
}

TEST_F(LabProfileTest, AFileHoldsItsUpgradesAtTheLevelTheyAskForUnlessItNamesOne) {
    const UpdateData& speed = Update("machine_gun_1_SpeedInc_0");
    LabProfile::Parse(File(R"({"updates": ["machine_gun_1_DamageInc_0", "machine_gun_1_SpeedInc_0"]})"))
        .Write(content->Updates, 0);
    // Compares whole lists, so the order of the ids in the file matters too.
    EXPECT_EQ(Bought(), (std::vector<int>{Update("machine_gun_1_DamageInc_0").HashCode, speed.HashCode}));
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), speed.Setting.MinLevel);

    // Written over the first profile: the empty list must replace the two upgrades, and the named
    // level 7 is taken though no upgrade asks for it.
    LabProfile::Parse(File(R"({"updates": [], "playerLevel": 7})")).Write(content->Updates, 0);
    EXPECT_TRUE(Bought().empty());
    EXPECT_EQ(Saver::Load<int>(Saver::PLAYER_LEVEL), 7);
}

TEST_F(LabProfileTest, AnUnknownIdWritesNothing) {
    // Parsing accepts the unknown id, since the catalogue is only given to Write. The valid id
    // comes first, so a Write that stored as it went would leave a key behind.
    const LabProfile profile =
        LabProfile::Parse(File(R"({"updates": ["machine_gun_1_DamageInc_0", "laser_9"]})"));
    EXPECT_THROW(profile.Write(content->Updates, 0), std::invalid_argument);
    EXPECT_FALSE(Saver::KeyExists(Saver::UPDATES_LIST));
    EXPECT_FALSE(Saver::KeyExists(Saver::PLAYER_LEVEL));
}

} // namespace
