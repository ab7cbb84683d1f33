// Reading a tower kind's editor fields from its content entry: the effect templates it names (registered on
// first use), its numbers and curves, and the turret's sprite views. Each kind's template builder uses these.
#pragma once

#include "battle/isometric_unit.h"
#include "towers/tower_template_settings.h"

#include "platform/engine/math/curve.h"
#include "platform/engine/template.h"

#include <string>

// Turret views "tower/<look>/s<sector>/f<frame>": eight facings, an idle and a firing frame.
IsometricUnit::ViewTable TurretViews(const std::string& look);

// The one-shot effect a field names, registered as an explosion when no template of that name exists yet;
// none when the content leaves the field out.
const Template* TemplateEffect(const TowerTemplateSettings& settings, const std::string& field);
// The name a field gives, or "" when the content leaves it out.
std::string TemplateName(const TowerTemplateSettings& settings, const std::string& field);
// The audio event path a field gives, or "" (silent) when the content leaves it out.
std::string TemplateSound(const TowerTemplateSettings& settings, const std::string& field);
int TemplateCount(const TowerTemplateSettings& settings, const std::string& field, int fallback);
float TemplateValue(const TowerTemplateSettings& settings, const std::string& field, float fallback);
bool TemplateFlag(const TowerTemplateSettings& settings, const std::string& field, bool fallback);
Curve TemplateCurve(const TowerTemplateSettings& settings, const std::string& field, const Curve& fallback);

// Seconds a registered one-shot effect plays.
inline constexpr float EffectSeconds = 0.6f;
