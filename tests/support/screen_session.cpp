// Opening the game's screens for the layout and language tests.
#include "tests/support/screen_session.h"

#include "autoplay/input_driver.h"
#include "autoplay/lab_profile.h"
#include "battle/battle_manager.h"
#include "battle/battle_report.h"
#include "battle/enemy_level_database_settings.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tips_controller.h"
#include "battle_ui/tower_button.h"
#include "battle_ui/tower_menu.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "core/localization_terms.h"
#include "core/saver.h"
#include "core/scene_switch_manager.h"
#include "menus/error_log_controller.h"
#include "menus/main_menu/main_menu_manager.h"
#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "menus/popup_setups.h"
#include "progression/level_stats_data.h"
#include "progression/player_manager.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "scenes/service_popup_templates.h"
#include "scenes/sponsor_card.h"
#include "towers/tile_raycaster.h"
#include "towers/tile_tower.h"
#include "towers/tower_parameters.h"
#include "tutorial/tutor_message.h"
#include "tutorial/tutor_point.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_step.h"

#include "platform/di/project_context.h"
#include "platform/di/scene_context.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>

namespace {

// Long enough for every opening tween and the win menu's star and count-up sequences.
constexpr int SettleFrames = 60 * 8;

// Climbs to the topmost parent, so that a check gets the whole tree a part belongs to and not just
// the part.
const GameObject& TopObject(const GameObject& object) {
    const Transform* top = &object.GetTransform();
    while (top->Parent()) {
        top = top->Parent();
    }
    return top->GetGameObject();
}

// The set-up the popup's Show operation would give it, with sample values of the right shape.
void SetUp(Popup& popup, ScreenSession& session) {
    // The first interface that matches wins, so a popup with several is set up through the
    // earliest one in this chain alone. A new kind of set-up needs a branch here, or its popup is
    // checked without any values.
    if (auto* battle = dynamic_cast<PopupSetup::WithBattle*>(&popup)) {
        battle->Show(&session.Hud(), &session.Battle());
    } else if (auto* stats = dynamic_cast<PopupSetup::WithStats*>(&popup)) {
        const LevelStatsData result{0, 18, 20, 1450, 620, 98765, true, ""};
        stats->Set(result);
    } else if (auto* flag = dynamic_cast<PopupSetup::WithFlag*>(&popup)) {
        flag->Show(true);
    } else if (auto* amount = dynamic_cast<PopupSetup::WithAmount*>(&popup)) {
        amount->Set(2500);
    } else if (auto* cloud = dynamic_cast<PopupSetup::WithCloudSave*>(&popup)) {
        cloud->Set(7, 12500, [] {});
    } else if (auto* plain = dynamic_cast<PopupSetup::Plain*>(&popup)) {
        plain->Show();
    } else if (auto* text = dynamic_cast<PopupSetup::WithText*>(&popup)) {
        // The longest message the game shows there: a tip's text.
        text->Show(session.Localization().Translate(Terms::TipText("PlayerEnergy")));
    }
    // Any other popup's Show takes no arguments and opens it as it is made.
}

// Checks the tower menu in two states, over an empty tile and over a tower just built, and closes
// it at the end. The tower stays on the field, so later users of the same battle find it there.
void OpenTowerMenu(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    Engine& engine = session.GetEngine();
    std::vector<TileTower*> tiles;
    engine.ActiveScene()->Find("Field/Tiles")->GetComponentsInChildren<TileTower>(tiles);
    if (tiles.empty()) {
        throw std::runtime_error("the battle has no build tiles");
    }
    const auto screenX = [](const TileTower* t) {
        return FieldWorldToScreen(t->Transform().Position().XY()).x;
    };
    // The outermost tiles are chosen by their projected place on the screen, because the taps are
    // given in screen coordinates. This opens the menu at both ends of the field and, with more
    // than one distinct position, keeps the second tap off the first tile.
    const auto [left, right] = std::minmax_element(
        tiles.begin(), tiles.end(), [&](TileTower* a, TileTower* b) { return screenX(a) < screenX(b); });
    const InputDriver input(engine);
    TowerMenu& menu = session.Hud().TowerMenu();
    const GameObject& root = TopObject(menu.GetGameObject());

    input.Tap(FieldWorldToScreen((*left)->Transform().Position().XY()));
    engine.RunFrames(30);
    check("TowerMenu/Empty", root);
    // A tower built from the menu: its name, statistics, sell and downgrade.
    input.Tap(FieldWorldToScreen((*right)->Transform().Position().XY()));
    engine.RunFrames(2);
    // The button is fetched after the frames above, once the menu has had time to take in the tap
    // on the second tile. Tapping it builds the tower that the next check looks at.
    input.Tap(menu.Towers().front()->GetGameObject());
    engine.RunFrames(30);
    check("TowerMenu/Tower", root);
    const Transform* close = menu.GetTransform().Find("Wrapper/Panel/Header/Close");
    if (!close) {
        throw std::runtime_error("the tower menu has no close button");
    }
    input.Tap(close->GetGameObject());
    engine.RunFrames(30);
}

// Goes through the kinds registered with the popup service, so a newly registered popup is covered
// without being listed here. Each one is instantiated, given sample values, left to settle,
// checked and closed before the next is opened.
void OpenEveryPopup(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    PopupManager& popups = session.Popups();
    for (const std::string& kind : popups.TemplateKinds()) {
        Popup* popup = popups.Instantiate(kind);
        if (!popup) {
            throw std::runtime_error("the popup " + kind + " did not open");
        }
        // A popup may close itself while the frames run, which would leave the plain pointer
        // dangling. The reference is asked first, and the pointer is used again only when it still
        // finds the popup.
        const ObjectRef<Popup> open(popup);
        SetUp(*popup, session);
        session.GetEngine().RunFrames(SettleFrames);
        if (!open.Get()) {
            throw std::runtime_error("the popup " + kind + " closed itself before it could be seen");
        }
        check(kind, popup->GetGameObject());
        // The tutorial's big message leaves by folding away, as the tutorial closes it.
        if (auto* message = dynamic_cast<PopupSetup::WithText*>(popup)) {
            message->ClosePopup();
        } else {
            popup->Close();
        }
        // Lets the closing finish, so that the next popup is not checked with this one still on
        // the screen.
        session.GetEngine().RunFrames(60);
    }
}

// The loading picture with each tip the player can be shown.
void OpenLoadingTips(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    SceneSwitchManager& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
    TipsController* tips = switcher.GetGameObject().GetComponentInChildren<TipsController>(true);
    Canvas* canvas = tips ? tips->GetGameObject().GetComponentInParent<Canvas>() : nullptr;
    CanvasGroup* group = tips ? tips->GetComponent<CanvasGroup>() : nullptr;
    // Without tips both lookups above give null, so this one test covers a missing controller,
    // canvas or group.
    if (!canvas || !group) {
        throw std::runtime_error("the loading picture has no tips");
    }
    // No scene switch is running, so the picture is brought up by hand. The last two lines of this
    // function hide it again; without them it would lie over the screens checked afterwards.
    canvas->SetEnabled(true);
    group->SetAlpha(1.0f);
    tips->Init();
    tips->SetFirst();
    // The picture shows one random tip and no navigation: each allowed tip's text is put in its box in turn.
    Text* text = tips->GetGameObject().GetTransform().Find("Text")->GetGameObject().GetComponent<Text>();
    // No frame is run in this loop between setting a text and checking it, so the controller gets
    // no turn here to put another tip in its place.
    for (const TipRule& rule : tips->TipsActive()) {
        text->SetText(session.Localization().Translate(Terms::TipText(rule.Name)));
        check("LoadingTip/" + rule.Name, canvas->GetGameObject());
    }
    group->SetAlpha(0.0f);
    canvas->SetEnabled(false);
}

// The notice the popup service shows when an advert fails.
void OpenErrorNotice(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    session.Popups().ShowErrorLogSomethingWrong();
    session.GetEngine().RunFrames(30);
    const ErrorLogController* notice =
        session.Popups().GetGameObject().GetComponentInChildren<ErrorLogController>();
    if (!notice) {
        throw std::runtime_error("the went-wrong notice did not show");
    }
    check("ErrorNotice", notice->GetGameObject());
    // Nothing here closes the notice, so these 180 frames give it time to leave before the next
    // screen is opened.
    session.GetEngine().RunFrames(60 * 3);
}

// The local advert provider's sponsor card, skipped once seen.
void OpenSponsorCard(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    MakeSponsorCardPresenter()("", [](AdShowCompletionState) {});
    session.GetEngine().RunFrames(30);
    SponsorCard* card = nullptr;
    // The card is looked for in the project scene and not in the battle's scene. Only the root
    // objects themselves are asked for the component, so a card placed deeper in the tree would
    // not be found.
    for (Transform* root : session.GetEngine().ProjectScene().Roots()) {
        if (!card) {
            card = root->GetGameObject().GetComponent<SponsorCard>();
        }
    }
    if (!card) {
        throw std::runtime_error("the sponsor card did not show");
    }
    check("SponsorCard", card->GetGameObject());
    // Ends the card, which would otherwise stay in front of the screens that follow.
    card->Skip();
    session.GetEngine().RunFrames(2);
}

// The game service's screens as full as the campaign makes them: every achievement unlocked and a best score
// on every leaderboard, as the local service's presenter opens them.
void OpenGameServiceScreens(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    const ContentPack& content = session.Runtime().Content();
    GameServiceScreen achievements{GameServiceScreen::Kind::Achievements, {}, {}};
    GameServiceScreen leaderboards{GameServiceScreen::Kind::Leaderboards, {}, {}};
    // Each level adds one row to both screens, so their length follows the campaign. The score is
    // the largest with seven digits, which tries the width of the score column.
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        achievements.Rows.push_back({level.AchievementId});
        leaderboards.Rows.push_back({level.LeaderboardId, 9'999'999});
    }
    for (const auto& tower : content.Towers.Templates()) {
        // An empty id marks a tower without an achievement for building it; such a tower gets no
        // row.
        if (!tower->BuildAchievementId.empty()) {
            achievements.Rows.push_back({tower->BuildAchievementId});
        }
    }
    const auto presenter = ServicePopups::MakePresenter(session.Localization());
    // Each screen is paired with the popup kind it should open as. The presenter does not hand
    // over the popup here, so it is fetched from the service by that kind, and a null result means
    // the screen did not open.
    for (const auto& [screen, kind] : {std::pair{achievements, ServicePopups::AchievementsScreen},
                                       std::pair{leaderboards, ServicePopups::LeaderboardsScreen}}) {
        presenter->ShowScreen(screen);
        session.GetEngine().RunFrames(SettleFrames);
        Popup* popup = session.Popups().LastPopup(kind);
        if (!popup) {
            throw std::runtime_error("the game service screen " + std::string(kind) + " did not open");
        }
        check(std::string(kind), popup->GetGameObject());
        popup->Close();
        session.GetEngine().RunFrames(60);
    }
}

// The tutorial's small message with the longest text it shows, and its pointer over a build tile.
void OpenTutorialHelpers(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    Engine& engine = session.GetEngine();
    TutorialManager& tutorial = ProjectContext::EnsureStarted().Resolve<TutorialManager>();
    tutorial.ShowMiniMessage(session.Localization().Translate(Terms::TipText("PlayerEnergy")));
    std::vector<TileTower*> tiles;
    engine.ActiveScene()->Find("Field/Tiles")->GetComponentsInChildren<TileTower>(tiles);
    if (tiles.empty()) {
        throw std::runtime_error("the battle has no build tiles");
    }
    TutorPointActivator& activator = tiles.front()->GetGameObject().AddComponent<TutorPointActivator>();
    // The component is added by hand to a tile that already exists, so it is also given its
    // services by hand, before Show is called on it.
    activator.Inject(ProjectContext::EnsureStarted());
    activator.Show();
    engine.RunFrames(SettleFrames);
    const TutorMessage* message = tutorial.CurrentTutorMessage();
    const TutorPoint* point = tutorial.CurrentTutorPoint();
    // Both helpers are started first and share one wait, so this test comes after the frames. The
    // two pointers are fetched only then, once each helper has had time to appear.
    if (!message || !point) {
        throw std::runtime_error("the tutorial's small message or pointer did not show");
    }
    check("TutorMessage", message->GetGameObject());
    check("TutorPoint", point->GetGameObject());
    tutorial.CloseMiniMessage();
    // Takes the pointer's source off the tile again. The tile belongs to the shared battle, so a
    // component left behind would still be there for later screens.
    GameObject::Destroy(activator);
    engine.RunFrames(60);
}

// The battle report at its fullest: more towers than it lists by name, air support, a leak of every kind and
// a purchase of every tower kind, each with long figures.
void OpenBattleReport(ScreenSession& session, const ScreenCheck& check) {
    session.ShowBattle();
    BattleReport& report = session.Battle().Report();
    const char* towers[] = {"machine_gun_minigun", "laser_3_twin", "rocket_launcher_3", "area_tower_3",
                            "machine_gun_flak",    "shotgun_3",    "laser_2",           "rocket_launcher_2",
                            "area_tower_2",        "shotgun_1"};
    // The report only tells its towers apart by tile; these stand for ten of them.
    static const std::array<char, std::size(towers)> tiles{};
    for (std::size_t i = 0; i < std::size(towers); ++i) {
        // These pointers serve as keys and must not be dereferenced, as each one points at a
        // single byte of the array. Ten elements give ten different addresses, so the report keeps
        // ten separate towers.
        const auto* tile = reinterpret_cast<const TileTower*>(&tiles[i]);
        report.OnDamage(tile, towers[i], 123456.0f, true);
        TowerParameters bought;
        bought.Id = towers[i];
        bought.Price = 98765;
        report.OnSpend(bought);
    }
    // Damage with neither a tile nor a tower id stands for the air support, which no build tile
    // accounts for.
    report.OnDamage(nullptr, "", 99999.0f, true);
    for (const char* enemy : {"juggernaut", "ironclad", "gunship"}) {
        report.OnLeak(2, enemy);
    }
    Popup* popup = session.Popups().Instantiate(PopupKind::ReportPopup);
    auto* plain = dynamic_cast<PopupSetup::Plain*>(popup);
    // A dynamic_cast of null gives null, so this catches both a popup that did not open and one
    // that lacks the plain Show.
    if (!plain) {
        throw std::runtime_error("the battle report did not open");
    }
    plain->Show();
    session.GetEngine().RunFrames(SettleFrames);
    check("BattleReport", popup->GetGameObject());
    popup->Close();
    session.GetEngine().RunFrames(60);
    report.Clear();
}

} // namespace

// Starts the game in the given language with the tutorial finished and the lab bought out. The
// language file has to be in the data folder before the runtime is created, or the game would
// start without it. The save is written afterwards, without opening the store here, because the
// runtime has it open by then. No scene is loaded yet; ShowBattle and ShowMainMenu do that on
// demand.
ScreenSession::ScreenSession(const std::string& language) {
    EventManager::Clear();
    std::ofstream(_data.Path() / Localization::CurrentLanguageFile) << language << '\n';
    _runtime = std::make_unique<GameRuntime>(GameRuntime::Options{_data.Path(), TD_CONTENT_DIR, 3});
    // Catches a language the game did not accept, which would otherwise let the screens be checked
    // in another one unnoticed.
    if (Localization().CurrentLanguage() != language) {
        throw std::runtime_error("the game did not start in " + language);
    }
    Saver::Save(Saver::TUTORIAL_STEP, static_cast<int>(TutorialStep::Complite));
    // Every lab upgrade bought, so the tower menu offers every tower group and the longest names show.
    LabProfile::Parse("all").Write(_runtime->Content().Updates, 1);
}

// Defaulted in this file, where GameRuntime is a complete type, as the std::unique_ptr needs in
// order to delete it.
ScreenSession::~ScreenSession() = default;

Engine& ScreenSession::GetEngine() {
    return _runtime->GetEngine();
}

::Localization& ScreenSession::Localization() {
    return _runtime->Localization();
}

PopupManager& ScreenSession::Popups() {
    return ProjectContext::EnsureStarted().Resolve<PopupManager>();
}

// Loads the first level's battle once and leaves it in place for the openers that follow. _hud
// doubles as the sign that a battle is up: while it is set the call returns at once, and
// ShowMainMenu clears it so that the next call loads a new battle.
void ScreenSession::ShowBattle() {
    if (_hud) {
        return;
    }
    if (!_runtime->LoadBattle(_runtime->Content().Campaign.Levels.front())) {
        throw std::runtime_error("the first level's battle did not load");
    }
    for (Transform* root : GetEngine().ActiveScene()->Roots()) {
        // The first panel found is kept, and the remaining roots are then passed over without a
        // search.
        if (!_hud) {
            _hud = root->GetGameObject().GetComponentInChildren<InterfacePanel>();
        }
    }
    if (!_hud) {
        throw std::runtime_error("the battle has no HUD");
    }
    // No energy left, so the refill popup has something to offer and stays open.
    PlayerManager& player = ProjectContext::EnsureStarted().Resolve<PlayerManager>();
    player.SpendEnergy(player.Energy());
}

void ScreenSession::ShowMainMenu() {
    SceneSwitchManager& switcher = ProjectContext::EnsureStarted().Resolve<SceneSwitchManager>();
    switcher.LoadMainMenu();
    const bool loaded = GetEngine().RunUntil(
        [&] {
            // The right scene being active is not enough: the switch has to be over too, or a
            // check could still catch the loading picture over the menu.
            const Scene* scene = GetEngine().ActiveScene();
            return scene && scene->Name() == SceneNames::MainMenu && !switcher.IsSwitchProcess();
        },
        60 * 30);
    if (!loaded) {
        throw std::runtime_error("the main menu did not load");
    }
    _hud = nullptr; // the battle is gone
}

// Hud and Battle load the battle when none is up, so calling either after ShowMainMenu leaves the
// menu again. References obtained from them do not outlast the battle and must be fetched anew
// after a switch.
InterfacePanel& ScreenSession::Hud() {
    ShowBattle();
    return *_hud;
}

BattleManager& ScreenSession::Battle() {
    ShowBattle();
    return SceneContext::ForScene(*GetEngine().ActiveScene())->Resolve<BattleManager>();
}

namespace {

// Each tab of the main menu pressed in turn through its toggle in the tab bar, and the scene checked with it.
void OpenEveryMainMenuTab(ScreenSession& session, const ScreenCheck& check) {
    // Presses the tabs in one visit to the menu, so each is reached from the one before it.
    // "Levels" stands last, so it too is reached from another tab, and the menu is left on it.
    session.ShowMainMenu();
    Engine& engine = session.GetEngine();
    engine.RunFrames(60);
    const MainMenuManager& menu = SceneContext::ForScene(*engine.ActiveScene())->Resolve<MainMenuManager>();
    for (const char* tab : {"Lab", "Wiki", "Settings", "DailyBonus", "Levels"}) {
        // The object names follow from the tab's name: "Lab" is looked up as
        // "SafeArea/TabBar/LabTab".
        const Transform* toggle = menu.GetTransform().Find(std::string("SafeArea/TabBar/") + tab + "Tab");
        if (!toggle) {
            throw std::runtime_error(std::string("the main menu has no tab ") + tab);
        }
        InputDriver(engine).Tap(toggle->GetGameObject());
        engine.RunFrames(60);
        for (Transform* root : engine.ActiveScene()->Roots()) {
            // The label names the tab as well as the root, since the same roots are checked again
            // for each tab.
            check(std::string("MainMenu/") + tab + "/" + root->GetGameObject().Name(), root->GetGameObject());
        }
    }
}

} // namespace

// Builds the table on the first call and returns the same one afterwards. The order matters when
// one session runs through it: the battle screens come first and share a single battle, while the
// two menu entries drop it. A battle screen added after them would have to load the battle again.
const std::vector<ScreenOpener>& ScreenOpeners() {
    static const std::vector<ScreenOpener> openers{
        {"BattleHud",
         [](ScreenSession& session, const ScreenCheck& check) {
             session.ShowBattle();
             session.GetEngine().RunFrames(30);
             // The HUD is checked from its topmost parent, so parts that lie beside the panel
             // under the same root are included.
             check("BattleHud", TopObject(session.Hud().GetGameObject()));
         }},
        {"TowerMenu", OpenTowerMenu},
        {"Popups", OpenEveryPopup},
        {"BattleReport", OpenBattleReport},
        {"LoadingTips", OpenLoadingTips},
        {"ErrorNotice", OpenErrorNotice},
        {"SponsorCard", OpenSponsorCard},
        {"TutorialHelpers", OpenTutorialHelpers},
        {"GameServiceScreens", OpenGameServiceScreens},
        // Last, as it leaves the battle: the main menu's frame (energy panel and daily bonus) as it is today.
        {"MainMenu",
         [](ScreenSession& session, const ScreenCheck& check) {
             session.ShowMainMenu();
             session.GetEngine().RunFrames(60);
             for (Transform* root : session.GetEngine().ActiveScene()->Roots()) {
                 check("MainMenu/" + root->GetGameObject().Name(), root->GetGameObject());
             }
         }},
        {"MainMenuTabs", OpenEveryMainMenuTab},
    };
    return openers;
}
