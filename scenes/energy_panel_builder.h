// The energy panel of the main menu: the energy icons, the countdown to the next unit and the refill button,
// on a canvas of its own at the top right of the safe area.
#pragma once

#include "scenes/popup_layout.h"

class EnergyStats;
class Scene;

EnergyStats& BuildEnergyPanel(Scene& scene, const PopupTheme& theme = {});
