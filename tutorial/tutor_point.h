// The tutorial's pointer: two pulsing circles over the one control the player must press next. It finds
// its place once, at the end of its first active frame, over the control's rectangle or, for an object of
// the battle field, over the screen point the camera shows it at. Runs on unscaled time.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/object_ref.h"

class Image;
class RectTransform;
class TutorPointActivator;

class TutorPoint : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* CircleTransform = nullptr;
        Transform* CircleBigTransform = nullptr;
        Image* CircleImage = nullptr;
        Image* CircleBigImage = nullptr;
        // Alpha and scale of each circle over its normalised time.
        Curve AlphaCurve, SizeCurve, AlphaBigCurve, SizeBigCurve;
        float AnimationTime = 1.0f;     // seconds of the small circle's curves
        float AnimationBigTime = 1.0f;  // seconds of the big circle's curves
        float WaitAnimationBig = 5.0f;  // period of the big circle's cycle
        float AnimationBigDelta = 1.0f; // delay of the big circle within its cycle
    };
    // Throws std::invalid_argument for a missing part or a time that is not positive.
    void Configure(const Settings& settings);

    void Set(TutorPointActivator& activator);
    TutorPointActivator* Activator() const { return _activator.Get(); }
    bool IsPlaced() const { return _isPlaced; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine PlaceAtEndOfFrame();
    void Place();
    void Animate();

    Transform* _circleTransform = nullptr; // children of the pointer, gone with it
    Transform* _circleBigTransform = nullptr;
    ObjectRef<Image> _circleImage;
    ObjectRef<Image> _circleBigImage;
    Curve _alphaCurve, _sizeCurve, _alphaBigCurve, _sizeBigCurve;
    float _animationTime = 1.0f;
    float _animationBigTime = 1.0f;
    float _waitAnimationBig = 5.0f;
    float _animationBigDelta = 1.0f;
    float _timeCircle = 0.0f;
    float _timeBigCircle = 0.0f;
    ObjectRef<TutorPointActivator> _activator;
    ObjectRef<RectTransform> _rectTransform;
    ObjectRef<RectTransform> _activatorRectTransform;
    bool _isPlaced = false;
};
