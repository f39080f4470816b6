// What traps do to the player: meeting a floor trap or an open pit, the twelve
// floor traps, and the six traps of trapped doors.
#include <algorithm>

#include "dungeon/dungeon_services.h"
#include "core/resets.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_decay.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/bolts.h"
#include "magic/effects.h"
#include "player/combat_values.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

// Nonzero means the trap is being set off on purpose. Forced() then shuts off several chances to
// sense, dodge or sidestep it. The level reset returns it to 0, so the setting does not carry
// over.
int32_t DeliberateTrapUse = 0;

namespace {

void ResetTrapUse() { DeliberateTrapUse = 0; }
const ResetRegistration kTrapEffectsReset{ResetStage::kLevel, "trap use", ResetTrapUse};

constexpr Source kFromTrap = Source::Of(SourceKind::Trap);

bool Forced() { return DeliberateTrapUse != 0; }
bool SquareLit(int x, int y) { return IsLit(x, y) || IsTorchLit(x, y); }
bool SeesOwnSquare() { return IsInView(Player.pcx, Player.pcy); }
// Negative when the bad luck roll is the larger. The door traps add it to an attribute, so bad
// luck lowers the chance to escape there.
int Luck() { return LuckRoll() - BadLuckRoll(); }

// A new item of the type lying on the square, one piece.
void LeaveItem(int type, int x, int y) {
    if (!IsOnMap(x, y)) return;
    Item* item = CreateItem(type);
    if (item == nullptr) return;
    item->quantity = 1;
    PlaceItemAt(x, y, item);
}

void RemoveTrap(int x, int y) { PlaceFeature(x, y, kFeatureNone); }
void RevealTrap(int x, int y) { PlaceFeature(x, y, kFeatureKnownTrap); }
// Unlike RevealTrap, this leaves the square alone unless a hidden trap is still there, so a trap
// already known, changed or removed is not overwritten.
void RevealHiddenTrap(int x, int y) {
    if (FeatureAt(x, y) == kFeatureHiddenTrap) RevealTrap(x, y);
}

// Damage less a protection, never below nothing: a larger protection must not
// turn the blow into healing.
int Reduced(int damage, int protection) { return std::max(0, damage - protection); }
int HelmetProtection() { return PVModAtBodyPart(kSlotHead); }

// The element strikes what the hero carries.
void HarmPack(Element element, int strength) {
    ApplyEffect(Effect::DamagePack, {.source = kFromTrap, .dice = Dice::Fixed(strength), .element = element});
}

// Sensing the pit ends everything: it stays as it was and no snakes come. Jumping back from the
// edge saves only from the fall, since the pit is open by then and the snakes still crawl out.
void PitTrap(int x, int y, bool snakes) {
    const int mana = EffectiveAttribute(kMana);
    if (Random(kTrapManaSenseRoll) < mana && !Forced()) {
        PrintYouMessage("sense a pit under your feet and step back.");
        AddAttributeTraining(kMana);
        return;
    }
    // The trap becomes an open pit before the chance to jump back, so it remains on the map either
    // way. Later steps meet kFeaturePit, which StepOnKnownTrap sends to FallIntoPit.
    PlaceFeature(x, y, kFeaturePit);
    if (IsBlind()) {
        PrintYouMessage("fall into something!");
    } else if (Random(kPitJumpBackRoll) + 1 < EffectiveAttribute(kDexterity) && !Forced()) {
        PrintYouMessage("just manage to jump back from the edge of a pit.");
        AddAttributeTraining(kDexterity);
    } else {
        PrintYouMessage("fall into a pit!");
        // Half the depth in six-sided dice, at least two: depth 10 gives 5d6, depth 3 still 2d6.
        int damage = RollDice("%dd6", std::max(2, CurrentDepth() / 2));
        const int hp = Player.PlayerHitPoints;
        const bool healthy = hp >= MaxHitPoints() / kHealthyFallShare && hp >= kHealthyFallHitPoints;
        // A fall does not kill a hero who was healthy, unless he is cursed or doomed. If 30 hit
        // points count as healthy, a roll of 35 is cut to 29 and leaves him one.
        if (healthy && damage >= hp && !HasProperty(kCursed) && !HasProperty(kDoomed)) damage = hp - 1;
        // The cause is recorded before the damage here and in the other traps, because the blow
        // itself may end the game and the cause must be known by then.
        SetDeathCause("broke %s neck falling into a pit", PossessivePronoun());
        HurtPlayer(damage);
        PrintMessage("Ouch! That hurt.");
        // FallIntoPit reads this and will not let him fall a second time while he is down there.
        Player.InPit = 1;
    }
    if (!snakes) return;
    if (IsInView(x, y)) {
        PrintMessage("Snakes crawl out of the pit!");
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a hissing close by.");
    }
    ApplyEffect(Effect::Summon, {.source = kFromTrap,
                                 .target = EffectTarget::Square(x, y),
                                 .dice = {2, 6},
                                 .monsterType = kMonsterGrassSnake,
                                 .needsLine = true});
}

// The arrow and the spear: a roll against the DV, the damage after PV.
struct Missile {
    const char* seenHit;
    const char* dodged;
    const char* deathCause;
    // A dice text for RollDice: "1d10+2" gives 3 to 12.
    const char* dice;
};

void MissileTrap(int x, int y, const Missile& missile) {
    const int r = Random(kArrowRoll);
    // The highest roll hits whatever the DV, so no defence is perfect. Otherwise r + 1 must reach
    // the DV: against a DV of 15, r = 14 hits and r = 13 misses.
    if (r == kArrowRoll - 1 || r + 1 >= PlayerDefenceValue()) {
        PrintMessage("%s", SeesOwnSquare() ? missile.seenHit : "Something very sharp hits you!");
        const int damage = RollDice("%s", missile.dice);
        // Chooses a message and nothing else. The full roll goes on to HurtPlayerArmoured, so the
        // PV must not be subtracted here as well.
        if (PlayerProtectionValue() >= damage) {
            PrintMessage("%s", WearsLightArmour() ? "You easily deflect the blow." : "Your armour protects you.");
        }
        SetDeathCause("%s", missile.deathCause);
        HurtPlayerArmoured(damage);
    } else if (IsBlind()) {
        PrintMessage("%s", IsDeaf() ? "You feel a slight movement of the air." : "Something whistles past your head.");
    } else {
        PrintMessage("%s", missile.dodged);
    }
    (void)x;
    (void)y;
}

void ArrowTrap(int x, int y) {
    MissileTrap(x, y, {"An arrow shoots out of the wall and hits you!", "You dodge an arrow.",
                       "was killed by an arrow trap", "1d10+2"});
    // An arrow is left in one case out of three, whether it hit or missed.
    if (Random(3) == 0) LeaveItem(kItemArrow, x, y);
    // One shot in thirty uses the trap up. Otherwise it stays and becomes known, except to a blind
    // player, who leaves it as it was.
    if (Random(30) == 0) {
        RemoveTrap(x, y);
    } else if (!IsBlind()) {
        RevealTrap(x, y);
    }
}

void SpearTrap(int x, int y) {
    MissileTrap(x, y, {"A spear thrusts up from the floor and hits you!", "You dodge a thrusting spear.",
                       "was killed by a spear trap", "3d6"});
    // The spear is left each time, hit or miss, while the trap itself remains in nine cases out of
    // ten.
    LeaveItem(kItemSpear, x, y);
    if (Random(10) == 0) {
        RemoveTrap(x, y);
    } else if (IsInView(x, y)) {
        RevealHiddenTrap(x, y);
    }
}

void WaterTrap(int x, int y) {
    RevealTrap(x, y);
    PrintMessage("A powerful jet of water knocks you down!");
    HarmPack(Element::Water, -1);
    TorchesGoOut();
}

// A hero who senses the slab gains training but gets no message, and the trap stays in place for
// the next step.
void SlabTrap(int x, int y) {
    if (Random(kTrapManaSenseRoll) < EffectiveAttribute(kMana) && !Forced()) {
        AddAttributeTraining(kMana);
        return;
    }
    RevealTrap(x, y);
    PrintMessage("%s", IsBlind() ? "Something heavy hits your head!" : "A stone slab falls on your head!");
    int damage = RollDice("4d10");
    // A mercy for pcl 1: 25 points against 10 hit points become 12. The blow is softened, not made
    // harmless, and can still kill.
    if (Player.pcl == 1 && damage > Player.PlayerHitPoints) damage = std::max(1, damage / 2);
    SetDeathCause("was crushed by a stone slab");
    HurtPlayer(Reduced(damage, HelmetProtection()));
    // The slab falls once. Items already on the square are struck before the new stone is laid
    // down, so the stone does not suffer from its own fall.
    RemoveTrap(x, y);
    DamageItemsAt(x, y, Element::Crushing, 30);
    if (Random(2) == 0) LeaveItem(kItemStone, x, y);
}

void LightTrap(int x, int y) {
    // A blind player cannot be dazzled and learns nothing of the trap, so it returns before the
    // reveal at the end.
    if (IsBlind()) {
        if (!IsDeaf()) PrintYouMessage("hear a bang.");
        return;
    }
    PrintYouMessage("suddenly see a bright flash!");
    const bool darkEyes = Player.pcr == kDarkElf || Player.pcr == kDwarf || Player.pcr == kOrc;
    // The three races roll on a die of their own. Perception must at least equal the roll to close
    // the eyes in time, and a forced trap blinds in any case.
    const int roll = Random(darkEyes ? kLightTrapRollDarkEyes : kLightTrapRoll);
    if (EffectiveAttribute(kPerception) < roll || Forced()) {
        PrintYouMessage("are blinded by the light!");
        // The prompt holds the message until it has been read, before the blindness takes effect.
        MorePrompt();
        ApplyEffect(Effect::Blind, {.source = kFromTrap, .dice = {std::max(3, CurrentDepth() / 4), 3}});
    } else {
        PrintYouMessage("closed your eyes in time.");
    }
    RevealHiddenTrap(x, y);
}

void AcidTrap(int x, int y) {
    PrintMessage("Acid pours from the ceiling!");
    if (Random(kAcidDodgeRoll) < EffectiveAttribute(kDexterity) && !Forced()) {
        PrintYouMessage("barely dodge the acid.");
        AddAttributeTrainingBy(kDexterity, kAcidDodgeTraining);
    } else {
        // One die for six levels of depth, at least two: depth 30 gives 5d10. In one case out of
        // three the same amount also strikes the pack.
        const int damage = RollDice("%dd10", std::max(2, CurrentDepth() / 6));
        SetDeathCause("was dissolved in an acid trap");
        HurtPlayerByElement(damage, Element::Acid);
        if (Random(3) == 0) HarmPack(Element::Acid, damage);
    }
    // Reached after a dodge as well, so avoiding the acid still reveals the trap or, once in
    // eighteen times, uses it up.
    if (Random(18) == 0) {
        RemoveTrap(x, y);
    } else {
        RevealHiddenTrap(x, y);
    }
}

void DynamiteTrap(int x, int y, bool wasKnown) {
    PrintMessage("Roaring flames suddenly fill everything around you!");
    SetDeathCause("was blown up by a dynamite trap");
    // Both numbers grow with depth: at depth 40 the fourth argument is 40 / 20 + 4 = 6 and the
    // damage 10d6. Down to depth 19 they stay at 4 and 4d6.
    ExplodeBall(x, y, kTrapCaster, CurrentDepth() / 20 + 4, RollDice("%dd6", std::max(4, CurrentDepth() / 4)),
                wasKnown ? 1 : 0, Element::Fire, kFromTrap);
    if (Random(2) == 0) {
        RevealTrap(x, y);
    } else {
        RemoveTrap(x, y);
    }
}

void AlarmTrap(int x, int y) {
    PrintYouMessage("step on a board sticking out of the floor.");
    if (!IsDeaf()) PrintYouMessage("hear a loud creak.");
    SoundAlarmAt(x, y);
    // The alarm sounds for a deaf player too, but he does not notice it, so for him the trap is
    // not revealed.
    if (!IsDeaf()) RevealTrap(x, y);
}

void CollapsingCeiling(int x, int y) {
    PrintMessage("Part of the ceiling falls down on you!");
    const int depth = CurrentDepth();
    if (Random(kDodgeRoll) <= EffectiveAttribute(kDexterity)) {
        PrintYouMessage("barely escape the falling stones.");
    } else {
        PrintYouMessage("are buried by the falling stones!");
        // At depth 40 this is 10d6+40. The dice stop growing at 15 from depth 60 on, but the fixed
        // part keeps rising. The pack is struck with five times the depth, 200 here.
        const int damage = RollDice("%dd6+%d", std::max(2, std::min(15, depth / 4)), depth);
        SetDeathCause("was crushed by a falling ceiling");
        HurtPlayer(damage);
        HarmPack(Element::Crushing, depth * 5);
    }
    // Part of the ceiling can fall once, so the trap goes and a stone stays, whether or not he
    // escaped.
    RemoveTrap(x, y);
    LeaveItem(kItemStone, x, y);
}

void TeleportTrap(int x, int y) {
    const bool sawBefore = SeesOwnSquare();
    ApplyEffect(Effect::Teleport, {.source = kFromTrap});
    // If he could see neither where he was nor where he is, he does not notice the move, and the
    // trap is not revealed. Sight at either end is enough.
    if (!sawBefore && !SeesOwnSquare()) return;
    PrintYouMessage("find yourself elsewhere!");
    // (x, y) is still the square he left, so the trap is shown there and not under him. The view
    // is then computed for his new place.
    RevealTrap(x, y);
    UpdateFieldOfView();
}

void WarpTrap(int x, int y) {
    const bool seen = IsInView(x, y);
    // Only a trap in view can be dodged, and not when forced. Unseen rays catch him without a roll
    // and leave the trap unrevealed; the dodge alone returns before the corruption.
    if ((seen && Random(kDodgeRoll) > EffectiveAttribute(kDexterity)) || Forced()) {
        PrintYouMessage("are caught in strange lilac rays!");
        RevealTrap(x, y);
    } else if (seen) {
        RevealTrap(x, y);
        PrintYouMessage("dodge the strange rays.");
        return;
    } else {
        PrintYouMessage("feel the world twist around you.");
    }
    ApplyEffect(Effect::Corruption, {.source = kFromTrap, .dice = {10, 10}});
}

// Door traps: whether the player stands in line with the door, and the square
// he may jump back to.
bool InLineWithDoor(int x, int y) { return x == Player.pcx || y == Player.pcy; }

bool CanJumpBackTo(int x, int y) {
    if (!IsOnMap(x, y) || (x == Player.pcx && y == Player.pcy)) return false;
    // The square he came from helps only if it is still next to him. The list of tiles then keeps
    // him from being pushed into walls or closed doors, and the monster test from an occupied
    // square.
    if (std::abs(x - Player.pcx) > 1 || std::abs(y - Player.pcy) > 1) return false;
    const int tile = TileAt(x, y);
    const bool floor = tile == kTileCorridor || tile == kTileRoomFloor || tile == kTileOpenDoor ||
                       tile == kTileGrass || tile == kTileBrokenDoor;
    return floor && !MonsterAt(x, y);
}

// The square in front of the door, as the player sees it from where he stands.
void SquareInFrontOfDoor(int x, int y, int& fx, int& fy) {
    // With the door at (5, 3) and the player diagonally off at (4, 4), the choice is (4, 3) if it
    // is passable, else (5, 4).
    if (IsPassable(Player.pcx, y)) {
        fx = Player.pcx;
        fy = y;
    } else {
        fx = x;
        fy = Player.pcy;
    }
}

// A slab or a door falls on whatever stands at (x, y) other than the player.
void StrikeMonsterInFront(int x, int y, int damage, const char* killed, const char* hit) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) return;
    // The blow may remove the monster, so its name and flags are read from a copy taken
    // beforehand, and its visibility is noted first too. The copy belongs to this function and is
    // deleted at the end.
    Monster* copy = CopyMonster(m);
    const bool seen = IsMonsterVisible(m);
    const bool died = DamageMonsterAt(x, y, damage, kFromTrap);
    if (seen) {
        PrintMessage("%s %s", MonsterNameCapitalised(copy), died ? killed : hit);
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a cry of pain.");
    }
    // The flag on the copy shows the state before the blow. It credits the player with a kill when
    // he had already made the monster bleed.
    if (died && MonsterHasFlag(copy, kMonsterBleedByPlayer)) PlayerKillsMonster(copy);
    DeleteMonster(&copy);
}

// At depth 4 this is 7d4, raised to 10 if lower. From depth 7 on it stays at 10d4, so the range is
// 10 to 40.
int SlabDamage() { return std::max(10, RollDiceSum(std::min(10, CurrentDepth() + 3), 4)); }

void MinedDoor(int x, int y) {
    if (!IsDeaf()) PrintMessage("Bang!");
    PrintYouMessage("%s", IsInView(x, y) ? "activated a mine!" : "hear that the door was mined!");
    SetDeathCause("was killed by a mined door");
    // At depth 30 the roll is 33d4, up to 132, and is cut to 100.
    ExplodeBall(x, y, kTrapCaster, 4, std::min(100, RollDice("%dd4", CurrentDepth() + 3)), 1, Element::Fire,
                kFromTrap);
    ChangeTile(x, y, kTileBrokenDoor);
}

void FallingSlabDoor(int x, int y) {
    const bool doorSeen = IsInView(x, y);
    // Saved because PushPlayerTo moves him, while the slab still lands where he stood.
    const int px = Player.pcx;
    const int py = Player.pcy;
    // Standing diagonally to the door he is out of the slab's way. It strikes the square in front
    // instead, along with any monster there.
    if (!InLineWithDoor(x, y)) {
        if (doorSeen) {
            PrintMessage("A stone slab falls down right in front of the door!");
        } else if (!IsDeaf()) {
            PrintYouMessage("hear a crash.");
        }
        ChangeTile(x, y, kTileLockedDoor);
        int fx = 0;
        int fy = 0;
        SquareInFrontOfDoor(x, y, fx, fy);
        if (Random(2) == 0) LeaveItem(kItemStone, fx, fy);
        StrikeMonsterInFront(fx, fy, SlabDamage(), "is killed by the falling slab!", "is hit by the falling slab!");
        return;
    }
    if (doorSeen) {
        PrintMessage("A stone slab falls from the ceiling!");
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a grinding noise above you.");
    }
    const int bx = Player.PreviousX;
    const int by = Player.PreviousY;
    bool hit = true;
    if (!CanJumpBackTo(bx, by)) {
        PrintMessage("There is no room to dodge, and the slab falls on you!");
    } else if (Random(kDoorTrapJumpRoll) + 1 < EffectiveAttribute(kPerception) + Luck() ||
               SkillCheckAgainst(kSkillDodge, kDoorTrapDodgeDifficulty)) {
        AddAttributeTraining(kPerception);
        AddAttributeTraining(kDexterity);
        PrintYouMessage("%s", doorSeen ? "barely jump back!" : "jump back by instinct!");
        // The crushing strikes the items on the old square, which px and py still name after the
        // push. The stone lies there as well, or on the door's square if the old one is not
        // passable.
        ChangeTile(x, y, kTileLockedDoor);
        DamageItemsAt(px, py, Element::Crushing, 30);
        PushPlayerTo(bx, by);
        if (Random(2) == 0) LeaveItem(kItemStone, IsPassable(px, py) ? px : x, IsPassable(px, py) ? py : y);
        hit = false;
    } else {
        PrintMessage("%s", doorSeen ? "You fail to dodge it!" : "Something heavy falls on your head!");
    }
    if (!hit) return;
    SetDeathCause("was crushed by a stone slab");
    // The helmet's protection alone is subtracted here: a slab of 20 against a helmet of 3 does
    // 17.
    HurtPlayer(Reduced(SlabDamage(), HelmetProtection()));
    ChangeTile(x, y, kTileLockedDoor);
    DamageItemsAt(px, py, Element::Crushing, 30);
    if (Random(2) == 0) LeaveItem(kItemStone, px, py);
}

void ExplodingRunes(int x, int y) {
    bool dodged = false;
    if (SeesOwnSquare()) {
        PrintMessage("Runes hidden on the door explode!");
        if (Random(kExplodingRunesRoll) + 1 < EffectiveAttribute(kDexterity) + Luck()) {
            PrintYouMessage("partly avoid the fire.");
            AddAttributeTraining(kDexterity);
            dodged = true;
        }
    } else {
        PrintYouMessage("are in the centre of an explosion!");
    }
    SetDeathCause("was torn apart by a magical explosion");
    // One die more than the depth, up to 16 from depth 15 on.
    int damage = RollDice("%dd6", std::min(16, CurrentDepth() + 1));
    // The dodge halves first and the resistance is subtracted after: 20 becomes 10, and a
    // resistance of 4 leaves 6. The pack is struck with this final figure, so protecting himself
    // also spares what he carries.
    if (dodged) damage /= 2;
    damage = Reduced(damage, FireResistanceValue());
    HurtPlayer(damage);
    ChangeTile(x, y, kTileLockedDoor);
    HarmPack(Element::Blast, damage);
}

int RuneBlindness() {
    const int depth = CurrentDepth();
    // The rare long blindness is of another order: at depth 5 it is 50d10+5, 55 to 505, where the
    // usual 5d4+5 gives 10 to 25.
    if (Random(kDoorTrapRunesLongBlindChance) == 0) return RollDiceSum(depth * 10, 10) + depth;
    return RollDiceSum(depth, 4) + depth;
}

void StunningRunes(int x, int y) {
    if (HasProperty(kResistBlows)) {
        PrintYouMessage("get an electric shock.");
        return;
    }
    const int depth = CurrentDepth();
    if (SeesOwnSquare()) {
        // Two rolls in a row guard against different things. Dexterity avoids the flash
        // altogether; after a failure, perception spares him the blindness but not the stun. A
        // hero who cannot see his own square gets neither roll and is stunned without being
        // blinded.
        if (Random(kDoorTrapJumpRoll) + 1 < EffectiveAttribute(kDexterity) + Luck()) {
            PrintYouMessage("avoid the flash of the runes on the door.");
            AddAttributeTraining(kDexterity);
            ChangeTile(x, y, kTileLockedDoor);
            return;
        }
        PrintMessage("A flash of the runes on the door stuns you!");
        if (Random(kDoorTrapJumpRoll) + 1 < EffectiveAttribute(kPerception) + Luck()) {
            AddAttributeTraining(kPerception);
        } else {
            PrintMessage("The bright light blinds you!");
            ApplyEffect(Effect::Blind, {.source = kFromTrap, .dice = Dice::Fixed(RuneBlindness())});
        }
    } else {
        PrintMessage("Something stuns you!");
    }
    ApplyEffect(Effect::Stun, {.source = kFromTrap, .dice = {depth, 4, depth}});
    ChangeTile(x, y, kTileLockedDoor);
}

void LightDoor(int x, int y) {
    const int depth = CurrentDepth();
    if (!IsBlind()) {
        // The penalty counts once for a dark door and once for a dark square under the player,
        // since a flash out of darkness is harder to forestall. It also picks the stronger
        // wording.
        int b = 0;
        if (!SquareLit(x, y)) b += kDoorTrapDarkSquarePenalty;
        if (!SquareLit(Player.pcx, Player.pcy)) b += kDoorTrapDarkSquarePenalty;
        if (Random(kDoorTrapJumpRoll) + b + 1 < EffectiveAttribute(kPerception) + Luck()) {
            PrintYouMessage("close your eyes in time before a bright flash.");
            AddAttributeTraining(kPerception);
        } else {
            PrintMessage("%s", b > 0 ? "A very bright flash blinds you!" : "A bright flash blinds you!");
            ApplyEffect(Effect::Blind, {.source = kFromTrap, .dice = {depth, 4, depth}});
            // Failing costs some perception training as well as sight, while success above adds to
            // it.
            ApplyEffect(Effect::LoseTraining, {.source = kFromTrap, .dice = {1, 4}, .attribute = kPerception});
        }
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a bang.");
    }
    ChangeTile(x, y, kTileLockedDoor);
}

void FallingDoor(int x, int y) {
    const int px = Player.pcx;
    const int py = Player.pcy;
    // From a diagonal square the door misses him and falls on the square in front, as with the
    // slab, but the doorway is left broken instead of locked.
    if (!InLineWithDoor(x, y)) {
        PrintMessage("The door falls out of its frame!");
        ChangeTile(x, y, kTileBrokenDoor);
        int fx = 0;
        int fy = 0;
        SquareInFrontOfDoor(x, y, fx, fy);
        StrikeMonsterInFront(fx, fy, RollDice("3d10"), "is killed by the falling door!",
                             "is knocked down by the falling door!");
        if (Random(3) == 0) LeaveItem(kItemWoodenStick, fx, fy);
        return;
    }
    PrintMessage("The door falls out of its frame onto you!");
    ChangeTile(x, y, kTileBrokenDoor);
    const int bx = Player.PreviousX;
    const int by = Player.PreviousY;
    if (!CanJumpBackTo(bx, by)) {
        PrintYouMessage("have nowhere to escape.");
        PrintMessage("The door knocks you down!");
    } else if (Random(kDoorTrapJumpRoll) + 1 < EffectiveAttribute(kDexterity) + Luck()) {
        PrintYouMessage("barely jump back.");
        AddAttributeTraining(kDexterity);
        // He gets clear before the stick is laid on the square he left. The return skips the
        // damage below.
        PushPlayerTo(bx, by);
        if (Random(3) == 0) LeaveItem(kItemWoodenStick, px, py);
        return;
    } else {
        PrintYouMessage("fail to dodge it.");
    }
    SetDeathCause("was crushed by a falling door");
    const int damage = RollDice("3d10");
    // Armour counts against a falling door, where the slab asks for a helmet. The pack takes the
    // full roll.
    HurtPlayerArmoured(damage);
    HarmPack(Element::Crushing, damage);
    if (Random(3) == 0) LeaveItem(kItemWoodenStick, Player.pcx, Player.pcy);
}

}  // namespace

void ExecuteTrap(int x, int y) {
    switch (FeatureAt(x, y)) {
        case kFeatureHiddenTrap:
            // Spotting the trap ends the step without harm and makes it known, so the next step
            // goes through the rules for known traps.
            if (SkillCheckAgainst(kSkillAlertness, kTrapSpotDifficulty)) {
                PrintYouMessage("discover %s here.", TrapStringAt(x, y));
                RevealTrap(x, y);
                return;
            }
            TriggerTrap(x, y);
            // A repeated command stops here, so that he does not walk on by himself after a trap
            // has gone off.
            Player.CommandRepeatActive = 0;
            return;
        case kFeatureKnownTrap:
        case kFeaturePit:
            if (IsInView(x, y) && !Forced()) {
                const int pe = EffectiveAttribute(kPerception);
                // r runs from 1 to pe + 1 and must be below pe: with a perception of 10, nine of
                // eleven rolls lead him around. The chance grows with perception but never reaches
                // certainty.
                const int r = Random(pe + 1) + 1;
                if (r < pe) {
                    // Confusion spoils three successes in four and stunning one in two; together
                    // they spoil seven in eight.
                    const bool stumbles = (IsConfused() && Random(4) != 0) || (IsStunned() && Random(2) == 0);
                    if (!stumbles) {
                        PrintYouMessage("walk carefully around the trap.");
                        return;
                    }
                }
            }
            StepOnKnownTrap(x, y);
            return;
        default:
            FatalError("Invalid call to 'ExecuteTrap'.");
    }
}

void StepOnKnownTrap(int x, int y) {
    if (!IsBlind() && !Forced()) {
        const bool lit = SquareLit(x, y);
        // A second chance after the one in ExecuteTrap, here with the light taken into account.
        // The skill is tried only if perception fails, and a blind or forcing player gets neither.
        if (Random(lit ? kSidestepRollLit : kSidestepRollDark) <= EffectiveAttribute(kPerception) ||
            SkillCheckAgainst(kSkillDetectTraps, lit ? kSidestepDetectLit : kSidestepDetectDark)) {
            PrintYouMessage("sidestep the trap.");
            return;
        }
    }
    // An open pit must not go through TriggerTrap, which would run the pit trap again with its
    // sensing, its depth damage and perhaps new snakes.
    if (FeatureAt(x, y) == kFeaturePit) {
        FallIntoPit(x, y);
    } else {
        TriggerTrap(x, y);
    }
}

void FallIntoPit(int x, int y) {
    if (Player.InPit) {
        if (Forced()) PrintYouMessage("are already in the pit.");
        return;
    }
    // Every condition must hold to walk around: light, sight, a clear head and a good roll. One
    // failure means the fall.
    if (Random(kPitSidestepRoll) <= EffectiveAttribute(kDexterity) && !Forced() && !IsBlind() && !IsStunned() &&
        !IsConfused() && IsLit(x, y)) {
        PrintYouMessage("walk around the pit.");
        AddAttributeTraining(kDexterity);
        return;
    }
    PrintYouMessage("fall into the pit!");
    SetDeathCause("broke %s neck falling into a pit", PossessivePronoun());
    HurtPlayer(RollDice("3d6"));
    // He lies at the bottom of the pit now, as after the pit trap, and must
    // climb out before he can walk on.
    Player.InPit = 1;
}

void TriggerTrap(int x, int y) {
    // Read before the effect runs, because many of the traps replace the feature on the square.
    // The dynamite passes it on to its explosion.
    const bool wasKnown = FeatureAt(x, y) == kFeatureKnownTrap || FeatureAt(x, y) == kFeaturePit;
    const int kind = TrapTypeAt(x, y);
    switch (kind) {
        case kTrapPit: PitTrap(x, y, false); break;
        case kTrapSnakePit: PitTrap(x, y, true); break;
        case kTrapArrow: ArrowTrap(x, y); break;
        case kTrapWater: WaterTrap(x, y); break;
        case kTrapFallingSlab: SlabTrap(x, y); break;
        case kTrapSpear: SpearTrap(x, y); break;
        case kTrapLight: LightTrap(x, y); break;
        case kTrapAcid: AcidTrap(x, y); break;
        case kTrapDynamite: DynamiteTrap(x, y, wasKnown); break;
        case kTrapAlarm: AlarmTrap(x, y); break;
        case kTrapTeleport:
            // Where teleporting is forbidden the trap brings down the ceiling instead, so it is
            // still dangerous and is used up.
            if (TestLevelFlag(kLevelNoTeleport)) {
                CollapsingCeiling(x, y);
            } else {
                TeleportTrap(x, y);
            }
            break;
        case kTrapWarp: WarpTrap(x, y); break;
        default: FatalError("Trying to execute unknown trap type!");
    }
}

void TorchesGoOut() {
    struct Hand {
        int slot;
        const char* name;
    };
    const Hand hands[] = {{kSlotRightHand, "in your right hand"},
                          {kSlotLeftHand, "in your left hand"},
                          {kSlotTool, "you carry"}};
    for (const Hand& hand : hands) {
        Item* torch = ItemAtBodyPart(hand.slot);
        // An empty slot, another kind of item, a torch already out or one whose special is not
        // above 0 is passed over without a roll.
        if (torch == nullptr || torch->id != kItemTorch || torch->special <= 0 || !torch->lit) continue;
        if (Random(kTorchGoesOutChance) != 0) continue;
        torch->lit = 0;
        PrintMessage("The torch %s goes out.", hand.name);
    }
    // Computed once after all three places, since each torch that went out may have changed the
    // light.
    UpdateFieldOfView();
}

// Leaves the door to the trap's own function, which decides whether it ends up locked or broken. A
// kind without a case is fatal, so a new door trap must be added here.
void ExecuteDoorTrap(int x, int y) {
    switch (DoorTrapTypeAt(x, y)) {
        case kDoorTrapMine: MinedDoor(x, y); break;
        case kDoorTrapFallingSlab: FallingSlabDoor(x, y); break;
        case kDoorTrapExplodingRunes: ExplodingRunes(x, y); break;
        case kDoorTrapStunningRunes: StunningRunes(x, y); break;
        case kDoorTrapLight: LightDoor(x, y); break;
        case kDoorTrapFallingDoor: FallingDoor(x, y); break;
        default: FatalError("Trying to execute unknown trap type!");
    }
}

}  // namespace varn
