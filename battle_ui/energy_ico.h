// One unit of energy on an energy panel: full, empty, or refilling (a slow pulse).
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/object_ref.h"
#include "platform/tween/tween.h"

class Image;

class EnergyIco : public Component {
public:
    struct Settings {
        Image* Ico = nullptr;
        float FadeMax = 1.0f;
        float FadeMin = 0.3f;
        float TimeToFade = 0.6f;
    };
    // Set before the object wakes; throws std::invalid_argument without an image.
    void Configure(const Settings& settings);

    void ShowRegen();
    void Show();
    void Close();

    bool IsShown() const;
    bool IsRegen() const { return _tween.IsActive(); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    ObjectRef<Image> _ico;
    float _fadeMax = 1.0f;
    float _fadeMin = 0.3f;
    float _timeToFade = 0.6f;
    Color _fadeMaxColor = Color::White();
    Tween _tween;
};
