// Picking the next light: only a dark one is lit; with all of them lit the animation waits for one to go out.
#include "menus/main_menu/main_menu_background_animation.h"

#include "menus/main_menu/main_menu_background_light.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/random.h"
#include "platform/engine/time.h"

#include <cmath>
#include <stdexcept>

void MainMenuBackgroundAnimation::Configure(const Settings& settings) {
    if (!(settings.TimeToLightMin >= 0.0f) || !(settings.TimeToLightMax >= settings.TimeToLightMin) ||
        !std::isfinite(settings.TimeToLightMax)) {
        throw std::invalid_argument(
            "MainMenuBackgroundAnimation::Configure: the time between lights must be a "
            "finite interval from 0 up");
    }
    _lights.clear();
    for (MainMenuBackgroundLight* light : settings.Lights) {
        if (!light) {
            throw std::invalid_argument("MainMenuBackgroundAnimation::Configure: a light is missing");
        }
        _lights.emplace_back(light);
    }
    _timeToLightMin = settings.TimeToLightMin;
    _timeToLightMax = settings.TimeToLightMax;
}

void MainMenuBackgroundAnimation::Update() {
    _timer -= Time::UnscaledDeltaTime();
    if (_timer >= 0.0f) {
        return;
    }
    _lightsDisabe.clear();
    for (const ObjectRef<MainMenuBackgroundLight>& ref : _lights) {
        MainMenuBackgroundLight* light = ref.Get();
        if (light && !light->GetGameObject().ActiveSelf()) {
            _lightsDisabe.push_back(light);
        }
    }
    if (_lightsDisabe.empty()) {
        return; // every light is lit: try again next frame
    }
    Random& random = Random::Global();
    const int index = random.Range(0, static_cast<int>(_lightsDisabe.size()));
    _lightsDisabe[static_cast<std::size_t>(index)]->GetGameObject().SetActive(true);
    // Value() reaches both 0 and 1, so both ends of the interval can come up.
    _timer = _timeToLightMin + (_timeToLightMax - _timeToLightMin) * random.Value();
}
