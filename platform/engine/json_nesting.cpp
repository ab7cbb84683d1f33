// A bracket count that knows JSON strings and their escapes.
#include "platform/engine/json_nesting.h"

#include <algorithm>

// Scans the text once, tracking the open brackets and whether it is inside a string, and returns
// the highest count reached.
std::size_t JsonNestingDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is ignored, since the unsigned count would wrap.
            --depth;
        }
    }
    return deepest;
}
