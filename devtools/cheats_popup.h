// The developer panel: edits the player's progress (money, level, energy, level records, lab upgrades,
// tutorial step, timers) and the running battle (money, win or loss), and calls the advert and game
// services directly. The popup service opens it in developer mode only.
#pragma once

#include "menus/popup.h"

#include <cstdint>
#include <optional>

class AdManager;
class Button;
struct LanguageChangedEvent;
class CheatNumberField;
class GooglePlayManager;
class PlayerManager;
class SceneSwitchManager;
class TimeManager;
class Toggle;
enum class TutorialStep : std::int32_t;

class CheatsPopup : public Popup {
public:
    // A step of an amount both ways: the plus button shows the amount, the minus button its negation.
    struct StepButtons {
        Button* Minus = nullptr;
        Button* Plus = nullptr;
    };
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        // Player money ("hard") and battle money ("soft") steps.
        int HardMiniValue = 100;
        int HardBigValue = 1000;
        int SoftMiniValue = 10;
        int SoftBigValue = 100;
        StepButtons HardMini, HardBig, SoftMini, SoftBig;
        CheatNumberField* HardInput = nullptr;
        Button* HardOk = nullptr;
        CheatNumberField* SoftInput = nullptr;
        Button* SoftOk = nullptr;
        Button* LevelUp = nullptr;
        Button* LevelDown = nullptr;
        CheatNumberField* LevelInput = nullptr;
        Button* LevelOk = nullptr;
        Button* EnergyUp = nullptr;
        Button* EnergyDown = nullptr;
        Button* LevelStatDelete = nullptr;
        Button* LevelStatAdd = nullptr;
        Button* LabUpdateDelete = nullptr;
        Button* LabClearAll = nullptr;
        Button* ClearUpdatesShowed = nullptr;
        Button* Lose = nullptr;
        Button* Win = nullptr;
        Toggle* OnlyTower = nullptr;
        Button* TutorialReset = nullptr;
        Button* TutorialGetLevelReward = nullptr;
        Button* TutorialLoadLevel = nullptr;
        Button* TutorialComplete = nullptr;
        Button* LoadInterstitial = nullptr;
        Button* ShowInterstitial = nullptr;
        Button* LoadRewarded = nullptr;
        Button* ShowRewarded = nullptr;
        Button* ResetEnergyAdWindow = nullptr;
        Button* ResetDailyBonusTimer = nullptr;
        Button* DailyBonusSoon = nullptr;
        Button* SignIn = nullptr;
        Button* SignOut = nullptr;
        Button* ShowLeaderboards = nullptr;
        Button* ShowAchievements = nullptr;
        Button* SaveToCloud = nullptr;
        Button* LoadFromCloud = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;
    void Close() override;

    // The daily bonus comes this many seconds after its button is pressed.
    static constexpr float DailyBonusSoonSeconds = 10.0f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The panel lives above every scene, so a language chosen while it is open reaches it here.
    void OnLanguageChanged(const LanguageChangedEvent& e);
    void BindSteps(const StepButtons& buttons, int amount, void (CheatsPopup::*apply)(int));
    void AddMoney(int amount);
    void AddBattleMoney(int amount);
    void AddLevel(int amount);
    // No stored step starts the tutorial from its beginning.
    void SetTutorialStep(std::optional<TutorialStep> step);
    void SetDailyBonusSoon();

    AdManager* _adManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    TimeManager* _timeManager = nullptr;
    GooglePlayManager* _googlePlayManager = nullptr;
    SceneSwitchManager* _sceneSwitchManager = nullptr;
    Settings _settings;
};
