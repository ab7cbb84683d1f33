// The frames-per-second meter of a development build: the mean of the frame rates of the frames of the last
// interval, on real time, so a paused battle keeps it going.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <functional>
#include <optional>

class Text;

class FpsMeter : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::Text* Text = nullptr;
        float TimeToUpdateText = 1.0f; // seconds between two readings
    };
    // Throws std::invalid_argument for a missing text or an interval that is not positive.
    void Configure(const Settings& settings);
    // Seconds on a steady clock; the monotonic system clock unless a test gives its own.
    using Clock = std::function<double()>;
    void SetClock(Clock clock);

    // One frame of the meter, with the frame's real duration.
    void Tick(float unscaledDeltaTime);
    // The last reading shown; 0 before the first.
    int Fps() const { return _fps; }

protected:
    void Update() override;

private:
    Clock _clock;
    std::optional<double> _lastUpdate;
    ObjectRef<::Text> _text;
    float _timeToUpdateText = 1.0f;
    float _time = 0.0f;
    float _totalFrames = 0.0f;
    float _iterations = 0.0f;
    int _fps = 0;
};
