// The dependency-injection container: single instances bound by type, created eagerly when the context
// starts, with a scene container falling back to the project one.
#pragma once

#include "platform/engine/type_name.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeindex>
#include <unordered_map>
#include <vector>

class GameObject;
class Scene;

// A class lists the interfaces it is also bound as: `using Interfaces = std::tuple<IFoo, IBar>;`.
template <class T, class = void> struct InterfacesOf { using type = std::tuple<>; };
template <class T> struct InterfacesOf<T, std::void_t<typename T::Interfaces>> {
    using type = typename T::Interfaces;
};

class Container {
public:
    // The scene whose objects this container's components and instantiated templates belong to.
    Container(Scene& scene, const Container* parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    const Container* Parent() const { return _parent; }
    Scene& GetScene() const { return *_scene; }

    // Binds T (and with withInterfaces every interface of T) to one instance made by `factory` on first
    // resolve, or at the latest by CreateEagerInstances. `finish` runs once the instance is known, so what it
    // does (injection) may resolve T itself: services may name each other.
    template <class T>
    void BindSingle(std::function<T*()> factory, bool withInterfaces,
                    std::function<void(T&)> finish = nullptr) {
        std::function<void(void*)> finishAny;
        if (finish) {
            finishAny = [f = std::move(finish)](void* instance) { f(*static_cast<T*>(instance)); };
        }
        Provider& provider = AddProvider(
            ClassName<T>(), [f = std::move(factory)]() -> void* { return f(); }, std::move(finishAny));
        AddEntry<T, T>(provider);
        if (withInterfaces) {
            BindInterfaces<T>(provider, static_cast<typename InterfacesOf<T>::type*>(nullptr));
        }
    }
    // As BindSingle, binding only the contract to a concrete instance.
    template <class Contract, class Concrete> void BindContract(std::function<Concrete*()> factory) {
        Provider& provider =
            AddProvider(ClassName<Concrete>(), [f = std::move(factory)]() -> void* { return f(); });
        AddEntry<Contract, Concrete>(provider);
    }
    template <class T> void BindInstance(T& instance, bool withInterfaces = false) {
        BindSingle<T>([&instance] { return &instance; }, withInterfaces);
    }
    // Keeps a plain object alive as long as the container.
    template <class T> T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        _owned.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

    template <class T> T* TryResolve() const {
        for (const Container* c = this; c; c = c->_parent) {
            auto it = c->_entries.find(std::type_index(typeid(T)));
            if (it != c->_entries.end()) {
                return static_cast<T*>(it->second.cast(c->Instance(*it->second.provider)));
            }
        }
        return nullptr;
    }
    // Throws std::runtime_error naming the type when neither this container nor its parents bind it.
    template <class T> T& Resolve() const {
        if (T* found = TryResolve<T>()) {
            return *found;
        }
        throw std::runtime_error("Container: nothing is bound as " + ClassName<T>());
    }
    template <class T> bool HasBinding() const {
        for (const Container* c = this; c; c = c->_parent) {
            if (c->_entries.contains(std::type_index(typeid(T)))) {
                return true;
            }
        }
        return false;
    }

    // Creates every bound instance that does not exist yet, in binding order.
    void CreateEagerInstances();
    // Gives every component of the object and its children its collaborators.
    void InjectGameObject(GameObject& root) const;

private:
    struct Provider {
        std::string name;
        std::function<void*()> create;
        std::function<void(void*)> finish;
        void* instance = nullptr;
        bool creating = false;
    };
    struct Entry {
        Provider* provider;
        void* (*cast)(void*);
    };

    Provider& AddProvider(std::string name, std::function<void*()> create, std::function<void(void*)> finish);
    void* Instance(Provider& provider) const;

    template <class Contract, class Concrete> void AddEntry(Provider& provider) {
        _entries[std::type_index(typeid(Contract))] = {
            &provider, [](void* p) -> void* { return static_cast<Contract*>(static_cast<Concrete*>(p)); }};
    }
    template <class T, class... Interfaces>
    void BindInterfaces(Provider& provider, std::tuple<Interfaces...>*) {
        (AddEntry<Interfaces, T>(provider), ...);
    }

    Scene* _scene;
    const Container* _parent;
    std::vector<std::unique_ptr<Provider>> _providers;
    std::unordered_map<std::type_index, Entry> _entries;
    std::vector<std::shared_ptr<void>> _owned;
};
