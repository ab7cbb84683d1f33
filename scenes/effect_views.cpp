// Views of the field effects and health bars. They only read their controllers, so pools, timers and hit
// points behave the same with or without them, and they draw no random numbers the battle would miss.
#include "scenes/effect_views.h"

#include "battle/explosion_controller.h"
#include "battle/hit_enemy_bonus_effect.h"
#include "battle/hp_bar_controller.h"
#include "battle/trail_controller.h"
#include "scenes/art/art_abilities.h"
#include "scenes/art/art_effects.h"
#include "services/sound_events.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

template <class T> T& Require(const Component& view, const char* viewName) {
    T* controller = view.GetComponent<T>();
    if (!controller) {
        throw std::logic_error(std::string(viewName) + " on \"" + view.GetGameObject().Name() +
                               "\" needs the effect's controller on the same object");
    }
    return *controller;
}

// The frame of an effect's animation at a fraction of its clip, by id. Each effect's frame ids are made once
// for the whole game, so a pooled view that shows another effect next time builds nothing.
class EffectFrames {
public:
    // Progress outside [0, 1) holds the end frame.
    SpriteHandle At(const std::string& effect, float progress) {
        if (_frames == nullptr || effect != *_effect) {
            auto found = Known().find(effect);
            if (found == Known().end()) {
                Frames frames;
                for (int k = 0; k < Art::EffectFrames; ++k) {
                    frames[static_cast<std::size_t>(k)] = Art::EffectFrameId(effect, k);
                }
                found = Known().emplace(effect, frames).first;
            }
            _effect = &found->first;
            _frames = &found->second;
        }
        return (*_frames)[static_cast<std::size_t>(FrameAt(progress))];
    }
    static int FrameAt(float progress) {
        const int frame = static_cast<int>(progress * static_cast<float>(Art::EffectFrames));
        return std::clamp(frame, 0, Art::EffectFrames - 1);
    }

private:
    using Frames = std::array<SpriteHandle, Art::EffectFrames>;
    static std::map<std::string, Frames, std::less<>>& Known() {
        static std::map<std::string, Frames, std::less<>> known;
        return known;
    }

    const std::string* _effect = nullptr;
    const Frames* _frames = nullptr;
};

SpriteRenderer& AddEffectRenderer(GameObject& object) {
    SpriteRenderer& renderer = object.AddComponent<SpriteRenderer>();
    renderer.SetSortingLayer(FieldLayers::Effects);
    return renderer;
}

class ExplosionView : public Component {
protected:
    void Awake() override {
        _explosion = &Require<ExplosionController>(*this, "ExplosionView");
        _renderer = &AddEffectRenderer(GetGameObject());
    }
    // A copy taken again from its pool starts on its first frame, not on the last one it showed.
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        const SpriteHandle id = _frames.At(_explosion->Id(), _explosion->Progress());
        if (_renderer->Sprite() != id) {
            _renderer->SetSpriteId(id);
        }
        _renderer->SetFlipX(_explosion->FlipX());
        _renderer->SetColor(_explosion->SpriteColor());
    }

private:
    ExplosionController* _explosion = nullptr;
    SpriteRenderer* _renderer = nullptr;
    EffectFrames _frames;
};

class HitMarkerView : public Component {
protected:
    void Awake() override {
        _marker = &Require<HitEnemyBonusEffect>(*this, "HitMarkerView");
        _renderer = &AddEffectRenderer(GetGameObject());
    }
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override {
        const SpriteHandle id = _frames.At(_marker->Id(), _marker->Progress());
        if (_renderer->Sprite() != id) {
            _renderer->SetSpriteId(id);
        }
    }

private:
    HitEnemyBonusEffect* _marker = nullptr;
    SpriteRenderer* _renderer = nullptr;
    EffectFrames _frames;
};

// A fixed scatter in [0, 1) by particle number and channel, so trails look alike run after run.
float Scatter(std::uint32_t i, std::uint32_t salt) {
    std::uint32_t h = i * 0x9e3779b9u ^ salt * 0x85ebca6bu;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

class TrailView : public Component {
protected:
    void Awake() override {
        _trail = &Require<TrailController>(*this, "TrailView");
        const float life = std::max(_trail->MaxParticleTime(), 0.05f);
        const int capacity = static_cast<int>(std::ceil(RatePerSecond * life)) + 2;
        for (int i = 0; i < capacity; ++i) {
            GameObject& object = GetGameObject().CreateChild("Particle");
            SpriteRenderer& renderer = AddEffectRenderer(object);
            renderer.SetEnabled(false);
            _particles.push_back({&object.GetTransform(), &renderer});
        }
    }
    void OnDisable() override {
        for (Particle& particle : _particles) {
            particle.Alive = false;
            particle.Shown = false;
            particle.Renderer->SetEnabled(false);
        }
        _live = 0;
        _emitCarry = 0.0f;
    }
    // Only live particles are touched: a particle's renderer is switched on at its birth and off at its
    // death, not every frame, and its sprite is set again only when its frame changes. A trail with no live
    // particle that emits none has nothing to do.
    void LateUpdate() override {
        const bool emitting = _trail->IsEmitting();
        if (_live == 0 && !emitting) {
            return;
        }
        const float dt = Time::DeltaTime();
        const float life = std::max(_trail->MaxParticleTime(), 0.05f);
        for (Particle& particle : _particles) {
            if (particle.Alive) {
                particle.Age += dt;
                particle.Alive = particle.Age < life;
            }
        }
        if (emitting) {
            _emitCarry += RatePerSecond * dt;
            for (; _emitCarry >= 1.0f; _emitCarry -= 1.0f) {
                Emit();
            }
        }
        if (_trail->Id() != _framesShown) {
            // Another effect's frames: every sprite is set again.
            _framesShown = _trail->Id();
            for (Particle& particle : _particles) {
                particle.Frame = -1;
            }
        }
        _live = 0;
        for (Particle& particle : _particles) {
            if (particle.Shown != particle.Alive) {
                particle.Shown = particle.Alive;
                particle.Renderer->SetEnabled(particle.Alive);
            }
            if (!particle.Alive) {
                continue;
            }
            ++_live;
            const float t = particle.Age / life;
            const Vector3 drift(particle.Sway * t, RiseWorldUnits * t, 0.0f);
            particle.Transform->SetPosition(particle.Origin + drift);
            const float size = 1.0f - 0.2f * t;
            particle.Transform->SetLocalScale({size, size, 1.0f});
            const int frame = EffectFrames::FrameAt(t);
            if (frame != particle.Frame) {
                particle.Frame = frame;
                const SpriteHandle id = _frames.At(_trail->Id(), t);
                if (particle.Renderer->Sprite() != id) {
                    particle.Renderer->SetSpriteId(id);
                }
            }
            particle.Renderer->SetColor(Color::White().WithAlpha(1.0f - t * t));
        }
    }

private:
    static constexpr float RatePerSecond = 30.0f;
    static constexpr float RiseWorldUnits = 0.35f;

    struct Particle {
        ::Transform* Transform;
        SpriteRenderer* Renderer;
        bool Alive = false;
        bool Shown = false; // whether the renderer is on
        int Frame = -1;     // the effect frame its sprite shows; -1 before the first
        float Age = 0.0f;
        Vector3 Origin;
        float Sway = 0.0f;
    };

    // Takes the oldest particle when every one is alive, so a long trail thins at its tail.
    void Emit() {
        auto slot =
            std::find_if(_particles.begin(), _particles.end(), [](const Particle& p) { return !p.Alive; });
        if (slot == _particles.end()) {
            slot = std::max_element(_particles.begin(), _particles.end(),
                                    [](const Particle& a, const Particle& b) { return a.Age < b.Age; });
        }
        const auto number = static_cast<std::uint32_t>(_emitted++);
        slot->Alive = true;
        slot->Age = 0.0f;
        slot->Origin = GetTransform().Position() + Vector3((Scatter(number, 1) - 0.5f) * 0.16f,
                                                           (Scatter(number, 2) - 0.5f) * 0.08f, 0.0f);
        slot->Sway = (Scatter(number, 3) - 0.5f) * 0.2f;
    }

    TrailController* _trail = nullptr;
    std::vector<Particle> _particles;
    int _live = 0;
    EffectFrames _frames;
    std::string _framesShown;
    float _emitCarry = 0.0f;
    int _emitted = 0;
};

class HpBarView : public Component {
protected:
    void Awake() override {
        _bar = &Require<HpBarController>(*this, "HpBarView");
        if (!_bar->Bar()) {
            throw std::logic_error("HpBarView on \"" + GetGameObject().Name() +
                                   "\": the health bar has no bar");
        }
        GameObject& back = GetGameObject().CreateChild("Back");
        _back = &back.AddComponent<SpriteRenderer>();
        _back->SetSpriteId(Art::HpBarBackId);
        _back->SetSortingLayer(FieldLayers::Info);
        _fill = &_bar->Bar()->GetGameObject().AddComponent<SpriteRenderer>();
        _fill->SetSpriteId(Art::HpBarFillId);
        _fill->SetSortingLayer(FieldLayers::Info);
        _fill->SetSortingOrder(1);
    }
    void LateUpdate() override {
        // A whole bar tells nothing and hides the enemy under it; the bar shows from the first hit on.
        const float fill = _bar->Fill();
        const bool shown = fill > 0.0f && fill < 1.0f;
        _back->SetEnabled(shown);
        _fill->SetEnabled(shown);
        if (!shown) {
            return;
        }
        // The kind's offset is a height above the enemy, so it is taken on screen rather than across the
        // field, whatever projection the bar's parent carries.
        const ::Transform& root = GetTransform();
        const Vector2 offset = _bar->Offset();
        Vector3 over = root.Position();
        if (const ::Transform* parent = root.Parent()) {
            over = over - (parent->TransformPoint(Vector3(offset)) - parent->TransformPoint(Vector3()));
        }
        over = over + Vector3(offset);
        _back->GetTransform().SetPosition(over);
        _bar->Bar()->SetPosition(over - Vector3(Art::HpBarFillWidth * 0.5f, 0.0f, 0.0f));
        _fill->SetColor(_bar->BarColor());
    }

private:
    HpBarController* _bar = nullptr;
    SpriteRenderer* _back = nullptr;
    SpriteRenderer* _fill = nullptr;
};

template <class View> Template WithView(Template templ) {
    templ.Build = [build = std::move(templ.Build)](GameObject& root) {
        build(root);
        root.AddComponent<View>();
    };
    return templ;
}

} // namespace

Template WithHpBarView(Template templ) {
    return WithView<HpBarView>(std::move(templ));
}

namespace {

// Blasts are heard where they show; sparks, flashes and splashes are only seen.
std::string ExplosionSound(std::string_view id) {
    if (id == "explosion_small") {
        return SoundEvents::ExplosionSmall;
    }
    if (id.starts_with("explosion_") || id == Art::StrikeBlastId) {
        return SoundEvents::Explosion;
    }
    return {};
}

} // namespace

Template WithExplosionView(Template templ) {
    std::string sound = ExplosionSound(templ.Name);
    templ = WithView<ExplosionView>(std::move(templ));
    if (!sound.empty()) {
        templ.Build = [build = std::move(templ.Build), sound = std::move(sound)](GameObject& root) {
            build(root);
            root.GetComponent<ExplosionController>()->SetSound(sound);
        };
    }
    return templ;
}

Template WithTrailView(Template templ) {
    return WithView<TrailView>(std::move(templ));
}

Template WithHitMarkerView(Template templ) {
    return WithView<HitMarkerView>(std::move(templ));
}
