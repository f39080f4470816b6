/*
 * Creates monsters on squares for the level builders, changes them later through their ids and
 * reports how the monster on a square is to be drawn. Both creation calls test the square first;
 * PlaceNew then sets the attitude, enters the monster on the map and returns its id. Since ids and
 * not pointers are kept between calls, a monster gone in the meantime is simply not found. Two
 * more calls act on monsters already standing: one burns a gremlin, one marks innocents who are
 * set against the player.
 */
#include "monsters/monster_placement.h"

#include <algorithm>
#include <cstring>

#include "dungeon/level_map.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/skills.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

namespace {

// Puts a monster just made on a free square of the map; it is deleted when
// the square is off the map or taken.
int32_t PlaceNew(Monster* m, int x, int y, int32_t attitude) {
    if (m == nullptr) return -1;
    // The monster exists already but stands nowhere, so a refusal has to delete it here.
    if (!IsOnMap(x, y) || MonsterAt(x, y)) {
        DeleteMonster(&m);
        return -1;
    }
    m->attitude = attitude;
    SetMonsterMapAt(x, y, m);
    return m->id;
}

}  // namespace

MonsterLook MonsterLookOfSquare(int x, int y) {
    MonsterLook look;
    if (!MonsterAt(x, y)) return look;
    const Monster* m = MonsterMapAt(x, y);
    look.present = true;
    // Holds only while the mimic lies in ambush; mimicGlyph is filled in regardless, so it means
    // something only together with this flag.
    look.hidingMimic = m->attitude == kAttitudeAmbushing && MonsterSpecialDefense(m, kDefenseMimic) != 0;
    look.mimicGlyph = static_cast<char>(MimicSymbolAt(x, y));
    look.visible = IsMonsterVisible(m);
    look.glyph = static_cast<char>(MonsterSymbol(m));
    look.colour = MonsterTypeColour(m->type);
    return look;
}

int32_t CreateMonsterOnSquare(int32_t type, int x, int y, int32_t attitude) {
    if (type < -1 || type >= NUM_MONSTER_TYPES || !IsOnMap(x, y) || MonsterAt(x, y)) return -1;
    return PlaceNew(CreateMonster(type), x, y, attitude);
}

int32_t CreateLevelGroupMonsterOnSquare(int32_t depth, int x, int y, int32_t attitude) {
    if (!IsOnMap(x, y) || MonsterAt(x, y)) return -1;
    return PlaceNew(CreateMonsterForLevelGroup(depth), x, y, attitude);
}

void SetMonsterFlagById(int32_t id, uint32_t bits) {
    if (Monster* m = FindMonsterById(id)) SetMonsterFlag(m, bits);
}

void SetMonsterFlag2ById(int32_t id, uint32_t bits) {
    if (Monster* m = FindMonsterById(id)) SetMonsterFlag2(m, bits);
}

void AddMonsterHitPointsById(int32_t id, int32_t amount) {
    Monster* m = FindMonsterById(id);
    if (m == nullptr) return;
    // Each value is floored by itself: 8 of 20 with an amount of -10 becomes 1 of 10.
    m->hitPoints = std::max(1, SaturatingAdd(m->hitPoints, amount));
    m->maxHitPoints = std::max(1, SaturatingAdd(m->maxHitPoints, amount));
}

void RaiseMonsterLevelById(int32_t id, int32_t amount) {
    if (Monster* m = FindMonsterById(id)) m->level = std::max(1, SaturatingAdd(m->level, amount));
}

void SetMonsterPersonalName(int32_t id, const char* name) {
    Monster* m = FindMonsterById(id);
    if (m == nullptr || name == nullptr) return;
    std::memset(m->personalName, 0, sizeof m->personalName);
    // strncpy adds no terminator to a name that fills the count, so the cleared last byte has to
    // supply it.
    std::strncpy(m->personalName, name, sizeof m->personalName - 1);
    SetMonsterFlag(m, kMonsterNamed);
}

void AddMonsterBaseSpeed(int32_t id, int32_t amount) {
    Monster* m = FindMonsterById(id);
    if (m == nullptr) return;
    // The sum is made and clamped in 32 bits before it is narrowed: 30000 + 10000 gives 32767 and
    // not a negative speed.
    m->baseSpeed = static_cast<int16_t>(std::clamp<int32_t>(SaturatingAdd(m->baseSpeed, amount), 1, INT16_MAX));
}

void SetVaultFillingActive(bool on) { VaultFillingActive = on ? 1 : 0; }

void BurnGremlinAt(int x, int y) {
    if (!MonsterAt(x, y) || MonsterMapAt(x, y)->type != kMonsterGremlin) return;
    Monster* gremlin = MonsterMapAt(x, y);
    const bool seen = IsMonsterVisible(gremlin);
    // The gremlin may be gone after the damage; the copy keeps its name.
    const Monster copy = *gremlin;
    // A lambda, so that the listening check is rolled only when the gremlin was not seen.
    const auto heard = [] { return !IsDeaf() && SkillCheckAgainst(kSkillListening, 200) != 0; };
    // The light shines round the hero, who is credited with the kill.
    if (DamageMonsterIgnoringPV(x, y, RollDice("5d5"), Source::Hero())) {
        if (seen)
            PrintMessage("%s is killed by the bright light!", MonsterNameCapitalised(&copy));
        else if (heard())
            PrintMessage("You hear a terrible %s.", MonsterSoundNoun(&copy));
        PlayerKillsMonster(&copy);
    } else {
        if (seen)
            PrintMessage("The bright light burns %s!", MonsterName(&copy));
        else if (heard())
            PrintMessage("You hear a terrible %s.", MonsterSoundNoun(&copy));
        // The map is asked again because the old pointer may be stale after the damage.
        if (MonsterAt(x, y)) MonsterMapAt(x, y)->attitude = kAttitudeAggravated;
    }
}

void MarkInnocentsSetAgainstPlayer() {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if (!MonsterAt(x, y)) continue;
            Monster* m = MonsterMapAt(x, y);
            if (!MonsterSpecialDefense(m, kDefenseInnocent)) continue;
            // One sign is enough, so an innocent with a peaceful attitude still counts when its
            // goal or tactic is an attack on the player.
            const bool against = IsHostileAttitude(m->attitude) ||
                                 (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer) ||
                                 (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer);
            if (against) SetMonsterFlag2(m, kMonster2InnocenceOff);
        }
}

}  // namespace varn
