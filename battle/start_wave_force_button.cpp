// The early wave call: the offer's window on battle time, its pop animations on real time, and the bonus.
#include "battle/start_wave_force_button.h"

#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/roads_container.h"
#include "core/button_extension.h"
#include "core/settings_checks.h"
#include "tutorial/tutor_point_activator.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <stdexcept>

void StartWaveForceButton::Configure(const Settings& settings) {
    if (!settings.Button || !settings.Label || !settings.BtnTransform || !settings.PriceTransform ||
        !settings.Fill || !settings.Text) {
        throw std::invalid_argument("StartWaveForceButton on \"" + GetGameObject().Name() +
                                    "\": the button, label, both transforms, fill and text are all needed");
    }
    const std::string where = fmt::format("StartWaveForceButton on \"{}\"", GetGameObject().Name());
    SettingsChecks::RequireSeconds(where, {{"TimeTweenWithoutBloop", settings.TimeTweenWithoutBloop},
                                           {"TimeTweenBloop", settings.TimeTweenBloop},
                                           {"TimeShowBonus", settings.TimeShowBonus}});
    _button = settings.Button;
    _label = settings.Label;
    _btnTransform = settings.BtnTransform;
    _priceTransform = settings.PriceTransform;
    _fill = settings.Fill;
    _text = settings.Text;
    _coefBloop = settings.CoefBloop;
    _timeTweenWithoutBloop = settings.TimeTweenWithoutBloop;
    _timeTweenBloop = settings.TimeTweenBloop;
    _timeShowBonus = settings.TimeShowBonus;
}

void StartWaveForceButton::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    _roadsContainer = &container.Resolve<RoadsContainer>();
    _tutorialManager = container.TryResolve<TutorialManager>();
}

void StartWaveForceButton::Awake() {
    if (!_button) {
        throw std::logic_error("StartWaveForceButton on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _button->onPreConfirm.AddListener([this] { _battleManager->ShowNextRoads(); });
    _button->onDeselectPreConfirm.AddListener([this] { _roadsContainer->CloseRoads(); });
    _button->onClick.AddListener([this] { OnClick(); });
    _button->GetGameObject().SetActive(false);
    _label->SetActive(false);
}

void StartWaveForceButton::ShowButton() {
    const EnemyLevelDatabaseSettings* level = _battleManager->CurrentLevel();
    if (!level) {
        throw std::logic_error("StartWaveForceButton::ShowButton: the battle has no level yet");
    }
    if (_fullTime == 0.0f) {
        _fullTime = level->WaveForceButtonTime;
        _fullBonusTime = level->WaveForceButtonFullBonusTime;
    }
    _time = 0.0f;
    _moneyBonus = static_cast<float>(level->WaveForceButtonBonusMoney);
    _button->SetIsConfirmed(false);
    _fill->SetFillAmount(1.0f);
    if (_moneyBonus == 0.0f) {
        _button->GetGameObject().SetActive(false);
        return;
    }
    _bonusPaid = false;
    _showButtonTween.Kill();
    _closeButtonTween.Kill();
    _btnTransform->SetLocalScale(Vector3::Zero());
    _showButtonTween = Sequence::Create();
    _showButtonTween.Append(DoScale(*_btnTransform, _coefBloop, _timeTweenWithoutBloop))
        .Append(DoScale(*_btnTransform, 1.0f, _timeTweenBloop))
        .SetUpdate(true);
    // Shown at once rather than when the tween first steps, so the offer is open from this frame.
    _button->GetGameObject().SetActive(true);
    _button->SetInteractable(true);
    // The offer opens in the middle of a step, so a tutorial waiting for the early call points at it now.
    auto* activator = _button->GetGameObject().GetComponent<TutorPointActivator>();
    if (activator && _tutorialManager && _tutorialManager->IsCurrentStepAt(activator->TutorialSteps())) {
        activator->Show();
    }
}

void StartWaveForceButton::CloseButton() {
    if (!_button->GetGameObject().ActiveSelf()) {
        return;
    }
    _showButtonTween.Kill();
    _closeButtonTween.Kill();
    _button->SetInteractable(false);
    _closeButtonTween = Sequence::Create();
    _closeButtonTween.Append(DoScale(*_btnTransform, _coefBloop, _timeTweenBloop))
        .Append(DoScale(*_btnTransform, 0.0f, _timeTweenWithoutBloop))
        .AppendCallback([this] { _button->GetGameObject().SetActive(false); })
        .SetUpdate(true);
    // A closing offer takes back the roads its first press showed.
    _button->SetIsConfirmed(false);
    PayBonus();
}

bool StartWaveForceButton::IsAwaitingConfirm() const {
    return _button->isConfirmed();
}

float StartWaveForceButton::Fill() const {
    return _fill->FillAmount();
}

// Battle time: double speed drains the offer twice as fast and a pause holds it.
void StartWaveForceButton::Update() {
    if (!_button->GetGameObject().ActiveSelf() || _time >= _fullTime) {
        return;
    }
    _time += Time::DeltaTime();
    _fill->SetFillAmount(1.0f - (_time - _fullBonusTime) / (_fullTime - _fullBonusTime));
}

void StartWaveForceButton::OnDisable() {
    _showButtonTween.Kill();
    _closeButtonTween.Kill();
    _showBonusTween.Kill();
}

// The button has already had its first press, which showed where the next wave comes from.
void StartWaveForceButton::OnClick() {
    _battleManager->StartWaveForce();
    // The call's countdown closes the offer through the HUD, which pays what is left once; closing here too
    // covers a battle flow that does not, and the close pays only once. Calling the wave early is then worth
    // that bonus a second time, as the battle's scores count it twice (CoefForWaveForceReward).
    CloseButton();
    PayFill();
}

void StartWaveForceButton::PayBonus() {
    if (_bonusPaid) {
        return;
    }
    _bonusPaid = true;
    PayFill();
}

void StartWaveForceButton::PayFill() {
    const float fill = Fill();
    if (fill <= 0.0f) {
        return;
    }
    const int bonus = Mathf::RoundToInt(fill * _moneyBonus);
    _text->SetText(fmt::format("+{}", bonus));
    _battleManager->StartWaveForceBonus(bonus);
    _label->SetActive(true);
    Pop(*_priceTransform, _showBonusTween);
}

void StartWaveForceButton::Pop(Transform& transform, Sequence& sequence) const {
    sequence.Kill();
    transform.SetLocalScale(Vector3::Zero());
    sequence = Sequence::Create();
    sequence.Append(DoScale(transform, _coefBloop, _timeTweenWithoutBloop))
        .Append(DoScale(transform, 1.0f, _timeTweenBloop))
        .AppendInterval(_timeShowBonus)
        .Append(DoScale(transform, _coefBloop, _timeTweenBloop))
        .Append(DoScale(transform, 0.0f, _timeTweenWithoutBloop))
        .AppendCallback([this] { _label->SetActive(false); })
        .SetUpdate(true);
}
