// The lose menu: restart or leave the lost battle, or, at the battle's first loss, watch an advert for extra
// lives and play on. It holds the battle paused; the revival resumes it through the battle flow.
#pragma once

#include "battle_ui/battle_menu_actions.h"
#include "menus/popup.h"
#include "menus/popup_setups.h"

#include "platform/engine/object_ref.h"

#include <vector>

class AdButton;
class AdDatabase;
class Button;
class GameObject;
class Text;

class LoseMenu : public Popup, public PopupSetup::WithBattle {
public:
    // Editor values; set before the object wakes.
    struct Settings {
        Transform* Content = nullptr;
        AdButton* Ad = nullptr;         // the revival offer
        Text* BonusLivesText = nullptr; // the lives it brings, "+5"
        Button* Restart = nullptr;
        Button* Exit = nullptr;
        Button* Report = nullptr; // opens the battle report; none in menus built without one
        std::vector<GameObject*> EnergyIcons;
    };
    // Throws std::invalid_argument for a missing part.
    void Configure(const Settings& settings);
    void Inject(const Container& container) override;

    void Show(InterfacePanel* panel, BattleManager* battle) override;
    void Close() override;

protected:
    void Awake() override;

private:
    void OnRestart();
    void OnExit();
    // The advert was watched: the battle goes on with the bonus lives.
    void OnAdComplete();

    const AdDatabase* _adDatabase = nullptr;
    BattleMenuActions _actions;
    Transform* _content = nullptr;
    ObjectRef<AdButton> _ad;
    ObjectRef<Text> _bonusLivesText;
    ObjectRef<Button> _restart;
    ObjectRef<Button> _exit;
    ObjectRef<Button> _report;
    std::vector<ObjectRef<GameObject>> _energyIcons;
    ObjectRef<InterfacePanel> _interfacePanel;
    ObjectRef<BattleManager> _battleManager;
};
