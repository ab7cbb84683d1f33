// The game's usual button: a press bounce, click sounds, a usable/unusable look, and the tutorial lock.
#pragma once

#include "core/button_bounce.h"

#include "platform/engine/object_ref.h"
#include "platform/ui/button.h"

#include <string>

class AudioManager;
class Image;
class Text;
class TutorialManager;

class ButtonCustom : public Button {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Image* Background = nullptr;
        std::string NormalBackground; // sprite while usable
        std::string CloseBackground;  // sprite while unusable
        ::Text* Text = nullptr;
        bool IsAnimated = true;
        Transform* EffectTransform = nullptr; // the part that bounces; the button itself when none
        ButtonBounceSettings Bounce;
        std::string ClickEffect; // audio event paths; empty is silent
        std::string ClickDisableEffect;
        bool IsIgnoreTutorial = false;
    };
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // An unusable button still takes clicks: they raise onDisableClick instead of onClick.
    void SetActive(bool isActive);
    bool IsActive() const { return _isActive; }
    ::Text* Text() const { return _text.Get(); }
    UiEvent<> onDisableClick;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    bool IsLocked() const;
    Transform& EffectTransform();

    TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr;
    Settings _settings;
    ObjectRef<Image> _background;
    ObjectRef<::Text> _text;
    ButtonBounce _effect;
    bool _isActive = true;
};
