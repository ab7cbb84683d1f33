// The templates a battle copies: one per enemy kind, and the pooled field effects the enemy catalogue names.
#pragma once

#include "platform/engine/template.h"

#include <cstdint>
#include <map>

class ContentPack;
struct EnemyKind;

class BattleTemplates {
public:
    // Registers every effect the catalogue and its kinds name, and every tower whose kind is built, with the
    // packaged resources, and makes one template per enemy kind. The content must outlive this.
    explicit BattleTemplates(const ContentPack& content);

    const Template& EnemyTemplate(const EnemyKind& kind) const;

private:
    std::map<std::int32_t, Template> _enemies; // by the kind's HashCode
};
