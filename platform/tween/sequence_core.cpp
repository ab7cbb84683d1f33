// Sequence layout and playback: items are stepped boundary by boundary, so one large delta still fires
// every item's callbacks in time order.
#include "platform/tween/sequence_core.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

// Lays out tweens, intervals and callbacks on one timeline and plays a head along it. The building
// calls only check their arguments and add to _items; Lock then fixes the start times once, drops
// the intervals, sorts the items and collects _boundaries. Render turns a position into a loop and
// a head, and MoveHead walks there, handing each stop to ProcessForward or ProcessBackward.
// RenderSilent jumps instead, through SeekItems, without firing the sequence's callbacks. A false
// result from a step means the move must be dropped, and it is passed straight up to Render.
void RequireTime(const char* operation, double seconds) {
    if (!std::isfinite(seconds) || seconds < 0.0) {
        throw std::invalid_argument(fmt::format(
            "Sequence::{}: the time must be a finite number of seconds >= 0, got {}", operation, seconds));
    }
}

// Takes the last spare list, if any, emptied but with its capacity.
template <class T> void TakeSpare(std::vector<std::vector<T>>& spares, std::vector<T>& into) {
    if (!spares.empty()) {
        into = std::move(spares.back());
        spares.pop_back();
    }
}

// A list without capacity is not kept, as reusing it would save no allocation.
template <class T> void KeepSpare(std::vector<std::vector<T>>& spares, std::vector<T>& list) {
    list.clear();
    if (list.capacity() > 0) {
        spares.push_back(std::move(list));
    }
}

} // namespace

SequenceCore::SequenceCore() {
    Spares& spares = SpareLists();
    TakeSpare(spares.Items, _items);
    TakeSpare(spares.Boundaries, _boundaries);
}

SequenceCore::~SequenceCore() {
    // Clearing the items may free nested sequences, which hand in their own lists first.
    Spares& spares = SpareLists();
    KeepSpare(spares.Items, _items);
    KeepSpare(spares.Boundaries, _boundaries);
}

// Never destroyed: a sequence may die while the program exits.
SequenceCore::Spares& SequenceCore::SpareLists() {
    static Spares& spares = *new Spares();
    return spares;
}

void SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    Place(ItemKind::Append, 0.0, std::move(tween), "Append");
}

void SequenceCore::Join(std::shared_ptr<TweenCore> tween) {
    Place(ItemKind::Join, 0.0, std::move(tween), "Join");
}

void SequenceCore::Insert(double atTime, std::shared_ptr<TweenCore> tween) {
    RequireTime("Insert", atTime);
    Place(ItemKind::Insert, atTime, std::move(tween), "Insert");
}

// An interval has neither child nor callback; its length sits in Argument until Lock uses it.
void SequenceCore::AppendInterval(double seconds) {
    RequireTime("AppendInterval", seconds);
    RequireOpen("AppendInterval");
    _items.push_back({ItemKind::AppendInterval, seconds, nullptr, nullptr});
}

void SequenceCore::PrependInterval(double seconds) {
    RequireTime("PrependInterval", seconds);
    RequireOpen("PrependInterval");
    _items.push_back({ItemKind::PrependInterval, seconds, nullptr, nullptr});
}

void SequenceCore::AppendCallback(std::function<void()> callback) {
    PlaceCallback(ItemKind::AppendCallback, 0.0, std::move(callback), "AppendCallback");
}

void SequenceCore::InsertCallback(double atTime, std::function<void()> callback) {
    RequireTime("InsertCallback", atTime);
    PlaceCallback(ItemKind::InsertCallback, atTime, std::move(callback), "InsertCallback");
}

// Counts the tweens killed for the target at any depth. A child that matches counts as one and is
// not searched further; one that doesn't match is asked to search its own items. The loop ends
// early if this sequence is killed along the way.
int SequenceCore::KillNested(const void* target, bool complete) {
    int killed = 0;
    for (std::size_t i = 0; i < _items.size() && !_killed; ++i) {
        // A copy of the pointer, so the child outlives its own Kill whatever happens to the item.
        const std::shared_ptr<TweenCore> child = _items[i].Child;
        if (!child || child->_killed) {
            continue;
        }
        if (child->_target == target) {
            child->Kill(complete);
            ++killed;
        } else {
            killed += child->KillNested(target, complete);
        }
    }
    return killed;
}

// The checks come before the first change, so a rejected tween keeps its parent and the list stays
// as it was.
void SequenceCore::Place(ItemKind kind, double argument, std::shared_ptr<TweenCore> child,
                         const char* operation) {
    RequireOpen(operation);
    if (!child) {
        throw std::invalid_argument(fmt::format("Sequence::{}: the tween handle is empty", operation));
    }
    if (child->_killed) {
        throw std::logic_error(fmt::format("Sequence::{}: the tween has already been killed", operation));
    }
    if (child->_parent != nullptr) {
        throw std::logic_error(
            fmt::format("Sequence::{}: the tween already belongs to a sequence", operation));
    }
    if (child->HasBegun()) {
        throw std::logic_error(
            fmt::format("Sequence::{}: the tween has already started playing on its own", operation));
    }
    if (child->_loops < 0) {
        throw std::logic_error(fmt::format(
            "Sequence::{}: the tween loops endlessly, so the sequence would never go on past it", operation));
    }
    // Walks up from this sequence through its parents. If A holds B, then B.Append(A) meets A on
    // the second step and throws; otherwise the two would own each other and playback would never
    // reach a bottom.
    for (const TweenCore* at = this; at != nullptr; at = at->_parent) {
        if (at == child.get()) {
            throw std::logic_error(fmt::format("Sequence::{}: a sequence can't contain itself", operation));
        }
    }
    // Must be set before the move below empties child. It is also what makes a second placement
    // fail.
    child->_parent = this;
    _items.push_back({kind, argument, std::move(child), nullptr});
}

void SequenceCore::PlaceCallback(ItemKind kind, double atTime, std::function<void()> callback,
                                 const char* operation) {
    RequireOpen(operation);
    if (!callback) {
        throw std::invalid_argument(fmt::format("Sequence::{}: the callback is empty", operation));
    }
    _items.push_back({kind, atTime, nullptr, std::move(callback)});
}

void SequenceCore::RequireOpen(const char* operation) const {
    if (_killed) {
        throw std::logic_error(fmt::format("Sequence::{}: the sequence has been killed", operation));
    }
    if (_locked) {
        throw std::logic_error(fmt::format(
            "Sequence::{}: the sequence has already started; build it before its first update", operation));
    }
}

// Walks the items in build order, with duration as the end of the timeline so far and lastStart as
// the start of the latest item. Append A (1 s), Join B (2 s), AppendInterval 0.5, Append C (1 s)
// puts A and B at 0 and C at 2.5, and the cycle lasts 3.5. A Join right after an interval starts
// where the interval starts, not where it ends.
void SequenceCore::Lock() {
    if (_locked) {
        return;
    }
    TweenCore::Lock();
    double duration = 0.0;
    double lastStart = 0.0;
    for (std::size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        double length = 0.0;
        if (item.Child) {
            // The child goes first: a nested sequence knows its cycle only after its own Lock.
            item.Child->Lock();
            length = item.Child->TotalDuration();
        }
        switch (item.Kind) {
        case ItemKind::Append:
        case ItemKind::AppendCallback:
            item.Start = duration;
            break;
        case ItemKind::Join:
            item.Start = lastStart;
            break;
        case ItemKind::Insert:
        case ItemKind::InsertCallback:
            item.Start = item.Argument;
            break;
        case ItemKind::AppendInterval:
            item.Start = duration;
            length = item.Argument;
            break;
        case ItemKind::PrependInterval:
            // Shifts only what was placed earlier; an Insert made afterwards keeps its own time.
            // Both running values move too, so a following Join or Append stays in line with the
            // shifted items.
            for (std::size_t j = 0; j < i; ++j) {
                _items[j].Start += item.Argument;
            }
            lastStart += item.Argument;
            duration += item.Argument;
            continue;
        }
        lastStart = item.Start;
        // An inserted or joined item may end before the current end, which must not shrink the
        // timeline.
        duration = std::max(duration, item.Start + length);
    }
    // Playback treats an item without a child as a callback, so intervals must be gone before it
    // starts. Their lengths already live on in the start times and duration.
    std::erase_if(_items, [](const Item& item) {
        return item.Kind == ItemKind::AppendInterval || item.Kind == ItemKind::PrependInterval;
    });
    // A stable insertion sort: std::stable_sort takes a heap buffer, and sequences hold a handful of items.
    for (auto it = _items.begin(); it != _items.end(); ++it) {
        // The search lands behind equal starts, so items that start together keep their build
        // order.
        const auto at = std::upper_bound(_items.begin(), it, it->Start,
                                         [](double start, const Item& item) { return start < item.Start; });
        std::rotate(at, it, std::next(it));
    }

    // Room for both ends of the timeline plus a start and an end per item.
    _boundaries.reserve(2 + 2 * _items.size());
    _boundaries.push_back(0.0);
    _boundaries.push_back(duration);
    for (const Item& item : _items) {
        _boundaries.push_back(item.Start);
        if (item.Child) {
            _boundaries.push_back(item.Start + item.Child->TotalDuration());
        }
    }
    // MoveHead searches this list by halving, so it must be sorted; without duplicates each stop
    // is a real step.
    std::sort(_boundaries.begin(), _boundaries.end());
    _boundaries.erase(std::unique(_boundaries.begin(), _boundaries.end()), _boundaries.end());
    _cycle = duration;
}

// Finishes each cycle between the current loop and the target one before entering the next. With a
// linear 1 s cycle that restarts, going from 0.75 to loop 2 at 0.25 plays 0.75 to 1, then 0 to 1,
// then 0 to 0.25.
bool SequenceCore::Render(double from, double to, std::uint32_t moveId) {
    const std::int64_t targetLoop = LoopPointAt(to).Loop;
    const double targetHead = HeadAt(to);
    while (_loop < targetLoop) {
        const bool forward = PlaysForward(_loop);
        if (!MoveHead(forward ? _cycle : 0.0, forward, moveId)) {
            return false;
        }
        ++_loop;
        if (_loopType == LoopType::Restart) {
            _head = 0.0;
            // Rewinding counts items at 0 as not reached, so callbacks placed there are armed
            // again for the new cycle. Other loop types leave the head where it ended and go on
            // from there.
            if (!SeekItems(0.0, true) || Superseded(moveId)) {
                return false;
            }
        }
    }
    // Only when a parent plays this sequence backwards.
    while (_loop > targetLoop) {
        if (!MoveHead(PlaysForward(_loop) ? 0.0 : _cycle, false, moveId)) {
            return false;
        }
        --_loop;
        if (_loopType == LoopType::Restart) {
            _head = _cycle;
            if (!SeekItems(_cycle, false) || Superseded(moveId)) {
                return false;
            }
        }
    }
    // The flag lets items at the head play even if the head doesn't move, such as a callback at 0
    // on the first update.
    return MoveHead(targetHead, to >= from && PlaysForward(targetLoop), moveId);
}

// Before the delay has passed the head is 0 and the items are rewound, so even those starting at 0
// go back to not played.
void SequenceCore::RenderSilent(double position) {
    _loop = LoopPointAt(std::max(position, 0.0)).Loop;
    _head = HeadAt(position);
    SeekItems(_head, position < _delay);
}

void SequenceCore::KillChildren() {
    for (std::size_t i = 0; i < _items.size(); ++i) {
        if (_items[i].Child) {
            _items[i].Child->KillNow();
        }
    }
}

void SequenceCore::ReleaseResources() {
    TweenCore::ReleaseResources();
    // Only the callbacks are emptied. The items stay, so a loop still running over the list keeps
    // valid references.
    for (std::size_t i = 0; i < _items.size(); ++i) {
        _items[i].Callback = nullptr;
    }
}

// The ease bends the time of the whole cycle: with InQuad and a 2 s cycle, time 1 gives 2 * 0.25 =
// 0.5. An empty cycle returns early, which avoids dividing by zero, and the clamp cuts off the
// overshoot of Back and Elastic.
double SequenceCore::HeadAt(double position) const {
    if (position < _delay || _cycle <= 0.0) {
        return 0.0;
    }
    const LoopPoint point = LoopPointAt(position);
    const double time = PlaysForward(point.Loop) ? point.Time : _cycle - point.Time;
    if (_ease == Ease::Linear) {
        return time; // kept in double so item starts are met exactly
    }
    return std::clamp(_cycle * static_cast<double>(EaseValue(_ease, static_cast<float>(time / _cycle))), 0.0,
                      _cycle);
}

// Stops at each boundary on the way and then at the target. With boundaries 0, 1, 2, 2.5 and 3.5,
// going from 0.75 to 2.25 stops at 1, 2 and 2.25; going from 2.25 to 0.5 stops at 2, 1 and 0.5.
bool SequenceCore::MoveHead(double target, bool processAtHead, std::uint32_t moveId) {
    if (target > _head || (target == _head && processAtHead)) {
        // The body runs at least once, so items at the head are processed even when the target
        // equals it.
        do {
            const auto next = std::upper_bound(_boundaries.begin(), _boundaries.end(), _head);
            _head = next == _boundaries.end() ? target : std::min(*next, target);
            if (!ProcessForward(_head, moveId)) {
                return false;
            }
        } while (_head < target);
        return true;
    }
    // Also taken within a forward cycle when the ease itself turns back, as OutBounce does.
    while (_head > target) {
        const auto next = std::lower_bound(_boundaries.begin(), _boundaries.end(), _head);
        _head = next == _boundaries.begin() ? target : std::max(*std::prev(next), target);
        if (!ProcessBackward(_head, moveId)) {
            return false;
        }
    }
    return true;
}

bool SequenceCore::ProcessForward(double head, std::uint32_t moveId) {
    for (Item& item : _items) {
        // Items are sorted by start, so none after this one has been reached either.
        if (item.Start > head) {
            break;
        }
        if (item.Child) {
            item.Child->GoTo(head - item.Start);
        } else if (!item.Done) {
            // Marked before firing, so a callback that leads back here can't fire a second time.
            item.Done = true;
            Fire(item.Callback, moveId);
        }
        // Checked after each item, because a callback may have killed or moved this sequence.
        if (Superseded(moveId)) {
            return false;
        }
    }
    return true;
}

// Goes through the items latest first. Callbacks don't fire backwards; they are armed again once
// the head is back at or before their start.
bool SequenceCore::ProcessBackward(double head, std::uint32_t moveId) {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        Item& item = *it;
        if (!item.Child) {
            if (head <= item.Start) {
                item.Done = false;
            }
            continue;
        }
        TweenCore& child = *item.Child;
        const double local = head - item.Start;
        // Children already at or before this time are left alone.
        if (local < child._position) {
            child.GoTo(local);
        }
        if (head <= item.Start && child._completed) {
            child.Seek(-1.0); // an instant item passed backwards is undone, so the next pass plays it again
        }
        if (Superseded(moveId)) {
            return false;
        }
    }
    return true;
}

bool SequenceCore::SeekItems(double head, bool rewinding) {
    // An item that starts exactly at the head counts as reached, except when rewinding.
    const auto reached = [&](const Item& item) {
        return item.Start < head || (item.Start == head && !rewinding);
    };
    // Items not reached yet go back first, latest first, so earlier items set shared values last.
    for (auto it = _items.rbegin(); it != _items.rend() && !_killed; ++it) {
        if (!reached(*it)) {
            if (it->Child) {
                it->Child->Seek(-1.0);
            } else {
                it->Done = false;
            }
        }
    }
    // Reached items follow in time order, so where two tweens set the same value the later one
    // wins, as in normal play.
    for (auto it = _items.begin(); it != _items.end() && !_killed; ++it) {
        if (reached(*it)) {
            if (it->Child) {
                it->Child->Seek(head - it->Start);
            } else {
                it->Done = true;
            }
        }
    }
    return !_killed;
}
