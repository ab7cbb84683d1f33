// The fixed scheme of canvas sort orders: each canvas takes its layer's number plus its order in the layer.
#pragma once

#include "platform/engine/component.h"

class CanvasSortOrder : public Component {
public:
    enum class CanvasOrder : int {
        Basic = 0,
        Tutorial = 50,
        Normal = 100,
        SceneSwitch = 200,
        FirstScene = 201,
        Cheats = 300,
        Loading = 400,
        Messages = 500,
    };

    // Scene value; applied to the canvas on the same object at once (and when it wakes).
    void Set(CanvasOrder canvasOrder, int orderInLayer = 0);
    static int SortingOrderOf(CanvasOrder canvasOrder, int orderInLayer) {
        return static_cast<int>(canvasOrder) + orderInLayer;
    }

protected:
    void Awake() override { Apply(); }

private:
    void Apply();

    CanvasOrder _canvasOrder = CanvasOrder::Basic;
    int _orderInLayer = 0;
};
