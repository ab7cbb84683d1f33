// The tutorial pointer's placement and its two pulsing circles.
#include "tutorial/tutor_point.h"

#include "core/settings_checks.h"
#include "tutorial/tutor_point_activator.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <stdexcept>
#include <string_view>

namespace {

// Places a pointer over its target once, then animates two circles every frame until the target is
// gone. Configure has to come before Awake, which throws when the circles are missing. Set stores
// the target and activates the object; OnEnable then starts a routine that calls Place at the end
// of the frame. Update does not wait for placement, so the circles' clocks run from the first
// update.
void SetCircle(Image& image, Transform& transform, float alpha, float scale) {
    Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
    transform.SetLocalScale({scale, scale, 1.0f});
}

} // namespace

void TutorPoint::Configure(const Settings& settings) {
    if (!settings.CircleTransform || !settings.CircleBigTransform || !settings.CircleImage ||
        !settings.CircleBigImage) {
        throw std::invalid_argument("TutorPoint::Configure: both circles and their images are needed");
    }
    constexpr std::string_view where = "TutorPoint::Configure";
    // Both animation times are divisors in Animate, so they must be above zero for the curves to
    // get a finite time.
    SettingsChecks::RequirePositiveSeconds(where, "AnimationTime", settings.AnimationTime);
    SettingsChecks::RequirePositiveSeconds(where, "AnimationBigTime", settings.AnimationBigTime);
    SettingsChecks::RequirePositiveSeconds(where, "WaitAnimationBig", settings.WaitAnimationBig);
    // The delay is subtracted in Animate, not divided by, so a zero would simply start the big
    // circle's curves with its cycle.
    SettingsChecks::RequireSeconds(where, "AnimationBigDelta", settings.AnimationBigDelta);
    // Fields are written only after every check has passed, so a throw leaves the earlier
    // configuration untouched.
    _circleTransform = settings.CircleTransform;
    _circleBigTransform = settings.CircleBigTransform;
    _circleImage = settings.CircleImage;
    _circleBigImage = settings.CircleBigImage;
    _alphaCurve = settings.AlphaCurve;
    _sizeCurve = settings.SizeCurve;
    _alphaBigCurve = settings.AlphaBigCurve;
    _sizeBigCurve = settings.SizeBigCurve;
    _animationTime = settings.AnimationTime;
    _animationBigTime = settings.AnimationBigTime;
    _waitAnimationBig = settings.WaitAnimationBig;
    _animationBigDelta = settings.AnimationBigDelta;
}

void TutorPoint::Awake() {
    if (!_circleTransform) {
        throw std::logic_error("TutorPoint on \"" + GetGameObject().Name() + "\" was not configured");
    }
    _rectTransform = GetComponent<RectTransform>();
}

void TutorPoint::Set(TutorPointActivator& activator) {
    _activator = &activator;
    _activatorRectTransform = activator.GetComponent<RectTransform>();
    // Zero scale hides both circles until Animate first sizes them. Activation comes last so that
    // the placement routine finds the target already stored.
    _circleTransform->SetLocalScale({0.0f, 0.0f, 1.0f});
    _circleBigTransform->SetLocalScale({0.0f, 0.0f, 1.0f});
    GetGameObject().SetActive(true);
}

void TutorPoint::OnEnable() {
    // An attempt that Place gave up on leaves the flag false, so the next enable tries again; a
    // placed pointer keeps its position.
    if (!_isPlaced) {
        StartRoutine(PlaceAtEndOfFrame());
    }
}

// By the end of the frame the control's own layout has run, so its rectangle is where the player sees it.
Routine TutorPoint::PlaceAtEndOfFrame() {
    co_await WaitForEndOfFrame{};
    Place();
}

void TutorPoint::Place() {
    TutorPointActivator* activator = _activator.Get();
    RectTransform* own = _rectTransform.Get();
    // Each early return below leaves _isPlaced false and the position unchanged.
    if (!activator || !own) {
        return;
    }
    Vector2 screenPoint;
    if (RectTransform* target = _activatorRectTransform.Get()) {
        screenPoint = target->ScreenRect().Center();
    } else if (const Camera* camera = Camera::Main()) {
        screenPoint = camera->WorldToScreenPoint(activator->GetTransform().Position()).XY();
    } else {
        return;
    }
    Transform* parentTransform = GetTransform().Parent();
    RectTransform* parent =
        parentTransform ? parentTransform->GetGameObject().GetComponent<RectTransform>() : nullptr;
    if (!parent) {
        return;
    }
    const std::optional<Vector2> local = parent->ScreenPointToLocalPoint(screenPoint);
    if (!local) {
        return;
    }
    // The anchored position counts from the anchor point inside the parent's rectangle.
    const Rect parentRect = parent->GetRect();
    const Vector2 anchor = own->AnchorMin();
    // With a parent rectangle from x = -400, 800 wide, and anchor.x = 0.5, the anchor point is 0,
    // so a local x of 100 stays 100; with anchor.x = 0 it is -400 and the result is 500.
    const Vector2 anchorPoint{parentRect.x + parentRect.width * anchor.x,
                              parentRect.y + parentRect.height * anchor.y};
    own->SetAnchoredPosition({local->x - anchorPoint.x, local->y - anchorPoint.y});
    _isPlaced = true;
}

void TutorPoint::Update() {
    // A control that went away (its screen was left) takes its pointer with it.
    if (!_activator) {
        GameObject::Destroy(GetGameObject());
        return;
    }
    Animate();
}

void TutorPoint::Animate() {
    const float delta = Time::UnscaledDeltaTime();
    // The small circle's clock is not reset here, so what happens after t = 1 is up to its curves.
    _timeCircle += delta;
    _timeBigCircle += delta;
    float bigTime = _timeBigCircle;
    if (_timeBigCircle > _waitAnimationBig) {
        _timeBigCircle = 0.0f;
        bigTime = 0.0f;
    }
    const float t = _timeCircle / _animationTime;
    SetCircle(*_circleImage, *_circleTransform, _alphaCurve.Evaluate(t), _sizeCurve.Evaluate(t));
    // With a delay of 1 and an animation time of 1, bigTime 0.5 gives -0.5, 1.5 gives 0.5 and 3
    // gives 2, so the big curves are also evaluated before 0 and after 1.
    const float t2 = (bigTime - _animationBigDelta) / _animationBigTime;
    SetCircle(*_circleBigImage, *_circleBigTransform, _alphaBigCurve.Evaluate(t2),
              _sizeBigCurve.Evaluate(t2));
}
