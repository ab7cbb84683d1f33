// The battle report against the battle itself, over whole battles headless: the towers' damage (and what no
// tower dealt) is the damage the enemies took, its kills are the kills, its leaks the escapes by kind, its
// spending the battle's.
#include "autoplay/battle_sim.h"
#include "autoplay/input_driver.h"
#include "battle/battle_manager.h"
#include "battle/enemy_controller.h"
#include "battle/hp_bar_controller.h"
#include "battle/road_controller.h"
#include "battle/units_container.h"
#include "core/event_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Hit points the enemies lost, watched from outside the report: each frame's drop of every active enemy, and
// what a killed one had left when it went.
class DamageWatch {
public:
    // Keeps a reference, so the container must outlive the calls to AfterFrame.
    explicit DamageWatch(const UnitsContainer& units) : _units(units) {}

    // Compares this frame's hit points with those of the call before, so it has to run every
    // frame. An enemy with 100 at most, first seen at 90, then at 60, then killed, adds 10, 30 and
    // 60: its full 100.
    void AfterFrame() {
        std::map<const EnemyController*, float> now;
        for (EnemyType type : {EnemyType::Ground, EnemyType::Air, EnemyType::Water}) {
            for (DamageType damage : {DamageType::Ballistic, DamageType::Energy}) {
                for (const EnemyController* enemy : _units.GetActiveEnemies(type, damage)) {
                    now[enemy] = enemy->Info()->Hp();
                }
            }
        }
        for (const auto& [enemy, hp] : now) {
            const auto seen = _hp.find(enemy);
            // An enemy not seen before is measured from its maximum, so damage taken in the frame
            // it appeared counts too.
            Taken += (seen != _hp.end() ? seen->second : enemy->Info()->MaxHp()) - hp;
        }
        for (const auto& [enemy, hp] : _hp) {
            if (!now.contains(enemy)) {
                const RoadController* road = enemy->Parameters().RoadController;
                // An escaped enemy has run out of checkpoints: on a road of 5 points its next id
                // is 5 or more. Without a road it counts as killed. The controller is read here
                // after it left the active lists, so it must still exist at the end of that frame.
                const bool escaped =
                    road && enemy->NextCheckpointId() >= static_cast<int>(road->Road().size());
                // A killed enemy lost the rest of its hit points since the last look, while an
                // escaped one took what it had left with it.
                Taken += escaped ? 0.0 : hp;
            }
        }
        _hp = std::move(now);
    }

    double Taken = 0.0;

private:
    const UnitsContainer& _units;
    std::map<const EnemyController*, float> _hp;
};

// Holds what the tests compare after the runtime and its scene are gone.
struct Played {
    BattleSimResult Result;
    BattleReport Report;
    int MoneySpend = 0;
    double DamageTaken = 0.0;
};

Played PlayLevel(const char* level, SimBot bot) {
    EventManager::Clear();
    TempDir data;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    Engine& engine = runtime.GetEngine();
    Played played;
    // Empty until the battle scene exists, because only that scene has the units container to
    // watch; the hook does nothing before then.
    std::optional<DamageWatch> watch;
    const Engine::HookId hook = engine.AddFrameHook(FramePhase::EndOfFrame, [&] {
        if (watch) {
            watch->AfterFrame();
        }
    });
    BattleSimOptions options;
    options.Level = level;
    options.Bot = bot;
    options.Lab = LabProfile::Parse("all");
    options.AfterStart = [&](GameRuntime& game) {
        watch.emplace(SceneContext::ForScene(*game.GetEngine().ActiveScene())->Resolve<UnitsContainer>());
    };
    // The battle manager belongs to the scene, so the report and the spending are taken here,
    // while the scene is still active.
    options.AfterEnd = [&](GameRuntime& game) {
        const auto& battle =
            SceneContext::ForScene(*game.GetEngine().ActiveScene())->Resolve<BattleManager>();
        played.Report = battle.Report();
        played.MoneySpend = battle.MoneySpend();
    };
    played.Result = BattleSim::Play(runtime, options);
    // The hook refers to the local watch, so it goes before the function returns.
    engine.RemoveFrameHook(hook);
    played.DamageTaken = watch ? watch->Taken : 0.0;
    return played;
}

// Machine guns and lasers, skills and air strikes: every source of damage the first levels have.
TEST(BattleReportSums, TheTowersDamageAndKillsAreTheBattles) {
    const Played played = PlayLevel("level_04", SimBot::Greedy);
    ASSERT_EQ(played.Result.FinalState, BattleState::BattleWin);
    const BattleReport& report = played.Report;
    // With two towers or more, the total really is a sum over several lines.
    ASSERT_GE(report.Towers().size(), 2u);
    // Both sides add up many float steps in a different order, so a thousandth of the total is
    // allowed: 20 points on 20000.
    EXPECT_NEAR(report.TotalDamage(), played.DamageTaken, 1e-3 * played.DamageTaken);
    EXPECT_EQ(report.TotalKills(), played.Result.EnemiesKilled);
    // Kills and damage are added together, so either one without a tower behind it is enough.
    EXPECT_GT(report.OtherKills() + report.OtherDamage(), 0.0f) << "the air strikes hit too";
    int spent = 0;
    for (const auto& [kind, money] : report.SpentByKind()) {
        spent += money;
    }
    EXPECT_EQ(spent, played.MoneySpend);
    EXPECT_TRUE(report.Leaks().empty());
    EXPECT_EQ(played.Result.Report, report.ToJson()) << "td sim prints the same report";
}

TEST(BattleReportSums, LeaksAreTheEscapesByRoadAndKind) {
    const Played played = PlayLevel("level_01", SimBot::Idle);
    ASSERT_EQ(played.Result.FinalState, BattleState::BattleLose);
    int leaked = 0;
    std::map<std::string, int> byKind;
    for (const BattleReport::LeakLine& leak : played.Report.Leaks()) {
        EXPECT_EQ(leak.Road, 0) << "the first level has one road";
        // Several lines may name the same enemy, so counts are added up by kind; a new key starts
        // at 0.
        byKind[leak.Enemy] += leak.Count;
        leaked += leak.Count;
    }
    EXPECT_EQ(leaked, played.Result.EnemiesEscaped);
    // Indexing adds a missing key with 0, so the size below would count runners even if none had
    // leaked; this check catches that case.
    EXPECT_GT(byKind["runner"], 0);
    EXPECT_EQ(byKind.size(), 2u) << "runners, then the troopers of the third wave";
    EXPECT_TRUE(played.Report.Towers().empty());
    // Exact comparison is fine here, as with no towers there is nothing to add up and round.
    EXPECT_EQ(played.Report.TotalDamage(), 0.0f);
}

// The end menus' Report button, pressed through the input layer, opens the popup listing this battle.
struct MenuCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits.
    const char* name;
    SimBot bot;
    std::string_view menu;
    const char* towersHas; // a line the towers' column shows
    // A part of the outcome text, found anywhere in it.
    const char* outcomeHas;
};

class ReportButton : public testing::TestWithParam<MenuCase> {};

TEST_P(ReportButton, OpensThisBattlesReport) {
    EventManager::Clear();
    TempDir data;
    BattleSimOptions options;
    options.Level = "level_01";
    options.DataFolder = data.Path();
    options.ContentFolder = TD_CONTENT_DIR;
    options.Bot = GetParam().bot;
    options.Lab = LabProfile::Parse("all");
    std::string towers;
    std::string outcome;
    options.AfterEnd = [&](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        PopupManager& popups = ProjectContext::EnsureStarted().Resolve<PopupManager>();
        // Runs 360 frames before the menu is looked up and its button tapped.
        engine.RunFrames(6 * 60); // the menu's opening plays out
        Popup* menu = popups.LastPopup(GetParam().menu);
        // A failed ASSERT leaves only this callback, not the test; both strings then stay empty
        // and the checks after the run fail as well.
        ASSERT_NE(menu, nullptr);
        const Transform* button = menu->GetTransform().Find("SafeArea/Content/Report");
        ASSERT_NE(button, nullptr);
        InputDriver(engine).Tap(button->GetGameObject());
        engine.RunFrames(60);
        Popup* report = popups.LastPopup(PopupKind::ReportPopup);
        ASSERT_NE(report, nullptr) << "the button opens the report";
        // The newest popup is the last in the list, so the end menu may stay open beneath the
        // report.
        EXPECT_EQ(popups.ActivePopups().back(), report) << "over the menu";
        // The text is copied out now, since the checks come after the run, outside this callback.
        towers = report->GetTransform()
                     .Find("SafeArea/Content/Towers")
                     ->GetGameObject()
                     .GetComponent<Text>()
                     ->GetText();
        outcome = report->GetTransform()
                      .Find("SafeArea/Content/Outcome")
                      ->GetGameObject()
                      .GetComponent<Text>()
                      ->GetText();
    };
    // The result is not needed: each case expects its own end menu, so a battle that ended the
    // other way fails at the menu lookup.
    BattleSim::Run(options);
    EXPECT_NE(towers.find(GetParam().towersHas), std::string::npos) << towers;
    EXPECT_NE(outcome.find(GetParam().outcomeHas), std::string::npos) << outcome;
}

// Winning with the greedy bot and losing with the idle one cover both menus. "Runner x" stops
// before the number, so the test does not depend on how many got through.
INSTANTIATE_TEST_SUITE_P(Menus, ReportButton,
                         testing::Values(MenuCase{"Win", SimBot::Greedy, PopupKind::WinMenu, "1. Machine gun",
                                                  "Nothing got through"},
                                         MenuCase{"Lose", SimBot::Idle, PopupKind::LoseMenu,
                                                  "No tower fired a shot", "Road 1: Runner x"}),
                         [](const testing::TestParamInfo<MenuCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
