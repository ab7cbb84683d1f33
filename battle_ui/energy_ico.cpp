// The three looks of an energy unit and the pulse of the refilling one, on unscaled time.
#include "battle_ui/energy_ico.h"

#include "core/color_extensions.h"

#include "platform/engine/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

#include <limits>
#include <stdexcept>

// Switches one image between full, hidden and pulsing. The tween doubles as the refilling state:
// ShowRegen starts it, Show and Close complete it before setting their own look, and OnDisable
// kills it. Configure has to come before Awake, which derives the pulse's starting colour from the
// image.
void EnergyIco::Configure(const Settings& settings) {
    if (!settings.Ico) {
        throw std::invalid_argument("EnergyIco::Configure: the icon's image is needed");
    }
    _ico = settings.Ico;
    _fadeMax = settings.FadeMax;
    _fadeMin = settings.FadeMin;
    _timeToFade = settings.TimeToFade;
}

void EnergyIco::Awake() {
    if (Image* ico = _ico.Get()) {
        _fadeMaxColor = ColorExtensions::GetFadeColor(ico->GetColor(), _fadeMax);
    }
}

void EnergyIco::ShowRegen() {
    Image* ico = _ico.Get();
    if (!ico) {
        return;
    }
    ico->GetGameObject().SetActive(true);
    // Repeated calls leave a running pulse alone instead of restarting it from the bright end.
    if (_tween.IsActive()) {
        return;
    }
    ico->SetColor(_fadeMaxColor);
    const ObjectRef<Image> image(ico);
    // With the default values the alpha goes from 1.0 to 0.3 and back in 1.2 s. The loop count is
    // finite but lasts about 40 years at 0.6 s a loop.
    _tween = DoFade(*ico, _fadeMin, _timeToFade)
                 .SetLoops(std::numeric_limits<int>::max(), LoopType::Yoyo)
                 .SetUpdate(true)
                 .OnComplete([image] {
                     if (Image* done = image.Get()) {
                         done->SetColor(Color::White());
                     }
                 });
}

void EnergyIco::Show() {
    _tween.Complete();
    if (Image* ico = _ico.Get()) {
        ico->SetColor(Color::White());
        ico->GetGameObject().SetActive(true);
    }
}

void EnergyIco::Close() {
    _tween.Complete();
    if (Image* ico = _ico.Get()) {
        ico->GetGameObject().SetActive(false);
    }
}

bool EnergyIco::IsShown() const {
    const Image* ico = _ico.Get();
    return ico && ico->GetGameObject().ActiveSelf();
}

void EnergyIco::OnDisable() {
    _tween.Kill();
}
