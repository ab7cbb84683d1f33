// A one-shot effect on the field (death explosions, spawn and road-end flashes, teleport flashes, hit
// sparks): plays its clip once with optional random mirror, turn, size, tint and speed, then goes back to its
// pool.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/gradient.h"
#include "platform/engine/math/vector2.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <string>

class AudioManager;
class UnitsContainer;

class ExplosionController : public Component {
public:
    // The pool reuses an idle copy whose HashCode equals the template's: the hash of _id.
    std::int32_t HashCode = 0;

    struct RandomLook {
        bool IsRandomRotation = false;
        bool IsRandomRotationX = true; // mirror horizontally half of the time
        bool IsRandomSpeed = false;
        float MinSpeed = 1.0f;
        float MaxSpeed = 1.0f;
        bool IsRandomSize = false;
        float MinSize = 1.0f;
        float MaxSize = 1.0f;
        bool IsRandomColor = false;
        Gradient RandomColor;
    };

    void Inject(const Container& container) override;

    // Template values. clipLength is the length of the effect's animation clip at speed 1.
    void SetId(std::string id);
    void SetClip(float clipLength) { _time = clipLength; }
    void SetRandomLook(RandomLook look) { _look = std::move(look); }
    void SetAngToBaseDirection(float angToBaseDirection) { _angToBaseDirection = angToBaseDirection; }
    // Played each time the effect starts, where it shows; empty is silent.
    void SetSound(std::string sound) { _sound = std::move(sound); }
    const std::string& Sound() const { return _sound; }

    ExplosionController& Init();
    void Set(Vector2 pos);
    void Set(Vector2 pos, float radius);
    void Set(Vector2 pos, float radius, float ang);

    ::Transform& Transform() const { return *_transform; }
    const std::string& Id() const { return _id; }
    // What the renderer draws.
    bool FlipX() const { return _flipX; }
    Color SpriteColor() const { return _color; }
    float AnimatorSpeed() const { return _animatorSpeed; }
    float Timer() const { return _timer; }
    // How far the clip has played, 0 at the start and 1 at its end, whatever the speed.
    float Progress() const;
    // How many copies of this effect can be alive at once if one starts at most every `interval` seconds
    // of battle time: what a pool needs never to grow.
    int MostAliveAtOnce(float interval) const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void ResetValues();

    ObjectRef<UnitsContainer> _unitsContainer;
    AudioManager* _audioManager = nullptr; // none in a game without sound
    std::string _sound;
    std::string _id = "explosion_";
    RandomLook _look;
    float _angToBaseDirection = 0.0f;
    ::Transform* _transform = nullptr;
    float _time = 0.0f;
    float _timer = 0.0f;
    float _animatorSpeed = 1.0f;
    bool _flipX = false;
    Color _color;
};
