// Camera pan and pinch zoom, clamped by the bounds after every step.
#include "battle_ui/camera_controller.h"

#include "battle_ui/camera_bounds_2d.h"
#include "core/event_manager.h"
#include "menus/popup_events.h"
#include "services/audio_manager.h"
#include "tutorial/tutorial_events.h"
#include "tutorial/tutorial_manager.h"

#include "platform/di/container.h"
#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/event_system.h"

#include <algorithm>
#include <stdexcept>

// Moves and zooms the battle camera from touch or mouse input. Update stops at either of two
// locks, then runs Pan and Zoom, which clamp the view to the bounds after changing it; LateUpdate
// clears the drag flag on release and carries the sound listener along. Support areas and popups
// share one lock, held while either list has an entry, and the tutorial keeps its own, so neither
// lifts the other. Bounds have to be set before Awake, which initialises them.
void CameraController::Inject(const Container& container) {
    _tutorialManager = container.TryResolve<TutorialManager>();
    _audioManager = container.TryResolve<AudioManager>();
}

void CameraController::SetZoomLimits(float minZoom, float maxZoom) {
    if (minZoom <= 0.0f || maxZoom < minZoom) {
        throw std::invalid_argument("CameraController: zoom limits must be positive and in order");
    }
    _minZoom = minZoom;
    _maxZoom = maxZoom;
}

void CameraController::Awake() {
    if (const EventSystem* events = EventSystem::Current()) {
        // Compared with a squared distance in viewport units: 10 pixels give 0.001, so a drag
        // starts once the pointer is about 0.032 of the view away from where the touch began.
        _dragThreshold = static_cast<float>(events->PixelDragThreshold()) / 10000.0f;
    }
    _camera = GetComponent<::Camera>();
    if (!_camera) {
        throw std::logic_error("CameraController on \"" + GetGameObject().Name() +
                               "\" needs a Camera beside it");
    }
    if (_bounds) {
        _bounds->Initialize(*_camera);
    }
}

void CameraController::OnEnable() {
    EventManager::Attach<PopupShowEvent>(this, &CameraController::OnPopupShow);
    EventManager::Attach<PopupCloseEvent>(this, &CameraController::OnPopupClose);
    EventManager::Attach<TutorialStepComplite>(this, &CameraController::OnTutorialStepComplite);
}

void CameraController::OnDisable() {
    EventManager::Detach<PopupShowEvent>(this, &CameraController::OnPopupShow);
    EventManager::Detach<PopupCloseEvent>(this, &CameraController::OnPopupClose);
    EventManager::Detach<TutorialStepComplite>(this, &CameraController::OnTutorialStepComplite);
}

void CameraController::Update() {
    if (_isLockPos || _isLockPosByTutor) {
        return;
    }
    Pan();
    Zoom();
}

void CameraController::LateUpdate() {
    // Clearing this after Update lets a component that asks IsCameraChangePos in its own Update
    // still see that the release ended a drag.
    if (!_isLockPos && Input::GetMouseButtonUp(0)) {
        _isCameraChangePos = false;
    }
    // The battle is heard from the camera: a sound at the screen's right edge is fully right.
    if (_audioManager) {
        _audioManager->SetListener(GetTransform().Position(),
                                   _camera->OrthographicSize() * _camera->Aspect());
    }
}

Vector3 CameraController::ScreenToWorld(Vector2 screen) const {
    Vector3 world = _camera->ScreenToWorldPoint(Vector3(screen));
    world.z = 0.0f;
    return world;
}

void CameraController::Pan() {
    for (const Touch& touch : Input::Touches()) {
        if (touch.Phase == TouchPhase::Began) {
            // A new finger has to cross the threshold again, measured from where it landed, before
            // the camera moves.
            _scrollNow = false;
            _firstTouchViewportPosition = _camera->ScreenToViewportPoint(Vector3(touch.Position));
            break;
        }
    }
    if (!Input::GetMouseButton(0)) {
        return;
    }
    const Vector2 pointer = Input::MousePosition();
    if (!_scrollNow) {
        const Vector3 viewport = _camera->ScreenToViewportPoint(Vector3(pointer));
        if ((_firstTouchViewportPosition - viewport).SqrMagnitude() <= _dragThreshold) {
            return;
        }
        _dragOrigin = ScreenToWorld(pointer);
        _scrollNow = true;
        _isCameraChangePos = true;
    }
    Transform& transform = GetTransform();
    // Brings the anchored world point back under the pointer: an anchor at x 4 with the pointer
    // now over x 3 shifts the camera by +1. The anchor stays fixed during the drag, so clamping at
    // an edge causes no drift.
    transform.SetLocalPosition(transform.LocalPosition() + (_dragOrigin - ScreenToWorld(pointer)));
    if (_bounds) {
        _bounds->ClampBounds();
    }
}

void CameraController::Zoom() {
    if (Input::TouchCount() != 2) {
        return;
    }
    const Touch& first = Input::GetTouch(0);
    const Touch& second = Input::GetTouch(1);
    if (first.Phase != TouchPhase::Moved && second.Phase != TouchPhase::Moved) {
        return;
    }
    const float previous =
        ((first.Position - first.DeltaPosition) - (second.Position - second.DeltaPosition)).Magnitude();
    const float current = (first.Position - second.Position).Magnitude();
    const float maxSize = _bounds ? std::min(_bounds->MaxSize(), _maxZoom) : _maxZoom;
    // Fingers spreading from 300 to 350 pixels in a 0.02 s frame take the size from 10 to 9, which
    // zooms in.
    const float size = _camera->OrthographicSize() + (previous - current) * Time::DeltaTime();
    // std::clamp needs a low bound no greater than the high one; if the rectangle allows only 5
    // while the minimum is 7, the size becomes 7.
    _camera->SetOrthographicSize(std::clamp(size, _minZoom, std::max(_minZoom, maxSize)));
    // When one finger lifts as the other moves, the pan anchor passes to the finger still down.
    if (first.Phase == TouchPhase::Ended) {
        _dragOrigin = ScreenToWorld(second.Position);
    }
    if (second.Phase == TouchPhase::Ended) {
        _dragOrigin = ScreenToWorld(first.Position);
    }
    if (_bounds) {
        _bounds->ClampBounds();
    }
}

void CameraController::AddActiveSupport(SupportArea& area) {
    _supportAreas.push_back(&area);
    _isLockPos = true;
}

void CameraController::RemoveActiveSupport(SupportArea& area) {
    // Drops every entry for this area, so one removal undoes repeated adds; the pointers are only
    // compared.
    std::erase(_supportAreas, &area);
    RecheckLock();
}

void CameraController::OnPopupShow(const PopupShowEvent& event) {
    _popups.push_back(event.GetPopup());
    _isLockPos = true;
}

void CameraController::OnPopupClose(const PopupCloseEvent& event) {
    std::erase(_popups, event.GetPopup());
    RecheckLock();
}

void CameraController::RecheckLock() {
    if (_supportAreas.empty() && _popups.empty()) {
        _isLockPos = false;
    }
}

void CameraController::OnTutorialStepComplite() {
    // With no tutorial, or a finished one, the lock is lifted; otherwise only the listed steps
    // free the camera.
    if (!_tutorialManager || _tutorialManager->IsComplite()) {
        _isLockPosByTutor = false;
        return;
    }
    _isLockPosByTutor = !_tutorialManager->IsCurrentStepAt(_tutorialManager->CameraActiveSteps());
}
