// The engine log: one named spdlog logger for the whole game, with a hook so tests can read lines.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    template <class... Args> static void Debug(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args> static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    static void Write(LogLevel level, std::string_view message);

    // Lines below this level are dropped (the command line keeps stdout clean for JSON output).
    static void SetMinimumLevel(LogLevel level);

    // Every line also goes to the listener (tests record lines; the on-screen log of test builds).
    using Listener = std::function<void(LogLevel, std::string_view)>;
    static void SetListener(Listener listener);
};
