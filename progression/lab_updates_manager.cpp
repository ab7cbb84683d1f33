// Bought and seen lab upgrades as the store keeps them.
#include "progression/lab_updates_manager.h"

#include "core/saver.h"

void LabUpdatesManager::Init() {
    _labUpdatesBuyed = Saver::LoadList<int>(Saver::UPDATES_LIST).value_or(std::vector<int>{});
    _labUpdatesShowed = Saver::LoadList<int>(Saver::UPDATES_SHOWED).value_or(std::vector<int>{});
}

std::vector<const UpdateData*> LabUpdatesManager::GetEnergyUpdates() const {
    return {};
}
