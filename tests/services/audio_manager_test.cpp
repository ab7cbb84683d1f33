// Battle music, the battle-state parameters that steer it, and the sustained sounds owners start and stop.
#include "services/audio_manager.h"

#include "core/saver.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

// Checks the audio service through what it reports: parameters, track names, instance counts and
// playback states, with no sound listened to. Battle states and SetLevelMusic change the three
// global parameters gathered here for comparison. Sustained sounds are reached through handles
// that can be copied and can outlive both the sound and the service, so much of the testing is
// about when a handle stops being valid. The last tests cover the record of one-shots and the
// music volume read from the save.
struct Parameters {
    float Battle, Win, Losing;
    bool operator==(const Parameters&) const = default;
};

Parameters Of(const AudioManager& audio) {
    return {audio.GetGlobalParameter("Battle"), audio.GetGlobalParameter("Win"),
            audio.GetGlobalParameter("Losing")};
}

TEST(AudioManagerTest, BattleStatesRaiseAndClearTheirParameters) {
    struct Case {
        BattleState State;
        Parameters Expected;
    };
    // One manager runs through all rows, so each expectation builds on the row before. The second
    // BattleStart clears Losing, while the closing BattleLoad leaves Battle and Win raised: a load
    // by itself resets nothing.
    const std::vector<Case> cases{
        {BattleState::BattleLoad, {0, 0, 0}}, {BattleState::BattleStart, {1, 0, 0}},
        {BattleState::BattleLose, {1, 0, 1}}, {BattleState::BattleStart, {1, 0, 0}},
        {BattleState::BattleWin, {1, 1, 0}},  {BattleState::BattleLoad, {1, 1, 0}},
    };
    AudioManager audio;
    for (const Case& c : cases) {
        audio.OnBattleStateChanged(c.State);
        EXPECT_EQ(Of(audio), c.Expected) << static_cast<int>(c.State);
    }
}

TEST(AudioManagerTest, ANewBattleTrackStartsWithEveryParameterOff) {
    AudioManager audio;
    // Parameters are raised first, so the zeros below must come from SetLevelMusic and not from a
    // new manager's starting values.
    audio.OnBattleStateChanged(BattleState::BattleStart);
    audio.OnBattleStateChanged(BattleState::BattleLose);
    audio.OnBattleStateChanged(BattleState::BattleWin);

    audio.SetLevelMusic("event:/Music/Battle_2", "event:/Ambient/Battle");

    EXPECT_EQ(Of(audio), (Parameters{0, 0, 0}));
    EXPECT_EQ(audio.LevelMusic(), "event:/Music/Battle_2");
    EXPECT_EQ(audio.LevelAmbient(), "event:/Ambient/Battle");
}

TEST(AudioManagerTest, StoppingEverythingEndsTrackAndAmbienceButKeepsTheParameters) {
    AudioManager audio;
    audio.SetLevelMusic("event:/Music/Battle_1", "event:/Ambient/Battle");
    audio.OnBattleStateChanged(BattleState::BattleLose);
    audio.StopAllInstances();
    EXPECT_EQ(audio.LevelMusic(), "");
    EXPECT_EQ(audio.LevelAmbient(), "");
    EXPECT_EQ(audio.MainMenuMusic(), "");
    EXPECT_EQ(audio.GetGlobalParameter("Losing"), 1.0f) << "kept until the next battle starts its music";
    // A parameter that was never set reads as zero.
    EXPECT_EQ(audio.GetGlobalParameter("Scale"), 0.0f) << "never set";
}

TEST(AudioManagerTest, SustainedSoundStartsStopsWithOrWithoutFadeAndIsFreedOnRelease) {
    AudioManager audio;
    AudioInstance hum = audio.CreateInstance("event:/Towers/Laser/Shoot", {1.0f, 2.0f});
    EXPECT_TRUE(hum.IsValid());
    EXPECT_EQ(hum.Path(), "event:/Towers/Laser/Shoot");
    EXPECT_EQ(hum.Position(), (Vector3{1.0f, 2.0f}));
    EXPECT_EQ(audio.InstanceCount(), 1);

    // The steps act on the same sound in order, so each one starts from the state the last one
    // left. A fade only leads to FadingOut from Playing; on a stopped sound it changes nothing.
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    struct Step {
        const char* Name;
        void (*Act)(AudioInstance&);
        AudioPlayback Expected;
    };
    const std::vector<Step> steps{
        {"created", [](AudioInstance&) {}, AudioPlayback::Stopped},
        {"fading what never played", [](AudioInstance& i) { i.Stop(AudioStopMode::AllowFadeout); },
         AudioPlayback::Stopped},
        {"start", [](AudioInstance& i) { i.Start(); }, AudioPlayback::Playing},
        {"fade out", [](AudioInstance& i) { i.Stop(AudioStopMode::AllowFadeout); }, AudioPlayback::FadingOut},
        {"start again", [](AudioInstance& i) { i.Start(); }, AudioPlayback::Playing},
        {"cut", [](AudioInstance& i) { i.Stop(AudioStopMode::Immediate); }, AudioPlayback::Stopped},
        {"late fade", [](AudioInstance& i) { i.Stop(AudioStopMode::AllowFadeout); }, AudioPlayback::Stopped},
    };
    for (const Step& step : steps) {
        step.Act(hum);
        EXPECT_EQ(hum.Playback(), step.Expected) << step.Name;
        EXPECT_EQ(hum.IsPlaying(), step.Expected == AudioPlayback::Playing) << step.Name;
    }

    // Both handles refer to one sound, so releasing it through hum must invalidate the copy as
    // well. It is started first to show that Release also ends a sound that is playing.
    AudioInstance copy = hum;
    hum.Start();
    hum.Release();
    EXPECT_EQ(audio.InstanceCount(), 0);
    for (const AudioInstance* handle : {&hum, &copy}) {
        EXPECT_FALSE(handle->IsValid());
        EXPECT_EQ(handle->Playback(), AudioPlayback::Stopped) << "a released sound ends";
    }
    copy.Start();
    EXPECT_FALSE(copy.IsPlaying()) << "a copy cannot revive a released sound";
}

// An empty path registers no instance, yet the handle still accepts Start and Release, so callers
// without a sound need no special case.
TEST(AudioManagerTest, EmptyPathGivesASilentHandle) {
    AudioManager audio;
    AudioInstance silent = audio.CreateInstance("", {});
    silent.Start();
    EXPECT_FALSE(silent.IsValid());
    EXPECT_FALSE(silent.IsPlaying());
    EXPECT_EQ(silent.Path(), "");
    EXPECT_EQ(audio.InstanceCount(), 0);
    silent.Release();
}

TEST(AudioManagerTest, HandleOutlivingTheServiceHoldsNoSound) {
    // The optional lets the test destroy the service while the handle is still in scope; later
    // calls on the handle must do nothing.
    std::optional<AudioManager> audio(std::in_place);
    AudioInstance hum = audio->CreateInstance("event:/Support/Plane", {});
    hum.Start();
    audio.reset();
    EXPECT_FALSE(hum.IsValid());
    EXPECT_EQ(hum.Playback(), AudioPlayback::Stopped);
    hum.Stop(AudioStopMode::Immediate);
    hum.Release();
}

} // namespace

TEST(AudioManagerTest, TheOneShotRecordKeepsTheLatestOldestFirst) {
    AudioManager audio;
    // Three more than the record holds: paths 0, 1 and 2 are pushed out, which leaves 3 at the
    // front.
    const std::size_t played = AudioManager::KeptOneShots + 3;
    for (std::size_t i = 0; i < played; ++i) {
        audio.PlayOneShot("event:/Towers/Rocket/Launch/" + std::to_string(i));
    }
    // An empty path is not recorded; if it were, it would be at the back and path 3 would have
    // been pushed out too.
    audio.PlayOneShot("");
    ASSERT_EQ(audio.OneShots().size(), AudioManager::KeptOneShots);
    EXPECT_EQ(audio.OneShots().front(), "event:/Towers/Rocket/Launch/3");
    EXPECT_EQ(audio.OneShots().back(), "event:/Towers/Rocket/Launch/" + std::to_string(played - 1));
}

TEST(AudioManagerTest, AStoredVolumeLevelOutsideItsRangeIsHeardClampedAndAnUnreadableOneFull) {
    TempDir data;
    Saver::Open(data.Path());
    AudioManager audio;
    struct Case {
        float Stored;
        float Heard;
    };
    // Levels are heard between 0 and 1: 5 becomes 1 and -2 becomes 0. NaN compares false with
    // everything, so it has its own row and is expected at full volume.
    for (const Case& c : {Case{0.4f, 0.4f}, Case{5.0f, 1.0f}, Case{-2.0f, 0.0f},
                          Case{std::numeric_limits<float>::quiet_NaN(), 1.0f}}) {
        // Saved before the music is switched on, because that call is expected to bring the stored
        // level into effect. Each round ends switched off, so the next level is not heard until it
        // is switched on again.
        Saver::Save(Saver::AUDIO_MUSIC_VOLUME, c.Stored);
        audio.SetMusicVca(true);
        EXPECT_EQ(audio.MusicVolume(), c.Heard) << c.Stored;
        audio.SetMusicVca(false);
        EXPECT_EQ(audio.MusicVolume(), 0.0f) << c.Stored << ", switched off";
    }
    // Closed while data is still in scope, so the save does not stay open on a temporary folder
    // after the test.
    Saver::Close();
}
