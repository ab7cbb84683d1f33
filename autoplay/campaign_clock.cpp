// The campaign's clocks: a fixed start, then the frames played and the waits.
#include "autoplay/campaign_clock.h"

#include "platform/engine/engine.h"

#include <cmath>

namespace {

// An hour into a boot, on a weekday morning: the day's reminders and rewards are all still ahead.
constexpr std::int64_t BootMilliseconds = 60LL * 60 * 1000;
const DateTime Start = DateTime::FromCalendar(2026, 3, 2, 9, 0, 0);

} // namespace

CampaignClock::CampaignClock() {
    Clock::SetSinceBoot(this);
    Clock::SetWall(this);
}

CampaignClock::~CampaignClock() {
    Clock::ResetToSystem();
}

std::int64_t CampaignClock::Played() const {
    if (!_engine) {
        return _playedBefore;
    }
    return _playedBefore + std::llround(_engine->GetTime().unscaledTime * 1000.0);
}

void CampaignClock::Follow(Engine* engine) {
    _playedBefore = Played();
    _engine = engine;
}

std::int64_t CampaignClock::ElapsedRealtimeMilliseconds() {
    return BootMilliseconds + Played() + _waited;
}

DateTime CampaignClock::LocalNow() {
    return Start.AddMilliseconds(static_cast<double>(Played() + _waited));
}
