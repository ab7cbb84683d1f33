// ButtonCustom: press handlers that honour the tutorial lock and the usable flag.
#include "core/button_custom.h"

#include "services/audio_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

// Turns pointer events into the base button's handling, a bounce and a click sound, with the
// tutorial lock checked first in each handler. Configure and Inject supply the settings and the
// optional managers; without a TutorialManager nothing is locked, and without an AudioManager no
// sound plays. SetActive decides whether a click goes to the base class or to onDisableClick.
void ButtonCustom::Configure(const Settings& settings) {
    _settings = settings;
    _background = settings.Background;
    _text = settings.Text;
}

void ButtonCustom::Inject(const Container& container) {
    _tutorialManager = container.TryResolve<TutorialManager>();
    _audioManager = container.TryResolve<AudioManager>();
}

bool ButtonCustom::IsLocked() const {
    return _tutorialManager &&
           _tutorialManager->IsLockByTutorial(GetGameObject(), _settings.IsIgnoreTutorial);
}

Transform& ButtonCustom::EffectTransform() {
    return _settings.EffectTransform ? *_settings.EffectTransform : GetTransform();
}

void ButtonCustom::SetActive(bool isActive) {
    _isActive = isActive;
    if (Image* background = _background.Get()) {
        background->SetSprite(isActive ? _settings.NormalBackground : _settings.CloseBackground);
    }
}

void ButtonCustom::OnPointerDown(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    Button::OnPointerDown(eventData);
    if (_settings.IsAnimated && _isActive) {
        _effect.Press(EffectTransform(), _settings.Bounce);
    }
}

void ButtonCustom::OnPointerUp(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    Button::OnPointerUp(eventData);
    if (_settings.IsAnimated && _isActive) {
        _effect.Release(EffectTransform(), _settings.Bounce);
    }
}

void ButtonCustom::OnPointerClick(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    if (_isActive) {
        Button::OnPointerClick(eventData);
        if (_audioManager) {
            _audioManager->PlayOneShot(_settings.ClickEffect);
        }
        return;
    }
    // Locked and unusable differ: a locked button swallows the click, an unusable one still
    // answers it.
    onDisableClick.Invoke();
    if (_audioManager) {
        _audioManager->PlayOneShot(_settings.ClickDisableEffect);
    }
}

void ButtonCustom::OnDisable() {
    _effect.Kill();
    // A killed bounce can stop halfway, say at scale 0.9, so the scale is put back to 1 for the
    // next time the button is shown.
    EffectTransform().SetLocalScale(Vector3::One());
    Button::OnDisable();
}
