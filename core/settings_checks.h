// Checks of the editor values a component is configured with, shared so every component words the same fault
// the same way and names where it sits.
#pragma once

#include <initializer_list>
#include <string_view>

struct SettingsChecks {
    // One named part (a widget, transform or other component) a component's settings point at.
    struct NamedPart {
        const char* Name;
        const void* Part;
    };
    // One named time of a component's settings.
    struct NamedSeconds {
        const char* Name;
        float Seconds;
    };

    // Throws std::invalid_argument, "<where>: <name> is needed", for the first part that is missing.
    static void RequireParts(std::string_view where, std::initializer_list<NamedPart> parts);
    // Throws std::invalid_argument, "<where>: <name> must be a finite number of seconds >= 0, got <seconds>",
    // for a wait or tween time that is negative, NaN or infinite.
    static void RequireSeconds(std::string_view where, const char* name, float seconds);
    // The same check over every time of a component's settings, in order.
    static void RequireSeconds(std::string_view where, std::initializer_list<NamedSeconds> times);
    // As RequireSeconds, but zero is refused too: for periods something is divided by.
    static void RequirePositiveSeconds(std::string_view where, const char* name, float seconds);
};
