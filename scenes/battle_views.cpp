// Battle field views. Road pieces are chosen per field cell by the sides the road leaves through; arrows and
// trees pick their look from where they stand.
#include "scenes/battle_views.h"

#include "battle/enemy_level_database_settings.h"
#include "battle/isometric_math.h"
#include "battle/road_controller.h"
#include "battle/road_direction_piece.h"
#include "battle/tree_randomizer.h"
#include "battle_ui/camera_bounds_2d.h"
#include "battle_ui/camera_controller.h"
#include "scenes/art/art_field.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/math/mathf.h"
#include "platform/engine/resources.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

constexpr int GrassMargin = 6;              // field cells of grass beyond the outermost road or tile
constexpr float DecorationFootprint = 0.3f; // field units from a decoration's foot to its edge, at scale 1
constexpr float TileHalfSize = 1.0f;        // a build tile covers two field units each way
constexpr int TileSweepSteps = 16;          // samples along a moving platform's glide

SpriteRenderer& AddSprite(GameObject& object, const std::string& id, int layer) {
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSpriteId(id);
    renderer.SetSortingLayer(layer);
    return renderer;
}

using Cell = std::pair<int, int>;

Cell CellOf(Vector2 point) {
    return {static_cast<int>(std::floor(point.x)), static_cast<int>(std::floor(point.y))};
}

int SideTowards(Cell from, Cell to) {
    if (to.first > from.first) {
        return 1;
    }
    if (to.first < from.first) {
        return 2;
    }
    return to.second > from.second ? 4 : 8;
}

// The cells a road passes through, in walking order, one per field unit along its axis-aligned segments.
std::vector<Cell> RoadCells(const RoadSettings& road) {
    std::vector<Cell> cells;
    for (std::size_t i = 0; i + 1 < road.Checkpoints.size(); ++i) {
        const Vector2 from = road.Checkpoints[i];
        const Vector2 to = road.Checkpoints[i + 1];
        const int steps =
            static_cast<int>(std::ceil(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y))));
        for (int step = 0; step <= steps; ++step) {
            const float t = steps == 0 ? 0.0f : static_cast<float>(step) / static_cast<float>(steps);
            const Cell cell = CellOf(Vector2::Lerp(from, to, t));
            if (cells.empty() || cells.back() != cell) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// How far a decoration's picture rises above its foot, in field units along the screen's up direction.
float DecorationHeight(const std::string& kind) {
    if (kind.starts_with("tree")) {
        return 1.6f;
    }
    if (kind == "reeds") {
        return 0.7f;
    }
    return 0.45f; // bushes and rocks
}

// Every cell a road passes through.
std::set<Cell> PathCells(const EnemyLevelDatabaseSettings& level) {
    std::set<Cell> cells;
    for (const RoadSettings& road : level.Roads) {
        for (const Cell& cell : RoadCells(road)) {
            cells.insert(cell);
        }
    }
    return cells;
}

// A decoration keeps off the roads and the build tiles: its footprint (a square about a tree's trunk and
// crown wide) may touch neither a road cell nor the ground a tile covers or glides over.
bool Blocks(const DecorationSettings& decoration, const std::set<Cell>& paths,
            const EnemyLevelDatabaseSettings& level) {
    const float scale = std::max(decoration.Scale, 0.0f);
    const float reach = DecorationFootprint * scale;
    const Vector2 at = decoration.Position;
    // On screen a decoration rises straight up from its foot, over the field points (x + t, y + t) up to
    // its height: a tree just in front of a tile hides the tile under its crown.
    const float height = DecorationHeight(decoration.Kind) * scale;
    const auto onTile = [&](Vector2 tile) {
        for (float t = 0.0f; t <= height; t += 0.1f) {
            if (std::abs(at.x + t - tile.x) < TileHalfSize + reach &&
                std::abs(at.y + t - tile.y) < TileHalfSize + reach) {
                return true;
            }
        }
        return false;
    };
    for (const BuildTileSettings& tile : level.Tiles) {
        const Vector2 home{tile.X, tile.Y};
        // A moving platform sweeps the ground between its two ends.
        const Vector2 end = tile.IsMovable ? tile.Move.Target : home;
        for (int step = 0; step <= TileSweepSteps; ++step) {
            if (onTile(Vector2::Lerp(home, end, static_cast<float>(step) / TileSweepSteps))) {
                return true;
            }
        }
    }
    const Cell low = CellOf(at - Vector2{reach, reach});
    const Cell high = CellOf(at + Vector2{reach, reach});
    for (int x = low.first; x <= high.first; ++x) {
        for (int y = low.second; y <= high.second; ++y) {
            if (paths.contains({x, y})) {
                return true;
            }
        }
    }
    return false;
}

void AddGround(GameObject& field, const EnemyLevelDatabaseSettings& level) {
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool any = false;
    auto include = [&](Vector2 p) {
        const Cell c = CellOf(p);
        minX = any ? std::min(minX, c.first) : c.first;
        minY = any ? std::min(minY, c.second) : c.second;
        maxX = any ? std::max(maxX, c.first) : c.first;
        maxY = any ? std::max(maxY, c.second) : c.second;
        any = true;
    };
    for (const RoadSettings& road : level.Roads) {
        for (const Vector2 p : road.Checkpoints) {
            include(p);
        }
    }
    for (const BuildTileSettings& tile : level.Tiles) {
        include({tile.X, tile.Y});
    }
    GameObject& ground = field.CreateChild("Ground");
    for (int x = minX - GrassMargin; x <= maxX + GrassMargin; ++x) {
        for (int y = minY - GrassMargin; y <= maxY + GrassMargin; ++y) {
            GameObject& cell = ground.CreateChild("Grass");
            cell.GetTransform().SetLocalPosition(
                {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
            AddSprite(cell, Art::GrassId, FieldLayers::Ground);
        }
    }
}

void AddRoads(GameObject& field, const EnemyLevelDatabaseSettings& level) {
    GameObject& pieces = field.CreateChild("RoadPieces");
    for (const RoadSettings& road : level.Roads) {
        const std::vector<Cell> cells = RoadCells(road);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            int sides = 0;
            if (i > 0) {
                sides |= SideTowards(cells[i], cells[i - 1]);
            }
            if (i + 1 < cells.size()) {
                sides |= SideTowards(cells[i], cells[i + 1]);
            }
            // The two ends run straight out of the field along their own segment.
            if (i == 0 || i + 1 == cells.size()) {
                sides |= (sides & 3) ? 3 : 12;
            }
            GameObject& piece = pieces.CreateChild("RoadPiece");
            piece.GetTransform().SetLocalPosition(
                {static_cast<float>(cells[i].first) + 0.5f, static_cast<float>(cells[i].second) + 0.5f});
            AddSprite(piece, Art::RoadPieceId(road.IsWater, sides), FieldLayers::Road);
        }
    }
}

// A road arrow points along the road it lies on: the segment it sits on, or the one leaving the corner it
// marks.
class RoadArrowView : public Component {
protected:
    void Awake() override {
        _piece = GetComponent<RoadDirectionPiece>();
        _renderer = GetComponent<SpriteRenderer>();
        const ::Transform* directions = GetTransform().Parent();
        const RoadController* road =
            directions && directions->Parent()
                ? directions->Parent()->GetGameObject().GetComponent<RoadController>()
                : nullptr;
        if (!_piece || !_renderer || !road) {
            throw std::logic_error("RoadArrowView on \"" + GetGameObject().Name() +
                                   "\" needs an arrow piece and a sprite, under a road's directions");
        }
        _renderer->SetSpriteId(
            Art::RoadArrowId(SectorAlong(road->Road(), GetTransform().LocalPosition().XY())));
    }
    void LateUpdate() override { _renderer->SetColor(Color::White().WithAlpha(_piece->Alpha())); }

private:
    static int SectorAlong(const std::vector<Vector2>& road, Vector2 at) {
        constexpr float Near = 0.01f;
        for (std::size_t i = 0; i + 1 < road.size(); ++i) {
            const Vector2 from = road[i];
            const Vector2 to = road[i + 1];
            const Vector2 along = to - from;
            const float length = along.Magnitude();
            if (length <= 0.0f || Vector2::Distance(at, to) < Near) {
                continue;
            }
            const float t = Vector2::Dot(at - from, along) / (length * length);
            if (t >= 0.0f && t <= 1.0f && Vector2::Distance(from + along * t, at) < Near) {
                const int angle = IsometricMath::GetAngleBetween(from, to);
                return Mathf::RoundToInt(static_cast<float>(angle) / 45.0f) % 8;
            }
        }
        return 0;
    }

    RoadDirectionPiece* _piece = nullptr;
    SpriteRenderer* _renderer = nullptr;
};

// Every road shares one arrow template: the view works out which way each piece points.
const Template& RoadArrowTemplate() {
    static const std::string name = "road_arrow";
    if (!Resources::Contains(name)) {
        Resources::Register(Template{
            name, HashCode(name), [](GameObject& root) {
                root.AddComponent<RoadDirectionPiece>();
                AddSprite(root, Art::RoadArrowId(0), FieldLayers::RoadMarks).SetColor(Color::Clear());
                root.AddComponent<RoadArrowView>();
            }});
    }
    return Resources::Load(name);
}

// A lit arrow brightens at once, holds while the runner passes, then fades.
Curve RoadArrowFade() {
    return Curve({{0.0f, 0.0f}, {0.12f, 1.0f}, {0.45f, 1.0f}, {0.9f, 0.0f}});
}

void AddRoadArrows(GameObject& field) {
    Transform* roads = field.GetTransform().Find("Roads");
    if (!roads) {
        return;
    }
    const Template& arrow = RoadArrowTemplate();
    for (const Transform* child : roads->Children()) {
        if (RoadController* road = child->GetGameObject().GetComponent<RoadController>()) {
            road->SetDirectionPieces(&arrow, &arrow, &arrow);
            road->SetDirectionAnimation(3.0f, 10.0f, RoadArrowFade());
        }
    }
}

// A fixed scatter in [0, 1) by position, so a level's wood looks the same every time it is played.
float Scatter(Vector2 point, std::uint32_t salt) {
    std::uint32_t h = static_cast<std::uint32_t>(std::lround(point.x * 64.0f)) * 0x9e3779b9u ^
                      static_cast<std::uint32_t>(std::lround(point.y * 64.0f)) * 0x85ebca6bu ^
                      salt * 0xc2b2ae35u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

// A tree takes one of the tree looks and a shade of its own, tinted further by its randomizer's colour once
// that has been drawn.
class TreeView : public Component {
protected:
    void Start() override {
        SpriteRenderer* renderer = GetComponent<SpriteRenderer>();
        if (!renderer) {
            throw std::logic_error("TreeView on \"" + GetGameObject().Name() + "\" needs a sprite renderer");
        }
        const Vector2 at = GetTransform().LocalPosition().XY();
        const std::vector<std::string> looks = Art::TreeIds();
        // Mostly round crowns, some poplars, a few darker.
        const float pick = Scatter(at, 1);
        renderer->SetSpriteId(looks[pick < 0.6f ? 0 : pick < 0.85f ? 1 : 2]);
        const float shade = 0.88f + 0.12f * Scatter(at, 2);
        Color color{shade, shade, shade, 1.0f};
        if (const TreeRandomizer* randomizer = GetComponent<TreeRandomizer>()) {
            const Color tint = randomizer->SpriteColor();
            color = {color.r * tint.r, color.g * tint.g, color.b * tint.b, tint.a};
        }
        renderer->SetColor(color);
    }
};

} // namespace

CameraController& BuildBattleCamera(Scene& scene, const EnemyLevelDatabaseSettings& level) {
    const CameraBoundsSettings& settings = level.CameraBounds;
    GameObject& object = scene.CreateGameObject("Camera");
    object.GetTransform().SetLocalPosition({settings.Position.x, settings.Position.y, -10.0f});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(settings.Size);
    CameraBounds2D& bounds = object.AddComponent<CameraBounds2D>();
    bounds.scaleBound = settings.ScaleBound;
    bounds.offset = settings.Offset;
    CameraController& controller = object.AddComponent<CameraController>();
    controller.SetBounds(bounds);
    controller.SetZoomLimits(settings.MinZoom, settings.MaxZoom);
    return controller;
}

void AddFieldViews(GameObject& field, const EnemyLevelDatabaseSettings& level) {
    AddGround(field, level);
    AddRoads(field, level);
    AddRoadArrows(field);
    if (Transform* tiles = field.GetTransform().Find("Tiles")) {
        for (std::size_t i = 0; i < level.Tiles.size(); ++i) {
            if (Transform* tile = tiles->Find("Tile" + std::to_string(i))) {
                AddSprite(tile->GetGameObject(),
                          level.Tiles[i].IsMovable ? Art::MovingTileId : Art::BuildTileId,
                          FieldLayers::Tiles);
            }
        }
    }
    if (Transform* decorations = field.GetTransform().Find("Decorations")) {
        const std::set<Cell> paths = PathCells(level);
        for (std::size_t i = 0; i < level.Decorations.size() && i < decorations->Children().size(); ++i) {
            GameObject& decoration = decorations->Children()[i]->GetGameObject();
            if (Blocks(level.Decorations[i], paths, level)) {
                decoration.SetActive(false);
                continue;
            }
            AddSprite(decoration, Art::DecorationId(level.Decorations[i].Kind), FieldLayers::Units);
            if (level.Decorations[i].Kind == "tree") {
                decoration.AddComponent<TreeView>();
            }
        }
    }
}
