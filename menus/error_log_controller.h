// The went-wrong notice: a short line telling the player that something failed (an advert that would not
// show), faded in and out along a designer curve on unscaled time.
#pragma once

#include "core/localization_terms.h"

#include "platform/engine/component.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/object_ref.h"

#include <string>

class Localization;
class AudioManager;
class CanvasGroup;
class Text;

class ErrorLogController : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::Text* Text = nullptr;
        ::CanvasGroup* CanvasGroup = nullptr;
        Curve AlphaCurve; // alpha over seconds; the notice hides after its last key
        std::string WentWrong{Terms::ErrorWentWrong}; // the notice's term
        std::string Sound;                            // audio event path; empty is silent
    };
    // Throws std::invalid_argument for a missing text or canvas group.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void ShowWentWrong();

protected:
    void Update() override;

private:
    AudioManager* _audioManager = nullptr;
    const Localization* _localization = nullptr;
    ObjectRef<::Text> _text;
    ObjectRef<::CanvasGroup> _canvasGroup;
    Curve _alphaCurve;
    std::string _wentWrong;
    std::string _sound;
    float _time = 0.0f;
    float _maxTime = 0.0f;
};
