// One plane of an air strike's formation: it flies a straight line over its point of the circle, arriving
// when the strike lands, drops rockets for show on the way, and goes back to its pool once well past.
#pragma once

#include "battle/isometric_unit.h"
#include "services/audio_manager.h"

#include "platform/engine/math/vector2.h"

#include <cstdint>
#include <string>
#include <vector>

struct Template;

class SupportPlaneController : public IsometricUnit {
public:
    // The pool reuses an idle plane whose HashCode equals the template's: the hash of its id.
    std::int32_t HashCode = 0;

    // The points engine trails follow in one facing sector.
    struct TrailViews {
        std::vector<::Transform*> Views;
    };
    // Editor values; set before the object wakes.
    struct Settings {
        std::string Id;
        ::Transform* GraphicTransform = nullptr; // the plane's picture; its offset is where rockets leave
        std::vector<SupportPlaneController::TrailViews> TrailViews; // one entry per facing sector
        const Template* TrailTemplate = nullptr;
        const Template* RocketTemplate = nullptr;
        float RocketCount = 0.0f; // per plane; a fraction counts as the next whole rocket
        float Speed = 4.0f;       // field units per second
        float AngDelta = 0.0f;    // degrees the rockets' launch angle may stray
        std::string Sound;        // the engine's looping sound
    };
    // Throws std::invalid_argument for a missing part or a speed that is not above 0.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // Once, by the pool on a fresh copy.
    SupportPlaneController& Init();
    // Flies so as to be over targetPos + deltaPos after `delay` seconds, heading angFly degrees.
    void Set(Vector2 targetPos, float angFly, Vector2 deltaPos, float targetRadius, float delay);
    void CreatePreLoadObjects();

    int RocketsPerPlane() const;
    float Speed() const { return _speed; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Vector2 Along(float distance) const;
    std::size_t CurrentTrailView() const;

    AudioManager* _audioManager = nullptr;
    std::string _id;
    ::Transform* _graphicTransform = nullptr;
    std::vector<TrailViews> _trailViews;
    const Template* _trailTemplate = nullptr;
    const Template* _rocketTemplate = nullptr;
    float _rocketCount = 0.0f;
    float _speed = 4.0f;
    float _angDelta = 0.0f;
    std::string _sound;

    float _rotation = 0.0f;
    float _delay = 0.0f;
    float _time = 0.0f;
    AudioInstance _soundInstance;
};
