// The localisation layer over real table files in a temporary folder: the language list and own names, the
// fallbacks to English for a missing term, a missing or broken table and a stored language no table has,
// the chosen language kept across runs, format texts, and the game's own tables.
#include "platform/services/localization.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// Replaces whatever the file held, which lets a test break a table the fixture wrote. The folder
// has to exist already; binary mode keeps line ends as given.
void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class LocalizationTest : public testing::Test {
protected:
    // The paths below are initialised before this body runs, so the folders can be made here. Each
    // test begins with three sound tables and no stored choice.
    LocalizationTest() {
        std::filesystem::create_directories(tables);
        std::filesystem::create_directories(data);
        // The order is not alphabetical, so the listing test can tell this order from a sorted
        // one.
        Write(tables / "languages.json", R"({"languages": ["en", "de", "ru"]})");
        // "Only/English" is left out of the other two tables on purpose: it is the term that has
        // to fall back.
        Write(tables / "en.json", R"({"terms": {"Language": "English", "Hud/Wave": "Wave {0} of {1}",
                                               "Common/Exit": "Exit", "Only/English": "Only English"}})");
        Write(tables / "de.json", R"({"terms": {"Language": "Deutsch", "Hud/Wave": "Welle {0} von {1}",
                                               "Common/Exit": "Beenden"}})");
        Write(tables / "ru.json", R"({"terms": {"Language": "Русский", "Hud/Wave": "Волна {0} из {1}",
                                               "Common/Exit": "Выход"}})");
    }
    // Each call reads the files afresh, so a test changes a table or the stored choice first and
    // then calls this to see the effect of a new run.
    Localization Make() const { return Localization(tables, data); }
    std::vector<std::string> Warnings() const { return log.Problems(); }

    // Has to stay above the two paths, which are built from it in order of declaration.
    TempDir dir;
    std::filesystem::path tables = dir.Path() / "localization";
    std::filesystem::path data = dir.Path() / "data";
    CapturedLog log;
};

TEST_F(LocalizationTest, ListsTheLanguagesInOrderEachByItsOwnName) {
    const Localization localization = Make();
    ASSERT_EQ(localization.Languages().size(), 3u);
    EXPECT_EQ(localization.Languages()[0].Code, "en");
    EXPECT_EQ(localization.Languages()[1].Name, "Deutsch");
    EXPECT_EQ(localization.Languages()[2].Name, "Русский");
    EXPECT_EQ(localization.CurrentLanguage(), "en") << "never chosen: English";
    // Naming a language reads from its table without making it the current one.
    EXPECT_EQ(localization.Translate("Common/Exit", "ru"), "Выход");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(LocalizationTest, AMissingTermIsShownInEnglishWithOneWarning) {
    Localization localization = Make();
    ASSERT_TRUE(localization.SetCurrentLanguage("de"));
    EXPECT_EQ(localization.Translate("Common/Exit"), "Beenden");
    EXPECT_EQ(localization.Translate("Only/English"), "Only English");
    // Repeated on purpose: the second request has to give the same text and add no warning.
    EXPECT_EQ(localization.Translate("Only/English"), "Only English");
    ASSERT_EQ(Warnings().size(), 1u) << "one warning per term, however often it is shown";
    EXPECT_NE(Warnings()[0].find("Only/English"), std::string::npos);
    EXPECT_EQ(localization.Translate("No/Such/Term"), "No/Such/Term") << "a term in no table shows its key";
}

TEST_F(LocalizationTest, TheChosenLanguageIsKeptInItsOwnFileAcrossRuns) {
    {
        // The scope ends before the next object is made, so the choice must reach the file while
        // this one lives.
        Localization localization = Make();
        EXPECT_TRUE(localization.SetCurrentLanguage("ru"));
        // A refused language returns false and leaves both the current and the stored choice at
        // "ru".
        EXPECT_FALSE(localization.SetCurrentLanguage("fr"));
        EXPECT_EQ(localization.CurrentLanguage(), "ru") << "a language without a table changes nothing";
    }
    EXPECT_TRUE(std::filesystem::exists(data / Localization::CurrentLanguageFile));
    // Starts in Russian with no call to SetCurrentLanguage, so the choice can only come from the
    // file.
    const Localization next = Make();
    EXPECT_EQ(next.CurrentLanguage(), "ru");
    EXPECT_EQ(next.Translate("Common/Exit"), "Выход");
}

TEST_F(LocalizationTest, AStoredLanguageNoTableHasFallsBackToEnglishWithOneWarning) {
    for (const char* stored : {"fr\n", "../../etc\n", ""}) {
        SCOPED_TRACE(stored);
        // Made anew for each stored text, so the count of one warning applies to each case and not
        // to the sum of them.
        CapturedLog captured;
        Write(data / Localization::CurrentLanguageFile, stored);
        const Localization localization = Make();
        EXPECT_EQ(localization.CurrentLanguage(), "en");
        EXPECT_EQ(localization.Translate("Common/Exit"), "Exit");
        EXPECT_EQ(captured.Problems().size(), 1u);
    }
}

TEST_F(LocalizationTest, AMissingOrBrokenTableLeavesItsLanguageOutWithOneWarning) {
    struct Case {
        const char* name;
        const char* text; // nullptr: the file is missing
    };
    // The faults range from a file that is not there, through text that does not parse, to valid
    // JSON of the wrong shape. One wrong term is enough to drop the whole table, so a language is
    // either loaded in full or left out.
    for (const Case& c :
         {Case{"missing", nullptr}, Case{"cut short", R"({"terms": {"Language": "Deu)"},
          Case{"no terms", R"({"words": {}})"}, Case{"terms a list", R"({"terms": ["Exit"]})"},
          Case{"a term not a text", R"({"terms": {"Language": "Deutsch", "Common/Exit": 3}})"},
          Case{"a number beyond a double", R"({"version": 5e555, "terms": {"Language": "Deutsch"}})"}}) {
        SCOPED_TRACE(c.name);
        // Clears the table left by the fixture or the previous case; otherwise the "missing" case
        // would find a file.
        std::filesystem::remove(tables / "de.json");
        if (c.text) {
            Write(tables / "de.json", c.text);
        }
        // Makes the broken language the stored choice as well, so each case also covers a choice
        // that no longer has a table.
        Write(data / Localization::CurrentLanguageFile, "de");
        CapturedLog captured;
        const Localization localization = Make();
        EXPECT_FALSE(localization.HasLanguage("de"));
        EXPECT_EQ(localization.Languages().size(), 2u);
        EXPECT_EQ(localization.CurrentLanguage(), "en");
        // Asking for the dropped language by name still gives the English text.
        EXPECT_EQ(localization.Translate("Common/Exit", "de"), "Exit");
        const std::vector<std::string> problems = captured.Problems();
        // Stops the test when empty, since the next line reads the first entry.
        ASSERT_FALSE(problems.empty());
        EXPECT_NE(problems[0].find("de.json"), std::string::npos) << "the warning names the table";
        EXPECT_LE(problems.size(), 2u) << "the table, and the stored choice that pointed at it";
    }
}

TEST_F(LocalizationTest, WithoutALanguageListOrEnglishTheGameStillShowsSomething) {
    std::filesystem::remove(tables / "languages.json");
    {
        const Localization localization = Make();
        // Without the list, English alone is offered, although the German and Russian tables are
        // still in the folder.
        ASSERT_EQ(localization.Languages().size(), 1u);
        EXPECT_EQ(localization.Translate("Common/Exit"), "Exit");
    }
    std::filesystem::remove(tables / "en.json");
    // With no table at all, the last step of the fallback remains: each term shows its own key.
    const Localization bare = Make();
    EXPECT_TRUE(bare.Languages().empty());
    EXPECT_EQ(bare.Translate("Common/Exit"), "Common/Exit");
}

TEST_F(LocalizationTest, FormatTextsFillTheirPlaceholdersAndABrokenOneFallsBackToEnglish) {
    Localization localization = Make();
    localization.SetCurrentLanguage("de");
    EXPECT_EQ(localization.Format("Hud/Wave", 3, 10), "Welle 3 von 10");
    // The text is valid as a table entry, so German still loads. The fault shows only in Format,
    // where {7} asks for an argument beyond the two given; that one text then comes from English
    // while the language stays "de".
    Write(tables / "de.json", R"({"terms": {"Language": "Deutsch", "Hud/Wave": "Welle {0} von {7}"}})");
    Localization broken = Make();
    EXPECT_EQ(broken.CurrentLanguage(), "de");
    EXPECT_EQ(broken.Format("Hud/Wave", 3, 10), "Wave 3 of 10");
    // Formatted twice so that the count below proves one warning per broken text, not one per use.
    EXPECT_EQ(broken.Format("Hud/Wave", 3, 10), "Wave 3 of 10");
    EXPECT_EQ(log.Problems().size(), 1u);
}

// Runs on the game's real tables, so adding, reordering or renaming a language there has to be
// matched here. The choice made below goes to a temporary folder and not beside the tables.
TEST(ShippedLocalization, EveryLanguageLoadsWithItsOwnName) {
    const TempDir data;
    const CapturedLog log;
    Localization localization(std::filesystem::path(TD_CONTENT_DIR) / "localization", data.Path());
    ASSERT_EQ(localization.Languages().size(), 3u);
    EXPECT_EQ(localization.Languages()[0].Name, "English");
    EXPECT_EQ(localization.Languages()[1].Name, "Deutsch");
    EXPECT_EQ(localization.Languages()[2].Name, "Русский");
    for (const Language& language : localization.Languages()) {
        // The name in the list has to be the one the language's own table gives for this term, not
        // a fallback from English.
        EXPECT_EQ(localization.Translate(Localization::LanguageTerm, language.Code), language.Name);
    }
    localization.SetCurrentLanguage("de");
    EXPECT_EQ(localization.Translate("WinMenu/Title"), "Sieg!");
    EXPECT_TRUE(log.Problems().empty());
}

} // namespace
