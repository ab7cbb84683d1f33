// The content pack: the shipped content loads and checks clean, broken copies report each fault with its
// file and JSON path, omitted fields take the records' defaults.
#include "core/content_pack.h"

#include "platform/engine/hash.h"
#include "tests/support/content_problems_text.h"
#include "tests/support/temp_dir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Runs ContentPack over three kinds of folder: the shipped content, copies of it with one or more
// deliberate faults, and a tiny pack written from scratch. Check gathers a list of problems, while
// Load stops with a ContentError at a format or reference fault. The BrokenCases table drives
// both, so each row states what Check must report and whether Load must refuse it. Edits are made
// in temporary folders, and the shipped files are only read.
const std::filesystem::path ContentDir = TD_CONTENT_DIR;

// Reads in binary, so the bytes come back unchanged. A file that cannot be opened gives an empty
// string, which json::parse then refuses with an exception.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed when the
// statement ends, before a load can read the file.
void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the shipped content in a temporary folder named content/, ready to be broken.
class BrokenContent {
public:
    // The recursive option is needed to bring the levels and localization folders along. The copy
    // is complete before any edit starts.
    BrokenContent() { std::filesystem::copy(ContentDir, Dir(), std::filesystem::copy_options::recursive); }

    // The last part of the path matters: reported problems name files starting with "content/",
    // and the expected texts rely on that.
    std::filesystem::path Dir() const { return _temp.Path() / "content"; }

    // Parses the file, lets the caller change the tree and writes it back. Indexing an object with
    // a key it lacks adds that key, so a misspelt name in an edit creates a field instead of
    // failing. A parsed object also holds each key once, so a repeated key has to be made in the
    // text itself.
    void Edit(const std::string& relative, const std::function<void(json&)>& edit) const {
        json value = json::parse(ReadText(Dir() / relative));
        edit(value);
        WriteText(Dir() / relative, value.dump(2));
    }

private:
    TempDir _temp;
};

TEST(ContentPackTest, ShippedContentChecksClean) {
    const auto problems = ContentPack::Check(ContentDir);
    // The problems are printed on failure, so the test's output says what to mend in the content.
    EXPECT_TRUE(problems.empty()) << DescribeProblems(problems);
}

TEST(ContentPackTest, ShippedContentCoversTheCampaignDesign) {
    const ContentPack pack = ContentPack::Load(ContentDir);

    // Sets fold equal values, so their sizes below count different values and not enemies.
    std::set<EnemyType> types;
    std::set<DamageType> armorClasses;
    bool armorAgainstBallistic = false;
    bool armorAgainstEnergy = false;
    std::set<float> speeds;
    for (const EnemyKind& kind : pack.Enemies.Enemies) {
        types.insert(kind.Parameters.Type);
        armorClasses.insert(kind.Parameters.ArmorClass());
        armorAgainstBallistic |= kind.Parameters.BallisticArmorPercent > 0.0f;
        armorAgainstEnergy |= kind.Parameters.EnergyArmorPercent > 0.0f;
        speeds.insert(kind.Parameters.Speed);
    }
    EXPECT_GE(pack.Enemies.Enemies.size(), 8u);
    EXPECT_EQ(types, (std::set{EnemyType::Ground, EnemyType::Air, EnemyType::Water}));
    // Needs at least one enemy of each armour class, since a catalogue with a single class would
    // make the choice of damage type pointless.
    EXPECT_EQ(armorClasses, (std::set{DamageType::Ballistic, DamageType::Energy}));
    // Asked apart from the class, because an enemy without any armour also counts as Ballistic.
    EXPECT_TRUE(armorAgainstBallistic && armorAgainstEnergy);
    EXPECT_GE(speeds.size(), 4u);

    ASSERT_GE(pack.Campaign.Levels.size(), 10u);
    // Collected from the waves, so a type that stands in the catalogue but is never sent does not
    // count.
    std::set<EnemyType> typesInBattle;
    bool hasWaitingLine = false;
    bool hasMovingTile = false;
    // Starts at zero, so the first level too must send some hit points.
    double previousStrength = 0.0;
    for (const EnemyLevelDatabaseSettings& level : pack.Campaign.Levels) {
        // The scene follows from the level's name: level_01 plays in Battle_level_01.
        EXPECT_EQ(level.Scene, "Battle_" + level.Name);
        // Rising difficulty: the hit points a level sends grow from level to level.
        double strength = 0.0;
        for (const EnemyWaveSettings& wave : level.Waves) {
            for (const EnemyLineSettings& line : wave.Lines) {
                // Stops the test before the pointer is read below.
                ASSERT_NE(line.Enemy, nullptr);
                typesInBattle.insert(line.Enemy->Parameters.Type);
                hasWaitingLine |= line.WaitPrevious;
                // Multiplied in double: 10 enemies with 30 lives each add 300 to the level.
                strength += static_cast<double>(line.Count) * line.Lives;
            }
        }
        // The growth is strict, so two neighbouring levels of equal strength fail, and the message
        // names the later one.
        EXPECT_GT(strength, previousStrength) << level.Name;
        previousStrength = strength;
        for (const BuildTileSettings& tile : level.Tiles) {
            hasMovingTile |= tile.IsMovable;
        }
    }
    EXPECT_EQ(typesInBattle.size(), 3u);
    EXPECT_TRUE(hasWaitingLine);
    EXPECT_TRUE(hasMovingTile);
}

TEST(ContentPackTest, ShippedTowersAndLabCoverTheDesign) {
    const ContentPack pack = ContentPack::Load(ContentDir);
    const TowerGroupsDatabase& towers = pack.Towers;

    std::set<TowerKind> kinds;
    std::set<DamageType> damageTypes;
    std::set<EnemyType> reachable;
    bool branches = false;
    // Adding or removing a tower group means changing this number, and also the index 5 in the
    // EmptyTowerGroup case further down.
    ASSERT_EQ(towers.Groups.size(), 5u);
    for (const TowerGroupDatabase& group : towers.Groups) {
        // The first tower is used in a message after the loop, so an empty group has to stop the
        // test here.
        ASSERT_FALSE(group.Towers.empty());
        int deepest = 0;
        for (const TowerParameters* tower : group.Towers) {
            // Templates are found by the tower's hash code, so a tower without one gives null and
            // is named in the message.
            const TowerTemplateSettings* settings = towers.GetTemplateSettings(tower->HashCode);
            ASSERT_NE(settings, nullptr) << tower->Id;
            kinds.insert(settings->Kind);
            EXPECT_FALSE(settings->Effects.empty()) << tower->Id;
            EXPECT_FALSE(tower->ShootSound.empty()) << tower->Id;
            damageTypes.insert(tower->DamageType);
            reachable.insert(tower->EnemyTypeToSearchPriority.begin(),
                             tower->EnemyTypeToSearchPriority.end());
            // A tower with two or more successors is a branch, and one in the whole catalogue is
            // enough.
            branches |= tower->NextTowers.size() > 1;
            // The level of the deepest tower found so far, so the check after the loop asks for a
            // chain reaching level 3 in each group.
            deepest = std::max(deepest, towers.GetTowerLevel(tower->HashCode));
        }
        EXPECT_GE(deepest, 3) << group.Towers[0]->Id;
    }
    EXPECT_EQ(kinds.size(), 5u);
    EXPECT_EQ(damageTypes, (std::set{DamageType::Universal, DamageType::Ballistic, DamageType::Energy}));
    // The union over all towers, so each enemy type can be attacked by something, though no single
    // tower has to reach them all.
    EXPECT_EQ(reachable, (std::set{EnemyType::Ground, EnemyType::Air, EnemyType::Water}));
    EXPECT_TRUE(branches);

    std::set<AbilityTypes> types;
    std::set<int> minLevels;
    bool unique = false;
    bool notUnique = false;
    for (const UpdateDatabaseSettings& group : pack.Updates.Updates) {
        for (const auto& update : group.Updates) {
            types.insert(update->Setting.Type);
            // Distinct levels are counted, so many upgrades opening at the same level add one
            // entry.
            minLevels.insert(update->Setting.MinLevel);
            (update->Setting.IsUniqueAtGroup ? unique : notUnique) = true;
        }
    }
    // Walks the enumeration by number from 0 to 19 and asks for an upgrade of each kind. A kind
    // added beyond 19 is not covered until this bound is raised.
    for (int value = 0; value <= 19; ++value) {
        EXPECT_TRUE(types.contains(static_cast<AbilityTypes>(value))) << "upgrade type " << value;
    }
    EXPECT_TRUE(types.contains(AbilityTypes::SupportDamage) && types.contains(AbilityTypes::SupportSlow));
    EXPECT_TRUE(unique && notUnique);
    EXPECT_GE(minLevels.size(), 8u);
}

// Wave lines hold plain pointers into the vector of enemy kinds. Moving a vector hands over its
// buffer, so the pointers stay good, while a copy would leave them pointing into the old
// catalogue.
TEST(ContentPackTest, EnemyLinesPointIntoTheCatalogueAndSurviveAMove) {
    ContentPack loaded = ContentPack::Load(ContentDir);
    const ContentPack pack = std::move(loaded);
    const auto& kinds = pack.Enemies.Enemies;
    const EnemyLineSettings& line = pack.Campaign.Levels.at(0).Waves.at(0).Lines.at(0);
    ASSERT_NE(line.Enemy, nullptr);
    // The two comparisons form a half-open range: the pointer may equal the first element's
    // address but not the one past the last.
    EXPECT_GE(line.Enemy, kinds.data());
    EXPECT_LT(line.Enemy, kinds.data() + kinds.size());
    // The stored code must be the hash of the id text, which other records use to find the enemy.
    EXPECT_EQ(line.Enemy->Parameters.HashCode, HashCode(line.Enemy->Parameters.Id));
}

// One fault and the report it must lead to. File and Path are compared whole, Message as a part of
// the reported text. Name becomes the test's name, so it has to be unique and made of letters and
// digits.
struct BrokenCase {
    const char* Name;
    // Receives a fresh copy of the shipped content and damages it in place.
    std::function<void(const BrokenContent&)> Break;
    std::string File;
    std::string Path;
    std::string Message;
    bool LoadThrows; // format and reference faults stop a load; rule faults only show in the check
};

// The table counts on the shipped content: indexes, level names and totals in the expected paths
// come from it. A tip added to the catalogue, for example, moves the copied tip from $.tips[11] to
// $.tips[12], and the row has to follow.
std::vector<BrokenCase> BrokenCases() {
    // Turns an edit of one level's JSON into a Break function. The level is kept as a bare
    // pointer, which is fine for string literals because they live as long as the program.
    const auto editLevel = [](const char* level, std::function<void(json&)> edit) {
        return [level, edit](const BrokenContent& content) {
            content.Edit(std::string("levels/") + level + ".json", edit);
        };
    };
    return {
        {"MissingEnemy",
         editLevel("level_03", [](json& j) { j["waves"][2]["lines"][0]["enemy"] = "tank_heavy"; }),
         "content/levels/level_03.json", "$.waves[2].lines[0].enemy", "unknown enemy \"tank_heavy\"", true},
        {"WaveWithoutEnemies",
         editLevel("level_02",
                   [](json& j) {
                       // The lines stay in place and each sends nobody. The next case removes the
                       // lines altogether, and both have to end in the same report.
                       for (json& line : j["waves"][1]["lines"]) {
                           line["count"] = 0;
                       }
                   }),
         "content/levels/level_02.json", "$.waves[1].lines", "spawns no enemy", false},
        {"WaveWithNoLines", editLevel("level_02", [](json& j) { j["waves"][3]["lines"] = json::array(); }),
         "content/levels/level_02.json", "$.waves[3].lines", "spawns no enemy", false},
        {"WrongEnemyHash",
         [](const BrokenContent& content) {
             // Adding one to the stored value makes it wrong whatever the enemy's real hash code
             // is.
             content.Edit("enemies.json", [](json& j) {
                 j["enemies"][3]["parameters"]["hashCode"] =
                     j["enemies"][3]["parameters"]["hashCode"].get<int>() + 1;
             });
         },
         "content/enemies.json", "$.enemies[3].parameters.hashCode", "differs from", false},
        {"WrongLevelHash", editLevel("level_05", [](json& j) { j["hashCode"] = 12345; }),
         "content/levels/level_05.json", "$.hashCode",
         "stored hash code 12345 differs from " + std::to_string(HashCode("level_05")), false},
        {"UnknownField", editLevel("level_01", [](json& j) { j["waveStarTime"] = 5; }),
         "content/levels/level_01.json", "$.waveStarTime", "unknown field (did you mean \"waveStartTime\"?)",
         true},
        {"UnknownNestedField",
         [](const BrokenContent& content) {
             // A misspelt field inside a nested object has to be found as well as one at the top
             // of a file.
             content.Edit("enemies.json", [](json& j) { j["enemies"][0]["parameters"]["sped"] = 3; });
         },
         "content/enemies.json", "$.enemies[0].parameters.sped", "unknown field", true},
        {"WrongType", editLevel("level_04", [](json& j) { j["money"] = "lots"; }),
         "content/levels/level_04.json", "$.money", "expected a whole number, found string", true},
        {"MissingRequiredField",
         [](const BrokenContent& content) {
             content.Edit("economy.json", [](json& j) { j.erase("energyBase"); });
         },
         "content/economy.json", "$.energyBase", "missing required field", true},
        {"AdFrequencyZero",
         [](const BrokenContent& content) {
             // Zero has the right type, so the file loads, but a remainder by zero is undefined,
             // so the check has to refuse it.
             content.Edit("ads.json", [](json& j) { j["interstitialFrequency"] = 0; });
         },
         "content/ads.json", "$.interstitialFrequency", "the battle count is taken modulo it", false},
        {"AdPlacementEmpty",
         [](const BrokenContent& content) {
             // An empty text is still a text, so this is a rule fault and the load goes through.
             content.Edit("ads.json", [](json& j) { j["service"]["rewardedAndroidId"] = ""; });
         },
         "content/ads.json", "$.service.rewardedAndroidId", "is empty", false},
        {"AdFieldWrongType",
         [](const BrokenContent& content) {
             content.Edit("ads.json", [](json& j) { j["coefBonusReward"] = "three"; });
         },
         "content/ads.json", "$.coefBonusReward", "expected a whole number, found string", true},
        {"TipUnknown",
         [](const BrokenContent& content) {
             content.Edit("tips.json", [](json& j) { j["tips"][2]["tip"] = "Teleport"; });
         },
         "content/tips.json", "$.tips[2].tip", "unknown value \"Teleport\"", true},
        {"TipTwice",
         [](const BrokenContent& content) {
             // The copy is reported where it stands, at index 11 after the eleven shipped tips,
             // and not at the original.
             content.Edit("tips.json", [](json& j) { j["tips"].push_back(j["tips"][0]); });
         },
         "content/tips.json", "$.tips[11].tip", "in the catalogue twice", false},
        {"TutorialStepUnknown",
         [](const BrokenContent& content) {
             content.Edit("tutorial.json", [](json& j) { j["pointers"]["startWave"][0] = "StartWave_9"; });
         },
         "content/tutorial.json", "$.pointers.startWave[0]", "unknown tutorial step \"StartWave_9\"", true},
        {"TutorialRuleTowerUnknown",
         [](const BrokenContent& content) {
             content.Edit("tutorial.json", [](json& j) { j["towerButtonRules"][0]["tower"] = "catapult"; });
         },
         "content/tutorial.json", "$.towerButtonRules[0].tower", "unknown tower \"catapult\"", true},
        {"TutorialTowerRuleRightAfterItsOwnBuild",
         [](const BrokenContent& content) {
             // ShowBuildTile_1 points at the machine gun, ShowTowerMenu_3 builds it, BuildTower_3 asks for it
             // again.
             content.Edit("tutorial.json",
                          [](json& j) { j["towerButtonRules"][4]["tower"] = "machine_gun_1"; });
         },
         "content/tutorial.json", "$.towerButtonRules[4].step",
         "BuildTower_3 comes right after ShowTowerMenu_3 builds the same tower (machine_gun_1)", false},
        {"TutorialAdvancingListEmpty",
         [](const BrokenContent& content) {
             // An empty list is well formed, so only the check can object to it.
             content.Edit("tutorial.json", [](json& j) { j["hideTowerMenuSteps"] = json::array(); });
         },
         "content/tutorial.json", "$.hideTowerMenuSteps", "moves the tutorial on at every call", false},
        {"TutorialStepFinishedTwice",
         [](const BrokenContent& content) {
             // The list has one step already, so the added one lands at index 1. The same step is
             // in buildTowerSteps, and two lists would both move it on.
             content.Edit("tutorial.json", [](json& j) { j["playSteps"].push_back("ShowTowerMenu_0"); });
         },
         "content/tutorial.json", "$.playSteps[1]", "already moved on by buildTowerSteps", false},
        {"TutorialListNamesTheEnd",
         [](const BrokenContent& content) {
             // The list is empty in the shipped content, which puts the added step at index 0.
             content.Edit("tutorial.json", [](json& j) { j["hideRoadSteps"].push_back("Complite"); });
         },
         "content/tutorial.json", "$.hideRoadSteps[0]", "no list is asked about it", false},
        {"TutorialSceneUnknown",
         [](const BrokenContent& content) {
             // The scene's name has the right form, but no listed level is called level_99, so the
             // rule and not the format is broken.
             content.Edit("tutorial.json", [](json& j) { j["messages"][0]["scene"] = "Battle_level_99"; });
         },
         "content/tutorial.json", "$.messages[0].scene", "no level plays in the scene", false},
        {"TutorialMessageWithoutText",
         [](const BrokenContent& content) {
             content.Edit("tutorial.json", [](json& j) { j["messages"][4].erase("text"); });
         },
         "content/tutorial.json", "$.messages[4].text", "needs the term of its text", false},
        {"TutorialMessageTermUntranslated",
         [](const BrokenContent& content) {
             // The term is missing from one language, so the report names that language's table.
             // In the next case no table has the term, and the report names the message that asks
             // for it.
             content.Edit("localization/ru.json", [](json& j) { j["terms"].erase("Tutorial/Welcome_0"); });
         },
         "content/localization/ru.json", "$.terms[\"Tutorial/Welcome_0\"]", "missing", false},
        {"TutorialMessageTermInNoTable",
         [](const BrokenContent& content) {
             content.Edit("tutorial.json", [](json& j) { j["messages"][0]["text"] = "Tutorial/Nowhere"; });
         },
         "content/tutorial.json", "$.messages[0].text", "is in no table", false},
        {"TutorialTileMissing",
         [](const BrokenContent& content) {
             // A level has at most 16 build tiles, so index 40 is out of range for any level that
             // keeps to the limits.
             content.Edit("tutorial.json", [](json& j) { j["pointers"]["buildTiles"][0]["tile"] = 40; });
         },
         "content/tutorial.json", "$.pointers.buildTiles[0].tile", "has no build tile 40", false},
        {"TutorialPointedTileLocked",
         [](const BrokenContent& content) {
             // The pointer tells the player to press a tile during this step, while the added
             // entry locks the tiles during the same step.
             content.Edit("tutorial.json", [](json& j) { j["lockTilesSteps"].push_back("ShowBuildTile_0"); });
         },
         "content/tutorial.json", "$.pointers.buildTiles[0].steps[0]", "could not be pressed", false},
        {"TipWithoutText",
         [](const BrokenContent& content) {
             // The field is present but empty, so the file still loads.
             content.Edit("tips.json", [](json& j) { j["tips"][1]["text"] = ""; });
         },
         "content/tips.json", "$.tips[1].text", "needs a text", false},
        {"TipUpgradeKindUnknown",
         [](const BrokenContent& content) {
             content.Edit("tips.json", [](json& j) { j["tips"][9]["abilityType"] = "Flying"; });
         },
         "content/tips.json", "$.tips[9].abilityType", "unknown upgrade type", true},
        {"TipsFileMissing",
         [](const BrokenContent& content) { std::filesystem::remove(content.Dir() / "tips.json"); },
         "content/tips.json", "$", "cannot open the file", true},
        {"UnsupportedVersion",
         [](const BrokenContent& content) { content.Edit("levels.json", [](json& j) { j["version"] = 2; }); },
         "content/levels.json", "$.version", "unsupported version 2", true},
        {"VersionZero",
         [](const BrokenContent& content) {
             // Zero lies below the supported version as 2 lies above it, so the pair tests both
             // sides.
             content.Edit("enemies.json", [](json& j) { j["version"] = 0; });
         },
         "content/enemies.json", "$.version", "unsupported version 0", true},
        {"RoadOutOfRange", editLevel("level_01", [](json& j) { j["waves"][0]["lines"][0]["road"] = 1; }),
         "content/levels/level_01.json", "$.waves[0].lines[0].road",
         "road 1 is not one of the level's 1 roads", false},
        {"DiagonalCheckpoint",
         editLevel("level_01",
                   [](json& j) {
                       // Roads run along the axes, so a checkpoint that differs from its neighbour
                       // in both x and y is refused.
                       j["roads"][0]["checkpoints"][2] = {9, 4};
                   }),
         "content/levels/level_01.json", "$.roads[0].checkpoints[2]", "diagonally", false},
        {"TooManyRoads",
         editLevel("level_09",
                   [](json& j) {
                       // The shipped level already uses the full three roads, and this one makes
                       // four.
                       j["roads"].push_back(json{{"checkpoints", {{0, 0}, {0, 5}}}});
                   }),
         "content/levels/level_09.json", "$.roads", "4 roads; a level has 1 to 3", false},
        {"TooFewTiles", editLevel("level_01", [](json& j) { j["tiles"].erase(0); }),
         "content/levels/level_01.json", "$.tiles", "7 build tiles; a level has 8 to 16", false},
        {"TooFewWaves",
         editLevel("level_01",
                   [](json& j) {
                       // The second erase also takes index 0, because the remaining waves have
                       // moved down by one. Five waves become three, one below the minimum.
                       j["waves"].erase(0);
                       j["waves"].erase(0);
                   }),
         "content/levels/level_01.json", "$.waves", "3 waves; a level has 4 to 15", false},
        {"NoWaves", editLevel("level_06", [](json& j) { j["waves"] = json::array(); }),
         "content/levels/level_06.json", "$.waves", "the level has no waves", false},
        {"ZeroBonusLivesWhileMenuActive",
         editLevel("level_07", [](json& j) { j["bonusMenuSettings"]["bonusLivesCount"] = 0; }),
         "content/levels/level_07.json", "$.bonusMenuSettings.bonusLivesCount",
         "while the bonus menu is active", false},
        {"WaterEnemyOnLand",
         editLevel("level_04",
                   [](json& j) {
                       // Enemy and road are both set, so the case does not depend on what the line
                       // held before. The enemy is known and the road exists; the pairing alone is
                       // wrong.
                       json& line = j["waves"][1]["lines"][1];
                       line["enemy"] = "skiff";
                       line["road"] = 0;
                   }),
         "content/levels/level_04.json", "$.waves[1].lines[1].road",
         "water enemy \"skiff\" on road 0, which is not water", false},
        {"TileOnRoad",
         editLevel("level_01",
                   [](json& j) {
                       // A whole new tile replaces the first one, so no other field of the old
                       // tile is carried along.
                       j["tiles"][0] = json{{"x", 4}, {"y", 7}};
                   }),
         "content/levels/level_01.json", "$.tiles[0]", "lies on road 0", false},
        {"WonWithoutTowers", editLevel("level_01", [](json& j) { j["lives"] = 100000; }),
         "content/levels/level_01.json", "$.lives", "the battle is won without a tower", false},
        {"LevelListedTwice",
         [](const BrokenContent& content) {
             // The ten shipped levels take indexes 0 to 9, so the repeated name stands at 10 and
             // the report points back to the first entry.
             content.Edit("levels.json", [](json& j) { j["levels"].push_back("level_01"); });
         },
         "content/levels.json", "$.levels[10]", "already listed at $.levels[0]", false},
        {"DuplicateEnemyId",
         [](const BrokenContent& content) {
             // The whole record is copied with its correct hash code, which leaves the repeated id
             // as the fault. It lands behind the eleven shipped kinds.
             content.Edit("enemies.json", [](json& j) { j["enemies"].push_back(j["enemies"][0]); });
         },
         "content/enemies.json", "$.enemies[11].parameters.id", "already used by $.enemies[0]", false},
        {"UnlistedLevelFile",
         [](const BrokenContent& content) {
             // The file is an exact copy but no list names it. The path is the root because the
             // fault concerns the file as a whole.
             std::filesystem::copy_file(content.Dir() / "levels/level_01.json",
                                        content.Dir() / "levels/level_99.json");
         },
         "content/levels/level_99.json", "$", "not listed in levels.json", false},
        {"MissingLevelFile",
         [](const BrokenContent& content) {
             // The reverse of the case before: the list still names the level while its file is
             // gone, so the load has to stop.
             std::filesystem::remove(content.Dir() / "levels/level_08.json");
         },
         "content/levels/level_08.json", "$", "cannot open the file", true},
        {"UnsafeLevelName",
         [](const BrokenContent& content) {
             // The name is turned into a file path, and this one would lead out of the levels
             // folder to an existing file, so the form of the name is checked and the load refuses
             // it.
             content.Edit("levels.json", [](json& j) { j["levels"][0] = "../economy"; });
         },
         "content/levels.json", "$.levels[0]", "must be letters, digits and underscores", true},
        {"RepeatedKey",
         [](const BrokenContent& content) {
             // Done on the text, because a parsed tree cannot hold the same key twice. The new
             // line goes right after the opening brace, and the level's own money field then
             // becomes the repeat.
             std::string text = ReadText(content.Dir() / "levels/level_02.json");
             text.insert(text.find('{') + 1, "\n  \"money\": 1,");
             WriteText(content.Dir() / "levels/level_02.json", text);
         },
         "content/levels/level_02.json", "$.money", "the field is given twice", true},
        {"UnknownNextTower",
         [](const BrokenContent& content) {
             // The group and the tower exist, so the report has to lead to the exact entry of
             // nextTowers that names nothing.
             content.Edit("towers.json",
                          [](json& j) { j["groups"][1]["towers"][0]["nextTowers"][0] = "shotgun_9"; });
         },
         "content/towers.json", "$.groups[1].towers[0].nextTowers[0]", "unknown tower \"shotgun_9\"", true},
        {"TowerWithoutPrice",
         [](const BrokenContent& content) {
             content.Edit("towers.json", [](json& j) { j["groups"][2]["towers"][1].erase("price"); });
         },
         "content/towers.json", "$.groups[2].towers[1].price", "missing", true},
        {"UnknownDamageType",
         [](const BrokenContent& content) {
             content.Edit("towers.json", [](json& j) { j["groups"][0]["towers"][0]["damageType"] = "Fire"; });
         },
         "content/towers.json", "$.groups[0].towers[0].damageType", "unknown value \"Fire\"", true},
        {"TowerHashDiffers",
         [](const BrokenContent& content) {
             content.Edit("towers.json", [](json& j) { j["groups"][3]["towers"][2]["hashCode"] = 3; });
         },
         "content/towers.json", "$.groups[3].towers[2].hashCode", "differs from", false},
        {"ChainLeadsBack",
         [](const BrokenContent& content) {
             // The third shotgun leads back to the second one. The names are all known, so the
             // load accepts it, and the check reports the tower to which the chain returns.
             content.Edit("towers.json",
                          [](json& j) { j["groups"][1]["towers"][2]["nextTowers"] = {"shotgun_2"}; });
         },
         "content/towers.json", "$.groups[1].towers[1].nextTowers", "leads back to it", false},
        {"UpgradeIntoAnotherFamily",
         [](const BrokenContent& content) {
             // The laser exists, so the reference resolves and the load passes. The fault is that
             // the successor belongs to another group.
             content.Edit("towers.json",
                          [](json& j) { j["groups"][1]["towers"][2]["nextTowers"] = {"laser_2"}; });
         },
         "content/towers.json", "$.groups[1].towers[2].nextTowers[0]", "not in the same group", false},
        {"NoTowerReachesAir",
         [](const BrokenContent& content) {
             // Each tower in each group is changed, since a single tower that still reached air
             // would satisfy the rule.
             content.Edit("towers.json", [](json& j) {
                 for (json& group : j["groups"]) {
                     for (json& tower : group["towers"]) {
                         tower["enemyTypeToSearchPriority"] = {"Ground", "Water"};
                     }
                 }
             });
         },
         "content/towers.json", "$.groups", "no tower can attack air enemies", false},
        {"EmptyTowerGroup",
         [](const BrokenContent& content) {
             // Becomes the sixth group, at index 5. It is added with an empty list of towers,
             // which is well formed but breaks the rule.
             content.Edit("towers.json", [](json& j) { j["groups"].push_back({{"towers", json::array()}}); });
         },
         "content/towers.json", "$.groups[5].towers", "the group has no tower", false},
        {"LabUnknownTower",
         [](const BrokenContent& content) {
             // Fails as a reference to nothing, so the load stops. The next case names a tower
             // that does exist but in another chain, which is left to the check.
             content.Edit("lab.json", [](json& j) { j["groups"][1]["updates"][1]["tower"] = "shotgun_7"; });
         },
         "content/lab.json", "$.groups[1].updates[1].tower", "unknown tower \"shotgun_7\"", true},
        {"LabUnlocksTowerOfAnotherChain",
         [](const BrokenContent& content) {
             content.Edit("lab.json", [](json& j) { j["groups"][1]["updates"][1]["tower"] = "laser_2"; });
         },
         "content/lab.json", "$.groups[1].updates[1].tower", "not a tower of this group's chain", false},
        {"LabIdOffTheRule",
         [](const BrokenContent& content) {
             // The hash code is changed together with the id, so the two still agree and the
             // report is about the id's form. The expected id joins the tower, the upgrade type
             // and a number: machine_gun_1, DamageInc, 0.
             content.Edit("lab.json", [](json& j) {
                 j["groups"][0]["updates"][0]["id"] = "gun_damage";
                 j["groups"][0]["updates"][0]["hashCode"] = HashCode("gun_damage");
             });
         },
         "content/lab.json", "$.groups[0].updates[0].id", "should be \"machine_gun_1_DamageInc_0\"", false},
        {"ChainWithoutLabGroup",
         [](const BrokenContent& content) {
             // Removing a lab group leaves its tower chain without upgrades. The report therefore
             // names the whole list, as there is no entry left to point at.
             content.Edit("lab.json", [](json& j) { j["groups"].erase(2); });
         },
         "content/lab.json", "$.groups", "the chain of \"laser_1\" has no group", false},
        {"LabGroupKeyedByAnUpgrade",
         [](const BrokenContent& content) {
             // A lab group is keyed by the first tower of a chain. The second shotgun is a known
             // tower, so this is a rule fault.
             content.Edit("lab.json", [](json& j) { j["groups"][1]["towerGroupMain"] = "shotgun_2"; });
         },
         "content/lab.json", "$.groups[1].towerGroupMain", "is an upgrade of \"shotgun_1\"", false},
        {"SkillUpgradeInTowerGroup",
         [](const BrokenContent& content) {
             // The upgrade type is a known one, but it serves the player's skills and does not fit
             // a tower's group.
             content.Edit("lab.json", [](json& j) { j["groups"][3]["updates"][3]["type"] = "EnergyAdd"; });
         },
         "content/lab.json", "$.groups[3].updates[3].type", "belongs to the skill group", false},
        {"BalanceForUnknownTower",
         editLevel("level_05", [](json& j) { j["towerBalanceSpesial"][0]["tower"] = "rocket_launcher_9"; }),
         "content/levels/level_05.json", "$.towerBalanceSpesial[0].tower", "no tower has hash code", false},
        {"InvalidJson",
         [](const BrokenContent& content) {
             // Half of the text leaves the outer brace unclosed, so the file cannot be parsed and
             // the report names its root.
             const std::string text = ReadText(content.Dir() / "enemies.json");
             WriteText(content.Dir() / "enemies.json", text.substr(0, text.size() / 2));
         },
         "content/enemies.json", "$", "not valid JSON", true},
        // Values the battle builds work from, or adds up, stay within documented limits.
        {"TileFarOffTheField", editLevel("level_01", [](json& j) { j["tiles"][0]["y"] = 100000; }),
         "content/levels/level_01.json", "$.tiles[0].y",
         "100000 is outside the limits -1000 to 1000 field units", true},
        {"TileCoordinateBeyondFloat", editLevel("level_01", [](json& j) { j["tiles"][1]["x"] = 1e38; }),
         "content/levels/level_01.json", "$.tiles[1].x", "outside the limits", true},
        {"CheckpointFarOffTheField",
         editLevel("level_01",
                   [](json& j) {
                       // The value is a whole number that fits an int, so it is the field limit
                       // and not the type that stops the load.
                       j["roads"][0]["checkpoints"][1] = {3000000, 0};
                   }),
         "content/levels/level_01.json", "$.roads[0].checkpoints[1]", "outside the limits -1000 to 1000",
         true},
        {"DecorationFarOffTheField",
         editLevel("level_01",
                   [](json& j) {
                       // The limit holds on the negative side too: -5000 lies below -1000.
                       j["decorations"][0]["position"] = {0, -5000};
                   }),
         "content/levels/level_01.json", "$.decorations[0].position", "outside the limits", true},
        {"CameraFarOff", editLevel("level_01", [](json& j) { j["cameraBounds"]["size"] = 1e9; }),
         "content/levels/level_01.json", "$.cameraBounds.size", "outside the limits 0 to 2000 world units",
         true},
        {"EarlyCallPaysTooMuch",
         editLevel("level_01", [](json& j) { j["waveForceButtonBonusMoney"] = 2147483647; }),
         "content/levels/level_01.json", "$.waveForceButtonBonusMoney",
         "2147483647 is outside the limits 0 to 1000000 money", true},
        {"NegativeStartMoney", editLevel("level_01", [](json& j) { j["money"] = -1; }),
         "content/levels/level_01.json", "$.money", "outside the limits 0 to 1000000", true},
        {"LineOfABillionEnemies",
         editLevel("level_01", [](json& j) { j["waves"][0]["lines"][0]["count"] = 1000000000; }),
         "content/levels/level_01.json", "$.waves[0].lines[0].count", "outside the limits 0 to 10000 enemies",
         true},
        {"WaveLineWaitsForADay",
         editLevel("level_01", [](json& j) { j["waves"][0]["lines"][0]["timeDelta"] = 86400; }),
         "content/levels/level_01.json", "$.waves[0].lines[0].timeDelta", "outside the limits 0 to 3600 s",
         true},
        {"TowerPriceTooHigh",
         [](const BrokenContent& content) {
             // Ten times the limit of 1000000.
             content.Edit("towers.json", [](json& j) { j["groups"][0]["towers"][0]["price"] = 10000000; });
         },
         "content/towers.json", "$.groups[0].towers[0].price", "outside the limits 0 to 1000000 money", true},
        {"TowerWithAThousandBarrels",
         [](const BrokenContent& content) {
             // The value is a valid whole number and is refused for its size, at the load and not
             // just in the check.
             content.Edit("towers.json", [](json& j) { j["groups"][0]["towers"][0]["toolsCount"] = 1000; });
         },
         "content/towers.json", "$.groups[0].towers[0].toolsCount", "outside the limits 0 to 100", true},
        {"EnemyPriceTooHigh",
         [](const BrokenContent& content) {
             content.Edit("enemies.json", [](json& j) { j["enemies"][0]["parameters"]["price"] = 10000000; });
         },
         "content/enemies.json", "$.enemies[0].parameters.price", "outside the limits 0 to 1000000 money",
         true},
        {"DailyBonusEveryCentury",
         [](const BrokenContent& content) {
             // 2000000000 still fits an int, whose largest value is 2147483647, so the limit of
             // 31536000 s, which is 365 days, is what refuses it.
             content.Edit("economy.json", [](json& j) { j["timeDailyReward"] = 2000000000; });
         },
         "content/economy.json", "$.timeDailyReward", "outside the limits 0 to 31536000 s", true},
        // Each value within its limit, yet their sum would pass an int: the total is refused.
        {"BattlePaysMoreThanAnIntHolds",
         [](const BrokenContent& content) {
             // Prices and counts are set to the very top of their limits, so no single field is at
             // fault. One line is then worth 10000 x 1000000 = 10000000000 money, past both the
             // total limit of 1000000000 and the range of an int.
             content.Edit("enemies.json", [](json& j) {
                 for (json& enemy : j["enemies"]) {
                     enemy["parameters"]["price"] = 1000000;
                 }
             });
             // The second half of the case: without the large counts the prices alone would not
             // give the sum worked out above.
             content.Edit("levels/level_01.json", [](json& j) {
                 for (json& wave : j["waves"]) {
                     for (json& line : wave["lines"]) {
                         line["count"] = 10000;
                     }
                 }
             });
         },
         "content/levels/level_01.json", "$.waves", "above the limit of 1000000000", true},
        {"ShotWithoutAnEvent",
         [](const BrokenContent& content) {
             // The event has a valid form but is not in the audio table. Sounds are matched by the
             // check, so the load lets it pass.
             content.Edit("towers.json", [](json& j) {
                 j["groups"][0]["towers"][0]["shootSound"] = "event:/Towers/Cannon/Shoot";
             });
         },
         "content/towers.json", "$.groups[0].towers[0].shootSound",
         "plays \"event:/Towers/Cannon/Shoot\", which is not an event of content/audio.json", false},
        {"TrackWithoutAnEvent",
         [](const BrokenContent& content) {
             content.Edit("levels.json",
                          [](json& j) { j["soundtracks"]["tracks"][1]["track"] = "event:/Music/Battle_9"; });
         },
         "content/levels.json", "$.soundtracks.tracks[1].track", "not an event of content/audio.json", false},
        {"LevelAmbienceWithoutAnEvent",
         editLevel("level_04", [](json& j) { j["ambient"] = "event:/Ambient/Desert"; }),
         "content/levels/level_04.json", "$.ambient", "not an event of content/audio.json", false},
        {"TableWithoutACodeSound",
         [](const BrokenContent& content) {
             // This event is played by the code itself and so is needed even if no content file
             // mentions it. The report names the whole table, as the entry is gone.
             content.Edit("audio.json", [](json& j) { j["events"].erase("event:/UI/Click"); });
         },
         "content/audio.json", "$.events", "has no \"event:/UI/Click\", which the game's code plays", false},
        {"SoundInNoGroup",
         [](const BrokenContent& content) {
             // The group is one of a fixed pair of values, so a different one is a format fault
             // and stops the load.
             content.Edit("audio.json",
                          [](json& j) { j["events"]["event:/UI/Click"]["vca"] = "vca:/Voice"; });
         },
         "content/audio.json", "$.events[\"event:/UI/Click\"].vca",
         "must be \"vca:/Effects\" or \"vca:/Music\"", true},
        {"NestedTooDeep",
         [](const BrokenContent& content) {
             // The brackets are balanced, so the text is valid JSON and the depth is its one
             // fault. 100000 levels are far beyond the allowed 64, and the loader has to answer
             // with an error instead of running out of stack.
             WriteText(content.Dir() / "levels.json", std::string(100'000, '[') + std::string(100'000, ']'));
         },
         "content/levels.json", "$", "nested deeper than 64 levels", true},
    };
}

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

// One problem has to match in all three parts. Others may stand beside it, because a single edit
// can break more than one rule.
TEST_P(BrokenContentTest, CheckReportsTheFaultWithFileAndPath) {
    const BrokenCase& broken = GetParam();
    // Each test works on its own copy, so the cases do not affect one another and can run in any
    // order.
    const BrokenContent content;
    broken.Break(content);

    const auto problems = ContentPack::Check(content.Dir());
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& problem) {
        return problem.File == broken.File && problem.Path == broken.Path &&
               problem.Message.find(broken.Message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << broken.File << ": " << broken.Path << ": ..." << broken.Message
                       << "\ngot:\n"
                       << DescribeProblems(problems);
}

// The same table seen from the loader. A row with LoadThrows set must stop with the fault Check
// would report, and a row without it must load, because rules are left to the check.
TEST_P(BrokenContentTest, LoadStopsAtFormatFaultsOnly) {
    const BrokenCase& broken = GetParam();
    const BrokenContent content;
    broken.Break(content);

    if (!broken.LoadThrows) {
        EXPECT_NO_THROW(ContentPack::Load(content.Dir())); // content is trusted at run time
        return;
    }
    try {
        ContentPack::Load(content.Dir());
        // FAIL records the failure and returns without throwing, so the handler below cannot
        // swallow it. An exception of another type is not caught here and fails the test as well.
        FAIL() << "the load accepted the broken content";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Problem().File, broken.File);
        EXPECT_EQ(error.Problem().Path, broken.Path);
        // The text of the error joins file, path and message with colons, so it can be read
        // without looking at the problem's fields.
        EXPECT_THAT(error.what(), HasSubstr(broken.File + ": " + broken.Path + ": "));
        EXPECT_THAT(error.what(), HasSubstr(broken.Message));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, ::testing::ValuesIn(BrokenCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Each file cut in half: its own fault, and at most one more line saying what was skipped because of it.
TEST(ContentPackTest, AFileThatDidNotLoadBringsNoFollowOnErrors) {
    // One file of each kind is taken, a level and a language table included, because other files
    // refer to them and could bring errors of their own.
    for (const char* file :
         {"economy.json", "enemies.json", "towers.json", "lab.json", "levels.json", "ads.json", "tips.json",
          "tutorial.json", "levels/level_03.json", "localization/en.json"}) {
        const BrokenContent content;
        const std::string text = ReadText(content.Dir() / file);
        // The cut takes away the closing brace of the outer object, so what is left cannot be
        // parsed.
        WriteText(content.Dir() / file, text.substr(0, text.size() / 2));

        const auto problems = ContentPack::Check(content.Dir());

        ASSERT_GE(problems.size(), 1u) << file;
        // The shared limit of two keeps out, for example, an unknown-enemy error for each wave
        // line when enemies.json is the broken file.
        ASSERT_LE(problems.size(), 2u) << file << ":\n" << DescribeProblems(problems);
        // The order counts: the file's own fault comes first, and the note on skipped checks may
        // follow it.
        EXPECT_EQ(problems[0].File, std::string("content/") + file);
        EXPECT_NE(problems[0].Message.find("not valid JSON"), std::string::npos)
            << DescribeProblems(problems);
        if (problems.size() == 2) {
            EXPECT_EQ(problems[1].File, std::string("content/") + file);
            EXPECT_NE(problems[1].Message.find("not checked until this file loads"), std::string::npos)
                << DescribeProblems(problems);
        }
    }
}

TEST(ContentPackTest, UnknownEnemyErrorReadsAsOneLine) {
    const BrokenContent content;
    content.Edit("levels/level_03.json", [](json& j) { j["waves"][2]["lines"][0]["enemy"] = "tank_heavy"; });
    // A folder given with a trailing separator is still named by its own name.
    EXPECT_THROW(
        {
            try {
                // Appending an empty path adds a separator at the end, which leaves the folder
                // without a file name part.
                ContentPack::Load(content.Dir() / "");
            } catch (const ContentError& error) {
                EXPECT_STREQ(
                    error.what(),
                    "content/levels/level_03.json: $.waves[2].lines[0].enemy: unknown enemy \"tank_heavy\"");
                // The inner handler compares the text, and throwing again lets EXPECT_THROW see
                // the error. A load that did not throw at all would fail there.
                throw;
            }
        },
        ContentError);
}

TEST(ContentPackTest, CheckReportsEveryFaultNotJustTheFirst) {
    const BrokenContent content;
    // Three faults in one file, of mixed kinds: an unknown field and an unknown enemy would each
    // stop a load, while the wrong hash code would not. The check has to go on past all of them.
    content.Edit("levels/level_01.json", [](json& j) {
        j["waveStarTime"] = 5;
        j["hashCode"] = 1;
        j["waves"][0]["lines"][0]["enemy"] = "ghost";
    });
    content.Edit("enemies.json", [](json& j) { j["enemies"][1]["parameters"]["hashCode"] = 2; });
    content.Edit("levels/level_10.json", [](json& j) { j["waves"][4]["lines"] = json::array(); });

    const auto problems = ContentPack::Check(content.Dir());
    // File and path are joined so that equal paths in different files stay apart. As a set it
    // ignores the order of the reports and folds repeated ones.
    std::set<std::string> paths;
    for (const ContentProblem& problem : problems) {
        paths.insert(problem.File + " " + problem.Path);
    }
    // The sets must be equal, so an unexpected sixth path fails the test just as a missing one
    // does.
    EXPECT_EQ(paths, (std::set<std::string>{
                         "content/levels/level_01.json $.waveStarTime",
                         "content/levels/level_01.json $.hashCode",
                         "content/levels/level_01.json $.waves[0].lines[0].enemy",
                         "content/enemies.json $.enemies[1].parameters.hashCode",
                         "content/levels/level_10.json $.waves[4].lines",
                     }))
        << DescribeProblems(problems);
}

// A pack of one level and one enemy kind with only the fields that have no default.
class MinimalContent {
public:
    // Written for Load and not for Check: the step lists are empty, and an empty
    // hideTowerMenuSteps, for instance, is one of the faults the check reports. The names tie the
    // files together, so "probe", "only" and "gun" must stay the same in each file that uses them.
    MinimalContent() {
        // Makes the content folder as well as levels inside it. It has to come first, because
        // opening a file for writing does not create its folder.
        std::filesystem::create_directories(Dir() / "levels");
        // The economy is copied from the shipped content, so its values are no test of defaults.
        Write("economy.json", json::parse(ReadText(ContentDir / "economy.json")));
        // In these nested braces a list of pairs that each begin with a text becomes an object,
        // and other lists become arrays. The additional pair of braces around the record is what
        // makes an array with one enemy.
        Write("enemies.json", {{"version", 1},
                               {"enemies",
                                {{{"parameters",
                                   {{"id", "probe"},
                                    {"hashCode", HashCode("probe")},
                                    {"type", "Air"},
                                    {"speed", 1.5},
                                    {"price", 7}}},
                                  {"look", "air_ballistic"}}}}});
        // The name leads to levels/only.json and to the scene Battle_only.
        Write("levels.json", {{"version", 1}, {"levels", {"only"}}});
        Write("ads.json", json::parse(ReadText(ContentDir / "ads.json")));
        Write("tips.json",
              {{"version", 1}, {"tips", {{{"tip", "Aura"}, {"text", "Auras"}, {"minLevel", 0}}}}});
        json tutorial = {{"version", 1},
                         {"messages", json::array()},
                         {"saveSteps", json::array()},
                         {"saveRules", json::array()},
                         {"showExitPopupAtLevelStep", "Welcome_0"},
                         {"towerButtonRules", json::array()},
                         {"pointers", json::object()}};
        // These lists have no default, so each has to be present even when it is empty. A new
        // required list in the tutorial file has to be added here too.
        for (const char* list :
             {"lockTilesSteps", "hideRoadSteps", "showRoadImmediatelySteps", "ignoreCreateEnemiesSteps",
              "cameraActiveSteps", "buildTowerSteps", "startWaveSteps", "destroyWaveSteps",
              "hideTowerMenuSteps", "winMenuSteps", "hideInterfaceSafeAreaSteps", "hideInterfaceBottomSteps",
              "showInterfaceSafeAreaSteps", "showInterfaceBottomSteps", "showMainMenuSteps",
              "showLabMenuSteps", "buyUpdatesSteps", "showBattleMenuSteps", "playSteps"}) {
            tutorial[list] = json::array();
        }
        Write("tutorial.json", tutorial);
        // One straight road of two checkpoints and one wave with one line. The count of 2 and the
        // 10 lives are given here, so the test expects them back as written.
        Write("levels/only.json",
              {{"version", 1},
               {"hashCode", HashCode("only")},
               {"roads", {{{"checkpoints", {{0, 0}, {5, 0}}}}}},
               {"waves", {{{"lines", {{{"enemy", "probe"}, {"count", 2}, {"lives", 10}}}}}}}});
        // The tower's chain is just itself: no successor is given, so NextTowers must come out
        // empty.
        Write("towers.json", {{"version", 1},
                              {"sellPriceDecreaseCoef", 2},
                              {"groups",
                               {{{"towers",
                                  {{{"id", "gun"},
                                    {"hashCode", HashCode("gun")},
                                    {"kind", "MachineGun"},
                                    {"radiusFire", 3},
                                    {"fireSpeed", 2},
                                    {"damageType", "Ballistic"},
                                    {"enemyTypeToSearchPriority", {"Air"}},
                                    {"price", 50}}}}}}}});
        // The upgrade's id follows the lab's rule of tower, type and number, and the hash code is
        // computed from that same text.
        Write("lab.json", {{"version", 1},
                           {"skillId", "Player"},
                           {"skillHashCode", HashCode("Player")},
                           {"groups",
                            {{{"towerGroupMain", "gun"},
                              {"updates",
                               {{{"id", "gun_DamageInc_0"},
                                 {"hashCode", HashCode("gun_DamageInc_0")},
                                 {"type", "DamageInc"},
                                 {"price", 10}}}}}}}});
    }

    std::filesystem::path Dir() const { return _temp.Path() / "content"; }

private:
    void Write(const std::string& relative, const json& value) const {
        WriteText(Dir() / relative, value.dump());
    }

    TempDir _temp;
};

// Compares each field that MinimalContent leaves out with its default. A default changed in a
// record has to be changed here as well, since content files that omit the field change their
// meaning with it.
TEST(ContentPackTest, OmittedFieldsTakeTheRecordDefaults) {
    const MinimalContent content;
    const ContentPack pack = ContentPack::Load(content.Dir());

    const EnemiesDatabaseSettings& enemies = pack.Enemies;
    EXPECT_FLOAT_EQ(enemies.SlowCoefMin, 0.5f);
    EXPECT_FLOAT_EQ(enemies.SlowEnergyMin, -10.0f);
    EXPECT_FLOAT_EQ(enemies.SlowEnergyMax, 10.0f);
    EXPECT_FLOAT_EQ(enemies.SlowEnergyRegenerationPerSec, 5.0f);
    ASSERT_EQ(enemies.Enemies.size(), 1u);
    // Kept as a reference into the pack, because its address is compared with the wave line's
    // enemy at the end.
    const EnemyKind& kind = enemies.Enemies[0];
    EXPECT_EQ(kind.Parameters.Type, EnemyType::Air);
    EXPECT_FLOAT_EQ(kind.Parameters.BallisticArmorPercent, 0.0f);
    EXPECT_FLOAT_EQ(kind.Parameters.EnergyArmorPercent, 0.0f);
    EXPECT_EQ(kind.Parameters.Ico, "");
    EXPECT_FLOAT_EQ(kind.Scale, 1.0f);
    EXPECT_FLOAT_EQ(kind.TeleportationVfxSize, 1.5f);
    EXPECT_TRUE(kind.Explosions.empty());

    ASSERT_EQ(pack.Campaign.Levels.size(), 1u);
    const EnemyLevelDatabaseSettings& level = pack.Campaign.Levels[0];
    EXPECT_EQ(level.Name, "only");
    EXPECT_EQ(level.Scene, "Battle_only");
    // No money and no lives are accepted by the load when the fields are left out.
    EXPECT_EQ(level.Money, 0);
    EXPECT_EQ(level.Lives, 0);
    EXPECT_FLOAT_EQ(level.WaveStartTime, 10.0f);
    EXPECT_FLOAT_EQ(level.WaveForceButtonTime, 15.0f);
    EXPECT_EQ(level.WaveForceButtonBonusMoney, 100);
    EXPECT_FLOAT_EQ(level.WaveForceButtonFullBonusTime, 3.0f);
    EXPECT_TRUE(level.TowerBalanceSpesial.empty());

    // Found by hash code, and the pointer is used again below to check the lab group's link.
    const TowerParameters* gun = pack.Towers.GetTower(HashCode("gun"));
    ASSERT_NE(gun, nullptr);
    EXPECT_FLOAT_EQ(pack.Towers.RadiusSearchAdditional, 0.0f);
    EXPECT_FLOAT_EQ(gun->Damage, 0.0f);
    EXPECT_FLOAT_EQ(gun->AuraRadius, 0.0f);
    EXPECT_EQ(gun->ToolsCount, 1);
    EXPECT_EQ(gun->SearchType, SearchType::ByAngle);
    EXPECT_TRUE(gun->NextTowers.empty());
    EXPECT_EQ(gun->BuildAchievementId, "");
    ASSERT_EQ(pack.Updates.Updates.size(), 1u);
    const UpdateDatabaseSettings& group = pack.Updates.Updates[0];
    // The lab group must point at the catalogue's own tower and not at a copy.
    EXPECT_EQ(group.TowerGroupMain, gun);
    EXPECT_FALSE(group.IsMainGroup);
    EXPECT_EQ(group.MinLevel, 0);
    ASSERT_EQ(group.Updates.size(), 1u);
    const UpdateSettings& update = group.Updates[0]->Setting;
    // An upgrade that names no tower has a null pointer here, so its users have to expect one.
    EXPECT_EQ(update.Tower, nullptr);
    EXPECT_FLOAT_EQ(update.ChancePercent, 0.0f);
    EXPECT_TRUE(update.Values.empty());
    EXPECT_FALSE(update.IsUniqueAtGroup);
    EXPECT_TRUE(update.IsEnable);

    ASSERT_EQ(pack.TipsCatalogue.size(), 1u);
    EXPECT_EQ(pack.TipsCatalogue[0].Image, "");
    EXPECT_EQ(pack.TipsCatalogue[0].AbilityType, AbilityTypes::None);

    const RewardAndScoresSettings& reward = level.RewardAndScoresSettings;
    EXPECT_EQ(reward.BaseMoney, 100);
    EXPECT_EQ(reward.BaseScoresForMoney, 1000);
    EXPECT_EQ(reward.BaseScoresForLives, 1000);
    EXPECT_EQ(reward.CoefForWaveForceReward, 2);

    const BonusMenuSettings& bonus = level.BonusMenuSettings;
    EXPECT_TRUE(bonus.IsActive);
    EXPECT_EQ(bonus.PriceMultiplier, 2);
    EXPECT_EQ(bonus.BonusMoneyCount, 100);
    EXPECT_EQ(bonus.BonusLivesCount, 3);
    // The six prices share one default, so they are checked in one loop.
    for (const int price :
         {bonus.BonusMoneyPrice, bonus.BonusLivesPrice, bonus.BonusDamageX2Price, bonus.BonusSpeedX2Price,
          bonus.BonusSupportDamagePrice, bonus.BonusSupportSlowPrice}) {
        EXPECT_EQ(price, 25);
    }

    ASSERT_EQ(level.Roads.size(), 1u);
    const RoadSettings& road = level.Roads[0];
    EXPECT_FALSE(road.IsWater);
    EXPECT_FLOAT_EQ(road.OffsetMax, 1.0f);
    EXPECT_FLOAT_EQ(road.OffsetDelta, 0.25f);
    EXPECT_EQ(road.NoRepeatOffsetCount, 3);
    EXPECT_FLOAT_EQ(road.TimeDeltaDirAnimation, 3.0f);
    EXPECT_FLOAT_EQ(road.DirSpeed, 10.0f);

    const CameraBoundsSettings& camera = level.CameraBounds;
    // The bound's scale has a default for both axes.
    EXPECT_EQ(camera.ScaleBound, Vector2(1.0f, 1.0f));
    EXPECT_FLOAT_EQ(camera.MinZoom, 7.0f);
    EXPECT_FLOAT_EQ(camera.MaxZoom, 15.0f);

    ASSERT_EQ(level.Waves.size(), 1u);
    const EnemyLineSettings& line = level.Waves[0].Lines.at(0);
    // Compares addresses, which shows that the line refers to the record in the catalogue itself.
    EXPECT_EQ(line.Enemy, &kind);
    // Road 0 is the default, which fits a level with a single road.
    EXPECT_EQ(line.Road, 0);
    EXPECT_FLOAT_EQ(line.TimeStart, 0.0f);
    EXPECT_FLOAT_EQ(line.TimeDelta, 0.0f);
    // The count and the lives come from the file; the fields around them are defaults.
    EXPECT_EQ(line.Count, 2);
    EXPECT_FALSE(line.WaitPrevious);
    EXPECT_FLOAT_EQ(line.Lives, 10.0f);
}

// The expected values are read from the same file, so changing the balance does not break the
// test. It checks that each value reaches its own getter.
TEST(ContentPackTest, EconomyValuesComeFromTheFile) {
    const ContentPack pack = ContentPack::Load(ContentDir);
    const json economy = json::parse(ReadText(ContentDir / "economy.json"));
    const GameDatabase& database = pack.Economy;
    EXPECT_EQ(database.MoneyBase(), economy["moneyBase"].get<int>());
    // The file gives seconds and the database milliseconds, so 60 would become 60000. The value is
    // widened to 64 bits before it is multiplied, because as an int the product would overflow
    // above 2147483 seconds.
    EXPECT_EQ(database.TimeForOneEnergyMilliseconds(),
              economy["timeForOneEnergy"].get<std::int64_t>() * 1000);
    EXPECT_FLOAT_EQ(database.CoefDecreaseRewardForRepeatWinWithMoreScores(),
                    economy["coefDecreaseRewardForRepeatWinWithMoreScores"].get<float>());
    EXPECT_EQ(database.AppReviewTimeRequest(), economy["appReviewTimeRequest"].get<int>());
    // Sizes are compared first, so the last entries taken below stand at the same position in both
    // lists.
    ASSERT_EQ(database.PushRewards().size(), economy["pushRewards"].size());
    const json& last = economy["pushRewards"].back();
    // The four numbers of the time go into the vector in the order of the file.
    EXPECT_EQ(database.PushRewards().back().Time,
              Vector4(last["time"][0].get<float>(), last["time"][1].get<float>(),
                      last["time"][2].get<float>(), last["time"][3].get<float>()));
    EXPECT_EQ(database.PushRewards().back().Reward, last["reward"].get<int>());
}

// The two armour percentages of an enemy and the class that has to follow from them.
struct ArmorCase {
    float Ballistic;
    float Energy;
    DamageType Expected;
};

class ArmorClassTest : public ::testing::TestWithParam<ArmorCase> {};

// The class is computed from the two percentages at each call and is Energy only when the
// ballistic armour is strictly higher. With 25 against 5 the answer is Energy, and with 5 against
// 30 it is Ballistic.
TEST_P(ArmorClassTest, WeakAgainstEnergyOnlyWhenBallisticArmourIsHigher) {
    EnemyParameters parameters;
    parameters.BallisticArmorPercent = GetParam().Ballistic;
    parameters.EnergyArmorPercent = GetParam().Energy;
    EXPECT_EQ(parameters.ArmorClass(), GetParam().Expected);
}

// The two equal pairs, 0 with 0 and 40 with 40, fix the tie as Ballistic. The last pair differs by
// a quarter of a percent: cut to whole numbers both would be 50 and count as a tie, so the
// comparison has to be made on the fractions.
INSTANTIATE_TEST_SUITE_P(Cases, ArmorClassTest,
                         ::testing::Values(ArmorCase{0, 0, DamageType::Ballistic},
                                           ArmorCase{40, 40, DamageType::Ballistic},
                                           ArmorCase{25, 5, DamageType::Energy},
                                           ArmorCase{5, 30, DamageType::Ballistic},
                                           ArmorCase{50.5f, 50.25f, DamageType::Energy}));

} // namespace
