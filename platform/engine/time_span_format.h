// Custom time-span formats for countdown texts ("hh\:mm\:ss", "mm\:ss", "d\.hh\:mm\:ss").
#pragma once

#include "platform/engine/date_time.h"

#include <string>
#include <string_view>

// Specifiers: d (whole days, at least as many digits as d's, up to 8), h/hh, m/mm, s/ss (the part within
// the next larger unit, hh etc. zero-padded), f..fffffff (fraction of the second, truncated to that many
// digits). '\x' and text in '...' or "..." are literal; '%x' formats the single specifier x. Anything
// else, including a bare ':' or '.', throws std::invalid_argument naming the format. A negative span is
// shown by its magnitude: the format has no sign, so a caller that wants one adds it as a literal.
std::string FormatTimeSpan(TimeSpan span, std::string_view format);
