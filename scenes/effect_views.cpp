// Views of the field effects and health bars. They only read their controllers, so pools, timers and hit
// points behave the same with or without them, and they draw no random numbers the battle would miss.
#include "scenes/effect_views.h"

#include "battle/explosion_controller.h"
#include "battle/hit_enemy_bonus_effect.h"
#include "battle/hp_bar_controller.h"
#include "battle/trail_controller.h"
#include "core/info_palette.h"
#include "scenes/art/art_abilities.h"
#include "scenes/art/art_effects.h"
#include "services/sound_events.h"

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/field_layers.h"
#include "platform/render/sprite_batch_renderer.h"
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

// The particles live in a ring in the order they were emitted, so the oldest is always the next to die and a
// frame only moves the ring's ends; where each particle stands, how large and how faded it is follow from its
// age when the frame is drawn.
class TrailView : public SpriteBatchRenderer {
public:
    int SpriteCount() const override { return _live; }
    BatchSprite SpriteAt(int index) const override {
        const Particle& particle = _particles[Slot(index)];
        const float t = (_clock - particle.Birth) / Life();
        const float size = 1.0f - 0.2f * t;
        const Vector3 lossy = GetTransform().LossyScale();
        BatchSprite sprite;
        sprite.Sprite = _frames.At(_trail->Id(), t);
        sprite.Position = particle.Origin + Vector3(particle.Sway * t, RiseWorldUnits * t, 0.0f);
        sprite.Scale = {lossy.x * size, lossy.y * size};
        sprite.Tint = Color::White().WithAlpha(1.0f - t * t);
        return sprite;
    }

protected:
    void Awake() override {
        _trail = &Require<TrailController>(*this, "TrailView");
        SetSortingLayer(FieldLayers::Effects);
        _particles.resize(static_cast<std::size_t>(std::ceil(RatePerSecond * Life())) + 2);
    }
    void OnDisable() override {
        _first = 0;
        _live = 0;
        _clock = 0.0f;
        _emitCarry = 0.0f;
    }
    void LateUpdate() override {
        const bool emitting = _trail->IsEmitting();
        if (_live == 0 && !emitting) {
            return;
        }
        _clock += Time::DeltaTime();
        const float life = Life();
        while (_live > 0 && _clock - _particles[_first].Birth >= life) {
            _first = Slot(1);
            --_live;
        }
        if (_live == 0) {
            // Ages are told from one clock; starting it again keeps them exact however long a trail burns.
            _clock = 0.0f;
        }
        if (emitting) {
            _emitCarry += RatePerSecond * Time::DeltaTime();
            for (; _emitCarry >= 1.0f; _emitCarry -= 1.0f) {
                Emit();
            }
        }
    }

private:
    static constexpr float RatePerSecond = 30.0f;
    static constexpr float RiseWorldUnits = 0.35f;

    struct Particle {
        float Birth = 0.0f; // on the view's clock
        Vector3 Origin;
        float Sway = 0.0f;
    };

    float Life() const { return std::max(_trail->MaxParticleTime(), 0.05f); }
    // The ring slot of the particle `index` places after the oldest.
    std::size_t Slot(int index) const {
        return (_first + static_cast<std::size_t>(index)) % _particles.size();
    }

    // Takes the oldest particle's place when every one is alive, so a long trail thins at its tail.
    void Emit() {
        if (static_cast<std::size_t>(_live) == _particles.size()) {
            _first = Slot(1);
            --_live;
        }
        const auto number = static_cast<std::uint32_t>(_emitted++);
        Particle& particle = _particles[Slot(_live)];
        ++_live;
        particle.Birth = _clock;
        particle.Origin = GetTransform().Position() + Vector3((Scatter(number, 1) - 0.5f) * 0.16f,
                                                              (Scatter(number, 2) - 0.5f) * 0.08f, 0.0f);
        particle.Sway = (Scatter(number, 3) - 0.5f) * 0.2f;
    }

    TrailController* _trail = nullptr;
    std::vector<Particle> _particles;
    std::size_t _first = 0; // the oldest live particle's slot
    int _live = 0;
    float _clock = 0.0f;
    float _emitCarry = 0.0f;
    int _emitted = 0;
    mutable EffectFrames _frames;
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
        if (shown != _shown) {
            // Kept here, so a frame that changes nothing leaves the renderers on their own objects untouched.
            _shown = shown;
            _back->SetEnabled(shown);
            _fill->SetEnabled(shown);
        }
        if (!shown) {
            return;
        }
        Place();
        // The colour changes with a hit only; a frame that brings none leaves the fill's renderer alone. It
        // is the palette's, not the bar's own gradient, so colour-blind players get theirs.
        const Color color = InfoPalette::Current().HealthAt(fill);
        if (color != _fillColor) {
            _fillColor = color;
            _fill->SetColor(_fillColor);
        }
    }
    // A copy taken again from its pool may serve another kind, with another offset or parent.
    void OnEnable() override { _placedParent = nullptr; }

private:
    // The back and the fill are children of the bar's root, so once placed they follow it as it moves; they
    // are placed again only when the offset or the root's parent changes.
    void Place() {
        const ::Transform& root = GetTransform();
        const Vector2 offset = _bar->Offset();
        if (root.Parent() == _placedParent && offset == _placedOffset && _placedParent != nullptr) {
            return;
        }
        _placedParent = root.Parent();
        _placedOffset = offset;
        // The kind's offset is a height above the enemy, so it is taken on screen rather than across the
        // field, whatever projection the bar's parent carries.
        Vector3 over = root.Position();
        if (const ::Transform* parent = root.Parent()) {
            over = over - (parent->TransformPoint(Vector3(offset)) - parent->TransformPoint(Vector3()));
        }
        over = over + Vector3(offset);
        _back->GetTransform().SetPosition(over);
        _bar->Bar()->SetPosition(over - Vector3(Art::HpBarFillWidth * 0.5f, 0.0f, 0.0f));
    }

    HpBarController* _bar = nullptr;
    SpriteRenderer* _back = nullptr;
    SpriteRenderer* _fill = nullptr;
    const ::Transform* _placedParent = nullptr;
    Vector2 _placedOffset;
    Color _fillColor = Color::White(); // as the fill's renderer is made
    bool _shown = true;                // as the renderers are made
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
