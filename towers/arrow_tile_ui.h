// The bobbing arrow over the selected empty build tile, shared by all tiles of the field.
#pragma once

#include "platform/engine/component.h"
#include "platform/tween/sequence.h"

class TileTower;
class Transform;

class ArrowTileUI : public Component {
public:
    // Editor values.
    struct Settings {
        ::Transform* Arrow = nullptr; // the part that bobs
        float ArrowEndPosY = -0.5f;   // local units
        float TimeToEndPos = 0.1f;    // seconds each way
    };
    // Throws std::invalid_argument without an arrow or for a negative time.
    void Configure(const Settings& settings);

    // Moves under the tile, to its origin, and bobs once.
    void Set(TileTower& tile);

protected:
    void OnDisable() override;

private:
    ::Transform* _arrow = nullptr;
    float _arrowEndPosY = -0.5f;
    float _timeToEndPos = 0.1f;
    Sequence _arrowTween;
};
