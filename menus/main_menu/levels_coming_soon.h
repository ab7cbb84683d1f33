// The notice that new levels are on their way, shown once the last level is won; it is shown once for each
// number of levels, so it comes back only after levels have been added.
#pragma once

#include "menus/popup.h"

class Button;
class EnemyLevelsDatabaseSettings;

class LevelsComingSoon : public Popup {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        Button* Close = nullptr;
        Button* CloseLayer = nullptr;
        Button* Ok = nullptr;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;
    void Close() override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    const EnemyLevelsDatabaseSettings* _levels = nullptr;
    Settings _settings;
};
