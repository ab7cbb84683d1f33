// The battle camera: one finger (or the mouse) pans, two fingers pinch to zoom; support-area placement,
// camera-locking popups and the tutorial lock it.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector3.h"

#include <vector>

class AudioManager;
class Camera;
class CameraBounds2D;
class Popup;
class SupportArea;
class TutorialManager;
struct PopupCloseEvent;
struct PopupShowEvent;
struct TutorialStepComplite;

class CameraController : public Component {
public:
    void Inject(const Container& container) override;
    // Scene values.
    void SetBounds(CameraBounds2D& bounds) { _bounds = &bounds; }
    void SetZoomLimits(float minZoom, float maxZoom);

    ::Camera& Camera() const { return *_camera; }
    // The camera has been dragged since the last release: that release is not a tap.
    bool IsCameraChangePos() const { return _isCameraChangePos; }
    bool IsLockPos() const { return _isLockPos; }
    bool IsLockPosByTutor() const { return _isLockPosByTutor; }

    void AddActiveSupport(SupportArea& area);
    void RemoveActiveSupport(SupportArea& area);
    void OnTutorialStepComplite();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Pan();
    void Zoom();
    void OnPopupShow(const PopupShowEvent& event);
    void OnPopupClose(const PopupCloseEvent& event);
    void RecheckLock();
    Vector3 ScreenToWorld(Vector2 screen) const;

    TutorialManager* _tutorialManager = nullptr;
    AudioManager* _audioManager = nullptr; // none in a game without sound
    CameraBounds2D* _bounds = nullptr;
    ::Camera* _camera = nullptr;
    float _minZoom = 7.0f;
    float _maxZoom = 15.0f;
    Vector3 _dragOrigin;
    Vector3 _firstTouchViewportPosition;
    bool _scrollNow = false;
    float _dragThreshold = 0.001f;
    bool _isCameraChangePos = false;
    std::vector<const SupportArea*> _supportAreas;
    std::vector<const Popup*> _popups;
    bool _isLockPos = false;
    bool _isLockPosByTutor = false;
};
