// Stand-ins for the end-of-battle and pause menus: popups that only write down how the popup service opened
// them, for tests of the battle flow that must see a menu open without building its screen.
#pragma once

#include "menus/popup.h"
#include "menus/popup_manager.h"
#include "menus/popup_setups.h"
#include "progression/level_stats_data.h"

#include "platform/engine/game_object.h"
#include "platform/engine/hash.h"
#include "platform/engine/template.h"

#include <string>
#include <vector>

struct PopupRecord {
    std::string Kind;
    BattleManager* Battle = nullptr;
    LevelStatsData Stats;
};

class RecordingPopup : public Popup, public PopupSetup::WithBattle, public PopupSetup::WithStats {
public:
    RecordingPopup(std::vector<PopupRecord>& log, std::string kind) : _log(&log), _kind(std::move(kind)) {}
    void Show(InterfacePanel*, BattleManager* battle) override { _log->push_back({_kind, battle, {}}); }
    void Set(const LevelStatsData& stats) override { _log->push_back({_kind, nullptr, stats}); }
    void Close() override { DestroyPopup(); }

private:
    std::vector<PopupRecord>* _log;
    std::string _kind;
};

// Registers a recording stand-in for each battle menu; opened popups stay open until the test closes them.
inline void RegisterRecordingPopups(PopupManager& popups, std::vector<PopupRecord>& log) {
    for (std::string_view kind : {PopupKind::GameMenu, PopupKind::LoseMenu, PopupKind::WinMenu}) {
        const std::string name(kind);
        popups.SetTemplate(kind, Template{name, HashCode(name), [&log, name](GameObject& root) {
                                              root.AddComponent<RecordingPopup>(log, name);
                                          }});
    }
}

inline int CountRecords(const std::vector<PopupRecord>& log, std::string_view kind) {
    int count = 0;
    for (const PopupRecord& record : log) {
        count += record.Kind == kind ? 1 : 0;
    }
    return count;
}
