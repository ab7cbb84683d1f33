// The checks of a component's editor values: which times each refuses, that a missing part is found, and that
// the error names the component, the field and the value.
#include "core/settings_checks.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace {

// One time and the verdict expected from each of the two checks. The verdicts differ at zero,
// which counts as a time but not as a positive one.
struct SecondsCase {
    float Seconds;
    bool AnyTime;      // RequireSeconds takes it
    bool PositiveTime; // RequirePositiveSeconds takes it
};

constexpr float Infinity = std::numeric_limits<float>::infinity();

// Negative zero compares equal to zero and is taken like it. NaN and both infinities are refused
// although positive infinity is >= 0, so that comparison alone would not do.
const SecondsCase Cases[] = {
    {0.0f, true, false},      {0.25f, true, true},
    {3600.0f, true, true},    {-0.01f, false, false},
    {-0.0f, true, false},     {std::numeric_limits<float>::quiet_NaN(), false, false},
    {Infinity, false, false}, {-Infinity, false, false},
};

TEST(SettingsChecks, EachCheckTakesOnlyItsTimes) {
    for (const SecondsCase& c : Cases) {
        // Puts the value into the failure message, since the assertions below print just the
        // expression c.Seconds.
        SCOPED_TRACE(std::to_string(c.Seconds));
        if (c.AnyTime) {
            EXPECT_NO_THROW(SettingsChecks::RequireSeconds("Menu", "FadeTime", c.Seconds));
        } else {
            EXPECT_THROW(SettingsChecks::RequireSeconds("Menu", "FadeTime", c.Seconds),
                         std::invalid_argument);
        }
        if (c.PositiveTime) {
            EXPECT_NO_THROW(SettingsChecks::RequirePositiveSeconds("Menu", "FadeTime", c.Seconds));
        } else {
            EXPECT_THROW(SettingsChecks::RequirePositiveSeconds("Menu", "FadeTime", c.Seconds),
                         std::invalid_argument);
        }
    }
}

// Takes a plain function pointer, so the lambdas passed in must not capture anything and declare
// what they need inside. An exception of another type is not caught here and fails the test.
std::string ErrorOf(void (*check)()) {
    try {
        check();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

TEST(SettingsChecks, TheErrorNamesWhereWhatAndTheValue) {
    EXPECT_EQ(ErrorOf([] { SettingsChecks::RequireSeconds("WinMenu on \"Win\"", "StarFillTime", -1.5f); }),
              "WinMenu on \"Win\": StarFillTime must be a finite number of seconds >= 0, got -1.5");
    EXPECT_EQ(ErrorOf([] {
                  SettingsChecks::RequirePositiveSeconds("TutorPoint::Configure", "AnimationTime", 0.0f);
              }),
              "TutorPoint::Configure: AnimationTime must be a positive number of seconds, got 0");
}

TEST(SettingsChecks, AListNamesItsFirstBadTime) {
    // Two of the three times are bad. The error stops at -2, the first in list order, and -3 is
    // not mentioned.
    EXPECT_EQ(ErrorOf([] {
                  SettingsChecks::RequireSeconds(
                      "Popup on \"Shop\"",
                      {{"TimeTweenWithoutBloop", 0.2f}, {"TimeTweenBloop", -2.0f}, {"TimeShowBonus", -3.0f}});
              }),
              "Popup on \"Shop\": TimeTweenBloop must be a finite number of seconds >= 0, got -2");
    EXPECT_NO_THROW(SettingsChecks::RequireSeconds("Popup on \"Shop\"", {{"A", 0.0f}, {"B", 1.0f}}));
}

TEST(SettingsChecks, TheFirstMissingPartIsNamed) {
    // The value is zero to show that a part counts as present by its address, not by what it
    // holds.
    const int part = 0;
    EXPECT_EQ(ErrorOf([] {
                  const int present = 0;
                  SettingsChecks::RequireParts(
                      "TutorMessage::Configure",
                      {{"Message", &present}, {"Text", nullptr}, {"TextEffect", nullptr}});
              }),
              "TutorMessage::Configure: Text is needed");
    EXPECT_NO_THROW(SettingsChecks::RequireParts("TutorMessage::Configure", {{"Message", &part}}));
}

} // namespace
