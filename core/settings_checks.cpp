// Checks of the editor values a component is configured with.
#include "core/settings_checks.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

// Rejects bad configuration values by throwing at the first one found, so a caller that checks
// before assigning keeps its old values. The list form of RequireSeconds hands each entry to the
// single-value form, which keeps the wording the same.
void SettingsChecks::RequireParts(std::string_view where, std::initializer_list<NamedPart> parts) {
    for (const NamedPart& part : parts) {
        if (!part.Part) {
            throw std::invalid_argument(fmt::format("{}: {} is needed", where, part.Name));
        }
    }
}

void SettingsChecks::RequireSeconds(std::string_view where, const char* name, float seconds) {
    // NaN compares false with any number, so `seconds < 0.0f` alone would let it through; isfinite
    // stops it, and infinity too.
    if (!std::isfinite(seconds) || seconds < 0.0f) {
        throw std::invalid_argument(
            fmt::format("{}: {} must be a finite number of seconds >= 0, got {}", where, name, seconds));
    }
}

void SettingsChecks::RequireSeconds(std::string_view where, std::initializer_list<NamedSeconds> times) {
    for (const NamedSeconds& time : times) {
        RequireSeconds(where, time.Name, time.Seconds);
    }
}

void SettingsChecks::RequirePositiveSeconds(std::string_view where, const char* name, float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        throw std::invalid_argument(
            fmt::format("{}: {} must be a positive number of seconds, got {}", where, name, seconds));
    }
}
