// What a tower template is built from besides its statistics: the kind of tower, its look, the effect
// templates it shows and the kind's own editor numbers (fan width, blast radius, cloud poison...).
#pragma once

#include "platform/engine/math/curve.h"

#include <cstdint>
#include <map>
#include <string>

// The values name the kinds in content; never renumber them.
enum class TowerKind : std::int32_t {
    MachineGun = 0,
    Shotgun = 1,
    Laser = 2,
    RocketLauncher = 3,
    Area = 4,
};

struct TowerTemplateSettings {
    std::int32_t Tower = 0; // hash code of the tower
    TowerKind Kind = TowerKind::MachineGun;
    std::string Look;                           // sprite set of the turret views
    std::map<std::string, std::string> Effects; // editor field name -> effect template id
    std::map<std::string, float> Values;        // editor field name -> number
    std::map<std::string, Curve> Curves;        // editor field name -> curve (beam damage, rocket flight)
    std::map<std::string, std::string> Sounds;  // editor field name -> audio event path (a beam's impact)
};
