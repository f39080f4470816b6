/*
 * Door, search and kick commands share one pattern: pick a square beside the hero, reread its
 * tile, draw the rolls, then rewrite the tile through ChangeTile. Tile codes hold the whole state
 * of a door, so opening, locking, breaking or finding one means replacing its code. Open and close
 * can go on to the key functions, which take a key out of its slot and hand it to the lock code. A
 * refused command clears Player.ActionTookTime to cost nothing. Open, close and a kick that
 * reaches the terrain end by recomputing the field of view.
 */
#include "shell/doors.h"

#include <algorithm>
#include <cstdlib>

#include "dungeon/fixed_maps.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/hives.h"
#include "shell/map_display.h"
#include "dungeon/rooms.h"
#include "dungeon/terrain.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "items/pick_up_drop.h"
#include "magic/keys.h"
#include "player/combat.h"
#include "monsters/game_clock.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "core/helpers.h"
#include "shell/hero_turn.h"
#include "shell/hero_move.h"
#include "shell/info_screens.h"
#include "core/print.h"
#include "world/religion.h"

namespace varn {

namespace {


// Secret doors are left out on purpose: counting them in OpenDoorCommand or naming them in
// CloseDoorCommand would give them away.
bool IsClosedDoorKind(int tile) {
    return tile == kTileClosedDoor || tile == kTileLockedDoor || tile == kTileTrappedDoor ||
           tile == kTileFoundTrapDoor;
}

// The larger of the two distances decides, so diagonals count as adjacent, and so does the hero's
// own square.
bool NextToPlayer(int x, int y) { return std::abs(x - Player.pcx) <= 1 && std::abs(y - Player.pcy) <= 1; }

// Asks for a direction (never the own square); false when cancelled.
bool AskDoorSquare(const char* action, int& x, int& y) {
    PrintMessage("%s a door.", action);
    const int d = GetDirection(0);
    // Only 0..7 lead to a neighbouring square through the direction tables. Any other answer makes
    // the command free and leaves x and y untouched.
    if (d < 0 || d > 7) {
        Player.ActionTookTime = 0;
        return false;
    }
    x = Player.pcx + DirectionDx[d];
    y = Player.pcy + DirectionDy[d];
    return true;
}

// Runs after the tile may have changed and reads it again, so the walls come down only when the
// door now stands open or broken. Kicks pass keepFlag and leave the level flag alone.
void OpenPitRoom(int x, int y, bool keepFlag) {
    if (!IsPitRoomAt(x, y)) return;
    if (!keepFlag) ClearLevelFlag(kLevelHasPit);
    const int tile = TileAt(x, y);
    if (tile != kTileOpenDoor && tile != kTileBrokenDoor) return;
    const Room* pit = FirstPitRoom();
    if (pit != nullptr && pit->pit_type == kPitMimics) {
        PrintMessage("This must be the abandoned shop.");
    } else {
        CollapseWallsAround(x, y);
    }
}

// Takes the fitting key out of its slot for a moment; nullptr when none.
Item* TakeKey(int x, int y, int& slot) {
    // A master key is preferred over a fitting one. The second lookup adds the lock shape to the
    // hexagonal key's item type, so the key types must stay consecutive and in the order of the
    // lock shapes. The slot is filled in for TurnTakenKey, which does the actual removal.
    Item* key = FindBestWornItemOfType(kItemMasterKey, slot);
    if (key == nullptr) key = FindBestWornItemOfType(kItemHexagonalKey + DoorLockShapeAt(x, y), slot);
    return key;
}

// One key of the stack found in `slot` leaves its place while it is turned
// (a trap the door sets off may harm what the hero carries), and goes back
// unless `turn` reports it used up: a key that crumbled is gone.
template <class Turn>
void TurnTakenKey(Item* key, int slot, Turn turn) {
    // Between these two steps the single key belongs to this function, so `turn` must report a
    // used-up key by returning true and must not delete it itself.
    Item* one = TakeCarriedPart(key, slot, 1);
    if (turn(one)) {
        DeleteItem(one);
    } else {
        ReturnCarriedPart(one, slot);
    }
}

}  // namespace

// The parts add up: a level 10 dwarf thief wearing one item of searching gets 20 + 20 + 50 = 90.
int SearchBonus() {
    int bonus = Player.pcc == kThief ? 2 * Player.pcl : 0;
    if (Player.pcr == kDarkElf) bonus += 5;
    if (Player.pcr == kDwarf) bonus += 20;
    if (Player.pcr == kOrc) bonus += 10;
    return bonus + 50 * CountWornWithProperty(kPropSearching);
}

int KickBonus() { return Player.pcc == kMonk ? 2 * Player.pcl : 0; }

// Scans the 3 by 3 block around the hero, lower x first and then lower y, and stops at the first
// hit. With two secret doors nearby, only that one can be found in this search. Both coordinates
// are -1 when there is none.
void FindSecretDoorNear(int& x, int& y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
            const int cx = Player.pcx + dx;
            const int cy = Player.pcy + dy;
            if (IsOnMap(cx, cy) && TileAt(cx, cy) == kTileSecretDoor) {
                x = cx;
                y = cy;
                return;
            }
        }
    x = -1;
    y = -1;
}

void SearchSecretDoors(int bonus) {
    if (IsBlind()) return;
    int x = -1;
    int y = -1;
    FindSecretDoorNear(x, y);
    // The roll of 1..300 is drawn even when no door is near, so the random sequence does not
    // depend on a hidden door. With a bonus of 50 and perception 15, rolls 1..64 succeed.
    const int roll = Random(300) + 1;
    if (roll >= bonus + EffectiveAttribute(kPerception) || x < 0) return;
    AddAttributeTraining(kPerception);
    PrintYouMessage("find a secret door!");
    // A find ends a repeated search, so the player can react to the door at once.
    Player.CommandRepeatActive = 0;
    // Outside a room the secret door turns into plain corridor. In a room it becomes a random door
    // kind, drawn again while it comes out open, so a found door starts shut.
    int tile = kTileCorridor;
    if (IsRoomSquare(x, y)) {
        do {
            tile = RandomDoorKind();
        } while (tile == kTileOpenDoor);
    }
    ChangeTile(x, y, tile);
    DrawCell(x, y);
}

void SearchCommand() {
    const bool masterThief = ClassRuleHolds(ClassRule::ThiefSearches);
    if (!masterThief) {
        // During a repeat the message appears only on a pass with RepeatTurnFree set. That flag is
        // cleared just below, so later passes stay silent unless it is set again.
        if (!Player.CommandRepeatActive || RepeatTurnFree) PrintYouMessage("search your surroundings.");
        if (Player.CommandRepeatActive) {
            RepeatTurnFree = 0;
            MoveHeroTo(Player.pcx, Player.pcy, 0, -1);
        }
    }
    // Both rolls go into locals because C++ does not fix the order in which operands are
    // evaluated, and a changed order would alter the replay of a seed.
    const int32_t luck = LuckRoll();
    const int32_t badLuck = BadLuckRoll();
    // Perception counts three times in the end: twice here and once more inside SearchSecretDoors.
    SearchSecretDoors(2 * EffectiveAttribute(kPerception) + SearchBonus() + luck - badLuck);
    SearchForTraps();
    const int perception = EffectiveAttribute(kPerception);
    const int x = Player.pcx;
    const int y = Player.pcy;
    const bool parkSquare = (x == MapOriginX() + 34 || x == MapOriginX() + 36) && y == MapOriginY() + 11;
    // The clearing can appear only in the left half of the wilderness, on forest, and while
    // SearchFlag is 0. The cheap tests come first, so a random number is drawn only where they
    // hold. With perception 20 the chance is 21 in 220.
    if (CurrentLevelType() == kLevelTypeWilderness && x <= MapWidth() / 2 && TileAt(x, y) == kTileForest &&
        Player.SearchFlag == 0 && Random(perception + 200) <= perception && !parkSquare) {
        // The dark clearing's quest word.
        Player.SearchFlag = 1;
        PlaceTile(x, y, kTileDarkClearing);
        PrintYouMessage("discover a dark and sinister clearing.");
    }
}

void OpenDoorAt(int x, int y) {
    const int tile = TileAt(x, y);
    switch (tile) {
        case kTileOpenDoor:
            if (IsBlind()) {
                PrintYouMessage("feel that the door is already open.");
            } else {
                PrintMessage("The door is already open.");
            }
            break;
        case kTileClosedDoor: {
            const int strength = EffectiveAttribute(kStrength);
            // Four of the strength + 5 possible values fail, so strength 15 fails 4 times in 20.
            // More strength lowers the risk but never removes it.
            if (Random(strength + 5) > strength) {
                PrintMessage("The door does not give way.");
            } else {
                PrintYouMessage("open the door.");
                ChangeTile(x, y, kTileOpenDoor);
            }
            break;
        }
        case kTileLockedDoor:
        case kTileTrappedDoor:
        case kTileFoundTrapDoor: {
            PrintMessage("The door is locked.");
            // The distance test keeps a door that is not beside the hero from being unlocked with
            // a carried key.
            if (NextToPlayer(x, y) && IsConfigTrue("Auto_Open_Doors")) UnlockDoorWithKey(x, y);
            // The key may have changed the door, so the tile is read again; the old value could
            // set off a trap that is no longer there.
            const int now = TileAt(x, y);
            if (now == kTileTrappedDoor || now == kTileFoundTrapDoor) {
                // The rolls are drawn in this order so that a seed replays the same game.
                const int roll = Random(50) + 1;
                const int32_t luck = LuckRoll();
                const int32_t badLuck = BadLuckRoll();
                // At depth 10 with equal luck rolls, 10 of the 50 values spring the trap; luck 4
                // against bad luck 0 leaves 6. The 64-bit sum cannot overflow.
                if (roll <= int64_t{CurrentDepth()} - luck + badLuck) ExecuteDoorTrap(x, y);
            }
            break;
        }
        default:
            PrintMessage("There is no door there.");
            break;
    }
    OpenPitRoom(x, y, false);
    UpdateFieldOfView();
}

void OpenDoorCommand() {
    if (Player.InPit) {
        PrintMessage("You must climb out of the pit first.");
        Player.ActionTookTime = 0;
        return;
    }
    if (IsConfigTrue("Auto_Select_Doors")) {
        int doors = 0;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (IsOnMap(Player.pcx + dx, Player.pcy + dy) &&
                    IsClosedDoorKind(TileAt(Player.pcx + dx, Player.pcy + dy))) {
                    ++doors;
                }
        // Exactly one shut door is opened without a question. With none or several, the player is
        // asked for the direction.
        if (doors == 1) {
            // FindAdjacentTile looks for one tile code at a time, so each kind is tried in turn.
            // This list must match IsClosedDoorKind, or a door that was counted would not be found
            // here.
            for (int tile : {kTileClosedDoor, kTileLockedDoor, kTileTrappedDoor, kTileFoundTrapDoor}) {
                int x = -1;
                int y = -1;
                FindAdjacentTile(tile, x, y);
                if (x >= 0) {
                    OpenDoorAt(x, y);
                    return;
                }
            }
        }
    }
    int x = 0;
    int y = 0;
    if (AskDoorSquare("Open", x, y)) OpenDoorAt(x, y);
}

void CloseDoorCommand() {
    if (Player.InPit) {
        PrintYouMessage("must climb out of the pit first.");
        Player.ActionTookTime = 0;
        return;
    }
    int x = -1;
    int y = -1;
    if (IsConfigTrue("Auto_Select_Doors")) FindAdjacentTile(kTileOpenDoor, x, y);
    // x is still -1 when automatic selection is off or found no open door, and only then is the
    // player asked.
    if (x < 0 && !AskDoorSquare("Close", x, y)) return;
    const int tile = TileAt(x, y);
    if (tile == kTileOpenDoor && MonsterAt(x, y)) {
        if ((IsUnseenInvisibleMonsterAt(x, y) && !HasProperty(kSeeInvisible)) || IsBlind()) {
            PrintMessage("Something keeps the door from closing.");
        } else {
            PrintMessage("A monster is standing in the doorway.");
        }
    } else if (tile == kTileOpenDoor && HasItemsAt(x, y)) {
        if (CountItemsAt(x, y) > 1 || IsBlind()) {
            PrintMessage("Several things keep the door from closing.");
        } else {
            PrintMessage("Something lying in the doorway keeps the door from closing.");
        }
    } else if (tile == kTileOpenDoor) {
        PrintYouMessage("close the door.");
        // Closing turns the door into a trapped one once in 10000 times, and for a doomed hero
        // also once in 200. A deaf hero gets the trap without the warning message.
        const bool click = Random(10000) == 0 || (HasProperty(kDoomed) && Random(200) == 0);
        if (click) {
            if (!IsDeaf()) PrintYouMessage("hear a strange click.");
            ChangeTile(x, y, kTileTrappedDoor);
        } else {
            ChangeTile(x, y, kTileClosedDoor);
        }
        // The tile is read again so that a door that just became trapped is not offered for
        // locking.
        if (TileAt(x, y) == kTileClosedDoor && IsConfigTrue("Auto_Lock_Doors")) LockDoorWithKey(x, y);
    } else if (IsClosedDoorKind(tile)) {
        PrintMessage("The door is already closed.");
    } else {
        PrintMessage("There is no door there.");
    }
    UpdateFieldOfView();
}

void UnlockDoorWithKey(int x, int y) {
    const int tile = TileAt(x, y);
    // A secret door gets the same answer as a square without a door, so trying a key does not
    // reveal it.
    if (!IsDoorTileCode(tile) || tile == kTileBrokenDoor || tile == kTileSecretDoor) {
        PrintYouMessage("see no suitable lock there.");
        return;
    }
    int slot = -1;
    Item* key = TakeKey(x, y, slot);
    if (key == nullptr) {
        PrintYouMessage("have no key to open this door.");
        return;
    }
    // The question comes only when the curse is already known; otherwise the key is turned without
    // warning.
    if (key->status == kStatusCursed && key->status_known &&
        !AskYesNo("use your %s", 0, DescribeItem(key))) {
        return;
    }
    // The cost is added only after every refusal above, so a missing or declined key adds none.
    AddActionCost(2000);
    TurnTakenKey(key, slot, [x, y](Item* one) { return UseKeyOnLock(one, x, y); });
}

void LockDoorWithKey(int x, int y) {
    int slot = -1;
    Item* key = TakeKey(x, y, slot);
    // Returns without a message because CloseDoorCommand tries this after an ordinary close, where
    // having no key is no error.
    if (key == nullptr) return;
    if (!AskYesNo("lock the door", 0)) return;
    if (key->broken) {
        PrintMessage("You need a working key for that.");
        return;
    }
    AddActionCost(2000);
    TurnTakenKey(key, slot, [x, y](Item* one) { return TurnKeyInLock(one, x, y); });
}

void UnlockDoorCommand() {
    PrintMessage("Unlock a door.");
    const int d = GetDirection(0);
    if (d < 0 || d > 7) return;
    UnlockDoorWithKey(Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d]);
}

void KickCommand() {
    // With dexterity 20, the 19 values 21..39 fail; from 39 upwards blindness no longer hinders
    // the kick. The stunned and confused tests work alike with willpower. These failures leave
    // ActionTookTime alone, unlike a cancelled direction.
    if (IsBlind() && Random(40) > EffectiveAttribute(kDexterity)) {
        PrintYouMessage("cannot keep your balance to kick properly.");
        return;
    }
    if (IsStunned() && Random(40) > EffectiveAttribute(kWillpower)) {
        PrintYouMessage("are in no shape to kick.");
        return;
    }
    if (IsConfused() && Random(40) > EffectiveAttribute(kWillpower)) {
        PrintMessage("Hands or feet? You cannot remember.");
        return;
    }
    if (Player.InPit) {
        PrintYouMessage("kick the wall of the pit.");
        return;
    }
    PrintMessage("Kick.");
    const int d = GetDirection(1);
    if (d == DirectionSelf) PrintYouMessage("are not that cruel to yourself.");
    if (d < 0 || d > 7) {
        Player.ActionTookTime = 0;
        return;
    }
    const int x = Player.pcx + DirectionDx[d];
    const int y = Player.pcy + DirectionDy[d];
    // A monster takes the kick before the terrain does, so a door or wall behind this test is
    // reached only when the square holds no monster.
    if (IsOnMap(x, y) && MonsterAt(x, y)) {
        KickMonster(x, y);
        return;
    }
    const int strength = EffectiveAttribute(kStrength);
    const int tile = TileAt(x, y);
    bool solid = false;
    switch (tile) {
        case kTileLockedDoor: case kTileSecretDoor: case kTileClosedDoor: case kTileTrappedDoor:
        case kTileFoundTrapDoor: {
            solid = true;
            const bool secret = tile == kTileSecretDoor;
            const bool trapped = tile == kTileTrappedDoor || tile == kTileFoundTrapDoor;
            // With strength 15 an ordinary door breaks on 15 of 27 values, a secret one on 15 of
            // 127. A level 10 monk adds 20, and 35 exceeds 27, so ordinary doors always break.
            if (Random(strength + 12 + (secret ? 100 : 0)) < strength + KickBonus()) {
                if (IsBlind()) {
                    PrintMessage(IsDeaf() ? "Your foot hits something hard."
                                             : "You hear a loud noise as your foot breaks something.");
                } else {
                    PrintYouMessage(secret ? "break a secret door!" : "smash the door to pieces!");
                }
                // A secret door has no trap state of its own, so a random door kind is drawn to
                // decide it. The trap runs before the tile is replaced, while the door still
                // stands.
                if (trapped || (secret && RandomDoorKind() == kTileTrappedDoor)) {
                    PrintMessage("Breaking the door set off the alarm!");
                    ExecuteDoorTrap(x, y);
                }
                AddAttributeTraining(kStrength);
                ChangeTile(x, y, IsRoomSquare(x, y) ? kTileBrokenDoor : kTileCorridor);
                OpenPitRoom(x, y, true);
                if (Random(5) == 0) {
                    Item* sticks = CreateItem(kItemWoodenStick);
                    if (sticks != nullptr) {
                        sticks->quantity = Random(2) + 1;
                        PlaceItemAt(x, y, sticks);
                    }
                }
            } else if (secret) {
                PrintMessage("Ouch! You hurt your foot badly on the wall.");
                // The cause is recorded before the damage, so a hero who dies of it already has
                // the right one.
                SetDeathCause("broke %s leg kicking a wall", PossessivePronoun());
                KickSelfDamage(1, 2 + std::min(2, strength / 3));
            } else {
                PrintYouMessage("kick the door.");
                if (trapped && Random(30) > EffectiveAttribute(kMana)) {
                    PrintMessage("The alarm goes off!");
                    ExecuteDoorTrap(x, y);
                } else if (trapped) {
                    AddAttributeTraining(kMana);
                    PrintMessage("The door did not even move.");
                } else {
                    PrintMessage("The door does not open.");
                    // Only a weak hero learns from a failed kick: at strength 14 or more this
                    // cannot succeed.
                    if (Random(15) > strength) AddAttributeTraining(kStrength);
                }
            }
            break;
        }
        case kTileRock: case kTileRoomWall: case kTilePermanentRock: case kTilePermanentWall: {
            solid = true;
            const bool hard = tile == kTilePermanentRock || tile == kTilePermanentWall;
            // The strength part stops growing at 6, where 6 / 3 reaches the cap of 2. That gives 2
            // for ordinary rock and 4 for permanent rock.
            const int damage = (hard ? 2 : 0) + std::min(2, strength / 3);
            if (Player.pcc != kMonk) {
                PrintMessage(hard ? "Ouch! You hurt your foot badly on the wall." : "Ouch! You hurt your foot on the wall.");
                SetDeathCause("broke %s leg kicking a wall", PossessivePronoun());
                // Permanent rock is excluded first, so no monk can break through it. Strength 18
                // passes the roll 18 times in 100, and the class rule must hold as well.
                KickSelfDamage(1, damage);
            } else if (!hard && Random(100) < strength && ClassRuleHolds(ClassRule::MonkSmashesRock)) {
                PrintYouMessage("smash the rock with a mighty blow!");
                ChangeTile(x, y, kTileCorridor);
                CreateRubbleItems(x, y);
                OpenPitRoom(x, y, true);
            } else if (hard) {
                PrintMessage("The wall does not care.");
            } else {
                PrintYouMessage("practise your kick.");
            }
            break;
        }
        case kTileCorridor: case kTileOpenDoor: case kTileRoomFloor: case kTileBrokenDoor:
        case kTileSwamp: case kTileRoughGround: case kTileRockyGround: case kTileRoad: case kTileGrass:
        case kTileBridge: case kTileIce: case kTileMazeWall: {
            const int feature = FeatureAt(x, y);
            // Items lying on the square are kicked first, so stairs, a hive or an altar under them
            // are not touched.
            if (HasItemsAt(x, y)) {
                // The range test relies on the staircase codes lying together between these two
                // constants.
                KickItems(x, y, d);
            } else if (feature >= kFeatureStairsDown && feature <= kFeatureStairsUp2) {
                AddAttributeTrainingBy(kStrength, 20);
                if (Random(2000) < strength) {
                    PrintMessage("Your kick destroys the staircase!");
                    MorePrompt();
                    PrintMessage("The cave shakes and the ceiling comes down!");
                    MorePrompt();
                    PrintYouMessage("are buried under tons of rock.");
                    MorePrompt();
                    KillHero("was killed by a cave-in");
                    DeathUnavoidable = 1;
                } else {
                    PrintMessage("Ouch!");
                }
            } else if (feature == kFeatureBeehive) {
                KickHive(x, y);
            } else if (feature == kFeatureAltar) {
                KickAltar(x, y);
            } else if (Player.pcc == kMonk) {
                // Dexterity 18 leaves 12 of 30 values for a sprain; from 30 upwards the hero no
                // longer sprains a foot.
                PrintYouMessage("practise your kick.");
            } else if (Random(30) < EffectiveAttribute(kDexterity)) {
                PrintYouMessage("kick the air.");
            } else {
                PrintYouMessage("sprain your foot.");
                SetDeathCause("broke %s leg kicking the air", PossessivePronoun());
                KickSelfDamageUnarmoured(1, 2);
            }
            break;
        }
        default:
            break;
    }
    // On ice, a kick against something solid throws the hero one square the opposite way, even if
    // the door or rock broke, since `solid` was set from the tile before the kick. Kicking from x
    // 10 towards x 11 lands on x 9 if that square is passable.
    if (solid && CurrentLevelType() == kLevelTypeIceCorridors) {
        const int back = OppositeDirection(d);
        const int bx = Player.pcx + DirectionDx[back];
        const int by = Player.pcy + DirectionDy[back];
        if (IsPassable(bx, by)) {
            // The old square is redrawn first, while the player's coordinates still point to it.
            DrawCellUnderPlayer();
            MoveHeroTo(bx, by, 1, back);
            UpdateFieldOfView();
            PrintYouMessage("fly back to the %s.", DirectionName(back));
        }
    }
    UpdateFieldOfView();
}

}  // namespace varn
