// A background light's life: dark and inactive until lit, then its curve until it fades out.
#include "menus/main_menu/main_menu_background_light.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/ui/image.h"

#include <stdexcept>

// Activating the object starts a light: OnEnable rewinds the clock, Update sets the image's alpha
// from the curve, and at 0 or below the object deactivates itself, which makes it available to the
// background animation again.
void MainMenuBackgroundLight::Configure(const Settings& settings) {
    if (!settings.Image) {
        throw std::invalid_argument("MainMenuBackgroundLight::Configure: the light's image is needed");
    }
    _image = settings.Image;
    _curve = settings.AlphaCurve;
}

void MainMenuBackgroundLight::Awake() {
    if (Image* image = _image.Get()) {
        image->SetColor(image->GetColor().WithAlpha(0.0f));
    }
    GetGameObject().SetActive(false);
}

void MainMenuBackgroundLight::OnEnable() {
    _time = 0.0f;
}

void MainMenuBackgroundLight::Update() {
    // Time advances before the curve is read, so a first frame of 0.02 s samples the curve at
    // 0.02, not at 0.
    _time += Time::UnscaledDeltaTime();
    const float alpha = _curve.Evaluate(_time);
    if (Image* image = _image.Get()) {
        image->SetColor(image->GetColor().WithAlpha(alpha));
    }
    if (alpha <= 0.0f) {
        GetGameObject().SetActive(false);
    }
}
