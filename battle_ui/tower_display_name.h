// The name the tower menu shows for a tower: its term ("Tower/laser_3_twin") in the current language, or,
// for a tower no table names (or with no localisation bound), one made from its content id: "machine_gun_2"
// reads "Machine gun", "laser_3_twin" reads "Laser twin". The chain level is left out; the menu shows it as
// stars.
#pragma once

#include <string>
#include <string_view>

class Localization;

std::string TowerDisplayName(const Localization* localization, std::string_view id);
