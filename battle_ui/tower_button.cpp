// Tower menu button: its price colour follows battle money, and a press builds when the money covers it.
#include "battle_ui/tower_button.h"

#include "battle/battle_events.h"
#include "battle/battle_manager.h"
#include "battle_ui/interface_panel.h"
#include "battle_ui/tower_display_name.h"
#include "core/event_manager.h"
#include "core/localized_text.h"
#include "menus/update_ico.h"
#include "services/audio_manager.h"
#include "services/google_play_manager.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <stdexcept>

// Shows one tower offer, keeps its price coloured by what the battle money can cover, and asks the
// battle to build when pressed. Configure and Inject come before Awake, and Set then supplies the
// tower, paints the price and makes the button visible. While enabled, the button repaints the
// price on each money event. The price colour is also state: a press reads it back together with
// the money before going ahead.
void TowerButton::Configure(const Settings& settings) {
    if (!settings.Button || !settings.UpdateIco || !settings.Price) {
        throw std::invalid_argument("TowerButton on \"" + GetGameObject().Name() +
                                    "\": the button, tower icon and price text are all needed");
    }
    _button = settings.Button;
    _updateIco = settings.UpdateIco;
    _price = settings.Price;
    _name = settings.Name;
    _warningColor = settings.WarningColor;
    _maxText = settings.MaxText;
    _errorSound = settings.ErrorSound;
    _tutorPointActivator = settings.TutorPointActivator;
}

void TowerButton::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    _interfacePanel = &container.Resolve<InterfacePanel>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _audioManager = &container.Resolve<AudioManager>();
    _googlePlayManager = &container.Resolve<GooglePlayManager>();
    _localization = container.TryResolve<Localization>();
}

void TowerButton::Awake() {
    if (!_button) {
        throw std::logic_error("TowerButton on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _button->onClick.AddListener([this] { OnClick(); });
}

// Hidden buttons do not follow the money.
void TowerButton::OnEnable() {
    EventManager::Attach<ChangeBattleMoneyEvent>(this, &TowerButton::OnMoneyChange);
}

// Once detached, the price keeps its last colour until Set runs or a money event arrives after the
// next enable.
void TowerButton::OnDisable() {
    EventManager::Detach<ChangeBattleMoneyEvent>(this, &TowerButton::OnMoneyChange);
}

void TowerButton::Set(const TowerParameters& parameters, bool isMax) {
    _parameters.Clone(parameters);
    _isMax = isMax;
    // The normal colour is taken from the price text while the stored one is still all zero. Later
    // calls must not read it again, because the text may be in the warning colour by then, and
    // that would become the normal one.
    if (_normalColor == Color{0.0f, 0.0f, 0.0f, 0.0f}) {
        _normalColor = _price->GetColor();
    }
    _updateIco->Set(parameters);
    if (Text* name = _name.Get()) {
        name->SetText(TowerDisplayName(_localization, parameters.Id));
    }
    // At the maximum the translated label takes the place of the number; otherwise a price of 150
    // reads "150".
    _price->SetText(isMax ? Translated(_localization, _maxText) : fmt::format("{}", parameters.Price));
    _price->GetGameObject().SetActive(true);
    // Money events are missed while the button is hidden, so the colour is worked out here. It
    // needs the parameters, the maximum flag and the normal colour set above.
    OnMoneyChange();
    TryTutorial();
    GetGameObject().SetActive(true);
}

void TowerButton::TryTutorial() {
    if (_tutorialManager->IsComplite()) {
        return;
    }
    for (const TowerButtonTutorialRules& rule : _tutorialManager->TowerButtonRules()) {
        // A rule applies only when its step is the current one and its tower is the one on this
        // button, so merely offering that tower moves the tutorial on.
        if (_tutorialManager->IsCurrentStep(rule.TutorialStep) &&
            rule.TowerHashCode == _parameters.HashCode) {
            _tutorialManager->NextStep();
            if (TutorPointActivator* activator = _tutorPointActivator.Get()) {
                activator->Show();
            }
            // Stops at the first match: NextStep has been called, and going on could match a later
            // rule against the new step and advance twice.
            return;
        }
    }
}

void TowerButton::OnMoneyChange() {
    // Having exactly the price is enough: with a price of 100, money of 100 gives the normal
    // colour and 99 the warning one. A button at the maximum has nothing to pay for and stays
    // normal.
    const bool affordable = _isMax || _battleManager->Money() >= _parameters.Price;
    _price->SetColor(affordable ? _normalColor : _warningColor);
}

void TowerButton::OnClick() {
    // Checked before the money, so a button at the maximum gives only the error sound and never
    // the panel's signal for too little money.
    if (_isMax) {
        _audioManager->PlayOneShot(_errorSound);
        return;
    }
    // Checked against the money itself, not only the colour, so a refresh missed never lets money go
    // below zero.
    if (_price->GetColor() != _normalColor || _battleManager->Money() < _parameters.Price) {
        _interfacePanel->NotEnoughMoney();
        _audioManager->PlayOneShot(_errorSound);
        return;
    }
    // Reached only by a press that passed the checks, so a refused one does not move the tutorial
    // on.
    _tutorialManager->NextStep(&_tutorialManager->BuildTowerSteps());
    // A copy: building rebuilds the menu, which may hand this very button another tower.
    const TowerParameters parameters = _parameters;
    _battleManager->OnUpdateTower(parameters);
    // The sound and the achievement are read from the copy, so they belong to the tower just built
    // even if the button now holds another.
    _audioManager->PlayOneShot(parameters.BuildSound);
    _googlePlayManager->UnlockAchievement(parameters.BuildAchievementId);
}
