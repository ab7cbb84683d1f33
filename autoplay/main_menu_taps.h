// The main menu's controls as a player reaches them: the tab bar, the level list and its play button, and the
// lab's group toggles, upgrade cards and buy button, each tapped at the place the live interface gives it and
// fed to the input layer. Every tap is checked against what the menu shows afterwards, so one that did not
// take says why.
#pragma once

#include "autoplay/input_driver.h"
#include "autoplay/menu_taps.h"

#include <string>
#include <vector>

class Engine;
class EnemyLevelDatabaseSettings;
class GameObject;
class LabSubMenu;
class MainMenuManager;
class SnappingScrollList;
class UpdateData;

class MainMenuTaps {
public:
    explicit MainMenuTaps(Engine& engine);

    // The main menu is the running scene, no scene switch is under way and no blocker covers it (an advert or
    // the game service's sign-in shows one while it runs).
    bool IsUp() const;
    // Waits (at most `maxFrames`) until the menu is up and has come to rest; refused when it never is.
    Refusal WaitUntilUp(int maxFrames = 60 * 30);
    // Dismisses, with the back key, whatever popups the menu opened over itself (a notice, a reward).
    Refusal ClosePopups();

    Refusal OpenLevels();
    // Brings the level's panel to the middle of the list (tapping the panels on screen towards it) and
    // presses the play button; refused when the panel cannot be reached or the press started no battle.
    Refusal PlayLevel(const EnemyLevelDatabaseSettings& level);

    Refusal OpenLab();
    LabSubMenu& Lab() const;
    // Switches the lab's group toggle on and brings the upgrade's card to the middle of its page, so the buy
    // button acts on it; then presses the buy button and checks the purchase went through.
    Refusal BuyUpgrade(const UpdateData& update);

    // Frames a tab or a list is given to come to rest after a tap.
    static constexpr int SettleFrames = 60;

private:
    MainMenuManager& Menu() const;
    GameObject* MenuPart(const std::string& path) const;
    Refusal OpenTab(const std::string& path, const GameObject& page, const char* what);
    // Taps the panels of a snapping list that are on screen, each time the one nearest the target, until the
    // target rests in the middle.
    Refusal CenterPanel(SnappingScrollList& scroll, const std::vector<GameObject*>& panels, int target,
                        const std::string& what);
    void Settle(const SnappingScrollList& scroll);

    Engine* _engine;
    InputDriver _driver;
};
