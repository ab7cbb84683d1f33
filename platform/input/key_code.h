// Keyboard keys the game reads, with the names input scripts and logs use for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Escape is also what the phone's back button reports.
enum class KeyCode : std::int32_t {
    None = 0,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Delete,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Minus,
    Equals,
    BackQuote,
};

inline constexpr int KeyCodeCount = static_cast<int>(KeyCode::BackQuote) + 1;

// The enumerator's own name ("Space", "Digit2", "F11"); "None" for anything out of range.
std::string_view KeyCodeName(KeyCode key);
// Exact, case-sensitive match of KeyCodeName; None is not a key anyone can press.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
