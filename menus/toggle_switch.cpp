// ToggleSwitch: the toggle's own handling wrapped in the usable flag, the tutorial lock and the bounce.
#include "menus/toggle_switch.h"

#include "services/audio_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"

// Puts a tutorial lock and a usable flag in front of the base toggle's pointer handling, and adds
// a bounce, a background sprite and click sounds. The three pointer handlers ask IsLocked first
// and drop the event if it holds. The usable flag is separate from the on/off state: clearing it
// stops the bounce and the toggling by click. Both services are optional: without a tutorial
// manager nothing is locked, and without an audio manager the clicks are silent.
void ToggleSwitch::Configure(const Settings& settings) {
    _settings = settings;
    _active = settings.Active;
    _disable = settings.Disable;
    _background = settings.Background;
}

void ToggleSwitch::Inject(const Container& container) {
    _tutorialManager = container.TryResolve<TutorialManager>();
    _audioManager = container.TryResolve<AudioManager>();
}

void ToggleSwitch::Awake() {
    Toggle::Awake();
    // Subscribed exactly once, however often the switch wakes.
    onValueChanged.RemoveListener(_backgroundListener);
    _backgroundListener = onValueChanged.AddListener([this](bool isOn) { ShowBackground(isOn); });
    // The listener hears only later changes, so the starting state has to be drawn once here.
    ShowBackground(IsOn());
}

void ToggleSwitch::ShowBackground(bool isOn) {
    if (Image* background = _background.Get()) {
        background->SetSprite(isOn ? _settings.SelectBackground : _settings.DeselectBackground);
    }
}

void ToggleSwitch::SetActive(bool isActive) {
    _isActive = isActive;
    if (GameObject* disable = _disable.Get()) {
        disable->SetActive(!isActive);
    }
    if (GameObject* active = _active.Get()) {
        active->SetActive(isActive);
    }
}

bool ToggleSwitch::IsLocked() const {
    return _tutorialManager &&
           _tutorialManager->IsLockByTutorial(GetGameObject(), _settings.IsIgnoreTutorial);
}

Transform& ToggleSwitch::EffectTransform() {
    return _settings.EffectTransform ? *_settings.EffectTransform : GetTransform();
}

void ToggleSwitch::PlayOneShot(const std::string& path) {
    if (_audioManager && !path.empty()) {
        _audioManager->PlayOneShot(path);
    }
}

void ToggleSwitch::OnPointerDown(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    Toggle::OnPointerDown(eventData);
    // An unusable switch still gets the base press handling; only the bounce is left out.
    if (_isActive && _settings.IsAnimated) {
        _effect.Press(EffectTransform(), _settings.Bounce);
    }
}

void ToggleSwitch::OnPointerUp(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    Toggle::OnPointerUp(eventData);
    if (_isActive && _settings.IsAnimated) {
        _effect.Release(EffectTransform(), _settings.Bounce);
    }
}

void ToggleSwitch::OnPointerClick(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    if (!_isActive) {
        // Returning before Toggle::OnPointerClick is what keeps the on/off state of an unusable
        // switch.
        onClickDeselect.Invoke();
        PlayOneShot(_settings.ClickDisableEffect);
        return;
    }
    Toggle::OnPointerClick(eventData);
    // IsOn is read after the base handler, so the sound matches the state the click led to: a
    // switch just turned on plays ClickOnEffect.
    PlayOneShot(IsOn() ? _settings.ClickOnEffect : _settings.ClickOffEffect);
}

void ToggleSwitch::OnDisable() {
    _effect.Kill();
    // A switch disabled in mid-press would otherwise come back at its pressed size. The bounce is
    // killed first so that it cannot write the scale again; the part's resting scale is taken to
    // be 1.
    EffectTransform().SetLocalScale(Vector3::One());
    Toggle::OnDisable();
}
