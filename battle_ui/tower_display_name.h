// The name the tower menu shows for a tower, made from its content id: "machine_gun_2" reads "Machine gun",
// "laser_3_twin" reads "Laser twin". The chain level is left out; the menu shows it as stars.
#pragma once

#include <string>
#include <string_view>

std::string TowerDisplayName(std::string_view id);
