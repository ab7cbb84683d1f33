// Aura rings.
#include "towers/aura_effect.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace {

// The curves hold one beat of the pulse; the ring keeps beating for as long as it is shown.
float Beat(const Curve& curve, float time) {
    // Repeat wraps the time into one curve length: on a curve 2 seconds long, second 5 reads the
    // curve at 1. A curve of zero length has nothing to wrap, so it gets the time unchanged.
    return curve.Evaluate(curve.Length() > 0.0f ? Mathf::Repeat(time, curve.Length()) : time);
}

} // namespace

void AuraEffect::Configure(const Settings& settings) {
    if (!settings.LineRenderer || !settings.Aura) {
        throw std::invalid_argument(
            fmt::format("AuraEffect on \"{}\": the line renderer and the pulsing transform are both needed",
                        GetGameObject().Name()));
    }
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(settings.ThetaScale > 0.0f && settings.ThetaScale <= 1.0f)) {
        throw std::invalid_argument(
            fmt::format("AuraEffect on \"{}\": ThetaScale must be above 0 and at most 1, got {}",
                        GetGameObject().Name(), settings.ThetaScale));
    }
    _lineRenderer = settings.LineRenderer;
    _radius = settings.Radius;
    _width = settings.Width;
    _thetaScale = settings.ThetaScale;
    _aura = settings.Aura;
    _alphaCurve = settings.AlphaCurve;
    _siveCurve = settings.SiveCurve;
}

void AuraEffect::Set(const std::vector<TowerController*>& towers) {
    if (towers.empty()) {
        GetGameObject().SetActive(false);
        return;
    }
    // A line without points has not been drawn yet. Half the width comes off _radius in that case
    // alone; taking it off at each call would shrink the ring every time.
    if (_lineRenderer->PositionCount() == 0) {
        _radius -= _width / 2.0f;
        DrawCircle();
    }
    RestartPulse();
    GetGameObject().SetActive(true);
}

// Drawn again whenever the radius changes, so a ring never shows a reach the aura no longer has.
void AuraEffect::Set(float radius) {
    // Half the width comes off so the outer edge meets the reach: radius 3 with width 0.2 is drawn
    // at 2.9.
    const float r = radius - _width / 2.0f;
    if (_lineRenderer->PositionCount() == 0 || r != _radius) {
        _radius = r;
        DrawCircle();
    }
    RestartPulse();
    GetGameObject().SetActive(true);
}

void AuraEffect::DrawCircle() {
    _lineRenderer->SetStartWidth(_width);
    _lineRenderer->SetEndWidth(_width);
    // A step of 0.25 gives four points, at 90, 180, 270 and 360 degrees. The upper limit of 1
    // checked in Configure keeps the count at one or more.
    const int count = static_cast<int>(1.0f / _thetaScale);
    std::vector<Vector3> points;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float theta = static_cast<float>(i + 1) * _thetaScale * 2.0f * Mathf::Pi;
        points.emplace_back(_radius * std::cos(theta), _radius * std::sin(theta), 0.0f);
    }
    _lineRenderer->SetPositions(std::move(points));
}

void AuraEffect::RestartPulse() {
    // Scale zero hides the pulsing part until the next Update reads the curve. The colour is read
    // back from the line so that Update can replace its alpha and keep the rest.
    _sizeVec = Vector3(0.0f, 0.0f, 1.0f);
    _aura->SetLocalScale(_sizeVec);
    _color = _lineRenderer->StartColor();
}

void AuraEffect::OnEnable() {
    _time = 0.0f;
}

void AuraEffect::Update() {
    _time += Time::UnscaledDeltaTime();
    const float s = Beat(_siveCurve, _time);
    _sizeVec = Vector3(s, s, 1.0f);
    _aura->SetLocalScale(_sizeVec);
    const Color color = _color.WithAlpha(Beat(_alphaCurve, _time));
    _lineRenderer->SetStartColor(color);
    _lineRenderer->SetEndColor(color);
}
