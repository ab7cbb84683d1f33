// Fits a panel into the device's safe area (below a notch, above a home bar), once, when it wakes.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/rect.h"

class SafeArea : public Component {
public:
    // Scene values: which edges keep out of the unsafe bands.
    void SetEdges(bool topSafe, bool bottomSafe) {
        _topSafe = topSafe;
        _bottomSafe = bottomSafe;
    }

protected:
    void Awake() override;

private:
    bool _topSafe = true;
    bool _bottomSafe = true;
    Rect _safeArea;
};
