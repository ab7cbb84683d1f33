// Children in a row, left to right.
#pragma once

#include "platform/ui/horizontal_or_vertical_layout_group.h"

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};
