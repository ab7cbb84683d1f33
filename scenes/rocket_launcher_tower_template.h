// The rocket launcher's template and the rocket template it fires, built from a tower's content entry.
#pragma once

#include "towers/rocket_parameters.h"

#include "platform/engine/template.h"

#include <optional>
#include <vector>

struct TowerParameters;
struct TowerTemplateSettings;

// A rocket that flies by parameters (its Id names the template), leaves the trail behind its tail and
// shows one of the explosions (none of them null) at random where it blasts. Drawn by the rocket sprite of
// its facing.
Template MakeRocketTemplate(RocketParameters parameters, const Template* trail,
                            std::vector<const Template*> explosions);

// The launcher of the entry: a barrel per rocket of a salvo in every turret view, the rocket its
// "rocketTemplate" names (registered with the flight values and curves of this entry when no template of
// that name exists yet), the launch flash "fireExplosion" and the salvo values. The tower record must
// outlive the template.
std::optional<Template> MakeRocketLauncherTowerTemplate(const TowerParameters& tower,
                                                        const TowerTemplateSettings& settings);
