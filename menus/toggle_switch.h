// The game's on/off switch: a toggle with a press bounce, on/off backgrounds, click sounds, a usable flag
// (an unusable switch keeps its state and raises onClickDeselect), and the tutorial lock.
#pragma once

#include "core/button_bounce.h"

#include "platform/engine/object_ref.h"
#include "platform/ui/toggle.h"

#include <string>

class AudioManager;
class GameObject;
class Image;
class TutorialManager;

class ToggleSwitch : public Toggle {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        GameObject* Active = nullptr;  // shown while the switch is usable
        GameObject* Disable = nullptr; // shown while it is not
        Image* Background = nullptr;
        std::string SelectBackground;   // sprite while on
        std::string DeselectBackground; // sprite while off
        bool IsAnimated = true;
        Transform* EffectTransform = nullptr; // the part that bounces; the switch itself when none
        ButtonBounceSettings Bounce;
        std::string ClickOnEffect; // audio event paths; empty is silent
        std::string ClickOffEffect;
        std::string ClickDisableEffect;
        bool IsIgnoreTutorial = false;
    };
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Usable or not; not the same as on or off.
    void SetActive(bool isActive);
    bool IsActive() const { return _isActive; }
    // Raised when an unusable switch is clicked.
    UiEvent<> onClickDeselect;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    bool IsLocked() const;
    Transform& EffectTransform();
    void ShowBackground(bool isOn);
    void PlayOneShot(const std::string& path);

    TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr;
    Settings _settings;
    ObjectRef<GameObject> _active;
    ObjectRef<GameObject> _disable;
    ObjectRef<Image> _background;
    ButtonBounce _effect;
    UiEvent<bool>::ListenerId _backgroundListener = 0;
    bool _isActive = true;
};
