// The log listener behind CapturedLog.
#include "tests/support/captured_log.h"

#include <fmt/format.h>

// Collects the engine log's lines from construction to destruction, each tagged with its level,
// and Problems later picks lines out by that tag.
CapturedLog::CapturedLog() {
    Log::SetListener([this](LogLevel level, std::string_view message) {
        const char* name = level == LogLevel::Warning ? "warning"
                           : level == LogLevel::Error ? "error"
                                                      : "other";
        _lines.push_back(fmt::format("{} {}", name, message));
    });
}

CapturedLog::~CapturedLog() {
    // The listener holds this object's address, so it must be removed before the object goes.
    Log::SetListener(nullptr);
}

std::vector<std::string> CapturedLog::Problems() const {
    std::vector<std::string> problems;
    for (const std::string& line : _lines) {
        if (!line.starts_with("other ")) {
            problems.push_back(line);
        }
    }
    return problems;
}
