// The update event works out its new target when it is made, from the store and the clocks.
#include "core/timer_events.h"

#include "core/saver.h"
#include "core/time_manager.h"

namespace {

TimeAndTicks MovedTarget(const std::string& key, float seconds, const TimeManager& timeManager) {
    TimeAndTicks target = Saver::Load<TimeAndTicks>(key);
    if (target.ElapsedRealtime == 0) {
        target = timeManager.GetCurrentTime();
    }
    target.AddSeconds(seconds, timeManager.GetCurrentElapsedTime());
    return target;
}

} // namespace

TimerElementUpdateExternalEvent::TimerElementUpdateExternalEvent(std::string key, float seconds,
                                                                 const TimeManager& timeManager)
    : Key(std::move(key)), TimeToFull(MovedTarget(Key, seconds, timeManager)) {}
