// The went-wrong notice.
#include "menus/error_log_controller.h"

#include "core/localized_text.h"
#include "services/audio_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/services/localization.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

#include <stdexcept>

// Shows a failure message whose opacity follows a curve, then switches its own object off.
// ShowWentWrong needs Configure and Inject to have run; it rewinds the clock and activates the
// object, and Update moves the clock and the alpha on until the curve has run out.
void ErrorLogController::Configure(const Settings& settings) {
    if (!settings.Text || !settings.CanvasGroup) {
        throw std::invalid_argument("ErrorLogController on \"" + GetGameObject().Name() +
                                    "\": the text and the canvas group are needed");
    }
    _text = settings.Text;
    _canvasGroup = settings.CanvasGroup;
    _alphaCurve = settings.AlphaCurve;
    _wentWrong = settings.WentWrong;
    _sound = settings.Sound;
}

void ErrorLogController::Inject(const Container& container) {
    _audioManager = &container.Resolve<AudioManager>();
    _localization = container.TryResolve<Localization>();
}

void ErrorLogController::ShowWentWrong() {
    _text->SetText(Translated(_localization, _wentWrong));
    // Rewinding here makes a call during a running notice start the fade again.
    _time = 0.0f;
    _maxTime = _alphaCurve.Length();
    // The first alpha is set before the object is activated, so the notice does not appear with
    // the value its last run ended on.
    _canvasGroup->SetAlpha(_alphaCurve.Evaluate(0.0f));
    GetGameObject().SetActive(true);
    if (!_sound.empty()) {
        _audioManager->PlayOneShot(_sound);
    }
}

void ErrorLogController::Update() {
    _time += Time::UnscaledDeltaTime();
    _canvasGroup->SetAlpha(_alphaCurve.Evaluate(_time));
    // With a curve of 2 seconds, a clock at 1.99 stays shown and a step of 0.02 takes it to 2.01,
    // which hides it.
    if (_time > _maxTime) {
        GetGameObject().SetActive(false);
    }
}
