// Children in a column, top to bottom.
#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};
