// One upgrade card of the lab: the upgrade's icon, its title and what it does (or, for a new tower, the
// tower's statistics), a frame that tells closed, open and bought apart, and a lock with the level needed.
// The card in the centre of its list pulses its frame.
#pragma once

#include "menus/stat_container.h"
#include "progression/ability_types.h"

#include "platform/engine/component.h"
#include "platform/engine/math/color.h"
#include "platform/engine/math/curve.h"
#include "platform/engine/object_ref.h"

#include <functional>
#include <string>
#include <vector>

class Button;
class GameObject;
class Image;
class LabBuyButton;
class LabUpdateBuyedEvent;
class LabUpdatesManager;
class Localization;
class PlayerManager;
class StatsPanel;
class SubLabController;
class Text;
class UpdateData;
class UpdateIco;
struct TowerParameters;

class UpdateLabButton : public Component {
public:
    // Localisation terms of the titles and of one format text per upgrade type; each format text takes the
    // upgrade's chance (when above 0) and then its values, in order.
    struct Texts {
        std::string NewTowerTitleText, UpgradeTitleText, NewSkillTitleText;
        std::string CriticalStrikeText, ArmorPenetrationText, BurnText, SlowText, TeleportationText,
            PoisonTimeText, DamageIncText, SpeedIncText, RadiusIncText, DamageAreaText, SpeedAreaText,
            ArmorPenetrationAreaText, RadiusAreaIncText, RadiusIncAreaText, EnergyAddText, X2SpeedSkillText,
            X2SpeedSkillUpdateText, X2DamageSkillText, X2DamageSkillUpdateText, SupportDamageText,
            SupportSlowText;
    };
    // Editor values; set before the object wakes.
    struct Settings {
        ::UpdateIco* UpdateIco = nullptr;
        ::StatsPanel* StatsPanel = nullptr;
        Text* Title = nullptr;
        Text* Description = nullptr;
        Image* Bound = nullptr;
        std::string ClosedBound, OpenedBound, BuyedBound; // frame sprites
        GameObject* Locked = nullptr;
        Text* MinLevelText = nullptr;
        ::Button* Button = nullptr;
        Curve HighlightCurve = Curve::Constant(1.0f); // the frame's alpha over time while chosen
        Texts Terms;
        // The statistics a new tower card shows for the tower it unlocks.
        std::function<StatContainer::Stats(const TowerParameters&)> TowerStats;
    };
    // Throws std::invalid_argument for a missing widget.
    void Configure(Settings settings);
    void Inject(const Container& container) override;

    // Joins the page's cards and shows the upgrade.
    void Set(SubLabController& page, const ::UpdateData& upgrade);
    void UpdateState();
    void AnimationChoosed();
    void AnimationChoosedStop() { _isAnimated = false; }

    const ::UpdateData& UpdateData() const { return *_updateData; }
    bool IsAnimated() const { return _isAnimated; }
    const std::string& BoundSprite() const;

    // The format text's arguments: the chance when above 0, then every value.
    static std::vector<float> Arguments(const ::UpdateData& upgrade);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetTexts();
    void OnLabUpdateBuyed(const LabUpdateBuyedEvent&) { UpdateState(); }

    PlayerManager* _playerManager = nullptr;
    LabUpdatesManager* _labUpdatesManager = nullptr;
    const Localization* _localization = nullptr;
    Settings _settings;
    ObjectRef<Image> _bound;
    SubLabController* _subLabController = nullptr;
    const ::UpdateData* _updateData = nullptr;
    bool _isAnimated = false;
    float _time = 0.0f;
    Color _boundBaseColor = Color::White();
    Color _boundColor = Color::White().WithAlpha(0.0f);
};
