// The battle's keyboard: Space starts the first wave or pauses and resumes, 2 switches double speed, Escape
// (through the popup service's back key) closes the tower menu or opens the pause menu. Keys press the HUD's
// own widgets, so a key does what the pointer does there and nothing the pointer could not.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <vector>

class BattleManager;
class Button;
class GameObject;
class Popup;
class Selectable;
class Toggle;
class TutorialManager;
struct PopupCloseEvent;
struct PopupShowEvent;
struct ShowDefaultPopupEvent;

class BattleKeyboardShortcuts : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Button* StartWave = nullptr;
        Toggle* Play = nullptr;
        Toggle* Acs = nullptr;
        GameObject* TowerMenuWrapper = nullptr; // active while the tower menu is open
        Button* TowerMenuClose = nullptr;
        Button* Menu = nullptr;
    };
    // The widgets of a HUD that BuildBattleHud made, found by their paths below its root. Throws
    // std::invalid_argument naming the first path that is missing or lacks its widget.
    static Settings FromHud(const GameObject& hudRoot);
    // Throws std::invalid_argument for a missing widget.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // A popup is open or the battle is over: its end screen owns the keys.
    bool IsLocked() const;
    // Reachable the way the pointer reaches it: shown, interactable, visible and not held by the tutorial.
    bool IsUsable(const Selectable& widget) const;
    void Press(Button& button) const;
    void Flip(Toggle& toggle) const;
    void OnPopupShow(const PopupShowEvent& event);
    void OnPopupClose(const PopupCloseEvent& event);
    void OnShowDefaultPopup(const ShowDefaultPopupEvent& event);

    BattleManager* _battleManager = nullptr;
    TutorialManager* _tutorialManager = nullptr;
    ObjectRef<Button> _startWave;
    ObjectRef<Toggle> _play;
    ObjectRef<Toggle> _acs;
    ObjectRef<GameObject> _towerMenuWrapper;
    ObjectRef<Button> _towerMenuClose;
    ObjectRef<Button> _menu;
    std::vector<const Popup*> _popups;
};
