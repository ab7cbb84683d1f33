// The battle's controls as a player reaches them: build tiles tapped at their place on screen through the
// battle camera, and the tower menu's and HUD's buttons tapped at the rectangles the live interface gives
// them. Nothing here calls a handler of the game; every action is a press and release fed to the input layer.
#pragma once

#include "autoplay/input_driver.h"
#include "progression/ability_types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class BattleManager;
class Container;
class Engine;
class GameObject;
class InterfacePanel;
class PlayerAbilitiesManager;
class RoadsContainer;
class TileTower;
class TilesTowerContainer;
class TowerButton;
class TowerMenu;
class UnitsContainer;
struct TowerParameters;

// Why an action could not be done; none when it was.
using Refusal = std::optional<std::string>;

class MenuTaps {
public:
    // `scene` is the running battle scene's container; afterStep runs after every frame a tap steps.
    MenuTaps(Engine& engine, const Container& scene, std::function<void()> afterStep);

    const BattleManager& Battle() const { return *_battle; }
    const RoadsContainer& Roads() const { return *_roads; }
    const UnitsContainer& Units() const { return *_units; }
    // Whether the battle scene can make this tower: the menu also offers kinds whose art is not in yet, and
    // pressing one of those would stop the battle.
    bool CanBuild(const TowerParameters& tower) const;
    // The level's build tiles in the container's order; plans name them by this index.
    const std::vector<TileTower*>& Tiles() const;
    // The tile the tower menu is open on, or none.
    const TileTower* SelectedTile() const;

    // Share of the screen's width and height along each edge from which a tile is dragged to the middle.
    static constexpr float EdgeMargin = 0.2f;
    static constexpr int DragFrames = 10;

    // Opens the tower menu on the tile (closing it on another tile first, dragging the field when the tile is
    // near the edge); refused when the tile stays off screen or its tap lands on something else.
    Refusal OpenMenu(const TileTower& tile);
    // The menu's visible tower buttons, in the order shown; empty while the menu is closed.
    std::vector<const TowerButton*> Offers() const;
    // Presses the visible button offering this tower.
    Refusal PressOffer(const std::string& towerId);
    Refusal PressSell();
    Refusal PressDowngrade();
    void CloseMenu();

    Refusal PressStartWave();
    // The early call: its button asks for a confirming second press.
    Refusal CallWave();
    Refusal SetSpeed(int speed);
    // Pause and resume through the play toggle.
    Refusal SetPaused(bool paused);

    // The HUD button of a skill or air-support kind, when the battle shows one; its object is the pressed
    // one.
    GameObject* AbilityButton(AbilityTypes type) const;
    // Taps a skill's button; refused when the button is not shown, or the tap started nothing (not charged).
    Refusal PressSkill(AbilityTypes type);
    // Presses an air-support button, drags the circle to a field point (in the units' space) and lets go
    // there; refused when no strike was called (not charged, or the point lies outside where support may be
    // called).
    Refusal CallSupport(AbilityTypes type, Vector2 fieldPoint);
    // The screen point of a field point (in the units' space), through the battle camera.
    Vector2 FieldToScreen(Vector2 fieldPoint) const;
    // Whether a strike may be called over this field point: its screen point lies in the part of the
    // screen the battle allows (none without the player's abilities).
    bool CanCallSupportAt(Vector2 fieldPoint) const;
    static constexpr int SupportDragFrames = 12;

private:
    GameObject* HudObject(const std::string& path) const;
    Refusal PressHud(const std::string& path, const char* what);

    InputDriver _driver;
    BattleManager* _battle;
    RoadsContainer* _roads;
    UnitsContainer* _units;
    TilesTowerContainer* _tiles;
    InterfacePanel* _hud;
    TowerMenu* _menu;
    const PlayerAbilitiesManager* _abilities;
};
