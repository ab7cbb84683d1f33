// Analytics on the real game, through the real input path: a won battle with its restarts and exit, a lost
// one, the bonus menu, and a session of the main menu each write the events a player's actions cause, in the
// order they happen, and every event has exactly the properties, in the order and of the kinds, the one
// catalogue table below gives.
#include "abilities/bonus_menu.h"
#include "abilities/bonus_menu_item.h"
#include "autoplay/battle_sim.h"
#include "autoplay/input_driver.h"
#include "autoplay/menu_taps.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/lab/lab_buy_button.h"
#include "menus/lab/lab_sub_menu.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "progression/daily_bonus_button.h"
#include "progression/player_manager.h"
#include "progression/reset_energy_popup.h"
#include "progression/update_data.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "services/analytics_manager.h"
#include "tests/scenarios/ability_battle.h"
#include "tests/support/main_menu_fixture.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The JSON kinds a property value may have in these events; IsOfKind turns each one into a strict
// type test.
enum class Kind { Int, Bool, Text };

struct Property {
    std::string_view Name;
    Kind Type;
};

// The order of Properties counts, because ReadEvents compares it with the order in the file. An
// empty list is a rule too: such an event must carry no properties at all.
struct CatalogueEntry {
    std::string_view Event;
    std::vector<Property> Properties;
};

// Every event the game sends, with its properties in the order they are added; enumerations travel as their
// names (Text).
const std::vector<CatalogueEntry>& Catalogue() {
    // A restart and an exit both report the battle that is left.
    static const std::vector<Property> leftBattle = {{"IdBattle", Kind::Int},    {"LevelHashCode", Kind::Int},
                                                     {"LivesTotal", Kind::Int},  {"Wave", Kind::Int},
                                                     {"MoneyLevel", Kind::Int},  {"BattleState", Kind::Text},
                                                     {"PlayerEnergy", Kind::Int}};
    // Built on the first call and kept for the whole run, so ReadEvents can hold a pointer to an
    // entry while it checks a line. The names are views of string literals, which outlive the
    // table. Each event name must stand here once, since the lookup takes the last match.
    static const std::vector<CatalogueEntry> catalogue = {
        {"BattleLoaded",
         {{"IdBattle", Kind::Int}, {"LevelHashCode", Kind::Int}, {"PlayerEnergy", Kind::Int}}},
        {"BattleWin",
         {{"IdBattle", Kind::Int},
          {"LevelHashCode", Kind::Int},
          {"LivesTotal", Kind::Int},
          {"Lives", Kind::Int},
          {"Scores", Kind::Int},
          {"MoneyLevel", Kind::Int},
          {"MoneyReward", Kind::Int},
          {"IsNewLevel", Kind::Bool},
          {"LevelWeaponsData", Kind::Text},
          {"PlayerMoney", Kind::Int},
          {"PlayerLevel", Kind::Int},
          {"PlayerEnergy", Kind::Int}}},
        {"BattleLose",
         {{"IdBattle", Kind::Int},
          {"LevelHashCode", Kind::Int},
          {"LivesTotal", Kind::Int},
          {"Wave", Kind::Int},
          {"MoneyLevel", Kind::Int},
          {"LastEnemyId", Kind::Text},
          {"PlayerEnergy", Kind::Int}}},
        {"BattleRestart", leftBattle},
        {"BattleExit", leftBattle},
        {"TutorialStep", {{"Step", Kind::Text}}},
        {"AdClick", {{"Type", Kind::Text}}},
        {"Notification", {{"Data", Kind::Text}}},
        {"DailyRewardMessageClick", {}},
        {"DailyBonusCollect", {}},
        {"AuthorsMenuClick", {}},
        {"LanguageClick", {{"OldLanguage", Kind::Text}, {"NewLanguage", Kind::Text}}},
        {"LabUpdate",
         {{"Id", Kind::Text},
          {"Type", Kind::Text},
          {"PlayerMoney", Kind::Int},
          {"PlayerLevel", Kind::Int},
          {"PlayerEnergy", Kind::Int}}},
        {"CloudSaveLoad",
         {{"IsLoad", Kind::Bool},
          {"LevelCurrent", Kind::Int},
          {"MoneyCurrent", Kind::Int},
          {"LevelCloud", Kind::Int},
          {"MoneyCloud", Kind::Int}}},
        {"ResetEnergyMessageClick",
         {{"Scene", Kind::Text},
          {"PlayerEnergy", Kind::Int},
          {"PlayerEnergyTotal", Kind::Int},
          {"PlayerMoney", Kind::Int},
          {"PlayerLevel", Kind::Int}}},
        {"ResetEnergyPopup",
         {{"IsReset", Kind::Bool},
          {"MoneyCost", Kind::Int},
          {"Scene", Kind::Text},
          {"PlayerEnergy", Kind::Int},
          {"PlayerEnergyTotal", Kind::Int},
          {"PlayerMoney", Kind::Int},
          {"PlayerLevel", Kind::Int},
          {"IsAd", Kind::Bool}}},
        {"PlayerMoney",
         {{"Value", Kind::Int},
          {"Scene", Kind::Text},
          {"Data", Kind::Text},
          {"PlayerMoney", Kind::Int},
          {"PlayerLevel", Kind::Int}}},
    };
    return catalogue;
}

// Tests the stored type and converts nothing: 3 passes as Int, while 3.0 and "3" do not, and 1
// does not pass as Bool.
bool IsOfKind(const nlohmann::ordered_json& value, Kind kind) {
    switch (kind) {
    case Kind::Int:
        return value.is_number_integer();
    case Kind::Bool:
        return value.is_boolean();
    case Kind::Text:
        return value.is_string();
    }
    // The switch covers each enumerator and has no default, so a compiler can warn when a new Kind
    // is left out of it. This return is for a value outside the enumeration.
    return false;
}

// One line of the events file. The properties stay in ordered_json because plain nlohmann::json
// sorts its keys, which would lose the order the catalogue check compares.
struct Event {
    std::string Name;
    nlohmann::ordered_json Properties;

    // at() throws when the property is absent, so an expected value built from it can't quietly
    // become zero.
    int Int(const char* property) const { return Properties.at(property).get<int>(); }
    std::string Text(const char* property) const { return Properties.at(property).get<std::string>(); }
};

// Every line of the events file, each checked against the catalogue as it is read.
std::vector<Event> ReadEvents(const std::filesystem::path& folder) {
    // Mismatches are recorded as non-fatal failures, so one bad line doesn't hide the ones after
    // it. A file that can't be opened gives an empty list, which then fails the caller's
    // comparison of names.
    std::vector<Event> events;
    std::ifstream in(folder / AnalyticsManager::FileName);
    for (std::string line; std::getline(in, line);) {
        // parse throws on a line that is not complete JSON, an empty line included, so a
        // half-written event ends the test here.
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(line);
        EXPECT_TRUE(json.at("Time").is_string()) << line;
        Event event{json.at("Event").get<std::string>(), json.at("Properties")};
        const CatalogueEntry* entry = nullptr;
        for (const CatalogueEntry& candidate : Catalogue()) {
            // Scans the whole table and keeps a match once found; entry stays null if no name
            // fits.
            entry = candidate.Event == event.Name ? &candidate : entry;
        }
        if (!entry) {
            ADD_FAILURE() << "\"" << event.Name << "\" is not an event of the catalogue: " << line;
            // An event outside the catalogue is left out of the result as well, so it also shows
            // up as a gap in the caller's list of names.
            continue;
        }
        std::vector<std::string> names;
        std::vector<std::string> expected;
        for (const auto& [name, value] : event.Properties.items()) {
            names.push_back(name);
        }
        for (const Property& property : entry->Properties) {
            expected.emplace_back(property.Name);
            // Missing properties are passed over here and left to the list comparison below. The
            // guard matters because operator[] on a non-const JSON object would insert a null
            // under the missing name, and the event is returned to the caller afterwards.
            if (event.Properties.contains(property.Name)) {
                EXPECT_TRUE(IsOfKind(event.Properties[std::string(property.Name)], property.Type))
                    << event.Name << "." << property.Name << " has the wrong kind: " << line;
            }
        }
        // Comparing the two whole lists catches a missing, an extra and a misplaced property at
        // once: an AdClick with Type and Scene gives [Type, Scene] against [Type] and fails.
        EXPECT_EQ(names, expected) << "the properties of " << event.Name << ": " << line;
        events.push_back(std::move(event));
    }
    return events;
}

// Reduces the events to their names in file order, so a test can state a whole session as one list
// and see a missing, extra or misplaced event in a single comparison.
std::vector<std::string> Names(const std::vector<Event>& events) {
    std::vector<std::string> names;
    for (const Event& event : events) {
        names.push_back(event.Name);
    }
    return names;
}

// Keeps file order, so index n of the result is the nth event of that name, as Expected::Nth
// counts them. It returns copies, and an empty list when there is none, on which at(0) throws.
std::vector<Event> Only(const std::vector<Event>& events, std::string_view name) {
    std::vector<Event> found;
    for (const Event& event : events) {
        if (event.Name == name) {
            found.push_back(event);
        }
    }
    return found;
}

// One expected property of the nth event of a name (counted from 0), with why it has that value where that is
// not plain.
struct Expected {
    std::string_view Event;
    std::size_t Nth;
    std::string_view Property;
    // Held as JSON so that one table can mix numbers, booleans and strings. The type takes part in
    // the comparison: 150 does not equal "150".
    nlohmann::ordered_json Value;
    std::string_view Why = {};
};

// Checks rows independently of each other: a row whose event or property is missing adds a failure
// and the rest are still compared.
void ExpectProperties(const std::vector<Event>& events, const std::vector<Expected>& rows) {
    for (const Expected& row : rows) {
        const std::vector<Event> named = Only(events, row.Event);
        // Nth counts from 0 and the message from 1: a row with Nth 2 against two PlayerMoney
        // events reports that there is no number 3, only 2.
        if (row.Nth >= named.size()) {
            ADD_FAILURE() << "there is no " << row.Event << " number " << row.Nth + 1 << ", only "
                          << named.size();
            continue;
        }
        const nlohmann::ordered_json& properties = named[row.Nth].Properties;
        const std::string property(row.Property);
        // A missing property is compared as JSON null, so the row fails with its name and reason
        // in the message, where at() alone would throw and cut the table short.
        EXPECT_EQ(properties.contains(property) ? properties.at(property) : nlohmann::ordered_json(),
                  row.Value)
            << row.Event << " number " << row.Nth + 1 << ", " << property << ": " << row.Why;
    }
}

// This accessor and the two below resolve their manager at each call, so the tests keep no
// reference from one game to the next.
PopupManager& Popups() {
    return ProjectContext::EnsureStarted().Resolve<PopupManager>();
}
SceneSwitchManager& Switcher() {
    return ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
}
PlayerManager& Player() {
    return ProjectContext::EnsureStarted().Resolve<PlayerManager>();
}

// Looks the popup up by kind at each call, so a popup closed and opened again is found anew. The
// path is relative to the popup's own transform. A missing popup or child throws with its name,
// where a null pointer would say nothing about which step failed.
GameObject& PopupObject(std::string_view kind, const std::string& path) {
    Popup* popup = Popups().LastPopup(kind);
    if (!popup) {
        throw std::runtime_error("no " + std::string(kind) + " is open");
    }
    Transform* found = popup->GetTransform().Find(path);
    if (!found) {
        throw std::runtime_error(std::string(kind) + " has no " + path);
    }
    return found->GetGameObject();
}

// Tries the path under each root of the active scene in turn and takes the first match, so a path
// that fits under two roots gives the earlier one. Call it after a scene switch has finished, or
// it searches the scene being left.
GameObject& SceneObject(Engine& engine, const std::string& path) {
    for (Transform* root : engine.ActiveScene()->Roots()) {
        if (Transform* found = root->Find(path)) {
            return found->GetGameObject();
        }
    }
    throw std::runtime_error("the scene has no " + path);
}

// The component type can't be deduced and must be named by the caller. The first one found in root
// order is returned.
template <class T> T& SceneComponent(Engine& engine) {
    for (Transform* root : engine.ActiveScene()->Roots()) {
        if (T* found = root->GetGameObject().GetComponentInChildren<T>()) {
            return *found;
        }
    }
    throw std::runtime_error("the scene has no such component");
}

// Call this after the press that starts the switch, since with none running the condition already
// holds. It waits at most 1200 frames, 20 seconds at 60 frames a second, then gives the new scene
// 60 frames before anything is tapped. A failed ASSERT leaves this helper and not its caller.
void FinishSwitch(Engine& engine) {
    ASSERT_TRUE(engine.RunUntil([] { return !Switcher().IsSwitchProcess(); }, 60 * 20));
    engine.RunFrames(60);
}

// The press and the release get a frame each, so the game sees the key held for one frame and let
// go in the next.
void PressEscape(Engine& engine) {
    Input::Feed(InputEvent::KeyDown(KeyCode::Escape));
    engine.Step();
    Input::Feed(InputEvent::KeyUp(KeyCode::Escape));
    engine.Step();
}

// Popups open on real time, whatever the battle's speed.
void Settle(Engine& engine) {
    // 360 frames, or six seconds at 60 frames a second.
    engine.RunFrames(6 * 60);
}

// Five builds: two in wave 1 and one in each of waves 3, 4 and 5. The win test counts five towers
// in the win report and expects machine_gun_1 first, so a change to the number or the first entry
// here must be made there too.
constexpr const char* TwoTowerPlan = R"([
  {"wave": 1, "build": {"tile": 3, "tower": "machine_gun_1"}},
  {"wave": 1, "build": {"tile": 6, "tower": "shotgun_1"}},
  {"wave": 3, "build": {"tile": 2, "tower": "laser_1"}},
  {"wave": 4, "build": {"tile": 5, "tower": "rocket_launcher_1"}},
  {"wave": 5, "build": {"tile": 1, "tower": "area_tower_1"}}
])";

// GoogleTest makes a new fixture for every test, so each one has its own data member and can
// expect its first battle to be number 1.
class AnalyticsEventsTest : public testing::Test {
protected:
    void SetUp() override {
        // EventManager is reached through static calls and outlives the fixture, so it is cleared
        // before and after each test to keep one test's state out of the next.
        EventManager::Clear();
        // The save is written and closed before the battle is run on the same folder. With the
        // tutorial marked as over, no TutorialStep events get in among the ones the tests list.
        Saver::Open(data.Path());
        Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
        Saver::Close();
    }
    void TearDown() override { EventManager::Clear(); }

    // The level and seed are fixed so that a run can be repeated. DataFolder is the folder SetUp
    // saved into and the one ReadEvents reads afterwards, so the three must stay the same.
    BattleSimOptions Options(SimBot bot) const {
        BattleSimOptions options;
        options.Level = "level_01";
        options.Seed = 5;
        options.DataFolder = data.Path();
        options.ContentFolder = TD_CONTENT_DIR;
        options.Bot = bot;
        return options;
    }

    TempDir data;
};

// The first battle after installation wins; the win menu opens, paying the share the advert offer does not
// hold back, before the win is reported; its advert pays the bonus, its restart loads battle 2,
// whose pause-menu restart reports battle 2 and loads battle 3, which is left for the main menu. There the
// energy that the restarted battle cost is refilled for money after the refill popup was once closed.
TEST_F(AnalyticsEventsTest, AWonBattleItsRestartsItsExitAndAnEnergyRefillReportInOrder) {
    // The same Idle bot loses in the next test. Here the five planned towers and the lab profile
    // "all" win the battle, so the plan and the lab are both part of the setup for a win.
    BattleSimOptions options = Options(SimBot::Idle);
    options.Plan = BattlePlan::Parse(TwoTowerPlan, "five tower plan");
    options.Lab = LabProfile::Parse("all");
    // Filled in by the callback while the game is up and compared after Run has returned. The -1
    // matches no real wave, so the BattleRestart row fails if the callback stops before it reads
    // one.
    int levelHash = 0;
    int price = 0;
    int waveAtRestart = -1;
    // Runs after the first battle has ended, with the runtime still up, and drives the rest of the
    // session. An ASSERT that fails in here leaves the callback alone; the checks after Run still
    // follow.
    options.AfterEnd = [&](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        levelHash = Switcher().Level()->HashCode;
        Settle(engine);
        InputDriver(engine).Tap(PopupObject(PopupKind::WinMenu, "SafeArea/Content/Ad"));
        // These frames let the advert's reward be paid before the restart, which puts AdClick and
        // the second PlayerMoney ahead of the next BattleLoaded.
        engine.RunFrames(30);
        InputDriver(engine).Tap(PopupObject(PopupKind::WinMenu, "SafeArea/Content/Buttons/Restart"));
        FinishSwitch(engine);

        // The restart replaced the battle scene, so the container is taken from the scene that is
        // active now.
        const Container& scene = *SceneContext::ForScene(*engine.ActiveScene());
        MenuTaps taps(engine, scene, [] {});
        // Starting a wave is what makes the restart report the state BattleStart. Battle 3 below
        // is left without one, and so reports BattleLoad and wave 0.
        ASSERT_FALSE(taps.PressStartWave());
        engine.RunFrames(60);
        // Read before the restart, because taps belongs to the scene that the restart leaves.
        waveAtRestart = taps.Battle().CurrentWave();
        PressEscape(engine);
        Settle(engine);
        InputDriver(engine).Tap(PopupObject(PopupKind::GameMenu, "SafeArea/Content/Restart"));
        FinishSwitch(engine);

        PressEscape(engine);
        Settle(engine);
        InputDriver(engine).Tap(PopupObject(PopupKind::GameMenu, "SafeArea/Content/Exit"));
        FinishSwitch(engine);
        ASSERT_EQ(engine.ActiveScene()->Name(), SceneNames::MainMenu);
        // The refill needs something to refill: with full energy, the purchase and the final
        // comparison of energy with its total would show nothing.
        ASSERT_LT(Player().Energy(), Player().EnergyTotal()) << "the restarted battle cost a unit";

        // The main menu stays loaded between the two openings, so one lookup serves both taps. The
        // popup is looked up again for each press.
        GameObject& refill = SceneObject(engine, "SafeArea/EnergyStats/Refill");
        InputDriver(engine).Tap(refill);
        engine.RunFrames(60);
        // Taken from the first opening, which is closed unpaid, and expected as the cost of the
        // second. The two openings must therefore ask the same price.
        price = dynamic_cast<ResetEnergyPopup&>(*Popups().LastPopup(PopupKind::ResetEnergyPopup)).Price();
        InputDriver(engine).Tap(PopupObject(PopupKind::ResetEnergyPopup, "SafeArea/Content/Close"));
        engine.RunFrames(60);
        InputDriver(engine).Tap(refill);
        engine.RunFrames(60);
        InputDriver(engine).Tap(PopupObject(PopupKind::ResetEnergyPopup, "SafeArea/Content/Buy"));
        engine.RunFrames(60);
        EXPECT_EQ(Player().Energy(), Player().EnergyTotal());
    };
    // FinalState is that of the battle the simulation played, not of battles 2 and 3, which the
    // callback loads afterwards.
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleWin);

    const std::vector<Event> events = ReadEvents(data.Path());
    EXPECT_EQ(Names(events),
              (std::vector<std::string>{"BattleLoaded", "PlayerMoney", "BattleWin", "AdClick", "PlayerMoney",
                                        "BattleLoaded", "BattleRestart", "BattleLoaded", "BattleExit",
                                        "ResetEnergyMessageClick", "ResetEnergyPopup",
                                        "ResetEnergyMessageClick", "ResetEnergyPopup", "PlayerMoney"}));
    // Kept because its own figures feed the checks below: MoneyReward gives the amount expected at
    // the win, and LevelWeaponsData is parsed on its own.
    const Event win = Only(events, "BattleWin").at(0);
    // The share paid at once is a whole-number division: a MoneyReward of 100 makes the first
    // PlayerMoney row expect 33. Money spent is reported as a negative Value, hence -price for the
    // refill. The ResetEnergyPopup rows tell the closed popup (0) from the paid one (1).
    ExpectProperties(
        events,
        {
            {"BattleLoaded", 0, "IdBattle", 1},
            {"BattleLoaded", 0, "LevelHashCode", levelHash},
            {"BattleLoaded", 1, "IdBattle", 2},
            {"BattleLoaded", 1, "LevelHashCode", levelHash},
            {"BattleLoaded", 2, "IdBattle", 3},
            {"BattleLoaded", 2, "LevelHashCode", levelHash},
            {"BattleWin", 0, "IdBattle", 1, "the first battle after installation is battle 1"},
            {"BattleWin", 0, "IsNewLevel", true},
            {"PlayerMoney", 0, "Data", "OnBattleWin"},
            {"PlayerMoney", 0, "Value", win.Int("MoneyReward") / 3, "the advert offer holds two thirds back"},
            {"PlayerMoney", 1, "Data", "OnBattleWinAdComplete"},
            {"PlayerMoney", 2, "Data", "OnResetEnergyBuyed"},
            {"PlayerMoney", 2, "Value", -price},
            {"PlayerMoney", 2, "Scene", SceneNames::MainMenu},
            {"AdClick", 0, "Type", "WinMenu"},
            {"BattleRestart", 0, "IdBattle", 2, "a restart reports the battle it leaves"},
            {"BattleRestart", 0, "Wave", waveAtRestart},
            {"BattleRestart", 0, "BattleState", "BattleStart"},
            {"BattleExit", 0, "IdBattle", 3},
            {"BattleExit", 0, "Wave", 0},
            {"BattleExit", 0, "BattleState", "BattleLoad"},
            {"ResetEnergyPopup", 0, "IsReset", false},
            {"ResetEnergyPopup", 1, "IsReset", true},
            {"ResetEnergyPopup", 1, "MoneyCost", price},
            {"ResetEnergyPopup", 1, "IsAd", false},
            {"ResetEnergyMessageClick", 0, "Scene", SceneNames::MainMenu},
        });
    // The property is a string that itself holds JSON, so it takes a second parse after that of
    // the line.
    const nlohmann::ordered_json weapons = nlohmann::ordered_json::parse(win.Text("LevelWeaponsData"));
    EXPECT_EQ(weapons["TowersAnalyticData"]["Data"].size(), 5u);
    EXPECT_EQ(weapons["TowersAnalyticData"]["Data"][0]["Id"], "machine_gun_1");
}

// A battle lost by doing nothing: the loss names the enemy that took the last life, the advert revival is
// clicked, the second loss carries the same battle number, and the lose menu's restart reports it before the
// next battle is numbered 2.
TEST_F(AnalyticsEventsTest, ALostBattleItsRevivalAndItsRestartReportInOrder) {
    // No plan and no lab profile are set, so nothing is built and the battle is lost.
    BattleSimOptions options = Options(SimBot::Idle);
    int lives = 0;
    options.AfterEnd = [&](GameRuntime& runtime) {
        Engine& engine = runtime.GetEngine();
        lives = Switcher().Level()->Lives;
        Settle(engine);
        InputDriver(engine).Tap(PopupObject(PopupKind::LoseMenu, "SafeArea/Content/Ad"));
        // Just three frames, because the state has to be read while the revived battle is still
        // running; the 360 frames of Settle would let it play on.
        engine.RunFrames(3);
        // The revival goes on in the same scene, with no switch to wait for, so this battle
        // manager can be watched until the second loss.
        const Container& scene = *SceneContext::ForScene(*engine.ActiveScene());
        const BattleManager& battle = scene.Resolve<BattleManager>();
        ASSERT_EQ(battle.BattleState(), BattleState::BattleStart) << "the revived battle runs on";
        // Up to 36000 frames, ten minutes at 60 frames a second, for the undefended battle to be
        // lost again.
        ASSERT_TRUE(
            engine.RunUntil([&] { return battle.BattleState() == BattleState::BattleLose; }, 60 * 60 * 10));
        Settle(engine);
        InputDriver(engine).Tap(PopupObject(PopupKind::LoseMenu, "SafeArea/Content/Restart"));
        FinishSwitch(engine);
    };
    ASSERT_EQ(BattleSim::Run(options).FinalState, BattleState::BattleLose);

    const std::vector<Event> events = ReadEvents(data.Path());
    // There is no BattleLoaded between the two losses, as the revival continues battle 1. The
    // restart reports that battle first and then loads the next.
    EXPECT_EQ(Names(events), (std::vector<std::string>{"BattleLoaded", "BattleLose", "AdClick", "BattleLose",
                                                       "BattleRestart", "BattleLoaded"}));
    constexpr std::string_view levelLives = "the level's lives, without the bought ones";
    ExpectProperties(events, {
                                 {"BattleLose", 0, "IdBattle", 1},
                                 {"BattleLose", 0, "LivesTotal", lives, levelLives},
                                 {"BattleLose", 1, "IdBattle", 1},
                                 {"BattleLose", 1, "LivesTotal", lives, levelLives},
                                 {"AdClick", 0, "Type", "LoseMenu"},
                                 {"BattleRestart", 0, "IdBattle", 1},
                                 {"BattleRestart", 0, "BattleState", "BattleLose"},
                                 {"BattleLoaded", 1, "IdBattle", 2},
                             });
    // Checked loosely on purpose of the table above: which enemy and wave end the battle depends
    // on the level's content, but a loss needs an enemy and a wave that has started.
    for (const Event& loss : Only(events, "BattleLose")) {
        EXPECT_FALSE(loss.Text("LastEnemyId").empty());
        EXPECT_GE(loss.Int("Wave"), 1);
    }
}

// level_03's bonus menu sells for player money, and its advert rows report the click first.
TEST(AnalyticsBonusMenuTest, ABonusBoughtForMoneyIsAMoneyChangeNamedByItsRow) {
    AbilityBattle battle("level_03", {"all"});
    battle.StartWave();
    battle.Driver().Tap(battle.Hud("SafeArea/MenuButtons/BonusMenu"));
    battle.Engine().RunFrames(30);
    // The pointer form of the cast gives null both for no popup and for one of another class, and
    // the ASSERT below catches either.
    auto* menu = dynamic_cast<BonusMenu*>(Popups().LastPopup(PopupKind::BonusMenu));
    ASSERT_NE(menu, nullptr);
    const int money = Player().Money();
    // Two passes over the rows, so the purchase comes before the advert click whatever order the
    // menu lists them in. A menu without one of these rows gets no tap for it, and the list of
    // names then fails.
    for (BonusMenuItem* item : menu->Items()) {
        if (item->AdType() == AdType::BonusMenuMoney) {
            battle.Driver().Tap(item->Buy().GetGameObject());
        }
    }
    for (BonusMenuItem* item : menu->Items()) {
        if (item->AdType() == AdType::BonusMenuLives) {
            battle.Driver().Tap(item->GetTransform().Find("Ad")->GetGameObject());
        }
    }
    battle.Engine().RunFrames(10);

    // The battle is still up at this point, so the check relies on events being in the file as
    // soon as they are sent, not when the game closes.
    const std::vector<Event> events = ReadEvents(Saver::SAVE_SETTINGS.DataFolder);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"BattleLoaded", "PlayerMoney", "AdClick"}));
    ExpectProperties(events, {
                                 {"PlayerMoney", 0, "Data", "BonusMenuMoney"},
                                 {"PlayerMoney", 0, "Value", Player().Money() - money},
                                 {"PlayerMoney", 0, "PlayerMoney", Player().Money()},
                                 {"AdClick", 0, "Type", "BonusMenuLives"},
                             });
    // The rows above compare Value with the measured difference, which would also hold for a gain.
    // This pins the direction: going from 500 to 400 must report -100.
    EXPECT_LT(Only(events, "PlayerMoney").at(0).Int("Value"), 0);
}

// A returning player opens the game from a return-reward notification at the daily bonus's level, takes
// both rewards, opens the credits, buys the lab's first upgrade and changes the language. No tutorial step is
// reported by a player whose tutorial is over.
class AnalyticsMenuSessionTest : public MainMenuFixture {};

TEST_F(AnalyticsMenuSessionTest, EveryMenuActionReportsItsEventInOrder) {
    // Loaded apart from the game to supply the expected figures: the lowest level for the daily
    // reward and its base amount. A change of balance in the content then needs no change here.
    const ContentPack content = ContentPack::Load(TD_CONTENT_DIR);
    Saver::Open(data.Path());
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    // Exactly the lowest level that gets the daily reward, so the test also covers that boundary.
    Saver::Save(Saver::PLAYER_LEVEL, content.Economy.MinPlayerLevelDailyReward());
    Saver::Close();
    // The last option, "150", is the notification's data. It comes back as the text of the
    // Notification event and as the number 150 paid for the push reward.
    runtime = std::make_unique<GameRuntime>(GameRuntime::Options{data.Path(), TD_CONTENT_DIR, 3, "150"});
    runtime->Boot();
    Engine& engine = GetEngine();
    // There may be no active scene in the first frames after Boot, so the pointer is tested before
    // the name is read.
    ASSERT_TRUE(engine.RunUntil(
        [&] { return engine.ActiveScene() && engine.ActiveScene()->Name() == SceneNames::MainMenu; },
        60 * 20));
    FinishSwitch();

    Tap(PopupPart(PopupKind::PushRewardPopup, "SafeArea/Content/Yes"));
    engine.RunFrames(60);
    Tap(SceneObject(engine, "DailyBonusCanvas/SafeArea/DailyBonusMessage/Button"));
    engine.RunFrames(10);
    DailyBonusButton& bonus = SceneComponent<DailyBonusButton>(engine);
    Tap(bonus.GetGameObject().GetComponentInChildren<Button>()->GetGameObject());
    engine.RunFrames(60);

    // The player identifier the settings tab shows is the one kept beside the events.
    Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
    std::string deviceId;
    // Reads the first line without its line break, so it can be compared exactly with the label in
    // the settings.
    std::getline(std::ifstream(data.Path() / AnalyticsManager::DeviceIdFileName), deviceId);
    ASSERT_FALSE(deviceId.empty());
    EXPECT_EQ(MenuPart("SafeArea/Pages/SettingsPage/PlayerId").GetComponent<Text>()->GetText(),
              "Player ID: " + deviceId);
    Tap(MenuPart("SafeArea/Pages/SettingsPage/Account/Authors"));
    engine.RunFrames(60);
    ASSERT_NE(Popups().LastPopup(PopupKind::AuthorsMenu), nullptr);
    PressEscape();
    engine.RunFrames(30);

    Tap(MenuPart("SafeArea/TabBar/LabTab"));
    engine.RunFrames(60);
    // The identifier and price are copied before the purchase, so the expected rows describe the
    // upgrade as it was offered.
    const UpdateData* first = Menu().LabMenu()->BuyButton().UpdateDataCurrent();
    ASSERT_NE(first, nullptr);
    const std::string upgrade = first->Setting.Id;
    const int price = first->Setting.Price;
    Tap(MenuPart("SafeArea/Pages/LabPage/Buy"));
    engine.RunFrames(30);

    Tap(MenuPart("SafeArea/TabBar/SettingsTab"));
    Tap(MenuPart("SafeArea/Pages/SettingsPage/Account/Language"));
    engine.RunFrames(60);
    Tap(PopupPart(PopupKind::LanguageMenu, "SafeArea/Content/Languages/Language_de"));
    FinishSwitch();

    const std::vector<Event> events = ReadEvents(data.Path());
    // PlayerMoney comes three times, and the rows below count them in this order: push reward,
    // daily reward, lab. The daily reward pays before DailyBonusCollect is sent, while LabUpdate
    // is sent before its payment.
    EXPECT_EQ(Names(events),
              (std::vector<std::string>{"Notification", "PlayerMoney", "DailyRewardMessageClick",
                                        "PlayerMoney", "DailyBonusCollect", "AuthorsMenuClick", "LabUpdate",
                                        "PlayerMoney", "LanguageClick"}));
    ExpectProperties(events,
                     {
                         {"Notification", 0, "Data", "150"},
                         {"PlayerMoney", 0, "Data", "OnPushReward"},
                         {"PlayerMoney", 0, "Value", 150},
                         {"PlayerMoney", 1, "Data", "OnDailyReward"},
                         {"PlayerMoney", 1, "Value", content.Economy.DailyRewardBase()},
                         {"PlayerMoney", 2, "Data", upgrade, "a lab upgrade is named by its identifier"},
                         {"PlayerMoney", 2, "Value", -price},
                         {"LabUpdate", 0, "Id", upgrade},
                         {"LabUpdate", 0, "Type", AbilityTypesName(first->Setting.Type)},
                         {"LanguageClick", 0, "OldLanguage", "en"},
                         {"LanguageClick", 0, "NewLanguage", "de"},
                     });
    EXPECT_TRUE(Only(events, "TutorialStep").empty()) << "the tutorial is over";
}

} // namespace
