// Roads: checkpoints, lanes and direction arrows.
#include "battle/road_controller.h"

#include "battle/isometric_math.h"
#include "battle/road_direction_piece.h"

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/math/random.h"
#include "platform/engine/template.h"
#include "platform/engine/time.h"

#include <algorithm>
#include <stdexcept>

// Builds a road from its checkpoints, hands out side lanes and sends arrow runners along it. Scene
// values must be set before Awake, which collects the points first and then lays out lanes and
// arrow pieces. GetUnitOffset draws from those lanes and remembers the recent ones. ShowDir only
// resets the runner state; Update then moves the runners over the piece list in unscaled time and
// shows the pieces they reach.
void RoadController::Inject(const Container& container) {
    _instantiator.emplace(container);
}

void RoadController::SetOffsets(float offsetMax, float offsetDelta, int noRepeatOffsetCount) {
    _offsetMax = offsetMax;
    _offsetDelta = offsetDelta;
    _noRepeatOffsetCount = noRepeatOffsetCount;
}

void RoadController::SetDirectionPieces(const Template* dirLineC, const Template* dirLineH,
                                        const Template* dirLineV) {
    _dirLineC = dirLineC;
    _dirLineH = dirLineH;
    _dirLineV = dirLineV;
}

void RoadController::SetDirectionAnimation(float timeDeltaDirAnimation, float dirSpeed, Curve curve) {
    _timeDeltaDirAnimation = timeDeltaDirAnimation;
    _dirSpeed = dirSpeed;
    _curve = std::move(curve);
}

void RoadController::Awake() {
    if (!_checkpoints) {
        throw std::invalid_argument("RoadController \"" + GetGameObject().Name() +
                                    "\": no checkpoints are set");
    }
    _road.reserve(30);
    _indexesDir.reserve(10);
    for (const ::Transform* child : _checkpoints->Children()) {
        if (child->GetGameObject().ActiveSelf()) {
            _road.push_back(child->LocalPosition().XY());
        }
    }
    CreateOffsets();
    CreateDirectionPieces();
}

void RoadController::CreateOffsets() {
    _offsets.clear();
    // The negated test also catches NaN, which a plain "<= 0" would let through.
    if (!(_offsetDelta > 0.0f)) {
        // Without a lane spacing the lanes would never end; everyone walks the middle.
        Log::Warning("Road \"{}\": lane spacing {} is not above 0, enemies walk one lane",
                     GetGameObject().Name(), _offsetDelta);
        _offsets.push_back(0.0f);
    } else {
        float sum = 0.0f;
        float next = 0.0f;
        while (true) {
            _offsets.push_back(next);
            // Lanes are added as 0 and then in pairs, plus before minus. With a maximum of 1 and a
            // spacing of 0.25 the limit is 0.75, so the loop stops after adding -1, with 9 lanes.
            if (sum > _offsetMax - _offsetDelta) {
                break;
            }
            sum += _offsetDelta;
            _offsets.push_back(sum);
            next = -sum;
        }
    }
    // With as many lanes barred as there are lanes, no lane could ever be drawn.
    const int lanes = static_cast<int>(_offsets.size());
    if (_noRepeatOffsetCount >= lanes) {
        Log::Warning("Road \"{}\": {} lanes cannot keep {} recent lanes free; keeping {}",
                     GetGameObject().Name(), lanes, _noRepeatOffsetCount, lanes - 1);
        _noRepeatOffsetCount = lanes - 1;
    }
    // One extra place, because GetUnitOffset adds the new lane before it drops the oldest.
    _repeat.reserve(static_cast<std::size_t>(std::max(_noRepeatOffsetCount, 0)) + 1);
}

float RoadController::GetUnitOffset() {
    Random& random = Random::Global();
    const int lanes = static_cast<int>(_offsets.size());
    float lane = 0.0f;
    // Draws again while the lane is in the recent list. The loop can end because CreateOffsets
    // keeps that list shorter than the number of lanes. Exact float comparison works since _repeat
    // holds copies of _offsets values.
    do {
        lane = _offsets[static_cast<std::size_t>(random.Range(0, lanes))];
    } while (std::find(_repeat.begin(), _repeat.end(), lane) != _repeat.end());
    _repeat.push_back(lane);
    if (static_cast<int>(_repeat.size()) > _noRepeatOffsetCount) {
        _repeat.erase(_repeat.begin());
    }
    // Half a spacing either way lets neighbouring lanes meet without overlapping. The clamp holds
    // the outermost ones on the road: lane 1 with jitter 0.1 stays at 1.
    const float jitter = random.Range(-_offsetDelta / 2.0f, _offsetDelta / 2.0f);
    return Mathf::Clamp(lane + jitter, -_offsetMax, _offsetMax);
}

void RoadController::CreateDirectionPieces() {
    for (std::size_t i = 0; i + 1 < _road.size(); ++i) {
        const Vector2 from = _road[i];
        const Vector2 to = _road[i + 1];
        // Inner checkpoints get a corner piece; the road's first and last points get none.
        if (i > 0) {
            CreatePiece(_dirLineC, from);
        }
        const int angle = IsometricMath::GetAngleBetween(from, to);
        const Template* straight = angle != 0 && angle != 180 ? _dirLineV : _dirLineH;
        const float dx = to.x - from.x;
        const float dy = to.y - from.y;
        // Length is taken along x unless the segment has no x extent. From (0,0) to (6,0), n is 6
        // and pieces stand at x 2, 3 and 4.
        const float length = dx != 0.0f ? Mathf::Abs(dx) : Mathf::Abs(dy);
        const int n = static_cast<int>(length);
        // One piece per field unit, the first two and the last unit of the segment left free.
        for (int j = 2; j < n - 1; ++j) {
            const float step = static_cast<float>(j);
            const float count = static_cast<float>(n);
            CreatePiece(straight, from + Vector2(dx * step / count, dy * step / count));
        }
    }
}

void RoadController::CreatePiece(const Template* templ, Vector2 position) {
    if (!templ || !_directions) {
        return;
    }
    GameObject& copy = _instantiator->Instantiate(*templ, _directions, false);
    RoadDirectionPiece* piece = copy.GetComponent<RoadDirectionPiece>();
    if (!piece) {
        throw std::invalid_argument("RoadController \"" + GetGameObject().Name() + "\": arrow template \"" +
                                    templ->Name + "\" has no RoadDirectionPiece");
    }
    copy.GetTransform().SetLocalPosition(Vector3(position));
    // The piece keeps a pointer to _curve, so this controller must outlive its pieces.
    piece->Init(_curve);
    // Pieces are stored in road order, which lets Update use a runner's position as an index.
    _directionPiece.push_back(piece);
}

void RoadController::ShowDir() {
    _showDirAnimation = true;
    // -1 marks a free slot, so runners left from an earlier showing are dropped.
    std::fill(_indexesDir.begin(), _indexesDir.end(), -1.0f);
    _indexDirTime = _timeDeltaDirAnimation; // the first runner starts on the next frame
}

void RoadController::Update() {
    if (!_showDirAnimation) {
        return;
    }
    const float dt = Time::UnscaledDeltaTime();
    _indexDirTime += dt;
    if (_indexDirTime > _timeDeltaDirAnimation) {
        _indexDirTime = 0.0f;
        // Finished runners' slots are reused, so the list grows only when more runners are under
        // way than before.
        auto freeSlot = std::find(_indexesDir.begin(), _indexesDir.end(), -1.0f);
        if (freeSlot != _indexesDir.end()) {
            *freeSlot = 0.0f;
        } else {
            _indexesDir.push_back(0.0f);
        }
    }
    const int last = static_cast<int>(_directionPiece.size()) - 1;
    for (float& position : _indexesDir) {
        if (position == -1.0f) {
            continue;
        }
        position += _dirSpeed * dt;
        // Positions count pieces, not field units: at speed 10 a runner passes ten pieces a
        // second.
        const int k = Mathf::RoundToInt(position);
        if (k > last) {
            // The others move on next frame.
            position = -1.0f;
            return;
        }
        RoadDirectionPiece& piece = *_directionPiece[static_cast<std::size_t>(k)];
        // A runner can round to the same piece for several frames; without this test Show would
        // restart its fade each time.
        if (!piece.IsActive()) {
            piece.Show();
        }
    }
}
