// Text settings checks.
#include "platform/ui/text.h"

#include "platform/engine/game_object.h"

#include <stdexcept>
#include <string>

// Checks both best-fit bounds before storing either, so a rejected pair such as 20 and 10 throws
// with the object's name and leaves the old sizes.
void Text::SetResizeTextSizes(int minSize, int maxSize) {
    if (minSize < 1 || maxSize < minSize) {
        throw std::invalid_argument("Text::SetResizeTextSizes on \"" + GetGameObject().Name() +
                                    "\": need 1 <= min <= max, got " + std::to_string(minSize) + " and " +
                                    std::to_string(maxSize));
    }
    _bestFitMin = minSize;
    _bestFitMax = maxSize;
}
