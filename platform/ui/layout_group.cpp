// Active layout groups and the pass that applies them, parents first.
#include "platform/ui/layout_group.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

#include <vector>

namespace {

struct GroupEntry {
    LayoutGroup* group;
    int depth;
};

std::vector<GroupEntry>& Groups() {
    static std::vector<GroupEntry> groups;
    return groups;
}

int Depth(const Transform& transform) {
    int depth = 0;
    for (const Transform* t = transform.Parent(); t; t = t->Parent()) {
        ++depth;
    }
    return depth;
}

} // namespace

void LayoutGroup::Awake() {
    RectTransform::Require(GetGameObject());
}

void LayoutGroup::OnEnable() {
    Groups().push_back({this, 0});
    Canvas::SetDirty();
}

void LayoutGroup::OnDisable() {
    std::erase_if(Groups(), [this](const GroupEntry& e) { return e.group == this; });
    Canvas::SetDirty();
}

void LayoutGroup::Rebuild() {
    RectTransform* rect = GetComponent<RectTransform>();
    if (!rect) {
        return;
    }
    // One buffer for every group: it grows once and is reused.
    static std::vector<RectTransform*> children;
    const std::size_t start = children.size();
    for (const Transform* child : GetTransform().Children()) {
        if (!child->GetGameObject().ActiveSelf()) {
            continue;
        }
        if (RectTransform* childRect = child->GetGameObject().GetComponent<RectTransform>()) {
            children.push_back(childRect);
        }
    }
    Arrange(rect->GetRect(), std::span<RectTransform* const>(children).subspan(start));
    children.resize(start);
}

// Parents first, so a group inside another arranges within the size its parent just gave it. Depths can
// change with reparenting, so they are taken afresh; the sort is an insertion sort over a list that is
// almost always in order already.
void LayoutGroup::RebuildAll() {
    std::vector<GroupEntry>& groups = Groups();
    for (GroupEntry& entry : groups) {
        entry.depth = Depth(entry.group->GetTransform());
    }
    for (std::size_t i = 1; i < groups.size(); ++i) {
        const GroupEntry entry = groups[i];
        std::size_t j = i;
        for (; j > 0 && groups[j - 1].depth > entry.depth; --j) {
            groups[j] = groups[j - 1];
        }
        groups[j] = entry;
    }
    for (std::size_t i = 0; i < groups.size(); ++i) {
        groups[i].group->Rebuild();
    }
}

Vector2 LayoutGroup::ChildSize(const RectTransform& child, const Rect& rect) {
    return child.SizeIn(rect);
}

void LayoutGroup::SettingChanged() {
    Canvas::SetDirty();
}

void LayoutGroup::PlaceChild(RectTransform& child, float left, float top, Vector2 size) {
    child.PlaceFromTopLeft(left, top, size);
}
