// The energy panel: its icons, the live countdown on the stored target and the refill button.
#include "progression/energy_stats.h"

#include "battle_ui/energy_ico.h"
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "menus/popup_manager.h"
#include "progression/game_database.h"
#include "progression/lab_updates_events.h"
#include "progression/player_manager.h"
#include "progression/update_data.h"
#include "services/analytics_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

#include <stdexcept>

// Draws the player's energy as a row of icons and drives them from a countdown of the milliseconds
// left until energy is full. Configure and Inject supply the parts, Awake builds one icon per unit
// of capacity, and OnEnable starts the timer whose reports reach OnTimerUpdate. That method
// derives each icon's state from the remaining time alone, so no energy count is kept here. A
// capacity upgrade bought while the panel is enabled appends icons to the same row.
void EnergyStats::Configure(Settings settings) {
    // All parts are checked before anything is stored, so a refused call leaves the panel as it
    // was.
    if (!settings.EnergyContainer || !settings.EnergyIcoTemplate || !settings.TimerText ||
        !settings.TimerButton || !settings.TimerObject) {
        throw std::invalid_argument("EnergyStats::Configure: the icons' container and template and the "
                                    "countdown's text, button and object are needed");
    }
    _timerText = settings.TimerText;
    _timerObject = settings.TimerObject;
    _settings = std::move(settings);
}

void EnergyStats::Inject(const Container& container) {
    _gameDatabase = &container.Resolve<GameDatabase>();
    _timeManager = &container.Resolve<TimeManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _popupManager = &container.Resolve<PopupManager>();
    _tutorialManager = &container.Resolve<TutorialManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
}

void EnergyStats::Awake() {
    // Configure refuses a null container, so a null here means it never succeeded.
    if (!_settings.EnergyContainer) {
        throw std::logic_error("EnergyStats on \"" + GetGameObject().Name() + "\" was not configured");
    }
    AddIcons(_playerManager->EnergyTotal());
    _settings.TimerButton->onClick.AddListener([this] {
        _popupManager->ShowResetEnergyPopup(_settings.IsNeedShowMoneyAtResetPopup);
        _analyticsManager->ResetEnergyMessageClick();
    });
}

void EnergyStats::Start() {
    // Energy means nothing to a player still in the tutorial, whose battles are free.
    if (!_tutorialManager->IsComplite()) {
        GetGameObject().SetActive(false);
    }
}

void EnergyStats::OnEnable() {
    // With IsInitTimer off no reports arrive, so OnTimerUpdate never sets the icons or the
    // countdown; OnDisable tests the same flag to remove only a timer that was set up.
    if (_settings.IsInitTimer) {
        _energyTimer.Init(
            Saver::TIMER_ENERGY_TO_FULL, [this](std::int64_t remaining) { OnTimerUpdate(remaining); },
            *_timeManager);
    }
    EventManager::Attach<LabUpdateBuyedEvent>(this, &EnergyStats::OnLabUpdateBuyed);
}

void EnergyStats::OnDisable() {
    EventManager::Detach<LabUpdateBuyedEvent>(this, &EnergyStats::OnLabUpdateBuyed);
    if (_settings.IsInitTimer) {
        _energyTimer.Remove();
    }
}

void EnergyStats::AddIcons(int count) {
    for (int i = 0; i < count; ++i) {
        // The panel keeps only the icon's address, so the factory must return an icon that
        // outlives its use here, not a temporary one.
        _energyIcons.push_back(&_settings.EnergyIcoTemplate(*_settings.EnergyContainer));
    }
}

void EnergyStats::OnTimerUpdate(std::int64_t remaining) {
    if (GameObject* timer = _timerObject.Get()) {
        timer->SetActive(remaining > 0);
    }
    if (remaining <= 0) {
        for (EnergyIco* ico : _energyIcons) {
            ico->Show();
        }
        return;
    }
    const std::int64_t period = _gameDatabase->TimeForOneEnergyMilliseconds();
    if (Text* text = _timerText.Get()) {
        text->SetText(TimeManager::GetTimeRemainingString(remaining, period, "mm\\:ss"));
    }
    // The last k + 1 icons show the missing units, the first of them refilling. A started period counts as
    // a missing unit, as the profile reads energy, so the icons and the refill price always agree.
    const std::int64_t k = (remaining - 1) / period;
    // With a period of 60000 and 150000 remaining, k is 149999 / 60000 = 2: the last two icons are
    // closed, the third from the end refills and the rest are full. At exactly 120000 the
    // subtracted 1 gives k = 1, so two units are missing, not three.
    std::int64_t i = 0;
    for (auto it = _energyIcons.rbegin(); it != _energyIcons.rend(); ++it, ++i) {
        if (i < k) {
            (*it)->Close();
        } else if (i == k) {
            (*it)->ShowRegen();
        } else {
            (*it)->Show();
        }
    }
}

void EnergyStats::OnLabUpdateBuyed(const LabUpdateBuyedEvent& evt) {
    const UpdateData& update = evt.UpdateData();
    // The first value is the number of added units, cut to a whole number; an upgrade without
    // values adds no icon.
    if (update.Setting.Type == AbilityTypes::EnergyAdd && !update.Setting.Values.empty()) {
        AddIcons(static_cast<int>(update.Setting.Values.front()));
    }
}
