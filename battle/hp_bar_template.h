// The template of the enemy health bar: the bar controller and the bar it stretches. The art adds sprites.
#pragma once

#include "platform/engine/math/gradient.h"
#include "platform/engine/template.h"

#include <string>

// gradient colours the bar by the fraction of hit points left (0 empty, 1 full).
Template MakeHpBarTemplate(const std::string& name, Gradient gradient);
