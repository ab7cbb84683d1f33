// The daily bonus button's looks, its payment and its reward animation on unscaled time.
#include "progression/daily_bonus_button.h"

#include "core/event_manager.h"
#include "core/localized_text.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "core/timer_events.h"
#include "progression/daily_bonus_manager.h"
#include "progression/game_database.h"
#include "progression/player_manager.h"
#include "services/analytics_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/services/localization.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <stdexcept>

// Shows the state of the daily bonus and, on a click, pays it and plays a reward animation.
// Configure has to run before Awake, which hooks the click and hides the reward display. While
// enabled, the component is registered with the DailyBonusManager, whose answers decide what
// Refresh and UpdateTimer show. OnClick takes the bonus there, credits the player, starts the
// animation and restarts the countdown.
void DailyBonusButton::Configure(const Settings& settings) {
    if (!settings.Button || !settings.Reward || !settings.RewardText || !settings.RewardCanvasGroup ||
        !settings.RewardIco || !settings.TimerTitleText || !settings.TimerTimeText) {
        throw std::invalid_argument("DailyBonusButton::Configure: every part of the button is needed");
    }
    // Reached only with all seven parts present, so a refused call leaves the earlier settings as
    // they were and later code can use the pointers without checking them.
    _settings = settings;
    _button = settings.Button;
}

void DailyBonusButton::Inject(const Container& container) {
    _dailyBonusManager = &container.Resolve<DailyBonusManager>();
    _playerManager = &container.Resolve<PlayerManager>();
    _gameDatabase = &container.Resolve<GameDatabase>();
    _analyticsManager = &container.Resolve<AnalyticsManager>();
    _timeManager = &container.Resolve<TimeManager>();
    _localization = container.TryResolve<Localization>();
}

void DailyBonusButton::Awake() {
    if (!_button) {
        throw std::logic_error("DailyBonusButton on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _button->onClick.AddListener([this] { OnClick(); });
    _settings.Reward->SetActive(false);
}

void DailyBonusButton::OnEnable() {
    _dailyBonusManager->SetDailyButton(*this);
}

void DailyBonusButton::OnDisable() {
    _dailyBonusManager->ClearDailyButton();
    // The sequence may be stopped mid-fade with the icon's alpha anywhere from 0 to 1, so the
    // display is hidden and the icon made opaque again for the next showing.
    _rewardTween.Kill();
    _settings.Reward->SetActive(false);
    _settings.RewardIco->SetColor(_settings.RewardIco->GetColor().WithAlpha(1.0f));
}

void DailyBonusButton::Refresh() {
    ::Button* button = _button.Get();
    if (!button) {
        return;
    }
    const bool active = _dailyBonusManager->IsDailyBonusActive();
    // Two separate answers: availability decides whether the button is seen, being due decides
    // whether it can be pressed. Available but not due gives a visible, unpressable button with
    // its countdown.
    button->GetGameObject().SetActive(_dailyBonusManager->IsDailyBonusAvailable());
    button->SetInteractable(active);
    _settings.TimerTitleText->SetText(
        Translated(_localization, active ? _settings.ReadyText : _settings.TimerText));
    _settings.TimerTimeText->GetGameObject().SetActive(!active);
}

void DailyBonusButton::UpdateTimer(std::int64_t remaining) {
    if (_dailyBonusManager->IsDailyBonusAvailable() && !_dailyBonusManager->IsDailyBonusActive()) {
        _settings.TimerTimeText->SetText(TimeManager::GetTimeRemainingString(remaining, 0, "hh\\:mm\\:ss"));
    }
}

void DailyBonusButton::OnClick() {
    // Asked again at the click, because interactivity dates from the last Refresh and the state
    // may have changed since.
    if (!_dailyBonusManager->IsDailyBonusActive()) {
        return;
    }
    _dailyBonusManager->OnTakeBonus();
    // Read once, so the amount shown and the amount credited agree: 50 is displayed as "+50" and
    // paid as 50.
    const int reward = _gameDatabase->DailyRewardBase();
    _settings.RewardText->SetText("+" + std::to_string(reward));
    _playerManager->OnDailyReward(reward);
    PlayReward();
    // The live countdown stores the next target, TimeDailyReward seconds from now.
    EventManager::Send(TimerElementUpdateExternalEvent(
        Saver::TIMER_DAILY_REWARD, static_cast<float>(_gameDatabase->TimeDailyReward()), *_timeManager));
    _analyticsManager->DailyBonusCollect();
}

void DailyBonusButton::PlayReward() {
    // Two sequences running at once would both drive the same scale and alphas.
    _rewardTween.Kill();
    GameObject& reward = *_settings.Reward;
    Transform& transform = reward.GetTransform();
    reward.SetActive(true);
    // Starting values go in before the tweens are built: the scale grows from zero, and a finished
    // earlier run has left the group at alpha 0.
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    _settings.RewardCanvasGroup->SetAlpha(1.0f);
    _rewardTween = Sequence::Create();
    // Append queues a step and Join runs one beside the step just appended. With the default
    // settings, growing to 1.1 takes 0.3 s while the icon fades out in 0.14 s, settling to 1 takes
    // 0.14 s, the hold 2 s and the two closing fades 0.3 s each, 3.04 s in all. The last one
    // restores the icon for the next run. The display ends transparent but still active.
    _rewardTween.Append(DoScale(transform, _settings.CoefBloop, _settings.TimeBloopMax))
        .Join(DoFade(*_settings.RewardIco, 0.0f, _settings.TimeFadeMin))
        .Append(DoScale(transform, 1.0f, _settings.TimeBloopMin))
        .AppendInterval(_settings.TimeShow)
        .Append(DoFade(*_settings.RewardCanvasGroup, 0.0f, _settings.TimeFadeMax))
        .Append(DoFade(*_settings.RewardIco, 1.0f, _settings.TimeFadeMax))
        .SetUpdate(true);
}
