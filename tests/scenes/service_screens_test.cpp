// The game service's screens name each achievement and leaderboard by its title in the player's language; an
// id this game's content does not know (an account played on another version) shows as it is.
#include "scenes/service_popup_templates.h"
#include "tests/support/screen_session.h"

#include "menus/popup.h"
#include "menus/popup_manager.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Shows two screens once per language, each run in its own ScreenSession started in the
// parameter's language. The fixture's helper opens a screen, lets the engine run, takes the
// message text out of the popup and closes it, so both checks can share one session in turn. Each
// parameter holds the language code and the exact text expected from each screen, one line per
// entry in the order given.
struct TitlesCase {
    const char* Language;
    std::string Achievements;
    std::string Leaderboards;
};

// GoogleTest prints the parameter through this operator, so a failure names the language instead
// of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& out, const TitlesCase& c) {
    return out << c.Language;
}

class ServiceScreenTitles : public testing::TestWithParam<TitlesCase> {
protected:
    std::string Shown(ScreenSession& session, const GameServiceScreen& screen, std::string_view kind) {
        ServicePopups::MakePresenter(session.Localization())->ShowScreen(screen);
        session.GetEngine().RunFrames(30);
        Popup* popup = session.Popups().LastPopup(kind);
        // Throws because ASSERT_* can only be used in functions returning void; GoogleTest turns
        // the exception into a test failure.
        if (!popup) {
            throw std::runtime_error("the screen did not open");
        }
        // The text is copied out before Close, so the result does not depend on how long the popup
        // lives.
        const std::string text = popup->GetTransform()
                                     .Find("SafeArea/Content/Message")
                                     ->GetGameObject()
                                     .GetComponent<Text>()
                                     ->GetText();
        popup->Close();
        session.GetEngine().RunFrames(30);
        return text;
    }
};

TEST_P(ServiceScreenTitles, AchievementsAndLeaderboardsShowTheirTitles) {
    ScreenSession session(GetParam().Language);
    session.ShowBattle();
    using Kind = GameServiceScreen::Kind;
    // Two ids with titles and one without: the last must come back as the bare id on its own line.
    EXPECT_EQ(Shown(session,
                    {Kind::Achievements,
                     {},
                     {{"achievement_level_01"},
                      {"achievement_build_machine_gun_minigun"},
                      {"achievement_elsewhere"}}},
                    ServicePopups::AchievementsScreen),
              GetParam().Achievements);
    // The score follows the title, or the id where there is no title: 7 for leaderboard_gone gives
    // "leaderboard_gone: 7".
    EXPECT_EQ(Shown(session,
                    {Kind::Leaderboards, {}, {{"leaderboard_level_02", 1450}, {"leaderboard_gone", 7}}},
                    ServicePopups::LeaderboardsScreen),
              GetParam().Leaderboards);
}

// The language code becomes the test's name suffix, so it must be unique and hold only letters,
// digits and underscores; a code with a hyphen would be rejected.
INSTANTIATE_TEST_SUITE_P(
    Languages, ServiceScreenTitles,
    testing::Values(TitlesCase{"en", "Level 1 won\nMinigun built\nachievement_elsewhere",
                               "Level 2: 1450\nleaderboard_gone: 7"},
                    TitlesCase{"de", "Stufe 1 gewonnen\nMinigun gebaut\nachievement_elsewhere",
                               "Stufe 2: 1450\nleaderboard_gone: 7"},
                    TitlesCase{"ru", "Уровень 1 пройден\nМиниган построен\nachievement_elsewhere",
                               "Уровень 2: 1450\nleaderboard_gone: 7"}),
    [](const auto& info) { return std::string(info.param.Language); });

} // namespace
