// Transform hierarchy: local placement, world conversions with their cache, and reparenting.
#include "platform/engine/transform.h"

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"

#include <algorithm>
#include <stdexcept>

// Stores placement as local values and derives the world placement from them on demand. Local
// setters mark the cache stale down the tree, and world getters bring it up to date from the
// nearest fresh ancestor. World setters convert to local values and go through the local setters,
// so marking and the position listener work the same either way. SetParent ties this to the
// scene's root list and to the activation of the object.
void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = position;
    MarkWorldStale();
    PositionSet();
}

void Transform::SetLocalRotationZ(float degrees) {
    _localRotationZ = degrees;
    MarkWorldStale();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    MarkWorldStale();
}

void Transform::SetLocalProjection(const Affine2D& projection) {
    _projection = projection;
    MarkWorldStale();
}

// A transform moved every frame whose children nobody reads (an enemy's parts between two draws) finds them
// still stale and skips the walk over them.
void Transform::MarkWorldStale() {
    if (_worldStale) {
        return;
    }
    _worldStale = true;
    _inverseStale = true;
    if (!_childrenStale) {
        for (Transform* child : _children) {
            child->MarkWorldStale();
        }
        _childrenStale = true;
    }
}

void Transform::PositionSet() {
    if (_positionListener) {
        _positionListener->OnLocalPositionSet(*this);
    }
}

Affine2D Transform::LocalToParent() const {
    // Applied to a point from right to left: scale, rotation, projection, then translation. The
    // transform's own position is thus not bent by its own projection.
    return Affine2D::Translation(_localPosition.XY()) * _projection * Affine2D::Rotation(_localRotationZ) *
           Affine2D::Scale(_localScale.XY());
}

// The same products and sums, in the same order, as walking the chain on every call, so cached and fresh
// values agree to the last bit.
void Transform::UpdateWorld() const {
    if (_parent) {
        const Transform& parent = *_parent;
        // Climbs only as far as the first ancestor that is still up to date.
        if (parent._worldStale) {
            parent.UpdateWorld();
        }
        // This child is about to be fresh, so the parent may no longer claim that all its children
        // are stale. Otherwise its next move would skip this child and leave an old placement in
        // the cache.
        parent._childrenStale = false;
        _localToWorld = parent._localToWorld * LocalToParent();
        _worldZ = parent._worldZ + _localPosition.z;
        _worldRotationZ = parent._worldRotationZ + _localRotationZ;
        // Multiplied axis by axis, without regard to rotation or projection.
        _lossyScale = Vector3::Scale(parent._lossyScale, _localScale);
    } else {
        _localToWorld = LocalToParent();
        _worldZ = _localPosition.z;
        _worldRotationZ = _localRotationZ;
        _lossyScale = _localScale;
    }
    _worldStale = false;
}

const Affine2D& Transform::LocalToWorld() const {
    if (_worldStale) {
        UpdateWorld();
    }
    return _localToWorld;
}

const Affine2D& Transform::WorldToLocal() const {
    // Both flags count: UpdateWorld clears only _worldStale, so the inverse can be out of date
    // while the forward matrix is fresh.
    if (_worldStale || _inverseStale) {
        _worldToLocal = LocalToWorld().Inverse();
        _inverseStale = false;
    }
    return _worldToLocal;
}

float Transform::WorldZ() const {
    if (_worldStale) {
        UpdateWorld();
    }
    return _worldZ;
}

Vector3 Transform::Position() const {
    // The transform's own rotation and scale do not move its origin, so the parent's matrix is
    // enough for x and y.
    const Vector2 xy = _parent ? _parent->LocalToWorld().Apply(_localPosition.XY()) : _localPosition.XY();
    return {xy.x, xy.y, WorldZ()};
}

void Transform::SetPosition(Vector3 position) {
    if (!_parent) {
        SetLocalPosition(position);
        return;
    }
    const Vector2 local = _parent->WorldToLocal().Apply(position.XY());
    // Depth bypasses the matrix and is a plain offset: world z 5 under a parent at z 2 is stored
    // as 3.
    SetLocalPosition({local.x, local.y, position.z - _parent->WorldZ()});
}

// Rotations are about the view axis only, so world rotation is the sum down the chain.
float Transform::RotationZ() const {
    if (_worldStale) {
        UpdateWorld();
    }
    return _worldRotationZ;
}

void Transform::SetRotationZ(float degrees) {
    // A world angle of 90 under a parent at 30 is stored as 60.
    SetLocalRotationZ(_parent ? degrees - _parent->RotationZ() : degrees);
}

Vector3 Transform::LossyScale() const {
    if (_worldStale) {
        UpdateWorld();
    }
    return _lossyScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector2 xy = LocalToWorld().Apply(local.XY());
    return {xy.x, xy.y, WorldZ() + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector2 xy = WorldToLocal().Apply(world.XY());
    return {xy.x, xy.y, world.z - WorldZ()};
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>& siblings = _parent ? _parent->_children : _gameObject->GetScene().Roots();
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    std::vector<Transform*>& siblings = _parent ? _parent->_children : _gameObject->GetScene()._roots;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    // Clamped after the removal, so the size is the last valid slot: with 4 siblings, index 9
    // becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    HierarchyMoved();
}

void Transform::SetAsLastSibling() {
    // Larger than any real sibling count, and clamped to the last slot.
    SetSiblingIndex(1 << 30);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->GetGameObject().Name() == head) {
            // Commits to the first child with the name; a same-named sibling further on is not
            // tried when the rest of the path fails.
            return slash == std::string_view::npos ? child : child->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // Starts at this transform, so it counts as a child of itself. SetParent relies on that to
    // refuse a transform as its own parent.
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return *t;
}

// Leaves the transform in neither a child list nor the root list, so the caller must link it
// again, as SetParent does.
void Transform::DetachFromParent() {
    if (_parent) {
        auto& siblings = _parent->_children;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
        _parent = nullptr;
    } else {
        _gameObject->GetScene().RemoveRoot(*this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) {
        return;
    }
    if (parent && parent->IsChildOf(*this)) {
        throw std::invalid_argument("Transform::SetParent: \"" + _gameObject->Name() +
                                    "\" cannot become a child of itself or of its own child");
    }
    // Read while the old parent is still linked, since all three depend on it.
    const Vector3 position = Position();
    const float rotation = RotationZ();
    const Vector3 scale = LossyScale();

    DetachFromParent();
    if (parent) {
        if (&parent->GetGameObject().GetScene() != &_gameObject->GetScene()) {
            // Comes after the detach, which looks up the root list through the object's current
            // scene; moving first would leave the old scene's entry behind.
            _gameObject->MoveToScene(parent->GetGameObject().GetScene());
        }
        _parent = parent;
        parent->_children.push_back(this);
        // The newcomer's cache may be fresh, so the parent's next change has to visit its children
        // again.
        parent->_childrenStale = false;
    } else {
        _gameObject->GetScene().AddRoot(*this);
    }
    _gameObject->RefreshActiveInTree();

    if (worldPositionStays) {
        SetPosition(position);
        SetRotationZ(rotation);
        const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 becomes 3. Under a parent scale of 0 no
        // local value could restore it, so 6 is kept.
        auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // Needed when the local values are kept: no setter has run then, yet the world placement now
    // follows from another parent.
    MarkWorldStale();

    // Settled even when the activity did not change: an object moved in the middle of an activation walk may
    // be active but not awake yet, or inactive but not disabled yet. For a settled object both are no-ops.
    if (_gameObject->ActiveInHierarchy()) {
        _gameObject->Activate();
    } else {
        _gameObject->Deactivate();
    }
    // Comes last, because only awake components are told, and the activation above may just have
    // woken some.
    HierarchyMoved();
}

// By index: a component told may add others to the object.
void Transform::HierarchyMoved() {
    const std::vector<std::unique_ptr<Component>>& components = _gameObject->_components;
    // The size is read again on each pass, so components added meanwhile are reached too. The
    // reference below is to the component itself, not to its slot, and survives growth of the
    // vector.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& component = *components[i];
        if (component._awakeCalled && !component._destroyed) {
            component.OnHierarchyMoved();
        }
    }
}
