// The template of one enemy kind: the object the pools copy for every enemy of that kind, with its
// controller and the view pieces it needs (centre, health-bar dock, fire container). The art adds sprites.
#pragma once

#include "battle/isometric_unit.h"

#include "platform/engine/template.h"

struct EnemyKind;

// Named after the kind's Id and keyed by its HashCode, like the pools compare. The death effects the kind
// names must be registered templates by then.
Template MakeEnemyTemplate(const EnemyKind& kind, IsometricUnit::ViewTable views);
