// A battle and every popup over it, played in German and in Russian, show no English: no visible text reads
// as an English table text that the language translates (a name the language's table marks the same, like
// "Laser" in German, is no fault). The reminders the game leaves while away read in the language too.
#include "autoplay/layout_check.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "tests/support/screen_session.h"

#include "platform/engine/scene.h"
#include "platform/services/localization.h"
#include "platform/services/notification_service.h"
#include "platform/ui/text.h"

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
        // The language list names each language in itself, "English" in every language.
        if (term == "Language") {
            continue;
        }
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

// The reminders written while the player is away read in the player's language, the amount filled in.
TEST_P(LocalizedTextsTest, TheRemindersAreWrittenInThePlayersLanguage) {
    const nlohmann::json own = ReadTable(GetParam())["terms"];
    EventManager::Clear();
    TempDir data;
    std::ofstream(data.Path() / Localization::CurrentLanguageFile) << GetParam() << '\n';
    Saver::Open(data.Path()); // a player past the level where the return rewards are offered
    Saver::Save(Saver::PLAYER_LEVEL, 5);
    Saver::Close();
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 7});
    runtime.Boot();
    Engine& engine = runtime.GetEngine();
    ASSERT_TRUE(engine.RunUntil(
        [&] { return engine.ActiveScene() && engine.ActiveScene()->Name() != SceneNames::FirstScene; }, 600));
    runtime.OnApplicationFocus(false);

    const nlohmann::json scheduled =
        nlohmann::json::parse(std::ifstream(data.Path() / LocalNotificationService::FileName))["scheduled"];
    ASSERT_FALSE(scheduled.empty());
    const std::string returnText = own["Notification/ReturnText"];
    const std::string before = returnText.substr(0, returnText.find("{0}"));
    int returns = 0;
    for (const nlohmann::json& reminder : scheduled) {
        const std::string title = reminder["title"];
        EXPECT_TRUE(title == own["Notification/ReturnTitle"] || title == own["Notification/DailyTitle"])
            << title;
        if (title == own["Notification/ReturnTitle"]) {
            ++returns;
            const std::string text = reminder["text"];
            EXPECT_TRUE(text.starts_with(before) && text.find("{0}") == std::string::npos) << text;
        }
    }
    EXPECT_GT(returns, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, LocalizedTextsTest, testing::Values("de", "ru"),
                         [](const testing::TestParamInfo<const char*>& info) { return info.param; });

} // namespace
