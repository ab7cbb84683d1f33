// A reference to an engine object that may be destroyed while held: it reads as null once the object is gone.
#pragma once

#include <memory>

// Every GameObject and Component owns one token; references watch it.
using LifeToken = std::shared_ptr<const bool>;

template <class T> class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* object)
        : _object(object),
          _token(object ? std::weak_ptr<const bool>(object->GetLifeToken()) : std::weak_ptr<const bool>()) {}
    ObjectRef(T& object) : ObjectRef(&object) {}

    T* Get() const { return _token.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    bool operator==(const ObjectRef& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _object = nullptr;
    std::weak_ptr<const bool> _token;
};
