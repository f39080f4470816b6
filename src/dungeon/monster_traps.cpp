// What traps do to monsters: floor traps a monster steps on, and the traps of
// doors a monster opens. The player learns of them by sight or by ear.
#include <algorithm>

#include "dungeon/arena.h"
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
#include "monsters/monster_conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_growth.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

namespace {

// The trap deals the damage under this source, not the player, so his share in a kill has to be
// settled separately in CreditTrapKill.
constexpr Source kFromTrap = Source::Of(SourceKind::Trap);

// A teleport trap sends its monster onto the next trap, and that one may be a
// teleport trap again: the chain ends after this many.
constexpr int kMaxTrapChain = 8;
// Number of ExecuteMonsterTrapAt calls now nested inside one another. It is raised once the early
// returns are past and lowered again on the way out, so a new return placed between the two would
// leave it too high and use up the chain limit for later traps.
int trapChainDepth = 0;

// A chain cut short by the end of the program leaves its depth behind.
void ResetTrapChain() { trapChainDepth = 0; }
const ResetRegistration kMonsterTrapsReset{ResetStage::kLevel, "trap chain", ResetTrapChain};

// Deafness is tested first, so a deaf hero fails outright and no skill check is made for him.
bool HearsWith(int difficulty) { return !IsDeaf() && SkillCheckAgainst(kSkillListening, difficulty); }
// A Perception roll first, then the ear.
bool Notices(int roll, int difficulty) {
    // The first argument sets how hard the Perception roll is: with Perception 20, Random(100)
    // succeeds on 20 draws in 100, Random(400) on 20 in 400. The listening check is made only when
    // that roll fails.
    return !IsDeaf() && (Random(roll) < EffectiveAttribute(kPerception) || SkillCheckAgainst(kSkillListening, difficulty));
}

void LeaveItem(int type, int x, int y) {
    // CreateItem may return nullptr; the trap then simply leaves nothing behind. The quantity is
    // set by hand so that one missile or stone lies there, whatever number the item was created
    // with.
    Item* item = CreateItem(type);
    if (item == nullptr) return;
    item->quantity = 1;
    PlaceItemAt(x, y, item);
}

void RemoveTrap(int x, int y) { PlaceFeature(x, y, kFeatureNone); }
void RevealHiddenTrapInView(int x, int y) {
    // The test for a hidden trap keeps this from putting a trap back on a square whose feature was
    // removed or replaced while the trap worked.
    if (FeatureAt(x, y) == kFeatureHiddenTrap && IsInView(x, y)) PlaceFeature(x, y, kFeatureKnownTrap);
}

// A trap's kill counts as the player's when he caused the monster's harm.
void CreditTrapKill(const Monster* copy) {
    // The flag is read from the copy made before the trap struck, because the monster itself may
    // be gone by now.
    if (MonsterHasFlag(copy, kMonsterBleedByPlayer)) PlayerKillsMonster(copy);
}

// The outcome of damage the player may see: what befell the monster (after
// its name), killed or hurt, or only a death heard.
void TellHarm(const Monster* copy, bool seen, bool died, const char* killed, const char* hurt) {
    // An unseen monster that survives gives no message at all. The credit at the end does not
    // depend on what the hero noticed: a death neither seen nor heard still counts if the copy
    // carries the flag.
    if (seen) {
        PrintMessage("%s %s", MonsterNameCapitalised(copy), died ? killed : hurt);
    } else if (died && Notices(100, 120)) {
        PrintYouMessage("hear a dying cry.");
    }
    if (died) CreditTrapKill(copy);
}

void MissileOnMonster(int x, int y, const Monster* copy, bool seen, const char* dice, const char* hit,
                      const char* killed, const char* missed) {
    // The highest draw hits whatever the DV. Below it, r + 1 must reach the DV: against a DV of
    // 15, a draw of 14 hits and 13 misses.
    const int r = Random(kArrowRoll);
    if (r == kArrowRoll - 1 || r + 1 >= MonsterDVAt(x, y)) {
        if (seen) PrintMessage("%s %s", MonsterNameCapitalised(copy), hit);
        // RollDice takes a format string, so the dice text is passed as an argument to "%s". The
        // hit has already been told above, which is why TellHarm is called only for a death and
        // gets the death text in both places.
        const bool died = DamageMonsterAt(x, y, RollDice("%s", dice), kFromTrap);
        if (died) TellHarm(copy, seen, true, killed, killed);
    } else if (seen) {
        PrintMessage("%s %s", MonsterNameCapitalised(copy), missed);
    }
}

void WaterOnMonster(int x, int y, Monster* m, const Monster* copy, bool seen) {
    // For other monsters the jet is no more than a message. A gremlin takes fright and multiplies,
    // and the trap stays as it was, neither removed nor revealed.
    const bool gremlin = copy->type == kMonsterGremlin;
    if (seen) {
        PrintMessage(gremlin ? "%s flees from a jet of water!" : "%s is hit by a jet of water.",
                     MonsterNameCapitalised(copy));
    } else if (Notices(400, 150)) {
        PrintYouMessage("hear a splash.");
    }
    if (!gremlin) return;
    // The flight is set before the test for room, so a gremlin on a full level still flees even
    // though no others appear.
    m->tactic = kTacticFlee;
    m->tacticTimer = 5;
    if (!RoomForMoreMonsters()) return;
    if (seen) PrintMessage("%s multiplies in the water!", MonsterNameCapitalised(copy));
    // Random(6) + 3 asks for 3 to 8 further gremlins around the trap.
    SummonMonsterGroup(x, y, Random(6) + 3, kMonsterGremlin, 0, 1);
}

void SlabOnMonster(int x, int y, const Monster* copy, bool seen) {
    if (seen) {
        PrintMessage("A stone slab falls on %s!", MonsterName(copy));
    } else if (Notices(200, 110)) {
        PrintYouMessage("hear a crash.");
    }
    // 4d10 gives 4 to 40 damage. A survivor gets no second message, so the empty text for "hurt"
    // is never printed.
    const bool died = DamageMonsterAt(x, y, RollDice("4d10"), kFromTrap);
    if (died) TellHarm(copy, seen, true, "is crushed by the slab.", "");
    RemoveTrap(x, y);
    // Items on the square are damaged before the stone is left there; the other way round, the
    // slab would damage its own stone.
    DamageItemsAt(x, y, Element::Crushing, 30);
    if (Random(2) == 0) LeaveItem(kItemStone, x, y);
}

void LightOnMonster(int x, int y, Monster* m, const Monster* copy) {
    // What counts here is whether the hero can see the square, not whether he can see the monster.
    // Without that view he may hear a bang, and the function returns before any burning or
    // blinding is worked out.
    if (IsBlind() || !IsInView(x, y)) {
        if (HearsWith(350)) PrintYouMessage("hear a bang.");
        RevealHiddenTrapInView(x, y);
        return;
    }
    if (copy->type == kMonsterGremlin) {
        // A gremlin is burnt by light instead of being blinded. TellHarm gets true for "seen"
        // because the test above has already made sure that the hero is not blind and has the
        // square in view.
        const bool died = DamageMonsterIgnoringPV(x, y, RollDice("5d5"), kFromTrap);
        TellHarm(copy, true, died, "is killed by a bright flash!", "is burnt by a bright flash!");
    } else if (m->blindTimer < 0) {
        // The higher the toughness roll, the more draws let the monster shut its eyes in time.
        // Otherwise it is blinded for 4d6, that is 4 to 24.
        PrintMessage("A bright flash does not bother %s.", MonsterName(copy));
    } else if (Random(kMonsterTrapToughnessRoll) < MonsterToughnessRoll(m)) {
        PrintMessage("%s shuts %s eyes before a bright flash.", MonsterNameBesidePronounCapitalised(copy),
                     MonsterPossessivePronoun(copy));
    } else {
        PrintMessage("%s is blinded by a bright flash!", MonsterNameCapitalised(copy));
        BlindMonsterAt(x, y, RollDice("4d6"));
    }
    RevealHiddenTrapInView(x, y);
}

void AcidOnMonster(int x, int y, Monster* m, const Monster* copy, bool seen) {
    if (seen) {
        PrintMessage("Acid pours onto %s!", MonsterName(copy));
    } else if (HearsWith(300)) {
        PrintYouMessage("hear a hiss.");
    }
    // The toughness roll works as a percentage here: a result of 30 dodges on 30 draws in 100.
    // Immunity is looked at only after a failed dodge, so an immune monster may still be reported
    // as dodging.
    if (Random(100) < MonsterToughnessRoll(m)) {
        if (seen) PrintMessage("%s dodges the acid.", MonsterNameCapitalised(copy));
    } else if (MonsterSpecialDefense(m, kDefenseImmuneAcid)) {
        if (seen) PrintMessage("%s is not harmed by the acid.", MonsterNameCapitalised(copy));
        RecordMonsterResistance(copy, kDefenseImmuneAcid);
    } else {
        // One die for each six levels of depth, but at least two: depth 10 gives 2d10 and depth 30
        // gives 5d10.
        const int damage = RollDice("%dd10", std::max(2, CurrentDepth() / 6));
        const bool died = ElementalDamageMonsterIgnoringPV(x, y, Element::Acid, damage, kFromTrap);
        TellHarm(copy, seen, died, "dissolves in the acid!", "is burnt by the acid.");
    }
    // One time in 18 the trap is used up. Otherwise it stays and, if the square is in view, the
    // hero now knows of it.
    if (Random(18) == 0) {
        RemoveTrap(x, y);
    } else {
        RevealHiddenTrapInView(x, y);
    }
}

void DynamiteOnMonster(int x, int y, const Monster* copy, bool seen) {
    if (seen) {
        PrintMessage("%s sets off an explosion!", MonsterNameCapitalised(copy));
        if (!IsDeaf()) PrintMessage("Boom!");
    } else if (HearsWith(200)) {
        PrintYouMessage("hear an explosion.");
    }
    const int depth = CurrentDepth();
    // Both numbers grow with depth by whole division: depth 10 gives 10 / 20 + 4 = 4 and 4d6,
    // depth 40 gives 6 and 10d6. The blast may kill the monster that set it off, so this function
    // is given the copy alone.
    ExplodeBall(x, y, kTrapCaster, depth / 20 + 4, RollDice("%dd6", std::max(4, depth / 4)), 0, Element::Fire,
                kFromTrap);
    // Half the time the trap survives its own explosion, and is then revealed if the square is in
    // view.
    if (Random(2) == 0) {
        RevealHiddenTrapInView(x, y);
    } else {
        RemoveTrap(x, y);
    }
}

void AlarmOnMonster(int x, int y, const Monster* copy, bool seen) {
    // The view of the square and the sight of the monster are separate tests: an unseen monster on
    // a visible square is told as "Something", and the trap becomes known all the same.
    if (IsInView(x, y)) {
        if (seen) {
            PrintMessage("%s steps on a board sticking out of the floor.", MonsterNameCapitalised(copy));
        } else {
            PrintMessage("Something steps on a board sticking out of the floor.");
        }
        PlaceFeature(x, y, kFeatureKnownTrap);
        if (!IsDeaf()) PrintMessage("The board creaks loudly.");
    } else if (HearsWith(700)) {
        PrintYouMessage("hear a loud creak.");
    }
    // The alarm goes off whether or not the hero saw or heard the board.
    SoundAlarmAt(x, y);
}

void TeleportOnMonster(int x, int y, Monster* m, const Monster* copy, bool seen) {
    // Where teleporting is barred the trap does nothing beyond the message, and it is not
    // revealed. The three monster types below are passed over without even a message.
    if (TestLevelFlag(kLevelNoTeleport)) {
        if (seen) PrintMessage("%s starts moving very carefully.", MonsterNameCapitalised(copy));
        return;
    }
    const int type = copy->type;
    if (type == kMonsterVillageIdiot || type == kMonsterBard || type == kMonsterOldWoman) return;
    if (seen) PrintMessage("%s steps onto a teleport trap.", MonsterNameCapitalised(copy));
    // This reads the monster itself, so it has to come before the teleport, which may carry it
    // onto a further trap and kill it there.
    if (MonsterHasFlag2(m, kMonster2NeverFollows) && IsArenaSquare(Player.pcx, Player.pcy)) {
        PrintMessage("The crowd jeers as the fighter vanishes from the arena!");
    }
    RevealHiddenTrapInView(x, y);
    // The flag tells the teleport code what caused the move. It must be lowered right after the
    // call, or later teleports would also count as caused by a wand or trap.
    TeleportByWandOrTrap = 1;
    TeleportMonsterAt(x, y);
    TeleportByWandOrTrap = 0;
}

void WarpOnMonster(Monster* m, const Monster* copy, bool seen, int x, int y) {
    if (seen) {
        PrintMessage("%s is caught in strange lilac rays.", MonsterNameCapitalised(copy));
        PlaceFeature(x, y, kFeatureKnownTrap);
    } else if (Random(100) + 1 > EffectiveAttribute(kPerception) && DistanceFromPc(x, y) <= 39) {
        PrintYouMessage("sense a distortion of reality nearby.");
    } else {
        PrintYouMessage("shiver for no reason.");
    }
    // The callee gets the address of this function's own pointer and may change it. The caller's
    // pointer is not updated, so the caller must not use its monster after this.
    ExposeMonsterToChaos(&m, RollDice("10d10"));
}

void PitOnMonster(int x, int y, const Monster* copy, bool seen, bool snakes) {
    if (seen) PrintMessage("%s falls into a pit!", MonsterNameCapitalised(copy));
    // The open pit replaces the trap, hidden or known, even when nobody sees it.
    // CheckMonsterTrapAt does not fire on kFeaturePit, so later monsters checked there do not set
    // it off again.
    PlaceFeature(x, y, kFeaturePit);
    if (!snakes) return;
    if (IsInView(x, y)) PrintMessage("Snakes crawl out of the pit!");
    // 2d6 asks for 2 to 12 snakes; the plain pit has returned before this.
    SummonMonsterGroup(x, y, RollDice("2d6"), kMonsterGrassSnake, 0, 1);
}

bool ResidentsWalkSafely(int x, int y) {
    // Safety depends on the place alone, not on the kind of monster; CheckMonsterTrapAt adds the
    // conditions about the monster. The pyramid test needs the pyramid level types to keep
    // consecutive values from First to Last.
    const int t = CurrentLevelType();
    return t == kLevelTypeGnomishCrypt || (t >= kLevelTypePyramidFirst && t <= kLevelTypePyramidLast) ||
           t == kLevelTypeAssassinsGuild || GetMapFlag(x, y, kMapFlagHalfMap);
}

// The three-line report of a trap call that found nobody; the game goes on.
void ReportMissingMonster() {
    Beep();
    PrintMessage("*** An internal error has occurred.");
    MorePrompt();
    PrintMessage("A trap was sprung with nobody on it ('ExecuteMonsterTrapAt'); please report it to the author.");
    MorePrompt();
    PrintMessage("Hopefully this bug won't effect the remainder of your game.");
    MorePrompt();
}

}  // namespace

// Decides whether a trap springs when a monster comes onto its square, and leaves the effect to
// ExecuteMonsterTrapAt. Hidden traps and known traps other than teleport traps fire each time; a
// known teleport trap fires once in kKnownTeleportTrapChance. Any other feature ends the call.
void CheckMonsterTrapAt(int x, int y) {
    const int feature = FeatureAt(x, y);
    const bool teleport = TrapTypeAt(x, y) == kTrapTeleport;
    const bool fires = feature == kFeatureHiddenTrap || (feature == kFeatureKnownTrap && !teleport) ||
                       (feature == kFeatureKnownTrap && teleport && Random(kKnownTeleportTrapChance) == 0);
    if (!fires) return;
    const Monster* m = MonsterMapAt(x, y);
    // A resident loses its safe step while it flees or when it is the hero's companion. An empty
    // square is let through on purpose of the null test, and ExecuteMonsterTrapAt then reports it.
    if (m != nullptr && ResidentsWalkSafely(x, y) && m->tactic != kTacticFlee && m->attitude != kAttitudeCompanion)
        return;
    ExecuteMonsterTrapAt(x, y);
}

// Springs the trap under the monster without asking whether it should fire; that is
// CheckMonsterTrapAt's part. Each case may kill or move the monster, so after the switch nothing
// here touches m again, only the copy.
void ExecuteMonsterTrapAt(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) {
        ReportMissingMonster();
        return;
    }
    const int feature = FeatureAt(x, y);
    const bool seen = IsMonsterVisible(m);
    // A companion avoids a trap that is already known, or an open pit, on two draws in three. A
    // hidden trap gives it no such chance.
    if (m->attitude == kAttitudeCompanion && (feature == kFeatureKnownTrap || feature == kFeaturePit) &&
        Random(3) < 2) {
        if (seen) PrintMessage("%s walks around the trap.", MonsterNameCapitalised(m));
        return;
    }
    if (MonsterSpecialDefense(m, kDefensePassesWalls)) return;
    // A light-footed monster loses its protection while it flees.
    if (MonsterSpecialDefense(m, kDefenseLightFooted) && m->tactic != kTacticFlee) return;
    // With a limit of 8, eight calls can be nested and the ninth returns before its trap does
    // anything. This return and those above it stand before the increment, so the count stays
    // balanced.
    if (trapChainDepth >= kMaxTrapChain) return;
    ++trapChainDepth;
    // The messages name the monster from its copy: it may die or be carried
    // off in the middle of what the trap does.
    Monster* copy = CopyMonster(m);
    const int kind = TrapTypeAt(x, y);
    switch (kind) {
        case kTrapArrow:
            MissileOnMonster(x, y, copy, seen, "1d10+2", "is hit by an arrow.", "is killed by an arrow!",
                             "is missed by an arrow.");
            // The arrow may be left lying whether it hit or missed, one time in three; the spear
            // below stays two times in three. Each of the two traps is used up one time in 30.
            if (Random(3) == 0) LeaveItem(kItemArrow, x, y);
            if (Random(30) == 0) RemoveTrap(x, y);
            break;
        case kTrapWater: WaterOnMonster(x, y, m, copy, seen); break;
        case kTrapFallingSlab: SlabOnMonster(x, y, copy, seen); break;
        case kTrapSpear:
            MissileOnMonster(x, y, copy, seen, "3d6", "is hit by a spear.", "is impaled by a spear!",
                             "is missed by a spear.");
            if (Random(3) < 2) LeaveItem(kItemSpear, x, y);
            if (Random(30) == 0) RemoveTrap(x, y);
            break;
        case kTrapLight: LightOnMonster(x, y, m, copy); break;
        case kTrapAcid: AcidOnMonster(x, y, m, copy, seen); break;
        case kTrapDynamite: DynamiteOnMonster(x, y, copy, seen); break;
        case kTrapAlarm: AlarmOnMonster(x, y, copy, seen); break;
        case kTrapTeleport: TeleportOnMonster(x, y, m, copy, seen); break;
        case kTrapWarp: WarpOnMonster(m, copy, seen, x, y); break;
        case kTrapPit: PitOnMonster(x, y, copy, seen, false); break;
        case kTrapSnakePit: PitOnMonster(x, y, copy, seen, true); break;
        default:
            // The copy and the count are released here as well, because this path ends in the
            // fatal error and not in the clean-up after the switch.
            DeleteMonster(&copy);
            --trapChainDepth;
            FatalError("Trying to execute unknown monster trap type!");
    }
    // The copy belongs to this function, so the helpers above may read it but must not keep it.
    DeleteMonster(&copy);
    --trapChainDepth;
}

// Here (x, y) is the door, while the monster stands on a square of its own. Its position,
// visibility and passing through walls are read before the switch, because the trap may destroy
// it. A light-footed monster is spared even while fleeing, unlike on floor traps.
void ExecuteMonsterDoorTrap(Monster* m, int x, int y) {
    if (m == nullptr || MonsterSpecialDefense(m, kDefenseLightFooted)) return;
    const int mx = m->x;
    const int my = m->y;
    const int depth = CurrentDepth();
    const bool seen = IsMonsterVisible(m);
    const bool passesWalls = MonsterSpecialDefense(m, kDefensePassesWalls) != 0;
    Monster* copy = CopyMonster(m);
    switch (DoorTrapTypeAt(x, y)) {
        case kDoorTrapMine:
            if (!IsDeaf() && (IsInView(x, y) || HearsWith(250))) PrintYouMessage("hear a loud bang!");
            // The blast is centred on the door. Depth 5 rolls 8d4, 8 to 32; the cap of 100 first
            // matters at depth 23, where 26d4 could reach 104.
            ExplodeBall(x, y, kTrapCaster, 4, std::min(100, RollDice("%dd4", depth + 3)), 1, Element::Fire, kFromTrap);
            if (seen) PrintMessage("%s opened a mined door.", MonsterNameCapitalised(copy));
            break;
        case kDoorTrapFallingSlab: {
            if (seen) PrintMessage("A stone slab falls from the ceiling before %s!", MonsterName(copy));
            DamageItemsAt(mx, my, Element::Crushing, 30);
            if (Random(2) == 0) LeaveItem(kItemStone, mx, my);
            // A monster standing diagonally to the door is not struck: with the door at (10, 5),
            // one at (9, 4) is spared and one at (9, 5) is hit. Leaving here also skips the change
            // to a locked door.
            if (mx != x && my != y) break;
            if (passesWalls) {
                if (seen) PrintMessage("The slab passes right through %s.", MonsterName(copy));
                RecordMonsterResistance(copy, kDefensePassesWalls);
                break;
            }
            // Depth 2 rolls 5d4, and a result under 10 is raised to 10. From depth 7 on the dice
            // stay at 10d4, 10 to 40.
            const int damage = std::max(10, RollDiceSum(std::min(10, depth + 3), 4));
            const bool died = DamageMonsterAt(mx, my, damage, kFromTrap);
            if (seen) {
                PrintMessage(died ? "%s is crushed by the slab!" : "%s is hit by the slab.", MonsterNameCapitalised(copy));
            } else if (HearsWith(150)) {
                PrintYouMessage("hear a cry of pain.");
            }
            if (died) CreditTrapKill(copy);
            ChangeTile(x, y, kTileLockedDoor);
            break;
        }
        case kDoorTrapExplodingRunes: {
            PrintMessage("%s", IsDeaf() ? "A shock wave washes over you." : "You hear a loud explosion.");
            // One die more than the depth, up to 16: depth 4 rolls 5d6, and from depth 15 on it is
            // 16d6.
            const bool died = ElementalDamageMonsterIgnoringPV(mx, my, Element::Fire,
                                                               RollDice("%dd6", std::min(16, depth + 1)), kFromTrap);
            if (seen) {
                PrintMessage(died ? "%s is torn apart by exploding runes!" : "%s is hit by exploding runes.",
                             MonsterNameCapitalised(copy));
            }
            if (died) CreditTrapKill(copy);
            ChangeTile(x, y, kTileLockedDoor);
            break;
        }
        case kDoorTrapStunningRunes:
            // A monster of the lifeless kind is immune whatever it rolls. For others, toughness is
            // rolled once against the stun and afresh against the blindness, so a stunned monster
            // may still keep its sight.
            if (Random(kMonsterTrapToughnessRoll) + 1 < MonsterToughnessRoll(m) || MonsterIsOfKind(m, kKindLifelessMask)) {
                if (seen) PrintMessage("The runes on the door flash, but %s is not affected.", MonsterName(copy));
            } else {
                if (seen) PrintMessage("%s is stunned by flashing runes!", MonsterNameCapitalised(copy));
                StunMonster(m, RollDiceSum(depth, 4) + depth);
                // The monster is read again after StunMonster, so stunning must leave it alive and
                // in place.
                if (Random(kMonsterTrapToughnessRoll) + 1 >= MonsterToughnessRoll(m)) {
                    if (seen) PrintMessage("%s is blinded!", MonsterNameCapitalised(copy));
                    // The rare long blindness is of another order: at depth 5 it is 50d10 + 5, or
                    // 55 to 505, against 5d4 + 5, or 10 to 25.
                    const int turns = Random(kDoorTrapRunesLongBlindChance) == 0 ? RollDiceSum(depth * 10, 10) + depth
                                                                               : RollDiceSum(depth, 4) + depth;
                    BlindMonsterAt(mx, my, turns);
                }
            }
            ChangeTile(x, y, kTileLockedDoor);
            break;
        case kDoorTrapLight:
            if (seen) {
                PrintMessage("A bright flash goes off before %s!", MonsterName(copy));
            } else if (!IsDeaf()) {
                PrintYouMessage("hear a bang.");
            }
            // Adding 1 and asking for "greater" gives the same odds as the floor trap's light: a
            // draw equal to the toughness roll already blinds.
            if (Random(kMonsterTrapToughnessRoll) + 1 > MonsterToughnessRoll(m)) {
                if (seen) PrintMessage("%s is blinded!", MonsterNameCapitalised(copy));
                BlindMonsterAt(mx, my, RollDiceSum(depth, 4) + depth);
            } else if (seen) {
                PrintMessage("%s closes %s eyes in time.", MonsterNameBesidePronounCapitalised(copy),
                             MonsterPossessivePronoun(copy));
            }
            ChangeTile(x, y, kTileLockedDoor);
            break;
        case kDoorTrapFallingDoor: {
            if (seen) PrintMessage("The door falls out of its frame onto %s!", MonsterName(copy));
            // The door breaks before the test for passing through walls, so it is broken even when
            // it falls through the monster. In the slab case such a monster leaves the door
            // unchanged.
            ChangeTile(x, y, kTileBrokenDoor);
            if (Random(3) == 0) LeaveItem(kItemWoodenStick, mx, my);
            if (passesWalls) {
                if (seen) PrintMessage("The door falls right through %s.", MonsterName(copy));
                RecordMonsterResistance(copy, kDefensePassesWalls);
                break;
            }
            const bool died = DamageMonsterAt(mx, my, RollDice("3d10"), kFromTrap);
            if (seen) {
                PrintMessage(died ? "%s is crushed by the door!" : "%s is knocked down by the door.",
                             MonsterNameCapitalised(copy));
            } else if (HearsWith(150)) {
                PrintYouMessage("hear a crash and a cry of pain.");
            }
            if (died) CreditTrapKill(copy);
            break;
        }
        default:
            // A door trap type not listed here does nothing to the monster, whereas an unknown
            // floor trap is a fatal error.
            break;
    }
    DeleteMonster(&copy);
}

}  // namespace varn
