// The two sound switches through the real game: a first start turns both on and stores them, and music
// switched off stays off after a restart, from the first note.
#include "core/event_manager.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"
#include "scenes/scene_names.h"
#include "services/audio_manager.h"
#include "tests/support/captured_log.h"
#include "tests/support/temp_dir.h"

#include "platform/audio/audio_system.h"
#include "platform/audio/recording_audio_output.h"
#include "platform/di/project_context.h"
#include "platform/engine/scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Boots the real game on a temporary data folder and checks what the two sound switches store and
// what reaches the audio output. Start installs the recording output before booting, so voices are
// captured from the first note, then steps the engine until play has left the first scene. The
// data folder outlasts a runtime within one test, so building a second GameRuntime on the same
// path acts as a restart.
class AudioSwitchesTest : public testing::Test {
protected:
    // EventManager is reached statically, so whatever an earlier test left in it would carry over
    // into this one.
    void SetUp() override { EventManager::Clear(); }

    // A run of the game on the test's data folder, heard by the recording, stepped past the start-up.
    void Start(GameRuntime& runtime) {
        AudioSystem::Local().SetOutput(&recording);
        runtime.Boot();
        Engine& engine = runtime.GetEngine();
        ASSERT_TRUE(engine.RunUntil(
            [&] {
                return engine.ActiveScene() && engine.ActiveScene()->Name() != SceneNames::FirstScene &&
                       !engine.GetSceneManager().IsLoading();
            },
            600));
        engine.RunFrames(10);
    }
    static AudioManager& Audio() { return ProjectContext::EnsureStarted().Resolve<AudioManager>(); }
    // Returns copies in the recording's order, so a later volume change shows only in a new call.
    std::vector<RecordingAudioOutput::Voice> MusicVoices() const {
        std::vector<RecordingAudioOutput::Voice> music;
        for (const auto& voice : recording.Voices()) {
            if (voice.Clip.starts_with("event:/Music/")) {
                music.push_back(voice);
            }
        }
        return music;
    }

    TempDir data;
    RecordingAudioOutput recording;
};

TEST_F(AudioSwitchesTest, AFreshInstallationStartsWithBothOnAndBothStoredWithOneQuietLogLine) {
    // Listening starts before the runtime is built, so start-up lines are caught too.
    CapturedLog log;
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    Start(runtime);
    for (const char* key : {Saver::AUDIO_EFFECTS, Saver::AUDIO_MUSIC}) {
        // Checked before loading, so that a default cannot pass for a stored true.
        ASSERT_TRUE(Saver::KeyExists(key)) << key;
        EXPECT_TRUE(Saver::Load<bool>(key)) << key;
    }
    EXPECT_TRUE(Audio().IsEffectsOn());
    EXPECT_TRUE(Audio().IsMusicOn());
    EXPECT_EQ(AudioSystem::Local().GetVcaVolume("vca:/Effects"), 1.0f);
    EXPECT_EQ(AudioSystem::Local().GetVcaVolume("vca:/Music"), 1.0f);
    ASSERT_FALSE(MusicVoices().empty()) << "the first battle has its track";
    EXPECT_GT(MusicVoices().front().Volume, 0.0f);
    int audioLines = 0;
    for (const std::string& line : log.Lines()) {
        audioLines += line.find("Audio:") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(audioLines, 1) << "one line says where the sound goes";
    // The message after << is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front();
}

TEST_F(AudioSwitchesTest, MusicSwitchedOffStartsSilentAfterARestartAndTheEffectsStayOn) {
    {
        GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
        Start(runtime);
        Audio().SetMusicVca(false);
        EXPECT_EQ(MusicVoices().back().Volume, 0.0f) << "the playing track falls silent at once";
    }
    // The first runtime has gone with its scope. Emptying the recording leaves just the second
    // run's voices to check, while the data folder keeps the switch.
    recording.Clear();
    EventManager::Clear();
    GameRuntime runtime({data.Path(), TD_CONTENT_DIR, 3});
    Start(runtime);
    EXPECT_FALSE(Audio().IsMusicOn());
    EXPECT_TRUE(Audio().IsEffectsOn());
    EXPECT_EQ(AudioSystem::Local().GetVcaVolume("vca:/Music"), 0.0f);
    EXPECT_EQ(AudioSystem::Local().GetVcaVolume("vca:/Effects"), 1.0f);
    const auto music = MusicVoices();
    // Without this, the loop below would pass on a run that played no music.
    ASSERT_FALSE(music.empty());
    for (const auto& voice : music) {
        EXPECT_EQ(voice.Volume, 0.0f) << voice.Clip << " starts at volume 0";
    }
}

} // namespace
