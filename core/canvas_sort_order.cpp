// Canvas sort orders.
#include "core/canvas_sort_order.h"

#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"

// Stores the layer and order, then writes their sum to the Canvas on the same object, if there is
// one: Tutorial with order 3 gives 50 + 3 = 53.
void CanvasSortOrder::Set(CanvasOrder canvasOrder, int orderInLayer) {
    _canvasOrder = canvasOrder;
    _orderInLayer = orderInLayer;
    Apply();
}

void CanvasSortOrder::Apply() {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas) {
        return;
    }
    const int order = SortingOrderOf(_canvasOrder, _orderInLayer);
    canvas->SetOverrideSorting(true);
    if (canvas->SortingOrder() != order) {
        canvas->SetSortingOrder(order);
    }
}
