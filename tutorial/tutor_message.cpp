// The tutorial's small message: its slide in and out and its text change.
#include "tutorial/tutor_message.h"

#include "core/settings_checks.h"
#include "tutorial/tutor_text_change.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <stdexcept>

// Slides a hint panel in, changes its text and slides it out again, destroying the object at the
// end. Configure has to run before Awake, which throws if the parts are not set. Show starts the
// slide only when the panel is not already up, but restarts the text change on each call; Close
// stops whatever is playing and runs the way out. The three sequences have separate handles, so
// IsAnimating can watch them and a newer animation can kill the one it replaces.
void TutorMessage::Configure(const Settings& settings) {
    constexpr std::string_view where = "TutorMessage::Configure";
    SettingsChecks::RequireParts(where, {{"Message", settings.Message},
                                         {"Text", settings.Text},
                                         {"CanvasGroup", settings.CanvasGroup},
                                         {"TextEffect", settings.TextEffect}});
    SettingsChecks::RequireSeconds(where, {{"DelayShow", settings.DelayShow},
                                           {"FadeTime", settings.FadeTime},
                                           {"DelayShowMessage", settings.DelayShowMessage},
                                           {"MessageChangePosTime", settings.MessageChangePosTime},
                                           {"TextFadeTime", settings.TextFadeTime}});
    _message = settings.Message;
    _text = settings.Text;
    _canvasGroup = settings.CanvasGroup;
    _textEffect = settings.TextEffect;
    _delayShow = settings.DelayShow;
    _fadeTime = settings.FadeTime;
    _delayShowMessage = settings.DelayShowMessage;
    _messageStartPosX = settings.MessageStartPosX;
    _messageEndPosX = settings.MessageEndPosX;
    _messageChangePosTime = settings.MessageChangePosTime;
    _textFadeTime = settings.TextFadeTime;
}

void TutorMessage::Awake() {
    if (!_message) {
        throw std::logic_error("TutorMessage on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // Read before a text change can alter the flash's alpha, and passed to each change afterwards.
    _textEffectStartFade = _textEffect->GetColor().a;
}

void TutorMessage::OnDisable() {
    KillTweens();
}

bool TutorMessage::IsAnimating() const {
    return _showTween.IsActive() || _closeTween.IsActive() || _textTween.IsActive();
}

void TutorMessage::Show(const std::string& text) {
    // The flash marks a change of text; the first text arrives with the slide.
    _textEffect->GetGameObject().SetActive(_isShow);
    // Comes after the flash has been switched, because PlayShow sets the flag that the switch
    // reads.
    if (!_isShow) {
        PlayShow();
    }
    _textTween.Kill();
    _textTween = TutorTextChange::Play(*_text, *_textEffect, _textEffectStartFade, text, _textFadeTime);
}

void TutorMessage::PlayShow() {
    RectTransform& message = *_message;
    message.SetAnchoredPosition({_messageStartPosX, message.AnchoredPosition().y});
    _canvasGroup->SetAlpha(0.0f);
    _showTween.Kill();
    // Calling off a running close also calls off its final callback, so the object is not
    // destroyed under the new text.
    _closeTween.Kill();
    _isShow = true;
    _showTween = Sequence::Create();
    // With the default times the panel fades in over 0.2 s and then slides for 0.35, 0.55 in all.
    _showTween.AppendInterval(_delayShow)
        .Append(DoFade(*_canvasGroup, 1.0f, _fadeTime))
        .AppendInterval(_delayShowMessage)
        .Append(DoAnchorPos(message, {_messageEndPosX, message.AnchoredPosition().y}, _messageChangePosTime))
        .SetUpdate(true);
}

void TutorMessage::Close() {
    // The slide in and the slide out move the same panel, so the first must stop before the second
    // starts.
    KillTweens();
    // Cleared before the exit plays, so a Show during it takes the PlayShow path and brings the
    // panel back.
    _isShow = false;
    RectTransform& message = *_message;
    _closeTween = Sequence::Create();
    _closeTween
        .Append(
            DoAnchorPos(message, {_messageStartPosX, message.AnchoredPosition().y}, _messageChangePosTime))
        .Append(DoFade(*_canvasGroup, 0.0f, _fadeTime))
        .AppendCallback([this] { GameObject::Destroy(GetGameObject()); })
        .SetUpdate(true);
}

void TutorMessage::KillTweens() {
    _showTween.Kill();
    _closeTween.Kill();
    _textTween.Kill();
}
