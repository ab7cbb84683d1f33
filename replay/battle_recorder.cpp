// The battle recorder's hooks: the build listener starts a recording, the input layer reports what took
// effect, and the end of each frame takes checkpoints and notices the end of the battle.
#include "replay/battle_recorder.h"

#include "replay/content_hash.h"

#include "battle/battle_manager.h"
#include "battle/enemy_level_database_settings.h"
#include "battle/units_container.h"
#include "core/application_version.h"
#include "core/saver.h"
#include "scenes/game_runtime.h"

#include "platform/di/scene_context.h"
#include "platform/engine/log.h"
#include "platform/engine/math/random.h"
#include "platform/engine/scene.h"
#include "platform/engine/screen.h"
#include "platform/input/input.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <chrono>
#include <fstream>

namespace {

// Records each battle from its build to its end and writes it as a replay. OnBattleBuild opens the
// recording in _active with the starting conditions; the input listener and the two frame hooks
// then add events, screen changes and checkpoints, numbered by BattleFrame. AtEndOfFrame closes it
// when the battle is decided or its scene is gone. Finish moves the recording to _last and writes
// it, while SaveCurrent stores a copy of the running or the last battle on request. LanguageOf
// supplies the first line of the language file, or an empty text when it cannot be read.
std::string LanguageOf(const std::filesystem::path& dataFolder) {
    std::ifstream in(dataFolder / "language");
    std::string code;
    std::getline(in, code);
    return code;
}

bool IsOver(BattleState state) {
    return state == BattleState::BattleWin || state == BattleState::BattleLose;
}

} // namespace

// The content hash and the folder are computed from _options after the argument was moved into it,
// so that member must be declared before them. The hooks capture this object, which must stay at
// its address until the destructor removes them.
BattleRecorder::BattleRecorder(GameRuntime& runtime, Options options)
    : _runtime(runtime), _engine(runtime.GetEngine()), _options(std::move(options)),
      _contentHash(ContentHash(_options.ContentFolder)), _folder(_options.DataFolder / "replays") {
    _runtime.SetBattleBuildListener(
        [this](const EnemyLevelDatabaseSettings& level) { OnBattleBuild(level); });
    Input::SetAppliedListener([this](const InputEvent& event) {
        // Input applied while no battle is being recorded is dropped.
        if (_active) {
            _active->Replay.Events.push_back({BattleFrame(), event});
        }
    });
    _beforeUpdate = _engine.AddFrameHook(FramePhase::BeforeUpdate, [this] { BeforeUpdate(); });
    _endOfFrame = _engine.AddFrameHook(FramePhase::EndOfFrame, [this] { AtEndOfFrame(); });
}

// The runtime and its engine must outlive the recorder, since the hooks are taken off here. A
// battle still running is written as unfinished.
BattleRecorder::~BattleRecorder() {
    _engine.RemoveFrameHook(_beforeUpdate);
    _engine.RemoveFrameHook(_endOfFrame);
    Input::SetAppliedListener(nullptr);
    _runtime.SetBattleBuildListener(nullptr);
    if (_active) {
        // Finish can throw, for instance from the extra copy that Write makes, and an exception
        // leaving a destructor would end the program.
        try {
            Finish(BattleFrame(), false);
        } catch (const std::exception& error) {
            Log::Warning("replay: the battle under way was not written: {}", error.what());
        }
    }
}

// Needs an active recording. The frame in which the battle was built is 0: with a start at 100,
// engine frame 160 gives 60.
std::int64_t BattleRecorder::BattleFrame() const {
    return _engine.GetTime().frameCount - _active->StartFrame;
}

void BattleRecorder::OnBattleBuild(const EnemyLevelDatabaseSettings& level) {
    if (_active) {
        // The scene was replaced in this frame, before any of its input: the last frame was the one before.
        Finish(BattleFrame() - 1, false);
    }
    Active active;
    ReplayFile& replay = active.Replay;
    replay.Level = level.Name;
    replay.Seed = _options.Seed;
    // The generator's present state is kept beside the seed, because numbers drawn since seeding
    // have moved it on.
    replay.RandomState = Random::Global().State();
    replay.ContentHash = _contentHash;
    replay.GameVersion = std::string(ApplicationVersion());
    replay.Commit = BuildCommit();
    replay.ScreenWidth = active.Width = Screen::Width();
    replay.ScreenHeight = active.Height = Screen::Height();
    replay.Language = LanguageOf(_options.DataFolder);
    if (Input::MousePresent()) {
        replay.Pointer = Input::MousePosition();
    }
    replay.Save = KeyValueStore::ReadPayload(Saver::GetRawBytes());
    active.SceneName = level.Scene;
    active.StartFrame = _engine.GetTime().frameCount;
    // Set last, so an exception while the data is gathered leaves no half-filled recording active.
    _active = std::move(active);
}

// Compares with the size stored last, so a change adds one entry and not one for every following
// frame.
void BattleRecorder::BeforeUpdate() {
    if (!_active || (Screen::Width() == _active->Width && Screen::Height() == _active->Height)) {
        return;
    }
    _active->Width = Screen::Width();
    _active->Height = Screen::Height();
    _active->Replay.ScreenChanges.push_back({BattleFrame(), _active->Width, _active->Height});
}

// Needs an active recording and an active scene, both of which AtEndOfFrame has checked. Without a
// scene container the checkpoint holds default values.
void BattleRecorder::TakeCheckpoint(std::int64_t frame) {
    const Container* scene = SceneContext::ForScene(*_engine.ActiveScene());
    _active->Replay.Checkpoints.push_back(
        BattleCheckpoint::Take(frame, scene ? scene->TryResolve<BattleManager>() : nullptr,
                               scene ? scene->TryResolve<UnitsContainer>() : nullptr));
}

void BattleRecorder::AtEndOfFrame() {
    if (_active) {
        const std::int64_t frame = BattleFrame();
        const Scene* scene = _engine.ActiveScene();
        if (!scene || scene->Name() != _active->SceneName) {
            // This frame already belongs to another scene, so the battle ended with the frame
            // before.
            Finish(frame - 1, false);
        } else {
            const Container* context = SceneContext::ForScene(*scene);
            const BattleManager* battle = context ? context->TryResolve<BattleManager>() : nullptr;
            const bool over = battle && IsOver(battle->BattleState());
            // Frame 0 and each multiple of the interval are checked, and the deciding frame as
            // well, wherever it falls. The single condition keeps a frame that is both from being
            // stored twice.
            if (frame % ReplayFile::CheckpointFrames == 0 || over) {
                TakeCheckpoint(frame);
            }
            if (over) {
                // Must follow the checkpoint, because Finish clears _active.
                Finish(frame, true);
            }
        }
    }
    // Handled after the recording, so F9 in the deciding frame finds the finished battle in _last.
    if (Input::GetKeyDown(KeyCode::F9)) {
        if (!SaveCurrent()) {
            Log::Warning("replay: F9 saves the battle under way or the last one, and there was none yet");
        }
    }
}

// Needs an active recording, which is cleared before anything is written; a failed write therefore
// leaves none open.
void BattleRecorder::Finish(std::int64_t lastFrame, bool finished) {
    ReplayFile replay = std::move(_active->Replay);
    _active.reset();
    // A battle replaced in the very frame it was built arrives here with -1 and is kept with 0
    // frames.
    replay.Frames = std::max<std::int64_t>(lastFrame, 0);
    replay.Finished = finished;
    // When a battle is closed with the frame before the current one, entries of the current frame
    // may already be stored. Closing at 59 removes those numbered 60.
    std::erase_if(replay.Events, [&](const RecordedInput& input) { return input.Frame > replay.Frames; });
    std::erase_if(replay.ScreenChanges,
                  [&](const ScreenChange& change) { return change.Frame > replay.Frames; });
    std::erase_if(replay.Checkpoints,
                  [&](const BattleCheckpoint& checkpoint) { return checkpoint.Frame > replay.Frames; });
    // Kept before writing, so SaveCurrent can still store the battle when the write fails.
    _last = std::move(replay);
    Write(*_last);
}

void BattleRecorder::Write(const ReplayFile& replay) {
    try {
        const std::filesystem::path file = _folder.AddRecorded(replay);
        if (_options.Written) {
            _options.Written(file, false);
        }
    } catch (const std::exception& error) {
        // A full disk must not stop the game: the battle is only not kept.
        Log::Warning("replay: the battle of \"{}\" was not kept: {}", replay.Level, error.what());
    }
    // Tried even when the folder refused the recording. An error from this copy is passed on to
    // the caller.
    if (_options.AlsoWriteTo) {
        replay.Write(*_options.AlsoWriteTo);
        if (_options.Written) {
            _options.Written(*_options.AlsoWriteTo, false);
        }
    }
}

std::optional<std::filesystem::path> BattleRecorder::SaveCurrent() {
    std::optional<ReplayFile> current;
    if (_active) {
        // A copy, so the recording goes on undisturbed after the save.
        current = _active->Replay;
        // The frames after the last checkpoint play again but are not checked.
        current->Frames = BattleFrame();
    } else if (_last) {
        current = _last;
    }
    if (!current) {
        return std::nullopt;
    }
    const auto now = std::chrono::system_clock::now();
    const std::string stamp =
        fmt::format("{:%Y%m%d-%H%M%S}", fmt::localtime(std::chrono::system_clock::to_time_t(now)));
    std::filesystem::path file;
    try {
        file = _folder.SaveNamed(*current, stamp);
    } catch (const std::exception& error) {
        Log::Warning("replay: the battle of \"{}\" could not be saved: {}", current->Level, error.what());
        return std::nullopt;
    }
    if (_options.Written) {
        // True tells the receiver that this replay was saved on request; Write passes false for
        // those it stores by itself.
        _options.Written(file, true);
    }
    return file;
}
