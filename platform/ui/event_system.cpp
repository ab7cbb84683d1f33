// Event system: the current instance, selection, hit testing over the canvas layers.
#include "platform/ui/event_system.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_walker.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/execute_events.h"
#include "platform/ui/graphic.h"

#include <algorithm>

namespace {

// Keeps the enabled event systems in the order they were enabled; the front one is current and the
// only one whose Update does any work. Each frame it updates the canvases, lets the pointer module
// process, then notifies the selected object. RaycastAll is the hit test over the canvas layers,
// and IsPointerOverGameObject runs it into a scratch list that the next such call overwrites.
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

} // namespace

EventSystem::EventSystem() : _module(*this) {
    _layers.reserve(16);
    _scratch.reserve(16);
}

EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& systems = Systems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // A select or deselect handler that calls back in here ends up in this branch, which keeps two
    // handlers from reselecting each other without end.
    if (_changingSelection) {
        Log::Error("EventSystem: selecting \"{}\" while the selection is already changing; ignored",
                   selected ? selected->Name() : "nothing");
        return;
    }
    GameObject* old = _selected.Get();
    if (old == selected) {
        return;
    }
    _changingSelection = true;
    // Clears the flag on every way out, even when a handler throws; otherwise all later selections
    // would be refused.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_changingSelection};
    BaseEventData data;
    data.SelectedObject = old;
    ExecuteEvents::Execute(old, data, &IDeselectHandler::OnDeselect);
    // Switched between the two events, so OnDeselect still finds the old object selected and
    // OnSelect finds the new one. With null, only the deselect is delivered, because Execute
    // returns at once without a target.
    _selected = selected;
    data.SelectedObject = selected;
    ExecuteEvents::Execute(selected, data, &ISelectHandler::OnSelect);
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) const {
    results.clear();
    Canvas::GetLayers(_layers);
    // Layers are taken from last to first and each is walked front to back, so results come out
    // topmost first without sorting.
    for (auto layer = _layers.rbegin(); layer != _layers.rend(); ++layer) {
        const Canvas& canvas = **layer;
        const int order = canvas.SortingOrder();
        CanvasWalker::Walk(canvas, CanvasWalkOrder::FrontToBack, [&](const CanvasNode& node) {
            const Graphic* graphic = node.Target;
            // A zero determinant, as from a scale of 0, means the transform has no inverse to
            // bring the point back with.
            if (!graphic || !graphic->IsActiveAndEnabled() || !graphic->RaycastTarget() ||
                !node.Group.BlocksRaycasts || node.LocalToScreen.Determinant() == 0.0f) {
                return;
            }
            // Testing in local space lets a rotated or scaled element be checked as a plain
            // rectangle.
            if (node.LocalRect.Contains(node.LocalToScreen.Inverse().Apply(screenPoint))) {
                results.push_back({node.Object, screenPoint, order, nullptr});
            }
        });
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    Vector2 position;
    if (const Touch* touch = Input::FindTouch(pointerId)) {
        position = touch->Position;
    } else if (pointerId == 0 && Input::MousePresent()) {
        position = Input::MousePosition();
    } else {
        return false;
    }
    RaycastAll(position, _scratch);
    return !_scratch.empty();
}

const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    return _module.GetPointerData(pointerId);
}

void EventSystem::Awake() {
    Input::Install(Engine::Current());
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    // Leaves the list first, so while ReleaseAll runs Current() already gives the next enabled
    // system, or null.
    std::erase(Systems(), this);
    _module.ReleaseAll();
}

void EventSystem::Update() {
    if (Current() != this) {
        return;
    }
    Canvas::ForceUpdateCanvases();
    _module.Process();
    // Read after Process, so an object selected by this frame's pointer events gets its first
    // update in the same frame.
    if (GameObject* selected = _selected.Get()) {
        BaseEventData data;
        data.SelectedObject = selected;
        ExecuteEvents::Execute(selected, data, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}
