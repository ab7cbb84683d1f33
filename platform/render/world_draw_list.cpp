// Gathering and sorting the world's renderers.
#include "platform/render/world_draw_list.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>

namespace {

void Walk(const Transform& transform, std::vector<WorldDrawItem>& items) {
    const GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* sprite = object.GetComponent<SpriteRenderer>();
        sprite != nullptr && sprite->IsActiveAndEnabled() && !sprite->SpriteId().empty()) {
        items.push_back({sprite, nullptr, transform.Position(), sprite->SortingLayer(),
                         sprite->SortingOrder(), static_cast<int>(items.size())});
    }
    if (const auto* line = object.GetComponent<LineRenderer>();
        line != nullptr && line->IsActiveAndEnabled() && line->PositionCount() >= 2) {
        items.push_back({nullptr, line, transform.Position(), line->SortingLayer(), line->SortingOrder(),
                         static_cast<int>(items.size())});
    }
    for (const Transform* child : transform.Children()) {
        Walk(*child, items);
    }
}

} // namespace

void CollectWorldDrawList(Engine& engine, std::vector<WorldDrawItem>& items) {
    items.clear();
    for (const Transform* root : engine.ProjectScene().Roots()) {
        Walk(*root, items);
    }
    if (Scene* active = engine.ActiveScene(); active != nullptr) {
        for (const Transform* root : active->Roots()) {
            Walk(*root, items);
        }
    }
    // Ties keep the gathering order, as a stable sort would, without the buffer a stable sort allocates.
    std::sort(items.begin(), items.end(), [](const WorldDrawItem& a, const WorldDrawItem& b) {
        if (a.SortingLayer != b.SortingLayer) {
            return a.SortingLayer < b.SortingLayer;
        }
        if (a.Position.y != b.Position.y) {
            return a.Position.y > b.Position.y;
        }
        if (a.SortingOrder != b.SortingOrder) {
            return a.SortingOrder < b.SortingOrder;
        }
        return a.Sequence < b.Sequence;
    });
}
