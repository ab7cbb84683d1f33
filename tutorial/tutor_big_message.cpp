// The tutorial's big message: its show, text change, tap-away and close.
#include "tutorial/tutor_big_message.h"

#include "core/settings_checks.h"
#include "tutorial/tutor_text_change.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

#include <stdexcept>

namespace {

// The hint breathes between full and this alpha while the message waits for its tap.
constexpr float TapTextPulseAlpha = 0.45f;
// Seconds for one direction of the pulse; a full breath, down and back up, takes 1.4.
constexpr float TapTextPulseTime = 0.7f;

} // namespace

// Both checks come before the first assignment, so a rejected set of settings leaves the earlier
// values in place. The two presenter positions are not checked, as an anchored x may well be
// negative.
void TutorBigMessage::Configure(const Settings& settings) {
    constexpr std::string_view where = "TutorBigMessage::Configure";
    SettingsChecks::RequireParts(where, {{"Girl", settings.Girl},
                                         {"Message", settings.Message},
                                         {"Text", settings.Text},
                                         {"TapText", settings.TapText},
                                         {"TextCanvasGroup", settings.TextCanvasGroup},
                                         {"TextEffect", settings.TextEffect},
                                         {"Close", settings.Close}});
    SettingsChecks::RequireSeconds(where, {{"DelayShow", settings.DelayShow},
                                           {"GirlChangePosTime", settings.GirlChangePosTime},
                                           {"DelayShowMessage", settings.DelayShowMessage},
                                           {"ShowMessageTime", settings.ShowMessageTime},
                                           {"TextFadeTime", settings.TextFadeTime},
                                           {"TapTextDelayTime", settings.TapTextDelayTime},
                                           {"AutoCloseTime", settings.AutoCloseTime}});
    _girl = settings.Girl;
    _message = settings.Message;
    _text = settings.Text;
    _tapText = settings.TapText;
    _textCanvasGroup = settings.TextCanvasGroup;
    _textEffect = settings.TextEffect;
    _close = settings.Close;
    _delayShow = settings.DelayShow;
    _girlStartPosX = settings.GirlStartPosX;
    _girlEndPosX = settings.GirlEndPosX;
    _girlChangePosTime = settings.GirlChangePosTime;
    _delayShowMessage = settings.DelayShowMessage;
    _showMessageTime = settings.ShowMessageTime;
    _textFadeTime = settings.TextFadeTime;
    _tapTextDelayTime = settings.TapTextDelayTime;
    _autoCloseTime = settings.AutoCloseTime;
}

void TutorBigMessage::Inject(const Container& container) {
    Popup::Inject(container);
    _tutorialManager = &container.Resolve<TutorialManager>();
}

void TutorBigMessage::Awake() {
    Popup::Awake();
    // Configure assigns the parts together after checking them all, so testing one of them is
    // enough to tell whether it ran.
    if (!_girl) {
        throw std::logic_error("TutorBigMessage on \"" + GetGameObject().Name() + "\" was not configured");
    }
    // Taken before any flash has changed the image's alpha; each later text change gets this value
    // to work with.
    _textEffectStartFade = _textEffect->GetColor().a;
    _close->onClick.AddListener([this] { Close(); });
}

// The sequences hold callbacks that capture this object, so none may keep running once it is
// disabled.
void TutorBigMessage::OnDisable() {
    Popup::OnDisable();
    KillTweens();
}

// The hint's own tweens are left out on purpose of the test: a tap counts as soon as the text has
// settled, even if the hint has not appeared yet.
bool TutorBigMessage::IsSettled() const {
    return _isShow && !_showTween.IsActive() && !_closeTween.IsActive() && !_textTween.IsActive();
}

const std::string& TutorBigMessage::CurrentText() const {
    return _text->GetText();
}

// Opens the message, or only swaps the text if it is already up. Either way the auto-close clock
// starts again.
void TutorBigMessage::Show(const std::string& text) {
    _time = 0.0f;
    // Has to read _isShow before PlayShow sets it: the flash object is active for a change of text
    // and off for the first one.
    _textEffect->GetGameObject().SetActive(_isShow);
    if (_isShow) {
        ChangeText(text);
        return;
    }
    _text->SetColor(_text->GetColor().WithAlpha(0.0f));
    _tapText->SetColor(_tapText->GetColor().WithAlpha(0.0f));
    PlayShow(text);
}

void TutorBigMessage::PlayShow(const std::string& text) {
    RectTransform& girl = *_girl;
    girl.SetAnchoredPosition({_girlStartPosX, girl.AnchoredPosition().y});
    _message->GetTransform().SetLocalScale({0.0f, 0.0f, 1.0f});
    _textCanvasGroup->SetAlpha(0.0f);
    // A closing sequence still under way would end by destroying the popup, so it must be stopped
    // before the message opens again.
    _showTween.Kill();
    _closeTween.Kill();
    _isShow = true;
    _showTween = Sequence::Create();
    // With the default times the text change starts at 0.1 s, the presenter arrives at 0.5 and the
    // panel is open at 0.8. The last callback resets the clock, so the time limit counts from the
    // open panel and not from the call.
    _showTween.AppendInterval(_delayShow)
        .AppendCallback([this, text] { ChangeText(text); })
        .Append(DoAnchorPos(girl, {_girlEndPosX, girl.AnchoredPosition().y}, _girlChangePosTime))
        .AppendInterval(_delayShowMessage)
        .Append(DoScale(_message->GetTransform(), 1.0f, _showMessageTime))
        .Join(DoFade(*_textCanvasGroup, 1.0f, _showMessageTime))
        .AppendCallback([this] { _time = 0.0f; })
        .SetUpdate(true);
}

// The old hint fade and pulse both drive the same alpha as the new sequence, so they are killed
// first. With the defaults the hint fades out in 0.2 s, waits 0.8, fades in for 0.2, and the pulse
// begins at 1.2 s.
void TutorBigMessage::ChangeText(const std::string& text) {
    _tapTextTween.Kill();
    _tapTextPulse.Kill();
    Text& tapText = *_tapText;
    _tapTextTween = Sequence::Create();
    _tapTextTween.Append(DoFade(tapText, 0.0f, _textFadeTime))
        .AppendInterval(_tapTextDelayTime)
        .Append(DoFade(tapText, 1.0f, _textFadeTime))
        .AppendCallback([this] { PlayTapHint(); })
        .SetUpdate(true);
    _textTween.Kill();
    _textTween = TutorTextChange::Play(*_text, *_textEffect, _textEffectStartFade, text, _textFadeTime);
}

// Loops without end, so it cannot be a step inside the hint's sequence; it has its own handle,
// through which ChangeText and KillTweens stop it.
void TutorBigMessage::PlayTapHint() {
    _tapTextPulse = DoFade(*_tapText, TapTextPulseAlpha, TapTextPulseTime);
    _tapTextPulse.SetLoops(-1, LoopType::Yoyo).SetUpdate(true);
}

void TutorBigMessage::Update() {
    _time += Time::UnscaledDeltaTime();
    // If the limit passes while something is still moving, Close returns without resetting the
    // clock, so it is tried again each frame until the message settles.
    if (_time >= _autoCloseTime) {
        Close();
    }
}

// Shared by the button and the time limit. It leaves the message on screen; folding it away is the
// work of ClosePopup.
void TutorBigMessage::Close() {
    if (!IsSettled()) {
        return;
    }
    // A step with no message of its own leaves this one on screen: its clock starts again, so it does not
    // advance the tutorial on every following frame.
    _time = 0.0f;
    Advance();
}

void TutorBigMessage::ClosePopup() {
    // A repeated call must not restart the folding, which would put off the final advance.
    if (_closeTween.IsActive()) {
        return;
    }
    _showTween.Kill();
    _closeTween.Kill();
    // Cleared at the start of the folding, so IsSettled turns false and a tap meanwhile cannot
    // advance the tutorial a second time.
    _isShow = false;
    _closeTween = Sequence::Create();
    _closeTween.Append(DoScale(_message->GetTransform(), 0.0f, _showMessageTime))
        .Join(DoFade(*_textCanvasGroup, 0.0f, _showMessageTime))
        .Append(DoAnchorPos(*_girl, {_girlStartPosX, _girl->AnchoredPosition().y}, _girlChangePosTime))
        .AppendCallback([this] {
            // Gone first, so a big message of the next step opens a fresh popup instead of this one.
            DestroyPopup();
            Advance();
        })
        .SetUpdate(true);
}

// A message opened after the tutorial is over (a developer tool, a layout check) has no step to move on to.
void TutorBigMessage::Advance() {
    if (!_tutorialManager->IsComplite()) {
        _tutorialManager->NextStep();
    }
}

// Covers each tween handle of the class; a new one has to be added here to stop with the object.
void TutorBigMessage::KillTweens() {
    _showTween.Kill();
    _closeTween.Kill();
    _textTween.Kill();
    _tapTextTween.Kill();
    _tapTextPulse.Kill();
}
