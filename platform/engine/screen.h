// Device screen settings the game asks for: sleep timeout and the gyroscope, honoured by the backend.
#pragma once

class Screen {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static int SleepTimeout() { return _sleepTimeout; }
    static void SetSleepTimeout(int timeout) { _sleepTimeout = timeout; }
    static bool GyroscopeEnabled() { return _gyroscopeEnabled; }
    static void SetGyroscopeEnabled(bool enabled) { _gyroscopeEnabled = enabled; }

private:
    static inline int _sleepTimeout = SystemSetting;
    static inline bool _gyroscopeEnabled = true;
};
