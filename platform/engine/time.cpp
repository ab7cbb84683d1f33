// Static time accessors over the current engine.
#include "platform/engine/time.h"

#include "platform/engine/engine.h"

// Forwards each call to the TimeState of whichever engine is current, keeping no copy, so a value
// set here is what the next read through the same engine returns.
float Time::DeltaTime() {
    return Engine::Current().GetTime().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Engine::Current().GetTime().unscaledDeltaTime;
}
float Time::TimeScale() {
    return Engine::Current().GetTime().timeScale;
}
void Time::SetTimeScale(float scale) {
    // Negative scales are stored as 0, so -0.5 pauses scaled time instead of running it backwards.
    Engine::Current().GetTime().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::MaximumDeltaTime() {
    return Engine::Current().GetTime().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    Engine::Current().GetTime().maximumDeltaTime = seconds;
}
float Time::FixedStep() {
    return Engine::Current().GetTime().fixedStep;
}
double Time::GameTime() {
    return Engine::Current().GetTime().time;
}
double Time::UnscaledTime() {
    return Engine::Current().GetTime().unscaledTime;
}
std::int64_t Time::FrameCount() {
    return Engine::Current().GetTime().frameCount;
}
