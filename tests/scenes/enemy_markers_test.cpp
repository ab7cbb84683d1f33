// Every enemy kind of the shipped content, placed in a real battle, shows the marker of its movement type
// left of its health bar and the marker of its armour class right of it, the same class its look is painted
// in, so no kind tells its type or armour by colour alone.
#include "tests/scenarios/ability_battle.h"

#include "battle/enemies_database_settings.h"
#include "scenes/art/art_effects.h"
#include "scenes/enemy_marker_view.h"

#include "platform/di/project_context.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string MovementMarker(EnemyType type) {
    switch (type) {
    case EnemyType::Ground:
        return "marker/ground";
    case EnemyType::Air:
        return "marker/air";
    case EnemyType::Water:
        return "marker/water";
    }
    return {};
}

// The look names the armour class: "<movement>_ballistic" hulls are plated, "<movement>_energy" shielded.
std::string ArmourMarker(const std::string& look) {
    return look.ends_with("_energy") ? "marker/shielded" : "marker/plated";
}

TEST(EnemyMarkersTest, EveryKindShowsItsMovementAndArmourMarkersBesideItsHealthBar) {
    AbilityBattle battle("level_01", {});
    const EnemiesDatabaseSettings& content =
        ProjectContext::EnsureStarted().Resolve<EnemiesDatabaseSettings>();
    ASSERT_GE(content.Enemies.size(), 6u);
    float x = 2.0f;
    for (const EnemyKind& kind : content.Enemies) {
        EnemyController& enemy = battle.Place(kind.Parameters.Id, {x, 2.0f});
        x += 1.5f;
        battle.Engine().RunFrames(2);
        const EnemyMarkerView* view = enemy.GetComponent<EnemyMarkerView>();
        ASSERT_NE(view, nullptr) << kind.Parameters.Id;
        ASSERT_EQ(view->SpriteCount(), 2);
        const BatchSprite movement = view->SpriteAt(0);
        const BatchSprite armour = view->SpriteAt(1);
        EXPECT_EQ(movement.Sprite.Id(), MovementMarker(kind.Parameters.Type)) << kind.Parameters.Id;
        EXPECT_EQ(armour.Sprite.Id(), ArmourMarker(kind.Look))
            << kind.Parameters.Id << " looks " << kind.Look;
        // Either side of the bar, at its height, clear of its ends.
        const Vector3 bar = enemy.Transform().Position() + Vector3(enemy.InfoLocalPos());
        EXPECT_LT(movement.Position.x, bar.x - Art::HpBarFillWidth * 0.5f) << kind.Parameters.Id;
        EXPECT_GT(armour.Position.x, bar.x + Art::HpBarFillWidth * 0.5f) << kind.Parameters.Id;
        EXPECT_FLOAT_EQ(movement.Position.y, bar.y) << kind.Parameters.Id;
        EXPECT_FLOAT_EQ(armour.Position.y, bar.y) << kind.Parameters.Id;
    }
}

} // namespace
