// The placement ray: it grows upward over its time while it fades in and back out, on real time, so a
// tower placed in a paused battle still gets its ray.
#include "towers/ray_update_effect.h"

#include "core/color_extensions.h"

#include "platform/engine/game_object.h"
#include "platform/engine/transform.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

// Plays one reusable ray: Configure checks and stores the settings, Set resets the object's look
// and place, switches it on and builds the sequence that grows and fades it, and the end of that
// sequence switches it off again. Configure has to come before the first Set, which draws with the
// renderer stored there. Both checks run before a field is assigned, so a rejected call leaves the
// earlier settings as they were.
void RayUpdateEffect::Configure(const Settings& settings) {
    if (!settings.SpriteRenderer) {
        throw std::invalid_argument("RayUpdateEffect on \"" + GetGameObject().Name() +
                                    "\": the sprite renderer is needed");
    }
    if (!std::isfinite(settings.AnimationTime) || settings.AnimationTime < 0.0f) {
        throw std::invalid_argument(fmt::format(
            "RayUpdateEffect on \"{}\": AnimationTime must be a finite number of seconds >= 0, got {}",
            GetGameObject().Name(), settings.AnimationTime));
    }
    _spriteRenderer = settings.SpriteRenderer;
    _scaleYmin = settings.ScaleYmin;
    _scaleYmax = settings.ScaleYmax;
    _animationTime = settings.AnimationTime;
}

void RayUpdateEffect::Set(Vector2 pos) {
    SpriteRenderer& sprite = *_spriteRenderer;
    sprite.SetColor(ColorExtensions::GetFadeColor(sprite.GetColor(), 0.0f));
    Transform& transform = GetTransform();
    transform.SetLocalScale({1.0f, _scaleYmin, 1.0f});
    transform.SetLocalPosition({pos.x, pos.y, 0.0f});
    GetGameObject().SetActive(true);
    // A ray still playing for another tile is stopped here. Otherwise two sequences would drive
    // the same scale and alpha, and the older one's completion would switch the object off in the
    // middle of the new ray.
    _tween.Kill();
    const auto getScale = [&transform] { return transform.LocalScale(); };
    const auto setScale = [&transform](Vector3 scale) { transform.SetLocalScale(scale); };
    const auto getAlpha = [&sprite] { return sprite.GetColor().a; };
    const auto setAlpha = [&sprite](float alpha) {
        sprite.SetColor(ColorExtensions::GetFadeColor(sprite.GetColor(), alpha));
    };
    _tween = Sequence::Create();
    // The fade lasts half the time and runs twice, the second time backwards, so it ends together
    // with the growth: with 0.3 s, alpha climbs to 1 in 0.15 s and is back at 0 at 0.3 s.
    _tween
        .Append(
            Tweens::DoScale(&transform, getScale, setScale, Vector3{1.0f, _scaleYmax, 1.0f}, _animationTime))
        .Join(Tweens::DoFade(&sprite, getAlpha, setAlpha, 1.0f, _animationTime * 0.5f)
                  .SetLoops(2, LoopType::Yoyo))
        .OnComplete([this] { GetGameObject().SetActive(false); })
        .SetUpdate(true);
}

void RayUpdateEffect::OnDisable() {
    _tween.Kill();
}
