// The pulsing ring of an aura: around an aura source it marks the aura's reach, around a covered tower it
// says the tower is strengthened. A line ring and a sprite whose scale and alpha pulse on unscaled time, so
// the pulse goes on while the battle is paused.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector3.h"

#include <vector>

class LineRenderer;
class TowerController;
class Transform;

class AuraEffect : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::LineRenderer* LineRenderer = nullptr;
        float Radius = 1.0f;         // the covered-tower ring's radius; an aura source's comes from its tower
        float Width = 1.0f;          // line width
        float ThetaScale = 0.01f;    // fraction of a turn between ring points
        ::Transform* Aura = nullptr; // the transform that pulses
        Curve AlphaCurve;            // seconds -> alpha of the line
        Curve SiveCurve;             // seconds -> scale of the pulsing transform
    };
    // Throws std::invalid_argument without a line or a pulsing transform, or with a theta scale outside
    // (0, 1].
    void Configure(const Settings& settings);

    // The covered-tower ring: shown while at least one aura covers the tower.
    void Set(const std::vector<TowerController*>& towers);
    // The aura-source ring, given the tower's aura radius; the line lies inside the radius.
    void Set(float radius);

    // Seconds the ring has been showing, on unscaled time.
    float Time() const { return _time; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void DrawCircle();
    void RestartPulse();

    LineRenderer* _lineRenderer = nullptr;
    float _radius = 1.0f;
    float _width = 1.0f;
    float _thetaScale = 0.01f;
    ::Transform* _aura = nullptr;
    Curve _alphaCurve;
    Curve _siveCurve;

    Color _color;
    Vector3 _sizeVec{0.0f, 0.0f, 1.0f};
    float _time = 0.0f;
};
