// Move-only callable for a tween's getter and setter. Callables up to a few pointers in size (a
// std::function included) live inside it, so starting a tween allocates nothing for its accessors; larger
// ones go to the heap.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

template <class Signature> class TweenFunction;

template <class R, class... Args> class TweenFunction<R(Args...)> {
public:
    TweenFunction() = default;
    TweenFunction(std::nullptr_t) {}

    // Takes what std::function<R(Args...)> takes, so overloads on the value type resolve alike; an empty
    // std::function or a null function pointer gives an empty TweenFunction.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, TweenFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) TweenFunction(F&& callable) {
        using Stored = std::decay_t<F>;
        if constexpr (std::is_pointer_v<Stored> || std::is_member_pointer_v<Stored> ||
                      std::is_same_v<Stored, std::function<R(Args...)>>) {
            if (!callable) {
                return;
            }
        }
        if constexpr (FitsInline<Stored>()) {
            ::new (static_cast<void*>(_storage)) Stored(std::forward<F>(callable));
            _manage = &ManageInline<Stored>;
            _invoke = [](TweenFunction& self, Args... args) -> R {
                return Call(*std::launder(reinterpret_cast<Stored*>(self._storage)),
                            std::forward<Args>(args)...);
            };
        } else {
            *reinterpret_cast<Stored**>(_storage) = new Stored(std::forward<F>(callable));
            _manage = &ManageHeap<Stored>;
            _invoke = [](TweenFunction& self, Args... args) -> R {
                return Call(**reinterpret_cast<Stored**>(self._storage), std::forward<Args>(args)...);
            };
        }
    }

    TweenFunction(TweenFunction&& other) noexcept { TakeFrom(other); }
    TweenFunction& operator=(TweenFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    TweenFunction(const TweenFunction&) = delete;
    TweenFunction& operator=(const TweenFunction&) = delete;
    ~TweenFunction() { Reset(); }

    explicit operator bool() const { return _invoke != nullptr; }
    R operator()(Args... args) { return _invoke(*this, std::forward<Args>(args)...); }

private:
    static constexpr std::size_t Capacity = 6 * sizeof(void*);
    enum class Operation { MoveTo, Destroy };

    // Like std::function, a void signature drops whatever the callable returns.
    template <class Stored> static R Call(Stored& callable, Args... args) {
        if constexpr (std::is_void_v<R>) {
            std::invoke(callable, std::forward<Args>(args)...);
        } else {
            return std::invoke(callable, std::forward<Args>(args)...);
        }
    }
    template <class Stored> static constexpr bool FitsInline() {
        return sizeof(Stored) <= Capacity && alignof(Stored) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<Stored>;
    }
    template <class Stored>
    static void ManageInline(Operation operation, TweenFunction& self, TweenFunction* to) {
        Stored* stored = std::launder(reinterpret_cast<Stored*>(self._storage));
        if (operation == Operation::MoveTo) {
            ::new (static_cast<void*>(to->_storage)) Stored(std::move(*stored));
        }
        stored->~Stored();
    }
    template <class Stored>
    static void ManageHeap(Operation operation, TweenFunction& self, TweenFunction* to) {
        Stored* stored = *reinterpret_cast<Stored**>(self._storage);
        if (operation == Operation::MoveTo) {
            *reinterpret_cast<Stored**>(to->_storage) = stored;
        } else {
            delete stored;
        }
    }

    void TakeFrom(TweenFunction& other) noexcept {
        if (other._manage != nullptr) {
            other._manage(Operation::MoveTo, other, this);
            _manage = std::exchange(other._manage, nullptr);
            _invoke = std::exchange(other._invoke, nullptr);
        }
    }
    void Reset() noexcept {
        if (_manage != nullptr) {
            // Cleared first, so a callable whose destructor reaches this tween finds it empty.
            auto manage = std::exchange(_manage, nullptr);
            _invoke = nullptr;
            manage(Operation::Destroy, *this, nullptr);
        }
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    void (*_manage)(Operation, TweenFunction&, TweenFunction*) = nullptr;
    R (*_invoke)(TweenFunction&, Args...) = nullptr;
};
