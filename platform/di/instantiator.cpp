// Instantiation through the container: build inactive, inject, then activate as asked.
#include "platform/di/instantiator.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/template.h"

#include <stdexcept>

// Builds object trees from templates in the container's scene. The root starts inactive, the
// template fills it, the container injects its components and only then is it activated, so
// collaborators are in place before components wake.
GameObject& Instantiator::CreateInactiveRoot(const std::string& name, Transform* parent) const {
    return _container->GetScene().CreateGameObject(name, parent, false);
}

GameObject& Instantiator::Build(const Template& templ, Transform* parent) const {
    // Checked before the root is created, so a template without a builder leaves no empty object
    // in the scene.
    if (!templ.IsValid()) {
        throw std::invalid_argument("Instantiator: template \"" + templ.Name + "\" has no builder");
    }
    GameObject& root = CreateInactiveRoot(templ.Name, parent);
    templ.Build(root);
    return root;
}

// Injects even when the copy stays inactive, so it can be activated later without another pass.
void Instantiator::Finish(GameObject& copy, bool active) const {
    _container->InjectGameObject(copy);
    copy.SetActive(active);
}

GameObject& Instantiator::Instantiate(const Template& templ, Transform* parent, bool active) const {
    GameObject& root = Build(templ, parent);
    Finish(root, active);
    return root;
}

GameObject& Instantiator::Instantiate(const Template& templ, Vector3 position, float rotationZ,
                                      Transform* parent) const {
    if (!templ.IsValid()) {
        throw std::invalid_argument("Instantiator: template \"" + templ.Name + "\" has no builder");
    }
    GameObject& root = CreateInactiveRoot(templ.Name, parent);
    templ.Build(root);
    // Placed before injection and activation, so components already find the final position and
    // rotation.
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotationZ(rotationZ);
    _container->InjectGameObject(root);
    root.SetActive(true);
    return root;
}
