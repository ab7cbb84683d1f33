// The battle field's own views in a real level: road arrows point the way their road runs and show only while
// lit, and the trees of a level come in more than one look, the same each time the level loads.
#include "battle/enemy_level_database_settings.h"
#include "battle/road_controller.h"
#include "battle/road_direction_piece.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "scenes/art/art_field.h"
#include "scenes/battle_scene.h"
#include "scenes/game_runtime.h"
#include "tests/support/temp_dir.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class BattleViews : public testing::Test {
protected:
    void SetUp() override { EventManager::Clear(); }

    // The battle of the named level, loaded and running.
    Scene& Load(GameRuntime& runtime, const std::string& name) {
        const auto& levels = runtime.Content().Campaign.Levels;
        const auto level =
            std::find_if(levels.begin(), levels.end(), [&](const auto& l) { return l.Name == name; });
        EXPECT_NE(level, levels.end()) << name;
        EXPECT_TRUE(runtime.LoadBattle(*level, 600));
        return *runtime.GetEngine().ActiveScene();
    }

    std::vector<RoadController*> Roads(Scene& scene) {
        std::vector<RoadController*> roads;
        if (GameObject* parent = scene.Find("Field/Roads")) {
            for (Transform* child : parent->GetTransform().Children()) {
                if (auto* road = child->GetGameObject().GetComponent<RoadController>()) {
                    roads.push_back(road);
                }
            }
        }
        return roads;
    }

    std::vector<std::string> TreeLooks(Scene& scene) {
        std::vector<std::string> looks;
        if (GameObject* decorations = scene.Find("Field/Decorations")) {
            for (Transform* child : decorations->GetTransform().Children()) {
                // Trees left out for standing on a road or a tile are never drawn.
                if (child->GetGameObject().Name() == "tree" && child->GetGameObject().ActiveSelf()) {
                    looks.push_back(child->GetGameObject().GetComponent<SpriteRenderer>()->SpriteId());
                }
            }
        }
        return looks;
    }

    TempDir data;
};

// The sector of a field direction, 45 degrees each, sector 0 along +x.
int SectorOf(Vector2 direction) {
    const float degrees = std::atan2(direction.y, direction.x) * 57.29578f;
    return static_cast<int>(std::lround((degrees < 0.0f ? degrees + 360.0f : degrees) / 45.0f)) % 8;
}

TEST_F(BattleViews, EveryRoadArrowPointsTowardsTheNextOneAndShowsOnlyWhileLit) {
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    Scene& scene = Load(runtime, "level_04");
    const std::vector<RoadController*> roads = Roads(scene);
    ASSERT_FALSE(roads.empty());
    for (RoadController* road : roads) {
        road->CloseDir();
        const std::vector<RoadDirectionPiece*>& pieces = road->DirectionPieces();
        ASSERT_GT(pieces.size(), 2u) << road->GetGameObject().Name();
        for (RoadDirectionPiece* piece : pieces) {
            piece->Show();
        }
        runtime.GetEngine().RunFrames(6); // 0.1 s: brightening
        // Pieces follow the road in walking order, so each one's neighbour ahead lies the way it should
        // point, round corners too.
        for (std::size_t k = 0; k + 1 < pieces.size(); ++k) {
            const Vector2 ahead = pieces[k + 1]->GetTransform().LocalPosition().XY() -
                                  pieces[k]->GetTransform().LocalPosition().XY();
            const auto* arrow = pieces[k]->GetComponent<SpriteRenderer>();
            ASSERT_NE(arrow, nullptr);
            EXPECT_EQ(arrow->SpriteId(), Art::RoadArrowId(SectorOf(ahead)))
                << road->GetGameObject().Name() << " piece " << k;
            EXPECT_GT(arrow->GetColor().a, 0.3f) << "a lit arrow shows";
        }
    }
    runtime.GetEngine().RunFrames(90); // past the fade
    for (RoadController* road : roads) {
        for (const RoadDirectionPiece* piece : road->DirectionPieces()) {
            EXPECT_FALSE(piece->IsActive()) << "an arrow goes once its fade has run";
        }
    }
}

TEST_F(BattleViews, TreesComeInSeveralLooksAndKeepThemFromLoadToLoad) {
    std::vector<std::string> first;
    {
        GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
        Scene& scene = Load(runtime, "level_10");
        runtime.GetEngine().RunFrames(2);
        first = TreeLooks(scene);
    }
    ASSERT_GE(first.size(), 4u);
    const std::vector<std::string> known = Art::TreeIds();
    for (const std::string& look : first) {
        EXPECT_NE(std::find(known.begin(), known.end(), look), known.end()) << look;
    }
    EXPECT_GT(std::set<std::string>(first.begin(), first.end()).size(), 1u) << "one stamp for every tree";

    EventManager::Clear();
    GameRuntime again({data.Path(), TD_CONTENT_DIR, 11});
    Scene& scene = Load(again, "level_10");
    again.GetEngine().RunFrames(2);
    EXPECT_EQ(TreeLooks(scene), first) << "a level's wood looks the same whatever the seed";
}

// No tree, bush or rock stands on a road or a build tile, in any level; those the content puts there are
// left out.
TEST_F(BattleViews, DecorationsKeepOffRoadsAndBuildTiles) {
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    const auto levels = runtime.Content().Campaign.Levels;
    for (const auto& level : levels) {
        EventManager::Clear();
        Scene& scene = Load(runtime, level.Name);
        GameObject* decorations = scene.Find("Field/Decorations");
        ASSERT_NE(decorations, nullptr) << level.Name;
        std::set<std::pair<int, int>> roadCells;
        for (const auto& road : level.Roads) {
            for (std::size_t i = 0; i + 1 < road.Checkpoints.size(); ++i) {
                const Vector2 from = road.Checkpoints[i];
                const Vector2 to = road.Checkpoints[i + 1];
                for (int step = 0; step <= 200; ++step) {
                    const Vector2 p = Vector2::Lerp(from, to, static_cast<float>(step) / 200.0f);
                    roadCells.insert({static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))});
                }
            }
        }
        int shown = 0;
        for (const Transform* child : decorations->GetTransform().Children()) {
            if (!child->GetGameObject().ActiveSelf()) {
                continue;
            }
            ++shown;
            const Vector2 at = child->LocalPosition().XY();
            // On screen: the decoration's picture, from its foot up (a tree about 1.5 world units, anything
            // else at least a third of one), stays out of every tile's diamond (two field units each way),
            // wherever a moving tile glides.
            const float rise = child->GetGameObject().Name().starts_with("tree") ? 1.5f : 0.35f;
            const Vector2 foot = FieldProjection().Apply(at);
            for (const auto& tile : level.Tiles) {
                const Vector2 home{tile.X, tile.Y};
                const Vector2 end = tile.IsMovable ? tile.Move.Target : home;
                for (int step = 0; step <= 10; ++step) {
                    const Vector2 centre =
                        FieldProjection().Apply(Vector2::Lerp(home, end, static_cast<float>(step) / 10.0f));
                    for (float up = 0.0f; up <= rise; up += 0.05f) {
                        const Vector2 d = foot + Vector2{0.0f, up} - centre;
                        // The diamond of half-width 2 and half-height 1 in world units.
                        EXPECT_GT(std::abs(d.x) / 2.0f + std::abs(d.y), 1.0f)
                            << level.Name << ": a " << child->GetGameObject().Name() << " at " << at.x << ","
                            << at.y << " covers the tile at " << tile.X << "," << tile.Y;
                    }
                }
            }
            EXPECT_FALSE(
                roadCells.contains({static_cast<int>(std::floor(at.x)), static_cast<int>(std::floor(at.y))}))
                << level.Name << ": a " << child->GetGameObject().Name() << " at " << at.x << "," << at.y
                << " on the road";
        }
        EXPECT_GT(shown, 0) << level.Name << " keeps some of its wood";
    }
}

} // namespace
