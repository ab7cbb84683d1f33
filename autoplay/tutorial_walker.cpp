// Following the tutorial's pointer through the input layer.
#include "autoplay/tutorial_walker.h"

#include "autoplay/input_driver.h"
#include "core/scene_switch_manager.h"
#include "menus/popup_manager.h"
#include "tutorial/tutor_big_message.h"
#include "tutorial/tutor_point.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/project_context.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"

#include <fmt/format.h>

// Each PressNext call either makes one press or lets one frame pass, so a caller loops on it until
// the tutorial is where it wants it. The pointed control comes first, then a settled big message,
// then the win menu's Continue. Both outcomes advance the shared frame count, which labels the
// press log and paces the Continue presses.
TutorialManager& TutorialWalker::Tutorial() {
    return ProjectContext::EnsureStarted().Resolve<TutorialManager>();
}

std::optional<Vector2> TutorialWalker::Pointer() {
    const TutorPoint* point = Tutorial().CurrentTutorPoint();
    if (!point || !point->IsPlaced() || !point->GetGameObject().ActiveInHierarchy()) {
        return std::nullopt;
    }
    return InputDriver::ScreenCenter(point->GetGameObject());
}

void TutorialWalker::Tap(Engine& engine, Vector2 point, const std::string& what) {
    // Logged before the tap, since the press itself may move the tutorial to another step.
    _presses.push_back(fmt::format("frame {} at {}: {} ({:.0f}, {:.0f})", _frame,
                                   TutorialStepName(Tutorial().CurrentStep()), what, point.x, point.y));
    InputDriver(engine).Tap(point);
    // A player's next press comes a moment later, not in the very next frame.
    engine.RunFrames(10);
    // The 10 frames run above plus 2 counted for the tap: a press logged at frame 30 leaves the
    // count at 42.
    _frame += 12;
}

bool TutorialWalker::PressNext(Engine& engine) {
    const Container& project = ProjectContext::EnsureStarted();
    PopupManager& popups = project.Resolve<PopupManager>();
    const bool switching =
        project.Resolve<SceneSwitchManager>().IsSwitchProcess() || engine.GetSceneManager().IsLoading();
    // During a scene change nothing is pressed; the call falls through to the single step below.
    if (!switching) {
        if (const std::optional<Vector2> pointer = Pointer()) {
            Tap(engine, *pointer, "the pointed control");
            return true;
        }
        if (auto* big = dynamic_cast<TutorBigMessage*>(popups.LastPopup(PopupKind::TutorBigMessage));
            big && big->IsShow() && big->IsSettled()) {
            Tap(engine, InputDriver::ScreenCenter(big->GetGameObject()), "the big message");
            return true;
        }
        if (Popup* win = popups.LastPopup(PopupKind::WinMenu)) {
            Transform* next = win->GetTransform().Find("SafeArea/Content/Buttons/Continue");
            // Continue is pressed only when the count is a multiple of 60: from 42, 18 idle calls
            // pass first.
            if (next && next->GetGameObject().ActiveInHierarchy() && _frame % 60 == 0) {
                Tap(engine, InputDriver::ScreenCenter(next->GetGameObject()), "the win menu's Continue");
                return true;
            }
        }
    }
    engine.Step();
    ++_frame;
    return false;
}
