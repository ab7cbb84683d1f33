// One group's page of the lab: its upgrade cards in a snapping list, the group's last upgrade first. The
// card that comes to rest in the centre is highlighted and handed to the lab's buy button.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <vector>

class LabBuyButton;
class LabUpdatesManager;
class SnappingScrollList;
class UpdateLabButton;

class SubLabController : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        SnappingScrollList* Scroll = nullptr;
    };
    // Throws std::invalid_argument without the list.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;
    // The lab's buy button, which shows the card in the centre.
    void SetBuyButton(LabBuyButton& buyButton) { _buyButton = &buyButton; }

    void AddUpdate(UpdateLabButton& updateButton) { _updates.push_back(&updateButton); }
    void UpdateLabButtons();

    SnappingScrollList& Scroll() const { return *_scroll.Get(); }
    const std::vector<UpdateLabButton*>& Updates() const { return _updates; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    void OnPanelChosen(int index);

    LabUpdatesManager* _labUpdatesManager = nullptr;
    ObjectRef<SnappingScrollList> _scroll;
    LabBuyButton* _buyButton = nullptr;
    std::vector<UpdateLabButton*> _updates;
    bool _started = false;
};
