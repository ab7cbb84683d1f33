// The ring that shows a tower's firing or aura radius: grows in with a small overshoot, fades out, on
// unscaled time so it still animates while the battle is paused. It draws through a line renderer on its own
// object, in the field's local space, so the circle lies on the ground as an ellipse.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/vector2.h"

#include <vector>

class LineRenderer;

class TowerRadius : public Component {
public:
    // The look of a ring whose object brings no line renderer of its own: a line in the palette's fire-range
    // colour on the ground marks, thinner than the band its width keeps free inside the radius.
    static constexpr float DefaultWidthMultiplier = 0.12f;

    // Template values.
    void SetLook(float width, float thetaScale, float coefBloopRadius);

    void Set(float radius, bool show);
    void Show();
    void Close();

    // What the renderer draws: the ring (drawn at first use and redrawn when the radius changes), its scale
    // and its alpha factor.
    float Radius() const { return _radius; }
    float Width() const { return _width; }
    const std::vector<Vector2>& Points() const { return _points; }
    float Scale() const { return _scale; }
    float Alpha() const { return _alpha; }
    bool IsShown() const { return _isShown; }

    // Null until the ring is first shown or closed.
    const LineRenderer* Line() const { return _lineRenderer; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class Phase { Idle, Bloop, Settle, Fade };

    void DrawCircle();
    void StopAnimations() { _phase = Phase::Idle; }
    LineRenderer& EnsureLine();
    // The line follows the ring's scale and alpha.
    void ApplyToLine();

    LineRenderer* _lineRenderer = nullptr;
    Color _baseStartColor;
    Color _baseEndColor;

    float _width = 1.0f;
    float _thetaScale = 0.01f;
    float _coefBloopRadius = 1.15f;
    float _timeTweenWithoutBloop = 0.18f;
    float _timeTweenBloop = 0.1f;
    float _radius = 0.0f;
    std::vector<Vector2> _points;
    bool _isDrawn = false;
    float _drawnRadius = 0.0f;
    bool _colorsTaken = false; // the line's own colours, before the alpha factor dims them
    bool _isShown = false;
    Phase _phase = Phase::Idle;
    float _phaseTime = 0.0f;
    float _fromScale = 0.0f;
    float _fromAlpha = 0.0f;
    float _scale = 0.0f;
    float _alpha = 0.0f;
};
