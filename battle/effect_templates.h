// Templates of the pooled field effects: one-shot explosions, trails and hit markers. Each is named and keyed
// by its id, the identity the pools reuse copies by. The art adds sprites, animations and particles.
#pragma once

#include "battle/explosion_controller.h"

#include "platform/engine/template.h"

#include <string>

// clipLength: seconds the effect's animation lasts at speed 1.
Template MakeExplosionTemplate(const std::string& id, float clipLength,
                               ExplosionController::RandomLook look = {}, float angToBaseDirection = 0.0f);
// maxParticleTime: the longest life of one of its particles.
Template MakeTrailTemplate(const std::string& id, float maxParticleTime);
Template MakeHitEnemyBonusEffectTemplate(const std::string& id, float clipLength);
