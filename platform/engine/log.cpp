// Engine log over spdlog, writing to stderr so stdout stays free for command output.
#include "platform/engine/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace {

// Passes each line first to the listener, if one is set, and then to a spdlog logger on stderr if
// it reaches the minimum level. Logger, level and listener share one state.
struct LogState {
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("td");
    LogLevel minimum = LogLevel::Info;
    Log::Listener listener;
};

// Built on first use, so logging from another file's static initialisers does not depend on their
// order.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return spdlog::level::debug;
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    return spdlog::level::info;
}

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (state.listener) {
        state.listener(level, message);
    }
    if (level < state.minimum) {
        return;
    }
    // A spdlog logger starts at info and would drop Debug lines; opening it up leaves the
    // filtering to the minimum above.
    state.logger->set_level(spdlog::level::trace);
    // Passed as an argument, so braces in the message are not read as format fields.
    state.logger->log(ToSpdlog(level), "{}", message);
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}

void Log::SetListener(Listener listener) {
    State().listener = std::move(listener);
}
