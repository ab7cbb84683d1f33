// Gathering and sorting the world's renderers.
#include "platform/render/world_draw_list.h"

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/render/line_renderer.h"
#include "platform/render/sprite_batch_renderer.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>

namespace {

// Flattens the active objects of two scenes into one list and sorts it into drawing order. Walk
// goes depth first, adding an object's own sprite, then its line, its children's items and last
// its batch; an inactive object ends the walk for its whole subtree. An item's Sequence is its
// index when added, and the sort falls back on it, so the visiting order settles ties.
void Walk(const Transform& transform, std::vector<WorldDrawItem>& items) {
    const GameObject& object = transform.GetGameObject();
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const auto* sprite = object.GetComponent<SpriteRenderer>();
        sprite != nullptr && sprite->IsActiveAndEnabled() && !sprite->Sprite().Empty()) {
        const Vector3 scale = transform.LossyScale();
        WorldDrawItem& item = items.emplace_back();
        item.Sprite = sprite->Sprite();
        item.Scale = scale.XY();
        item.Tint = sprite->GetColor();
        item.FlipX = sprite->FlipX();
        item.FlipY = sprite->FlipY();
        item.Position = transform.Position();
        item.SortingLayer = sprite->SortingLayer();
        item.SortingOrder = sprite->SortingOrder();
        item.Sequence = static_cast<int>(items.size()) - 1;
    }
    // A line needs two points to have a segment. The item keeps a pointer to the renderer, so the
    // list must not outlive it.
    if (const auto* line = object.GetComponent<LineRenderer>();
        line != nullptr && line->IsActiveAndEnabled() && line->PositionCount() >= 2) {
        WorldDrawItem& item = items.emplace_back();
        item.Line = line;
        item.Position = transform.Position();
        item.SortingLayer = line->SortingLayer();
        item.SortingOrder = line->SortingOrder();
        item.Sequence = static_cast<int>(items.size()) - 1;
    }
    for (const Transform* child : transform.Children()) {
        Walk(*child, items);
    }
    // Gathered after the children, so on a full tie the batch's sprites draw over them.
    if (const auto* batch = object.GetComponent<SpriteBatchRenderer>();
        batch != nullptr && batch->IsActiveAndEnabled()) {
        const int count = batch->SpriteCount();
        for (int i = 0; i < count; ++i) {
            const BatchSprite sprite = batch->SpriteAt(i);
            // Skipped sprites take no place in the list, so Sequence follows the items added and
            // not the batch index.
            if (sprite.Sprite.Empty()) {
                continue;
            }
            WorldDrawItem& item = items.emplace_back();
            item.Sprite = sprite.Sprite;
            item.Scale = sprite.Scale;
            item.Tint = sprite.Tint;
            item.Position = sprite.Position;
            item.SortingLayer = batch->SortingLayer();
            item.SortingOrder = batch->SortingOrder();
            item.Sequence = static_cast<int>(items.size()) - 1;
        }
    }
}

} // namespace

void CollectWorldDrawList(Engine& engine, std::vector<WorldDrawItem>& items) {
    items.clear();
    // The project scene is walked first, so its items come before the active scene's on a full
    // tie.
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
        // Higher objects draw first, so one at y = 1 covers one at y = 3. Comparing exactly keeps
        // the ordering consistent, as std::sort requires; a tolerance could break it.
        if (a.Position.y != b.Position.y) {
            return a.Position.y > b.Position.y;
        }
        if (a.SortingOrder != b.SortingOrder) {
            return a.SortingOrder < b.SortingOrder;
        }
        return a.Sequence < b.Sequence;
    });
}
