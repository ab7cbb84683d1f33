// How deep a JSON text nests, found without parsing it, so that a few bytes of brackets cannot take a reader
// (or the message that reports them) down with its stack or its memory.
#pragma once

#include <cstddef>
#include <string_view>

// The deepest nesting any JSON file of the game (content, plans, input scripts, saved values) may have.
inline constexpr std::size_t MaxJsonNesting = 64;

// The largest number of arrays and objects open at once in the text; brackets inside strings do not count.
// The text need not be valid JSON.
std::size_t JsonNestingDepth(std::string_view text);
