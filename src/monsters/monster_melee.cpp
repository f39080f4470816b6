/*
 * Resolves a monster's close combat turn against the hero or another monster, from the checks that
 * can call it off to the damage, touches, item losses and deaths it brings. Against the hero, the
 * turn runs through preliminary tricks and then a loop of attacks, each of which becomes a spell,
 * a breath, a shot or a melee blow. A blow rolls to hit, works out its damage, takes off the PV,
 * applies touches and hands its wear and item effects on in a BlowState. Many steps can kill, move
 * or replace a fighter, so both turn functions keep its id and fetch the record again before using
 * it. The hit roll leaves its shield result in a shared global, which the miss message reads
 * straight afterwards.
 */
#include "monsters/monster_melee.h"

#include <algorithm>
#include <cstdint>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/arena.h"
#include "dungeon/hives.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_decay.h"
#include "items/item_lists.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/bolts.h"
#include "player/combat.h"
#include "player/combat_values.h"
#include "monsters/monster_abilities.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_growth.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_ranged.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

// Holds the result of the latest MonsterMeleeHits call, so it must be read before the next roll. A
// hit leaves it 0; 1 means that the hero's shields made the difference.
int32_t ShieldBlocked = 0;

namespace {

void ResetShieldBlock() { ShieldBlocked = 0; }
const ResetRegistration kMonsterMeleeReset{ResetStage::kMonsters, "shield block", ResetShieldBlock};

// Gives 0 to n-1, and 0 for an n below 1, so an empty monster parameter never reaches Random. A
// test such as Roll(chance) > attribute therefore fails for a chance of 0 unless the attribute
// side is negative.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }
// For an n of 1 or less this is certain, because Roll then gives 0.
bool OneIn(int n) { return Roll(n) == 0; }
int D100() { return 1 + Random(100); }
// "1d<sides>" with an empty die rolling 0.
int Die(int sides) { return sides >= 1 ? 1 + Random(sides) : 0; }

// Halving the int range leaves room for one later sum or difference: pv - damage cannot overflow
// when both lie within these bounds.
int Clamp(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2)); }

// The checks that let the player slip away from an attack.
constexpr int kUnnoticedStealthDifficulty = 400;
constexpr int kWoodcraftDifficulty = 300;
// Each torch frightens a bee by its blessing: cursed, uncursed, blessed.
constexpr int kTorchFright[3] = {25, 50, 75};
// A summoner already called up comes again only this rarely.
constexpr int kSummonedSummonerChance = 40;
// Only a hero above this level bleeds more heavily from a blow.
constexpr int kBleedingLevel = 5;
// The depths that change the blows of the monsters.
constexpr int kShallowCriticalDepth = 6;  // at most: criticals hit less hard
constexpr int kDeepPiercingDepth = 10;    // below: piercing harms armour more
constexpr uint32_t kKindDemonOrUndead = kKindDemon | kKindUndead;
// Asked before a monster poisons another monster. Bleeding and sleep between monsters go by
// IsLifeless instead.
constexpr uint32_t kKindWithoutBlood = kKindDemon | kKindLifelessMask;

bool IsUnique(const Monster* m) { return MonsterSpecialDefense(m, kDefenseUnique) != 0; }
bool IsLifeless(const Monster* m) { return MonsterIsOfKind(m, kKindLifelessMask) != 0; }
bool IsShark(const Monster* m) { return m->type == kMonsterShark || m->type == kMonsterGreatWhiteShark; }
bool IsBee(const Monster* m) {
    return m->type == kMonsterGiantQueenBee || m->type == kMonsterGiantWarriorBee || m->type == kMonsterGiantWorkerBee;
}

// Answers nullptr when the monster died, moved off, or gave way to another on the same square.
// Comparing ids matters because an old pointer may refer to a freed record, and a filled square
// does not prove that the same monster stands there.
Monster* StillThere(int32_t id, int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    return m != nullptr && m->id == id ? m : nullptr;
}

// An item the hero has not identified goes by its appearance, so combat messages do not reveal
// what it is.
const char* ShownItemName(const Item* item) { return item->known ? ItemRealName(item) : ItemAppearanceName(item); }

// The attacker as the player knows it.
const char* Attacker(const Monster* m) {
    return IsUnseenInvisibleMonsterAt(m->x, m->y) ? "Someone" : MonsterNameCapitalised(m);
}

// Makes the visibility check for its callers: what an unseen monster does is not recorded.
void Note(const Monster* m, uint32_t bit) {
    if (IsMonsterVisible(m)) RecordMonsterAttackFlag(m, bit);
}

bool Helpless() { return IsBlind() || IsParalysed() || IsAsleep(); }

// A shield in the hand: its DV modifier and the part of the shield skill it
// lets count, and whether the skill could still grow behind it.
struct ShieldPart {
    int total = 0;
    bool canGrow = false;
};

// Adds up what the shields contribute to the DV, hand by hand. A shield with a modifier of 3 lets
// at most 6 points of skill count: skill 10 gives 3 + 6 = 9 and cannot grow behind it, while skill
// 4 gives 3 + 4 = 7 and can. With two shields the skill counts once for each. A helpless hero gets
// nothing, so MonsterMeleeHits finds no shield to credit with a block.
ShieldPart ShieldsPart() {
    ShieldPart part;
    if (Helpless()) return part;
    const int skill = WeaponSkillDefense(kWeaponSkillShields);
    for (int slot : {kSlotRightHand, kSlotLeftHand}) {
        if (WeaponSkillAtBodyPart(slot) != kWeaponSkillShields) continue;
        const int mod = DVModAtBodyPart(slot);
        // The floor of 1 keeps a shield with a zero or negative modifier from turning the skill
        // into a penalty; the modifier itself still counts in full.
        const int cap = std::max(1, 2 * mod);
        part.total += mod + std::min(cap, skill);
        if (skill < cap) part.canGrow = true;
    }
    return part;
}

// Lawful and chaotic oppose each other, but not neutral monsters. A hero in between is opposed to
// whatever is not neutral.
bool OpposedToPaladin(const Monster* m) {
    const int band = AlignmentBand();
    const int theirs = MonsterAlignment(m);
    if (band == kAlignmentLawful) return theirs == kAlignmentChaotic;
    if (band == kAlignmentChaotic) return theirs == kAlignmentLawful;
    return theirs != kAlignmentNeutral;
}

// Demons and undead cannot touch a holy paladin of standing, most of the time.
bool PaladinGrace(const Monster* m) {
    // The last roll grows with the hero's level: at level 29 the values 0 to 29 out of 60 pass,
    // which is half, and from level 59 on it cannot fail. It is made afresh at each call, so grace
    // against one touch says nothing about the next.
    return MonsterIsOfKind(m, kKindDemonOrUndead) && ClassRuleHolds(ClassRule::PaladinGrace) && PietyLevel() > 1 &&
           Random(60) <= Player.pcl;
}

// Sums the fright of both hands, so two blessed torches give 150. An ordinary torch has to be lit,
// an everburning one does not. The status is clamped because it serves as the index into the three
// table entries.
int HandTorchFright() {
    int sum = 0;
    for (int slot : {kSlotRightHand, kSlotLeftHand}) {
        const Item* item = ItemAtBodyPart(slot);
        if (item == nullptr) continue;
        if (item->id == kItemEverburningTorch || (item->id == kItemTorch && item->lit))
            sum += kTorchFright[std::clamp<int32_t>(item->status, kStatusCursed, kStatusBlessed)];
    }
    return sum;
}

// Must accept the same torches as HandTorchFright; the count chooses between the singular and
// plural message.
int CountHandTorches() {
    int n = 0;
    for (int slot : {kSlotRightHand, kSlotLeftHand}) {
        const Item* item = ItemAtBodyPart(slot);
        if (item != nullptr && (item->id == kItemEverburningTorch || (item->id == kItemTorch && item->lit))) ++n;
    }
    return n;
}

// The armour's cost of a blow that passed: piercing and criticals wear it down.
struct BlowState {
    bool critical = false;
    // MeleeBlow decides this and destroy, but MonsterAttacksPlayer carries them out once the
    // attacker is known to be still there. A miss leaves both false.
    bool rust = false;
    bool destroy = false;
    // Points to take off the item's pv_mod. A gap found adds 1, or 2 to 3 on deep levels, a
    // critical adds 1, and a critical that wounds adds more.
    int armourDamage = 0;
};

// The pocket search of a thief; true when it took money.
bool Steal(Monster* m) {
    const bool seen = IsInView(Player.pcx, Player.pcy) && IsMonsterVisible(m);
    if (seen) {
        PrintMessage("%s searches your pockets.", MonsterNameCapitalised(m));
        RecordMonsterAttackFlag(m, kAttackThief);
    } else {
        PrintMessage("Someone fumbles in your pockets.");
    }
    // The belt is checked before the roll, so it protects the money however skilled the thief is.
    if (MoneyBeltHolds()) {
        PrintMessage("%s cannot get at the money in your belt.", Attacker(m));
        return false;
    }
    // The roll has to beat Perception outright. With a parameter of 20 and Perception 12, the
    // rolls 13 to 19 succeed, 7 in 20.
    if (Roll(MonsterTypeParameterB(m)) <= EffectiveAttribute(kPerception)) return false;
    Item* money = MoneyStackInBackpack();
    if (money == nullptr || money->quantity <= 0) {
        if (IsMonsterVisible(m))
            PrintMessage("%s looks disappointed.", MonsterNameCapitalised(m));
        else if (!IsDeaf())
            PrintMessage("You hear a disappointed grunt.");
        return false;
    }
    PrintMessage("Your purse feels lighter.");
    const int k = Random(4);
    // Takes 1/2, 2/3, 3/4 or 4/5 of the stack with equal chance: 100 coins and k = 2 lose 75. The
    // product is formed in 64 bits because four times a large stack can overflow 32. A single coin
    // would round down to 0, hence the minimum of 1.
    const int64_t taken = std::max<int64_t>(1, static_cast<int64_t>(money->quantity) * (k + 1) / (k + 2));
    const int32_t amount = static_cast<int32_t>(std::min<int64_t>(taken, money->quantity));
    TakeFromBackpackEntry(money, amount);
    // The addition saturates, so a rich thief's gold stays at the limit instead of wrapping round.
    m->gold = SaturatingAdd(m->gold, amount);
    StatusAllDirty = 1;
    return true;
}

// Lowers the attribute by one point, or kills the hero when it already stands at 1 or less. The
// cause of death is set before either happens. Callers have to check HeroIsDead afterwards, since
// nothing is returned.
void DrainAttribute(const Monster* m, int attribute, const char* feeling) {
    Note(m, attribute == kStrength ? kAttackDrainsStrength : kAttackDrainsLife);
    PrintYouMessage("%s", feeling);
    if (IsUnique(m))
        SetDeathCause("wasted away at the touch of %s", MonsterNameInDeathCause(m));
    else
        SetDeathCause("was drained to death by %s", MonsterNameInDeathCause(m));
    if (CurrentAttribute(attribute) <= 1) {
        KillHero();
        return;
    }
    ChangeAttribute(attribute, -1);
}

// The touches of the attacker's type after a blow that passed the PV. False
// when the player died of one and the turn ends.
bool TouchEffects(Monster* m) {
    // Rolled once and shared by the touches below, so one lucky moment helps against several of
    // them. A positive value favours the hero, as it widens the disease die and raises the mark
    // the other rolls must beat.
    const int luck = LuckRoll() - BadLuckRoll();
    const int chance = MonsterSpecialChance(m);
    const int a = MonsterTypeParameterA(m);
    const int b = MonsterTypeParameterB(m);
    const auto has = [m](uint32_t bit) { return MonsterHasSpecialAttack(m, bit) != 0; };
    // A function rather than a stored result, so each touch rolls again: a necromancer may be
    // spared the poison and still be put to sleep. The attack bit is tested first, which saves the
    // roll for touches the monster lacks.
    const auto spared = [m] { return UndeadSparesNecromancer(m); };

    // Here a higher chance value makes the touch rarer. With chance 10 and luck 2 it gets through
    // 1 time in 12, and Toughness 18 then fails on 19 to 30, 12 rolls in 30.
    if (has(kAttackDisease) && !spared() && Random(std::max(2, chance + luck)) == 0 &&
        1 + Random(30) > EffectiveAttribute(kToughness) && !PaladinGrace(m)) {
        Note(m, kAttackDisease);
        PrintYouMessage("feel sick.");
        AddIllnessTimer(RollDice("10d10"));
    }
    if (has(kAttackConfusingTouch) && !spared()) {
        // Each worn item that protects against confusion adds 6 to the die: none leaves Random(1),
        // which is 0, and two give 0 to 11. The minimum of 1 keeps the die valid.
        const int guard = std::max(1, 6 * CountWornWithProtection(kProtConfusion));
        if (RollOpenEnded(chance, 120) > EffectiveAttribute(kWillpower) + luck + Random(guard)) {
            Note(m, kAttackConfusingTouch);
            PrintYouMessage("feel disoriented.");
            AddConfusionTimer(1 + Roll(b));
        }
    }
    if (has(kAttackSleepingTouch) && !spared() && Roll(chance) > EffectiveAttribute(kMana) + luck &&
        !HasProperty(kResistSleep)) {
        Note(m, kAttackSleepingTouch);
        // A sleeper gets no message, but the new turns are still added.
        if (!IsAsleep()) PrintYouMessage("suddenly fall asleep.");
        AddSleepTimer(Die(b));
    }
    // No attribute roll can stop the poison once a blow has passed the PV; only a necromancer's
    // grace or the assassin's class rule does.
    if (has(kAttackPoison) && !spared() && !ClassRuleHolds(ClassRule::AssassinPoisonProof)) {
        Note(m, kAttackPoison);
        PrintYouMessage("are poisoned!");
        AddPoison(a, b);
    }
    if (has(kAttackParalysingTouch) && !spared() && !HasProperty(kResistParalysis) &&
        Roll(a) > EffectiveAttribute(kWillpower) + luck && !PaladinGrace(m)) {
        Note(m, kAttackParalysingTouch);
        // The amulet is looked at after the other defences have failed. The attack is then still
        // recorded, but adds no paralysis.
        if (TypeAtBodyPart(kSlotNeck) == kItemAmuletOfFreeAction) {
            PrintYouMessage("cannot move for a split second.");
        } else {
            if (!IsParalysed()) PrintYouMessage("cannot move!");
            AddParalysis(1 + Roll(b));
        }
    }
    if (has(kAttackDrainsStrength) && !spared() && Roll(chance) > EffectiveAttribute(kMana) + luck &&
        !PaladinGrace(m)) {
        DrainAttribute(m, kStrength, "feel weaker.");
        // Ends the touches at once, because a later one would overwrite the cause of death.
        if (HeroIsDead()) return false;
    }
    if (has(kAttackDrainsLife) && !spared() && Roll(b) > EffectiveAttribute(kMana) + luck && !PaladinGrace(m)) {
        DrainAttribute(m, kToughness, "feel your health waste away.");
        if (HeroIsDead()) return false;
    }
    if (has(kAttackAgeingTouch) && !spared()) {
        Note(m, kAttackAgeingTouch);
        PrintYouMessage("feel the years pass through you.");
        // The cause has to stand before the years are added, as the ageing itself may be fatal.
        SetDeathCause("was aged to death by %s", MonsterNameInDeathCause(m));
        AgePlayer(Die(chance));
    }
    if (has(kAttackSlowingTouch) && !spared() && Die(chance) > EffectiveAttribute(kMana) + luck) {
        Note(m, kAttackSlowingTouch);
        if (!IsSlowed()) PrintYouMessage("feel yourself slow down.");
        AddSlowTimer(Die(b));
    }
    if (has(kAttackCorruptingTouch) && !spared()) {
        Note(m, kAttackCorruptingTouch);
        PrintMessage("Chaos twists your body.");
        AddCorruptionPoints(1 + Roll(chance));
    }
    // Catches a death by the touches that have no check of their own, such as ageing.
    return !HeroIsDead();
}

// Starts or deepens a wound on 1 blow in 20. Above the level limit an extra amount can follow: 1
// time in 30 for most attackers, but for a shark a second roll of 1 in 6 raises that to 7 in 36,
// and its dice are larger.
void Bleed(const Monster* m) {
    if (!OneIn(20)) return;
    // The text is chosen before AddBleeding, since afterwards a fresh wound could not be told from
    // an old one.
    PrintYouMessage(Player.BleedingAmount > 0 ? "bleed more strongly." : "are bleeding.");
    AddBleeding(1);
    if (Player.pcl > kBleedingLevel && (OneIn(30) || (IsShark(m) && OneIn(6))))
        AddBleeding(RollDice(IsShark(m) ? "3d6" : "1d6"));
}

// What the armour suffers of a blow that piercing or a critical wore down.
void DamageArmour(const Monster* m, const BlowState& blow, bool bigAttacker) {
    // Wear is rare: it happens 1 time in the hardness total and needs an attacker above small
    // size. Metal hardness 10 at depth 12 with even luck gives 10 + 8 + 6 = 24, so 1 in 24. Good
    // luck, harder metal and greater depth lengthen the odds, and the minimum of 8 bounds them for
    // soft armour.
    const int slot = ChooseArmourHitSlot();
    if (blow.armourDamage <= 0 || slot < 0) return;
    const int hardness = MetalHardnessAtBodyPart(slot) + LuckRoll() - BadLuckRoll() + 8 + CurrentDepth() / 2;
    if (Random(std::max(8, hardness)) != 0 || !bigAttacker) return;
    Item* item = ItemAtBodyPart(slot);
    if (item == nullptr) return;
    // An item survives at exactly 0 and is lost below it: a pv_mod of 1 hit for 2 points goes to
    // -1 and the item is destroyed.
    item->pv_mod -= blow.armourDamage;
    if (item->pv_mod >= 0) {
        PrintMessage("The blow of %s damages your %s.", MonsterName(m), ShownItemName(item));
    } else {
        // The message comes before the deletion because it takes the name from the item.
        PrintMessage("The blow of %s destroys your %s!", MonsterName(m), ShownItemName(item));
        DeleteItemAtBodyPart(slot);
    }
    StatusAllDirty = 1;
}

// The shop's keeper takes the weapon that fell into his shop as his own.
void KeeperClaims(Item* weapon, int x, int y) {
    const LevelRecord& level = CurrentLevelRecord();
    // A closed shop, or one that deals in another class of goods, makes no claim, and the weapon
    // stays the hero's own.
    if (!IsShopAt(x, y) || !IsShopOpen() || (level.st != kFilterAll && level.st != ItemClass(weapon))) return;
    // A hearing player is thanked by the keeper he sees, or by a voice from
    // the shop; a deaf one only sees the keeper take it, if he sees him.
    int kx = -1, ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    const bool seen = keeper != nullptr && IsMonsterVisible(keeper);
    if (!IsDeaf()) {
        if (seen)
            PrintMessage("%s shouts: \"Thank you for the gift!\"", MonsterNameCapitalised(keeper));
        else
            PrintMessage("A voice from the shop shouts: \"Thank you for the gift!\"");
    } else if (seen) {
        PrintMessage("%s picks up the weapon with a broad grin.", MonsterNameCapitalised(keeper));
    }
    // Marked after the messages and before Disarm lays the weapon on the map, so it already lies
    // there as the shop's property.
    weapon->unpaid = 1;
}

// The attacker's try to strike the weapon out of the player's hand.
void Disarm(Monster* m) {
    // ItemUpkeepSuspended is set over exactly the turns of a lasting activity:
    // the hero busy with his armour or his craft is not disarmed.
    if (!MonsterHasSpecialAttack(m, kAttackDisarms) || Player.ItemUpkeepSuspended) return;
    // Tried after a blow that missed, never after one that landed. The stages are two dexterity
    // rolls, a grip roll by weapon skill, and then the fall of the weapon onto a nearby square.
    const bool leftArmed = MergedClassAtBodyPart(kSlotLeftHand) == kClassWeapon;
    const bool rightArmed = MergedClassAtBodyPart(kSlotRightHand) == kClassWeapon;
    if (!leftArmed && !rightArmed) return;
    const int chance = MonsterSpecialChance(m);
    const int dexterity = EffectiveAttribute(kDexterity);
    // Both rolls must beat Dexterity. With chance 40 and Dexterity 19 each succeeds half the time,
    // so 1 attempt in 4 goes on.
    if (Roll(chance) <= dexterity || Roll(chance) <= dexterity) return;
    // With a weapon in each hand, the left one is at risk.
    const int slot = leftArmed ? kSlotLeftHand : kSlotRightHand;
    const int skill = WeaponSkillAtBodyPart(slot);
    Item* weapon = ItemAtBodyPart(slot);
    const bool mastered = WeaponSkillMastered(skill);
    // Mastery keeps the weapon 99 times in 100, and even the remaining case still gets the
    // ordinary grip roll. For others a higher to-hit value of the skill means a firmer grip.
    if ((mastered && Random(100) != 0) || Roll(chance) < WeaponSkillToHit(skill)) {
        if (mastered)
            PrintYouMessage("keep your %s with a masterful twist of the wrist.", ShownItemName(weapon));
        else
            PrintYouMessage("keep a firm grip on your %s.", ShownItemName(weapon));
        Note(m, kAttackDisarms);
        return;
    }
    PrintMessage("%s strikes at your hands!", Attacker(m));
    PrintMessage("Your %s falls from your grasp.", ShownItemName(weapon));
    Note(m, kAttackDisarms);
    // Takes the weapon out of the hand without deleting it. Until PlaceItemAt below, this function
    // alone holds it, so a return in between would lose it.
    RemoveItemAtBodyPart(slot);
    int x = -1, y = -1, d = -1;
    // The coordinates stay negative when no neighbouring square will do; the weapon then drops on
    // the hero's own square and the direction is cleared for the message.
    FindPassableNeighbour(x, y, d);
    if (x < 0 || y < 0) {
        x = Player.pcx;
        y = Player.pcy;
        d = -1;
    }
    if (IsInView(Player.pcx, Player.pcy)) {
        if (d < 0)
            PrintMessage("It falls to the ground.");
        else
            PrintMessage("It flies to the %s.", DirectionName(d));
    } else if (!IsDeaf()) {
        PrintMessage("You hear something clatter to the floor.");
    }
    KeeperClaims(weapon, x, y);
    PlaceItemAt(x, y, weapon);
    StatusAllDirty = 1;
}

// The text of a death by the blow of the monster at (x, y).
void BlowDeathCause(const Monster* m, int x, int y) {
    // The arena wording needs a hero in the eastern half of the map, from x = 40 on a map 80 wide,
    // and an attacker on a room square.
    const bool arena = CurrentLevelType() == kLevelTypeArena && Player.pcx >= MapWidth() / 2 && IsRoomSquare(x, y);
    if (arena)
        SetDeathCause("was killed by %s in the arena", MonsterNameInDeathCause(m));
    else
        SetDeathCause("was killed by %s", MonsterNameInDeathCause(m));
}

// TurnEnds means that the hero died of a touch or that the attacker died of its own sting.
// MonsterAttacksPlayer then returns at once and must not use the record again. Misses, thefts and
// harmless blows give Goes.
enum class BlowOutcome { Goes, TurnEnds };

// One melee blow of the monster at (x, y) against the player.
BlowOutcome MeleeBlow(Monster* m, int x, int y, BlowState& blow, bool& stole, bool bigAttacker, int index) {
    if (!MonsterMeleeHits(m)) {
        if (IsMonsterVisible(m)) {
            // Still describes this blow, because MonsterMeleeHits has just been called and nothing
            // has rolled to hit since.
            if (ShieldBlocked)
                PrintMessage(OneIn(2) ? "Your shield deflects the blow of %s." : "You block the blow of %s with your shield.",
                             MonsterName(m));
            else
                PrintMessage("%s misses you.", MonsterNameCapitalised(m));
        } else {
            PrintMessage("Something whooshes past you.");
        }
        Disarm(m);
        return BlowOutcome::Goes;
    }
    const MonsterType& row = MonsterTypeRow(m->type);
    const int depth = CurrentDepth();
    const int feature = RoomFeatureAtPc();
    const bool undead = MonsterIsOfKind(m, kKindUndead) != 0;
    // Chance in a thousand, less one. Level group 10, level 5, 20 extra levels (400 / 10 = 40),
    // depth 25 (5) and even luck make 60, so rolls 1 to 59 are critical. The extra levels count by
    // their square, which is why the sum is 64-bit.
    const int64_t criticalValue = static_cast<int64_t>(row.levelGroup) + m->level +
                                  static_cast<int64_t>(m->extraLevels) * m->extraLevels / 10 + depth / 5 - LuckRoll() +
                                  BadLuckRoll();
    blow.critical = 1 + Random(1000) < criticalValue || (feature == kRoomFeatureTaintedByEvil && undead && OneIn(10));
    // This and the destroying touch are settled before the theft branch, so a thief that also
    // rusts or destroys can do so on a pass spent stealing.
    blow.rust = MonsterHasSpecialAttack(m, kAttackRustsMetal) != 0;
    // One chance in the parameter plus one, so a parameter of 0 makes it certain.
    blow.destroy = MonsterHasSpecialAttack(m, kAttackDestroysItems) && Roll(MonsterTypeParameterB(m) + 1) == 0;

    if (MonsterHasSpecialAttack(m, kAttackThief) && OneIn(2)) {
        // Steal stands first in the expression so that it runs even after an earlier success; the
        // other order would skip the search and leave stole true.
        stole = Steal(m) || stole;
        return BlowOutcome::Goes;
    }

    // The damage, with and without the critical's multiple (for the mercy rule).
    int64_t plain = MonsterDamageAt(x, y);
    int64_t d = plain;
    // Down to the shallow limit a critical doubles or triples. Deeper it gives 2, 3 or 4 times the
    // damage, with 3 coming up half the time.
    if (blow.critical) d *= depth <= kShallowCriticalDepth ? 2 + Random(2) : 2 + Random(2) + Random(2);
    // Applied to both values, so that the mercy rule compares like with like. A blow of 12 becomes
    // 24, 120 or 1 in the three rooms, the last by whole-number division.
    const auto room = [&](int64_t v) {
        if (feature == kRoomFeatureTaintedByEvil && undead) return v * 2;
        if (feature == kRoomFeatureDeathlySilence) return v * 10;
        if (feature == kRoomFeatureBreathesLife) return v / 10;
        return v;
    };
    d = room(d);
    plain = room(plain);

    const int pv = PlayerProtectionValue();
    const int luck = LuckRoll() - BadLuckRoll();
    // With even luck and a PV of 20 a gap is found 1 time in 40. Better armour and good luck make
    // it rarer, bad luck brings it down to 1 in 2 at most, and the piercing attack needs no luck.
    const bool pierces = Random(std::max(2, pv + 4 * LuckRoll() + 20 - 4 * BadLuckRoll())) == 0 ||
                         MonsterHasSpecialAttack(m, kAttackPiercesArmour);
    if (pierces && pv > 0 && !UndeadSparesNecromancer(m)) {
        if (WearsLightArmour())
            PrintMessage("%s finds a gap in your clothing!", Attacker(m));
        else
            PrintMessage("%s strikes through a gap in your armour!", Attacker(m));
        // Adding the PV here cancels its subtraction below: 15 damage against PV 10 becomes 25,
        // and 15 gets through.
        d += pv;
        plain += pv;
        blow.armourDamage += 1 + (depth > kDeepPiercingDepth ? 1 + Random(2) : 0);
    }

    // The mercy rule: a critical alone never takes a sturdy hero from well
    // above the blow to nothing.
    const int hp = Player.PlayerHitPoints;
    // With PV 10 and 50 hit points, a blow of 30 tripled to 90 would take 80, while the plain blow
    // would take 20. The damage is cut to 10 + 50 - 1 = 59, which leaves 1 hit point. This holds
    // when the loss and the hit points both exceed their mercy limits, and not for a doomed hero.
    if (d - pv > kMercyDamage && d - pv >= hp && blow.critical && plain - pv < hp && hp > kMercyHitPoints &&
        !HasProperty(kDoomed))
        d = static_cast<int64_t>(pv) + hp - 1;
    // A critical counts as wear even if the blow then fails to pass the PV.
    if (blow.critical) ++blow.armourDamage;

    const int damage = Clamp(d);
    if (damage > pv) {
        RecordMonsterDamage(m, damage);
        if (blow.critical)
            PrintMessage("%s hits you very hard!", Attacker(m));
        else
            PrintMessage("%s hits you.", Attacker(m));
        // The cause is set before the damage that may kill.
        BlowDeathCause(m, x, y);
        // The argument is negative, a loss: damage 15 against PV 10 changes the hit points by -5.
        ChangeHitPoints(pv - damage);
        // A critical of 30 adds 1 to 3 points of wear, since 30 / 12 = 2; one below 12 adds 1.
        if (blow.critical) blow.armourDamage += damage / 12 == 0 ? 1 : 1 + Random(damage / 12 + 1);
        const int toughness = EffectiveAttribute(kToughness);
        // The hit points are those left after the blow, so the loss must exceed two thirds of what
        // remains: 21 lost with 30 left qualifies, as 63 > 60. Toughness 14 with even luck then
        // fails on 14 to 19, 6 rolls in 20.
        if (static_cast<int64_t>(damage - pv) * 3 > 2 * static_cast<int64_t>(Player.PlayerHitPoints) &&
            !HeroIsDead() && !HasProperty(kResistBlows) && damage > 7 &&
            Random(toughness + 6) >= toughness + luck) {
            PrintMessage("The mighty blow leaves you reeling.");
            // The dice give -1 to 2, so the minimum makes it 1 turn in three cases of four and 2
            // in the last.
            AddStunTimer(std::max(1, RollDice("1d4-2")));
        }
        // A hero the blow has killed is beyond the touches: they would only
        // rewrite what he died of.
        if (!HeroIsDead()) {
            if (!TouchEffects(m)) return BlowOutcome::TurnEnds;
            Bleed(m);
        }
        // A sting that did not pass the PV never gets here, and the attacker lives on to try
        // again.
        if (MonsterHasSpecialAttack(m, kAttackDiesAfterSting)) {
            if (IsMonsterVisible(m)) {
                PrintMessage("%s drops dead.", MonsterNameCapitalised(m));
                RecordMonsterAttackFlag(m, kAttackDiesAfterSting);
            } else if (!IsDeaf()) {
                PrintMessage("You hear a thud.");
            }
            // The death is credited to the hero although the sting caused it.
            PlayerKillsMonster(m);
            // Recorded here because TurnEnds skips the recording at the end of the turn; index + 1
            // counts the attacks made so far, this one included.
            RecordMonsterAttacks(m, index + 1);
            if (MonsterMapAt(x, y) == m) KillMonsterAt(x, y, Source::Hero());
            return BlowOutcome::TurnEnds;
        }
    } else if (IsUnseenInvisibleMonsterAt(x, y)) {
        PrintMessage("A blow out of nowhere glances off your armour.");
    } else {
        PrintMessage("%s cannot hurt you.", MonsterNameCapitalised(m));
    }
    // Reached by harmless blows too: a critical or a found gap can wear the armour without
    // wounding the hero.
    DamageArmour(m, blow, bigAttacker);
    return BlowOutcome::Goes;
}

// A monster that is not attacking or fleeing from its foe turns on it.
void TurnOn(Monster* m, const Monster* foe, int tacticTimer) {
    if ((m->tactic == kTacticAttack || m->tactic == kTacticFlee) && m->tacticTarget == foe->id) return;
    // Other attitudes are left alone, so a companion or a peaceful monster can fight back without
    // changing its stance.
    if (m->attitude == kAttitudeStandard || m->attitude == kAttitudeSlightlyAggravated ||
        m->attitude == kAttitudeAmbushing)
        m->attitude = kAttitudeAggravated;
    m->tactic = kTacticAttack;
    m->tacticTarget = foe->id;
    m->tacticTimer = static_cast<int16_t>(tacticTimer);
    m->goal = kGoalAttack;
    m->goalTarget = foe->id;
    m->goalTimer = -1;
}

// Chooses a slot for the item touches: a ring under worn gauntlets is safe.
int TouchedSlot() {
    // An empty slot can come up, and the touch then does nothing. With gauntlets worn, both ring
    // slots lead to them, which makes them the likeliest target.
    int slot = Random(kSlotMissiles + 1);
    if ((slot == kSlotRightRing || slot == kSlotLeftRing) && ItemAtBodyPart(kSlotGauntlets) != nullptr)
        slot = kSlotGauntlets;
    return slot;
}

const char* Toucher(const Monster* m) { return IsInView(m->x, m->y) ? MonsterNameCapitalised(m) : "Something"; }

}  // namespace

// Rolls at every call, so two calls in one turn can disagree. A chance of 30 spares the hero 30
// times in 100, and a chance of 0 or less never does.
bool UndeadSparesNecromancer(const Monster* m) {
    return MonsterIsOfKind(m, kKindUndead) && Player.pcc == kNecromancer && NecromancerUndeadChance() > 0 &&
           D100() <= NecromancerUndeadChance();
}

// Sums up the whole to-hit contest, and has side effects: it resets ShieldBlocked and may train
// the shield skill, so it should be called once per blow.
bool MonsterMeleeHits(Monster* m) {
    if (m == nullptr) FatalError("Player is attacked by a non-existent monster called 'NULL'.");
    // Modifiers of 15 give a roll of 1 to 35. The minimum of 10 leaves a monster with heavy
    // penalties a roll of 1 to 10.
    const int r = 1 + Random(std::max(10, MonsterHitMods(m) + 20));
    int64_t dv = PlayerDefenceValue();
    if (ClassRuleHolds(ClassRule::PaladinAlignedDefence) && PietyLevel() > 1 && OpposedToPaladin(m))
        dv += Player.pcl / 2;
    const ShieldPart shields = ShieldsPart();
    // The defence the hero would have without shields, used below to tell a block from a plain
    // miss.
    const int64_t bare = dv - shields.total;
    const int s = MultipleAttackersBonus();
    // The bonus counts in steps of five: 12 adds 2 * 2 = 4 to the roll.
    const int64_t attack = static_cast<int64_t>(r) + 2 * (s / 5);
    // The lowest twenty-sided roll that hits whatever the DV. An ordinary monster at depth 0 needs
    // a 20; a unique one at depth 24 needs 18 - 2 = 16, which is 5 rolls in 20.
    const int certain = (IsUnique(m) ? 18 : 20) - CurrentDepth() / 12;
    ShieldBlocked = 0;
    if (1 + Random(20) >= certain || attack >= dv) return true;
    // With DV 30 of which the shields give 9, an attack of 25 beats the bare 21 but not the 30, so
    // the shields stopped it. Once the skill has reached each shield's cap, such a miss is
    // reported as an ordinary one and trains nothing.
    if (attack > bare && shields.canGrow && CurrentTactic() != kTacticBerserker) {
        ShieldBlocked = 1;
        TrainWeaponSkill(m, kWeaponSkillShields);
        const int power = MonsterPowerLevel(m);
        // Stronger opponents teach more: power 20 against level 8 gives 12 / 5 + 1 = 3 on top of
        // the ordinary training.
        if (power > Player.pcl) TrainWeaponSkillBy(m, kWeaponSkillShields, (power - Player.pcl) / 5 + 1);
    }
    return false;
}

// The stages run in a fixed order. A return before CountAttackReceived means the attack does not
// count as received; after it, whatever may remove the attacker is followed by a new look at the
// square.
void MonsterAttacksPlayer(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("You seem to be attacked by a program bug at (%d, %d)", x, y);
    // Copied while the record is known to be good, since the later checks need it when the pointer
    // may no longer be valid.
    const int32_t id = m->id;
    Player.CommandRepeatActive = 0;
    IsHelpless();

    // 1: slipping away unseen.
    if (m->attitude != kAttitudeAggravated && m->attitude != kAttitudeSlightlyAggravated &&
        SkillCheckAgainst(kSkillStealth, kUnnoticedStealthDifficulty))
        return;
    if (m->type == kMonsterLivingTree && m->attitude != kAttitudePeaceful &&
        SkillCheckAgainst(kSkillWoodcraft, kWoodcraftDifficulty))
        return;

    // 2: bees fear the torch.
    if (IsBee(m)) {
        const int fright = HandTorchFright();
        // One uncursed torch against a bee of level 5 works 50 - 10 = 40 times in 100. A cursed
        // one fails against level 13, where 25 - 26 falls below zero.
        if (fright > 0 && Random(100) < fright - 2 * m->level) {
            ConfuseMonster(m, RollDice("3d3"));
            if (IsInView(x, y))
                PrintMessage(CountHandTorches() > 1 ? "The smoke of your torches drives %s back."
                                                    : "The smoke of your torch drives %s back.",
                             MonsterName(m));
            return;
        }
    }

    // 3-4: a vortex bursts; a summoner calls for help.
    if (MonsterExplodes(m)) return;
    // A parameter of 0 never summons, because Die then gives 0 and not 1. The call takes the place
    // of the whole turn and needs room on the level and a summoner neither confused nor stunned.
    if (MonsterHasSpecialAttack(m, kAttackSummons) && Die(MonsterTypeParameterB(m)) == 1 &&
        !(m->flags & kMonsterExhaustedSummoner) && (!(m->flags & kMonsterSummoned) || OneIn(kSummonedSummonerChance)) &&
        MonsterCount() < MaxMonstersOnLevel() && m->confusionTimer == 0 && m->stunTimer == 0) {
        SummonSupport(m, x, y);
        return;
    }

    // 5-7: the attack counts; friends join; tricks and songs.
    CountAttackReceived();
    // The companions act before the blows fall, so the attacker may be gone by the time they are
    // done.
    CompanionsJoinAttack(x, y);
    if ((m = StillThere(id, x, y)) == nullptr) return;
    if (MonsterHasSpecialAttack(m, kAttackChangesShape) && !UndeadSparesNecromancer(m) &&
        m->gender == Player.PlayerGender) {
        const int guard = std::max(1, 6 * CountWornWithProtection(kProtConfusion));
        if (RollOpenEnded(MonsterSpecialChance(m), 120) > EffectiveAttribute(kMana) + Random(guard) &&
            IsMonsterVisible(m) && MonsterSeesPlayer(m)) {
            PrintMessage("%s takes on your likeness!", MonsterNameCapitalised(m));
            RecordMonsterAttackFlag(m, kAttackChangesShape);
            // Those born under this sign see through it 3 times in 4.
            if (BirthStarSign() == kSignRaven && Random(4) != 0) {
                PrintYouMessage("see through the trick.");
            } else {
                PrintYouMessage("are confused by the sight of yourself.");
                AddConfusionTimer(1);
            }
        }
    }
    if (MonsterHasSpecialAttack(m, kAttackDeadlySong)) MonsterWails(m, x, y);
    if ((m = StillThere(id, x, y)) == nullptr || HeroIsDead()) return;
    if (MonsterHasSpecialAttack(m, kAttackCharmingSong) && Die(MonsterSpecialChance(m)) == 1) MonsterSings(m, x, y);

    // 8: one pass per attack.
    const int count = MonsterAttackCount(m);
    const bool bigAttacker = MonsterTypeSize(m->type) > kSizeSmall;
    bool stole = false;
    bool breathed = false;
    // Stays 0 when the loop breaks before its first pass, and then no attacks are recorded.
    int made = 0;
    for (int i = 0; i < count; ++i) {
        if (HeroIsDead() || (m = StillThere(id, x, y)) == nullptr) break;
        made = i + 1;
        // The theft happened on an earlier pass, so the escape uses up one of the remaining
        // attacks. After the jump the square no longer holds the thief, and the loop has to end.
        if (stole && MonsterHasSpecialAttack(m, kAttackBlinks) && !TestLevelFlag(kLevelNoTeleport) &&
            !IsArenaSquare(x, y)) {
            TeleportMonsterAt(x, y);
            break;
        }
        // A spell cast takes the place of this attack. Even when none is reported, the square is
        // checked again before the record is used.
        if (CastMonsterSelfSpell(m) || CastMonsterSupportSpell(m, Player.pcx, Player.pcy)) continue;
        if ((m = StillThere(id, x, y)) == nullptr) break;
        const int chance = MonsterSpecialChance(m);
        // The breath goes towards the monster's target, which need not be
        // the hero it stands beside: the way there must be open.
        if (!breathed && MonsterHasSpecialAttack(m, kAttackBreath) && Roll(chance) == 0 && TargetInMonsterRange(m) &&
            HasLineToTarget(m) && HasClearPathToTarget(m)) {
            // At most one breath in a turn, however many attacks are left.
            breathed = true;
            MonsterBreathes(m, MonsterAttackDirection(m));
            continue;
        }
        // A shot that is not made leaves the attack to a blow.
        if (MonsterHasSpecialAttack(m, kAttackMissiles) && !(m->flags & kMonsterNoMissiles) && Roll(chance + 1) == 0 &&
            TargetInMonsterRange(m) && HasMissileLine(m) && MonsterShootsMissile(m))
            continue;
        // A new state for each blow, so wear and item effects do not carry over from the last one.
        BlowState blow;
        if (MeleeBlow(m, x, y, blow, stole, bigAttacker, i) == BlowOutcome::TurnEnds) return;
        if ((m = StillThere(id, x, y)) == nullptr) break;
        if (blow.rust) MonsterRustsEquipment(m);
        if (blow.destroy) MonsterDestroysEquipment(m);
    }
    // Looked up by id and not by square, because a thief that blinked away is still alive
    // somewhere else.
    if (made > 0 && (m = FindMonsterById(id)) != nullptr) RecordMonsterAttacks(m, count);
}

// Rust takes two touches: the first marks the item as rusty, a later one on the same item destroys
// it. Artifacts, protected items and rustproof types come through unchanged, though the touch is
// still announced and noted.
void MonsterRustsEquipment(const Monster* m) {
    const int slot = TouchedSlot();
    Item* item = ItemAtBodyPart(slot);
    // The body slot counts only when the armour is fully worn. These cases end without a message.
    if (item == nullptr || !MaterialCanRust(ItemMaterial(item)) || (slot == kSlotBody && !ArmourFullyWorn())) return;
    PrintMessage("%s touches your %s.", Toucher(m), ShownItemName(item));
    if (IsArtifact(item) || ItemHasFlag(item, kItemFlagProtected) || TypeHasProperty2(item->id, kProp2Rustproof)) {
        PrintMessage("Nothing happens.");
    } else if (item->rusty) {
        PrintMessage(ItemNameIsPlural(item) ? "Your %s crumble away." : "Your %s crumbles away.", ShownItemName(item));
        DeleteItemAtBodyPart(slot);
    } else {
        PrintMessage(ItemNameIsPlural(item) ? "Your %s rust." : "Your %s rusts.", ShownItemName(item));
        item->rusty = 1;
    }
    Note(m, kAttackRustsMetal);
    StatusAllDirty = 1;
}

// Needs one touch, where rust needs two, and of the rust exemptions only the one for artifacts
// applies here.
void MonsterDestroysEquipment(const Monster* m) {
    const int slot = TouchedSlot();
    Item* item = ItemAtBodyPart(slot);
    if (item == nullptr || IsArtifact(item) || (slot == kSlotBody && !ArmourFullyWorn())) return;
    // Printed before the deletion, because the name and the grammar come from the item.
    PrintMessage(ItemNameIsPlural(item) ? "%s destroys your %s; they are gone." : "%s destroys your %s; it is gone.",
                 Toucher(m), ShownItemName(item));
    DeleteItemAtBodyPart(slot);
    StatusAllDirty = 1;
    Note(m, kAttackDestroysItems);
}

// True tells both turn functions that the monster has spent itself: they return at once, since the
// record may be freed by then.
bool MonsterExplodes(Monster* m) {
    static constexpr struct {
        int32_t type;
        int sides;
        Element element;
    } kVortices[] = {
        {kMonsterFireVortex, 4, Element::Fire},
        {kMonsterColdVortex, 5, Element::Cold},
        {kMonsterLightningVortex, 6, Element::Shock},
        {kMonsterAcidVortex, 7, Element::Acid},
    };
    for (const auto& v : kVortices) {
        if (m->type != v.type) continue;
        const int power = MonsterPowerLevel(m);
        // Position and id are copied because the blast may remove the very monster that caused it.
        const int x = m->x, y = m->y;
        const int32_t id = m->id;
        // Power 12 in a fire vortex rolls 12d4+12, which is 24 to 60. A negative power must not
        // ask for a negative number of dice.
        const int damage = RollDice("%dd%d+%d", std::max(0, power), v.sides, power);
        SetDeathCause("was caught in the burst of %s", MonsterNameInDeathCause(m));
        ExplodeBall(x, y, id, std::max(4, power / 6), damage, 0, v.element, Source::Monster(id));
        // The vortex dies of its burst unless the blast has already removed it.
        if (StillThere(id, x, y) != nullptr) KillMonsterAt(x, y, Source::Monster(id));
        return true;
    }
    return false;
}

// A member of a quest tribe cannot be hit, and that test comes before the lucky roll. Otherwise 1
// roll in 20 hits regardless, and the rest compare: modifiers 5 with r = 9 make 15, enough for DV
// 15.
bool MonsterHitsMonster(int x, int y, int x2, int y2) {
    const Monster* a = MonsterMapAt(x, y);
    if (a == nullptr) FatalError("A program bug at (%d, %d) is attacking a monster!", x, y);
    const Monster* b = MonsterMapAt(x2, y2);
    if (b == nullptr) FatalError("A monster is attacked by a program bug at (%d, %d)!", x2, y2);
    if (b->flags & kMonsterQuestTribe) return false;
    const int r = Random(20);
    if (r == 19) return true;
    return static_cast<int64_t>(MonsterHitMods(a)) + r + 1 >= MonsterDVAt(x2, y2);
}

void MonsterAttacksMonster(int x, int y, int x2, int y2) {
    Monster* a = MonsterMapAt(x, y);
    Monster* b = MonsterMapAt(x2, y2);
    if (a == nullptr || b == nullptr) FatalError("A monster is trying to fight an illusionary monster.");
    const int32_t aid = a->id, bid = b->id;

    if (a->attitude == kAttitudeCompanion && b->attitude == kAttitudeCompanion) {
        // Two companions do not fight each other; the attacker drops the attempt and has to choose
        // again.
        a->replan = 1;
        if (IsMonsterVisible(a) && IsMonsterVisible(b))
            PrintMessage("%s looks strangely at %s.", MonsterNameCapitalised(a), MonsterName(b));
        return;
    }
    if (MonsterExplodes(a)) return;
    // An attack on either of these is given up without a message or any harm.
    if (b->type == kMonsterDyingSage || (b->type == kMonsterOracle && b->attitude == kAttitudePeaceful)) return;
    if (a->type == kMonsterOldWoman &&
        (b->type == kMonsterDwarfChild || b->type == kMonsterVillageChild || b->type == kMonsterLittleGirl)) {
        if (IsInView(x, y) || IsInView(x2, y2)) {
            PrintMessage("A spell passes between %s and %s.", MonsterName(a), MonsterName(b));
            MorePrompt();
            PrintMessage("%s vanishes!", MonsterNameCapitalised(b));
        }
        // The child is removed without going through a kill, so the attacker gains no experience
        // here.
        DeleteMonsterAt(x2, y2);
        if (IsMonsterVisible(a)) {
            PrintMessage("%s laughs an evil laugh.", MonsterNameCapitalised(a));
            MorePrompt();
        }
        return;
    }
    // The hero's companions turn on whoever attacks one of them.
    if (b->attitude == kAttitudeCompanion) CompanionsJoinAttack(x, y);
    if ((a = StillThere(aid, x, y)) == nullptr || (b = StillThere(bid, x2, y2)) == nullptr) return;
    const bool seeA = IsInView(x, y), seeB = IsInView(x2, y2);
    if (seeA && seeB)
        PrintMessage("%s attacks %s.", MonsterNameCapitalised(a),
                     IsUnseenInvisibleMonsterAt(x2, y2) ? "someone" : MonsterName(b));
    else if (seeA)
        PrintMessage("%s attacks someone.", MonsterNameCapitalised(a));
    else if (seeB && IsMonsterVisible(b))
        PrintMessage("Someone attacks %s.", MonsterName(b));

    if (MonsterHasSpecialAttack(a, kAttackChangesShape) && Roll(MonsterSpecialChance(a)) > MonsterToughnessRoll(b) &&
        a->invisibleTimer == 0 && b->invisibleTimer == 0 && !PlayerSeesInvisible() && IsLit(x, y) && IsLit(x2, y2) &&
        a->blindTimer == 0 && b->blindTimer == 0 && !MonsterIsOfKind(b, kKindConstruct)) {
        if (IsMonsterVisible(a) && IsMonsterVisible(b)) {
            PrintMessage("%s takes on the likeness of %s.", MonsterNameCapitalised(a), MonsterName(b));
            RecordMonsterAttackFlag(a, kAttackChangesShape);
        }
        ConfuseMonster(b, 1);
    }
    if (MonsterHasSpecialAttack(a, kAttackDeadlySong)) MonsterWails(a, x, y);

    const int count = MonsterAttackCount(a);
    // Taken before the blows, as the attacker's visibility may be different when the attacks are
    // recorded at the end.
    const bool aVisible = IsMonsterVisible(a);
    for (int i = 0; i < count; ++i) {
        if ((a = StillThere(aid, x, y)) == nullptr || (b = StillThere(bid, x2, y2)) == nullptr) break;
        // The victim turns on the attacker even if the blow misses. On later passes this changes
        // nothing as long as it is still fighting or fleeing from the same foe.
        TurnOn(b, a, -1);
        if (CastMonsterSupportSpell(a, x2, y2)) continue;
        if ((a = StillThere(aid, x, y)) == nullptr || (b = StillThere(bid, x2, y2)) == nullptr) break;
        if (!MonsterHitsMonster(x, y, x2, y2)) {
            if (IsInView(x, y))
                PrintMessage("%s misses %s.", MonsterNameCapitalised(a), MonsterName(b));
            else if (IsInView(x2, y2))
                PrintMessage("%s is attacked by %s.", MonsterNameCapitalised(b), MonsterName(a));
            continue;
        }
        int64_t d = MonsterDamageAt(x, y);
        // One blow in ten does 2 to 5 times the damage.
        if (OneIn(10)) d *= 2 + Random(4);
        // Adding the PV cancels its subtraction below, so the armour does not help the victim.
        if (OneIn(20) || MonsterHasSpecialAttack(a, kAttackPiercesArmour)) d += MonsterPV(b);
        const int feature = RoomFeatureAtPc();
        if (feature == kRoomFeatureDeathlySilence) d *= 10;
        else if (feature == kRoomFeatureBreathesLife) d /= 10;
        const int pv = MonsterPV(b);
        if (d > pv) {
            if (IsMonsterVisible(b)) RecordMonsterDamage(b, Clamp(d));
            NoteCriticalWound(b);
            // With 20 hit points, damage 30 and PV 5 the result is -5, and the killing branch
            // follows. The difference is taken in 64 bits because multiplied damage can be very
            // large.
            b->hitPoints = Clamp(static_cast<int64_t>(b->hitPoints) - (d - pv));
            if (b->hitPoints > 0) {
                const int chance = MonsterSpecialChance(a);
                const int pa = MonsterTypeParameterA(a);
                const int pb = MonsterTypeParameterB(a);
                if (MonsterHasSpecialAttack(a, kAttackCorruptingTouch) && !MonsterHasSpecialAttack(b, kAttackCorruptingTouch)) {
                    // The callee gets its own pointer to change, so b is not silently swapped and
                    // is looked up afresh afterwards.
                    Monster* exposed = b;
                    ExposeMonsterToChaos(&exposed, 1 + Roll(chance));
                    // The id of the old victim is kept, so the remaining touches of this pass fall
                    // on the new creature, and the next pass finds the id gone and ends the fight.
                    if ((b = StillThere(bid, x2, y2)) == nullptr) {
                        // Chaos may have made a new creature of it.
                        b = MonsterMapAt(x2, y2);
                        if (b == nullptr) break;
                    }
                }
                // Asked after the chaos step, since the creature now standing there may be of
                // another kind.
                const bool lifeless = IsLifeless(b);
                if (OneIn(20) && !lifeless) {
                    SetMonsterFlag(b, kMonsterBleedByMonster);
                    BleedMonster(b, 1);
                }
                if (MonsterHasSpecialAttack(a, kAttackSleepingTouch) && Roll(chance) > MonsterToughnessRoll(b) &&
                    !lifeless) {
                    if (IsMonsterVisible(b) && b->sleepTimer == 0)
                        PrintMessage("%s falls asleep.", MonsterNameCapitalised(b));
                    PutMonsterToSleep(b, Die(pb));
                }
                if (MonsterHasSpecialAttack(a, kAttackPoison) && !MonsterIsOfKind(b, kKindWithoutBlood)) {
                    // This poison comes from a monster, so the mark of harm by the player is taken
                    // off before it is applied.
                    ClearMonsterFlag(b, kMonsterHarmedByPlayer);
                    PoisonMonster(b, pa, pb);
                }
                if (MonsterHasSpecialAttack(a, kAttackParalysingTouch) && Roll(pa) > MonsterToughnessRoll(b)) {
                    if (IsMonsterVisible(b) && b->sleepTimer == 0 && b->paralysisTimer == 0)
                        PrintMessage("%s cannot move.", MonsterNameCapitalised(b));
                    ParalyseMonster(b, 1 + Roll(pb));
                }
                if (MonsterHasSpecialAttack(a, kAttackSlowingTouch) && Die(chance) > MonsterToughnessRoll(b)) {
                    if (IsMonsterVisible(b)) {
                        PrintMessage("%s slows down.", MonsterNameCapitalised(b));
                        RecordMonsterAttackFlag(a, kAttackSlowingTouch);
                    }
                    SlowMonsterAt(x2, y2, Die(pb));
                }
            } else {
                if (IsMonsterVisible(b)) PrintMessage("%s is killed.", MonsterNameCapitalised(b));
                // Worth and type are read now because the kill below takes the record away.
                const int32_t worth = MonsterExperienceValue(b);
                const int32_t victimType = b->type;
                // Growing may change the killer's record; the kill is
                // credited to the killer as it struck.
                Monster killer = *a;
                // Marks the local record as a byte copy, so that it is not taken for the live
                // monster.
                killer.isCopy = 1;
                MonsterGainsExperience(a, worth);
                AlarmHive(victimType, Source::Hero());
                KillMonsterByEffect(&killer, x2, y2);
                // The record is gone after the kill; the null ends the loop once the attacker's
                // own fate is settled.
                b = nullptr;
            }
        }
        if ((a = StillThere(aid, x, y)) == nullptr) break;
        // Costs the attacker its life after any hit, even one that did not pass the PV or that
        // killed the victim; a miss has already moved on to the next pass.
        if (MonsterHasSpecialAttack(a, kAttackDiesAfterSting)) {
            if (IsMonsterVisible(a)) {
                PrintMessage("%s drops dead.", MonsterNameCapitalised(a));
                RecordMonsterAttackFlag(a, kAttackDiesAfterSting);
            }
            KillMonsterAt(x, y, Source::Hero());
            return;
        }
        if (b == nullptr) break;
    }
    a = StillThere(aid, x, y);
    b = StillThere(bid, x2, y2);
    // Both survived, so the attacker commits to this foe too, with a timer of 3 to 5.
    if (a != nullptr && b != nullptr) TurnOn(a, b, 3 + Random(3));
    if (a != nullptr && aVisible) RecordMonsterAttacks(a, count);
}

}  // namespace varn
