// Lab and encyclopedia sprites.
#include "scenes/art/art_lab.h"

namespace Art {

void PaintLab(Painter&, Sprites&, const ContentPack&) {}

} // namespace Art
