/*
 * Decides whether the hero's readied missile can be shot or thrown, how far and how well, and
 * carries one item along its line until it strikes, lands, comes back or breaks. FireMissile
 * drives a shot: GetMissileRange checks the equipment, a target is chosen, SplitOffMissile takes
 * one item out of the slot, and FlyMissile walks the line. On a monster's square
 * MissileMeetsMonster rolls the hit and MissileStrikes the damage; afterwards ReturnToHero or
 * LandMissile disposes of the item. The steps share Player, whose ActionTookTime is cleared when a
 * shot is called off, and the two missile slots of the body. A null launcher means a throw by
 * hand.
 */
#include "player/firing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/config.h"
#include "core/core_services.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/line_walker.h"
#include "dungeon/lines.h"
#include "dungeon/map_colors.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "magic/bolts.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "monsters/game_clock.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "monsters/monsters_services.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"
#include "world/gifts.h"
#include "world/shops.h"

namespace varn {

namespace {

// ---- The numbers of the rules ----

// Thrown base range: 3 and the Strength terms, quartered about these pivots.
constexpr int kThrownRangeBase = 3;
// Strength 9 to 15 changes nothing: the penalty starts at 8 and the bonus at 16, because
// quartering rounds down. The same pair also serves the Dexterity term of the to-hit value and the
// Strength term of the damage bonus.
constexpr int kStrengthHigh = 12, kStrengthLow = 9;
constexpr int kWeightPerRangeSquare = 50;
constexpr int kBoomerangDexterity = 15;  // above: the known boomerang flies 2 farther
constexpr int kBoomerangRangeBonus = 2;
constexpr int kArtifactMissileRange = 5;
// Class bonuses to the range.
constexpr int kRangerRangeBonus = 4;
constexpr int kMerchantMoneyRangeDivisor = 10;
// An Archery check against this lengthens a launched shot.
constexpr int kArcheryRangeDifficulty = 250;
constexpr int kArcheryRangeDivisor = 20;
// To-hit and damage.
constexpr int kTinyTargetPenalty = 8, kSmallTargetPenalty = 4, kUnseenTargetPenalty = 4;
// In this room PlayerMissileToHit takes the lower of the value less 8 and a third of it.
constexpr int kRoomFeatureHardAim = 27;  // the room where missiles go astray
constexpr int kDamageRingsBonusCap = 6;
// Archers: the action-cost parts of a shot, and the chance in 100 that a
// piercing shot adds the monster's PV to the damage.
constexpr int kArcherQuickCost = 600;
// FlyMissile adds one of these two through AddActionCost, on top of the weapon skill cost that
// FireMissile has already charged.
constexpr int kArcherFastCost = 800;
constexpr int kArcherPiercingChance = 20;
// Critical hits (a blow's Find Weakness check is easier).
constexpr int kMissileFindWeaknessDifficulty = 1000;
// The chance is 1 in (20 less good luck plus bad luck), but the divisor stays at 5 or more, so
// luck alone gives at best 1 in 5.
constexpr int kCriticalChanceBase = 20, kCriticalChanceMin = 5;
// Thrown items train their own skill when it is a throwing skill.
constexpr int kFirstThrowingSkill = kWeaponSkillThrownAxes;
constexpr int kLastThrowingSkill = kWeaponSkillThrownSpears;
// TrainShot compares skill numbers with this, so it depends on the order in which the skills are
// numbered: a hand-thrown item whose own skill lies above crossbows trains that skill directly.
constexpr int kOwnThrowingSkillAbove = kWeaponSkillCrossbows;
// The chance of a wounded monster to bleed, 1 in this.
constexpr int kBleedChance = 20;
// Returning missiles come back 3 in 4 from a monster.
constexpr int kReturnChance = 4;
constexpr int kCatchDice = 20;
constexpr int kHearingDice = 20, kAngryCryDice = 30;
// Doors smashed by heavy things, and what the shop asks for one.
constexpr int kDoorSmashStrengthBonus = 20;
constexpr int kSmasherShatterChance = 10;
constexpr int32_t kBrokenShopDoorPrice = 2000;
// Heavier than this: a thud on landing, a crack on breaking.
constexpr int kHeavyItemWeight = 2;
// The hunter's bow: a d100 at most this by blessing leaves a corpse.
constexpr int kHuntersBowCorpse[3] = {2, 20, 40};
// Monsters of these kinds get no roll for the hunter's bow's certain corpse; KillMonsterAt is then
// called with Corpse::ByChance.
constexpr uint32_t kNoCorpseKinds = kKindChaos | kKindDemon | kKindElemental | kKindConstruct | kKindUndead;
constexpr uint32_t kBlessedMissileKinds = kKindDemon | kKindUndead;
constexpr int kListeningExplosionDifficulty = 150;
// Reloading costs this part of an action.
constexpr int32_t kReloadCost = 2000;
// The useless potion's reward when no artifact is left.
constexpr const char* kRewardItemsDice = "3d3";
// Breaking: a missile or potion survives 1 in N... by type; artifacts always.
constexpr int kPerceptionSaveDice = 80, kPerceptionSaveCap = 50;

// One roll of Random(of) < saved; a stone with 3 of 4 survives that roll three times in four.
struct SurvivalChance {
    int32_t type;
    int saved;  // out of `of`
    int of;
};
// A type without a row gets no roll from this table but still has the other chances in Survives.
// The whole scurgar family uses the drakish row.
constexpr SurvivalChance kSurvival[] = {
    {kItemStone, 3, 4},          {kItemBoulder, 99, 100},         {kItemThrowingClub, 7, 8},
    {kItemBoomerang, 19, 20},    {kItemThrowingKnife, 29, 30},    {kItemHeavyThrowingClub, 11, 12},
    {kItemCurvedThrowingClub, 9, 10}, {kItemKnobbedThrowingClub, 15, 16}, {kItemDrakishScurgar, 23, 24},
};

// Thrown, these count for the thrown rocks skill, whatever skill they use in the hand.
constexpr int32_t kClubTypes[] = {kItemClub,       kItemHeavyClub, kItemThrowingClub,      kItemKnobbedClub,
                                  kItemOakheartCudgel, kItemBoneClub, kItemHeavyBoneClub, kItemWarClub,
                                  kItemSpikedClub, kItemHeavyThrowingClub, kItemCurvedThrowingClub,
                                  kItemKnobbedThrowingClub};
// A spear-like item missing from this list keeps its own melee skill when thrown, and so gets no
// throwing bonus from ThrownWeaponSkill.
constexpr int32_t kThrownSpearTypes[] = {kItemSpear,      kItemShortSpear,   kItemMithrilSpear, kItemAdamantSpear,
                                         kItemSpearOfTheFirstHunt, kItemOrcishSpear, kItemWarTrident,
                                         kItemRunedTrident, kItemHeavySpear, kItemBoarSpear, kItemRedRoosterTrident};

// Launchers: the range is a fixed part and a share of Strength (0 none).
struct LauncherRange {
    int32_t type;
    // 0 means that Strength has no say, as with the crossbows here; LauncherBaseRange tests for it
    // before dividing.
    int strengthDivisor;
    int fixed;
};
// A launcher type needs a row here to be shot at all, since LauncherBaseRange ends in a fatal
// error for a type it does not find.
constexpr LauncherRange kLaunchers[] = {
    {kItemSmallCrossbow, 0, 3},          {kItemShortBow, 8, 2},           {kItemSling, 16, 3},
    {kItemLightCrossbow, 0, 6},          {kItemLongBow, 8, 5},            {kItemHeavyCrossbow, 0, 9},
    {kItemAccurateLightCrossbow, 0, 9},  {kItemElvenLongBow, 8, 7},       {kItemSiegeCrossbow, 0, 18},
    {kItemAccurateShortBow, 8, 6},       {kItemHuntersBow, 8, 6},         {kItemAccurateLongBow, 8, 9},
    {kItemAccurateHeavyCrossbow, 0, 12}, {kItemAccurateSling, 16, 5},     {kItemLongRangeSling, 16, 10},
    {kItemGiantSlayingSling, 16, 10},
};

template <size_t N>
bool IsOneOf(int32_t type, const int32_t (&types)[N]) {
    return std::find(std::begin(types), std::end(types), type) != std::end(types);
}

// Rounded down also below zero, as the Strength terms need.
int Quartered(int a) { return a >= 0 ? a / 4 : -((-a + 3) / 4); }

// Narrows a 64-bit sum to half the int range, which leaves the callers room to add a tactics
// modifier or a die size to the result without overflow.
int Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

bool IsSmallBolt(const Item* m) { return m->id == kItemDarkElvenBolt || m->id == kItemSmallBolt; }
bool IsSlingAmmunition(const Item* m) {
    // The range test relies on the sling bullets from lead to heavy having consecutive item ids;
    // the mithril one lies outside it and is named separately.
    return m->id == kItemStone || ItemClass(m) == kClassGem ||
           (m->id >= kItemLeadSlingBullet && m->id <= kItemHeavySlingBullet) || m->id == kItemMithrilSlingBullet;
}
bool IsScurgar(int32_t type) {
    return type == kItemDrakishScurgar || (type >= kItemScurgar && type <= kItemAdamantScurgar);
}
// Holds only for a throw by hand: with a launcher passed in, gold gets no merchant bonus. Range,
// to-hit, damage and the choice between gift and attack all ask this one test.
bool MerchantThrowsMoney(const Item* launcher, const Item* missile) {
    return launcher == nullptr && Player.pcc == kMerchant && missile != nullptr && missile->id == kItemGold;
}
bool IsArcher() { return Player.pcc == kArcher; }
bool IsPlayerSquare(int x, int y) { return x == Player.pcx && y == Player.pcy; }
bool CanHear() { return !IsDeaf(); }

// What a shot is launched with: the launcher, unless the missile is a
// potion, which is always thrown by hand.
const Item* LauncherFor(const Item* missile) {
    const Item* launcher = ItemAtBodyPart(kSlotMissileWeapon);
    if (missile != nullptr && ItemClass(missile) == kClassPotion) return nullptr;
    return launcher;
}

// Adds the fixed squares and the Strength share, rounded down. A long bow at Strength 20 gives 5 +
// 20 / 8 = 7, while a heavy crossbow gives 9 at any Strength.
int LauncherBaseRange(const Item* launcher) {
    for (const LauncherRange& l : kLaunchers) {
        if (l.type != launcher->id) continue;
        const int strength = EffectiveAttribute(kStrength);
        return l.fixed + (l.strengthDivisor > 0 ? strength / l.strengthDivisor : 0);
    }
    FatalError("Shooting with an unknown missile weapon (%d).", launcher->id);
}

// Returns false so that a check can leave GetMissileRange in one statement. A refused shot costs
// no time, while a mere query leaves ActionTookTime alone.
bool Refuse(int firing, int quiet, const char* text) {
    if (!quiet) PrintMessage("%s", text);
    if (firing) Player.ActionTookTime = 0;
    return false;
}

// Draws the missile on the square, on the highlight background.
void DrawMissile(int x, int y, char glyph, int colour) {
    // With nothing shown there is no delay and no mark, so squares where the glyph cannot be drawn
    // do not slow the flight.
    if (!ShowFlyingGlyph(x, y, glyph, colour)) return;
    AnimationDelay();
    MarkSquare(x, y);
}

void Aggravate(Monster* m) {
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
}

bool SlaysMonster(const Item* item, const Monster* m) { return item != nullptr && WeaponSlaysMonster(item, m); }

// The hero's marks for a shot that hit.
void TrainShot(const Item* launcher, const Item* missile, Monster* m, bool critical) {
    // A critical hit gives two marks instead of one. The launcher's skill is trained when there is
    // one, otherwise the thrown item's, and extraBase is the monster's strength that may earn
    // further marks.
    const int marks = critical ? 2 : 1;
    int skill = kWeaponSkillNone;
    int extraBase = 0;
    if (launcher != nullptr) {
        skill = WeaponSkillAtBodyPart(kSlotMissileWeapon);
        extraBase = MonsterPowerLevel(m);
    } else if (TypeWeaponSkill(missile->id) > kOwnThrowingSkillAbove) {
        skill = TypeWeaponSkill(missile->id);
        extraBase = MonsterPowerLevel(m);
    } else {
        skill = ThrownWeaponSkill(missile);
        // A thrown item with no throwing skill of its own trains nothing, not even the basic mark.
        if (skill < kFirstThrowingSkill || skill > kLastThrowingSkill) return;
        extraBase = MonsterTypeLevel(m->type);
    }
    if (skill < 0) return;
    TrainWeaponSkillBy(m, skill, marks);
    // Monsters above the hero's level teach more: a base of 20 against level 8 adds 12 / 5 + 1 = 3
    // marks.
    if (extraBase > Player.pcl) TrainWeaponSkillBy(m, skill, (extraBase - Player.pcl) / 5 + 1);
}

// The tests run from certain to unlikely and stop at the first success: a slaying launcher or
// missile is critical without a roll, then comes the luck roll, then the hard Find Weakness check.
bool IsCritical(const Item* launcher, const Item* missile, const Monster* m) {
    if (SlaysMonster(launcher, m) || SlaysMonster(missile, m)) return true;
    if (Random(std::max(kCriticalChanceMin, kCriticalChanceBase - LuckRoll() + BadLuckRoll())) == 0) return true;
    return SkillCheckAgainst(kSkillFindWeakness, kMissileFindWeaknessDifficulty) != 0;
}

void PoisonFrom(Monster* m, const char* damage) {
    PoisonMonster(m, RollDice("2d4+2"), RollDice("%s", damage));
    SetMonsterFlag(m, kMonsterHarmedByPlayer);
}

// Only missiles and missile weapons pass their poison on; a poisoned item of another class, thrown
// by hand, has no such effect here.
bool IsPoisonCarrier(const Item* item) {
    const int32_t c = ItemClass(item);
    return item->is_poisoned > 0 && (c == kClassMissile || c == kClassMissileWeapon);
}

// The kill of a monster by a missile: messages, credit, the hunter's corpse.
void MissileKills(const Item* launcher, Item* missile, Monster* m, int x, int y, int damage) {
    // Visibility is taken before the monster is credited and removed, since the wording depends on
    // how it stood when struck.
    const bool visible = IsMonsterVisible(m);
    if (visible) {
        const bool lifeless = MonsterIsOfKind(m, kKindLifelessMask) != 0;
        // The stronger verb needs damage of at least twice the full hit points, counted before the
        // PV is taken off; 40 against a maximum of 20 is enough. The product is 64-bit so that
        // large hit points cannot overflow it.
        if (damage >= 2 * static_cast<int64_t>(m->maxHitPoints))
            PrintYouMessage("%s %s!", lifeless ? "smash" : "slay", MonsterName(m));
        else
            PrintYouMessage("%s %s.", lifeless ? "destroy" : "kill", MonsterName(m));
    } else if (CanHear()) {
        PrintYouMessage("hear a thud.");
    } else {
        PrintYouMessage("feel relieved somehow.");
    }
    // The kind tests below still read the monster, so KillMonsterAt has to stay after them, and m
    // is not used once it has run.
    PlayerKillsMonster(m);
    bool corpse = false;
    if (launcher != nullptr && launcher->id == kItemHuntersBow && MonsterIsOfKind(m, kNoCorpseKinds) == 0) {
        // The status becomes an index into the three chances, and the clamp keeps it inside the
        // table. An animal needs only the d100 roll; other kinds must also pass a 1 in 3, so 40 in
        // 100 becomes about 13.
        const int status = std::clamp<int32_t>(launcher->status, kStatusCursed, kStatusBlessed);
        if (1 + Random(100) <= kHuntersBowCorpse[status] && (MonsterIsOfKind(m, kKindAnimal) != 0 || Random(3) == 0))
            corpse = true;
    }
    KillMonsterAt(x, y, Source::Hero(), corpse ? Corpse::Certain : Corpse::ByChance);
    // A fatal hit uses up one dose of poison here; a wound that is survived uses its dose in
    // MissileStrikes.
    if (missile->is_poisoned > 0 && IsPoisonCarrier(missile)) --missile->is_poisoned;
}

// The hit of a missile on the monster; the monster may die of it.
void MissileStrikes(const Item* launcher, Item* missile, Monster* m, int x, int y, int factor) {
    // The critical roll comes first because both the training and the damage depend on it.
    // Training is given even when the PV then stops the whole blow.
    const bool critical = IsCritical(launcher, missile, m);
    TrainShot(launcher, missile, m, critical);
    MonsterAttackedAlarm(m, Source::Hero());
    const bool visible = IsMonsterVisible(m);
    // A monster that is in view but unseen gets neither message. Out of view, the hero may hear
    // the cry through a Perception roll or, failing that, a Listening check.
    if (IsInView(x, y) && visible) {
        if (critical)
            PrintYouMessage("hit %s exactly!", MonsterName(m));
        else
            PrintYouMessage("hit %s.", MonsterName(m));
    } else if (!IsInView(x, y) && CanHear() &&
               (Random(kAngryCryDice) < EffectiveAttribute(kPerception) || SkillCheck(kSkillListening))) {
        PrintYouMessage("hear an angry cry.");
    }
    // The order of the steps matters, as each works on the result of the last: status, critical,
    // piercing, loss of force, then PV. A roll of 10 from a blessed missile against an undead
    // becomes 15, a triple critical makes it 45, a force of 80 leaves 36, and a PV of 6 lets 30
    // through.
    int64_t d = PlayerMissileDamage(launcher, missile);
    if (MonsterIsOfKind(m, kBlessedMissileKinds) != 0) {
        if (missile->status == kStatusBlessed) d = d * 3 / 2;
        else if (missile->status == kStatusCursed) d /= 2;
    }
    if (critical) {
        // A slaying launcher multiplies by 3 to 6, anything else by 2 to 5; a slaying missile adds
        // one more, so the factor lies between 2 and 7.
        int times = SlaysMonster(launcher, m) ? 3 + Random(4) : 2 + Random(4);
        if (SlaysMonster(missile, m)) ++times;
        d *= times;
    }
    const int pv = MonsterPV(m);
    // The PV is added before the force is applied, so it cancels the monster's armour in full only
    // while the missile still flies at full force.
    if (ClassRuleHolds(ClassRule::ArcherPiercing) && Random(100) < kArcherPiercingChance) d += pv;
    d = d * factor / 100;
    const int damage = Clamp(d);
    // Damage equal to the PV does no harm. The return comes before the poison and the bleeding, so
    // a stopped missile keeps its dose.
    if (damage <= pv) {
        if (visible) PrintMessage("%s is not hurt.", MonsterNameCapitalised(m));
        return;
    }
    RecordMonsterPV(m, pv);
    NoteCriticalWound(m);
    m->hitPoints -= damage - pv;
    // Noted once, before the dose count changes, so that the later branch acts on the state the
    // missile arrived in.
    const bool poisoned = IsPoisonCarrier(missile);
    if (poisoned) PoisonFrom(m, "2d2");
    if (m->hitPoints > 0) {
        if (visible) PrintMessage("%s is %s.", MonsterNameCapitalised(m), MonsterWoundStatus(x, y));
        // Lifeless monsters never bleed. The flag is set before BleedMonster, and visibility is
        // asked for again for the message.
        if (Random(kBleedChance) == 0 && MonsterIsOfKind(m, kKindLifelessMask) == 0) {
            SetMonsterFlag(m, kMonsterBleedByPlayer);
            BleedMonster(m, 1);
            if (IsMonsterVisible(m)) PrintMessage("%s bleeds.", MonsterNameCapitalised(m));
        }
        if (poisoned) {
            PoisonFrom(m, "1d2+2");
            if (visible) PrintMessage("%s is poisoned.", MonsterNameCapitalised(m));
            --missile->is_poisoned;
        }
        return;
    }
    // This comes last because the monster may no longer exist afterwards.
    MissileKills(launcher, missile, m, x, y, damage);
}

// A missile meets the monster. Returns the item that flies on (nullptr when
// a monster took it).
Item* MissileMeetsMonster(const Item* launcher, Item* missile, Monster* m, int x, int y, int factor, bool& hit) {
    SetMonsterFlag2(m, kMonster2HarmedByPlayer);
    // An item the monster has a use for is handed over instead of hitting it, and
    // InteractWithMonster decides what, if anything, flies on. A merchant's gold is kept out of
    // this, as it is thrown as a weapon.
    if (CanInteractWith(m, missile) && !MerchantThrowsMoney(launcher, missile)) {
        return InteractWithMonster(m, missile, 1);
    }
    // An invisible hero may give himself away by shooting: the higher the monster's toughness roll
    // against 60, the likelier it can see him from now on.
    if (Random(60) < MonsterToughnessRoll(m) && IsInvisible()) SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
    // The shopkeeper and the monster turn on the hero before the hit is rolled, so a miss angers
    // them just as a hit does.
    if (m->type == kMonsterShopkeeper) ShopkeeperTurnsHostile();
    Aggravate(m);
    SetMonsterFlag(m, kMonsterHitByMissile);
    MonsterAttackedAlarm(m, Source::Hero());
    if (!PlayerMissileHits(launcher, missile, x, y)) {
        // A miss at an unseen invisible monster is reported as hitting nothing, so the message
        // does not betray that one stands there.
        if (IsUnseenInvisibleMonsterAt(x, y))
            PrintMessage("The %s %s nothing.", DescribeItem(missile), ItemNameIsPlural(missile) ? "hit" : "hits");
        else
            PrintYouMessage("miss %s.", MonsterName(m));
        return missile;
    }
    hit = true;
    // The monster may be dead after this, so only the missile is used from here on.
    MissileStrikes(launcher, missile, m, x, y, factor);
    return missile;
}

// The item drops at the hero's feet, or on the square.
void LandAt(int x, int y, Item* item) {
    // The flag is set while the item is still in hand; nothing here touches the item once it has
    // been placed.
    SetItemFlag(item, kItemFlagHandled);
    PlaceItemAt(x, y, item);
}

// A returning missile comes back to the hero, who may catch it.
void ReturnToHero(Item* item) {
    // A hero who cannot see his own square gets no chance to catch it: the item falls at his feet,
    // with a whistle if he can hear.
    if (!IsInView(Player.pcx, Player.pcy)) {
        if (CanHear()) PrintYouMessage("hear a soft whistle.");
        LandAt(Player.pcx, Player.pcy, item);
        return;
    }
    PrintMessage("The %s returns to you.", DescribeItem(item));
    // Dexterity 15 catches in 15 of 20 cases, and 20 or more passes the roll every time; being
    // stunned or confused spoils the catch regardless.
    if (Random(kCatchDice) < EffectiveAttribute(kDexterity) && !IsStunned() && !IsConfused()) {
        Item* stack = ItemAtBodyPart(kSlotMissiles);
        if (stack == nullptr) {
            PrintYouMessage("catch it.");
            AddAttributeTraining(kDexterity);
            PutItemAtBodyPart(kSlotMissiles, item);
            return;
        }
        // The caught item merges into the readied stack and is then deleted, so it must not be
        // used again. The count saturates instead of wrapping round.
        if (ItemsCanStack(stack, item)) {
            PrintYouMessage("catch it.");
            AddAttributeTraining(kDexterity);
            stack->quantity = SaturatingAdd(stack->quantity, item->quantity);
            DeleteItem(item);
            return;
        }
        // Something else was readied meanwhile: the hand that would catch it is full.
    }
    PrintYouMessage("fail to catch it.");
    LandAt(Player.pcx, Player.pcy, item);
}

bool IsClosedOrTrappedDoor(int tile) {
    return tile == kTileLockedDoor || tile == kTileClosedDoor || tile == kTileTrappedDoor ||
           tile == kTileFoundTrapDoor;
}

// Where a landing item comes to rest: the final square, or the one before it
// when that is blocked, off the map or the edge.
void RestingSquare(int x, int y, int lastX, int lastY, int& outX, int& outY) {
    // IsOnMap must stay first, as it keeps the other two tests from reading squares outside the
    // map.
    if (IsOnMap(x, y) && IsPassable(x, y) && TileAt(x, y) != kTileMapEdge) {
        outX = x;
        outY = y;
    } else {
        outX = lastX;
        outY = lastY;
    }
}

// The item gets several separate chances, and one success is enough. Potions are shut out of the
// open-floor chance and the Perception roll. An arrow with no table row, on open floor with
// Perception 20, breaks in 2/3 * 1/3 * 3/4 = 1 case in 6.
bool Survives(const Item* item, bool passable) {
    const bool potion = ItemClass(item) == kClassPotion;
    if (IsArtifact(item)) return true;
    if (!potion && passable && Random(3) == 0) return true;
    if ((ItemHasProperty2(item, kProp2Arrow) || ItemHasProperty2(item, kProp2Bolt)) && Random(3) < 2) return true;
    int32_t type = item->id;
    // Maps the scurgar variants onto the one row the table has for them.
    if (IsScurgar(type)) type = kItemDrakishScurgar;
    for (const SurvivalChance& s : kSurvival)
        if (s.type == type && Random(s.of) < s.saved) return true;
    // The cap holds this last chance at 50 in 80 even for a higher Perception.
    return !potion && Random(kPerceptionSaveDice) < std::min(kPerceptionSaveCap, EffectiveAttribute(kPerception));
}

void CrystalBursts(int x, int y, Item* crystal) {
    if (IsInView(x, y))
        PrintMessage("The %s explodes!", DescribeItem(crystal));
    else if (CanHear() && SkillCheckAgainst(kSkillListening, kListeningExplosionDifficulty))
        PrintYouMessage("hear an explosion.");
    // The message above still needs the crystal for its name. The blast takes its radius and dice
    // from constants, so the crystal can go first.
    DeleteItem(crystal);
    ExplodeBall(x, y, kBallByNobody, kCrystalRadius, RollDice("%s", kCrystalDice), 1, Element::Fire, Source::Hero());
}

// The item that flew and did not come back: it lies, smashes a door, bursts
// or breaks.
void LandMissile(Item* item, int x, int y, int lastX, int lastY, bool metMonster, bool hit) {
    // Three paths part from here: a returning item on open ground, a heavy thing against a door,
    // and the common rules for lying, bursting or breaking.
    const bool returns = ItemHasProperty(item, kPropReturns);
    const bool onMap = IsOnMap(x, y);
    const bool passable = onMap && IsPassable(x, y) && TileAt(x, y) != kTileMapEdge;
    const char* name = DescribeItem(item);
    // A missile that met a monster has already been reported, and one that returns gets its
    // message from ReturnToHero.
    if (!metMonster && !returns) {
        if (passable) {
            if (IsInView(x, y))
                PrintMessage("The %s %s nothing.", name, ItemNameIsPlural(item) ? "hit" : "hits");
            else if (CanHear() && Random(kHearingDice) < EffectiveAttribute(kPerception))
                PrintYouMessage("%s", ItemClass(item) == kClassPotion ? "hear the sound of breaking glass."
                                                                      : "hear a thud.");
            else
                PrintMessage("The %s vanishes somewhere.", name);
        } else if (onMap && IsInView(x, y)) {
            PrintMessage("The %s %s an obstacle.", name, ItemNameIsPlural(item) ? "hit" : "hits");
        }
    }
    // Each landing wears off one or two doses, whatever the missile met, and the count stops at 0.
    item->is_poisoned = std::max(0, item->is_poisoned - Random(2) - 1);
    int rx = 0, ry = 0;
    // The square is settled before the fate of the item, because a missile stopped by a wall must
    // lie or burst in front of it and not inside it.
    RestingSquare(x, y, lastX, lastY, rx, ry);

    // A returning missile that hit, but lost its 3 in 4 roll in FlyMissile, stays where it struck;
    // one that hit nothing comes back. On a blocked square the return is lost and the common rules
    // below apply.
    if (returns && passable) {
        if (hit)
            LandAt(x, y, item);
        else
            ReturnToHero(item);
        return;
    }
    if ((item->id == kItemAnvil || item->id == kItemBoulder) && onMap && IsClosedOrTrappedDoor(TileAt(x, y))) {
        const int strength = EffectiveAttribute(kStrength);
        // At Strength 20 the door gives way in 20 of 40 cases, and more Strength raises the share
        // without ever making it certain.
        if (Random(strength + kDoorSmashStrengthBonus) < strength) {
            if (IsInView(x, y))
                PrintMessage("The %s smashes the door!", name);
            else if (CanHear())
                PrintYouMessage("hear a loud crash.");
            // The tile is changed before the item is placed, so a surviving anvil or boulder lies
            // in the doorway itself and not on the square before it.
            ChangeTile(x, y, kTileBrokenDoor);
            if (Random(kSmasherShatterChance) == 0) {
                if (IsInView(x, y)) PrintMessage("The %s shatters.", name);
                DeleteItem(item);
            } else {
                LandAt(x, y, item);
            }
            // The broken door changes what can be seen, so the view is renewed before the shop
            // test below asks about it.
            UpdateFieldOfView();
            if (IsShopAt(x, y) && IsShopOpen()) {
                if (IsInView(x, y) && FindShopkeeper(rx, ry) != nullptr)
                    PrintMessage("%s glares at you.", ShopkeeperName());
                else
                    PrintYouMessage("feel threatened.");
                // The sum is taken in 64 bits and held at the largest 32-bit value, so a huge debt
                // cannot wrap to a negative one.
                Player.GuildDebt = static_cast<int32_t>(
                    std::min<int64_t>(INT32_MAX, static_cast<int64_t>(Player.GuildDebt) + kBrokenShopDoorPrice));
            }
            return;
        }
    }
    const int32_t c = ItemClass(item);
    // Only missiles and potions can break on landing. Everything else stays whole, except the
    // crystal of fire, which bursts.
    if (c != kClassMissile && c != kClassPotion) {
        if (item->id == kItemCrystalOfFire) {
            CrystalBursts(rx, ry, item);
            return;
        }
        LandAt(rx, ry, item);
        return;
    }
    if (Survives(item, passable)) {
        // Surviving out of view gives at most a sound, and only for something heavier than 2; a
        // light missile lands silently.
        if (CanHear() && ItemWeight(item) > kHeavyItemWeight && !IsInView(rx, ry)) PrintYouMessage("hear a thud.");
        LandAt(rx, ry, item);
        return;
    }
    const bool potion = c == kClassPotion;
    // A light missile or a stone breaks without a word; the others are seen or heard according to
    // the resting square.
    if (CanHear() || IsInView(rx, ry)) {
        if (IsInView(rx, ry)) {
            if (potion)
                PrintMessage("The %s shatters.", name);
            else if (ItemWeight(item) > kHeavyItemWeight && item->id != kItemStone)
                PrintMessage("The %s breaks.", name);
        } else if (potion) {
            PrintYouMessage("hear the sound of breaking glass.");
        } else if (ItemWeight(item) > kHeavyItemWeight && item->id != kItemStone) {
            PrintYouMessage("hear a crack.");
        }
    }
    DeleteItem(item);
}

// The readied missile's stack gives one item for the flight.
Item* SplitOffMissile() {
    // The item returned is in no slot, and the flight must place, hand over or delete it. A last
    // item leaves the slot itself; from a larger stack a copy is taken and the count lowered by
    // one.
    Item* stack = ItemAtBodyPart(kSlotMissiles);
    if (stack == nullptr) return nullptr;
    if (stack->quantity <= 1) {
        RemoveItemAtBodyPart(kSlotMissiles);
        // Puts right a stack whose count was below 1, so exactly one item flies.
        stack->quantity = 1;
        return stack;
    }
    Item* one = CopyItem(stack);
    one->quantity = 1;
    --stack->quantity;
    return one;
}

// The hero on the ice is pushed back by his throw.
void RecoilOnIce(const Item* thrown, int direction, int range, bool uselessPotion) {
    // Heavy items, arrows, bolts and the useless potion push the hero; a lighter thing only draws
    // a message and moves him nowhere.
    const int back = OppositeDirection(direction);
    const bool heavy = ItemWeight(thrown) > kHeavyItemWeight || ItemHasProperty2(thrown, kProp2Arrow) ||
                       ItemHasProperty2(thrown, kProp2Bolt) || uselessPotion;
    if (!heavy) {
        PrintYouMessage("slide slightly to the %s.", DirectionName(back));
        return;
    }
    // The squares that follow the first one. With range 9 this is 4, so the hero slides at most 5
    // squares in all.
    int steps = std::max(1, range / 2);
    int nx = 0, ny = 0;
    StepInDirection(Player.pcx, Player.pcy, nx, ny, back);
    if (!IsPassable(nx, ny) || MonsterAt(nx, ny)) {
        PrintYouMessage("bump into a wall.");
        return;
    }
    PrintYouMessage("slide to the %s.", DirectionName(back));
    // Noted before the first step, because even that step may take him to another level.
    const int32_t level = Player.mdl, branch = Player.sdl;
    ForceHeroStep(nx, ny, back);
    UpdateFieldOfView();
    // Each further square is tested before the hero moves onto it: a slide
    // never carries him into a wall or onto a monster. A trap that took him
    // off the level or ended him ends the slide.
    const auto stillSliding = [&] {
        return Player.GameEndCode == kGameGoesOn && !HeroIsDead() && Player.mdl == level &&
               Player.sdl == branch;
    };
    for (; steps > 0 && stillSliding(); --steps) {
        StepInDirection(Player.pcx, Player.pcy, nx, ny, back);
        if (!IsPassable(nx, ny) || MonsterAt(nx, ny)) break;
        ForceHeroStep(nx, ny, back);
        UpdateFieldOfView();
    }
    // The reward is given once in a game and needs a real slide: the bump into an obstacle above
    // has already returned.
    if (!uselessPotion || UselessPotionRewarded()) return;
    UselessPotionRewarded() = 1;
    PrintMessage("A thundering voice booms:");
    PrintQuotedMessage("\"WELL DONE, MORTAL! THOU HAST FOUND A USE FOR THE USELESS!\"");
    MorePrompt();
    PrintQuotedMessage("\"TAKE THIS AS THY REWARD!\"");
    MorePrompt();
    PrintMessage("Something materializes before you.");
    // With no artifact left to give, 3d3 leaves 3 to 9 random items at his feet instead.
    if (ArtifactsRemain()) {
        PlaceItemAt(Player.pcx, Player.pcy, CreateMarkedItem(ChooseRandomArtifact()));
    } else {
        for (int n = RollDice("%s", kRewardItemsDice); n > 0; --n)
            PlaceItemAt(Player.pcx, Player.pcy, CreateRandomItem());
    }
}

// The ammunition the readied launcher wants.
uint32_t WantedAmmunition(const Item* launcher) {
    if (launcher == nullptr) return kProp2ThrowingItem;
    // The small crossbow is tested by id before the crossbow property, since it takes its own
    // small bolts and not ordinary ones. With no launcher any throwing item will do.
    if (launcher->id == kItemSmallCrossbow) return kProp2SmallBolt;
    if (ItemHasProperty2(launcher, kProp2Bow)) return kProp2Arrow;
    if (ItemHasProperty2(launcher, kProp2Crossbow)) return kProp2Bolt;
    if (ItemHasProperty2(launcher, kProp2Sling)) return kProp2SlingAmmo;
    return kProp2Arrow;
}

void OfferReload() {
    const Item* launcher = ItemAtBodyPart(kSlotMissileWeapon);
    const uint32_t wanted = WantedAmmunition(launcher);
    // The stacks are gathered first: the one chosen leaves the backpack, and
    // no list is walked while an entry goes out of it.
    std::vector<Item*> stacks;
    // The walk starts at the second node, so the list's head is never offered.
    for (ItemListNode* n = Backpack != nullptr ? Backpack->next : nullptr; n != nullptr; n = n->next)
        if (n->item != nullptr && ItemHasProperty2(n->item, wanted)) stacks.push_back(n->item);
    // With missiles of the kind in the backpack he is not out of them: he is
    // asked which to ready once he has read how the shot went.
    if (stacks.empty()) PrintYouMessage("are out of ammunition!");
    MorePrompt();
    for (Item* stack : stacks) {
        PrintMessage("Put %s into the missile slot? [Y/N/Q]", DescribeItemWithArticle(stack));
        const int key = GetKeyFromSet("YNQ");
        ClearMessages();
        // Q ends the offer at once, while N goes on to the next stack. If no stack is taken the
        // slot stays empty and no time is charged.
        if (key == 'Q') return;
        if (key != 'Y') continue;
        // The copy is made while the backpack entry is whole, as the next call removes its full
        // quantity. The return further down keeps the loop from going on with the gathered
        // pointers.
        Item* taken = CopyItem(stack);
        TakeFromBackpackEntry(stack, stack->quantity);
        PutItemAtBodyPart(kSlotMissiles, taken);
        AddActionCost(kReloadCost);
        if (launcher != nullptr)
            PrintYouMessage("now use %s.", DescribeItemWithArticle(taken));
        else
            PrintYouMessage("have armed yourself with %s.", DescribeItemWithArticle(taken));
        return;
    }
}

// The hero aims at a companion or a peaceful monster: he is asked, and pays
// as for a blow when he goes on. False when he declines or died of it.
bool ConfirmShotAt(Monster* m, const Item* launcher, const Item* missile) {
    const bool potion = ItemClass(missile) == kClassPotion;
    // Declining costs no time, and FireMissile stops before an item has left the stack.
    if (!AskReallyYesNo(potion ? "Really throw a potion at %s?" : "Really attack %s?", 0, MonsterName(m))) {
        Player.ActionTookTime = 0;
        return false;
    }
    (void)launcher;
    // A potion does not provoke the monster at this point; its reaction is left to the meeting in
    // flight.
    if (potion) return true;
    // Provoking may end the monster's life, so it is looked up again by an id noted beforehand and
    // the old pointer is not followed.
    const int32_t id = m->id;
    return ProvokeNonHostile(m) && FindMonsterById(id) != nullptr;
}

}  // namespace

// Returned by reference into Player, so RecoilOnIce can both read and set the mark.
int32_t& UselessPotionRewarded() { return Player.MissileCodeFlag; }

// Force is a percentage of the damage that drops by a fixed step for each square, down to
// kMinMissileForce. At range 11 the step is 100 / 20 = 5: the first square has 100 and the fifth
// 80. A negative range or count is taken as 0, so the divisor is at least 9.
int MissileForce(int range, int squares) {
    const int64_t step = 100 / (std::max(0, range) + 9);
    return static_cast<int>(std::max<int64_t>(kMinMissileForce, 100 + step - step * std::max(0, squares)));
}

const Item* LauncherForMissile(const Item* missile) { return LauncherFor(missile); }

// Maps the melee skill to its thrown counterpart, taking the first match, with clubs and certain
// spears picked by type. An item with no counterpart keeps its own skill, which for true missiles
// is the right one to train.
int ThrownWeaponSkill(const Item* item) {
    if (item == nullptr) return kWeaponSkillNone;
    const int own = TypeWeaponSkill(item->id);
    if (own == kWeaponSkillDaggers) return kWeaponSkillThrownDaggers;
    if (IsOneOf(item->id, kClubTypes)) return kWeaponSkillThrownRocks;
    if (own == kWeaponSkillAxes || IsHammer(item->id)) return kWeaponSkillThrownAxes;
    if (IsOneOf(item->id, kThrownSpearTypes)) return kWeaponSkillThrownSpears;
    return own;
}

bool GetMissileRange(int firing, int& range, int quiet) {
    const Item* launcher = ItemAtBodyPart(kSlotMissileWeapon);
    const Item* missile = ItemAtBodyPart(kSlotMissiles);
    // Set first, so a refused call leaves the caller a range of 0.
    range = 0;
    if (launcher == nullptr && missile == nullptr) return Refuse(firing, quiet, "You need missiles first.");
    // Only a query demands that the equipment be known, since its answer would otherwise reveal
    // the item; a real shot may use unknown things.
    if (!firing && ((launcher != nullptr && !launcher->known) || (missile != nullptr && !missile->known)))
        return Refuse(firing, quiet, "You have to identify your missile equipment first.");
    // These conditions bar a shot but not a query, which can still show the range in the dark or
    // from a pit.
    if (firing) {
        if (!IsLit(Player.pcx, Player.pcy) && !IsTorchLit(Player.pcx, Player.pcy))
            return Refuse(firing, quiet, "It is too dark to aim.");
        if (IsConfused()) return Refuse(firing, quiet, "You are too confused to aim.");
        if (IsStunned()) return Refuse(firing, quiet, "You are too stunned to aim.");
        if (Player.InPit) return Refuse(firing, quiet, "You cannot aim from inside a pit.");
    }
    int r = 0;
    // A potion takes this path even with a launcher readied, so the launcher's fit and condition
    // do not matter to it.
    if (launcher == nullptr || (missile != nullptr && ItemClass(missile) == kClassPotion)) {
        if (missile == nullptr) return Refuse(firing, quiet, "You need missiles first.");
        if (ItemHasProperty2(missile, kProp2Arrow)) return Refuse(firing, quiet, "You need a bow to shoot arrows.");
        if (ItemHasProperty2(missile, kProp2Bolt))
            return Refuse(firing, quiet, "You need a crossbow to shoot bolts.");
        if (IsSmallBolt(missile))
            return Refuse(firing, quiet, "These bolts can only be shot from a small crossbow.");
        // The Strength bonus above 12 would vanish under a bound applied
        // after it, so the bound is taken of the whole sum:
        // max(2, 3 + min(0, (St - 9) quartered) + max(0, (St - 12) quartered)),
        // quartering rounding down.
        const int strength = EffectiveAttribute(kStrength);
        // Strength 20 gives 0 + 2, so a base of 5. Strength 3 gives -2 + 0, and the sum of 1 is
        // then raised to the minimum.
        const int terms =
            std::min(0, Quartered(strength - kStrengthLow)) + std::max(0, Quartered(strength - kStrengthHigh));
        const int base = std::max(kMinThrownBaseRange, kThrownRangeBase + terms);
        // A count of 0 would otherwise divide by zero in the next line.
        const int quantity = std::max<int32_t>(1, missile->quantity);
        // The weight is shared among the stack: an ItemWeight of 300 with 3 items costs 6 / 3 = 2
        // squares. At least one square is left before the bonuses.
        r = std::max(1, base - ItemWeight(missile) / kWeightPerRangeSquare / quantity);
        if (missile->id == kItemBoomerang && EffectiveAttribute(kDexterity) > kBoomerangDexterity && missile->known)
            r += kBoomerangRangeBonus;
        // Only a range beyond the cap is cut to a third, and never below the cap; the skill bonus
        // is added afterwards and may pass it.
        if (missile->id == kItemStone && r > kStoneRangeCap) r = std::max(kStoneRangeCap, r / 3);
        r += WeaponSkillRangeBonus(launcher != nullptr ? WeaponSkillAtBodyPart(kSlotMissileWeapon)
                                                       : ThrownWeaponSkill(missile));
    } else {
        // Broken equipment and a missing missile are refused before the fit is tested, as the
        // tests below read the missile.
        if (launcher->broken) return Refuse(firing, quiet, "Your missile weapon is broken.");
        if (missile == nullptr) return Refuse(firing, quiet, "You are out of ammunition.");
        if (missile->broken) return Refuse(firing, quiet, "Your missiles are broken.");
        const bool crossbow = ItemHasProperty2(launcher, kProp2Crossbow);
        const bool bow = ItemHasProperty2(launcher, kProp2Bow);
        const bool small = launcher->id == kItemSmallCrossbow;
        if (ItemHasProperty2(missile, kProp2Bolt) && !crossbow)
            return Refuse(firing, quiet, "You need a crossbow to shoot bolts.");
        if (ItemHasProperty2(missile, kProp2Arrow) && !bow)
            return Refuse(firing, quiet, "You need a bow to shoot arrows.");
        if (IsSmallBolt(missile) && !small)
            return Refuse(firing, quiet, "These bolts can only be shot from a small crossbow.");
        if (missile->id == kItemBoomerang)
            return Refuse(firing, quiet, "Your missile weapon and missiles are incompatible.");
        if (ItemHasProperty2(launcher, kProp2Sling) && !IsSlingAmmunition(missile))
            return Refuse(firing, quiet, "Slings can only shoot rocks and sling bullets.");
        // A small crossbow and small bolts demand each other: the test above refuses the bolts for
        // other launchers, this one refuses other missiles for the small crossbow.
        if (small && !IsSmallBolt(missile))
            return Refuse(firing, quiet, "A small crossbow shoots only small bolts.");
        if (bow && !ItemHasProperty2(missile, kProp2Arrow)) return Refuse(firing, quiet, "A bow shoots only arrows.");
        if (crossbow && !small && !ItemHasProperty2(missile, kProp2Bolt))
            return Refuse(firing, quiet, "A crossbow shoots only bolts.");
        r = LauncherBaseRange(launcher);
        // The two artifacts get a flat 5 squares in place of the bonus for their material, not in
        // addition to it.
        if (missile->id == kItemSunshaftArrow || missile->id == kItemThunderBolt) {
            r += kArtifactMissileRange;
        } else {
            switch (ItemMaterial(missile)) {
                case kMaterialMithril: r += 1; break;
                case kMaterialAdamantium: r += 2; break;
                case kMaterialEternium: r += 3; break;
                default: break;
            }
        }
        r += WeaponSkillRangeBonus(WeaponSkillAtBodyPart(kSlotMissileWeapon));
    }
    // At most one of these applies, the first that holds, and it works on the range with skill and
    // material included: 10 becomes 13, 20 or 14. The merchant's coins gain a square per ten
    // levels.
    if (ClassRuleHolds(ClassRule::AssassinMissileRange))
        r += r / 3;
    else if (ClassRuleHolds(ClassRule::ArcherRange))
        r *= 2;
    else if (ClassRuleHolds(ClassRule::RangerMissileRange))
        r += kRangerRangeBonus;
    else if (MerchantThrowsMoney(LauncherFor(missile), missile))
        r += Player.pcl / kMerchantMoneyRangeDivisor;
    // Whatever the penalties, an allowed shot reaches at least the next square.
    range = std::max(1, r);
    return true;
}

// Adds up the modifiers in 64 bits, narrows the sum, and only then applies tactics, the room and
// the surrounding attackers, since those scale or replace the whole value.
int PlayerMissileToHit(const Item* launcher, const Item* missile) {
    const int level = Player.pcl;
    const int archery = SkillValue(kSkillArchery);
    // An Archery of 60 gives an archer 6 and anyone else 2.
    int64_t v = level + (IsArcher() ? archery / 10 : archery / 25) +
                AttributeTerm(EffectiveAttribute(kDexterity), kStrengthHigh, kStrengthLow);
    if (launcher != nullptr) v += MissileHitMod(launcher);
    if (missile != nullptr) v += MissileHitMod(missile);
    for (int slot : {kSlotBody, kSlotGauntlets, kSlotCloak, kSlotGirdle, kSlotHead, kSlotBoots})
        v += MissileHitModAtBodyPart(slot);
    v -= 2 * BurdenState();
    if (IsElated()) v += 2;
    if (IsInvisible()) v += 2;
    if (IsDrunk()) v -= 3;
    if (IsArcher()) v += 6;
    if (IsStunned() || IsConfused()) v -= 4;
    v += level / ClassLevelDivisor(Player.pcc);
    if (IsBlind()) v -= 4;
    if (SatiationState() == kSatiationSatiated || SatiationState() == kSatiationStuffed) v -= 1;
    if (launcher != nullptr) {
        v += WeaponSkillToHit(WeaponSkillAtBodyPart(kSlotMissileWeapon));
    } else {
        if (MerchantThrowsMoney(launcher, missile)) v += level - 1;
        v += WeaponSkillToHit(ThrownWeaponSkill(missile));
    }
    int value = Clamp(v);
    // Tactics work on a third of the value reached so far, so this must follow the sum.
    value += TacticToHitModifier(value / 3);
    // A value of 30 falls to 10, the third; a value of 6 falls to -2, as below 12 the loss of 8 is
    // the harsher of the two.
    if (RoomFeatureAtPc() == kRoomFeatureHardAim) value = std::min(value - 8, value / 3);
    return SurroundedValue(value, MultipleAttackersBonus());
}

int PlayerMissileDamageBonus(const Item* launcher, const Item* missile) {
    const int archery = SkillValue(kSkillArchery);
    // Dexterity and Perception help together: 16 and 16 give 32 / 4 - 6 = 2, while a sum below 28
    // gives nothing and is never a penalty.
    int64_t v = (IsArcher() ? archery / 20 : archery / 40) +
                std::max(0, (EffectiveAttribute(kDexterity) + EffectiveAttribute(kPerception)) / 4 - 6);
    // Strength counts for bows, slings and hand-thrown sling ammunition. Crossbows are left out,
    // so a weak hero loses nothing with them.
    const bool drawn = launcher != nullptr && (ItemHasProperty2(launcher, kProp2Bow) ||
                                               ItemHasProperty2(launcher, kProp2Sling));
    const bool slung = launcher == nullptr && missile != nullptr && ItemHasProperty2(missile, kProp2SlingAmmo);
    if (drawn || slung) {
        const int strength = EffectiveAttribute(kStrength);
        // The bonus is capped and the penalty is not: Strength 40 would give 7 and is held at 6,
        // while Strength 5 costs 1.
        v += std::min(kDamageRingsBonusCap, std::max(0, Quartered(strength - kStrengthHigh))) +
             std::min(0, Quartered(strength - kStrengthLow));
    }
    if (IsElated()) v += 2;
    if (launcher != nullptr) v += MissileDamageMod(launcher);
    if (missile != nullptr) v += MissileDamageMod(missile);
    for (int slot : {kSlotRightRing, kSlotLeftRing}) {
        const Item* ring = ItemAtBodyPart(slot);
        // Other rings add nothing to missiles, even if they carry a damage modifier.
        if (ring != nullptr && ring->id == kItemRingOfTheWarrior) v += ring->mi_damage_mod;
    }
    if (IsArcher()) v += 2;
    if (launcher != nullptr) {
        v += WeaponSkillDamage(WeaponSkillAtBodyPart(kSlotMissileWeapon));
    } else {
        if (MerchantThrowsMoney(launcher, missile)) v += Player.pcl / 2 + 3;
        v += WeaponSkillDamage(ThrownWeaponSkill(missile));
    }
    const int value = Clamp(v);
    return value + TacticDamageModifier(value / 5);
}

// Rust on the launcher and on the missile each halve the damage, so 20 becomes 10 and then 5. The
// result is at least 1, which the monster's PV can still stop.
int PlayerMissileDamage(const Item* launcher, const Item* missile) {
    int64_t d = (missile != nullptr ? RollMissileDamage(missile) : 0) + PlayerMissileDamageBonus(launcher, missile);
    if (launcher != nullptr && launcher->rusty) d = HalvedDown(Clamp(d));
    if (missile != nullptr && missile->rusty) d = HalvedDown(Clamp(d));
    return std::max(1, Clamp(d));
}

bool PlayerMissileHits(const Item* launcher, const Item* missile, int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    // An empty square cannot be hit, and the size and DV below need a monster.
    if (m == nullptr) return false;
    int64_t b = static_cast<int64_t>(PlayerMissileToHit(launcher, missile)) + LuckRoll() - BadLuckRoll();
    const int size = MonsterSizeAt(x, y);
    if (size == kSizeTiny) b -= kTinyTargetPenalty;
    else if (size == kSizeSmall) b -= kSmallTargetPenalty;
    if (!IsInView(x, y)) b -= kUnseenTargetPenalty;
    const int bonus = Clamp(b);
    // A bonus of 10 gives a roll of 1 to 30. The lower bound keeps a die of ten for very poor
    // bonuses, and the 1 in 20 chance below lets a hit happen against any DV.
    const int r = 1 + Random(std::max(10, bonus + 20));
    if (r == std::max(9, bonus + 19) || Random(20) == 0) return true;
    // The DV is recorded only when the roll is weighed against it, not after an automatic hit.
    RecordMonsterDV(m, MonsterDV(m));
    return r >= MonsterDV(m);
}

// Takes over the missile: by the end it has been placed, readied again, deleted or passed to a
// monster, so the caller must not use it afterwards.
void FlyMissile(const Item* launcher, Item* missile, int direction, int range, int targetX, int targetY) {
    if (missile == nullptr) return;
    const char glyph = ItemGlyph(missile);
    const int colour = ColorOfItem(missile->id, missile->special);
    // The quick shot is tested first, so an archer for whom both rules hold pays 600 and not both.
    if (ClassRuleHolds(ClassRule::ArcherQuickShot)) AddActionCost(kArcherQuickCost);
    else if (ClassRuleHolds(ClassRule::ArcherShotCost)) AddActionCost(kArcherFastCost);
    (void)direction;  // the line to the target decides every square
    int x = Player.pcx, y = Player.pcy;
    // Starts at the hero's own square, so a missile blocked at once falls at his feet.
    int lastX = x, lastY = y;  // the last square the item could lie on
    bool metMonster = false, hit = false;
    // The flight ends on the target square, at the edge of the level, or
    // after range + 1 squares.
    const Line flight{.x = x, .y = y, .targetX = targetX, .targetY = targetY, .range = range + 1,
                      .aim = LineAim::Line};
    // The function returns true to fly on and false to stop. It changes x, y, missile and the
    // flags by reference, and the code after the walk goes by where they stood at the last square.
    WalkLine(flight, [&](const LineStep& at) {
        const int factor = MissileForce(range, at.count);
        // Only the square just left is judged here; the current one may be a wall, and
        // RestingSquare chooses between the two at the end.
        if (IsPassable(at.lastX, at.lastY) && TileAt(at.lastX, at.lastY) != kTileMapEdge) {
            lastX = at.lastX;
            lastY = at.lastY;
        }
        x = at.x;
        y = at.y;
        const bool onTarget = x == targetX && y == targetY;
        const bool passable = IsPassable(x, y);
        if (passable && TileAt(x, y) != kTileMapEdge) DrawMissile(x, y, glyph, colour);
        Monster* m = MonsterMapAt(x, y);
        if (m != nullptr && !IsPlayerSquare(x, y)) {
            metMonster = true;
            missile = MissileMeetsMonster(launcher, missile, m, x, y, factor, hit);
            // A missile the monster kept is null and must not be touched again, so the flight
            // stops; on the target square it ends as well, even for an archer who shoots through.
            if (missile == nullptr || onTarget) return false;
            // Only a master archer's shot flies on past the monster.
            return ClassRuleHolds(ClassRule::ArcherShootsThrough) && Random(3) < 2;
        }
        return passable && !onTarget;
    });
    if (missile == nullptr) return;
    // A meeting counts here whether the missile hit or missed. In the remaining quarter of cases
    // LandMissile decides.
    if (metMonster && ItemHasProperty(missile, kPropReturns) && Random(kReturnChance) != 0) {
        ReturnToHero(missile);
        return;
    }
    LandMissile(missile, x, y, lastX, lastY, metMonster, hit);
}

// Everything that can call the shot off comes before SplitOffMissile, so a cancelled shot loses
// neither an item nor time.
void FireMissile() {
    int range = 0;
    if (!GetMissileRange(1, range, 0)) return;
    if (Player.InWeb) {
        PrintYouMessage("have to free yourself from the web first.");
        Player.ActionTookTime = 0;
        return;
    }
    // Negative coordinates left after the choice mean that no target was picked.
    int tx = -1, ty = -1;
    ChooseMissileTarget(tx, ty, range);
    if (tx < 0 || ty < 0) {
        Player.ActionTookTime = 0;
        return;
    }
    if (IsPlayerSquare(tx, ty)) {
        PrintMessage("Find another way to die.");
        Player.ActionTookTime = 0;
        return;
    }
    const Item* stack = ItemAtBodyPart(kSlotMissiles);
    const Item* launcher = LauncherFor(stack);
    if (Monster* m = MonsterMapAt(tx, ty); m != nullptr && !IsPlayerSquare(tx, ty)) {
        const bool friendly = m->attitude == kAttitudeFriendly || m->attitude == kAttitudePeaceful ||
                              m->attitude == kAttitudeCompanion;
        // The question is skipped for a berserking hero, for a monster he cannot see, and for an
        // item the monster would simply accept; potions and a merchant's gold still ask.
        if (friendly && !IsBerserking() && IsMonsterVisible(m) &&
            (!CanInteractWith(m, stack) || ItemClass(stack) == kClassPotion || MerchantThrowsMoney(launcher, stack))) {
            if (!ConfirmShotAt(m, launcher, stack)) return;
        }
    }
    if (launcher != nullptr) {
        // The bonus is rolled after the target is chosen, so it cannot widen the choice. It
        // lengthens the flight and slows the loss of force: Archery 60 adds 60 / 20 + 1 squares.
        if (SkillCheckAgainst(kSkillArchery, kArcheryRangeDifficulty))
            range += SkillValue(kSkillArchery) / kArcheryRangeDivisor + 1;
        IdentifyItemAtBodyPart(kSlotMissileWeapon);
    }
    if (ItemClass(stack) == kClassMissile) IdentifyItemAtBodyPart(kSlotMissiles);
    // From here the stack may be the very item that flies, so only the split-off item is used.
    Item* one = SplitOffMissile();
    if (one == nullptr) return;
    const int direction = DirectionTowards(Player.pcx, Player.pcy, tx, ty);
    // The launcher sets the cost of the action when there is one, otherwise the thrown item does.
    AddActionCost(WeaponSkillAttackCost(launcher != nullptr ? launcher->id : one->id));
    const bool uselessPotion = one->id == kItemPotionOfUselessness;
    const Item thrown = *one;  // what was thrown, read by the recoil after the item is gone
    FlyMissile(launcher, one, direction, range, tx, ty);
    // A burst on landing may have ended the hero, so he is pushed back only while he lives and the
    // game goes on.
    if (CurrentLevelType() == kLevelTypeIceCorridors && Player.GameEndCode == kGameGoesOn &&
        !HeroIsDead())
        RecoilOnIce(&thrown, direction, range, uselessPotion);
    AllMonstersNoticePlayer();
    // A missile caught on its return fills the slot again, and then no reload is offered.
    if (ItemAtBodyPart(kSlotMissiles) == nullptr && IsConfigTrue("Reload_Missiles")) OfferReload();
}

}  // namespace varn
