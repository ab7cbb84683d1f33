// The audio middleware against a recording output: what plays, at what level, and how it ends, as volume
// groups, parameters, stops and releases change it.
#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_output.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::json;

// The sounds and events the tests play. A "parameters" pair gives a layer's level with that
// parameter at 0 and at 1, so "Battle": [0.2, 1] holds the layer at a fifth until Battle rises.
// The expected numbers below follow from these values: Beam names no volume and is heard at 1,
// Shot at 0.5.
constexpr const char* Table = R"({
  "sounds": {
    "pop": {"parts": [{"duration": 0.05}]},
    "hum": {"length": 1, "loop": true, "parts": [{"duration": 1}]}
  },
  "events": {
    "event:/Shot": {"vca": "vca:/Effects", "volume": 0.5, "sound": "pop"},
    "event:/Beam": {"vca": "vca:/Effects", "fadeOut": 0.25, "sound": "hum"},
    "event:/Music": {"vca": "vca:/Music", "fadeOut": 1, "layers": [
      {"sound": "hum", "parameters": {"Win": [1, 0]}},
      {"sound": "hum", "volume": 0.5, "parameters": {"Battle": [0.2, 1], "Pause": [1, 0.5]}},
      {"sound": "pop", "once": true, "parameters": {"Win": [0, 1]}}
    ]}
  }
})";

class AudioSystemTest : public testing::Test {
protected:
    // A table that does not parse cleanly ends the set-up here, and googletest then skips the
    // test's body, so a typo in the table is not mistaken for a fault in the mixing.
    void SetUp() override {
        std::vector<AudioBankProblem> problems;
        system.Load(AudioBank::Parse(Json::parse(Table), problems));
        ASSERT_TRUE(problems.empty());
        system.SetOutput(&output);
    }
    // The one voice now playing this clip. The list of playing voices is a local copy, so the
    // voice is looked up again by Id in the output's own list rather than returned from the copy.
    // With none playing, the check fails and an empty static voice is returned, so the caller
    // still has something to read.
    const RecordingAudioOutput::Voice& Only(const std::string& clip) const {
        const auto playing = output.Playing(clip);
        EXPECT_EQ(playing.size(), 1u) << clip;
        static RecordingAudioOutput::Voice none;
        for (const auto& voice : output.Voices()) {
            if (!playing.empty() && voice.Id == playing.front().Id) {
                return voice;
            }
        }
        return none;
    }

    AudioSystem system;
    // The output takes its time from the system, so a recorded StopTime is on the clock that
    // Update advances.
    RecordingAudioOutput output{[this] { return system.Time(); }};
};

TEST_F(AudioSystemTest, AOneShotPlaysOnceAtItsLevelPannedByWhereItIs) {
    // Pan is the sideways distance over the 10 given here: 5 / 10 is 0.5, while -30 / 10 would be
    // -3 and is held at -1. The height of 3 has no part in it.
    system.SetListener({0.0f, 0.0f}, 10.0f);
    system.PlayOneShot("event:/Shot", {5.0f, 3.0f});
    system.PlayOneShot("event:/Shot", {-30.0f, 0.0f});
    ASSERT_EQ(output.Voices().size(), 2u);
    const auto& first = output.Voices()[0];
    EXPECT_EQ(first.Clip, "event:/Shot");
    EXPECT_EQ(first.Volume, 0.5f);
    EXPECT_EQ(first.Pan, 0.5f);
    EXPECT_FALSE(first.Loop);
    EXPECT_EQ(output.Voices()[1].Pan, -1.0f) << "far left is full left";
}

TEST_F(AudioSystemTest, TheEffectsGroupSilencesEffectsOnlyAndMutesWhatAlreadyPlays) {
    const int beam = system.CreateInstance("event:/Beam", {});
    system.Start(beam);
    const int music = system.CreateInstance("event:/Music", {});
    system.Start(music);
    system.SetVcaVolume("vca:/Effects", 0.0f);
    // Only also requires the voice to be playing still: muting a group lowers its level to 0 but
    // does not stop it, which is why it can come back below.
    EXPECT_EQ(Only("event:/Beam").Volume, 0.0f) << "a playing beam falls silent";
    EXPECT_EQ(Only("event:/Music").Volume, 1.0f) << "the music plays on";
    system.PlayOneShot("event:/Shot", {});
    // The three are the beam and the first two music layers; the "once" layer has not sounded
    // because Win is 0.
    EXPECT_EQ(output.Voices().size(), 3u) << "a silent one-shot is not played at all";
    system.SetVcaVolume("vca:/Effects", 1.0f);
    EXPECT_EQ(Only("event:/Beam").Volume, 1.0f);
}

TEST_F(AudioSystemTest, MusicLayersFollowTheParametersAndTheStingPlaysEachTimeItsLevelRises) {
    const int music = system.CreateInstance("event:/Music", {});
    system.Start(music);
    EXPECT_EQ(Only("event:/Music").Volume, 1.0f);
    EXPECT_FLOAT_EQ(Only("event:/Music#1").Volume, 0.5f * 0.2f) << "battle layer held low before the battle";
    EXPECT_TRUE(output.Playing("event:/Music#2").empty()) << "no sting before a win";

    system.SetParameter("Battle", 1.0f);
    EXPECT_FLOAT_EQ(Only("event:/Music#1").Volume, 0.5f);
    // The levels of a layer's parameters multiply with its own volume: 0.5 * 1 for Battle * 0.5
    // for Pause is 0.25.
    system.SetParameter("Pause", 1.0f);
    EXPECT_FLOAT_EQ(Only("event:/Music#1").Volume, 0.25f);

    const std::size_t before = output.Voices().size();
    system.SetParameter("Win", 1.0f);
    EXPECT_EQ(Only("event:/Music").Volume, 0.0f);
    ASSERT_EQ(output.Voices().size(), before + 1);
    EXPECT_EQ(output.Voices().back().Clip, "event:/Music#2");
    system.SetParameter("Win", 1.0f);
    EXPECT_EQ(output.Voices().size(), before + 1) << "a level that stays up plays no second sting";
    // Falling back to 0 readies the sting again, so the next rise adds a second voice.
    system.SetParameter("Win", 0.0f);
    system.SetParameter("Win", 1.0f);
    EXPECT_EQ(output.Voices().size(), before + 2);
}

TEST_F(AudioSystemTest, StopsFadeOutOrCutAndAReleaseCutsWhatStillPlays) {
    const int beam = system.CreateInstance("event:/Beam", {});
    system.Start(beam);
    // Moves the clock off 0, so the stop time checked below cannot be a value left at its default.
    system.Update(1.0f);
    system.Stop(beam, true);
    EXPECT_EQ(system.GetPlayback(beam), AudioSystem::Playback::FadingOut);
    const auto& faded = output.Voices().back();
    // The output is told of the stop and its fade length at once, while the system goes on
    // reporting FadingOut until Update has carried it past 0.25 seconds.
    EXPECT_TRUE(faded.Stopped);
    EXPECT_EQ(faded.FadeSeconds, 0.25f);
    EXPECT_EQ(faded.StopTime, 1.0);
    system.Update(0.3f);
    EXPECT_EQ(system.GetPlayback(beam), AudioSystem::Playback::Stopped) << "the fade is over";

    system.Start(beam);
    system.Stop(beam, false);
    EXPECT_EQ(output.Voices().back().FadeSeconds, 0.0f);
    EXPECT_EQ(system.GetPlayback(beam), AudioSystem::Playback::Stopped);

    system.Start(beam);
    // Released while still playing, with no Stop before it.
    system.Release(beam);
    EXPECT_TRUE(output.Voices().back().Stopped);
    EXPECT_EQ(system.InstanceCount(), 0);
    system.Start(beam);
    EXPECT_TRUE(output.Playing("event:/Beam").empty()) << "a released instance is gone";
}

TEST_F(AudioSystemTest, AnUnknownPathAndNoOutputAreSilentAndChangeNothingElse) {
    const int unknown = system.CreateInstance("event:/Nothing", {});
    system.Start(unknown);
    system.PlayOneShot("event:/Nothing", {});
    EXPECT_TRUE(output.Voices().empty());

    // Playback is kept by the system, not by the output: an instance started and a parameter set
    // with no output both count once one is attached. Battle at 1 makes the second layer 0.5 * 1,
    // not the 0.1 it would have at Battle 0.
    system.SetOutput(nullptr);
    const int music = system.CreateInstance("event:/Music", {});
    system.Start(music);
    system.SetParameter("Battle", 1.0f);
    EXPECT_EQ(system.GetPlayback(music), AudioSystem::Playback::Playing);
    system.SetOutput(&output);
    EXPECT_EQ(Only("event:/Music#1").Volume, 0.5f) << "a new output takes up what plays, at today's levels";
}

} // namespace
