// Stable 32-bit hash of string ids (FNV-1a over the UTF-8 bytes): the same value on every machine and
// in every run, so it can key saves and seeds.
#pragma once

#include <cstdint>
#include <string_view>

// The unsigned FNV-1a result reinterpreted as signed, the form ids are stored in.
std::int32_t HashCode(std::string_view id);
