// One light of the main menu's background: lit by the background animation, it follows its alpha curve and
// goes out by itself when the curve falls back to nothing.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/object_ref.h"

class Image;

class MainMenuBackgroundLight : public Component {
public:
    // Editor values; set before the object wakes. The curve must rise above 0 right after time 0, or the
    // light goes out on its first frame.
    struct Settings {
        ::Image* Image = nullptr;
        Curve AlphaCurve;
    };
    // Throws std::invalid_argument for a missing image.
    void Configure(const Settings& settings);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    ObjectRef<::Image> _image;
    Curve _curve;
    float _time = 0.0f;
};
