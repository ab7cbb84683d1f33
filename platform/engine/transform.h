// Position, z rotation and scale of a GameObject within its parent, and the hierarchy of children. The world
// placement is cached and worked out again only after this transform or one above it changed.
#pragma once

#include "platform/engine/math/affine2d.h"
#include "platform/engine/math/vector3.h"

#include <string_view>
#include <vector>

class GameObject;

class Transform {
public:
    // Told whenever the local position is set (directly, through a world position, or by a reparenting that
    // keeps the world position), so an index of positions can follow its objects without polling them.
    class PositionListener {
    public:
        virtual void OnLocalPositionSet(Transform& transform) = 0;

    protected:
        ~PositionListener() = default;
    };

    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return *_gameObject; }

    Transform* Parent() const { return _parent; }
    // Keeps the world position, rotation and scale when worldPositionStays, else the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform& GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // First direct child with that name, or a slash path of names ("Panel/Button").
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    // An extra linear map between this transform's placement and its children: the field root carries the
    // fixed isometric projection here, so game logic below it works in field units.
    const Affine2D& LocalProjection() const { return _projection; }
    void SetLocalProjection(const Affine2D& projection);

    // One listener at most; none to stop. The listener must outlive its registration.
    void SetPositionListener(PositionListener* listener) { _positionListener = listener; }

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    float RotationZ() const;
    void SetRotationZ(float degrees);
    Vector3 LossyScale() const;

    Affine2D LocalToParent() const;
    const Affine2D& LocalToWorld() const;
    const Affine2D& WorldToLocal() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

private:
    friend class GameObject;
    friend class Scene;
    float WorldZ() const;
    void DetachFromParent();
    // The world placement of this transform and of every transform below it is stale. A stale transform's
    // children are always stale too, so the walk stops at one already marked.
    void MarkWorldStale();
    // Works out the world placement from the parent's, which is brought up to date first.
    void UpdateWorld() const;
    void PositionSet();
    // Tells the awake components of the object that it moved in the hierarchy.
    void HierarchyMoved();

    // In the order a frame uses them: a move reads and writes the first few, a world placement worked out
    // again the ones after; the children come last.
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    PositionListener* _positionListener = nullptr;
    // The cache: the world placement is valid while !_worldStale, its inverse while !_inverseStale.
    mutable bool _worldStale = true;
    mutable bool _inverseStale = true;
    // Every child is known stale (and so everything below them), so marking this one need not visit them.
    mutable bool _childrenStale = false;
    Vector3 _localPosition;
    float _localRotationZ = 0.0f;
    Vector3 _localScale = Vector3::One();
    Affine2D _projection;
    mutable Affine2D _localToWorld;
    mutable float _worldZ = 0.0f;
    mutable float _worldRotationZ = 0.0f;
    mutable Vector3 _lossyScale = Vector3::One();
    mutable Affine2D _worldToLocal;
    std::vector<Transform*> _children;
};
