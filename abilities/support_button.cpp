// Air-support buttons: charge, stored uses, and the press-drag-release that places and calls a strike.
#include "abilities/support_button.h"

#include "abilities/ability_title_container.h"
#include "abilities/player_abilities_manager.h"
#include "abilities/support_area.h"
#include "battle/battle_events.h"
#include "battle/battle_manager.h"
#include "battle/units_container.h"
#include "core/event_manager.h"
#include "progression/lab_updates_manager.h"
#include "progression/update_data.h"
#include "services/audio_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>

// Charges a support button over battle time, turns full charges into stored uses, and spends a use
// when a dragged circle is released on allowed ground. Start reads the lab's numbers and sets
// _isSetUp, without which charging, purchases and presses are ignored. Update raises _timeTemp
// through SetTime, and AddAbility, shared with the purchase event, adds a use and pins the charge
// at full. OnPointerDown takes a circle from the units container and remembers it for OnPointerUp,
// which calls the strike and pays for it.
void SupportButton::PlayOneShot(const std::string& path) const {
    if (_audioManager) {
        _audioManager->PlayOneShot(path);
    }
}

void SupportButton::Configure(const Settings& settings) {
    const std::string& name = GetGameObject().Name();
    if (!settings.SupportAreaTemplate.IsValid() || !settings.Fill || !settings.Ico || !settings.CountText ||
        !settings.CountTextObject) {
        throw std::invalid_argument("SupportButton on \"" + name +
                                    "\": the circle template, fill, icon and count text are needed");
    }
    if (settings.Type != AbilityTypes::SupportDamage && settings.Type != AbilityTypes::SupportSlow) {
        throw std::invalid_argument(fmt::format("SupportButton on \"{}\": kind {} is not air support", name,
                                                static_cast<int>(settings.Type)));
    }
    // The finite test is needed for NaN, which the comparison with 0 would let through.
    if (!std::isfinite(settings.FadeTime) || settings.FadeTime < 0.0f || settings.SupportAreaCount < 0) {
        throw std::invalid_argument(fmt::format("SupportButton on \"{}\": FadeTime must be seconds >= 0 and "
                                                "SupportAreaCount at least 0, got {} and {}",
                                                name, settings.FadeTime, settings.SupportAreaCount));
    }
    _supportAreaTemplate = settings.SupportAreaTemplate;
    _type = settings.Type;
    _fill = settings.Fill;
    _countText = settings.CountText;
    _countTextObject = settings.CountTextObject;
    _clickEffect = settings.ClickEffect;
    _clickDisableEffect = settings.ClickDisableEffect;
    _callSupportEffect = settings.CallSupportEffect;
    _isIgnoreTutorial = settings.IsIgnoreTutorial;
    _supportAreaCount = settings.SupportAreaCount;
    // The fill of a ready support button stays lit, unlike a skill's.
    _regenTween.Configure(*settings.Fill, *settings.Ico, settings.FadeMin, settings.FadeTime,
                          settings.Fill->GetColor().a);
}

// The battle and the units container must be registered. The others may be null: PlayOneShot,
// IsLockByTutorial and Start check for them before use.
void SupportButton::Inject(const Container& container) {
    _battleManager = &container.Resolve<BattleManager>();
    _labUpdatesManager = container.TryResolve<LabUpdatesManager>();
    // A HUD built without the player's skills or the lab (a test of other parts) shows no ability buttons.
    _playerAbilitiesManager = container.TryResolve<PlayerAbilitiesManager>();
    _unitsContainer = &container.Resolve<UnitsContainer>();
    _tutorialManager = container.TryResolve<TutorialManager>();
    _audioManager = container.TryResolve<AudioManager>();
}

// Purchases are heard only while the button is enabled, so one that Start switches off does not
// collect uses.
void SupportButton::OnEnable() {
    EventManager::Attach<BonusMenuAbilityBuyedEvent>(this, &SupportButton::OnBonusMenuAbilityBuyed);
}

void SupportButton::OnDisable() {
    EventManager::Detach<BonusMenuAbilityBuyedEvent>(this, &SupportButton::OnBonusMenuAbilityBuyed);
    _regenTween.Kill();
}

// A kind the lab did not sell, or has no entry for, has no button in the battle.
void SupportButton::Start() {
    _regenTween.CaptureBaseColors();
    if (!_playerAbilitiesManager || !_labUpdatesManager) {
        GetGameObject().SetActive(false);
        return;
    }
    const UpdateData* support = _labUpdatesManager->GetSkillData(_type);
    if (!support || !_labUpdatesManager->IsBuyed(support->HashCode) || support->Setting.Values.size() < 4) {
        GetGameObject().SetActive(false);
        return;
    }
    _abilityTitle = &_playerAbilitiesManager->AbilityTitleContainer().AddAbilityTitle();
    const std::vector<float>& values = support->Setting.Values;
    // The order of the values is fixed: full charge, charge gained per second, circle radius,
    // strike delay. A full charge of 30 at 2 per second takes 15 seconds.
    _fullTime = values[0];
    _speedRegen = values[1];
    _radius = values[2];
    _delay = values[3];
    _isSetUp = true;
    SetTime(0.0f);
    _regenTween.Dim();
    SetCount(0);
    // Builds circles ahead with their planes and blast, so that this work is not left to the first
    // press.
    for (int i = 0; i < _supportAreaCount; ++i) {
        _unitsContainer->CreateNewSupportArea(_supportAreaTemplate, _type, _radius).CreatePreLoadObjects();
    }
}

// A rising charge starts the pulse; a falling or unchanged one ends it. The frame time test covers
// a stopped clock, where Update passes the same charge again and the pulse should not end for
// that.
void SupportButton::SetTime(float value) {
    if (value > _timeTemp && !_regenTween.IsRunning()) {
        _regenTween.Start();
    } else if (value <= _timeTemp && Time::DeltaTime() > 0.0f && _regenTween.IsRunning()) {
        _regenTween.Finish();
    }
    _timeTemp = value;
    _fill->SetFillAmount(value / _fullTime);
}

// The one place that changes the count, keeping the label, which is hidden at 0, and the battle
// manager's number in step with it.
void SupportButton::SetCount(int value) {
    _countTemp = value;
    _countText->SetText(std::to_string(value));
    _countTextObject->SetActive(value > 0);
    _battleManager->SetAbilityCount(_type, value);
}

void SupportButton::Update() {
    if (!_isSetUp || _battleManager->BattleState() != BattleState::BattleStart) {
        return;
    }
    // The charge may overshoot: with 10 as full, 9.9 plus a step of 0.2 gives 10.1, and the next
    // Update adds a use and sets it back to 10. At exactly full neither branch runs, so charging
    // rests until a use is spent.
    if (_timeTemp < _fullTime) {
        SetTime(_timeTemp + _speedRegen * Time::DeltaTime());
    } else if (_timeTemp > _fullTime) {
        AddAbility();
    }
}

// A purchase made at 4 of 10 also lands here: it adds one use and fills the charge, so the button
// can be pressed at once.
void SupportButton::AddAbility() {
    SetCount(_countTemp + 1);
    SetReadyState();
}

// IsCanActive compares for equality, so the charge must be exactly _fullTime. Finish is called as
// well because SetTime starts the pulse when the charge jumps upwards.
void SupportButton::SetReadyState() {
    SetTime(_fullTime);
    _regenTween.Finish();
}

void SupportButton::OnBonusMenuAbilityBuyed(const BonusMenuAbilityBuyedEvent& event) {
    if (_isSetUp && event.Type() == _type) {
        AddAbility();
    }
}

bool SupportButton::IsLockByTutorial() const {
    return _tutorialManager && _tutorialManager->IsLockByTutorial(GetGameObject(), _isIgnoreTutorial);
}

void SupportButton::OnPointerDown(PointerEventData&) {
    if (!_isSetUp || IsLockByTutorial()) {
        return;
    }
    // An uncharged press shows the waiting title and makes no circle; clearing _isDownOk tells the
    // release that there is nothing to call.
    if (!IsCanActive()) {
        _playerAbilitiesManager->AbilityTitleContainer().ShowWait(*_abilityTitle,
                                                                  AbilityTitleContainer::WaitSeconds);
        _isDownOk = false;
        PlayOneShot(_clickDisableEffect);
        return;
    }
    // Kept until the release, which must act on this same circle.
    _supportArea = &_unitsContainer->CreateSupportArea(_supportAreaTemplate, _type, _radius, _delay);
    _isDownOk = true;
    PlayOneShot(_clickEffect);
}

void SupportButton::OnPointerUp(PointerEventData&) {
    if (!_isSetUp || IsLockByTutorial()) {
        return;
    }
    // Copied and cleared first, so one press can pay for one release at most.
    const bool wasDownOk = _isDownOk;
    _isDownOk = false;
    // The order matters: CallSupport has side effects and needs the circle made by an accepted
    // press, so it comes last. When it answers false, neither the charge nor the count is touched.
    if (IsCanActive() && wasDownOk && _supportArea->CallSupport()) {
        SetTime(0.0f);
        SetCount(_countTemp - 1);
        // Going from 3 uses to 2 refills the charge at once; going from 1 to 0 leaves it empty,
        // and Update charges it afresh.
        if (_countTemp > 0) {
            SetReadyState();
        }
        PlayOneShot(_callSupportEffect);
        return;
    }
    // The charge may have filled between a refused press and its release; such a release stays
    // silent.
    if (IsCanActive() && !wasDownOk) {
        return;
    }
    // Reached after an accepted press whose circle was let go outside the allowed rectangle.
    if (wasDownOk) {
        PlayOneShot(_clickDisableEffect);
    }
}
