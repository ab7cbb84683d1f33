// The language choice on the real game: from the settings tab the language popup lists every language in its
// own name; choosing one reloads the main menu, and then no text a player can see is English.
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "menus/settings/language_menu.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "services/analytics_manager.h"
#include "tests/support/main_menu_fixture.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace {

nlohmann::json Table(const std::string& language) {
    std::ifstream in(std::filesystem::path(TD_CONTENT_DIR) / "localization" / (language + ".json"));
    return nlohmann::json::parse(in);
}

class MainMenuLanguageTest : public MainMenuFixture {
protected:
    void ChooseLanguage(const std::string& code) {
        Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
        Tap(MenuPart("SafeArea/Pages/SettingsPage/Account/Language"));
        GetEngine().RunFrames(60);
        ASSERT_NE(Popups().LastPopup(PopupKind::LanguageMenu), nullptr);
        Tap(PopupPart(PopupKind::LanguageMenu, "SafeArea/Content/Languages/Language_" + code));
        ASSERT_TRUE(Switcher().IsSwitchProcess()) << "choosing a language reloads the main menu";
        FinishSwitch();
        ASSERT_EQ(GetEngine().ActiveScene()->Name(), SceneNames::MainMenu);
        EXPECT_EQ(Popups().LastPopup(PopupKind::LanguageMenu), nullptr) << "the popup closes with the reload";
    }

    // The English texts a player would see in place of this language's own: every English term whose text
    // differs in the language's table.
    static std::set<std::string> EnglishOnly(const std::string& language) {
        const nlohmann::json english = Table("en")["terms"];
        const nlohmann::json other = Table(language)["terms"];
        std::set<std::string> texts;
        for (const auto& [key, text] : english.items()) {
            if (!other.contains(key) || other[key] != text) {
                texts.insert(text.get<std::string>());
            }
        }
        return texts;
    }

    // Fails on every visible text that is an English one, on the levels tab and on the settings tab.
    void ExpectNoEnglish(const std::string& language) {
        const std::set<std::string> english = EnglishOnly(language);
        for (const char* tab : {"LevelsTab", "SettingsTab"}) {
            Tap(MenuPart(std::string("SafeArea/TabBar/") + tab));
            GetEngine().RunFrames(10);
            const std::vector<std::string> texts = VisibleTexts();
            EXPECT_GT(texts.size(), 8u) << tab;
            for (const std::string& text : texts) {
                EXPECT_FALSE(english.contains(text))
                    << "\"" << text << "\" is English, on " << tab << " in " << language;
            }
        }
    }
};

TEST_F(MainMenuLanguageTest, ThePopupNamesEveryLanguageInItsOwnLanguage) {
    BootReturningPlayer(1);
    Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
    Tap(MenuPart("SafeArea/Pages/SettingsPage/Account/Language"));
    GetEngine().RunFrames(60);
    const auto* menu = dynamic_cast<LanguageMenu*>(Popups().LastPopup(PopupKind::LanguageMenu));
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> names;
    for (const Button* button : menu->LanguageButtons()) {
        names.push_back(button->GetTransform().Find("Text")->GetGameObject().GetComponent<Text>()->GetText());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"English", "Deutsch", "Русский"}));
    PressEscape();
    EXPECT_EQ(Popups().LastPopup(PopupKind::LanguageMenu), nullptr);
}

TEST_F(MainMenuLanguageTest, GermanThenRussianLeaveNoEnglishTextOnTheMenu) {
    BootReturningPlayer(2);
    ChooseLanguage("de");
    EXPECT_EQ(runtime->Localization().CurrentLanguage(), "de");
    ExpectNoEnglish("de");
    ChooseLanguage("ru");
    ExpectNoEnglish("ru");

    // The choice is kept: the next start is in Russian, and the change was reported.
    runtime.reset();
    Boot();
    EXPECT_EQ(runtime->Localization().CurrentLanguage(), "ru");
    ExpectNoEnglish("ru");
    std::ifstream analytics(data.Path() / AnalyticsManager::FileName);
    int changes = 0;
    for (std::string line; std::getline(analytics, line);) {
        changes += nlohmann::json::parse(line)["Event"] == "LanguageClick" ? 1 : 0;
    }
    EXPECT_EQ(changes, 2);
}

TEST_F(MainMenuLanguageTest, ChoosingTheLanguageInUseStillReloadsTheMenu) {
    BootReturningPlayer();
    ChooseLanguage("en");
    EXPECT_EQ(runtime->Localization().CurrentLanguage(), "en");
}

} // namespace
