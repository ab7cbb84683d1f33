// A button with an optional confirm step (the first tap arms it, the second fires) and an optional long-press
// filter (a press held too long does nothing); a tap elsewhere disarms it, the end of a camera drag does not.
#pragma once

#include "core/button_bounce.h"

#include "platform/engine/object_ref.h"
#include "platform/ui/button.h"

#include <optional>
#include <string>

class AudioManager;
class CameraController;
class GameObject;
class Image;
class TutorialManager;

class ButtonExtension : public Button, public IUpdateSelectedHandler {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        float TimeToLongClick = -1.0f; // seconds; -1 is off
        bool WithConfirm = false;
        GameObject* ConfirmObject = nullptr; // shown while armed
        std::string ConfirmSprite;           // the icon while armed
        Image* Ico = nullptr;
        bool IsAnimated = true;
        Transform* EffectTransform = nullptr;
        ButtonBounceSettings Bounce;
        std::string ClickEffect;
        std::string ConfirmEffect;
        bool IsIgnoreTutorial = false;
    };
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // True without a confirm step, or while armed.
    bool isConfirmed() const { return !_settings.WithConfirm || _isConfirmed; }
    void SetIsConfirmed(bool confirmed);
    UiEvent<> onPreConfirm;
    UiEvent<> onDeselectPreConfirm;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsLocked() const;
    Transform& EffectTransform();
    void PerformClick();
    void Play(const std::string& path) const;

    TutorialManager* _tutorialManager = nullptr;
    CameraController* _cameraController = nullptr;
    AudioManager* _audioManager = nullptr;
    Settings _settings;
    ObjectRef<GameObject> _confirmObject;
    ObjectRef<Image> _ico;
    ButtonBounce _effect;
    std::optional<std::string> _normalSprite;
    float _timeClick = 0.0f;
    bool _isConfirmed = false;
};
