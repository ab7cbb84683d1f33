// The daily bonus note: its visibility and its click.
#include "progression/daily_bonus_message.h"

#include "progression/daily_bonus_manager.h"
#include "services/analytics_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/button.h"

#include <stdexcept>

// Shows or hides the note's button from the manager's state and passes a click on to the menu.
// Configure supplies the button before Awake attaches the listener, and Inject supplies the
// manager before Start registers the note with it. From then on the manager calls Refresh until
// OnDestroy takes the note back.
void DailyBonusMessage::Configure(Button& button, ShowDailyReward showDailyReward) {
    _button = &button;
    _showDailyReward = std::move(showDailyReward);
}

void DailyBonusMessage::Inject(const Container& container) {
    _dailyBonusManager = &container.Resolve<DailyBonusManager>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
}

void DailyBonusMessage::Awake() {
    Button* button = _button.Get();
    if (!button) {
        throw std::logic_error("DailyBonusMessage on \"" + GetGameObject().Name() + "\" was not configured");
    }
    button->onClick.AddListener([this] {
        // The callback is optional; a click is counted in the analytics with or without it.
        if (_showDailyReward) {
            _showDailyReward();
        }
        _analyticsManager->DailyRewardMessageClick();
    });
}

void DailyBonusMessage::Start() {
    _dailyBonusManager->SetDailyMessage(*this);
}

void DailyBonusMessage::OnDestroy() {
    // Without this the manager would still hold the note for its next refresh.
    _dailyBonusManager->ClearDailyMessage();
}

void DailyBonusMessage::Refresh() {
    if (Button* button = _button.Get()) {
        button->GetGameObject().SetActive(_dailyBonusManager->IsDailyBonusAvailable() &&
                                          _dailyBonusManager->IsDailyBonusActive());
    }
}
