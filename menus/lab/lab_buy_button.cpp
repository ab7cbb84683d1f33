// LabBuyButton: the button's state for the chosen upgrade, the purchase and the refusals.
#include "menus/lab/lab_buy_button.h"

#include "core/button_custom.h"
#include "core/localized_text.h"
#include "progression/lab_updates_events.h"
#include "progression/lab_updates_manager.h"
#include "progression/player_manager.h"
#include "progression/progression_events.h"
#include "progression/update_data.h"
#include "services/audio_manager.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/services/localization.h"
#include "platform/ui/text.h"

#include <stdexcept>

// Keeps one button in step with the chosen upgrade and starts or refuses its purchase.
// OnLabUpdateChoosed remembers the upgrade and works out the state from the player's level and the
// bought upgrades, and Set paints it; purchase, money and level events run the same path again. A
// press on a usable button goes to Buy, which announces the purchase by event, and a press on an
// unusable one goes to Refuse. Configure must come before Awake, and Inject before the first
// upgrade is chosen. The upgrade is kept as a plain pointer, so its data must outlive the button's
// use of it.
void LabBuyButton::Configure(const Settings& settings) {
    if (!settings.Button || !settings.Text || !settings.Ico || !settings.TipText || !settings.Tip) {
        throw std::invalid_argument("LabBuyButton on \"" + GetGameObject().Name() +
                                    "\": the button, its text, the money icon and the tip are needed");
    }
    _settings = settings;
    _button = settings.Button;
    _text = settings.Text;
    _ico = settings.Ico;
    _tipText = settings.TipText;
    _tip = settings.Tip;
    _tutorPointActivator = settings.TutorPointActivator;
}

void LabBuyButton::Inject(const Container& container) {
    _playerManager = &container.Resolve<PlayerManager>();
    _labUpdatesManager = &container.Resolve<LabUpdatesManager>();
    _tutorialManager = container.TryResolve<TutorialManager>();
    _audioManager = container.TryResolve<AudioManager>();
    _localization = container.TryResolve<Localization>();
}

void LabBuyButton::Awake() {
    if (!_button) {
        throw std::logic_error("LabBuyButton on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its widgets");
    }
    _button->onClick.AddListener([this] { Buy(); });
    _button->onDisableClick.AddListener([this] { Refuse(); });
}

// Each Attach here has its Detach in OnDisable; the two lists must stay matched. Enabling does not
// work out the state again, which waits for the next event or choice.
void LabBuyButton::OnEnable() {
    EventManager::Attach<LabUpdateBuyedEvent>(this, &LabBuyButton::OnLabUpdateBuyed);
    EventManager::Attach<ChangePlayerMoneyEvent>(this, &LabBuyButton::Refresh);
    EventManager::Attach<ChangePlayerLevelEvent>(this, &LabBuyButton::Refresh);
}

void LabBuyButton::OnDisable() {
    EventManager::Detach<LabUpdateBuyedEvent>(this, &LabBuyButton::OnLabUpdateBuyed);
    EventManager::Detach<ChangePlayerMoneyEvent>(this, &LabBuyButton::Refresh);
    EventManager::Detach<ChangePlayerLevelEvent>(this, &LabBuyButton::Refresh);
}

// The upgrade named by the event becomes the current one. The state is read afresh from the lab
// manager, so Buyed shows only if the purchase is already recorded when this listener runs.
void LabBuyButton::OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt) {
    OnLabUpdateChoosed(evt.UpdateData());
}

void LabBuyButton::Refresh() {
    if (_updateDataCurrent) {
        OnLabUpdateChoosed(*_updateDataCurrent);
    }
}

void LabBuyButton::OnLabUpdateChoosed(const UpdateData& update) {
    _updateDataCurrent = &update;
    const bool isPrevBuyed = _labUpdatesManager->IsPrevBuyed(update.HashCode);
    // The level is tested first and outranks the rest. For an upgrade with MinLevel 5 and a player
    // at level 3, the button is Closed: the tip names the level if the previous upgrade is bought,
    // and the previous upgrade if it is not. At level 5 the bought check decides next, and only
    // then does the previous upgrade open the price.
    if (!_playerManager->IsEnoughLevel(update.Setting.MinLevel)) {
        Set(BuyStates::Closed, isPrevBuyed ? BuyTipStates::NoEnoughLevel : BuyTipStates::NoUnlockPrev, 0);
    } else if (_labUpdatesManager->IsBuyed(update.HashCode)) {
        Set(BuyStates::Buyed, BuyTipStates::NoTip, 0);
    } else if (isPrevBuyed) {
        Set(BuyStates::Normal, BuyTipStates::NoTip, update.Setting.Price);
    } else {
        Set(BuyStates::Closed, BuyTipStates::NoUnlockPrev, 0);
    }
}

void LabBuyButton::Set(BuyStates buyState, BuyTipStates buyTipState, int price) {
    _state = buyState;
    _tipState = buyTipState;
    // Money is not part of the state: a button the player cannot afford stays usable and says so when
    // pressed.
    const bool isNormal = buyState == BuyStates::Normal;
    // An inactive button must still report presses, because Awake ties onDisableClick to Refuse.
    _button->SetActive(isNormal);
    _ico->SetActive(isNormal);
    if (isNormal) {
        _text->SetText(std::to_string(price));
    } else {
        // Outside Normal the price argument is ignored, which is why the callers pass 0.
        _text->SetText(Translated(_localization,
                                  buyState == BuyStates::Buyed ? _settings.BuyedText : _settings.ClosedText));
    }
    _tip->SetActive(buyTipState != BuyTipStates::NoTip);
    if (buyTipState != BuyTipStates::NoTip) {
        _tipText->SetText(Translated(_localization, buyTipState == BuyTipStates::NoEnoughLevel
                                                        ? _settings.NoEnoughLevelText
                                                        : _settings.NoUnlockPrevText));
    }
}

void LabBuyButton::ShowTutorPoint() {
    if (::TutorPointActivator* activator = _tutorPointActivator.Get()) {
        activator->Show();
    }
}

void LabBuyButton::PlayOneShot(const std::string& path) {
    if (_audioManager && !path.empty()) {
        _audioManager->PlayOneShot(path);
    }
}

void LabBuyButton::Buy() {
    const UpdateData* update = _updateDataCurrent;
    // Bought and previous-bought are asked again at the press instead of relying on the painted
    // state. The level is not, since a level that is too low has already made the button unusable
    // through Set.
    if (!update || _labUpdatesManager->IsBuyed(update->HashCode) ||
        !_labUpdatesManager->IsPrevBuyed(update->HashCode)) {
        return;
    }
    if (_playerManager->IsEnoughMoney(update->Setting.Price)) {
        // No money is taken and nothing is marked as bought here; that is left to whoever listens
        // to the event. The tutorial moves on only after the event has been sent.
        EventManager::Send(LabUpdateBuyedEvent(*update));
        if (_tutorialManager) {
            _tutorialManager->NextStep(&_tutorialManager->BuyUpdatesSteps());
        }
        PlayOneShot(_settings.UnlockEffect);
    } else {
        _playerManager->NoEnoughMoneyEvent(update->Setting.Price, update->Setting.Id);
        PlayOneShot(_settings.NoUnlockEffect);
    }
}

void LabBuyButton::Refuse() {
    const UpdateData* update = _updateDataCurrent;
    // Speaks up only in the case that shows the NoEnoughLevel tip. Pressing a bought upgrade, or
    // one whose previous upgrade is missing, does nothing.
    if (update && !_playerManager->IsEnoughLevel(update->Setting.MinLevel) &&
        _labUpdatesManager->IsPrevBuyed(update->HashCode)) {
        _playerManager->NoEnoughLevelEvent(update->Setting.MinLevel);
    }
}
