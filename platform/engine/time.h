// Frame time of the running engine: scaled and unscaled delta, time scale, frame count.
#pragma once

#include <cstdint>

struct TimeState {
    float fixedStep = 1.0f / 60.0f;       // real seconds of one frame step
    float timeScale = 1.0f;               // 0 pauses battle logic; interface animation runs unscaled
    float maximumDeltaTime = 1.0f / 3.0f; // no step ever advances more real time than this
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    std::int64_t frameCount = 0;
};

// Static view of the current engine's time, for components.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static float FixedStep();
    static double GameTime();
    static double UnscaledTime();
    static std::int64_t FrameCount();
};
