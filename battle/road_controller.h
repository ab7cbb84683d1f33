// One road of the battle field: the polyline of checkpoints enemies walk, the side lanes handed to enemies
// entering it, and the running arrows that announce where the next wave comes from.
#pragma once

#include "platform/di/instantiator.h"
#include "platform/engine/component.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/math/vector2.h"

#include <optional>
#include <vector>

class RoadDirectionPiece;
struct Template;

class RoadController : public Component {
public:
    void Inject(const Container& container) override;

    // Scene values. The active children of checkpoints, in child order, are the road's points; arrow pieces
    // are made under directions. A piece template left out makes no pieces of that kind.
    void SetCheckpoints(::Transform& checkpoints) { _checkpoints = &checkpoints; }
    void SetDirections(::Transform& directions) { _directions = &directions; }
    void SetOffsets(float offsetMax, float offsetDelta, int noRepeatOffsetCount);
    void SetDirectionPieces(const Template* dirLineC, const Template* dirLineH, const Template* dirLineV);
    void SetDirectionAnimation(float timeDeltaDirAnimation, float dirSpeed, Curve curve);

    // Field coordinates of the checkpoints.
    const std::vector<Vector2>& Road() const { return _road; }
    // A sideways offset for a new enemy: a lane none of the last few enemies got, with a little jitter.
    float GetUnitOffset();
    void ShowDir();
    void CloseDir() { _showDirAnimation = false; }

    const std::vector<float>& Offsets() const { return _offsets; }
    const std::vector<RoadDirectionPiece*>& DirectionPieces() const { return _directionPiece; }
    bool IsShowDir() const { return _showDirAnimation; }

protected:
    void Awake() override;
    void Update() override;

private:
    void CreateOffsets();
    void CreateDirectionPieces();
    void CreatePiece(const Template* templ, Vector2 position);

    std::optional<Instantiator> _instantiator;
    ::Transform* _checkpoints = nullptr;
    ::Transform* _directions = nullptr;
    float _offsetMax = 1.0f;
    float _offsetDelta = 0.25f;
    int _noRepeatOffsetCount = 3;
    const Template* _dirLineC = nullptr;
    const Template* _dirLineH = nullptr;
    const Template* _dirLineV = nullptr;
    float _timeDeltaDirAnimation = 3.0f;
    float _dirSpeed = 10.0f;
    Curve _curve;

    std::vector<Vector2> _road;
    std::vector<float> _offsets;
    std::vector<float> _repeat;
    std::vector<RoadDirectionPiece*> _directionPiece;
    std::vector<float> _indexesDir;
    float _indexDirTime = 0.0f;
    bool _showDirAnimation = false;
};
