// Manager state and the per-frame step. Cores stay in the list until no manager call is running, so a
// callback can kill or create tweens while the list is being walked.
#include "platform/tween/tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

// Keeps shared ownership of the tween cores in one process-wide state and steps or kills them from
// there. Update, Kill and KillAll each hold a BusyScope while walking the list, so callbacks can
// call back into the manager without elements shifting under the outer loop. New cores are
// appended through Add, and finished, killed or nested ones are swept out when the call depth
// returns to zero. The loops go by index because an append may reallocate the vector.
struct ManagerState {
    std::vector<std::shared_ptr<TweenCore>> Cores;
    int Depth = 0;
    bool Updating = false;
};

// Never destroyed: a tween's closures may still call the manager while the program exits.
ManagerState& State() {
    static ManagerState& state = *new ManagerState();
    return state;
}

// Killed and nested cores leave the list once the outermost manager call returns.
class BusyScope {
public:
    // Depth counts manager calls in progress. A Kill made from a callback inside Update raises it
    // from 1 to 2 and back to 1, which sweeps nothing; the sweep runs when Update itself brings it
    // to 0.
    BusyScope() { ++State().Depth; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    ~BusyScope() {
        ManagerState& state = State();
        if (--state.Depth == 0) {
            std::erase_if(state.Cores, [](const std::shared_ptr<TweenCore>& core) {
                return !core->IsActive() || core->IsNested();
            });
        }
    }
};

class UpdatingScope {
public:
    UpdatingScope() { State().Updating = true; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
    ~UpdatingScope() { State().Updating = false; }
};

// The isfinite test is what rejects NaN, since NaN < 0 is false. A delta of zero passes.
void RequireDelta(const char* name, float delta) {
    if (!std::isfinite(delta) || delta < 0.0f) {
        throw std::invalid_argument(
            fmt::format("Tweens::Update: {} must be a finite number of seconds >= 0, got {}", name, delta));
    }
}

} // namespace

// Both deltas are checked before any state changes, so a throw here leaves every tween where it
// was.
void Tweens::Update(float scaledDelta, float unscaledDelta) {
    RequireDelta("scaledDelta", scaledDelta);
    RequireDelta("unscaledDelta", unscaledDelta);
    ManagerState& state = State();
    if (state.Updating) {
        throw std::logic_error("Tweens::Update: called again from inside a tween callback");
    }
    // Scopes end in reverse order: Updating is cleared first, then the busy scope sweeps the list.
    // Both also unwind if a callback throws.
    const BusyScope busy;
    const UpdatingScope updating;
    const std::size_t count = state.Cores.size(); // tweens created from here on wait for the next update
    for (std::size_t i = 0; i < count; ++i) {
        // The reference stays good even if a callback appends and the vector reallocates, because
        // the core lives on the heap and no sweep runs before the busy scope ends.
        TweenCore& core = *state.Cores[i];
        if (core.CanAdvance()) {
            core.Advance(core.IsUnscaled() ? unscaledDelta : scaledDelta);
        }
    }
}

int Tweens::Kill(const void* target, bool complete) {
    if (target == nullptr) {
        throw std::invalid_argument(
            "Tweens::Kill: the target is null; use Tweens::KillAll to stop every tween");
    }
    ManagerState& state = State();
    const BusyScope busy;
    int killed = 0;
    // The size is read again on each turn, so tweens that callbacks add during the loop are
    // examined too.
    for (std::size_t i = 0; i < state.Cores.size(); ++i) {
        TweenCore& core = *state.Cores[i];
        // Nested cores may still be in the list until the next sweep. They are reached through
        // KillNested of their parent instead, so none is counted twice.
        if (!core.IsActive() || core.IsNested()) {
            continue;
        }
        // A match on the outer tween kills it as one and adds 1, whatever it contains; otherwise
        // the search goes on inside it.
        if (core.Target() == target) {
            core.Kill(complete);
            ++killed;
        } else {
            killed += core.KillNested(target, complete);
        }
    }
    return killed;
}

void Tweens::KillAll() {
    ManagerState& state = State();
    const BusyScope busy;
    for (std::size_t i = 0; i < state.Cores.size(); ++i) {
        TweenCore& core = *state.Cores[i];
        if (!core.IsNested()) {
            core.Kill(false);
        }
    }
}

int Tweens::ActiveCount() {
    int count = 0;
    for (const std::shared_ptr<TweenCore>& core : State().Cores) {
        // Called from a callback, the list may still hold killed or nested cores that await the
        // sweep, so they are filtered out here as well.
        if (core->IsActive() && !core->IsNested()) {
            ++count;
        }
    }
    return count;
}

Tween Tweens::DoFade(const void* target, std::function<float()> get, std::function<void(float)> set,
                     float endAlpha, float duration) {
    return Tween::To(std::move(get), std::move(set), endAlpha, duration).SetTarget(target);
}

Tween Tweens::DoColor(const void* target, std::function<Color()> get, std::function<void(Color)> set,
                      Color endColor, float duration) {
    return Tween::To(std::move(get), std::move(set), endColor, duration).SetTarget(target);
}

Tween Tweens::DoScale(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                      Vector3 endScale, float duration) {
    return Tween::To(std::move(get), std::move(set), endScale, duration).SetTarget(target);
}

Tween Tweens::DoScale(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                      float endScale, float duration) {
    // One number scales all three axes alike: 2 becomes (2, 2, 2).
    return DoScale(target, std::move(get), std::move(set), Vector3(endScale, endScale, endScale), duration);
}

Tween Tweens::DoMove(const void* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                     Vector3 endPosition, float duration) {
    return Tween::To(std::move(get), std::move(set), endPosition, duration).SetTarget(target);
}

Tween Tweens::DoAnchorPos(const void* target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                          Vector2 endPosition, float duration) {
    return Tween::To(std::move(get), std::move(set), endPosition, duration).SetTarget(target);
}

// Appending puts the core past the count Update took at its start, which is why a tween created in
// a callback waits for the next step.
void Tweens::Add(std::shared_ptr<TweenCore> core) {
    State().Cores.push_back(std::move(core));
}
