// Base of everything that turns and animates on the isometric field: facing sectors, frame animation in
// scaled game time, and the reset a unit gets when it goes back to its pool.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/vector3.h"
#include "platform/engine/object_ref.h"
#include "platform/render/sprite_handle.h"

#include <memory>
#include <string>
#include <vector>

class UnitsContainer;

class IsometricUnit : public Component {
public:
    struct AnimationViews {
        std::vector<SpriteHandle> Views; // sprites of one facing sector, in frame order
    };
    // Sector 0 first, going round in the direction of increasing angle. Every copy of a template shares the
    // same table.
    using ViewTable = std::shared_ptr<const std::vector<AnimationViews>>;

    void Inject(const Container& container) override;

    // Template values.
    void SetViews(ViewTable views) { _views = std::move(views); }
    void SetFpsAnimation(int fpsAnimation) { _fpsAnimation = fpsAnimation; }
    void SetCanPlayAnimationReverse(bool canPlayAnimationReverse) {
        _canPlayAnimationReverse = canPlayAnimationReverse;
    }

    ::Transform& Transform() const { return *_transform; }
    // The world position seen from the units container, the space towers and enemies compare in.
    Vector3 UnitPosition() const;

    // What the renderer draws: the sprite of the facing sector at the current frame.
    int GetViewId() const;
    int ViewIdAnimation() const { return _viewIdAnimationTemp; }
    // Empty until the unit has been given its first facing.
    bool HasSprite() const { return _sprite != nullptr; }
    SpriteHandle CurrentSprite() const { return *_sprite; }
    float Angle() const { return _angleTemp; }
    float AngleView() const { return _angleView; }
    bool IsReverseAnimation() const { return _isReverseAnimation; }
    bool IsAnimationPlay() const { return _isAnimationPlay; }
    float AnimationTimeScale() const { return _animationTimeScale; }

protected:
    void InitGraphic();
    // Snaps the facing to its sector.
    void SetAngle(float value);
    void SetViewIdAnimation(int frame);
    // Walkers pass true every frame and loop; towers pass false and play one run after ShowAnimation.
    void UpdateViewAnimation(bool playAlways);
    void ShowAnimation() { _isAnimationPlay = true; }
    virtual void ResetValues();

    ObjectRef<UnitsContainer> _unitsContainer;
    bool _canPlayAnimationReverse = false;
    bool _isReverseAnimation = false;
    float _animationTimeScale = 1.0f;

private:
    void UpdateSprite();

    ViewTable _views;
    const SpriteHandle* _sprite = nullptr;
    int _fpsAnimation = 30;
    int _viewIdAnimationTemp = 0;
    float _timeForAnimationFrame = 0.0f;
    int _animationFrameIdMax = 0;
    float _viewIdTimer = 0.0f;
    int _viewCount = 0;
    float _sectorAngle = 0.0f;
    ::Transform* _transform = nullptr;
    bool _isAnimationPlay = false;
    float _angleView = 0.0f;
    float _angleTemp = 0.0f;
};
