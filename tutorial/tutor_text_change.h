// The text change the tutorial's big and small messages share: the old text fades out, the new one fades in
// while a flash behind it swells and fades away. On unscaled time, so it plays while the battle is paused.
#pragma once

#include "platform/tween/sequence.h"

#include <string>

class Image;
class Text;

namespace TutorTextChange {

// Starts the change at once; the returned sequence is still running until the new text is fully shown.
Sequence Play(Text& text, Image& flash, float flashStartAlpha, std::string newText, float fadeTime);

} // namespace TutorTextChange
