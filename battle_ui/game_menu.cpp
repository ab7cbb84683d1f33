// Pause menu.
#include "battle_ui/game_menu.h"

#include "battle/battle_manager.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "core/event_manager.h"
#include "menus/popup_manager.h"
#include "services/google_play_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

#include <stdexcept>

void GameMenu::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Continue || !settings.Restart || !settings.Exit) {
        throw std::invalid_argument("GameMenu on \"" + GetGameObject().Name() +
                                    "\": the content and the continue, restart and exit buttons are needed");
    }
    _content = settings.Content;
    _continue = settings.Continue;
    _restart = settings.Restart;
    _exit = settings.Exit;
    _social = settings.Social;
    _energyIcons.assign(settings.EnergyIcons.begin(), settings.EnergyIcons.end());
}

void GameMenu::Inject(const Container& container) {
    Popup::Inject(container);
    _tutorialManager = &container.Resolve<TutorialManager>();
    _googlePlayManager = container.TryResolve<GooglePlayManager>();
    _actions.Inject(container);
}

void GameMenu::Awake() {
    Popup::Awake();
    if (!_content) {
        throw std::logic_error("GameMenu on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _continue->onClick.AddListener([this] { Close(); });
    _restart->onClick.AddListener([this] { OnRestart(); });
    _exit->onClick.AddListener([this] { OnExit(); });
    if (Button* social = _social.Get(); social && _googlePlayManager) {
        social->onClick.AddListener([this] { _googlePlayManager->Login(); });
    }
}

// The sign-in button is offered only to a player who has never signed in; once a sign-in was tried to an end
// the settings tab is the place for it.
void GameMenu::OnEnable() {
    Popup::OnEnable();
    if (Button* social = _social.Get()) {
        social->GetGameObject().SetActive(_googlePlayManager && !_googlePlayManager->IsAuthenticated() &&
                                          !_googlePlayManager->IsWasSignIn());
    }
    EventManager::Attach<SocialLoginEvent>(this, &GameMenu::OnSocialLogin);
}

void GameMenu::OnSocialLogin(const SocialLoginEvent& e) {
    if (Button* social = _social.Get()) {
        social->GetGameObject().SetActive(!e.IsLogIn());
    }
}

void GameMenu::Show(InterfacePanel* panel, BattleManager* battle) {
    _interfacePanel = panel;
    _battleManager = battle;
    if (panel) {
        panel->BattleSpeedControler().PauseExternal();
    }
    BattleMenuActions::ShowEnergyIcons(_energyIcons, battle);
    PlayOpen(*_content);
}

// Resumes as the speed toggles say, whichever way the menu goes (continue, back key, or the scene switch
// taking it after a restart).
void GameMenu::OnDisable() {
    Popup::OnDisable();
    EventManager::Detach<SocialLoginEvent>(this, &GameMenu::OnSocialLogin);
    if (InterfacePanel* panel = _interfacePanel.Get()) {
        panel->BattleSpeedControler().PlayExternal();
    }
}

void GameMenu::Close() {
    DestroyPopup();
}

void GameMenu::OnRestart() {
    _actions.Restart(_battleManager.Get(), CloseWhenDone());
}

// In the first tutorial battle the way out is the exit confirmation, not the main menu.
void GameMenu::OnExit() {
    if (_tutorialManager->IsShowExitPoputAtLevel()) {
        _popupManager->ShowExitGamePopup();
        return;
    }
    _actions.Leave(_battleManager.Get(), CloseWhenDone());
}
