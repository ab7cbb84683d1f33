// The area tower's template built from its content entry, and the aura displays every tower template adds:
// the ring of an aura source, the ring of a covered tower and the row of aura icons.
#pragma once

#include "towers/tower_parameters.h"
#include "towers/tower_template_settings.h"

#include "platform/engine/template.h"

#include <optional>

class GameObject;

// The tower record must outlive the template. Content values: attackTime, slowDamage, slowDamagePercent,
// poisonDamage, poisonTime, ballisticArmorDamagePercent, energyArmorDamagePercent, armorDamageTime,
// fireEnemyVfxCount, timeCallUpdate, fpsAnimation (of the firing animation, which spans one cloud); the
// effect "gas" names the cloud's sprite.
std::optional<Template> MakeAreaTowerTemplate(const TowerParameters& tower,
                                              const TowerTemplateSettings& settings);

// Call from a tower template's builder after the tower component is added. Adding them twice keeps the
// first. Throws std::invalid_argument when the root has no tower.
void AddAuraViews(GameObject& towerRoot);
