// The replay's frame loop: the build listener puts the random generator where the recording's was, and the
// end of each frame checks the checkpoint due and feeds the next frame's input.
#include "replay/replay_player.h"

#include "replay/content_hash.h"

#include "autoplay/scratch_folder.h"
#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/content_pack.h"
#include "scenes/game_runtime.h"

#include "platform/di/scene_context.h"
#include "platform/engine/math/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>

namespace {

// Plays a recording in a fresh runtime and compares the battle with the recorded checkpoints. Play
// sets up a scratch data folder, the screen and the runtime, then loads the level and steps the
// engine until the driver is done. The driver starts counting when the battle is built; from then
// on the end of each frame first compares, then feeds the input of the frame to come. Results
// gather in the ReplayOutcome shared by Play and the driver, and the first difference ends the
// run.
const EnemyLevelDatabaseSettings& FindLevel(const ContentPack& content, const std::string& name) {
    for (const EnemyLevelDatabaseSettings& level : content.Campaign.Levels) {
        if (level.Name == name) {
            return level;
        }
    }
    throw std::runtime_error(fmt::format("replay: the content has no level \"{}\" to replay", name));
}

// Walks the recording along with the battle.
class ReplayDriver {
public:
    ReplayDriver(const ReplayFile& replay, Engine& engine, ReplayOutcome& outcome)
        : _replay(replay), _engine(engine), _outcome(outcome) {}

    bool Started() const { return _start.has_value(); }
    // The start is tested before Frame(), which reads _start and must not be called without one.
    bool Done() const { return _outcome.DifferingFrame || (_start && Frame() >= _replay.Frames); }

    void OnBuild(const EnemyLevelDatabaseSettings& level) {
        // Only the first build of the recorded level counts; a later build must not reset the
        // generator or the frame count.
        if (_start || level.Name != _replay.Level) {
            return;
        }
        // Set at the moment of the build, so random numbers drawn while the runtime was starting
        // have no effect on the battle.
        Random::Global().SetState(_replay.RandomState);
        _start = _engine.GetTime().frameCount;
        if (_replay.Pointer) {
            // Goes in ahead of frame 0's events, so they find the pointer where it was when the
            // recording began.
            Input::Feed(InputEvent::PointerMove(*_replay.Pointer));
        }
        FeedFrame(0);
    }

    void AtEndOfFrame() {
        if (!_start || _outcome.DifferingFrame || Frame() > _replay.Frames) {
            return;
        }
        const std::int64_t frame = Frame();
        _outcome.FramesPlayed = frame;
        // Checkpoints are in rising order, so only the next one can be due. With checkpoints at 0,
        // 60 and 120, frames 1 to 59 skip the comparison.
        if (_checkpoint < _replay.Checkpoints.size() && _replay.Checkpoints[_checkpoint].Frame == frame) {
            const Container* scene = SceneContext::ForScene(*_engine.ActiveScene());
            const BattleCheckpoint now =
                BattleCheckpoint::Take(frame, scene ? scene->TryResolve<BattleManager>() : nullptr,
                                       scene ? scene->TryResolve<UnitsContainer>() : nullptr);
            const std::string difference = now.DifferenceFrom(_replay.Checkpoints[_checkpoint]);
            if (!difference.empty()) {
                _outcome.DifferingFrame = frame;
                _outcome.Difference = difference;
                return;
            }
            ++_outcome.CheckpointsMatched;
            ++_checkpoint;
        }
        // Input for frame 61 is fed at the end of frame 60, after the comparison, so it cannot
        // leak into the state being checked.
        FeedFrame(frame + 1);
    }

private:
    std::int64_t Frame() const { return _engine.GetTime().frameCount - *_start; }

    void FeedFrame(std::int64_t frame) {
        // Both indexes only move forward, so nothing is fed twice. Size changes go in before the
        // events of the same frame.
        while (_screen < _replay.ScreenChanges.size() && _replay.ScreenChanges[_screen].Frame <= frame) {
            Screen::SetSize(_replay.ScreenChanges[_screen].Width, _replay.ScreenChanges[_screen].Height);
            ++_screen;
        }
        while (_event < _replay.Events.size() && _replay.Events[_event].Frame <= frame) {
            Input::Feed(_replay.Events[_event].Event);
            ++_event;
        }
    }

    const ReplayFile& _replay;
    Engine& _engine;
    ReplayOutcome& _outcome;
    std::optional<std::int64_t> _start;
    std::size_t _event = 0;
    std::size_t _screen = 0;
    std::size_t _checkpoint = 0;
};

// The screen the recording was made on, for the replay's length.
class ScreenOfRecording {
public:
    ScreenOfRecording(int width, int height) : _width(Screen::Width()), _height(Screen::Height()) {
        Screen::SetSize(width, height);
    }
    // Runs on exceptions too, so a failed replay still gives the caller's screen size back.
    ~ScreenOfRecording() { Screen::SetSize(_width, _height); }
    ScreenOfRecording(const ScreenOfRecording&) = delete;
    ScreenOfRecording& operator=(const ScreenOfRecording&) = delete;

private:
    int _width;
    int _height;
};

} // namespace

ReplayOutcome ReplayPlayer::Play(const ReplayFile& replay, const std::filesystem::path& contentFolder) {
    ReplayOutcome outcome;
    // A mismatch is only noted; the battle is still played.
    outcome.ContentMatches = ContentHash(contentFolder) == replay.ContentHash;
    // Declared before the runtime, so it is destroyed after it. Save and language are written
    // before the runtime is constructed on this folder.
    ScratchFolder scratch;
    if (!replay.Save.empty()) {
        KeyValueStore::Open(scratch.Path() / "save.db").ReplaceWith(replay.Save);
    }
    if (!replay.Language.empty()) {
        std::ofstream(scratch.Path() / "language") << replay.Language << '\n';
    }
    const ScreenOfRecording screen(replay.ScreenWidth, replay.ScreenHeight);
    GameRuntime runtime({scratch.Path(), contentFolder, replay.Seed});
    Engine& engine = runtime.GetEngine();
    const EnemyLevelDatabaseSettings& level = FindLevel(runtime.Content(), replay.Level);
    ReplayDriver driver(replay, engine, outcome);
    runtime.SetBattleBuildListener(
        [&driver](const EnemyLevelDatabaseSettings& built) { driver.OnBuild(built); });
    const Engine::HookId hook =
        engine.AddFrameHook(FramePhase::EndOfFrame, [&driver] { driver.AtEndOfFrame(); });
    // Destroyed before the driver, which is declared earlier, so the hook is gone before the
    // driver it refers to, also when something below throws.
    struct RemoveHook {
        Engine& engine;
        Engine::HookId id;
        ~RemoveHook() { engine.RemoveFrameHook(id); }
    } removeHook{engine, hook};
    runtime.LoadBattle(level);
    // Without a start Done() would stay false, and the loop below would never end.
    if (!driver.Started()) {
        throw std::runtime_error(fmt::format("replay: the battle of \"{}\" did not come up", replay.Level));
    }
    while (!driver.Done()) {
        engine.Step();
    }
    runtime.SetBattleBuildListener(nullptr);
    return outcome;
}
