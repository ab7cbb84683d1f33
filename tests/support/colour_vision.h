// How colours look to players with a colour-vision deficiency, and how far apart two colours look, for the
// palette tests: the full-severity simulations of Machado, Oliveira and Fernandes (2009) in linear RGB, and
// the CIE 1976 colour difference in CIELAB.
#pragma once

#include "platform/engine/math/color.h"

#include <string_view>

enum class ColourVision { Normal, Protanopia, Deuteranopia, Tritanopia };

std::string_view ColourVisionName(ColourVision vision);
// The colour as seen with the deficiency; alpha is kept.
Color SeenWith(ColourVision vision, Color color);
// Delta E (CIE76) of the opaque colours; about 2 is just noticeable, above 30 is plainly another colour.
float ColourDifference(Color a, Color b);
