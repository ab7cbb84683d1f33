// Container: lazy-or-eager single instances with a guard against dependency cycles.
#include "platform/di/container.h"

#include "platform/engine/game_object.h"

Container::Container(Scene& scene, const Container* parent) : _scene(&scene), _parent(parent) {}

Container::~Container() {
    // Plain services go in reverse order of creation, so later ones may still use earlier ones.
    while (!_owned.empty()) {
        _owned.pop_back();
    }
}

Container::Provider& Container::AddProvider(std::string name, std::function<void*()> create,
                                            std::function<void(void*)> finish) {
    _providers.push_back(
        std::make_unique<Provider>(Provider{std::move(name), std::move(create), std::move(finish)}));
    return *_providers.back();
}

void* Container::Instance(Provider& provider) const {
    if (provider.instance) {
        return provider.instance;
    }
    if (provider.creating) {
        throw std::runtime_error("Container: " + provider.name +
                                 " depends on itself through its collaborators");
    }
    provider.creating = true;
    try {
        provider.instance = provider.create();
    } catch (...) {
        provider.creating = false;
        throw;
    }
    provider.creating = false;
    if (provider.finish) {
        provider.finish(provider.instance);
    }
    return provider.instance;
}

void Container::CreateEagerInstances() {
    for (const auto& provider : _providers) {
        Instance(*provider);
    }
}

void Container::InjectGameObject(GameObject& root) const {
    // Components added by another's Inject are reached too: the walk is by index.
    for (std::size_t i = 0; i < root.Components().size(); ++i) {
        root.Components()[i]->Inject(*this);
    }
    for (std::size_t i = 0; i < root.GetTransform().Children().size(); ++i) {
        InjectGameObject(root.GetTransform().Children()[i]->GetGameObject());
    }
}
