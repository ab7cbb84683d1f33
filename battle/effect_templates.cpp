// Field effect templates.
#include "battle/effect_templates.h"

#include "battle/hit_enemy_bonus_effect.h"
#include "battle/trail_controller.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"

// Builds templates for pooled field effects. Each function returns a name, the hash of that name
// and a callback that adds one controller to a root object and hands it the effect's settings.
// Nothing is added when the template is made, only when the callback runs on an object.
Template MakeExplosionTemplate(const std::string& id, float clipLength, ExplosionController::RandomLook look,
                               float angToBaseDirection) {
    // The callback may run long after this function has returned, so it captures copies; a
    // captured reference to id could dangle. The look is moved into the callback and stays there,
    // so repeated runs pass on the same one.
    return Template{id, HashCode(id),
                    [id, clipLength, look = std::move(look), angToBaseDirection](GameObject& root) {
                        ExplosionController& explosion = root.AddComponent<ExplosionController>();
                        explosion.SetId(id);
                        explosion.SetClip(clipLength);
                        explosion.SetRandomLook(look);
                        explosion.SetAngToBaseDirection(angToBaseDirection);
                    }};
}

Template MakeTrailTemplate(const std::string& id, float maxParticleTime) {
    return Template{id, HashCode(id), [id, maxParticleTime](GameObject& root) {
                        TrailController& trail = root.AddComponent<TrailController>();
                        trail.SetId(id);
                        trail.SetMaxParticleTime(maxParticleTime);
                    }};
}

Template MakeHitEnemyBonusEffectTemplate(const std::string& id, float clipLength) {
    return Template{id, HashCode(id), [id, clipLength](GameObject& root) {
                        HitEnemyBonusEffect& marker = root.AddComponent<HitEnemyBonusEffect>();
                        marker.SetId(id);
                        marker.SetClip(clipLength);
                    }};
}
