// Key names, in enumeration order.
#include "platform/input/key_code.h"

#include <array>

namespace {

// One table, indexed by a key's enumeration value, serves both directions: a code is looked up by
// index, a name by searching for its position. An entry inserted out of step with the enum would
// shift every later name. Too many names fail to compile, while too few leave empty ones at the
// end.
constexpr std::array<std::string_view, KeyCodeCount> Names = {
    "None",      "Escape",     "Space",   "Return",    "Backspace",  "Tab",         "Delete",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Digit0",     "Digit1",      "Digit2",
    "Digit3",    "Digit4",     "Digit5",  "Digit6",    "Digit7",     "Digit8",      "Digit9",
    "A",         "B",          "C",       "D",         "E",          "F",           "G",
    "H",         "I",          "J",       "K",         "L",          "M",           "N",
    "O",         "P",          "Q",       "R",         "S",          "T",           "U",
    "V",         "W",          "X",       "Y",         "Z",          "F1",          "F2",
    "F3",        "F4",         "F5",      "F6",        "F7",         "F8",          "F9",
    "F10",       "F11",        "F12",     "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt",   "RightAlt",   "Minus",   "Equals",    "BackQuote",
};

} // namespace

std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    return index >= 0 && index < KeyCodeCount ? Names[static_cast<std::size_t>(index)] : Names[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Starts at 1, so "None" gives nullopt like an unknown name, while "Space" is found at index 2
    // and becomes KeyCode::Space.
    for (int i = 1; i < KeyCodeCount; ++i) {
        if (Names[static_cast<std::size_t>(i)] == name) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}
