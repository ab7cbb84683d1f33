// Leaving an ended battle the way a player does: the win menu's Continue or the lose menu's Exit.
#pragma once

#include "autoplay/menu_taps.h"

class Engine;

// Waits for the end menu's opening to play out, presses its button and waits until the scene switch it starts
// is over, so what follows starts from a game with no end menu left open; refused, saying why, when no end
// menu is open, the button is missing or the menu stays open.
Refusal LeaveThroughTheEndMenu(Engine& engine);
