// The marker over an enemy when a critical strike or an armour penetration fires; it plays its clip once and
// goes back to its pool.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <cstdint>
#include <string>

class EnemyController;
class UnitsContainer;

class HitEnemyBonusEffect : public Component {
public:
    // The pool reuses an idle copy whose HashCode equals the template's: the hash of _id.
    std::int32_t HashCode = 0;

    void Inject(const Container& container) override;

    // Template values. clipLength is the length of the marker's animation clip.
    void SetId(std::string id);
    void SetClip(float clipLength) { _time = clipLength; }

    HitEnemyBonusEffect& Init();
    void Set(const EnemyController& enemy);

    const std::string& Id() const { return _id; }
    // How far the clip has played, 0 at the start and 1 at its end.
    float Progress() const;

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    // The end of the clip.
    void Disable();

    ObjectRef<UnitsContainer> _unitsContainer;
    std::string _id = "hit_bonus_";
    ::Transform* _transform = nullptr;
    float _time = 0.0f;
    float _timer = 0.0f;
};
