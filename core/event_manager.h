// The process-wide event bus: typed and argument-less handlers per event class, sent synchronously.
#pragma once

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct EventManager {
    struct IEvent {
        virtual ~IEvent() = default;
    };

    // Typed handlers take the event; simple handlers only learn that it happened. The key is the event
    // class named at the call, never the run-time class of the event object.
    template <class T, class Obj, class Owner>
    requires std::is_base_of_v<IEvent, T> && std::is_base_of_v<Owner, Obj>
    static void Attach(Obj* object, void (Owner::*method)(const T&)) {
        Add(HandlersMap(), KeyOf<T>(), MakeTyped<T, Owner>(object, method));
    }
    template <class T, class Obj, class Owner>
    requires std::is_base_of_v<IEvent, T> && std::is_base_of_v<Owner, Obj>
    static void Attach(Obj* object, void (Owner::*method)()) {
        Add(SimpleHandlersMap(), KeyOf<T>(), MakeSimple<Owner>(object, method));
    }
    template <class T>
    requires std::is_base_of_v<IEvent, T>
    static void Attach(void (*function)(const T&)) { Add(HandlersMap(), KeyOf<T>(), MakeTyped<T>(function)); }
    template <class T>
    requires std::is_base_of_v<IEvent, T>
    static void Attach(void (*function)()) { Add(SimpleHandlersMap(), KeyOf<T>(), MakeSimple(function)); }

    template <class T, class Obj, class Owner>
    requires std::is_base_of_v<IEvent, T> && std::is_base_of_v<Owner, Obj>
    static void Detach(Obj* object, void (Owner::*method)(const T&)) {
        Remove(HandlersMap(), KeyOf<T>(), MakeTyped<T, Owner>(object, method));
    }
    template <class T, class Obj, class Owner>
    requires std::is_base_of_v<IEvent, T> && std::is_base_of_v<Owner, Obj>
    static void Detach(Obj* object, void (Owner::*method)()) {
        Remove(SimpleHandlersMap(), KeyOf<T>(), MakeSimple<Owner>(object, method));
    }
    template <class T>
    requires std::is_base_of_v<IEvent, T>
    static void Detach(void (*function)(const T&)) {
        Remove(HandlersMap(), KeyOf<T>(), MakeTyped<T>(function));
    }
    template <class T>
    requires std::is_base_of_v<IEvent, T>
    static void Detach(void (*function)()) { Remove(SimpleHandlersMap(), KeyOf<T>(), MakeSimple(function)); }

    // Typed handlers first, then simple ones; each set is copied before its handlers run, so handlers may
    // attach and detach freely. A simple handler attached by a typed handler still runs in this send.
    template <class T>
    requires std::is_base_of_v<IEvent, T>
    static void Send(const T& evt) { Deliver(KeyOf<T>(), &evt); }
    template <class T>
    requires std::is_base_of_v<IEvent, T>
    static void Send(const T* evt) {
        if (evt == nullptr) {
            throw std::invalid_argument("EventManager::Send: evt is null");
        }
        Deliver(KeyOf<T>(), evt);
    }

    static void Clear();
    // Every attached handler, typed and argument-less: what the soak run holds at its baseline.
    static std::size_t HandlerCount();

    // For tests: whether the class has an entry in HandlersMap / SimpleHandlersMap.
    template <class T> static bool HasTypedEntry() { return HandlersMap().contains(KeyOf<T>()); }
    template <class T> static bool HasSimpleEntry() { return SimpleHandlersMap().contains(KeyOf<T>()); }

private:
    using EventKey = const void*;

    // A bound method or a free function, comparable by object and target so that a handler made anew for
    // the same method and object finds the one attached earlier.
    struct Handler {
        static constexpr std::size_t TargetSize = 2 * sizeof(void*);
        using Invoke = void (*)(const Handler& self, const void* evt); // evt is null for simple handlers
        using SameTarget = bool (*)(const Handler& a, const Handler& b);

        void* Object;
        alignas(void*) unsigned char Target[TargetSize];
        Invoke Call;
        SameTarget Same;

        bool operator==(const Handler& other) const {
            return Call == other.Call && Object == other.Object && Same(*this, other);
        }
    };
    using HandlerSet = std::vector<Handler>; // insertion order, no duplicates
    using HandlerMap = std::unordered_map<EventKey, HandlerSet>;

    template <class T> static EventKey KeyOf() {
        static const char key = 0;
        return &key;
    }

    template <class F> static F TargetOf(const Handler& handler) {
        F target;
        std::memcpy(&target, handler.Target, sizeof(F));
        return target;
    }
    template <class F> static bool SameTargetAs(const Handler& a, const Handler& b) {
        return TargetOf<F>(a) == TargetOf<F>(b);
    }
    template <class F> static Handler Make(void* object, F target, Handler::Invoke call) {
        static_assert(sizeof(F) <= Handler::TargetSize && std::is_trivially_copyable_v<F>);
        if (target == nullptr || (std::is_member_function_pointer_v<F> && object == nullptr)) {
            throw std::invalid_argument("EventManager: handler is null (missing object, method or function)");
        }
        Handler handler{object, {}, call, &SameTargetAs<F>};
        std::memcpy(handler.Target, &target, sizeof(F));
        return handler;
    }

    template <class T, class Owner> static Handler MakeTyped(Owner* object, void (Owner::*method)(const T&)) {
        using Method = void (Owner::*)(const T&);
        return Make<Method>(object, method, [](const Handler& self, const void* evt) {
            (static_cast<Owner*>(self.Object)->*TargetOf<Method>(self))(*static_cast<const T*>(evt));
        });
    }
    template <class Owner> static Handler MakeSimple(Owner* object, void (Owner::*method)()) {
        using Method = void (Owner::*)();
        return Make<Method>(object, method, [](const Handler& self, const void*) {
            (static_cast<Owner*>(self.Object)->*TargetOf<Method>(self))();
        });
    }
    template <class T> static Handler MakeTyped(void (*function)(const T&)) {
        using Function = void (*)(const T&);
        return Make<Function>(nullptr, function, [](const Handler& self, const void* evt) {
            TargetOf<Function>(self)(*static_cast<const T*>(evt));
        });
    }
    static Handler MakeSimple(void (*function)()) {
        using Function = void (*)();
        return Make<Function>(nullptr, function,
                              [](const Handler& self, const void*) { TargetOf<Function>(self)(); });
    }

    static HandlerMap& HandlersMap();
    static HandlerMap& SimpleHandlersMap();
    static void Add(HandlerMap& map, EventKey key, const Handler& handler);
    static void Remove(HandlerMap& map, EventKey key, const Handler& handler);
    static void Deliver(EventKey key, const void* evt);
};
