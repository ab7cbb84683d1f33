// Sequence handle: forwards the building calls to its timeline.
#include "platform/tween/sequence.h"

#include "platform/tween/pool_allocator.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tweens.h"

#include <fmt/format.h>

#include <stdexcept>

// Lets callers build a sequence through a handle that shares ownership of a SequenceCore. Create
// takes the core from the pool allocator, registers it with Tweens and wraps it. The building
// calls reach it through Core, which rejects an empty handle, and return the same handle so that
// they can be chained.
Sequence Sequence::Create() {
    auto core = std::allocate_shared<SequenceCore>(PoolAllocator<SequenceCore>());
    Tweens::Add(core);
    return Sequence(std::move(core));
}

Sequence& Sequence::Append(const Tween& tween) {
    Core("Append").Append(tween._core);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    Core("Join").Join(tween._core);
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    Core("Insert").Insert(atTime, tween._core);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Core("AppendInterval").AppendInterval(seconds);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    Core("PrependInterval").PrependInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Core("AppendCallback").AppendCallback(std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    Core("InsertCallback").InsertCallback(atTime, std::move(callback));
    return *this;
}

// The Tween shares this handle's core rather than a copy, so placing it elsewhere places this very
// timeline.
Sequence::operator Tween() const {
    return Tween(_core);
}

SequenceCore& Sequence::Core(const char* operation) const {
    if (!_core) {
        throw std::logic_error(fmt::format(
            "Sequence::{}: the handle is empty; make sequences with Sequence::Create()", operation));
    }
    // The downcast holds because Create hands a SequenceCore to the private constructor.
    return static_cast<SequenceCore&>(*_core);
}
