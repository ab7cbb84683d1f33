// The encyclopedia's list of enemy kinds: a snapping list of panels that opens on its last panel, the kind
// the player met first.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <vector>

class SnappingScrollList;
class UnitInfoButton;

class SubWikiController : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        SnappingScrollList* Scroll = nullptr;
    };
    // Throws std::invalid_argument without the list.
    void Configure(const Settings& settings);

    SnappingScrollList& Scroll() const { return *_scroll.Get(); }
    const std::vector<UnitInfoButton*>& UnitInfos() const { return _unitInfos; }

protected:
    void Awake() override;

private:
    void OnPanelChosen(int index);

    ObjectRef<SnappingScrollList> _scroll;
    std::vector<UnitInfoButton*> _unitInfos;
};
