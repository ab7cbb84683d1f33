// Lose menu.
#include "battle_ui/lose_menu.h"

#include "battle/battle_manager.h"
#include "battle_ui/battle_speed_controler.h"
#include "battle_ui/interface_panel.h"
#include "progression/ad_button.h"
#include "progression/ad_database.h"

#include "platform/di/container.h"

#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <stdexcept>

// Runs the popup over a lost battle, where the player restarts, leaves, opens the report or earns
// lives from an advert. Configure and Inject both have to come before Awake, which throws without
// the parts and reads the advert database for the label. Show keeps references to the panel and
// the battle, and the restart and exit handlers later pass that battle to the shared menu actions.
// The advert takes its own path: its callback closes the popup and hands the lives to the battle.
void LoseMenu::Configure(const Settings& settings) {
    if (!settings.Content || !settings.Ad || !settings.BonusLivesText || !settings.Restart ||
        !settings.Exit) {
        throw std::invalid_argument(
            "LoseMenu on \"" + GetGameObject().Name() +
            "\": the content, the advert offer and the restart and exit buttons are needed");
    }
    _content = settings.Content;
    _ad = settings.Ad;
    _bonusLivesText = settings.BonusLivesText;
    _restart = settings.Restart;
    _exit = settings.Exit;
    _report = settings.Report;
    _energyIcons.assign(settings.EnergyIcons.begin(), settings.EnergyIcons.end());
}

void LoseMenu::Inject(const Container& container) {
    Popup::Inject(container);
    _adDatabase = &container.Resolve<AdDatabase>();
    _actions.Inject(container);
}

void LoseMenu::Awake() {
    Popup::Awake();
    // Configure refuses a null content, so a null here means that it has not succeeded yet.
    if (!_content) {
        throw std::logic_error("LoseMenu on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _bonusLivesText->SetText(fmt::format("+{}", _adDatabase->LoseMenuBonusLivesCount()));
    _restart->onClick.AddListener([this] { OnRestart(); });
    _exit->onClick.AddListener([this] { OnExit(); });
    if (_report) {
        _report->onClick.AddListener([this] { _actions.ShowReport(); });
    }
}

void LoseMenu::Show(InterfacePanel* panel, BattleManager* battle) {
    _interfacePanel = panel;
    _battleManager = battle;
    // The revival is offered at the battle's first loss only.
    const ObjectRef<LoseMenu> self(this);
    // The callback holds a reference instead of a bare this, so an advert that ends after the menu
    // is gone finds null and does nothing. With no battle the flag passed is true, the same as at
    // a first loss.
    _ad->Init(
        [self] {
            if (LoseMenu* menu = self.Get()) {
                menu->OnAdComplete();
            }
        },
        !(battle && battle->IsWasLose()), AdType::LoseMenu);
    if (panel) {
        panel->BattleSpeedControler().PauseExternal();
    }
    BattleMenuActions::ShowEnergyIcons(_energyIcons, battle);
    PlayOpen(*_content);
    if (battle) {
        battle->OnLoseMenuOpened();
    }
}

void LoseMenu::Close() {
    DestroyPopup();
}

void LoseMenu::OnAdComplete() {
    Close();
    if (BattleManager* battle = _battleManager.Get()) {
        // The count comes from the same call that filled the label in Awake, so the lives given
        // match the lives promised.
        battle->OnLoseMenuAdBonusLives(_adDatabase->LoseMenuBonusLivesCount());
    }
}

void LoseMenu::OnRestart() {
    _actions.Restart(_battleManager.Get(), CloseWhenDone());
}

void LoseMenu::OnExit() {
    _actions.Leave(_battleManager.Get(), CloseWhenDone());
}
