// What one battle's towers did and what got through: damage and kills per tower (a build tile and the last
// tower kind on it), the enemies that leaked by road and kind, and the battle money spent by tower kind. The
// battle controller owns one and fills it from its own calls; a hit names its tower through DamageSource.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class TileTower;
struct TowerParameters;

class BattleReport {
public:
    // The tower whose hit is being dealt while it is alive; hits outside any (air support) count as no
    // tower's. Nested sources restore the outer one.
    class DamageSource {
    public:
        explicit DamageSource(const TileTower* tile) : _outer(_current) { _current = tile; }
        ~DamageSource() { _current = _outer; }
        DamageSource(const DamageSource&) = delete;
        DamageSource& operator=(const DamageSource&) = delete;

    private:
        const TileTower* _outer;
    };
    static const TileTower* CurrentSource() { return _current; }

    struct TowerLine {
        int Tile = 0;      // the build tile's place among the towers' tiles, in the order they first hit
        std::string Tower; // the kind on the tile when it last hit
        float Damage = 0.0f;
        int Kills = 0;
    };
    struct LeakLine {
        int Road = 0;
        std::string Enemy;
        int Count = 0;
    };

    void Clear();
    // Hit points an enemy lost to one hit (never more than it had) and whether the hit killed it.
    // Allocates only for a tower's first hit, a kind's first leak on a road and a change of a tile's kind, so
    // a battle's frames stay free of allocations.
    void OnDamage(const TileTower* source, std::string_view towerKind, float dealt, bool killed);
    void OnLeak(int road, std::string_view enemyId);
    void OnSpend(const TowerParameters& bought);

    const std::vector<TowerLine>& Towers() const { return _towers; }
    // Damage and kills of hits that came from no tower (air support).
    float OtherDamage() const { return _otherDamage; }
    int OtherKills() const { return _otherKills; }
    std::vector<LeakLine> Leaks() const;
    const std::map<std::string, int>& SpentByKind() const { return _spent; }
    float TotalDamage() const;
    int TotalKills() const;

    nlohmann::json ToJson() const;

private:
    inline static const TileTower* _current = nullptr;

    std::vector<TowerLine> _towers;
    std::map<const TileTower*, std::size_t> _lineOfTile;
    float _otherDamage = 0.0f;
    int _otherKills = 0;
    std::map<int, std::map<std::string, int, std::less<>>> _leaks; // by road, then enemy kind
    std::map<std::string, int> _spent;
};
