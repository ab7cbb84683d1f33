// The laser tower's template built from its content entry, and the beam template it names.
#pragma once

#include "towers/tower_parameters.h"
#include "towers/tower_template_settings.h"

#include "platform/engine/template.h"

#include <optional>

// The tower with its emitter, turret views, glow and beam; registers the beam its "laserTemplate" names
// unless a template of that name exists. Throws std::invalid_argument naming the tower when its content
// names no beam. The tower record must outlive the template.
std::optional<Template> MakeLaserTowerTemplate(const TowerParameters& tower,
                                               const TowerTemplateSettings& settings);
