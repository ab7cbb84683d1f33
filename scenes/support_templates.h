// The air strike's pooled templates: the targeting circle of each support kind and the plane of its
// formation, with their looks, plus the strike's blast.
#pragma once

#include "progression/ability_types.h"

#include "platform/engine/template.h"

// The circle placed by the support button of this kind (SupportDamage or SupportSlow). Registers the plane,
// its rockets, its trail and the strike blast with the packaged resources the first time.
Template MakeSupportAreaTemplate(AbilityTypes type);
