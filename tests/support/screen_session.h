// The game's screens as the layout and language tests open them: a real game in a temporary data folder,
// started in one language on the current screen size, and one opener per screen. An opener opens its
// screen the way the game does, hands each part it shows to the check with the object it lies under, and
// leaves the session as it found it.
//
// Adding a screen: append an opener to ScreenOpeners() (screen_session.cpp), e.g. a main-menu tab:
//   {"MainMenu/Lab", [](ScreenSession& s, const ScreenCheck& check) {
//        s.ShowMainMenu(); ...press the lab tab...; check("MainMenu/Lab", tabRoot); }},
// and every test over the openers covers it at every size and in every language. Openers run in the
// list's order in one session; those that leave the battle come after the battle's.
#pragma once

#include "tests/support/temp_dir.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BattleManager;
class Engine;
class GameObject;
class GameRuntime;
class InterfacePanel;
class Localization;
class PopupManager;

class ScreenSession {
public:
    // The language is chosen as the player chooses it: stored in the data folder before the game starts.
    explicit ScreenSession(const std::string& language);
    ~ScreenSession();
    ScreenSession(const ScreenSession&) = delete;
    ScreenSession& operator=(const ScreenSession&) = delete;

    Engine& GetEngine();
    GameRuntime& Runtime() { return *_runtime; }
    ::Localization& Localization();
    PopupManager& Popups();

    // The first level's battle with its HUD, loaded on first use; throws std::runtime_error if it never
    // loads.
    void ShowBattle();
    InterfacePanel& Hud();
    BattleManager& Battle();
    // Leaves for the main menu and waits until it is up; throws std::runtime_error if it never is. A later
    // ShowBattle loads the battle again.
    void ShowMainMenu();

private:
    TempDir _data;
    std::unique_ptr<GameRuntime> _runtime;
    InterfacePanel* _hud = nullptr;
};

// Called with a name for the part shown ("WinMenu", "TowerMenu/Tower") and the object it lies under.
using ScreenCheck = std::function<void(const std::string& part, const GameObject& root)>;

struct ScreenOpener {
    std::string Name;
    std::function<void(ScreenSession&, const ScreenCheck&)> Open;
};

// The battle HUD, the tower menu over an empty tile and over a tower, every popup the popup service has a
// template for (set up with sample arguments by the shape of its Show operation), the loading picture with
// each tip, the went-wrong notice, the sponsor card, the game service's screens at their fullest, and the
// main menu's frame.
const std::vector<ScreenOpener>& ScreenOpeners();
