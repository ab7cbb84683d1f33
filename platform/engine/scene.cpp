// Scene: ownership of its objects, root order, start-up and teardown.
#include "platform/engine/scene.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

#include <algorithm>

// Keeps two views of a scene: _objects owns the objects, each knowing its own slot through
// _sceneIndex, while _roots lists the parentless transforms in order without owning them. New
// objects enter through CreateGameObject, which adopts, links and then refreshes them. Run raises
// _running before it activates the roots, and DestroyAllNow takes everything down again, also from
// the destructor.
Scene::Scene(Engine& engine, std::string name) : _engine(&engine), _name(std::move(name)) {}

Scene::~Scene() {
    DestroyAllNow();
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent, bool active) {
    // The parent's scene wins over the one this was called on, so an object and its parent share a
    // scene.
    Scene& owner = parent ? parent->GetGameObject().GetScene() : *this;
    auto object = std::make_unique<GameObject>(owner, std::move(name));
    GameObject& ref = *object;
    ref._activeSelf = active;
    owner.Adopt(std::move(object));
    if (parent) {
        ref._transform._parent = parent;
        parent->_children.push_back(&ref._transform);
    } else {
        owner.AddRoot(ref._transform);
    }
    ref.RefreshActiveInTree();
    return ref;
}

// The roots as they were built, wherever an Awake has moved them since: a moved root was already active in
// the hierarchy, so its SetParent did not wake it. Roots added by an Awake wake as they are made.
void Scene::Run() {
    _running = true;
    // A copy, because code run by Activate may add or move roots and invalidate the iterators of a
    // loop over _roots.
    const std::vector<Transform*> roots = _roots;
    for (Transform* root : roots) {
        GameObject& object = root->GetGameObject();
        if (object.ActiveInHierarchy()) {
            object.Activate();
        }
    }
}

void Scene::DestroyAllNow() {
    // Reads back() afresh on each pass; the loop ends because DestroyNow takes the root out of
    // _roots.
    while (!_roots.empty()) {
        _roots.back()->GetGameObject().DestroyNow();
    }
    _objects.clear();
    _running = false;
}

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* root : _roots) {
        if (root->GetGameObject().Name() == head) {
            if (slash == std::string_view::npos) {
                return &root->GetGameObject();
            }
            // The first root with a matching name decides: if the rest of the path fails below it,
            // later roots of the same name are not tried.
            Transform* found = root->Find(path.substr(slash + 1));
            return found ? &found->GetGameObject() : nullptr;
        }
    }
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& object : _objects) {
        if (object->Tag() == tag && object->ActiveInHierarchy() && !object->IsDestroying()) {
            return object.get();
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->_scene = this;
    object->_sceneIndex = _objects.size();
    _objects.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    const std::size_t index = object._sceneIndex;
    std::unique_ptr<GameObject> released = std::move(_objects[index]);
    // The last object fills the gap, so removal needs no shifting: releasing slot 1 of 5 moves
    // slot 4 into slot 1 and corrects its _sceneIndex. The order of _objects, which FindWithTag
    // searches, can therefore change.
    if (index + 1 != _objects.size()) {
        _objects[index] = std::move(_objects.back());
        _objects[index]->_sceneIndex = index;
    }
    _objects.pop_back();
    return released;
}

void Scene::AddRoot(Transform& root, int index) {
    // The default of -1 appends, as does an index past the end.
    if (index < 0 || index > static_cast<int>(_roots.size())) {
        _roots.push_back(&root);
    } else {
        _roots.insert(_roots.begin() + index, &root);
    }
}

void Scene::RemoveRoot(Transform& root) {
    std::erase(_roots, &root);
}
