// A list of panels that the player drags along one axis and that always comes to rest with one panel in its
// centre: the level list, the lab's upgrade cards, the encyclopedia's enemies. The panels are the children of
// the content transform, in order; the list centres each on its place, a panel's size plus the spacing
// apart. A drag moves them with the pointer; on release the list coasts on the release speed (unscaled time,
// so a paused game still scrolls) and settles on the panel nearest to where the coasting would end. The
// mouse wheel and the arrow keys move one panel. Each time the list comes to rest, onPanelChosen reports the
// panel in the centre.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_event.h"

class SnappingScrollList : public Component,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    // The index of the panel the list came to rest on. Raised once per rest: after a drag or a move settles,
    // after a jump (on the next frame), and on the first frame the list has panels.
    UiEvent<int> onPanelChosen;

    // The parent of the panels; the list centres it on itself and moves it.
    void SetContent(RectTransform& content);
    RectTransform* Content() const { return _content.Get(); }
    RectAxis Axis() const { return _axis; }
    // Horizontal lists run left to right, vertical ones top to bottom.
    void SetAxis(RectAxis axis) { _axis = axis; }
    // Canvas units between neighbouring panels.
    void SetSpacing(float spacing) { _spacing = spacing; }
    // Seconds a move to a panel takes, roughly (the settling is a critically damped spring).
    void SetSnapTime(float seconds) { _snapTime = seconds > 0.01f ? seconds : 0.01f; }
    // The share of its speed a released list keeps after one second of coasting, in (0, 1).
    void SetDecelerationRate(float rate);
    // Panels one panel or further from the centre are drawn at sideScale and faded to sideAlpha (a canvas
    // group is added to each panel for the fade); nearer panels in between. 1 and 1 (the default) leave the
    // panels alone.
    void SetTransitionEffects(float sideScale, float sideAlpha);
    // Whether the arrow keys move the list (on by default; off for a list that shares the screen).
    void SetKeyboardEnabled(bool enabled) { _keyboardEnabled = enabled; }

    int PanelCount() const;
    // The panel nearest the centre now.
    int CurrentIndex() const;
    // Where the list is headed: the panel it is moving to, else the current one.
    int TargetIndex() const;
    bool IsMoving() const { return _moving || _dragging; }
    // How far the content has moved from the first panel, in canvas units along the axis.
    float ScrollPosition() const { return _position; }

    // Moves to the panel animated; indexes outside the list are clamped. Ignored while the list is dragged.
    void GoToPanel(int index);
    // Puts the panel in the centre at once; the panel-chosen notification follows on the next frame.
    void JumpToPanel(int index);
    // Scales and fades the panels for where the list stands now (done every frame as well).
    void ApplyTransitionEffects();

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void Update() override;

private:
    float PanelStep() const;
    float MaxPosition() const;
    int ClampIndex(int index) const;
    void PlacePanels() const;
    void PlaceContent() const;
    void ReadWheelAndKeys();
    void Settle(float deltaTime);

    ObjectRef<RectTransform> _content;
    RectAxis _axis = RectAxis::Horizontal;
    float _spacing = 0.0f;
    float _snapTime = 0.2f;
    float _decelerationRate = 0.135f;
    float _sideScale = 1.0f;
    float _sideAlpha = 1.0f;
    bool _keyboardEnabled = true;

    float _position = 0.0f;
    float _velocity = 0.0f;
    // Movement along the axis dragged since the velocity was last sampled.
    float _dragMove = 0.0f;
    int _target = 0;
    bool _dragging = false;
    bool _moving = false;
    bool _chosenPending = true;
};
