// The movement of a moving build tile: with "isMove" on it glides to its far end, with it off back home,
// at battle speed. Setting off locks the tile's move control and coming to rest unlocks it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector2.h"

class TileTower;

class TileMoveAnimation : public Component {
public:
    // Editor values; the home end is where the tile stands when it wakes.
    struct Settings {
        Vector2 Target;        // local position of the far end
        float Duration = 2.0f; // seconds for one way
    };
    // Throws std::invalid_argument for a duration that is not a positive number of seconds.
    void Configure(const Settings& settings);

    bool IsMove() const { return _isMove; }
    void SetIsMove(bool isMove) { _isMove = isMove; }
    bool IsTravelling() const { return _travelling; }
    // 0 at home, 1 at the far end.
    float Progress() const { return _progress; }

protected:
    void Awake() override;
    void Update() override;

private:
    TileTower* _tile = nullptr;
    Vector2 _home;
    Vector2 _target;
    float _duration = 2.0f;
    float _progress = 0.0f;
    bool _isMove = false;
    bool _travelling = false;
};
