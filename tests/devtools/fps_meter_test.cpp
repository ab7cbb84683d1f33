// The frame meter's reading: the mean of the frames' rates over each interval of real time.
#include "devtools/fps_meter.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

struct MeterCase {
    const char* Name;
    std::vector<float> Frames; // real seconds of each frame
    int Fps;                   // the reading after them, 0 for none yet
    const char* Text;
};

class FpsMeterTest : public testing::TestWithParam<MeterCase> {};

TEST_P(FpsMeterTest, ShowsTheMeanRateOfTheIntervalsFrames) {
    Engine engine;
    GameObject& object = engine.ProjectScene().CreateGameObject("Meter");
    Text& text = object.AddComponent<Text>();
    FpsMeter& meter = object.AddComponent<FpsMeter>();
    meter.Configure({&text, 1.0f});
    for (const float frame : GetParam().Frames) {
        meter.Tick(frame);
    }
    EXPECT_EQ(meter.Fps(), GetParam().Fps);
    EXPECT_EQ(text.GetText(), GetParam().Text);
}

// Rates are averaged per frame, not frames counted per second: a slow frame and a fast one read as the mean
// of their rates. Halves round to even. A frame of no time is left out.
INSTANTIATE_TEST_SUITE_P(
    Frames, FpsMeterTest,
    testing::Values(MeterCase{"NotYetAWholeSecond", {0.25f, 0.25f, 0.25f}, 0, ""},
                    MeterCase{"SteadyFourPerSecond", {0.25f, 0.25f, 0.25f, 0.25f}, 4, "4 FPS"},
                    MeterCase{"OneSlowOneFast", {0.75f, 0.25f}, 3, "3 FPS"},         // (1.33 + 4) / 2
                    MeterCase{"HalfRoundsToEven", {0.5f, 0.25f, 0.25f}, 3, "3 FPS"}, // (2 + 4 + 4) / 3
                    MeterCase{"ZeroTimeFrameLeftOut", {0.0f, 0.5f, 0.5f}, 2, "2 FPS"},
                    MeterCase{"StartsAfreshAfterAReading", {1.0f, 0.125f, 0.125f}, 1, "1 FPS"}),
    [](const testing::TestParamInfo<MeterCase>& info) { return std::string(info.param.Name); });

// Frames measured on the clock between updates, whatever the engine's step; a paused battle (time scale 0)
// does not stop the meter.
TEST(FpsMeterClockTest, MeasuresTheRealTimeBetweenUpdatesAlsoWhileTheBattleIsPaused) {
    Engine engine;
    GameObject& object = engine.ProjectScene().CreateGameObject("Meter");
    Text& text = object.AddComponent<Text>();
    FpsMeter& meter = object.AddComponent<FpsMeter>();
    meter.Configure({&text, 0.5f});
    double now = 100.0;
    meter.SetClock([&now] { return now; });
    Time::SetTimeScale(0.0f);
    for (int frame = 0; frame < 12; ++frame) {
        engine.Step();
        now += 0.05; // 20 frames a second
    }
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(text.GetText(), "20 FPS");
}

TEST(FpsMeterConfigureTest, RefusesAMissingTextOrAnIntervalThatIsNotPositive) {
    Engine engine;
    GameObject& object = engine.ProjectScene().CreateGameObject("Meter");
    Text& text = object.AddComponent<Text>();
    FpsMeter& meter = object.AddComponent<FpsMeter>();
    EXPECT_THROW(meter.Configure({nullptr, 1.0f}), std::invalid_argument);
    EXPECT_THROW(meter.Configure({&text, 0.0f}), std::invalid_argument);
    EXPECT_THROW(meter.Configure({&text, -1.0f}), std::invalid_argument);
}

} // namespace
