// The main menu's daily bonus button: hidden below the bonus's player level, a countdown while it is not due,
// "ready" and pressable when it is; pressing it pays the bonus with a short reward animation.
#pragma once

#include "core/localization_terms.h"

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <cstdint>
#include <string>

class Localization;
class AnalyticsManager;
class Button;
class CanvasGroup;
class DailyBonusManager;
class GameDatabase;
class GameObject;
class Image;
class PlayerManager;
class Text;
class TimeManager;

class DailyBonusButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::Button* Button = nullptr;
        GameObject* Reward = nullptr; // the reward display the animation shows
        Text* RewardText = nullptr;
        CanvasGroup* RewardCanvasGroup = nullptr;
        Image* RewardIco = nullptr;
        std::string TimerText{Terms::DailyBonusTimer}; // terms of the title's two states
        std::string ReadyText{Terms::DailyBonusReady};
        Text* TimerTitleText = nullptr;
        Text* TimerTimeText = nullptr;
        float CoefBloop = 1.1f;
        float TimeBloopMin = 0.14f;
        float TimeBloopMax = 0.3f;
        float TimeFadeMin = 0.14f;
        float TimeFadeMax = 0.3f;
        float TimeShow = 2.0f;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Visibility, interactivity and title from the manager's state.
    void Refresh();
    // The countdown text, while the bonus is available and not yet due.
    void UpdateTimer(std::int64_t remainingMilliseconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void PlayReward();

    DailyBonusManager* _dailyBonusManager = nullptr;
    PlayerManager* _playerManager = nullptr;
    const GameDatabase* _gameDatabase = nullptr;
    AnalyticsManager* _analyticsManager = nullptr;
    TimeManager* _timeManager = nullptr;
    const Localization* _localization = nullptr;

    Settings _settings;
    ObjectRef<::Button> _button;
    Sequence _rewardTween;
};
