// Lose menu request, the in-app review prompt and the developer log.
#include "menus/popup_manager.h"

#include "core/saver.h"
#include "core/time_manager.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"

#include "platform/di/container.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

void PopupManager::Inject(const Container& container) {
    _gameDatabase = &container.Resolve<GameDatabase>();
    _playerManager = &container.Resolve<PlayerManager>();
    _timeManager = &container.Resolve<TimeManager>();
}

void PopupManager::ShowLoseMenu(InterfacePanel* panel, BattleManager* battle) {
    _loseMenuPanel = panel;
    _loseMenuBattle = battle;
    ++_loseMenuShowCount;
    Time::SetTimeScale(0.0f);
}

void PopupManager::SetCanShowAppReview() {
    _canShowAppReview = false;
    if (_playerManager->Level() < _gameDatabase->AppReviewMinPlayerLevel()) {
        return;
    }
    const TimeAndTicks last = Saver::Load<TimeAndTicks>(Saver::TIMER_APP_REVIEW);
    if (_timeManager->GetTimeRemaining(last) == 0) {
        _canShowAppReview = true;
    }
}

void PopupManager::ShowInAppReview() {
    if (_canShowAppReview) {
        InAppReview();
    }
}

void PopupManager::InAppReview() {
    if (_inGameReviewProcess) {
        return;
    }
    TimeAndTicks next = _timeManager->GetCurrentTime();
    next.AddSeconds(static_cast<float>(_gameDatabase->AppReviewTimeRequest()),
                    _timeManager->GetCurrentElapsedTime());
    Saver::Save(Saver::TIMER_APP_REVIEW, next);
    _canShowAppReview = false;
    _inGameReviewProcess = true;
    // The platform has no review service yet: the request fails at once, and the prompt waits its full
    // interval like after any other failed request.
    Log::Warning("PopupManager: no in-app review service on this platform; the review request failed");
    _inGameReviewProcess = false;
}

void PopupManager::ShowErrorLogSomethingWrong() {
    ++_somethingWrongCount;
    Log::Warning("PopupManager: something went wrong; the player is told so");
}

void PopupManager::AddLog(const std::string& text) {
    if (_isTestMode) {
        _logText += text;
        _logText += "\n\n";
    }
}
