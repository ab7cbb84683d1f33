// The tutorial's small message: a panel that slides in from the side of the screen with a short hint, changes
// its text with a flash, and slides out and goes away when closed. Runs on unscaled time.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <string>

class CanvasGroup;
class Image;
class RectTransform;
class Text;

class TutorMessage : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        RectTransform* Message = nullptr; // the panel that slides
        ::Text* Text = nullptr;
        ::CanvasGroup* CanvasGroup = nullptr;
        Image* TextEffect = nullptr; // the flash behind the text when it changes
        float DelayShow = 0.0f;
        float FadeTime = 0.2f;
        float DelayShowMessage = 0.0f;
        float MessageStartPosX = 0.0f; // anchored x out of view
        float MessageEndPosX = 0.0f;   // anchored x in view
        float MessageChangePosTime = 0.35f;
        float TextFadeTime = 0.2f;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);

    void Show(const std::string& text);
    // Slides out; the panel is destroyed at the end, so the next message makes a new one.
    void Close();
    bool IsShow() const { return _isShow; }
    // Whether its show, close or text change is still playing.
    bool IsAnimating() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void PlayShow();
    void KillTweens();

    ObjectRef<RectTransform> _message;
    ObjectRef<::Text> _text;
    ObjectRef<::CanvasGroup> _canvasGroup;
    ObjectRef<Image> _textEffect;
    float _delayShow = 0.0f;
    float _fadeTime = 0.2f;
    float _delayShowMessage = 0.0f;
    float _messageStartPosX = 0.0f;
    float _messageEndPosX = 0.0f;
    float _messageChangePosTime = 0.35f;
    float _textFadeTime = 0.2f;
    Sequence _showTween, _closeTween, _textTween;
    float _textEffectStartFade = 1.0f;
    bool _isShow = false;
};
