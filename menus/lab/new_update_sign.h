// The new-upgrade mark: shown on a group toggle while the group has an upgrade the player could buy now and
// has not looked at yet, or, without a group, on the lab tab while any group has one.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

class GameObject;
class LabUpdatesManager;
class PlayerManager;
class UpdatesDatabaseSettings;
struct UpdateDatabaseSettings;

class NewUpdateSign : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        GameObject* Image = nullptr; // the mark itself
    };
    // Throws std::invalid_argument without the mark.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // The group the mark stands for; none stands for the whole lab.
    void SetGroup(const UpdateDatabaseSettings* group);
    bool IsShown() const;

    // Whether the group holds an enabled upgrade the player may buy at this level and has not seen.
    static bool IsGroupNew(const UpdateDatabaseSettings& group, const LabUpdatesManager& lab,
                           int playerLevel);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Check();

    PlayerManager* _playerManager = nullptr;
    LabUpdatesManager* _labUpdatesManager = nullptr;
    const UpdatesDatabaseSettings* _updatesDatabase = nullptr;
    ObjectRef<GameObject> _image;
    const UpdateDatabaseSettings* _group = nullptr;
};
