// Battle field views. Road pieces are chosen per field cell by the sides the road leaves through.
#include "scenes/battle_views.h"

#include "battle/enemy_level_database_settings.h"
#include "battle_ui/camera_bounds_2d.h"
#include "battle_ui/camera_controller.h"
#include "scenes/art/art_field.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr int GrassMargin = 6; // field cells of grass beyond the outermost road or tile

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
        for (std::size_t i = 0; i < level.Decorations.size() && i < decorations->Children().size(); ++i) {
            AddSprite(decorations->Children()[i]->GetGameObject(),
                      Art::DecorationId(level.Decorations[i].Kind), FieldLayers::Units);
        }
    }
}
