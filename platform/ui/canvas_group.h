// Alpha and input switches for a whole branch of the interface: fading panels, blocking a screen while it
// animates. Groups multiply down the tree until one ignores its parents.
#pragma once

#include "platform/engine/component.h"

class GameObject;

struct CanvasGroupState {
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
};

class CanvasGroup : public Component {
public:
    float Alpha() const { return _alpha; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // False lets pointers through to whatever lies below.
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    // This group laid over the state of the groups above it.
    CanvasGroupState ApplyTo(const CanvasGroupState& above) const;
    // The state for object from the enabled groups on it and above it.
    static CanvasGroupState Resolve(const GameObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};
