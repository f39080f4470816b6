/*
 * Turns harm into lost hit points, and a death into its corpse, drops, grief, quest states, alarms
 * and rewards. The damage functions subtract the monster's PV and, at 0 hit points or less, call
 * KillMonsterAt, which works from a copy of the record and removes the real one last.
 * KillMonsterAt does not call PlayerKillsMonster, so experience, kill counts and alignment changes
 * have to be granted separately while the record still exists. The Source passed along decides
 * whom shopkeepers, neighbours and panicking victims react to. Switches that limit what item
 * creation may produce are set for a death and put back afterwards.
 */
#include "monsters/monster_damage.h"

#include <algorithm>
#include <cstring>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/hives.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/quests.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

// Hands out a reference to the player's field, so callers can set it as well as read it. While it
// is nonzero, PlayerKillsMonster divides the experience by 20.
int32_t& SacrificeKillActive() { return Player.SacrificeFlag; }

namespace {

int Roll(int n) { return n >= 1 ? Random(n) : 0; }
// Certain for n of 1 or less, since Roll then gives 0; the drop table uses 1 for a sure drop.
bool OneIn(int n) { return Roll(n) == 0; }

int32_t Clamp32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// While this holds, corpses and random drops that would have come survive 1 time in 100.
bool Tampered() { return Player.GameStatusFlags != 0; }

bool IsUnique(const Monster* m) { return MonsterSpecialDefense(m, kDefenseUnique) != 0; }

// The false result marks an element without such bits; its damage can be neither withstood nor
// multiplied, and callers must test for that before using the bits.
bool ImmuneAndVulnerableBits(Element element, uint32_t& immune, uint32_t& vulnerable) {
    switch (element) {
        case Element::Fire: immune = kDefenseImmuneFire; vulnerable = kDefenseVulnerableFire; return true;
        case Element::Cold: immune = kDefenseImmuneCold; vulnerable = kDefenseVulnerableCold; return true;
        case Element::Shock: immune = kDefenseImmuneElectricity; vulnerable = kDefenseVulnerableElectricity; return true;
        case Element::Acid: immune = kDefenseImmuneAcid; vulnerable = kDefenseVulnerableAcid; return true;
        default: immune = vulnerable = 0; return false;
    }
}

const char* ElementWord(Element element) {
    switch (element) {
        case Element::Fire: return IsFireTowerLevelType(CurrentLevelType()) ? "heat" : "fire";
        case Element::Cold: return "cold";
        case Element::Shock: return "electricity";
        case Element::Acid: return "acid";
        default: return "water";
    }
}

// Hit points less the damage that gets through, never below INT32_MIN.
void TakeHitPoints(Monster* m, int64_t landing) {
    // When PV is equal to or above the damage, nothing is subtracted; taking off a negative amount
    // would heal the monster.
    if (landing > 0) m->hitPoints = Clamp32(static_cast<int64_t>(m->hitPoints) - landing);
}

// A peaceful shopkeeper who is hit turns on whoever did it: a monster source
// is fought, the player makes the whole shop his enemy. Harm nobody caused
// (poison or bleeding of no one's doing) leaves the keeper as he is.
void ShopkeeperTakesHarm(Monster* m, Source source) {
    if (IsMonsterVisible(m)) PrintMessage("%s is hit!", MonsterNameCapitalised(m));
    if (source.IsMonster()) {
        m->tactic = kTacticAttack;
        m->tacticTarget = source.monsterId;
        m->tacticTimer = -1;
    } else if (LaidToHero(source)) {
        ShopkeeperTurnsHostile();
        ProvokeMonster(m);
    }
}

bool IsPeacefulShopkeeper(const Monster* m) {
    return m->type == kMonsterShopkeeper && m->attitude == kAttitudePeaceful;
}

// Places an item made for a death; nothing is ever left inside rock.
void LeaveItem(int x, int y, Item* item) {
    // Takes over the item: afterwards it lies on the square or is deleted, so a caller must set
    // charges, quantity and the like beforehand and not touch it again. A null item is accepted
    // and ignored.
    if (item == nullptr) return;
    if (!IsPassable(x, y)) {
        DeleteItem(item);
        return;
    }
    PlaceItemAt(x, y, item);
}

void LeaveItemOfType(int x, int y, int32_t type) { LeaveItem(x, y, CreateItem(type)); }

void LeaveGold(int x, int y, int64_t amount) {
    // No empty pile is made for an amount of 0 or less.
    if (amount <= 0) return;
    Item* gold = CreateItem(kItemGold);
    gold->quantity = Clamp32(amount);
    LeaveItem(x, y, gold);
}

// The special drops of particular monsters, each item with its own chance (1
// in oneIn).
struct SpecialDrop {
    int32_t monster;
    int32_t item;
    int32_t oneIn;
};
// Every matching row is rolled by itself, so one death can leave several items, and a row given
// twice, as 413 with 538, leaves two of them.
constexpr SpecialDrop kSpecialDrops[] = {
    {306, 221, 1}, {306, 77, 1}, {306, 225, 1}, {306, 72, 1},
    {331, 221, 1}, {331, 72, 1},
    {396, 625, 1}, {396, 661, 1},
    {184, 661, 20}, {211, 661, 20},
    {298, 450, 1}, {298, 451, 1},
    {413, 684, 1}, {413, 242, 1}, {413, 538, 1}, {413, 538, 1}, {413, 88, 1},
    {366, 579, 1}, {160, 302, 1}, {165, 303, 1}, {170, 304, 1}, {379, 612, 1},
    {362, 576, 1}, {381, 614, 1}, {174, 305, 1}, {271, 31, 1},
    {25, 452, 12}, {46, 195, 6},
    {175, 167, 1}, {175, 102, 1}, {175, 208, 1}, {175, 299, 1}, {175, 37, 1}, {175, 8, 1},
    {55, 53, 1}, {357, 564, 3},
    {179, 214, 3}, {179, 216, 5}, {179, 222, 4}, {179, 223, 6}, {179, 66, 6}, {179, 209, 3},
    {358, 214, 3}, {358, 216, 5}, {358, 222, 4}, {358, 223, 6}, {358, 66, 6}, {358, 209, 3},
    {276, 530, 4}, {277, 530, 4},
    {328, 531, 1}, {328, 532, 1},
    {181, 547, 1}, {182, 547, 1},
};

// The launcher that goes with a missile a shooter drops: small bolts with the
// small crossbow, arrows with a bow, bolts with a crossbow, anything else with
// a sling. The great launcher comes 1 time in 10 and only from a big shooter.
struct LauncherForMissile {
    int32_t missiles[4];
    int32_t launcher;
    int32_t greatLauncher;  // -1 none
};
constexpr LauncherForMissile kLaunchers[] = {
    {{kItemDarkElvenBolt, kItemSmallBolt, -1, -1}, kItemSmallCrossbow, -1},
    {{kItemArrow, 523, 524, 525}, kItemShortBow, kItemLongBow},
    {{kItemBolt, 130, 151, 225}, kItemLightCrossbow, kItemHeavyCrossbow},
};

int32_t LauncherFor(const Monster* m, int32_t missile) {
    // The first row listing the missile decides. A kItemArrow from a shooter of at least
    // kSizeMedium gives kItemLongBow 1 time in 10 and kItemShortBow otherwise; a smaller shooter
    // gives kItemShortBow.
    for (const LauncherForMissile& l : kLaunchers) {
        if (std::find(std::begin(l.missiles), std::end(l.missiles), missile) == std::end(l.missiles)) continue;
        if (l.greatLauncher >= 0 && OneIn(10) && MonsterTypeSize(m->type) >= kSizeMedium) return l.greatLauncher;
        return l.launcher;
    }
    return kItemSling;
}

void DropMissiles(const Monster* m, int x, int y) {
    // The item type comes from the monster's parameter B, which need not be a missile: other
    // classes have a drop chance of their own below.
    const int32_t missile = MonsterTypeParameterB(m);
    if (!IsValidItemType(missile)) return;
    const bool isMissile = TypeClass(missile) == kClassMissile;
    bool dropped = false;
    if (!(m->flags & kMonsterNoMissiles)) {
        // A non-missile drops 1 time in 10, and anything already shot 1 time in 5. A non-missile
        // that was also shot gets both rolls, 28 in 100 together.
        dropped = (!isMissile && OneIn(10)) || ((m->flags & kMonsterHasShot) && OneIn(5));
        if (dropped) LeaveItemOfType(x, y, missile);
    }
    // After a dropped missile the launcher follows 1 time in 3, otherwise 1 time in 12.
    // kMonsterNoMissiles holds back the missile but not this roll.
    if (isMissile && (dropped || OneIn(4)) && OneIn(3)) LeaveItemOfType(x, y, LauncherFor(m, missile));
}

void SpecialDropsByType(const Monster* m, int x, int y) {
    const int32_t type = m->type;
    // The rock has to go before anything below is placed, because LeaveItem deletes what would
    // land on an impassable square.
    if (type == kMonsterAncientStoneBeast && !IsPassable(x, y)) PlaceTile(x, y, kTileCorridor);
    if (type == kMonsterDyingSage) {
        Item* wand = CreateItem(kItemWandOfDigging);
        wand->charges = 4;
        LeaveItem(x, y, wand);
    }
    if (type == kMonsterTreasureHoarder) {
        // Of the ten results 0 gives the wand, 1 to 3 the pick axe, and 4 to 9 nothing.
        const int r = Random(10);
        if (r == 0) LeaveItemOfType(x, y, kItemWandOfDigging);
        else if (r <= 3) LeaveItemOfType(x, y, kItemPickAxe);
    }
    for (const SpecialDrop& d : kSpecialDrops)
        if (d.monster == type && OneIn(d.oneIn)) LeaveItemOfType(x, y, d.item);
    if (type == kMonsterMafiaBoss || type == kMonsterBouncer) {
        Item* gold = CreateItem(kItemGold);
        // Scales the quantity the new item came with: 40 becomes 1200 for kMonsterMafiaBoss and
        // 120 for kMonsterBouncer.
        gold->quantity = Clamp32(static_cast<int64_t>(gold->quantity) * (type == kMonsterMafiaBoss ? 30 : 3));
        LeaveItem(x, y, gold);
    }
    if (MonsterIsOfKind(m, kKindDragon) && type != kMonsterFairyDragon) {
        // The dice give 20 to 2000, plus the monster's own gold. A roll of 1000 with 50 of its own
        // makes 1050, or 21000 for kMonsterAncientBlueWyrm.
        const int64_t hoard = static_cast<int64_t>(RollDice("20d100")) + m->gold;
        LeaveGold(x, y, type == kMonsterAncientBlueWyrm ? hoard * 20 : hoard);
        // Types from kMonsterYoungRedDragon to kMonsterYoungWhiteDragon leave gold but none of
        // these items. For the others hit dice count in fours: 17 give 4 items, or 16 for
        // kMonsterAncientBlueWyrm.
        if (type < kMonsterYoungRedDragon || type > kMonsterYoungWhiteDragon) {
            const int items = MonsterTypeRow(type).hitDice / 4;
            const int count = type == kMonsterAncientBlueWyrm ? 4 * items : items;
            for (int i = 0; i < count; ++i) LeaveItem(x, y, CreateRandomItem());
        }
    }
}

void RandomDrop(const Monster* m, int x, int y) {
    // The flags grant a second roll after the first has failed: 10 in 100 without a flag, 55 with
    // kMonsterTreasure and 82 with kMonsterOutOfDepth. A monster with both is treated as having
    // the first.
    bool drop = OneIn(10);
    if (!drop && (m->flags & kMonsterTreasure)) drop = Random(100) < 50;
    else if (!drop && (m->flags & kMonsterOutOfDepth)) drop = Random(100) < 80;
    if (!drop || !IsPassable(x, y) || (Tampered() && !OneIn(100))) return;
    const int lt = CurrentLevelType();
    const bool special = (m->flags & (kMonsterTreasure | kMonsterOutOfDepth)) != 0;
    // A shallow level or a low monster level is enough by itself: a level 5 monster at depth 30
    // counts as shallow. Either special flag lifts this limit, but not the ban on the named level
    // types.
    const bool shallow = CurrentDepth() <= 9 || MonsterTypeLevel(m->type) <= 9;
    const bool noArtifacts = (shallow && !special) ||
                             (lt >= kLevelTypeVillageCavesFirst && lt <= kLevelTypeVillageCavesLast) ||
                             lt == kLevelTypeEndlessCaves;
    const int32_t artifacts = ArtifactsAllowed;
    if (noArtifacts) ForbidArtifacts();
    LeaveItem(x, y, CreateRandomItem());
    // Puts the setting back, so that the ban covers this one item and not later creations.
    ArtifactsAllowed = artifacts;
}

void Drops(const Monster* m, int x, int y) {
    const int tile = TileAt(x, y);
    // These first tests guard all drops alike, the special ones included. Gold, corpse and carried
    // inventory are handled elsewhere and do not pass through here.
    if (m->flags & kMonsterNoDrops) return;
    if (tile == kTileMapEdge || !CanMonsterEnter(m, x, y)) return;
    if (tile == kTileWater && !MonsterSpecialDefense(m, kDefenseCrossesWater)) return;
    if (CurrentLevelType() == kLevelTypeGremlinCave && !OneIn(10)) return;
    if (MonsterHasSpecialAttack(m, kAttackMissiles)) DropMissiles(m, x, y);
    if ((m->type == kMonsterSkeleton || m->type == kMonsterSkeletonWarrior) && OneIn(6) && IsPassable(x, y)) {
        Item* bone = CreateItem(kItemBone);
        bone->quantity = Clamp32(static_cast<int64_t>(bone->quantity) + RollDice("2d2"));
        LeaveItem(x, y, bone);
    }
    // Comes before the special drops, which may turn rock into corridor; a monster dying in rock
    // therefore gets no random item even if its special ones can be laid down.
    RandomDrop(m, x, y);
    SpecialDropsByType(m, x, y);
}

bool LeavesCorpse(const Monster* m, int x, int y, Corpse rule) {
    const int chance = MonsterTypeCorpseChance(m->type);
    // Skill buys further attempts: 95 gives three, which lift a chance of 20 in 100 to about 49.
    // Below 60 there is one attempt.
    const int tries = std::max(1, SkillValue(kSkillFoodPreservation) / 30);
    for (int i = 0; i < tries; ++i) {
        // Corpse::Certain still needs a chance above 0, so a type without corpses stays without
        // one. The quest clause adds an even chance for kMonsterFarmer in each attempt.
        const bool success = 1 + Random(100) <= chance || (rule == Corpse::Certain && chance > 0) ||
                             (Player.OldWomanQuest == kOldWomanFetching && m->type == kMonsterFarmer && OneIn(2));
        if (!success || !IsPassable(x, y) || (Tampered() && !OneIn(100))) continue;
        const bool frogLegs = m->type == kMonsterGiantToad && OneIn(4);
        Item* corpse = CreateItem(frogLegs ? kItemFrogLegs : kItemCorpse);
        // The corpse, or the frog legs in its place, keeps the victim's type here, as the monster
        // record is about to go.
        corpse->special = m->type;
        // Even under Corpse::Poisoned, 1 corpse in 4 is left unpoisoned.
        if (rule == Corpse::Poisoned && !OneIn(4)) corpse->is_poisoned = 1;
        PlaceItemAt(x, y, corpse);
        return true;
    }
    return false;
}

// The grief of the player over a companion who died (or turned to stone).
void MourneCompanion(const Monster* m, int x, int y, bool stone) {
    const bool lapdog = m->type == kMonsterLapdog;
    const bool servant = (m->flags & kMonsterUndeadServant) != 0;
    if (IsInView(x, y)) {
        if (lapdog)
            PrintYouMessage("are terribly grieved by the %s of %s.", stone ? "petrification" : "death", MonsterName(m));
        else if (stone)
            PrintYouMessage("watch in horror as your %s turns to stone.", servant ? "servant" : "friend");
        else
            PrintYouMessage("watch in horror the death of your %s.", servant ? "servant" : "friend");
    } else if (lapdog) {
        PrintYouMessage("feel the %s of an innocent creature.", stone ? "petrification" : "death");
    } else {
        PrintYouMessage("feel the loss of a %s.", servant ? "servant" : "friend");
    }
    // A lapdog has messages of its own and does not count as a lost companion.
    if (!lapdog) Player.CompanionsLost = SaturatingAdd(Player.CompanionsLost, 1);
}

bool HoldsInEitherHand(int32_t type) {
    return TypeAtBodyPart(kSlotRightHand) == type || TypeAtBodyPart(kSlotLeftHand) == type;
}

// The monster on the square, which the death code requires.
Monster* MortalAt(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr)
        FatalError("No mortal monster available at (%d, %d) [%d: %d, %d].", x, y, CurrentLevelType(), Player.mdl,
                   Player.sdl);
    return m;
}

// Deletes the record at the square after a death, drops its inventory and
// redraws; the record must still be the one that died.
void RemoveTheDead(int32_t id, int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    // What happened since the death may have emptied the square or put another monster there;
    // without the id test that newcomer would lose its belongings and be deleted.
    if (m == nullptr || m->id != id) return;
    DropMonsterInventory(m, x, y);
    DeleteMonsterAt(x, y);
    if (HasItemsAt(x, y)) ResortItemsAt(x, y);
    if (IsInView(x, y)) MarkSquare(x, y);
}

}  // namespace

// ---- Damage ----

bool DamageMonsterAt(int x, int y, int damage, Source source, Corpse corpse) {
    // A returned true means that the record has been handed to KillMonsterAt for removal, so
    // pointers to the monster must not be used afterwards.
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to damage a non-existent monster at (%d, %d)", x, y);
    if (LaidToHero(source)) WakeMonstersNear(x, y);
    NoteCriticalWound(m);
    // Damage 12 against PV 5 costs 7 hit points; against PV 15 it costs none, yet the sleepers
    // near by have been woken all the same.
    TakeHitPoints(m, static_cast<int64_t>(damage) - MonsterPV(m));
    if (m->hitPoints <= 0) {
        KillMonsterAt(x, y, source, corpse);
        return true;
    }
    if (IsPeacefulShopkeeper(m) && MonsterSeesPlayer(m)) ShopkeeperTakesHarm(m, source);
    return false;
}

bool DamageMonsterIgnoringPV(int x, int y, int damage, Source source, Corpse corpse) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to damage a non-existent monster at (%d, %d)", x, y);
    // Adds the PV that DamageMonsterAt will take off again: 10 against PV 4 goes in as 14 and
    // lands as 10.
    return DamageMonsterAt(x, y, Clamp32(static_cast<int64_t>(damage) + MonsterPV(m)), source, corpse);
}

// The order decides the result: the level weakens fire, immunity ends the matter, vulnerability
// multiplies, and PV comes off last. Damage 10 multiplied by 3 against PV 8 lands as 22.
bool ElementalDamageMonsterAt(int x, int y, Element element, int damage, Source source) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to damage a non-existent monster at (%d, %d)", x, y);
    const int lt = CurrentLevelType();
    if (LaidToHero(source)) WakeMonstersNear(x, y);
    int64_t amount = damage;
    // The division is whole: fire of 20 becomes 3 on these levels, and anything below 6 becomes 0.
    if (element == Element::Fire && (lt == kLevelTypeUnderwaterCave || (lt >= kLevelTypeTowerFirstFloor && lt <= kLevelTypeTowerThirdFloor)))
        amount /= 6;

    uint32_t immune = 0, vulnerable = 0;
    const bool resistible = ImmuneAndVulnerableBits(element, immune, vulnerable);
    if (resistible && MonsterSpecialDefense(m, immune)) {
        if (IsMonsterVisible(m)) {
            PrintMessage("%s withstands the %s.", MonsterNameCapitalised(m), ElementWord(element));
            RecordMonsterResistance(m, immune);
        }
        // Nothing landed, so a peaceful shopkeeper does not react and no panic is rolled; the
        // neighbours were already woken above.
        return false;
    }
    int panicChance = 0;
    if (resistible && MonsterSpecialDefense(m, vulnerable)) {
        // The factor is 2, 3 or 4 and also sets the chance of panic, to 30, 45 or 60.
        const int k = 2 + Random(3);
        amount *= k;
        panicChance = 15 * k;
        if (IsInView(x, y)) {
            PrintMessage("%s suffers terribly from the %s!", MonsterNameCapitalised(m), ElementWord(element));
            RecordMonsterResistance(m, vulnerable);
            ForgetMonsterResistance(m, immune);
        }
    }
    // A monster that gets this far is not immune to the element, so what the player remembered of
    // such an immunity is dropped.
    if (resistible) ForgetMonsterResistance(m, immune);

    NoteCriticalWound(m);
    const int64_t landing = amount - MonsterPV(m);
    if (landing < 1 && IsMonsterVisible(m))
        PrintMessage("The %s does not get through the protection of %s.", ElementWord(element), MonsterName(m));
    TakeHitPoints(m, landing);
    if (m->hitPoints <= 0) {
        KillMonsterAt(x, y, source);
        return true;
    }
    if (IsPeacefulShopkeeper(m) && IsMonsterVisible(m)) {
        ShopkeeperTakesHarm(m, source);
        return false;
    }
    // The comparison is strict, so a panicChance of 30 succeeds for rolls 1 to 29. A monster that
    // was not vulnerable has 0 here and cannot panic from this.
    if (1 + Random(100) < panicChance && !IsUnique(m) && !MonsterHasMindFlag(m, kMindFearless) && WitRoll(m)) {
        if (IsMonsterVisible(m)) PrintMessage("%s panics!", MonsterNameCapitalised(m));
        m->tactic = kTacticFlee;
        m->tacticTimer = static_cast<int16_t>(10 + Random(30));
        // It flees from the monster that hurt it; harm from any other source counts as the
        // player's here.
        m->tacticTarget = source.IsMonster() ? source.monsterId : kTargetPlayer;
    }
    return false;
}

bool ElementalDamageMonsterIgnoringPV(int x, int y, Element element, int damage, Source source) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to cause elemental damage a non-existent monster at (%d, %d)", x, y);
    // The PV added here comes off again at the end: with PV 4 and no factor for level or
    // vulnerability, 10 lands as 10.
    return ElementalDamageMonsterAt(x, y, element, Clamp32(static_cast<int64_t>(damage) + MonsterPV(m)), source);
}

// ---- Death ----

void KillMonsterAt(int x, int y, Source source, Corpse corpse) {
    // The victim must still stand on the square. A second call for the same death finds it empty
    // and ends in the fatal error of MortalAt.
    Monster* m = MortalAt(x, y);
    // What the death needs of the record is read from this copy: the death's
    // consequences may change the record, and it is deleted at the end.
    const Monster dead = *m;
    const int lt = CurrentLevelType();
    CountDeath(dead.type);
    MonsterDeathSideEffects(&dead, source);

    // Both settings are saved because the lines below change them for the drops of this death;
    // leaving them changed would affect items created later.
    const int32_t leatherAllowed = LeatherPaperAllowed, corpsesAllowed = RandomCorpsesAllowed;
    if (IsFireTowerLevelType(lt)) ForbidLeatherAndPaper();
    // When no corpse was left, the random drop must not produce one in its place. The corpse is
    // therefore settled before the drops.
    if (!LeavesCorpse(&dead, x, y, corpse)) ForbidRandomCorpses();
    Drops(&dead, x, y);

    // kMonsterFairy and kMonsterShopkeeper leave gold even with none of their own, unless
    // kMonsterNoDrops is set. That flag does not hold back gold another monster really carried.
    const bool gold = dead.gold > 0 || ((dead.type == kMonsterFairy || dead.type == kMonsterShopkeeper) &&
                                        !(dead.flags & kMonsterNoDrops));
    if (gold && IsPassable(x, y) && TileAt(x, y) != kTileMapEdge && dead.type != kMonsterBeggar) {
        int64_t amount = std::max(0, dead.gold);
        if (dead.type == kMonsterFairy) amount += RollDice("5d20+200");
        // The number of dice grows with depth: depth 3 rolls 15d100+250, from 265 to 1750, while
        // depth 0 or less rolls no dice and leaves the 250.
        if (dead.type == kMonsterShopkeeper) amount += RollDice("%dd100+250", 5 * std::max(0, CurrentDepth()));
        LeaveGold(x, y, amount);
    }
    if (dead.attitude == kAttitudeCompanion) MourneCompanion(&dead, x, y, false);
    RandomCorpsesAllowed = corpsesAllowed;
    LeatherPaperAllowed = leatherAllowed;

    // The end of the game depends on the player's alignment and on whether either hand holds the
    // trident; the default branch serves the band that is neither chaotic nor neutral.
    if (dead.type == kMonsterChaosGod) {
        const bool armed = HoldsInEitherHand(kItemRedRoosterTrident);
        switch (AlignmentBand()) {
            case kAlignmentChaotic: Player.GameEndCode = armed ? kGameEndGodOfChaosArmed : kGameEndGodOfChaos; break;
            case kAlignmentNeutral:
                Player.GameEndCode = armed ? kGameEndAvatarOfBalance : kGameEndWorldSavedNeutral;
                break;
            default: Player.GameEndCode = armed ? kGameEndAvatarOfOrder : kGameEndWorldSavedLawful; break;
        }
    } else if (dead.type == kMonsterRoyalGuard) {
        ClearLevelFlag(kLevelHasTreasureRoom);
    } else if (dead.type == kMonsterEternalGuardian) {
        CreateGuardianIncarnation();
    }
    // Comes last so that everything above can still find the monster on its square. What it
    // carried falls here, apart from the drops already made.
    RemoveTheDead(dead.id, x, y);
}

void KillMonsterByEffect(const Monster* killer, int x, int y) {
    Monster* victim = MortalAt(x, y);
    // A companion's kill still triggers the story consequences, with byPlayer false for the
    // smaller alignment changes. A null killer stands for the hero, for whom this function runs no
    // specials.
    if (killer != nullptr && killer->attitude == kAttitudeCompanion) MonsterDeathSpecials(victim, false);
    KillMonsterAt(x, y, killer != nullptr ? Source::Monster(killer->id) : Source::Hero());
}

// The statue replaces corpse, gold and the usual drops, and CountDeath is not called. The death
// side effects, the grief and the fall of carried belongings are the same as in KillMonsterAt.
void PetrifyMonsterAt(int x, int y, Source source) {
    Monster* m = MortalAt(x, y);
    const Monster stone = *m;
    Item* statue = CreateItem(kItemStatue);
    MonsterDeathSideEffects(&stone, source);
    if (stone.attitude == kAttitudeCompanion) MourneCompanion(&stone, x, y, true);
    // Type and personal name go over to the statue, since the record that holds them is deleted
    // below.
    statue->special = stone.type;
    if (stone.flags & kMonsterNamed) FormatInto(statue->cname, sizeof statue->cname, "%s", stone.personalName);
    PlaceItemAt(x, y, statue);
    RemoveTheDead(stone.id, x, y);
}

// ---- Kill credit ----

namespace {

void AlignmentByVictim(const Monster* m) {
    const int64_t v = MonsterExperienceValue(m);
    const int band = AlignmentBand();
    const bool crowned = Player.Crowned != 0;
    switch (MonsterAlignment(m)) {
        case kAlignmentChaotic:
            if (band == kAlignmentChaotic) {
                if (v > 100) ChangeAlignment(1);
            } else {
                // The gain is the victim's value divided by q, kept between 1 and 250. For a value
                // of 9000 a neutral player gains 5, or 1 if crowned; a lawful one gains 150, or
                // the limit of 250 if crowned.
                const int64_t q = band == kAlignmentNeutral ? (crowned ? 6000 : 1800) : (crowned ? 30 : 60);
                ChangeAlignment(static_cast<int>(std::min<int64_t>(250, std::max<int64_t>(1, v / q))));
            }
            break;
        case kAlignmentLawful: {
            // A lawful victim costs a twentieth of its value, but far more for a lawful player. At
            // a value of 1000 that is 50, for a crowned neutral 10, for a lawful player 1000 and
            // for a crowned lawful one 5000.
            int64_t loss = std::max<int64_t>(1, v / 20);
            if (band == kAlignmentNeutral && crowned) loss = std::max<int64_t>(1, v / 100);
            if (band == kAlignmentLawful) loss = crowned ? 5 * std::max<int64_t>(1, v) : std::max<int64_t>(1, v);
            ChangeAlignment(-Clamp32(loss));
            break;
        }
        default: break;
    }
}

void FelineKilled() {
    FelinesKilled() = SaturatingAdd(FelinesKilled(), 1);
    // The count rises with every such kill, but the warning waits for a player able to sense it
    // and is then given once.
    const bool senses = EffectiveAttribute(kPerception) > 15 || HasProperty(kLucky | kFated) ||
                        Player.pcc == kDruid || Player.pcc == kBeastfighter;
    if (!FelineWarningGiven() && senses) {
        PrintMessage("A cat spirit leaves the lifeless body.");
        PrintMessage("It sinks into the ground with a moan.");
        PrintYouMessage("hear a muffled roar full of hatred and grief.");
        FelineWarningGiven() = 1;
    }
    for (int slot : {static_cast<int>(kSlotRightRing), static_cast<int>(kSlotLeftRing)}) {
        if (TypeAtBodyPart(slot) != kItemRingOfTheCatKing) continue;
        PrintMessage("The ring on your %s hand explodes!", slot == kSlotRightRing ? "right" : "left");
        // The cause of death is set before the hurt, since 10d8+20 takes 30 to 100 points and may
        // be what kills him.
        SetDeathCause("was killed by an exploding artifact");
        HurtPlayer(RollDice("10d8+20"));
        DeleteItemAtBodyPart(slot);
        // One ring bursts per kill, the right hand first; a second ring waits for the next feline.
        break;
    }
}

void KilledTemplePriestOrUnicorn(const Monster* m) {
    const int band = AlignmentBand();
    if (m->type == kMonsterTemplePriest && MonsterAlignment(m) == band) {
        // The piety drops by 10000 and ends no higher than -10000: 3000 becomes -10000, and -2000
        // becomes -12000.
        Player.Piety[band] = Clamp32(std::min<int64_t>(-10000, static_cast<int64_t>(Player.Piety[band]) - 10000));
        if (band == kAlignmentChaotic) AddPietyOfBand(kAlignmentLawful, 1000);
        if (band == kAlignmentLawful) AddPietyOfBand(kAlignmentChaotic, 1000);
        OwnGodReaction();
        return;
    }
    switch (m->type) {
        case kMonsterWhiteUnicorn: ChangeAlignment(-2000); break;
        case kMonsterBlackUnicorn: ChangeAlignment(100); break;
        case kMonsterGreatWhiteUnicorn: ChangeAlignment(-4000); break;
        case kMonsterGreatBlackUnicorn: ChangeAlignment(1000); break;
        default: break;
    }
}

}  // namespace

// The count is not mere record keeping: MonsterExperienceValue lowers the worth of a type by it.
// It stops at INT32_MAX instead of wrapping, and an invalid type is ignored.
void CountPlayerKill(int32_t type) {
    if (IsValidMonsterType(type) && PlayerKillsByType[type] < INT32_MAX) ++PlayerKillsByType[type];
}

// Hands out all the rewards and penalties of a kill but does not take the monster off the map, so
// it needs a live record and must come before the removal. Calling it twice for one death would
// count everything twice.
void PlayerKillsMonster(const Monster* m) {
    if (m == nullptr) FatalError("No monster worth any experience is available!");
    if (IsMonsterVisible(m)) RecordMonsterHitPoints(m, m->maxHitPoints);
    if (FirstKillType() == -1) FirstKillType() = m->type;
    // The count goes up before the experience is worked out, so this kill already weighs in: the
    // thirtieth of a type is worth half.
    CountPlayerKill(m->type);
    if (!(m->flags2 & kMonster2NoExperience)) {
        // During a sacrifice 1000 points become 50, and the floor of 1 keeps small victims from
        // being worth nothing.
        const int64_t d = SacrificeKillActive() ? 20 : 1;
        const int64_t e = std::max<int64_t>(1, MonsterKillExperience(m) / d);
        RecordMonsterKillExperience(m, Clamp32(e));
        AddExperience(e);
        AddScoreBonusPoints(std::max<int64_t>(1, MonsterExperienceValue(m) / d));
    }
    AlarmHive(m->type, Source::Hero());
    if (Player.mdl >= 0 && Player.mdl < kDungeonLevels && Player.sdl >= 0 && Player.sdl < kDungeonBranches)
        Player.kol[Player.mdl][Player.sdl] = SaturatingAdd(Player.kol[Player.mdl][Player.sdl], 1);
    AlignmentByVictim(m);
    if (MonsterIsOfKind(m, kKindFeline)) FelineKilled();
    KilledTemplePriestOrUnicorn(m);
    if (MonsterSpecialDefense(m, kDefenseInnocent))
        ChangeAlignment(-Clamp32(std::max<int64_t>(4 * static_cast<int64_t>(MonsterKillExperience(m)), 500)));
    if (IsKillQuestTarget(m->type)) AnnounceQuestSolved();
    // Tests for equality, so the message comes with the very kill that completes the number and
    // not with later ones. It relies on the count having been raised above.
    if (BarbarianQuestState() == kBarbarianTaskGiven && m->type == FirstKillType() &&
        static_cast<int64_t>(PlayerKillsOfType(m->type)) == static_cast<int64_t>(BarbarianKillBase()) + kBarbarianKillsAsked)
        PrintYouMessage("feel a surge of courage.");
    MonsterDeathSpecials(m, true);
}

// ---- Experience value ----

int32_t MonsterExperienceValue(const Monster* m) {
    // Builds the value in stages: a base g from the fighting numbers, then additions for traits,
    // mostly in steps of h, a tenth of g, then the factors for condition, hit points, speed and
    // repeated kills. Divisions are whole, so moving a stage changes results. Besides the
    // monster's state, the player's level, mana, speed and sight play a part, so the value is good
    // for the moment of the call.
    const MonsterType& row = MonsterTypeRow(m->type);
    const int64_t hp = std::max(0, m->maxHitPoints);
    const int64_t pv = MonsterPV(m);
    const int64_t dv = std::max(0, MonsterDV(m) - 10);
    const int64_t attacks = MonsterAttackCount(m);
    const int64_t mn = MonsterMinDamage(m), mx = MonsterMaxDamage(m);
    const int64_t level = m->level;
    const int64_t a = row.parameterA, b = row.parameterB;
    // Parameter A divides below; a type without one counts as 1.
    const int64_t aDiv = std::max<int64_t>(1, a);
    const auto sa = [m](uint32_t bit) { return MonsterHasSpecialAttack(m, bit) != 0; };
    const auto sd = [m](uint32_t bit) { return MonsterSpecialDefense(m, bit) != 0; };
    const auto mind = [m](uint32_t bit) { return MonsterHasMindFlag(m, bit) != 0; };
    const auto spell = [m](uint32_t bit) { return MonsterHasSpell(m, bit) != 0; };

    // With 20 hit points, PV 2, DV 12, one attack of 1 to 6, level 3 and toHit 4 this is 10 + 8 +
    // 2 + 7 + 6 + 8 - 2 = 39, and h becomes 3.
    int64_t g = std::max<int64_t>(1, hp / 2 + 4 * pv + dv + attacks * (mn + mx) + 2 * level + 2 * row.toHit - 2);
    // Doubling before h is taken makes every trait counted in steps of h worth more too; the
    // blessing below adds to g alone.
    if (m->invisibleTimer != 0) g *= 2;
    const int64_t h = std::max<int64_t>(1, g / 10);
    if (m->blessTimer != 0) g += h;

    int64_t v = g;
    if (MonsterHasExtraAbility(m, kAbilityGrows) || (m->flags & kMonsterGrows)) v = g + 8 * h;
    else if (MonsterHasExtraAbility(m, kAbilityGrowsSilently) || (m->flags & kMonsterGrowsSilently)) v = g + 10 * h;

    const int64_t pcl = Player.pcl;
    if (sa(kAttackPoison)) {
        // Parameter B is the strength and A the divisor. With h = 3, B = 8 and A = 3 the second
        // term is 3 * (10 / 3) = 9, which beats the plain strength of 8.
        const int64_t strength = b, step = std::max<int64_t>(1, a);
        v += std::max(strength, h * ((strength + 2) / step));
    }
    if (sa(kAttackDestroysItems)) v += 5 * h;
    // A digger adds 5 even when the player outlevels it; a level above the player's raises this by
    // the difference.
    if (sa(kAttackDigs)) v += std::max<int64_t>(0, level - pcl) + 5;
    if (sa(kAttackParalysingTouch)) v += a / 4 + level;
    if (sa(kAttackAgeingTouch)) v += 2 * a;
    if (sa(kAttackBreath)) v += h * mx / aDiv;
    if (sa(kAttackBreathesEnergies)) v += 5 * h;
    if (sa(kAttackChangesShape)) v += std::max<int64_t>(1, 2 * a - 2 * EffectiveAttribute(kMana));
    if (sa(kAttackSpinsWebs)) v += std::max<int64_t>(1, h);
    if (MonsterIsOfKind(m, kKindConstruct)) v += h;
    if (sa(kAttackSlowingTouch)) v += 4 * level;
    if (MonsterIsOfKind(m, kKindHumanoid)) v += std::max<int64_t>(1, level - pcl);
    if (sa(kAttackCharmingSong)) v += 2 * h;
    if (sa(kAttackSleepingTouch)) v += a + b / 4;
    if (sa(kAttackBlinks)) v += h;
    if (sa(kAttackThief)) v += b / 2;
    if (sa(kAttackSummons)) v += 4 * h;
    if (sa(kAttackDrainsStrength)) v += 2 * a;
    if (sa(kAttackDrainsLife)) v += 2 * b;
    if (sd(kDefenseWorthOneStepPlusFive)) v += h + 5;
    if (sa(kAttackFastRegeneration)) v += std::max<int64_t>(1, a * hp / 5);
    if (sa(kAttackPiercesArmour) || (m->flags & kMonsterPiercesArmour)) v += 8 * h;
    if (sd(kDefensePassesWalls)) v += 6 * h;
    if (sd(kDefenseCrossesWater)) v += h;
    if (sd(kDefenseWorthTwoSteps)) v += 2 * h;
    if (sa(kAttackCorruptingTouch)) v += h * std::max<int64_t>(1, a / 4);
    // Only a real regeneration interval counts: 0 and -1 mean none at all.
    const int64_t interval = row.regenerationInterval;
    // Quicker regeneration is worth more: an interval of 1 adds 4h, one of 5 adds 2h, and 9 adds
    // nothing because 1 / 2 is 0.
    if (interval >= 1 && interval <= 9) v += h * ((10 - interval) / 2);
    if (sd(kDefenseSeesInvisible)) v += 2 * h;
    if (sd(kDefenseUnique)) v += 4 * h;
    if (sd(kDefenseAcidSkin)) v += 4 * h;
    if (sd(kDefenseParalysingSlime)) v += 8 * h;
    if (sd(kDefenseMimic)) v += 4 * h;
    if (sd(kDefenseWorthOneStep)) v += h;
    if (sd(kDefenseDrainsMana)) v += 3 * h;
    if (sa(kAttackDisease)) v += std::max<int64_t>(20, 16 * h / aDiv);
    // The gain is at least 20, however small h is or however large the divisor from parameter A.
    if (sa(kAttackConfusingTouch)) v += std::max<int64_t>(20, h * std::max<int64_t>(b / 3, 1) / aDiv);
    for (uint32_t bit : {kDefenseImmuneFire, kDefenseImmuneElectricity, kDefenseImmuneAcid, kDefenseImmuneCold})
        if (sd(bit)) v += 4 * h;
    if (sd(kDefenseBadLuck)) v += 6 * h;
    if (sd(kDefenseImmunePetrification)) v += h;
    if (sa(kAttackMissiles)) v += mx;
    if (sa(kAttackDisarms)) v += (h * a) / 8;
    if (sd(kDefenseSeesInDark)) v += h;

    static constexpr uint32_t kRangeTiers[] = {kKindRange1, kKindRange2, kKindRange3, kKindRange4, kKindRange5,
                                               kKindRange6, kKindRange8, kKindRange10, kKindRange12};
    static constexpr int kRangeSteps[] = {1, 2, 3, 4, 5, 6, 8, 10, 12};
    // The first matching tier ends the search, so a monster with several bits is paid for the
    // lowest. Both arrays run in parallel, and the 9 must follow if a tier is added.
    for (int i = 0; i < 9; ++i)
        if (MonsterIsOfKind(m, kRangeTiers[i])) {
            v += kRangeSteps[i] * h;
            break;
        }
    static constexpr uint32_t kBreathTiers[] = {kKindBreath1, kKindBreath2, kKindBreath3,
                                                kKindBreath4, kKindBreath6, kKindBreath8};
    static constexpr int kBreathSteps[] = {1, 2, 4, 8, 16, 32};
    // Works like the range tiers, but from the second on the steps double: 4, 8, 16 and 32 times
    // h.
    for (int i = 0; i < 6; ++i)
        if (MonsterIsOfKind(m, kBreathTiers[i])) {
            v += kBreathSteps[i] * h;
            break;
        }

    // Weaknesses are gathered in tenths and applied at the very end. All four together leave 1
    // tenth, so they cannot bring the value down to nothing.
    int64_t w = 10;
    if (sd(kDefenseVulnerableFire)) w -= 3;
    if (sd(kDefenseVulnerableElectricity)) w -= 3;
    if (sd(kDefenseVulnerableCold)) w -= 2;
    if (sd(kDefenseVulnerableAcid)) w -= 1;

    // Quarters what has been gathered so far; the bonuses for mind and spells that follow are
    // added in full.
    if (sa(kAttackDiesAfterSting)) v /= 4;

    const int64_t third = h / 3;
    // The first matching bit decides, and the lowest tier costs points. For h below 3 the third is
    // 0, so all but the last tier change nothing.
    if (mind(kMindTrack20)) v -= third;
    else if (mind(kMindTrack70)) v += third;
    else if (mind(kMindTrack90)) v += 2 * third;
    else if (mind(kMindTrack98)) v += 4 * third;
    else if (mind(kMindTrack100)) v += 2 * h;
    if (mind(kMindIntel75)) v += h / 2;
    else if (mind(kMindIntel90)) v += h;
    else if (mind(kMindIntel100)) v += 2 * h;
    if (mind(kMindOpensDoors)) v += h / 4;
    if (mind(kMindBreaksDoors)) v += h / 2;
    if (mind(kMindFearless)) v += h;
    if (mind(kMindUnpushable)) v += h / 4;

    if (spell(kSpellTeleportOther)) v += h / 4;
    if (spell(kSpellWeakness)) v += 2 * h;
    if (spell(kSpellCurse)) v += h;
    if (spell(kSpellLightning)) v += h / 2;
    if (spell(kSpellFrostBolt)) v += h;
    if (spell(kSpellMagicMissile)) v += h;
    if (spell(kSpellMindAttack)) v += h / 2;
    if (spell(kSpellMagicBlast)) v += h;
    if (spell(kSpellEnergyRay)) v += 3 * h;
    if (spell(kSpellInvisibility) && !PlayerSeesInvisible()) v += h;
    if (spell(kSpellHealing)) v += h / 2;
    if (spell(kSpellFullHealing)) v += 2 * h;

    if (m->slowTimer != 0) v /= 2;
    // Resistance works as a percentage on top: 200 with a resistance of 50 becomes 300.
    v += v * row.resistance / 100;

    // The value doubles for each limit passed: 120 hit points pass 49 and 99 and give 4 times the
    // value, 400 pass all six and give 64 times.
    for (int64_t limit : {49, 99, 149, 199, 299, 399})
        if (hp > limit) v *= 2;
    if (sa(kAttackDeadlySong)) v *= 4;
    if (m->type == kMonsterGorgon || m->type == kMonsterRoaringBeast) v *= 2;
    if (sa(kAttackBreeds)) v *= 2;
    // Far above any value that fits the result, and low enough that the speed
    // factor below cannot overflow.
    v = std::clamp<int64_t>(v, 0, int64_t{1} << 40);

    // Both speeds are held to at least 1, which keeps the divisor below from being 0.
    const int64_t monsterSpeed = std::max(1, MonsterSpeed(m));
    const int64_t playerSpeed = std::max(1, PlayerSpeed());
    const int64_t kills = std::max(0, PlayerKillsOfType(m->type));
    // At equal speeds the value gains a quarter, then come the tenths of w and the repeated kills,
    // which cost a share for every 30. With v = 400, speeds of 100, w = 7 and 45 kills: 500, then
    // 350, then 175.
    const int64_t value = ((v * 5 * monsterSpeed) / (playerSpeed * 4)) * w / 10 / (kills / 30 + 1);
    return Clamp32(std::clamp<int64_t>(value, 1, INT32_MAX));
}

// Adds three tenths, rounded down: 48 becomes 62. The product is formed in 64 bits because a value
// near INT32_MAX would overflow before the division.
int32_t MonsterKillExperience(const Monster* m) {
    return Clamp32(std::max<int64_t>(1, static_cast<int64_t>(MonsterExperienceValue(m)) * 13 / 10));
}

int32_t MonsterKillExperienceAt(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("No monster worth any experience is available!");
    return MonsterKillExperience(m);
}

// ---- Consequences ----

void MonsterDeathSideEffects(const Monster* m, Source source) {
    // Runs for deaths and petrifications whoever caused them, whereas MonsterDeathSpecials is
    // called for the kills of the player, his companions and for lost followers. State that must
    // change however the monster dies belongs here.
    switch (m->type) {
        case kMonsterNecromancerMaster: NecromancerSlain() = 1; break;
        case kMonsterDeadBerserker: BerserkerSlain() = 1; break;
        case kMonsterMadCarpenter: CarpenterState() = kCarpenterSlain; break;
        case kMonsterBlackDruid: BlackDruidState() = kBlackDruidSlain; break;
        default: break;
    }
    if (IsSpiritQuestFulfilled()) Player.SpiritQuestState = kSpiritQuestFulfilled;
    if (IsOgreQuestActive() && (m->flags & kMonsterQuestTribe)) {
        const int32_t left = Player.OgresLeft;
        Player.OgresLeft = SaturatingAdd(left, -1);
        // The quest is announced at the step from 1 to 0; further deaths take the count below zero
        // without announcing it again.
        if (left == 1) AnnounceQuestSolved();
    }
    const int lt = CurrentLevelType();
    if (lt == kLevelTypeDwarvenTown || lt == kLevelTypeVillage || lt == kLevelTypeBanditTown)
        MonsterAttackedAlarm(m, source);
}

void MonsterDeathSpecials(const Monster* m, bool byPlayer) {
    // With byPlayer false, as for a companion's kill, several alignment changes shrink: 250
    // becomes 10 for kMonsterMafiaBoss. Some cases repeat a state set by MonsterDeathSideEffects,
    // which does no harm because they store the same value.
    switch (m->type) {
        case kMonsterGreatWaterDragon: GreatWaterDragonSlain() = 1; break;
        case kMonsterMadCarpenter:
            CarpenterState() = kCarpenterSlain;
            if (byPlayer) ChangeAlignment(50);
            break;
        case kMonsterBlackDruid:
            BlackDruidState() = kBlackDruidSlain;
            if (AlignmentBand() == kAlignmentLawful) ChangeAlignment(250);
            else if (AlignmentBand() == kAlignmentNeutral) DriftAlignmentTowardNeutral(250);
            break;
        case kMonsterVillageDruid: DruidSlain() = 1; break;
        case kMonsterDwarfElder: ElderSlain() = 1; break;
        case kMonsterGreatBlackUnicorn:
            if (Player.UnicornQuest == kUnicornQuestGladeKnown || Player.UnicornQuest == kUnicornQuestBlackUnicornsTask)
                Player.UnicornQuest = kUnicornQuestBlackUnicornSlain;
            break;
        case kMonsterGreatWhiteUnicorn:
            Player.UnicornQuest = Player.UnicornQuest == kUnicornQuestBlackUnicornsTask ? kUnicornQuestWhiteSlainOnTask
                                                                              : kUnicornQuestWhiteUnicornSlain;
            break;
        // Nine bytes of both names are compared, so each must have at least that many to read; any
        // difference after them is ignored.
        case kMonsterThievesLeader:
            // Only the head of the guild counts, known by the name his level gave him.
            if ((m->flags & kMonsterNamed) && std::memcmp(m->personalName, ThievesLeaderName(), 9) == 0) {
                if (byPlayer) {
                    PrintYouMessage("have killed the head of the thieves' guild: you are its new head now.");
                    PrintMessage("Congratulations!");
                } else {
                    PrintYouMessage("feel that it is time to become the new head of the thieves' guild.");
                }
                Player.ThievesGuildState = kThievesGuildHeadSlain;
            }
            break;
        case kMonsterMafiaBoss:
            ChangeAlignment(byPlayer ? 250 : 10);
            // The state moves on from kBountyGiven alone, so a death before the task was given or
            // after it was settled leaves it as it is.
            if (SheriffQuest() == kBountyGiven) SheriffQuest() = kBountyTargetDied;
            break;
        case kMonsterMadDoctor: ChangeAlignment(byPlayer ? 500 : 20); break;
        case kMonsterSheriff:
            ChangeAlignment(byPlayer ? -500 : -50);
            if (MafiaSheriffQuest() == kBountyGiven) MafiaSheriffQuest() = kBountyTargetDied;
            break;
        case kMonsterCaveHealer:
            ChangeAlignment(byPlayer ? -1000 : -200);
            if (MafiaHealerQuest() == kBountyGiven) MafiaHealerQuest() = kBountyTargetDied;
            break;
        case kMonsterMummyKing: MummyKingSlain() = 1; break;
        default:
            if (IsDemonQuestActive() && (m->flags & kMonsterQuestTribe)) AnnounceQuestSolved();
            break;
    }
}

namespace {

// Whom roused monsters turn on: the monster the harm came from, else the player.
int32_t AlarmTarget(Source source) { return source.IsMonster() ? source.monsterId : kTargetPlayer; }

// Such a monster is passed over by the alarms that use this test, so it keeps its present
// opponent.
bool IsAttackingBoth(const Monster* p) { return p->goal == kGoalAttack && p->tactic == kTacticAttack; }

template <class Visit>
void ForEachMonsterOnMap(Visit visit) {
    // The visitor gets the live records square by square. It must not move monsters, since one
    // moved to a later square would be visited again.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (Monster* p = MonsterMapAt(x, y)) visit(p);
}

bool OfTypes(int32_t type, std::initializer_list<int32_t> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Both ends belong to the range. The folk tests below use it on type numbers, so a new type
// numbered between two ends joins that group without further notice.
bool InRange(int32_t type, int32_t first, int32_t last) { return type >= first && type <= last; }

// A fellow of the attacked one takes its side: against a monster attacker
// (unless it is that monster), or against the player, who from now on counts
// its death as the death of an innocent.
void JoinTheFight(Monster* p, Source source) {
    if (source.IsMonster()) {
        if (p->id != source.monsterId) RouseMonsterAgainst(p, source.monsterId);
        return;
    }
    RouseMonsterAgainst(p, kTargetPlayer);
    p->flags |= kMonsterInnocent;
}

void AlarmSounds(bool anyRoused) {
    if (anyRoused && !IsDeaf()) PrintMessage("An alarm sounds!");
}

bool IsVillageFolk(int32_t type) {
    return type == kMonsterShopkeeper || InRange(type, kMonsterFarmer, kMonsterVillageDruid) ||
           OfTypes(type, {kMonsterWaterDragonling, kMonsterVillageIdiot, kMonsterVillageHeadman, kMonsterSheriff,
                          kMonsterVillageCarpenter, kMonsterLittleGirl, kMonsterLapdog, kMonsterOldSage});
}

bool IsDwarfTownFolk(int32_t type) {
    return type == kMonsterTownDwarf || InRange(type, kMonsterTownGuard, kMonsterDwarfElder) ||
           type == kMonsterInnkeeper || type == kMonsterDwarfSmith || type == kMonsterEliteDwarfGuard;
}

// The dwarf-town folk who come to help; the children do not.
bool IsDwarfTownHelper(int32_t type) { return IsDwarfTownFolk(type) && type != kMonsterDwarfChild; }
// The shopkeeper alarms the town when harmed but is not among the helpers; he is turned hostile by
// a call of his own.
bool IsDwarfTownGroup(int32_t type) { return IsDwarfTownFolk(type) || type == kMonsterShopkeeper; }

}  // namespace

void MonsterAttackedAlarm(const Monster* m, Source source) {
    // Harm that nobody caused (poison or bleeding of no one's doing) raises no alarm.
    if (source.kind == SourceKind::Nobody) return;
    // The blocks below are independent and not alternatives: a kMonsterShopkeeper harmed in the
    // village passes through both his own line and the village block. The record may be that of a
    // dead monster, as MonsterDeathSideEffects calls this too.
    const int lt = CurrentLevelType();
    const int32_t type = m->type;
    const bool unique = IsUnique(m);

    if (OfTypes(type, {kMonsterDoppelganger, kMonsterDoppelgangerPrince, kMonsterAssassin, kMonsterKiller,
                       kMonsterAssassinKing}) &&
        lt == kLevelTypeAssassinsGuild) {
        bool roused = false;
        ForEachMonsterOnMap([&](Monster* p) {
            if ((p->attitude != kAttitudeAmbushing && p->attitude != kAttitudePeaceful) || IsAttackingBoth(p)) return;
            // An ambusher has to change attitude before it is roused; a peaceful one goes straight
            // to the rousing.
            if (p->attitude == kAttitudeAmbushing) p->attitude = kAttitudeAggravated;
            RouseMonsterAgainst(p, AlarmTarget(source));
            roused = true;
        });
        AlarmSounds(roused);
    }
    // The hit points keep a dead keeper, reported by MonsterDeathSideEffects, from being turned
    // hostile.
    if (type == kMonsterShopkeeper && m->hitPoints > 0) ShopkeeperTurnsHostile();
    // A victim already on the attack raises no new alarm.
    if (IsVillageFolk(type) && lt == kLevelTypeVillage && m->tactic != kTacticAttack) {
        ForEachMonsterOnMap([&](Monster* p) {
            if (IsHostileAttitude(p->attitude) || p->attitude == kAttitudeCompanion) return;
            if (OfTypes(p->type, {kMonsterVillageChild, kMonsterHousewife, kMonsterLittleGirl}) && !OneIn(10)) return;
            // For an ordinary victim 7 in 8 join in, and after the roll above fewer than 1 in 11
            // of the children and the other types named there. A unique victim brings everyone who
            // got past the tests.
            if (unique || Random(8) != 0) JoinTheFight(p, source);
        });
    }
    if (IsDwarfTownGroup(type) && lt == kLevelTypeDwarvenTown) {
        if (unique)
            ForEachMonsterOnMap([&](Monster* p) {
                if (IsDwarfTownHelper(p->type) && p->tactic != kTacticAttack) JoinTheFight(p, source);
            });
        // The town is marked as alarmed for any victim of the group, unique or not, but the harm
        // must be laid to the hero.
        if (LaidToHero(source)) {
            CurrentLevelRecord().TownAlarmed = 1;
            ShopkeeperTurnsHostile();
        }
    }
    if ((type == kMonsterCasinoGuard || type == kMonsterCasinoDoorman) && lt == kLevelTypeCasino) {
        bool roused = false;
        ForEachMonsterOnMap([&](Monster* p) {
            if ((p->type != kMonsterCasinoGuard && p->type != kMonsterCasinoDoorman) || IsAttackingBoth(p)) return;
            RouseMonsterAgainst(p, AlarmTarget(source));
            roused = true;
        });
        AlarmSounds(roused);
        if (IsShopOpen()) ShopkeeperTurnsHostile();
    }
    if (type == kMonsterMafiaBoss || type == kMonsterBouncer) {
        ForEachMonsterOnMap([&](Monster* p) {
            // The gang joins without a roll. Bystanders come 1 time in 3, and companions and the
            // four types named below stay out of it.
            const bool gang = p->type == kMonsterMafiaBoss || p->type == kMonsterBouncer;
            if (!gang) {
                if (p->attitude == kAttitudeCompanion) return;
                if (OfTypes(p->type, {kMonsterShopkeeper, kMonsterThievesLeader, kMonsterSheriff, kMonsterMadDoctor}))
                    return;
                if (!OneIn(3)) return;
            }
            if (source.IsMonster()) {
                // The attacker is itself on the map and gets visited, so the id test keeps it from
                // being set against itself.
                if (p->id != source.monsterId) RouseMonsterAgainst(p, source.monsterId);
            } else {
                ProvokeMonster(p);
            }
        });
    }
}

void AlignmentForHarmingMonster(const Monster* m, bool strong) {
    // Either flag stops a second reward for the same monster. They are read here and not set, so
    // marking the monster is up to the caller and has to come after this call.
    if (m->flags2 & (kMonster2HarmedByPlayer | kMonster2HarmedByPlayerToo)) return;
    ChangeAlignment(strong ? 300 : 100);
    HarmedForHealer() = 1;
}

}  // namespace varn
