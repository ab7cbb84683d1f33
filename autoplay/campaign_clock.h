// The clocks a campaign run's game reads in place of the system's: they move with the frames the running game
// steps (a player's time at play) and jump when the player puts the game down to wait for energy, so a whole
// campaign runs as fast as the machine allows and gives the same result on every run. Installed from
// construction until destroyed.
#pragma once

#include "platform/services/clock.h"

#include <cstdint>

class Engine;

class CampaignClock final : public ISinceBootClock, public IWallClock {
public:
    CampaignClock();
    ~CampaignClock() override;
    CampaignClock(const CampaignClock&) = delete;
    CampaignClock& operator=(const CampaignClock&) = delete;

    // The game whose frames move the clock from now on; none holds it still. Time already played stays. Let
    // go of a game (follow none) before it ends.
    void Follow(Engine* engine);
    // The player waits this long away from the game.
    void Wait(std::int64_t milliseconds) { _waited += milliseconds; }
    std::int64_t WaitedMilliseconds() const { return _waited; }

    std::int64_t ElapsedRealtimeMilliseconds() override;
    DateTime LocalNow() override;

private:
    std::int64_t Played() const;

    Engine* _engine = nullptr;
    std::int64_t _playedBefore = 0; // in the games followed before
    std::int64_t _waited = 0;
};
