// The pause menu: continue, restart or leave the battle, which it holds paused while it is open.
#pragma once

#include "battle_ui/battle_menu_actions.h"
#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/object_ref.h"

#include <vector>

class Button;
class GameObject;
class GooglePlayManager;
class SocialLoginEvent;
class TutorialManager;

class GameMenu : public Popup, public PopupSetup::WithBattle {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr; // the panel that bounces open
        Button* Continue = nullptr;
        Button* Restart = nullptr;
        Button* Exit = nullptr;
        std::vector<GameObject*> EnergyIcons; // shown when leaving now costs energy
        Button* Social = nullptr;             // signs in to the game service; none in menus without one
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Show(InterfacePanel* panel, BattleManager* battle) override;
    void Close() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSocialLogin(const SocialLoginEvent& e);
    void OnRestart();
    void OnExit();

    TutorialManager* _tutorialManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    BattleMenuActions _actions;
    Transform* _content = nullptr;
    ObjectRef<Button> _continue;
    ObjectRef<Button> _restart;
    ObjectRef<Button> _exit;
    ObjectRef<Button> _social;
    std::vector<ObjectRef<GameObject>> _energyIcons;
    ObjectRef<InterfacePanel> _interfacePanel;
    ObjectRef<BattleManager> _battleManager;
};
