// A caption follows the chosen language: it shows its term's text when its object is enabled, again in the
// new language after a switch, and the term itself where no localisation is bound.
#include "core/localization_terms.h"
#include "core/localized_text.h"
#include "tests/support/temp_dir.h"

#include "platform/di/container.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Places a caption on an inactive object, injects it if a container is given, and then activates
// it, because the text is looked up on enabling. Expected texts come from Localization::Translate
// on the game's own tables, so rewording a term does not break the tests.
class LocalizedTextTest : public testing::Test {
protected:
    Text& MakeCaption(const Container* container) {
        GameObject& object = engine.ProjectScene().CreateGameObject("Caption", nullptr, false);
        Text& text = object.AddComponent<Text>();
        LocalizedText::Add(text, Terms::WinMenuTitle);
        // Injection has to come before SetActive; enabled first, the caption would have no
        // localisation to ask.
        if (container) {
            container->InjectGameObject(object);
        }
        object.SetActive(true);
        return text;
    }

    TempDir data;
    // Uses data in its initialiser, so data has to stay declared above it.
    Localization localization{std::filesystem::path(TD_CONTENT_DIR) / "localization", data.Path()};
    Engine engine;
};

TEST_F(LocalizedTextTest, ShowsTheTermInTheLanguageChosenWhenItIsEnabled) {
    Container container{engine.ProjectScene(), nullptr};
    container.BindInstance(localization);
    Text& text = MakeCaption(&container);
    EXPECT_EQ(text.GetText(), localization.Translate(Terms::WinMenuTitle, "en"));

    ASSERT_TRUE(localization.SetCurrentLanguage("ru"));
    EXPECT_EQ(text.GetText(), localization.Translate(Terms::WinMenuTitle, "en"))
        << "not before it is shown again";
    text.GetGameObject().SetActive(false);
    text.GetGameObject().SetActive(true);
    EXPECT_EQ(text.GetText(), localization.Translate(Terms::WinMenuTitle, "ru"));
    // Guards the check before it: if both languages had the same text, that one would pass without
    // any refresh.
    EXPECT_NE(text.GetText(), localization.Translate(Terms::WinMenuTitle, "en"));
}

TEST_F(LocalizedTextTest, WithoutALocalisationTheTermItselfShows) {
    EXPECT_EQ(MakeCaption(nullptr).GetText(), std::string(Terms::WinMenuTitle));
    EXPECT_EQ(Translated(nullptr, Terms::CommonExit), std::string(Terms::CommonExit));
}

} // namespace
