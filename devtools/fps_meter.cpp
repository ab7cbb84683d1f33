// The frame meter's reading.
#include "devtools/fps_meter.h"

#include "platform/engine/math/mathf.h"
#include "platform/ui/text.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

void FpsMeter::Configure(const Settings& settings) {
    if (!settings.Text || !(settings.TimeToUpdateText > 0.0f) || !std::isfinite(settings.TimeToUpdateText)) {
        throw std::invalid_argument("FpsMeter::Configure: a text and a positive interval are needed");
    }
    _text = settings.Text;
    _timeToUpdateText = settings.TimeToUpdateText;
}

// Another clock starts the measurement afresh: times of two clocks do not mix.
void FpsMeter::SetClock(Clock clock) {
    _clock = std::move(clock);
    _lastUpdate.reset();
    _time = 0.0f;
    _totalFrames = 0.0f;
    _iterations = 0.0f;
}

// The first update only starts the clock: there is no frame before it to measure.
void FpsMeter::Update() {
    const double now = _clock ? _clock() : SteadySeconds();
    if (_lastUpdate) {
        Tick(static_cast<float>(now - *_lastUpdate));
    }
    _lastUpdate = now;
}

// A frame that took no time has no rate; it is left out rather than counted as infinitely fast.
void FpsMeter::Tick(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.0f)) {
        return;
    }
    _time += unscaledDeltaTime;
    _totalFrames += 1.0f / unscaledDeltaTime;
    _iterations += 1.0f;
    if (_time < _timeToUpdateText) {
        return;
    }
    _fps = Mathf::RoundToInt(_totalFrames / _iterations);
    if (::Text* text = _text.Get()) {
        text->SetText(fmt::format("{} FPS", _fps));
    }
    _time = 0.0f;
    _totalFrames = 0.0f;
    _iterations = 0.0f;
}
