// Device screen: size and safe area as the backend reports them, and the settings the game asks for (sleep
// timeout, gyroscope), honoured by the backend. Pixels, origin at the bottom left, y up.
#pragma once

#include "platform/engine/math/rect.h"

#include <stdexcept>
#include <string>

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int Width() { return _width; }
    static int Height() { return _height; }
    // Also resets the safe area to the whole screen: a backend that knows of a notch sets it right after.
    static void SetSize(int width, int height) {
        if (width <= 0 || height <= 0) {
            throw std::invalid_argument("Screen::SetSize: the size must be positive, got " +
                                        std::to_string(width) + "x" + std::to_string(height));
        }
        _width = width;
        _height = height;
        _safeArea = Rect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    }
    // The part of the screen clear of notches and rounded corners.
    static Rect SafeArea() { return _safeArea; }
    static void SetSafeArea(Rect area) { _safeArea = area; }

    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    static bool GyroscopeEnabled() { return _gyroscopeEnabled; }
    static void SetGyroscopeEnabled(bool enabled) { _gyroscopeEnabled = enabled; }

private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline Rect _safeArea{0.0f, 0.0f, 1280.0f, 720.0f};
    static inline int _sleepTimeout = SystemSetting;
    static inline bool _gyroscopeEnabled = true;
};
