// Tower radius ring.
#include "towers/tower_radius.h"

#include "core/info_palette.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/time.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"

#include <cmath>

// The tower shows and closes its ring before the ring's object first wakes, so the line is found on first
// use.
LineRenderer& TowerRadius::EnsureLine() {
    if (_lineRenderer) {
        return *_lineRenderer;
    }
    _lineRenderer = GetComponent<LineRenderer>();
    // A line already on the object keeps its own colours, width multiplier and sorting layer;
    // these defaults go only to a line made here.
    if (!_lineRenderer) {
        _lineRenderer = &GetGameObject().AddComponent<LineRenderer>();
        _lineRenderer->SetStartColor(InfoPalette::Current().FireRange);
        _lineRenderer->SetEndColor(InfoPalette::Current().FireRange);
        _lineRenderer->SetWidthMultiplier(DefaultWidthMultiplier);
        _lineRenderer->SetSortingLayer(FieldLayers::GroundMarks);
    }
    return *_lineRenderer;
}

// Call before Set: the width enters the radius there, and DrawCircle skips a rebuild while the
// radius is unchanged, so a new look alone does not redraw a drawn ring.
void TowerRadius::SetLook(float width, float thetaScale, float coefBloopRadius) {
    _width = width;
    _thetaScale = thetaScale;
    _coefBloopRadius = coefBloopRadius;
}

void TowerRadius::Set(float radius, bool show) {
    // Half the stroke lies on either side of the line, so the ring's outer edge falls on the given
    // radius: 3 with a width of 0.2 puts the line at 2.9.
    _radius = radius - _width / 2.0f;
    _scale = 0.0f;
    if (_isDrawn) {
        DrawCircle(); // an aura changed the radius of a ring already drawn
    }
    if (show) {
        Show();
    }
}

// Drawn at first use and again whenever the radius has changed since.
void TowerRadius::DrawCircle() {
    if (_isDrawn && _drawnRadius == _radius) {
        return;
    }
    _isDrawn = true;
    _drawnRadius = _radius;
    LineRenderer& line = EnsureLine();
    // Taken once, before ApplyToLine first writes faded colours back to the line; reading them
    // again later would multiply the fade in twice.
    if (!_colorsTaken) {
        _colorsTaken = true;
        _baseStartColor = line.StartColor();
        _baseEndColor = line.EndColor();
    }
    line.SetUseWorldSpace(false);
    line.SetLoop(true);
    line.SetStartWidth(_width);
    line.SetEndWidth(_width);
    // The step is a fraction of a full turn: 0.25 gives 4 points, at 90, 180, 270 and 360 degrees,
    // and the loop joins the last to the first. It must be above 0, and above 1 it leaves no
    // points.
    const int count = static_cast<int>(1.0f / _thetaScale);
    _points.clear();
    _points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float theta = static_cast<float>(i + 1) * _thetaScale * 2.0f * Mathf::Pi;
        _points.push_back({_radius * std::cos(theta), _radius * std::sin(theta)});
    }
    ApplyToLine();
}

// Scales a copy, so _points stays at full size and rounding does not build up from frame to frame.
void TowerRadius::ApplyToLine() {
    std::vector<Vector3> positions;
    positions.reserve(_points.size());
    for (const Vector2 point : _points) {
        positions.emplace_back(point.x * _scale, point.y * _scale, 0.0f);
    }
    LineRenderer& line = EnsureLine();
    line.SetPositions(std::move(positions));
    line.SetStartColor(_baseStartColor.WithAlpha(_baseStartColor.a * _alpha));
    line.SetEndColor(_baseEndColor.WithAlpha(_baseEndColor.a * _alpha));
}

void TowerRadius::Show() {
    DrawCircle();
    GetGameObject().SetActive(true);
    _isShown = true;
    // Restarting from the current scale and colour keeps a half-finished close from flickering.
    _phase = Phase::Bloop;
    _phaseTime = 0.0f;
    _fromScale = _scale;
    _fromAlpha = _alpha;
}

// The object stays active because Update has to run the fade; it is switched off when the fade
// ends. The scale is left alone, so the ring fades at its current size.
void TowerRadius::Close() {
    DrawCircle();
    _isShown = false;
    _phase = Phase::Fade;
    _phaseTime = 0.0f;
    _fromAlpha = _alpha;
}

void TowerRadius::Update() {
    if (_phase == Phase::Idle) {
        return;
    }
    // Unscaled time keeps the ring moving while the game is paused or sped up.
    _phaseTime += Time::UnscaledDeltaTime();
    switch (_phase) {
    case Phase::Bloop: {
        const float t = Mathf::Clamp01(_phaseTime / _timeTweenWithoutBloop);
        // Grows past full size for Settle to bring back: from 0 with a coefficient of 1.1, the
        // scale is 0.55 halfway, 1.1 at the end, then 1.
        _scale = Mathf::LerpUnclamped(_fromScale, _coefBloopRadius, t);
        _alpha = Mathf::LerpUnclamped(_fromAlpha, 1.0f, t);
        if (t >= 1.0f) {
            _phase = Phase::Settle;
            _phaseTime = 0.0f;
        }
        break;
    }
    case Phase::Settle: {
        const float t = Mathf::Clamp01(_phaseTime / _timeTweenBloop);
        _scale = Mathf::LerpUnclamped(_coefBloopRadius, 1.0f, t);
        if (t >= 1.0f) {
            _phase = Phase::Idle;
        }
        break;
    }
    case Phase::Fade: {
        const float t = Mathf::Clamp01(_phaseTime / _timeTweenWithoutBloop);
        _alpha = Mathf::LerpUnclamped(_fromAlpha, 0.0f, t);
        if (t >= 1.0f) {
            _phase = Phase::Idle;
            // The next Show then grows the ring from nothing.
            _scale = 0.0f;
            GetGameObject().SetActive(false);
        }
        break;
    }
    case Phase::Idle:
        break;
    }
    ApplyToLine();
}

void TowerRadius::OnDisable() {
    StopAnimations();
}
