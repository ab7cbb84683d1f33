// The tutorial's big message: the presenter slides in beside a speech panel that swells open, the text
// changes with a flash, a hint pulses to say a tap moves on. A tap, or the time running out, advances the
// tutorial once everything has settled; a close message folds it away and advances once more. Everything
// runs on unscaled time, so it plays while the battle is paused.
#pragma once

#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/object_ref.h"
#include "platform/tween/sequence.h"

#include <string>

class Button;
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class TutorialManager;

class TutorBigMessage : public Popup, public PopupSetup::WithText {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        RectTransform* Girl = nullptr;    // the presenter; slides horizontally
        RectTransform* Message = nullptr; // the speech panel; scales from 0 to 1
        ::Text* Text = nullptr;
        ::Text* TapText = nullptr;
        ::CanvasGroup* TextCanvasGroup = nullptr;
        Image* TextEffect = nullptr;
        Button* Close = nullptr; // covers the popup
        float DelayShow = 0.1f;
        float GirlStartPosX = 0.0f; // anchored x out of view
        float GirlEndPosX = 0.0f;   // anchored x in view
        float GirlChangePosTime = 0.4f;
        float DelayShowMessage = 0.05f;
        float ShowMessageTime = 0.25f;
        float TextFadeTime = 0.2f;
        float TapTextDelayTime = 0.8f;
        float AutoCloseTime = 20.0f;
    };
    // Throws std::invalid_argument for a missing part or a negative time.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Show(const std::string& text) override;
    // A tap: advances the tutorial, but only once the message is in view and its text has settled.
    void Close() override;
    // Folds the message away; at the end the tutorial advances once more and the popup goes.
    void ClosePopup() override;

    bool IsShow() const { return _isShow; }
    // In view, shown and not changing its text: a tap now advances.
    bool IsSettled() const;
    const std::string& CurrentText() const;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void PlayShow(const std::string& text);
    void ChangeText(const std::string& text);
    void PlayTapHint();
    void Advance();
    void KillTweens();

    TutorialManager* _tutorialManager = nullptr;
    ObjectRef<RectTransform> _girl;
    ObjectRef<RectTransform> _message;
    ObjectRef<::Text> _text;
    ObjectRef<::Text> _tapText;
    ObjectRef<::CanvasGroup> _textCanvasGroup;
    ObjectRef<Image> _textEffect;
    ObjectRef<Button> _close;
    float _delayShow = 0.1f;
    float _girlStartPosX = 0.0f;
    float _girlEndPosX = 0.0f;
    float _girlChangePosTime = 0.4f;
    float _delayShowMessage = 0.05f;
    float _showMessageTime = 0.25f;
    float _textFadeTime = 0.2f;
    float _tapTextDelayTime = 0.8f;
    float _autoCloseTime = 20.0f;
    Sequence _showTween, _closeTween, _textTween, _tapTextTween;
    Tween _tapTextPulse; // the hint's breathing once it is back in view
    float _textEffectStartFade = 1.0f;
    float _time = 0.0f;
    bool _isShow = false;
};
