// The battle field's own views in a real level: road arrows point the way their road runs and show only while
// lit, and the trees of a level come in more than one look, the same each time the level loads.
#include "battle/enemy_level_database_settings.h"
#include "battle/road_controller.h"
#include "battle/road_direction_piece.h"
#include "core/content_pack.h"
#include "core/event_manager.h"
#include "scenes/art/art_field.h"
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
                if (child->GetGameObject().Name() == "tree") {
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
        Scene& scene = Load(runtime, "level_01");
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
    Scene& scene = Load(again, "level_01");
    again.GetEngine().RunFrames(2);
    EXPECT_EQ(TreeLooks(scene), first) << "a level's wood looks the same whatever the seed";
}

} // namespace
