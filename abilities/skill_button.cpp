// Skill buttons: charging on battle time, stored uses, the run that drains the charge.
#include "abilities/skill_button.h"

#include "abilities/ability_title.h"
#include "abilities/ability_title_container.h"
#include "abilities/player_abilities_manager.h"
#include "battle/battle_events.h"
#include "battle/battle_manager.h"
#include "core/button_custom.h"
#include "core/event_manager.h"
#include "progression/lab_updates_manager.h"
#include "progression/update_data.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>

// Runs a skill button as a charge that fills, waits at full for a click and then drains while the
// skill is active. Start reads the lab's numbers and sets _isSetUp, without which Update does
// nothing. Update moves the charge through SetTime, which also drives the fill, the pulse and the
// button's look; SetCount and SetIsActive pass the stored uses and the running flag on to the
// managers. Inject and Configure have to come before Awake and Start.
void SkillButton::PlayOneShot(const std::string& path) const {
    if (_audioManager) {
        _audioManager->PlayOneShot(path);
    }
}

void SkillButton::Configure(const Settings& settings) {
    const std::string& name = GetGameObject().Name();
    if (!settings.Fill || !settings.Ico || !settings.Button || !settings.CountText ||
        !settings.CountTextObject) {
        throw std::invalid_argument("SkillButton on \"" + name +
                                    "\": the fill, icon, button and count text are needed");
    }
    if (settings.Type != AbilityTypes::X2DamageSkill && settings.Type != AbilityTypes::X2SpeedSkill) {
        throw std::invalid_argument(fmt::format("SkillButton on \"{}\": kind {} is not a skill", name,
                                                static_cast<int>(settings.Type)));
    }
    if (!std::isfinite(settings.FadeTime) || settings.FadeTime < 0.0f) {
        throw std::invalid_argument(fmt::format(
            "SkillButton on \"{}\": FadeTime must be seconds >= 0, got {}", name, settings.FadeTime));
    }
    _type = settings.Type;
    _fill = settings.Fill;
    _ico = settings.Ico;
    _button = settings.Button;
    _countText = settings.CountText;
    _countTextObject = settings.CountTextObject;
    _skillText = settings.SkillText;
    _fadeMin = settings.FadeMin;
    _activeSkill = settings.ActiveSkill;
    _disableSkill = settings.DisableSkill;
    // A ready skill button hides its fill: the lit icon says it is ready.
    _regenTween.Configure(*settings.Fill, *settings.Ico, settings.FadeMin, settings.FadeTime, 0.0f);
}

void SkillButton::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    // A HUD built without the player's skills or the lab (a test of other parts) shows no ability buttons.
    _playerAbilitiesManager = container.TryResolve<PlayerAbilitiesManager>();
    _labUpdatesManager = container.TryResolve<LabUpdatesManager>();
    _audioManager = container.TryResolve<AudioManager>();
}

void SkillButton::Awake() {
    if (!_button) {
        throw std::logic_error("SkillButton on \"" + GetGameObject().Name() +
                               "\" woke before Configure gave it its parts");
    }
    _button->onClick.AddListener([this] { OnClick(); });
    _button->onDisableClick.AddListener([this] { OnDisableClick(); });
}

void SkillButton::OnEnable() {
    EventManager::Attach<BonusMenuAbilityBuyedEvent>(this, &SkillButton::OnBonusMenuAbilityBuyed);
}

void SkillButton::OnDisable() {
    EventManager::Detach<BonusMenuAbilityBuyedEvent>(this, &SkillButton::OnBonusMenuAbilityBuyed);
    _regenTween.Kill();
}

// A skill the lab did not sell, or one the lab has no entry for, is absent from the battle.
void SkillButton::Start() {
    // Taken before Dim below changes the icon's alpha, or the dimmed look would become the base.
    _regenTween.CaptureBaseColors();
    if (!_playerAbilitiesManager || !_labUpdatesManager) {
        GetGameObject().SetActive(false);
        return;
    }
    const UpdateData* skill = _labUpdatesManager->GetSkillData(_type);
    // Three values are read below: the full charge, the charge gained per second and the length of
    // a run in seconds. A shorter list hides the button.
    if (!skill || !_labUpdatesManager->IsBuyed(skill->HashCode) || skill->Setting.Values.size() < 3) {
        GetGameObject().SetActive(false);
        return;
    }
    _abilityTitle = &_playerAbilitiesManager->AbilityTitleContainer().AddAbilityTitle();
    const std::vector<float>& values = skill->Setting.Values;
    _fullTime = values[0];
    _speedRegen = values[1];
    _timeActive = values[2];
    if (const UpdateData* improvement = _labUpdatesManager->GetSkillUpdateData(_type);
        improvement && !improvement->Setting.Values.empty()) {
        // The improvement is a percentage: 10 s with a value of 20 becomes 10 * 1.2 = 12 s.
        _timeActive *= 1.0f + improvement->Setting.Values[0] / 100.0f;
    }
    // The drain per second that empties a full charge in one run: 30 / 12 = 2.5.
    _speedUse = _fullTime / _timeActive;
    _isSetUp = true;
    SetTime(0.0f);
    SetIsActive(false);
    _regenTween.Dim();
    SetCount(0);
}

void SkillButton::SetTime(float value) {
    // A rising charge starts the pulse, a still or falling one settles it. A frame with zero delta
    // time leaves the charge where it is, and the DeltaTime test keeps such a pause from ending
    // the pulse.
    if (value > _timeTemp && !_regenTween.IsRunning()) {
        _regenTween.Start();
    } else if (value <= _timeTemp && Time::DeltaTime() > 0.0f && _regenTween.IsRunning()) {
        _regenTween.Finish();
    }
    _timeTemp = value;
    // Exactly 1 means ready. A charge that overshoots, say 30.2 of 30, gives more than 1 and stays
    // unlit until the next Update snaps it to full.
    const float fill = value / _fullTime;
    _fill->SetFillAmount(fill);
    // Only a change of look is passed on: setting it swaps the face's sprite.
    if (_button->IsActive() != (fill == 1.0f)) {
        _button->SetActive(fill == 1.0f);
    }
}

void SkillButton::SetCount(int value) {
    _countTemp = value;
    _countText->SetText(std::to_string(value));
    _countTextObject->SetActive(value > 0);
    _battleManager->SetAbilityCount(_type, value);
}

void SkillButton::SetIsActive(bool value) {
    _isActiveTemp = value;
    _playerAbilitiesManager->SetActivateSkill(_type, value);
    if (!value) {
        _abilityTitle->Close();
    } else {
        _playerAbilitiesManager->AbilityTitleContainer().Show(*_abilityTitle, _skillText);
    }
}

void SkillButton::Update() {
    if (!_isSetUp) {
        return;
    }
    const float dt = Time::DeltaTime();
    // The drain goes on in any battle state, while charging needs BattleStart. A charge resting at
    // exactly _fullTime matches no branch, so a ready button gains no more uses by waiting.
    if (_isActiveTemp) {
        SetTime(_timeTemp - _speedUse * dt);
        if (_timeTemp < 0.0f) {
            SetIsActive(false);
            PlayOneShot(_disableSkill);
            if (_countTemp > 0) {
                // A stored use makes the button ready at once, with no new charge.
                SetReadyState();
            }
        }
    } else if (_timeTemp < _fullTime) {
        if (_battleManager->BattleState() == BattleState::BattleStart) {
            SetTime(_timeTemp + _speedRegen * dt);
        }
    } else if (_timeTemp > _fullTime) {
        AddAbility();
    }
}

void SkillButton::AddAbility() {
    SetCount(_countTemp + 1);
    // During a run only the count grows; Update makes the button ready from it when the run ends.
    if (!_isActiveTemp) {
        SetReadyState();
    }
}

// Stores _fullTime itself, so the equality tests in SetTime and OnClick hold exactly. Finish is
// needed as well because SetTime starts the pulse when the charge jumps up, as it does after a run
// ends below zero.
void SkillButton::SetReadyState() {
    SetTime(_fullTime);
    _regenTween.Finish();
}

void SkillButton::OnClick() {
    if (_timeTemp != _fullTime || _isActiveTemp) {
        return;
    }
    SetIsActive(true);
    // Finish may still be fading the icon back in, and Dim stops that fade.
    _regenTween.Dim();
    SetCount(_countTemp - 1);
    PlayOneShot(_activeSkill);
}

void SkillButton::OnDisableClick() {
    if (!_isActiveTemp) {
        _playerAbilitiesManager->AbilityTitleContainer().ShowWait(*_abilityTitle,
                                                                  AbilityTitleContainer::WaitSeconds);
    }
}

void SkillButton::OnBonusMenuAbilityBuyed(const BonusMenuAbilityBuyedEvent& event) {
    // Every button hears purchases of all kinds, so it takes only its own, and only once Start has
    // set it up.
    if (_isSetUp && event.Type() == _type) {
        AddAbility();
    }
}
