// FakeClock installs itself as the process clock for its lifetime.
#include "tests/support/fake_clock.h"

FakeClock::FakeClock() : _sinceBoot(60LL * 60 * 1000), _wall(DateTime::FromCalendar(2026, 3, 14, 12, 0, 0)) {
    Clock::SetSinceBoot(this);
    Clock::SetWall(this);
}

FakeClock::~FakeClock() {
    Clock::ResetToSystem();
}

void FakeClock::Advance(std::int64_t milliseconds) {
    _sinceBoot += milliseconds;
    _wall = _wall + TimeSpan{milliseconds * TimeSpan::TicksPerMillisecond};
}
