// One panel of the encyclopedia's enemy list: a met kind shows its picture, name and statistics, a kind not
// met yet a lock.
#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object_ref.h"

#include <string>

class Button;
class GameObject;
class Image;
class Localization;
class StatsPanel;
class SubWikiController;
class Text;
class UpdateIco;
struct EnemyKind;

class UnitInfoButton : public Component {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        ::UpdateIco* UpdateIco = nullptr;
        ::StatsPanel* StatsPanel = nullptr;
        Image* Bound = nullptr;
        std::string ClosedBound, OpenedBound; // frame sprites of a locked and of a met kind
        GameObject* Content = nullptr;        // the picture, name and statistics
        GameObject* Locked = nullptr;
        ::Button* Button = nullptr;
        Text* Name = nullptr; // the kind's name; may be none
    };
    // Throws std::invalid_argument for a missing widget.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    // enemy none: a kind not met yet.
    void Set(SubWikiController& controller, const EnemyKind* enemy);

    const EnemyKind* Enemy() const { return _enemy; }

protected:
    void Awake() override;

private:
    const Localization* _localization = nullptr;
    Settings _settings;
    ObjectRef<Image> _bound;
    SubWikiController* _subWikiController = nullptr;
    const EnemyKind* _enemy = nullptr;
};
