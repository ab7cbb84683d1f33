// The real game brought up at its main menu for scenario tests: a returning player's save in a temporary
// folder, the real content, and the menu's controls reached by their place in the scene and pressed through
// the input layer.
#pragma once

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BattleSubMenu;
class Engine;
class GameObject;
class GameRuntime;
class LevelButton;
class MainMenuManager;
class PopupManager;
class SceneSwitchManager;

class MainMenuFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a save whose tutorial is over (and the given records as won levels), then boots to the menu.
    void BootReturningPlayer(int levelsWon = 0);
    // Boots the runtime on whatever the save holds and waits until the main menu is up and settled.
    void Boot();
    // Steps until a scene switch is over and the menu, if it came up, has come to rest.
    void FinishSwitch();

    Engine& GetEngine() const;
    static PopupManager& Popups();
    static SceneSwitchManager& Switcher();
    MainMenuManager& Menu() const;
    // The scene object at path from the main menu's canvas root ("SafeArea/TabBar/SettingsTab").
    GameObject& MenuPart(const std::string& path) const;
    // A part of the last popup of a kind.
    static GameObject& PopupPart(std::string_view kind, const std::string& path);
    void Tap(const GameObject& element) const;
    void PressEscape() const;
    // Every Text of the running scenes and of the open popups that a player can see now.
    std::vector<std::string> VisibleTexts() const;

    TempDir data;
    // Set before booting for a game in developer mode (td play --dev).
    bool devMode = false;
    std::unique_ptr<GameRuntime> runtime;
};
