// Real-time countdowns: which clock decides the remaining time, countdown texts, the live element against the
// store and the timer events, and the once-a-second tick in a running engine.
#include "core/event_manager.h"
#include "core/saver.h"
#include "core/time_manager.h"
#include "core/timer_element.h"
#include "core/timer_events.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "tests/support/fake_clock.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Remaining times are counted in milliseconds throughout these tests; TimeSpan and DateTime count
// in ticks, 10,000 to the millisecond.
constexpr std::int64_t Minute = 60 * 1000;
constexpr std::int64_t Hour = 60 * Minute;
const std::string EnergyKey = "TIMER_ENERGY";
const std::string DailyKey = "TIMER_DAILY_REWARD";

TimeSpan Milliseconds(std::int64_t ms) {
    return {ms * TimeSpan::TicksPerMillisecond};
}

// EventManager, Saver and Log are shared by the whole process, so each test starts with cleared
// event listeners and a store in its own folder, and gives them back in TearDown. A test controls
// time through clock: without DriveClockWithFrames, stepping the engine does not move it.
class Timers : public testing::Test {
protected:
    void SetUp() override {
        EventManager::Clear();
        Saver::Open(folder.Path());
        // The listener captures the fixture, so TearDown has to remove it before errors is
        // destroyed.
        Log::SetListener([this](LogLevel level, std::string_view line) {
            if (level == LogLevel::Error) {
                errors.emplace_back(line);
            }
        });
    }
    void TearDown() override {
        Saver::Close();
        Log::SetListener(nullptr);
        EventManager::Clear();
    }

    // A target `seconds` from now on both clocks, as the owners of the timers make them.
    TimeAndTicks TargetIn(float seconds) const {
        TimeAndTicks target = timeManager.GetCurrentTime();
        target.AddSeconds(seconds, timeManager.GetCurrentElapsedTime());
        return target;
    }
    // The callback keeps a reference to the vector, so the vector must outlive the countdown that
    // reports into it.
    TimerElement::UpdateCallback Record(std::vector<std::int64_t>& into) {
        return [&into](std::int64_t remaining) { into.push_back(remaining); };
    }
    // Moves the fake clocks with the engine's real time, so a frame step is 1/60 s on every clock.
    void DriveClockWithFrames() {
        // Advances by the difference between rounded totals, so rounding errors do not add up:
        // with 1/60 s frames the totals 17, 33 and 50 ms give steps of 17, 16 and 17. Running
        // before Update lets the timers see the new time in the same frame.
        engine.AddFrameHook(FramePhase::BeforeUpdate, [this] {
            const auto now = static_cast<std::int64_t>(std::llround(engine.GetTime().unscaledTime * 1000.0));
            clock.Advance(now - _drivenMilliseconds);
            _drivenMilliseconds = now;
        });
    }

    TempDir folder;
    FakeClock clock;
    Engine engine;
    TimeManager& timeManager =
        engine.ProjectScene().CreateGameObject("TimeManager").AddComponent<TimeManager>();
    std::vector<std::string> errors;
    std::vector<std::int64_t> reports;
    TimerElement element; // after the engine, so it goes first and finds its manager still there

private:
    std::int64_t _drivenMilliseconds = 0;
};

} // namespace

TEST(TimeAndTicks, AddSecondsMovesTheSinceBootTargetByWholeSecondsAndTheWallTargetExactly) {
    struct Case {
        float seconds;
        std::int64_t elapsedMoved;
        std::int64_t ticksMoved;
    };
    // The since-boot part drops the fraction toward zero: 1.9 s moves it by 1000 ms and -1.9 s by
    // -1000, not -2000, while 0.5 s does not move it at all. The wall part keeps the fraction, and
    // 1.9f, which is slightly below 1.9, still has to give exactly 19,000,000 ticks.
    for (const Case& k :
         {Case{1.9f, 1000, 19'000'000}, Case{-1.9f, -1000, -19'000'000}, Case{0.5f, 0, 5'000'000},
          Case{600.0f, 600'000, 6'000'000'000}, Case{86400.0f, 86'400'000, 864'000'000'000}}) {
        TimeAndTicks t{5, 10'000, DateTime::FromCalendar(2026, 1, 1)};
        t.AddSeconds(k.seconds, 777);
        EXPECT_EQ(t.LastChangeElapsedRealtime, 777) << k.seconds;
        EXPECT_EQ(t.ElapsedRealtime, 10'000 + k.elapsedMoved) << k.seconds;
        EXPECT_EQ(t.DateTime.Ticks - DateTime::FromCalendar(2026, 1, 1).Ticks, k.ticksMoved) << k.seconds;
    }
}

TEST_F(Timers, RemainingTimeFollowsTheSinceBootClockUntilARebootOrUntilItHasPassed) {
    struct Case {
        const char* what;
        std::function<TimeAndTicks()> arrange;
        std::int64_t expected;
    };
    // The since-boot clock decides while its reading lies after LastChangeElapsedRealtime and
    // before the target. Otherwise, after a reboot, in the millisecond of the change itself or
    // once the target has passed, the wall clock decides, and a result below zero becomes 0.
    const Case cases[] = {
        {"no target", [] { return TimeAndTicks{}; }, 0},
        {"untouched", [this] { return TargetIn(600); }, 10 * Minute},
        {"time passes",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             clock.Advance(4 * Minute);
             return t;
         },
         6 * Minute},
        {"wall clock +1 h without reboot",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             // One millisecond is enough to put the since-boot reading past the moment of the
             // change, so the jump of the wall clock is ignored.
             clock.Advance(1);
             clock.JumpWall(Milliseconds(Hour));
             return t;
         },
         10 * Minute - 1},
        {"wall clock -1 h without reboot",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             clock.Advance(1);
             clock.JumpWall(Milliseconds(-Hour));
             return t;
         },
         10 * Minute - 1},
        {"wall clock +1 h and a reboot",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             clock.JumpWall(Milliseconds(Hour));
             clock.Reboot();
             return t;
         },
         0},
        {"reboot, wall clock untouched",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             clock.Advance(Minute);
             clock.Reboot();
             return t;
         },
         9 * Minute},
        {"passed on the since-boot clock, wall clock set back 1 h",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             // The since-boot target is one minute past, so the wall clock decides: after the jump
             // it stands 60 - 11 = 49 minutes before the start, which leaves 10 + 49 = 59.
             clock.Advance(11 * Minute);
             clock.JumpWall(Milliseconds(-Hour));
             return t;
         },
         59 * Minute},
        {"passed on both clocks",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             clock.Advance(11 * Minute);
             return t;
         },
         0},
        {"set this very millisecond: the since-boot clock has not advanced yet",
         [this] {
             const TimeAndTicks t = TargetIn(600);
             // The since-boot reading still equals the stored change, so the wall clock decides
             // and its jump of an hour puts the target in the past.
             clock.JumpWall(Milliseconds(Hour));
             return t;
         },
         0},
        {"wall clock difference is truncated to whole milliseconds",
         [this] {
             TimeAndTicks t = TargetIn(0);
             // 19,999 ticks are 1.9999 ms, which must come out as 1 and not be rounded to 2.
             t.DateTime = t.DateTime + TimeSpan{19'999};
             clock.Reboot();
             return t;
         },
         1},
    };
    const std::int64_t startSinceBoot = clock.ElapsedRealtimeMilliseconds();
    const DateTime startWall = clock.LocalNow();
    for (const Case& k : cases) {
        // Each case starts from the same clock readings. They are reset before arrange() runs,
        // because it builds its target from the current time.
        clock.SetSinceBoot(startSinceBoot);
        clock.SetWall(startWall);
        EXPECT_EQ(timeManager.GetTimeRemaining(k.arrange()), k.expected) << k.what;
    }
}

TEST(TimeManagerText, ShowsTheTimeWithinTheCurrentPeriod) {
    struct Case {
        std::int64_t remaining;
        std::int64_t period;
        const char* format;
        const char* expected;
    };
    // A positive period leaves the remainder: 125,000 ms in periods of 60,000 leaves 5,000, shown
    // as 00:00:05, and an exact multiple shows zero. With a period of 0 or less the whole time is
    // shown.
    for (const Case& k :
         {Case{2 * Minute + 5000, Minute, R"(hh\:mm\:ss)", "00:00:05"},
          Case{2 * Minute + 5000, 0, R"(hh\:mm\:ss)", "00:02:05"},
          Case{2 * Minute + 5000, -Minute, R"(hh\:mm\:ss)", "00:02:05"},
          Case{10 * Minute, 10 * Minute, R"(mm\:ss)", "00:00"},
          Case{10 * Minute - 1, 10 * Minute, R"(mm\:ss)", "09:59"},
          Case{24 * Hour - 1000, 0, R"(hh\:mm\:ss)", "23:59:59"}, Case{0, Minute, R"(mm\:ss)", "00:00"}}) {
        EXPECT_EQ(TimeManager::GetTimeRemainingString(k.remaining, k.period, k.format), k.expected)
            << k.remaining << " / " << k.period;
    }
    // A literal colon has to be escaped with a backslash in the format; a bare one is refused.
    EXPECT_THROW(TimeManager::GetTimeRemainingString(1000, 0, "hh:mm"), std::invalid_argument);
}

TEST_F(Timers, InitOnAnIdleKeyReportsZeroOnceAndTouchesNothingElse) {
    Saver::Save<TimeAndTicks>(DailyKey, TargetIn(600));
    element.Init(EnergyKey, Record(reports), timeManager);
    EXPECT_EQ(reports, (std::vector<std::int64_t>{0}));
    EXPECT_FALSE(Saver::KeyExists(EnergyKey));
    EXPECT_TRUE(Saver::KeyExists(DailyKey));

    clock.Advance(5000);
    engine.RunFrames(300);
    EXPECT_EQ(reports.size(), 1u) << "an idle countdown does not tick";
}

TEST_F(Timers, TicksAboutOnceASecondInRealTimeWhileTheBattleIsPausedAndDeletesTheKeyAtZero) {
    DriveClockWithFrames();
    Time::SetTimeScale(0.0f);
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(5));
    element.Init(EnergyKey, Record(reports), timeManager);
    ASSERT_EQ(reports, (std::vector<std::int64_t>{5000}));

    // Three seconds more than the countdown needs, so a report after the zero would be noticed.
    engine.RunFrames(60 * 8);
    // Init, then a tick on the first frame and one about every second, each about a second less.
    ASSERT_GE(reports.size(), 7u);
    // Roughly 5000, 4983, 3983 and so on down to 983, then 0. The first gap is one frame and the
    // last is cut off at zero, so both are left out of the comparison.
    for (std::size_t i = 2; i + 1 < reports.size(); ++i) {
        EXPECT_NEAR(reports[i - 1] - reports[i], 1000, 20) << "report " << i;
    }
    EXPECT_EQ(reports.back(), 0);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 0), 1) << "the countdown goes idle once it is done";
    EXPECT_FALSE(Saver::KeyExists(EnergyKey));
}

TEST_F(Timers, ContentCanSlowTheTick) {
    DriveClockWithFrames();
    timeManager.SetTimeToUpdate(2.0f);
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    element.Init(EnergyKey, Record(reports), timeManager);
    // In these ten seconds ticks fall on the first frame and about 2, 4, 6 and 8 seconds later.
    engine.RunFrames(60 * 10);
    // Init, the first frame, then every two seconds.
    EXPECT_EQ(reports.size(), 6u);
}

TEST_F(Timers, RegisteringTwiceLogsAndKeepsOneRegistration) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    element.Init(EnergyKey, Record(reports), timeManager);
    timeManager.AddTimeElement(element);
    EXPECT_EQ(errors, (std::vector<std::string>{"Duplicate timer element"}));

    reports.clear();
    clock.Advance(1000);
    // A second registration would show up here as two reports from one step.
    engine.Step();
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Timers, UpdateEventWithZeroSecondsReReadsTheStoredTargetWithoutMovingIt) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    element.Init(EnergyKey, Record(reports), timeManager);
    // The store moves behind the live countdown's back, as spending energy does.
    const TimeAndTicks newer = TargetIn(900);
    Saver::Save<TimeAndTicks>(EnergyKey, newer);
    clock.Advance(Minute);

    // Zero seconds means read again, not move: 15 minutes stored less the one that passed leaves
    // 14. The target is still saved again with a fresh change stamp, as the last check shows.
    EventManager::Send(TimerElementUpdateExternalEvent(EnergyKey, 0.0f, timeManager));
    EXPECT_EQ(reports.back(), 14 * Minute);
    const TimeAndTicks stored = Saver::Load<TimeAndTicks>(EnergyKey);
    EXPECT_EQ(stored.ElapsedRealtime, newer.ElapsedRealtime);
    EXPECT_EQ(stored.DateTime, newer.DateTime);
    EXPECT_EQ(stored.LastChangeElapsedRealtime, timeManager.GetCurrentElapsedTime());
}

TEST_F(Timers, UpdateEventExtendsARunningTargetOrStartsOneAndOnlyForItsKey) {
    std::vector<std::int64_t> daily;
    TimerElement dailyElement;
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    element.Init(EnergyKey, Record(reports), timeManager);
    dailyElement.Init(DailyKey, Record(daily), timeManager);
    clock.Advance(Minute);

    // The countdown had 9 minutes left and gets 2 more, in its report as well as in the store.
    EventManager::Send(TimerElementUpdateExternalEvent(EnergyKey, 120.0f, timeManager));
    EXPECT_EQ(reports.back(), 11 * Minute);
    EXPECT_EQ(timeManager.GetTimeRemaining(Saver::Load<TimeAndTicks>(EnergyKey)), 11 * Minute);
    EXPECT_EQ(daily, (std::vector<std::int64_t>{0}));

    // Nothing is stored under this key, so the time is counted from now.
    EventManager::Send(TimerElementUpdateExternalEvent(DailyKey, 86400.0f, timeManager));
    EXPECT_EQ(daily.back(), 24 * Hour);
    EXPECT_EQ(timeManager.GetTimeRemaining(Saver::Load<TimeAndTicks>(DailyKey)), 24 * Hour);
    EXPECT_EQ(reports.size(), 2u) << "the energy countdown ignores the daily key";
}

TEST_F(Timers, UpdateEventDoesNotSaveWithoutALiveCountdown) {
    // The event works out the new target itself when it is built; saving it is left to a countdown
    // on that key.
    const TimerElementUpdateExternalEvent evt(DailyKey, 60.0f, timeManager);
    EXPECT_EQ(evt.Key, DailyKey);
    EXPECT_EQ(timeManager.GetTimeRemaining(evt.TimeToFull), Minute);
    EventManager::Send(evt);
    EXPECT_FALSE(Saver::KeyExists(DailyKey));
}

TEST_F(Timers, DeleteEventEndsOnlyTheCountdownOnItsKey) {
    std::vector<std::int64_t> daily;
    TimerElement dailyElement;
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    Saver::Save<TimeAndTicks>(DailyKey, TargetIn(600));
    element.Init(EnergyKey, Record(reports), timeManager);
    dailyElement.Init(DailyKey, Record(daily), timeManager);

    EventManager::Send(TimerElementDeleteExternalEvent(EnergyKey));
    EXPECT_EQ(reports, (std::vector<std::int64_t>{10 * Minute, 0}));
    EXPECT_FALSE(Saver::KeyExists(EnergyKey));
    EXPECT_TRUE(Saver::KeyExists(DailyKey));
    EXPECT_EQ(daily.size(), 1u);

    clock.Advance(1000);
    engine.Step();
    EXPECT_EQ(reports.size(), 2u) << "the ended countdown is idle";
    EXPECT_EQ(daily.size(), 2u);
}

TEST_F(Timers, RemovedOrDestroyedCountdownsHearNothing) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    std::vector<std::int64_t> gone;
    {
        // Init reports once straight away. Leaving the block destroys the countdown, which takes
        // it out of the manager and the events without a call to Remove.
        TimerElement shortLived;
        shortLived.Init(EnergyKey, Record(gone), timeManager);
    }
    element.Init(EnergyKey, Record(reports), timeManager);
    element.Remove();

    clock.Advance(1000);
    engine.Step();
    EventManager::Send(TimerElementDeleteExternalEvent(EnergyKey));
    EventManager::Send(TimerElementUpdateExternalEvent(EnergyKey, 60.0f, timeManager));
    EXPECT_EQ(gone.size(), 1u);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(timeManager.GetTimeRemaining(Saver::Load<TimeAndTicks>(EnergyKey)), 10 * Minute - 1000)
        << "no countdown was listening to delete or move the target";
}

TEST_F(Timers, ACallbackMayRemoveCountdownsDuringATick) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    auto later = std::make_unique<TimerElement>();
    std::vector<std::int64_t> laterReports;
    // Init calls the callback too, before later has been started, so the flag holds the removals
    // back until the engine ticks.
    bool ticking = false;
    element.Init(
        EnergyKey,
        [&](std::int64_t remaining) {
            reports.push_back(remaining);
            if (ticking) {
                element.Remove();
                later.reset(); // its own destructor unregisters it
            }
        },
        timeManager);
    // Started second, so it is still waiting for its turn when the first callback destroys it; the
    // manager must get past it without calling it.
    later->Init(EnergyKey, Record(laterReports), timeManager);
    ticking = true;

    clock.Advance(1000);
    engine.Step();
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(laterReports.size(), 1u);
}

TEST_F(Timers, AnOlderCountdownDoesNotDeleteANewerStoredTarget) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(60));
    element.Init(EnergyKey, Record(reports), timeManager);
    clock.Advance(30 * 1000);
    // Energy spent while the panel is up writes a new target without telling the countdown.
    const TimeAndTicks newer = TargetIn(600);
    Saver::Save<TimeAndTicks>(EnergyKey, newer);

    clock.Advance(31 * 1000);
    // The countdown's own target ran out a second ago, but the store holds a newer one with 600 -
    // 31 = 569 seconds left. It has to take that over instead of reporting 0 and deleting the key.
    element.Update(false);
    EXPECT_EQ(reports.back(), 10 * Minute - 31 * 1000);
    EXPECT_EQ(Saver::Load<TimeAndTicks>(EnergyKey), newer);
}

TEST_F(Timers, ACallbackMayStartANewTargetWhenTheCountdownEnds) {
    Saver::Save<TimeAndTicks>(DailyKey, TargetIn(10));
    std::vector<std::int64_t> daily;
    element.Init(
        DailyKey,
        [&](std::int64_t remaining) {
            // Recorded before the event goes out, because Send reports the new 24 hours from
            // inside this call; the other way round, the order would be reversed. The nested call
            // sees a remaining time other than 0 and sends nothing more.
            daily.push_back(remaining);
            if (remaining == 0) {
                EventManager::Send(TimerElementUpdateExternalEvent(DailyKey, 86400.0f, timeManager));
            }
        },
        timeManager);
    clock.Advance(11 * 1000);
    element.Update(false);
    EXPECT_EQ(daily, (std::vector<std::int64_t>{10 * 1000, 0, 24 * Hour}));
    EXPECT_EQ(timeManager.GetTimeRemaining(Saver::Load<TimeAndTicks>(DailyKey)), 24 * Hour);
}

TEST_F(Timers, AfterARebootTheCountdownStaysOnTheWallClockOnceTheNewBootOutrunsTheOldReading) {
    clock.SetSinceBoot(5 * Minute);
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(30 * 60));
    clock.Advance(Minute);
    clock.Reboot();

    element.Init(EnergyKey, Record(reports), timeManager);
    EXPECT_EQ(reports.back(), 29 * Minute);
    // Six minutes into the new boot its clock reads more than the old boot's did when the target was set.
    clock.Advance(6 * Minute);
    // The new boot reads about 6 minutes, which lies between the old change at 5 and the old
    // target at 35. With those stored values the since-boot clock would decide again and give 29
    // minutes, so the countdown must have renewed them after the reboot.
    element.Update(false);
    EXPECT_EQ(reports.back(), 23 * Minute);
    // A later start still counts from the target the reboot left.
    EXPECT_EQ(timeManager.GetTimeRemaining(Saver::Load<TimeAndTicks>(EnergyKey)), 23 * Minute);
}

TEST_F(Timers, ACountdownWhoseManagerIsGoneGoesQuiet) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    GameObject& other = engine.ProjectScene().CreateGameObject("OtherTimeManager");
    TimeManager& doomed = other.AddComponent<TimeManager>();
    element.Init(EnergyKey, Record(reports), doomed);
    GameObject::Destroy(other);
    engine.Step(); // its last tick, then it is gone
    const std::size_t reported = reports.size();

    // The event finds no manager to work with, so the countdown neither reports nor deletes the
    // stored target. Calling Update directly throws, while Remove is still allowed.
    EventManager::Send(TimerElementDeleteExternalEvent(EnergyKey));
    EXPECT_EQ(reports.size(), reported);
    EXPECT_TRUE(Saver::KeyExists(EnergyKey));
    EXPECT_THROW(element.Update(true), std::logic_error);
    element.Remove();
}

TEST_F(Timers, InitRejectsAMissingCallback) {
    EXPECT_THROW(element.Init(EnergyKey, nullptr, timeManager), std::invalid_argument);
}

TEST_F(Timers, InitWithAnotherManagerMovesTheCountdownThere) {
    Saver::Save<TimeAndTicks>(EnergyKey, TargetIn(600));
    GameObject& other = engine.ProjectScene().CreateGameObject("OtherTimeManager");
    TimeManager& second = other.AddComponent<TimeManager>();
    {
        TimerElement moved;
        moved.Init(EnergyKey, Record(reports), timeManager);
        // A second Init has to take the countdown off the first manager; otherwise the step below
        // would bring two reports. Whatever the Init calls reported is cleared first.
        moved.Init(EnergyKey, Record(reports), second);
        reports.clear();
        engine.Step();
        EXPECT_EQ(reports.size(), 1u) << "only the second manager ticks it";
    }
    engine.Step(); // neither manager holds the destroyed countdown
    EXPECT_EQ(reports.size(), 1u);
}
