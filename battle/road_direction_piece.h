// One arrow of a road's direction trail: lit by a passing runner, it fades along the road's curve in real
// time, so arrows keep running while the battle is paused.
#pragma once

#include "platform/engine/component.h"

class Curve;

class RoadDirectionPiece : public Component {
public:
    void Init(const Curve& curve);
    void Show();
    bool IsActive() const;

    // What the renderer draws.
    float Alpha() const { return _alpha; }

protected:
    void Update() override;

private:
    const Curve* _curve = nullptr;
    float _time = 0.0f;
    float _alpha = 0.0f;
};
