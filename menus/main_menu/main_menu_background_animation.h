// The main menu's background: every now and then one of its dark lights, chosen at random, is lit.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <vector>

class MainMenuBackgroundLight;

class MainMenuBackgroundAnimation : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        std::vector<MainMenuBackgroundLight*> Lights;
        float TimeToLightMin = 0.3f; // seconds between two lights, both ends included
        float TimeToLightMax = 1.2f;
    };
    // Throws std::invalid_argument for a missing light or a bad interval.
    void Configure(const Settings& settings);

protected:
    void Update() override;

private:
    std::vector<ObjectRef<MainMenuBackgroundLight>> _lights;
    std::vector<MainMenuBackgroundLight*> _lightsDisabe;
    float _timeToLightMin = 0.3f;
    float _timeToLightMax = 1.2f;
    float _timer = 0.0f;
};
