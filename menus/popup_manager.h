// The popup service: opens the game's modal windows, runs the in-app review prompt when it is due, and
// keeps the developer log of test builds. The windows themselves join as their screens are built.
#pragma once

#include "platform/engine/component.h"

#include <string>

class BattleManager;
class GameDatabase;
class InterfacePanel;
class PlayerManager;
class TimeManager;

class PopupManager : public Component {
public:
    void Inject(const Container& container) override;
    // Developer mode of the service's template: the on-screen log is kept only then.
    void SetTestMode(bool isTestMode) { _isTestMode = isTestMode; }

    // The lose menu stops the battle as soon as it opens.
    void ShowLoseMenu(InterfacePanel* panel, BattleManager* battle);
    int LoseMenuShowCount() const { return _loseMenuShowCount; }
    BattleManager* LoseMenuBattle() const { return _loseMenuBattle; }

    // After every win: the prompt becomes due when the player is senior enough and the last one is old.
    void SetCanShowAppReview();
    // After every scene load: runs the prompt when it is due.
    void ShowInAppReview();
    bool CanShowAppReview() const { return _canShowAppReview; }
    bool IsInGameReviewProcess() const { return _inGameReviewProcess; }

    // The blocker shown while an advert plays, and the went-wrong notice of a failed one.
    void ShowLoading() { _isLoadingShown = true; }
    void CloseLoading() { _isLoadingShown = false; }
    bool IsLoadingShown() const { return _isLoadingShown; }
    void ShowErrorLogSomethingWrong();
    int SomethingWrongCount() const { return _somethingWrongCount; }

    void AddLog(const std::string& text);
    const std::string& LogText() const { return _logText; }

private:
    void InAppReview();

    const GameDatabase* _gameDatabase = nullptr;
    PlayerManager* _playerManager = nullptr;
    TimeManager* _timeManager = nullptr;
    bool _isTestMode = false;
    int _loseMenuShowCount = 0;
    InterfacePanel* _loseMenuPanel = nullptr;
    BattleManager* _loseMenuBattle = nullptr;
    bool _canShowAppReview = false;
    bool _inGameReviewProcess = false;
    std::string _logText;
    bool _isLoadingShown = false;
    int _somethingWrongCount = 0;
};
