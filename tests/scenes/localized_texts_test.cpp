// A battle and every popup over it, played in German and in Russian, show no English: no visible text reads
// as an English table text that the language translates (a name the language's table marks the same, like
// "Laser" in German, is no fault).
#include "devtools/layout_check.h"
#include "platform/ui/text.h"
#include "tests/support/screen_session.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

nlohmann::json ReadTable(const std::string& code) {
    return nlohmann::json::parse(
        std::ifstream(std::filesystem::path(TD_CONTENT_DIR) / "localization" / (code + ".json")));
}

// The English texts the language shows differently.
std::set<std::string> TranslatedEnglishTexts(const std::string& code) {
    const nlohmann::json english = ReadTable("en")["terms"];
    const nlohmann::json own = ReadTable(code)["terms"];
    std::set<std::string> texts;
    for (const auto& [term, text] : english.items()) {
        if (!own.contains(term) || own[term] != text) {
            texts.insert(text.get<std::string>());
        }
    }
    return texts;
}

class LocalizedTextsTest : public testing::TestWithParam<const char*> {};

TEST_P(LocalizedTextsTest, NoVisibleTextOfTheBattleOrItsPopupsIsLeftInEnglish) {
    const std::set<std::string> english = TranslatedEnglishTexts(GetParam());
    ScreenSession session(GetParam());
    std::string faults;
    int seen = 0;
    for (const ScreenOpener& opener : ScreenOpeners()) {
        opener.Open(session, [&](const std::string& part, const GameObject& root) {
            for (const VisibleText& text : VisibleTexts(root)) {
                ++seen;
                if (english.contains(text.Target->GetText())) {
                    faults += part + ": " + LayoutPath(root, text.Target->GetGameObject()) + " shows \"" +
                              text.Target->GetText() + "\"\n";
                }
            }
        });
    }
    EXPECT_GT(seen, 20) << "the screens showed almost no text";
    EXPECT_TRUE(faults.empty()) << faults;
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedTextsTest, testing::Values("de", "ru"),
                         [](const testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
