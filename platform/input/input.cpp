// Frame input state and the rules that turn queued events into it.
//
// Each frame shows a change of a pointer, key or button once: an event that would undo what this frame
// already shows (a release after a press in the same frame, a move of a pointer that only just went down)
// waits for the next frame together with every event queued after it, so a quick tap is still a frame of
// Began followed by a frame of Ended.
#include "platform/input/input.h"

#include "platform/engine/engine.h"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Holds one process-wide input state that changes at a single point of each frame step. Feed only
// appends to the queue; BeginFrame, run by the hook that Install adds, retires the previous
// frame's edges and then hands queued events to Apply until one is refused. The query methods read
// what BeginFrame left behind. Install has to come before the first Feed, because a fresh
// installation empties the queue.
constexpr int ButtonCount = 3;

// held lasts from press to release, while down and up are edges that BeginFrame clears. Both edges
// are never set in one frame: Press refuses while up is showing, and Release while down is.
struct PressState {
    bool held = false;
    bool down = false; // went down this frame
    bool up = false;   // went up this frame
};

struct InputState {
    std::vector<InputEvent> queue;
    std::vector<Touch> touches;
    std::array<PressState, KeyCodeCount> keys{};
    std::array<PressState, ButtonCount> buttons{};
    Vector2 mousePosition;
    bool mousePresent = false;
    Vector2 wheel;
    // Alive while the frame hook sits in a live engine: the hook owns the other end.
    std::weak_ptr<const bool> installation;
    // Compared by address, never dereferenced. The address alone would not do, since a new engine
    // can be built where a destroyed one stood; the expired installation tells the two apart.
    const Engine* engine = nullptr;
    std::function<void(const InputEvent&)> appliedListener;

    InputState() {
        queue.reserve(64);
        touches.reserve(10);
    }

    // Leaves appliedListener in place, so a listener set before Install still hears the events
    // that follow it.
    void Clear() {
        queue.clear();
        touches.clear();
        keys = {};
        buttons = {};
        mousePosition = {};
        mousePresent = false;
        wheel = {};
    }
};

InputState& State() {
    static InputState state;
    return state;
}

// The result points into the touches vector and is void after an insertion or erasure there. Apply
// adds a touch only when this returned null.
Touch* FindTouchIn(InputState& s, int fingerId) {
    for (Touch& touch : s.touches) {
        if (touch.FingerId == fingerId) {
            return &touch;
        }
    }
    return nullptr;
}

bool ChangedThisFrame(const Touch& touch) {
    return touch.Phase == TouchPhase::Began || touch.Phase == TouchPhase::Ended ||
           touch.Phase == TouchPhase::Canceled;
}

// False means the event must wait. A press of something already held, such as a key repeat, is
// used up without a second down edge.
bool Press(PressState& state) {
    if (state.up) {
        return false;
    }
    if (!state.held) {
        state.held = true;
        state.down = true;
    }
    return true;
}

// With KeyDown and KeyUp queued together, Press sets held and down, then Release sees down and
// returns false; the next BeginFrame clears down and the retried Release sets up. Releasing
// something not held is used up and shows nothing.
bool Release(PressState& state) {
    if (state.down) {
        return false;
    }
    if (state.held) {
        state.held = false;
        state.up = true;
    }
    return true;
}

// The delta adds up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10. It
// must be taken before Position is overwritten.
void MoveTouch(Touch& touch, Vector2 position) {
    touch.DeltaPosition += position - touch.Position;
    touch.Position = position;
}

// False when the event must wait for the next frame.
bool Apply(InputState& s, const InputEvent& e) {
    const bool isMouseButton = e.Button != MouseButton::Left;
    if (e.Type == InputEventType::PointerDown || e.Type == InputEventType::PointerMove ||
        e.Type == InputEventType::PointerUp || e.Type == InputEventType::PointerCancel) {
        // Presses of the other buttons never create a touch. A move goes on to the touch code
        // whatever its Button says.
        if (isMouseButton && e.Type != InputEventType::PointerMove) {
            PressState& button = s.buttons[static_cast<std::size_t>(e.Button)];
            const bool applied = e.Type == InputEventType::PointerDown ? Press(button) : Release(button);
            if (applied) {
                s.mousePosition = e.Position;
                s.mousePresent = true;
            }
            return applied;
        }
        Touch* touch = FindTouchIn(s, e.PointerId);
        switch (e.Type) {
        case InputEventType::PointerDown:
            // A new down after this finger's end waits, so that BeginFrame erases the ended touch
            // first and there are never two touches with one id.
            if (touch && ChangedThisFrame(*touch)) {
                return false;
            }
            if (touch) {
                MoveTouch(*touch, e.Position); // down again while held: the backend missed the release
                touch->Phase = TouchPhase::Moved;
            } else {
                s.touches.push_back({e.PointerId, e.Position, {}, TouchPhase::Began});
                if (e.PointerId == 0) {
                    // The result can be ignored: button 0 changes only along with touch 0, so an
                    // up edge here would mean an ended touch, which has already returned above.
                    Press(s.buttons[0]);
                }
            }
            break;
        case InputEventType::PointerMove:
            if (touch && ChangedThisFrame(*touch)) {
                return false;
            }
            if (touch) {
                MoveTouch(*touch, e.Position);
                touch->Phase = TouchPhase::Moved;
            }
            break;
        default: // up or cancel
            // An up for an unknown pointer is used up, not refused; a refusal would block the
            // queue for good.
            if (!touch) {
                break;
            }
            if (touch->Phase == TouchPhase::Began) {
                return false;
            }
            if (touch->Phase == TouchPhase::Ended || touch->Phase == TouchPhase::Canceled) {
                break;
            }
            MoveTouch(*touch, e.Position);
            touch->Phase = e.Type == InputEventType::PointerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (e.PointerId == 0) {
                Release(s.buttons[0]);
            }
            break;
        }
        // Also reached by moves without a touch, so the position follows a hovering mouse. Events
        // that wait have returned before this and leave it untouched.
        if (e.PointerId == 0) {
            s.mousePosition = e.Position;
            s.mousePresent = true;
        }
        return true;
    }
    if (e.Type == InputEventType::Wheel) {
        s.wheel += e.Wheel;
        return true;
    }
    const int key = static_cast<int>(e.Key);
    if (key <= 0 || key >= KeyCodeCount) {
        return true; // not a key we know: nothing to show
    }
    PressState& state = s.keys[static_cast<std::size_t>(key)];
    return e.Type == InputEventType::KeyDown ? Press(state) : Release(state);
}

const PressState* Button(int button) {
    return button >= 0 && button < ButtonCount ? &State().buttons[static_cast<std::size_t>(button)] : nullptr;
}

const PressState* Key(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > 0 && index < KeyCodeCount ? &State().keys[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

void Input::Install(Engine& engine) {
    InputState& s = State();
    if (!s.installation.expired() && s.engine == &engine) {
        return;
    }
    s.Clear();
    auto token = std::make_shared<const bool>(true);
    s.installation = token;
    s.engine = &engine;
    // The copy in the hook is the only lasting owner of the token, so installation expires when
    // the engine drops its hooks.
    engine.AddFrameHook(FramePhase::BeforeUpdate, [token] { BeginFrame(); });
}

void Input::Feed(const InputEvent& event) {
    State().queue.push_back(event);
}

void Input::SetAppliedListener(std::function<void(const InputEvent&)> listener) {
    State().appliedListener = std::move(listener);
}

std::size_t Input::PendingEventCount() {
    return State().queue.size();
}

void Input::BeginFrame() {
    InputState& s = State();
    // This cleanup has to precede the event loop: Apply refuses events on the strength of last
    // frame's phases and edges, and stale ones would hold the queue up forever.
    std::erase_if(s.touches, [](const Touch& t) {
        return t.Phase == TouchPhase::Ended || t.Phase == TouchPhase::Canceled;
    });
    for (Touch& touch : s.touches) {
        touch.Phase = TouchPhase::Stationary;
        touch.DeltaPosition = {};
    }
    for (PressState& key : s.keys) {
        key.down = key.up = false;
    }
    for (PressState& button : s.buttons) {
        button.down = button.up = false;
    }
    s.wheel = {};

    std::size_t applied = 0;
    // The first refused event stops the loop, even if later ones concern other keys or pointers,
    // which keeps the order of events. The listener hears of an event only once it has been
    // applied.
    while (applied < s.queue.size() && Apply(s, s.queue[applied])) {
        if (s.appliedListener) {
            s.appliedListener(s.queue[applied]);
        }
        ++applied;
    }
    s.queue.erase(s.queue.begin(), s.queue.begin() + static_cast<std::ptrdiff_t>(applied));
}

int Input::TouchCount() {
    return static_cast<int>(State().touches.size());
}

// The reference, like the span from Touches and the pointer from FindTouch, is good only until the
// next BeginFrame changes the vector.
const Touch& Input::GetTouch(int index) {
    const std::vector<Touch>& touches = State().touches;
    if (index < 0 || static_cast<std::size_t>(index) >= touches.size()) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " with " +
                                std::to_string(touches.size()) + " touches this frame");
    }
    return touches[static_cast<std::size_t>(index)];
}

std::span<const Touch> Input::Touches() {
    return State().touches;
}

const Touch* Input::FindTouch(int fingerId) {
    return FindTouchIn(State(), fingerId);
}

Vector2 Input::MousePosition() {
    return State().mousePosition;
}

bool Input::MousePresent() {
    return State().mousePresent;
}

bool Input::GetMouseButton(int button) {
    const PressState* state = Button(button);
    return state && state->held;
}

bool Input::GetMouseButtonDown(int button) {
    const PressState* state = Button(button);
    return state && state->down;
}

bool Input::GetMouseButtonUp(int button) {
    const PressState* state = Button(button);
    return state && state->up;
}

Vector2 Input::MouseScrollDelta() {
    return State().wheel;
}

bool Input::GetKey(KeyCode key) {
    const PressState* state = Key(key);
    return state && state->held;
}

bool Input::GetKeyDown(KeyCode key) {
    const PressState* state = Key(key);
    return state && state->down;
}

bool Input::GetKeyUp(KeyCode key) {
    const PressState* state = Key(key);
    return state && state->up;
}

bool Input::AnyKeyDown() {
    const InputState& s = State();
    return std::any_of(s.keys.begin(), s.keys.end(), [](const PressState& k) { return k.down; });
}
