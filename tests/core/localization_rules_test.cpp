// The content check of the term tables on a copy of the shipped content: missing, unused and untranslated
// terms, terms the code or content shows that no table has, and broken tables, each with file and key.
#include "core/content_pack.h"
#include "core/localization_rules.h"
#include "tests/support/content_problems_text.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>

namespace {

using json = nlohmann::json;

// Copies the content folder into a temporary directory, damages one thing in the copy and expects
// ContentPack::Check to report it at a given file and JSON path. Each TermCase carries the damage
// as a function and the expected report as data, so one parameterised body serves all the rows.
// Two plain tests follow: one looks for a word that must be absent from the report, the other runs
// LocalizationRules alone on tables small enough to compare every German problem. The rows rely on
// keys and indexes of the copied files, so a change to that content can require a change here.
class TermTables {
public:
    TermTables() { std::filesystem::copy(TD_CONTENT_DIR, Dir(), std::filesystem::copy_options::recursive); }
    std::filesystem::path Dir() const { return _dir.Path() / "content"; }
    // The callback changes the parsed document in place. The input stream is a temporary that
    // closes at the end of the parse statement, so the same path can then be opened for writing.
    void Edit(const std::string& file, const std::function<void(json&)>& edit) const {
        const std::filesystem::path path = Dir() / file;
        json document = json::parse(std::ifstream(path));
        edit(document);
        std::ofstream(path) << document.dump(2);
    }
    // Writes the text as it stands, without parsing it, so it can leave a file that is not JSON at
    // all, as BrokenTable does with a table cut off inside a key.
    void Overwrite(const std::string& file, const std::string& text) const {
        std::ofstream(Dir() / file, std::ios::trunc) << text;
    }

private:
    // Initialised before the constructor body runs, which the copy into Dir() relies on.
    TempDir _dir;
};

// File and Path must equal the reported fields exactly, while Message need only occur somewhere in
// the reported text. File begins with content/, whereas the paths given to Edit and Overwrite are
// relative to that folder.
struct TermCase {
    const char* name;
    std::function<void(const TermTables&)> Break;
    const char* File;
    const char* Path;
    const char* Message;
};

std::vector<TermCase> TermCases() {
    return {
        {"MissingInGerman",
         [](const TermTables& t) {
             t.Edit("localization/de.json", [](json& j) { j["terms"].erase("Common/Exit"); });
         },
         "content/localization/de.json", R"($.terms["Common/Exit"])", "missing"},
        {"UntranslatedRussian",
         [](const TermTables& t) {
             t.Edit("localization/ru.json", [](json& j) { j["terms"]["WinMenu/Title"] = "Victory!"; });
         },
         "content/localization/ru.json", R"($.terms["WinMenu/Title"])", "untranslated"},
        {"UnusedEnglish",
         [](const TermTables& t) {
             // The term goes into the three tables alike, so what is wrong with it is not that a
             // translation lacks it but that nothing shows it.
             for (const char* file :
                  {"localization/en.json", "localization/de.json", "localization/ru.json"}) {
                 t.Edit(file, [](json& j) { j["terms"]["Hud/Forgotten"] = "Forgotten"; });
             }
         },
         "content/localization/en.json", R"($.terms["Hud/Forgotten"])", "unused"},
        {"GermanTermEnglishLacks",
         [](const TermTables& t) {
             t.Edit("localization/de.json", [](json& j) { j["terms"]["Alt"] = "Alt"; });
         },
         "content/localization/de.json", R"($.terms["Alt"])", "unused"},
        {"CodeTermInNoTable",
         [](const TermTables& t) {
             // With the term gone from the three tables, only the code still names it; the report
             // goes against the English table, not a source file.
             for (const char* file :
                  {"localization/en.json", "localization/de.json", "localization/ru.json"}) {
                 t.Edit(file, [](json& j) { j["terms"].erase("LoseMenu/Title"); });
             }
         },
         "content/localization/en.json", R"($.terms["LoseMenu/Title"])", "code shows this term but no table"},
        {"EnemyNameInNoTable",
         [](const TermTables& t) {
             // The term is built from the id, so the new id asks for Enemy/hornet. The report
             // points at the content file holding the id, not at a table.
             t.Edit("enemies.json", [](json& j) { j["enemies"][5]["parameters"]["id"] = "hornet"; });
         },
         "content/enemies.json", "$.enemies[5].parameters.id", "\"Enemy/hornet\" is in no table"},
        {"TowerNameInNoTable",
         [](const TermTables& t) {
             // Erasing the English entry alone already counts as being in no table. The path is
             // zero-based: the fourth tower of the third group.
             t.Edit("localization/en.json", [](json& j) { j["terms"].erase("Tower/laser_3_twin"); });
         },
         "content/towers.json", "$.groups[2].towers[3].id", "\"Tower/laser_3_twin\" is in no table"},
        {"LevelAchievementTitleInNoTable",
         [](const TermTables& t) {
             t.Edit("levels/level_04.json", [](json& j) { j["achievementId"] = "achievement_lost"; });
         },
         "content/levels/level_04.json", "$.achievementId",
         "\"Achievement/achievement_lost\" is in no table"},
        {"LeaderboardTitleInNoTable",
         [](const TermTables& t) {
             t.Edit("localization/en.json",
                    [](json& j) { j["terms"].erase("Leaderboard/leaderboard_level_10"); });
         },
         "content/levels/level_10.json", "$.leaderboardId",
         "\"Leaderboard/leaderboard_level_10\" is in no table"},
        {"BuildAchievementTitleInNoTable",
         [](const TermTables& t) {
             // The same tower as above leads to two terms, its name from id and this title from
             // buildAchievementId, and each is reported at its own path.
             t.Edit("localization/en.json",
                    [](json& j) { j["terms"].erase("Achievement/achievement_build_laser_3_twin"); });
         },
         "content/towers.json", "$.groups[2].towers[3].buildAchievementId",
         "\"Achievement/achievement_build_laser_3_twin\" is in no table"},
        {"BrokenTable",
         [](const TermTables& t) { t.Overwrite("localization/ru.json", R"({"terms": {"Lang)"); },
         "content/localization/ru.json", "$", "not valid JSON"},
        {"ListedLanguageWithoutTable",
         [](const TermTables& t) {
             // The language is listed but has no file, so the problem concerns the whole document
             // and its path is the root, $.
             t.Edit("localization/languages.json", [](json& j) { j["languages"].push_back("fr"); });
         },
         "content/localization/fr.json", "$", "cannot open"},
        {"SameAsEnglishNamesNoTerm",
         [](const TermTables& t) {
             // The new entry lands at index 5 in the expected path, which holds as long as the
             // German list in the content has five entries before it.
             t.Edit("localization/de.json", [](json& j) { j["sameAsEnglish"].push_back("Nothing/Here"); });
         },
         "content/localization/de.json", "$.sameAsEnglish[5]", "not a term"},
        {"ATranslationDropsAPlaceholder",
         [](const TermTables& t) {
             t.Edit("localization/de.json",
                    [](json& j) { j["terms"]["Sponsor/RewardIn"] = "Belohnung gleich"; });
         },
         "content/localization/de.json", R"($.terms["Sponsor/RewardIn"])",
         "placeholders: the English text has {0}"},
        {"ATranslationAddsAPlaceholder",
         [](const TermTables& t) {
             // The message gives the placeholders of both texts; this row looks at the
             // translation's half, the row before at the English half.
             t.Edit("localization/ru.json", [](json& j) { j["terms"]["Common/Exit"] = "Выход {1}"; });
         },
         "content/localization/ru.json", R"($.terms["Common/Exit"])", "this one {1}"},
        {"AGermanTermNotAText",
         [](const TermTables& t) {
             t.Edit("localization/de.json", [](json& j) { j["terms"]["Common/Exit"] = 7; });
         },
         "content/localization/de.json", R"($.terms["Common/Exit"])", "expected a text"},
    };
}

// Empty because each case makes its own TermTables in the test body, so no case sees the damage of
// another.
class TermTablesTest : public testing::TestWithParam<TermCase> {};

TEST_P(TermTablesTest, TheCheckReportsItWithFileAndKey) {
    const TermCase& broken = GetParam();
    const TermTables content;
    broken.Break(content);
    const auto problems = ContentPack::Check(content.Dir());
    // One match is enough: an edit may lead to further problems, which are tolerated here and
    // printed if the expected one is not found.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& problem) {
        return problem.File == broken.File && problem.Path == broken.Path &&
               problem.Message.find(broken.Message) != std::string::npos;
    });
    EXPECT_TRUE(found) << "expected " << broken.File << ": " << broken.Path << ": ..." << broken.Message
                       << "\ngot:\n"
                       << DescribeProblems(problems);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TermTablesTest, testing::ValuesIn(TermCases()),
                         [](const testing::TestParamInfo<TermCase>& info) { return info.param.name; });

TEST(TermTablesTest, ATextWithoutLettersOrListedAsTheSameIsNoUntranslatedTerm) {
    const TermTables content;
    for (const char* file : {"localization/en.json", "localization/de.json", "localization/ru.json"}) {
        content.Edit(file, [](json& j) { j["terms"]["Hud/Count"] = "{0}/{1}"; });
    }
    // Searches the whole report for one word, so other problems with the added term do not matter,
    // but an untranslated term anywhere in the copied tables would fail the test too.
    EXPECT_EQ(DescribeProblems(ContentPack::Check(content.Dir())).find("untranslated"), std::string::npos);
}

// A table of three terms beside an English one of four, written from scratch: each fault is reported once,
// with its file and key, and the sound terms not at all.
TEST(TermTablesTest, ASmallBrokenTableIsReportedTermByTerm) {
    TempDir dir;
    const std::filesystem::path tables = dir.Path() / "content" / "localization";
    std::filesystem::create_directories(tables);
    std::ofstream(tables / "languages.json") << R"({"languages": ["en", "de"]})";
    std::ofstream(tables / "en.json") << R"({"terms": {"Common/Exit": "Exit", "Common/Close": "Close",
        "WinMenu/Title": "Victory!", "Sponsor/RewardIn": "Reward in {0}"}})";
    std::ofstream(tables / "de.json") << R"({"terms": {"Common/Exit": "Beenden", "WinMenu/Title": "Victory!",
        "Sponsor/RewardIn": "Belohnung in {1}", "Common/Ok": "OK"}})";
    ContentProblems problems(false);
    // The folder holds nothing but tables, so the rules are run directly instead of through
    // ContentPack::Check.
    LocalizationRules(ContentFolder(dir.Path() / "content"), problems).Check();
    std::vector<std::string> german;
    for (const ContentProblem& problem : problems.All()) {
        if (problem.File == "content/localization/de.json") {
            // Keeps the message up to its first colon, so "placeholders: the English text has ..."
            // becomes "placeholders". Without a colon, find gives npos and substr keeps the whole
            // message.
            german.push_back(problem.Path + " " + problem.Message.substr(0, problem.Message.find(':')));
        }
    }
    // The order of the reports is not under test, so the list is sorted, and the expected one
    // below has to be kept in sorted order.
    std::sort(german.begin(), german.end());
    // German lacks Close, has an Ok that English lacks, writes {1} where English has {0}, and
    // leaves "Victory!" as it is. Common/Exit is properly translated and must not appear.
    const std::vector<std::string> expected{
        R"($.terms["Common/Close"] missing)",
        R"($.terms["Common/Ok"] unused)",
        R"($.terms["Sponsor/RewardIn"] placeholders)",
        R"($.terms["WinMenu/Title"] untranslated)",
    };
    EXPECT_EQ(german, expected) << DescribeProblems(problems.All());
}

} // namespace
