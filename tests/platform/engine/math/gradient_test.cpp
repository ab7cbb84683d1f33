// Gradient sampling in both modes and its content format.
#include "platform/engine/math/gradient.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <stdexcept>
#include <string>

namespace {

// Checks that a Gradient samples colour and alpha from two independent key lists, either blending
// between keys or stepping to the next one. Most sampling cases share one red-to-blue gradient
// built in either mode and are compared channel by channel with a small float tolerance. The JSON
// tests then load, sample and rewrite gradients, and match the full error text for bad input. No
// state passes between tests.
void ExpectColor(Color actual, Color expected) {
    EXPECT_FLOAT_EQ(actual.r, expected.r);
    EXPECT_FLOAT_EQ(actual.g, expected.g);
    EXPECT_FLOAT_EQ(actual.b, expected.b);
    EXPECT_FLOAT_EQ(actual.a, expected.a);
}

// Red at 0.2, blue at 0.6; alpha 1 at 0, 0 at 1.
Gradient RedToBlue(GradientMode mode) {
    // The colour keys are listed late to early on purpose, so sampling is right only if the
    // constructor sorts them. In code a key is value first, then time, the reverse of the JSON
    // order.
    return Gradient({{Color(0.0f, 0.0f, 1.0f), 0.6f}, {Color(1.0f, 0.0f, 0.0f), 0.2f}},
                    {{1.0f, 0.0f}, {0.0f, 1.0f}}, mode);
}

std::string GradientJsonError(const std::string& text) {
    try {
        Gradient::FromJson(nlohmann::json::parse(text));
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(Gradient, DefaultIsOpaqueWhite) {
    // The times below 0 and above 1 show that sampling outside the range is allowed.
    for (const float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
        EXPECT_EQ(Gradient().Evaluate(t), Color::White());
    }
    // Empty key lists must behave like the default instead of reading a key that is not there.
    EXPECT_EQ(Gradient({}, {}).Evaluate(0.3f), Color::White());
}

TEST(Gradient, BlendInterpolatesAndClampsEnds) {
    const Gradient gradient = RedToBlue(GradientMode::Blend);
    struct Case {
        float t;
        Color expected;
    };
    // At t = 0.4 the colour is (0.4 - 0.2) / (0.6 - 0.2) = half way to blue, while alpha, on its
    // own keys, is 1 - 0.4 = 0.6. At 0.1 the colour is still held at red but alpha has already
    // dropped to 0.9. NaN samples like the start.
    for (const Case& c :
         {Case{-0.5f, Color(1.0f, 0.0f, 0.0f, 1.0f)}, Case{0.1f, Color(1.0f, 0.0f, 0.0f, 0.9f)},
          Case{0.4f, Color(0.5f, 0.0f, 0.5f, 0.6f)}, Case{0.5f, Color(0.25f, 0.0f, 0.75f, 0.5f)},
          Case{0.8f, Color(0.0f, 0.0f, 1.0f, 0.2f)}, Case{1.5f, Color(0.0f, 0.0f, 1.0f, 0.0f)},
          Case{std::numeric_limits<float>::quiet_NaN(), Color(1.0f, 0.0f, 0.0f, 1.0f)}}) {
        SCOPED_TRACE(c.t);
        ExpectColor(gradient.Evaluate(c.t), c.expected);
    }
}

TEST(Gradient, FixedTakesTheNextKeyAtOrAfterT) {
    const Gradient gradient = RedToBlue(GradientMode::Fixed);
    struct Case {
        float t;
        Color expected;
    };
    // A key still applies at its own time: 0.2 is red and 0.21 is blue. Alpha steps separately, so
    // just after 0 it already takes the key at 1, which is 0. Past the last colour key, as at 0.9,
    // the last colour stays.
    for (const Case& c :
         {Case{0.0f, Color(1.0f, 0.0f, 0.0f, 1.0f)}, Case{0.2f, Color(1.0f, 0.0f, 0.0f, 0.0f)},
          Case{0.21f, Color(0.0f, 0.0f, 1.0f, 0.0f)}, Case{0.6f, Color(0.0f, 0.0f, 1.0f, 0.0f)},
          Case{0.9f, Color(0.0f, 0.0f, 1.0f, 0.0f)}}) {
        SCOPED_TRACE(c.t);
        ExpectColor(gradient.Evaluate(c.t), c.expected);
    }
}

TEST(Gradient, JsonRoundTrip) {
    const Gradient gradient = Gradient::FromJson(nlohmann::json::parse(
        R"({"mode": "fixed", "colors": [[1, "#00ff80"], [0, "#FF0000"]], "alphas": [[0.5, 0.25]]})"));
    EXPECT_EQ(gradient.Mode(), GradientMode::Fixed);
    ASSERT_EQ(gradient.ColorKeys().size(), 2u);
    // FromRgba takes red in the highest byte and alpha in the lowest. Colours in JSON carry no
    // alpha and load as opaque.
    EXPECT_EQ(gradient.ColorKeys()[0].Color, Color::FromRgba(0xFF0000FF));
    EXPECT_EQ(gradient.ColorKeys()[1].Color, Color::FromRgba(0x00FF80FF));
    // The next colour key after 0.7 is the one at 1. The single alpha key at 0.5 also applies
    // beyond its own time, giving 0.25.
    ExpectColor(gradient.Evaluate(0.7f), Color::FromRgba(0x00FF80FF).WithAlpha(0.25f));
    // The expected text has keys sorted by time and hex digits in upper case, whatever the input
    // used. Its fields are alphabetical because the JSON library's default object type sorts them.
    EXPECT_EQ(gradient.ToJson().dump(),
              R"({"alphas":[[0.5,0.25]],"colors":[[0.0,"#FF0000"],[1.0,"#00FF80"]],"mode":"fixed"})");

    // Missing fields read as blend, white and opaque.
    const Gradient empty = Gradient::FromJson(nlohmann::json::object());
    EXPECT_EQ(empty.Mode(), GradientMode::Blend);
    EXPECT_EQ(empty.Evaluate(0.5f), Color::White());

    // Channels are written to the nearest 8-bit step.
    const Gradient custom({{Color(0.1f, 0.5f, 1.2f), 0.3f}}, {{0.7f, 0.3f}});
    // 0.1 * 255 = 25.5 becomes 26 (1A), 0.5 * 255 = 127.5 becomes 128 (80), and 1.2 is held at FF.
    EXPECT_EQ(custom.ToJson().dump(), R"({"alphas":[[0.3,0.7]],"colors":[[0.3,"#1A80FF"]],"mode":"blend"})");
    // Alpha is stored as a plain number, so unlike colour it survives the round trip exactly.
    EXPECT_EQ(Gradient::FromJson(custom.ToJson()).AlphaKeys()[0].Alpha, 0.7f);
}

TEST(Gradient, JsonErrorsSayWhatIsWrong) {
    struct Case {
        const char* json;
        const char* message;
    };
    // An unknown field is an error, so a misspelt name cannot quietly load as white. "FF00000" has
    // the right length but no leading #, so checking length alone would not do. Times and alphas
    // outside 0..1 are refused here, although Evaluate accepts any t.
    for (const Case& c : {
             Case{R"([])", "gradient: expected an object with mode, colors and alphas, got array"},
             Case{R"({"colours": []})",
                  R"(gradient: unknown field "colours" (expected mode, colors, alphas))"},
             Case{R"({"mode": "smooth"})", R"(gradient mode: expected "blend" or "fixed", got "smooth")"},
             Case{R"({"colors": {"0": "#FFFFFF"}})",
                  "gradient colors: expected an array of keys, got object"},
             Case{R"({"colors": [[0, "#FFFFFF"], [1]]})",
                  R"(gradient colors key 1: expected [time, "#RRGGBB"], got 1 elements)"},
             Case{R"({"colors": [[0, "#FFFFF"]]})",
                  R"(gradient colors key 0: colour must be "#RRGGBB", got "#FFFFF")"},
             Case{R"({"colors": [[0, "#GG0000"]]})",
                  R"(gradient colors key 0: colour must be "#RRGGBB", got "#GG0000")"},
             Case{R"({"colors": [[0, "FF00000"]]})",
                  R"(gradient colors key 0: colour must be "#RRGGBB", got "FF00000")"},
             Case{R"({"colors": [[0, 16711680]]})",
                  R"(gradient colors key 0: colour must be "#RRGGBB", got 16711680)"},
             Case{R"({"colors": [[1.5, "#FFFFFF"]]})", "gradient colors key 0: time 1.5 is outside 0..1"},
             Case{R"({"alphas": [[0, 1], [0.5, 2]]})", "gradient alphas key 1: alpha 2 is outside 0..1"},
             Case{R"({"alphas": [["0", 1]]})", "gradient alphas key 0: time must be a number, got string"},
             Case{R"({"alphas": [5]})", "gradient alphas key 0: expected [time, alpha], got number"},
         }) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(GradientJsonError(c.json), c.message);
    }
}
