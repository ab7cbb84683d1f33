// Drawing order of the world: sorting layer, then depth up the screen through the field's projection, then
// order in layer; hidden renderers are left out.
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math/affine2d.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_batch_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/world_draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sprites at world points given by the test, named by their ids.
class PointsBatch : public SpriteBatchRenderer {
public:
    std::vector<BatchSprite> Points;

    int SpriteCount() const override { return static_cast<int>(Points.size()); }
    BatchSprite SpriteAt(int index) const override { return Points[static_cast<std::size_t>(index)]; }
};

class WorldDrawListTest : public testing::Test {
protected:
    void SetUp() override {
        // The 2:1 field projection: field (x, y) -> world (x - y, (x + y) / 2).
        field.GetTransform().SetLocalProjection({1.0f, 0.5f, -1.0f, 0.5f, 0.0f, 0.0f});
    }

    SpriteRenderer& AddSprite(const std::string& id, Vector2 fieldPoint, int order = 0, int layer = 0) {
        GameObject& object = field.CreateChild(id);
        object.GetTransform().SetLocalPosition(Vector3(fieldPoint));
        auto& sprite = object.AddComponent<SpriteRenderer>();
        sprite.SetSpriteId(id);
        sprite.SetSortingOrder(order);
        sprite.SetSortingLayer(layer);
        return sprite;
    }

    std::vector<std::string> Order() {
        std::vector<WorldDrawItem> items;
        CollectWorldDrawList(engine, items);
        std::vector<std::string> ids;
        for (const WorldDrawItem& item : items) {
            ids.push_back(item.Line == nullptr ? item.Sprite.Id() : "line");
        }
        return ids;
    }

    Engine engine;
    GameObject& field = engine.ProjectScene().CreateGameObject("Field");
};

using Ids = std::vector<std::string>;

TEST_F(WorldDrawListTest, FartherUpTheFieldDrawsFirst) {
    AddSprite("near", {0.0f, 0.0f});
    AddSprite("far", {3.0f, 3.0f});
    AddSprite("middle", {2.0f, 0.0f}); // world y 1
    EXPECT_EQ(Order(), (Ids{"far", "middle", "near"}));
}

TEST_F(WorldDrawListTest, SameDepthFallsBackToOrderInLayerThenCreation) {
    AddSprite("top", {1.0f, 1.0f}, 5);
    AddSprite("bottom", {2.0f, 0.0f}, -1); // same world y as (1, 1)
    AddSprite("second", {0.0f, 2.0f}, 5);
    EXPECT_EQ(Order(), (Ids{"bottom", "top", "second"}));
}

TEST_F(WorldDrawListTest, SortingLayerOutranksDepth) {
    AddSprite("overlay", {0.0f, 0.0f}, 0, 1);
    AddSprite("ground", {-5.0f, -5.0f}, 0, 0);
    EXPECT_EQ(Order(), (Ids{"ground", "overlay"}));
}

// The field's layers: a ring on the ground under the unit standing in it, a blast over a unit nearer the
// viewer, and a health bar over both.
TEST_F(WorldDrawListTest, GroundMarksLieUnderUnitsAndEffectsAndBarsOverThem) {
    AddSprite("bar", {3.0f, 3.0f}, 0, FieldLayers::Info);
    AddSprite("blast", {3.0f, 3.0f}, 0, FieldLayers::Effects);
    AddSprite("near unit", {0.0f, 0.0f}, 0, FieldLayers::Units);
    AddSprite("far unit", {3.0f, 3.0f}, 0, FieldLayers::Units);
    GameObject& ringObject = field.CreateChild("Ring");
    ringObject.GetTransform().SetLocalPosition({3.0f, 3.0f, 0.0f});
    auto& ring = ringObject.AddComponent<LineRenderer>();
    ring.SetPositions({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    ring.SetSortingLayer(FieldLayers::GroundMarks);
    AddSprite("tile", {-4.0f, -4.0f}, 0, FieldLayers::Tiles);
    EXPECT_EQ(Order(), (Ids{"tile", "line", "far unit", "near unit", "blast", "bar"}));
}

TEST_F(WorldDrawListTest, HiddenAndEmptyRenderersAreLeftOut) {
    AddSprite("shown", {0.0f, 0.0f});
    AddSprite("disabled", {0.0f, 0.0f}).SetEnabled(false);
    AddSprite("inactive", {0.0f, 0.0f}).GetGameObject().SetActive(false);
    AddSprite("", {0.0f, 0.0f});
    auto& line = field.CreateChild("OnePoint").AddComponent<LineRenderer>();
    line.SetPositions({{0.0f, 0.0f, 0.0f}});
    EXPECT_EQ(Order(), (Ids{"shown"}));
    line.SetPositions({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    EXPECT_EQ(Order(), (Ids{"shown", "line"}));
}

// A batch's sprites sort by their own points among the other renderers, each with its own scale and tint,
// after the children of the batch's object where they tie; an empty one is left out.
TEST_F(WorldDrawListTest, ABatchsSpritesSortByTheirOwnPointsAndKeepTheirLooks) {
    GameObject& object = field.CreateChild("Trail");
    auto& batch = object.AddComponent<PointsBatch>();
    batch.SetSortingLayer(FieldLayers::Effects);
    batch.Points = {{"smoke far", {0.0f, 5.0f, 0.0f}, {0.5f, 0.25f}, Color::White().WithAlpha(0.5f)},
                    {"", {0.0f, 4.0f, 0.0f}},
                    {"smoke near", {0.0f, -5.0f, 0.0f}},
                    {"smoke level", {0.0f, 0.0f, 0.0f}}};
    GameObject& child = object.CreateChild("Spark");
    child.AddComponent<SpriteRenderer>().SetSpriteId("spark");
    child.GetComponent<SpriteRenderer>()->SetSortingLayer(FieldLayers::Effects);
    AddSprite("blast", {0.0f, 0.0f}, 0, FieldLayers::Effects);
    EXPECT_EQ(Order(), (Ids{"smoke far", "spark", "smoke level", "blast", "smoke near"}));

    std::vector<WorldDrawItem> items;
    CollectWorldDrawList(engine, items);
    ASSERT_EQ(items.front().Sprite.Id(), "smoke far");
    EXPECT_EQ(items.front().Scale, Vector2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(items.front().Tint.a, 0.5f);
    EXPECT_EQ(items.front().SortingLayer, FieldLayers::Effects);

    batch.SetEnabled(false);
    EXPECT_EQ(Order(), (Ids{"spark", "blast"}));
}

TEST_F(WorldDrawListTest, ActiveSceneIsGatheredWithTheProjectScene) {
    AddSprite("project", {0.0f, 0.0f});
    engine.GetSceneManager().RegisterScene("Battle", [](Scene& scene) {
        GameObject& object = scene.CreateGameObject("Tree");
        object.GetTransform().SetLocalPosition({0.0f, 10.0f, 0.0f});
        object.AddComponent<SpriteRenderer>().SetSpriteId("tree");
    });
    engine.GetSceneManager().LoadSceneAsync("Battle");
    engine.RunFrames(2);
    EXPECT_EQ(Order(), (Ids{"tree", "project"}));
}

} // namespace
