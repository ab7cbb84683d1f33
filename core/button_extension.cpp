// ButtonExtension: arming and disarming, the long-press filter and the click they guard.
#include "core/button_extension.h"

#include "battle_ui/camera_controller.h"
#include "services/audio_manager.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"

// Passes a click through the tutorial lock and the interactable check, then the hold time, then
// the confirm step in PerformClick, which fires onClick only on the second tap. OnPointerDown
// zeroes the hold time, OnUpdateSelected adds to it and OnPointerClick judges it. SetIsConfirmed
// is the single place that changes the armed state; enabling, disabling, a confirmed click and a
// tap elsewhere all go through it to disarm.
void ButtonExtension::Configure(const Settings& settings) {
    _settings = settings;
    _confirmObject = settings.ConfirmObject;
    _ico = settings.Ico;
}

void ButtonExtension::Inject(const Container& container) {
    _tutorialManager = container.TryResolve<TutorialManager>();
    _cameraController = container.TryResolve<CameraController>();
    _audioManager = container.TryResolve<AudioManager>();
}

bool ButtonExtension::IsLocked() const {
    return _tutorialManager &&
           _tutorialManager->IsLockByTutorial(GetGameObject(), _settings.IsIgnoreTutorial);
}

Transform& ButtonExtension::EffectTransform() {
    return _settings.EffectTransform ? *_settings.EffectTransform : GetTransform();
}

void ButtonExtension::Play(const std::string& path) const {
    if (_audioManager) {
        _audioManager->PlayOneShot(path);
    }
}

void ButtonExtension::SetIsConfirmed(bool confirmed) {
    if (!_settings.WithConfirm) {
        return;
    }
    // Raised only on a change, and before _isConfirmed is written, so a listener that asks
    // isConfirmed() still gets the old state.
    if (confirmed != _isConfirmed) {
        (confirmed ? onPreConfirm : onDeselectPreConfirm).Invoke();
    }
    _isConfirmed = confirmed;
    if (Image* ico = _ico.Get()) {
        // The icon's own sprite is saved once, before the first write over it, and put back on
        // every disarm.
        if (!_normalSprite) {
            _normalSprite = ico->GetSprite();
        }
        ico->SetSprite(confirmed ? _settings.ConfirmSprite : *_normalSprite);
    }
    if (GameObject* confirmObject = _confirmObject.Get()) {
        confirmObject->SetActive(confirmed);
    }
}

void ButtonExtension::OnEnable() {
    Button::OnEnable();
    SetIsConfirmed(false);
}

void ButtonExtension::OnDisable() {
    SetIsConfirmed(false);
    _effect.Kill();
    Button::OnDisable();
}

void ButtonExtension::Update() {
    if (IsLocked() || !_settings.WithConfirm || !Input::GetMouseButtonUp(0)) {
        return;
    }
    const bool cameraDragged = _cameraController && _cameraController->IsCameraChangePos();
    const EventSystem* events = EventSystem::Current();
    // While this button is the selected object a release does not disarm it, which lets the tap
    // that arms it stand.
    const bool selected = events && events->CurrentSelectedGameObject() == &GetGameObject();
    if (!cameraDragged && !selected) {
        SetIsConfirmed(false);
    }
}

void ButtonExtension::OnPointerDown(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    Button::OnPointerDown(eventData);
    if (_settings.TimeToLongClick > 0.0f) {
        _timeClick = 0.0f;
    }
    if (_settings.IsAnimated) {
        _effect.Press(EffectTransform(), _settings.Bounce);
    }
}

void ButtonExtension::OnPointerUp(PointerEventData& eventData) {
    if (IsLocked()) {
        return;
    }
    Button::OnPointerUp(eventData);
    if (_settings.IsAnimated) {
        _effect.Release(EffectTransform(), _settings.Bounce);
    }
}

void ButtonExtension::OnUpdateSelected(BaseEventData&) {
    if (_settings.TimeToLongClick > 0.0f) {
        _timeClick += Time::UnscaledDeltaTime();
    }
}

void ButtonExtension::OnPointerClick(PointerEventData& eventData) {
    if (IsLocked() || !IsInteractable()) {
        return;
    }
    (void)eventData;
    if (_settings.TimeToLongClick <= 0.0f) {
        PerformClick();
        return;
    }
    // With a limit of 0.5 s, a hold of 0.3 s clicks and one of 0.5 s or more does nothing. The
    // hold is summed in unscaled time, so a changed time scale does not alter it.
    if (_timeClick < _settings.TimeToLongClick) {
        PerformClick();
    }
    _timeClick = 0.0f;
}

void ButtonExtension::PerformClick() {
    if (!_settings.WithConfirm) {
        onClick.Invoke();
        Play(_settings.ClickEffect);
        return;
    }
    if (_isConfirmed) {
        // onClick runs while the button is still armed; the disarm follows, so the next tap arms
        // it again.
        onClick.Invoke();
        SetIsConfirmed(false);
        Play(_settings.ConfirmEffect);
    } else {
        SetIsConfirmed(true);
        Play(_settings.ClickEffect);
    }
}
