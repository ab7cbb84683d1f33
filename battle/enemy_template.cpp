// Enemy templates.
#include "battle/enemy_template.h"

#include "battle/isometric_math.h"

#include "battle/enemy_controller.h"
#include "battle/enemy_kind.h"
#include "battle/units_container.h"

#include "platform/engine/game_object.h"

#include <vector>

// Turns a catalogue kind into a Template whose stored function builds one enemy: child objects
// first, then the controller that is handed their transforms.
Template MakeEnemyTemplate(const EnemyKind& kind, IsometricUnit::ViewTable views) {
    std::vector<const Template*> explosions;
    for (const std::string& name : kind.Explosions) {
        // A name with no registered template is skipped, so the list can end up shorter than the
        // kind's, or empty.
        if (const Template* explosion = UnitsContainer::FindTemplate(name)) {
            explosions.push_back(explosion);
        }
    }
    // Kind, views and effect list are captured by value because the function runs after this call
    // has returned; the effects themselves stay pointers, so their templates must outlive this
    // one.
    return Template{kind.Parameters.Id, kind.Parameters.HashCode,
                    [kind, views = std::move(views), explosions = std::move(explosions)](GameObject& root) {
                        GameObject& center = root.CreateChild("Center");
                        // The centre is converted from a screen offset to field coordinates,
                        // whereas the dock below takes its offset unconverted.
                        center.GetTransform().SetLocalPosition(
                            Vector3(IsometricMath::ScreenOffsetToField(kind.Center)));
                        GameObject& infoDock = root.CreateChild("InfoDock");
                        infoDock.GetTransform().SetLocalPosition(Vector3(kind.HpBarOffset));
                        // A child of the centre, so the fire moves with it.
                        GameObject& fireContainer = center.CreateChild("FireContainer");

                        EnemyController& enemy = root.AddComponent<EnemyController>();
                        enemy.SetViews(views);
                        enemy.SetCanPlayAnimationReverse(true);
                        enemy.SetParameters(kind.Parameters);
                        enemy.SetCenter(center.GetTransform());
                        enemy.SetInfoDock(infoDock.GetTransform());
                        enemy.SetFireContainer(fireContainer.GetTransform());
                        enemy.SetExplosions(explosions);
                        enemy.SetTeleportationVfxSize(kind.TeleportationVfxSize);
                    }};
}
