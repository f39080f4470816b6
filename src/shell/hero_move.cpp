/*
 * Carries out one step of the player, or one turn of waiting, and what follows from it. The step
 * commands, waiting and PushPlayerTo end in MoveHeroTo, which goes through what holds the player
 * fast, staggering, the running checks, a monster on the target square and the burden before the
 * tile there decides. Once the player has moved, searching, cracking ice, movement costs and
 * wilderness encounters follow in that order. Results are passed on through shared fields of
 * Player: ActionTookTime set to 0 makes an attempt free, and CommandRepeatActive set to 0 ends a
 * run.
 */
#include "shell/hero_move.h"

#include <algorithm>
#include <cstdlib>

#include "core/resets.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "shell/map_display.h"
#include "dungeon/rooms.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "dungeon/wilderness_encounters.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "player/combat.h"
#include "monsters/game_clock.h"
#include "monsters/monsters_services.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "shell/command_loop.h"
#include "core/config.h"
#include "shell/doors.h"
#include "core/helpers.h"
#include "core/print.h"
#include "shell/running.h"
#include "shell/stairs.h"

namespace varn {

// TrySwap sets this after a swap so that a run does not repeat the message. MoveHeroTo clears it
// when the next square holds no monster or one that cannot be swapped.
int32_t SwapAnnounced = 0;

namespace {

void ResetHeroMoves() { SwapAnnounced = 0; }
const ResetRegistration kHeroMovesReset{ResetStage::kShell, "hero's moves", ResetHeroMoves};


bool RunActive() { return Player.CommandRepeatActive != 0; }

// RepeatTurnFree is cleared too, so that the turn in which a run ends counts as an ordinary one:
// RunTurnAfterAction lets time pass when it is 0.
void StopRun() {
    RepeatTurnFree = 0;
    Player.CommandRepeatActive = 0;
}

// A refusal that takes no time and ends any run.
void RefuseWithoutTime() {
    Player.ActionTookTime = 0;
    StopRun();
}

bool SquareLit(int x, int y) { return IsLit(x, y) || IsTorchLit(x, y); }

// Random(30) yields 0 to 29, so a dexterity of 15 succeeds in half of the rolls; this roll is made
// when the climbing check has failed. Success clears InPit but does not move the player, because
// MoveHeroTo returns right after this call.
void ClimbOutOfPit() {
    StopRun();
    if (SkillCheck(kSkillClimbing) || Random(30) < EffectiveAttribute(kDexterity)) {
        PrintYouMessage("climb out of the pit.");
        Player.InPit = 0;
    } else {
        PrintYouMessage("fail to climb out of the pit.");
    }
}

// Returns true when the player is still held by the web.
bool StruggleWithWeb() {
    const int px = Player.pcx;
    const int py = Player.pcy;
    // The web may be gone while InWeb is still set, so the flag is dropped here and the step goes
    // on as usual.
    if (FeatureAt(px, py) != kFeatureWeb) {
        Player.InWeb = 0;
        return false;
    }
    StopRun();
    const bool seen = IsInView(px, py);
    if (Random(30) < EffectiveAttribute(kStrength)) {
        PrintYouMessage(seen ? "tear free of the web." : "tear free of the bonds.");
        if (EffectiveAttribute(kStrength) <= 14) AddAttributeTraining(kStrength);
        PlaceFeature(px, py, kFeatureNone);
        DrawCell(px, py);
        Player.InWeb = 0;
        return false;
    }
    PrintYouMessage(seen ? "are stuck in the web." : "are stuck in something very sticky.");
    SpiderSwarmInWeb(seen ? 1 : 0);
    return true;
}

// Swapping places with a companion; false when it stays where it is.
bool TrySwap(int32_t id, int x, int y) {
    // The companion moves to a free square near its own; if there is none, it takes the player's
    // square, which the player is about to leave.
    int nx = -1;
    int ny = -1;
    if (!FindFreeSquareNear(x, y, nx, ny)) {
        nx = Player.pcx;
        ny = Player.pcy;
    }
    const bool blocked = TileAt(nx, ny) == kTileWater || TileAt(nx, ny) == kTileMapEdge ||
                         ((nx != Player.pcx || ny != Player.pcy) && MonsterIdAt(nx, ny) >= 0);
    if (blocked) {
        PrintMessage("Your companion does not let you pass.");
        Player.CommandRepeatActive = 0;
        SwapAnnounced = 0;
        return false;
    }
    if (!(RunActive() && SwapAnnounced)) PrintYouMessage("swap places with your companion.");
    SwapAnnounced = 1;
    // Whether the companion was caught is noted before the move, as the pointer may be stale once
    // CheckMonsterTrapAt has run.
    const Monster* before = FindMonsterById(id);
    const bool wasCaught = before != nullptr && before->webTimer != 0;
    MoveMonsterTo(id, nx, ny, 1);
    UpdateFieldOfView();
    DrawCell(x, y);
    DrawCell(nx, ny);
    CheckMonsterTrapAt(nx, ny);
    // A trap may have killed the companion or carried it off: look it up again.
    Monster* after = FindMonsterById(id);
    if (after != nullptr && IsOnMap(after->x, after->y)) {
        const bool caught = FeatureAt(after->x, after->y) == kFeatureWeb;
        after->webTimer = caught ? 1 : 0;
        const bool seen = IsInView(after->x, after->y);
        if (wasCaught && !caught) {
            PrintYouMessage(seen ? "pull your companion out of the web." : "pull your companion free of the sticky bonds.");
        } else if (!wasCaught && caught && seen) {
            PrintMessage("Your companion is stuck in the web.");
        }
    }
    return true;
}

// Climbing through mountains; returns whether the step is taken.
bool ClimbMountains() {
    int slot = -1;
    const Item* gear = FindBestWornItemOfType(kItemClimbingKit, slot);
    if (gear == nullptr) {
        PrintYouMessage("need special equipment to climb the mountains.");
        RefuseWithoutTime();
        return false;
    }
    if (gear->status == kStatusCursed && Random(10) == 0) {
        // The number of dice is a product between 1 * 1 and 10 * 20, so up to 200d6. Above 60
        // maximum hit points the damage is capped at two thirds of the maximum: with 90 it is at
        // most 60.
        int damage = RollDice("%dd6", (Random(10) + 1) * (Random(20) + 1));
        const int maxHp = MaxHitPoints();
        if (maxHp > 60) damage = std::min(damage, 2 * maxHp / 3);
        PrintYouMessage("slip and fall!");
        MorePrompt();
        SetDeathCause("broke %s neck using equipment without a warranty", PossessivePronoun());
        if (Random(6) != 0) DamageCarriedItems(Element::Crushing, damage);
        HurtPlayer(damage);
        // A player who survives the fall still completes the step.
        return !HeroIsDead();
    }
    PrintYouMessage("climb through the mountains.");
    const int learning = EffectiveAttribute(kLearning);
    if (Random(learning + 100) < learning && SkillValue(kSkillClimbing) > 0) {
        AddSkillTraining(kSkillClimbing, 1);
    }
    return true;
}

// Crossing the edge of a location map; returns true when the level was left.
bool LeaveAcrossEdge() {
    StopRun();
    // On the overland map leaving ends the game, so it is never done without
    // both questions, not even by a confused stagger.
    if (CurrentLevelType() != kLevelTypeWilderness && (PlayerAtMapEdge() || IsConfused())) {
        ReturnToWilderness();
        return true;
    }
    // Apart from the encounter area, which has its own question, a level type missing from this
    // list leaves place null; then nothing is asked and the player stays.
    const char* place = nullptr;
    switch (CurrentLevelType()) {
        case kLevelTypeVillage: place = "the village"; break;
        case kLevelTypeWilderness: place = "Ostravel"; break;
        case kLevelTypeGnomishGraveyard: place = "the graveyard"; break;
        case kLevelTypePark: place = "the beautiful park"; break;
        case kLevelTypeDistortedClearing: place = "the distorted clearing"; break;
        case kLevelTypeBanditTown: place = "the bandits' village"; break;
        case kLevelTypeHermitClearing: place = "the clearing"; break;
        case kLevelTypeClearing: place = "the beautiful clearing"; break;
        case kLevelTypeChaosDragonRealm: place = "the strange place"; break;
        case kLevelTypeMountainVillage: place = "the fortress village"; break;
        case kLevelTypeDeadCity: place = "the ruins"; break;
        default: break;
    }
    bool leave = false;
    if (CurrentLevelType() == kLevelTypeEncounterArea) {
        leave = AskYesNo("%s from here", 0, FleeOrLeaveWord()) != 0;
    } else if (place != nullptr) {
        leave = AskYesNo("leave %s", 0, place) != 0;
        if (leave && CurrentLevelType() == kLevelTypeWilderness) { leave = AskYesNo("end the game", 0) != 0; }
    }
    if (leave) {
        ReturnToWilderness();
        return true;
    }
    Player.ActionTookTime = 0;
    return false;
}

void BumpMessage(int tile, int x, int y) {
    switch (tile) {
        case kTileLockedDoor: case kTileClosedDoor: case kTileTrappedDoor: case kTileFoundTrapDoor:
            if (IsInView(x, y) && Random(2) == 0) {
                PrintYouMessage("look angrily at the closed door.");
            } else {
                PrintMessage("Bang! You ran into a door.");
            }
            break;
        case kTilePermanentRock:
            PrintMessage("Ouch! You ran hard into a wall.");
            break;
        default:
            PrintYouMessage("ran into a wall.");
            break;
    }
}

// The first class rule that holds supplies the class cost and the later ones are not tried; the
// coward's cost and that of the boots come on top of it. For a coward with 90 maximum hit points
// the limit is 30: at 30 the cost applies, at 31 it does not.
void MovementCost() {
    if (CurrentTactic() == kTacticCoward && Player.PlayerHitPoints <= MaxHitPoints() / 3) AddActionCost(800);
    if (ClassRuleHolds(ClassRule::RangerStride)) {
        AddActionCost(750);
    } else if (Player.pcc == kMonk) {
        AddActionCost(MonkMovementCost());
    } else if (ClassRuleHolds(ClassRule::BeastfighterStride)) {
        AddActionCost(700);
    } else if (ClassRuleHolds(ClassRule::BarbarianStride)) {
        AddActionCost(750);
    }
    if (CurrentLevelType() != kLevelTypeWilderness && TypeAtBodyPart(kSlotBoots) == kItemSevenLeagueBoots) {
        const int status = StatusAtBodyPart(kSlotBoots);
        AddActionCost(status == kStatusBlessed ? 500 : status == kStatusUncursed ? 750 : 1200);
    }
}

void CrossOverlandIce() {
    // Up to a weight of 2000 the ice holds without a roll. At 2500 the first roll breaks it when a
    // number from 1 to 100 comes out below 50, so in 49 of 100 cases; the second roll adds a
    // chance that grows with the player's body weight.
    const int32_t weight = CarriedWeight();
    if (TileAt(Player.pcx, Player.pcy) != kTileIce || weight <= 2000) return;
    PrintMessage("The ice cracks underfoot.");
    const bool breaks = Random(100) + 1 < std::max(1, static_cast<int>((weight - 2000) / 10)) ||
                        Random(800) < PlayerBodyWeight(1);
    if (!breaks) return;
    MorePrompt();
    PrintMessage("The ice breaks!");
    MorePrompt();
    // The player now stands on water, and RunTurnAfterAction calls WaterHazard when it finds that
    // tile.
    ChangeTile(Player.pcx, Player.pcy, kTileWater);
    StopRun();
}

// The guards of the dwarf town's chief: both beside the player, peaceful.
bool GuardAt(int x, int y) {
    const int32_t id = MonsterIdAt(x, y);
    return id >= 0 && MonsterTypeOf(id) == kMonsterEliteDwarfGuard && MonsterAttitudeOf(id) == kAttitudePeaceful;
}

// Acts when the player stands between two guards after a move. A player who cannot see or cannot
// hear is pushed back one square south; one who can do both is greeted and may stay.
void TownGuards() {
    if (CurrentLevelType() != kLevelTypeDwarvenTown || !PlayerHasMoved()) return;
    const int px = Player.pcx;
    const int py = Player.pcy;
    if (!GuardAt(px - 1, py) || !GuardAt(px + 1, py)) return;
    const char* side = Random(2) == 0 ? "left" : "right";
    bool push = true;
    if (!IsInView(px, py)) {
        PrintMessage("Something pushes you back.");
        if (!IsDeaf()) PrintMessage("A rough voice says: \"Only a true hero may enter the chief's house!\"");
    } else if (IsDeaf()) {
        PrintMessage("The guard on the %s shakes his head and pushes you back.", side);
    } else {
        push = false;
        // LastPlayerX and LastPlayerY still hold the square left by this step. Coming from a room
        // square earns the salute, coming from elsewhere the welcome.
        if (IsRoomSquare(Player.LastPlayerX, Player.LastPlayerY)) {
            PrintMessage("The guard on the %s growls a salute.", side);
        } else {
            PrintMessage("The guard on the %s says: \"Welcome to the chief's house.\"", side);
        }
    }
    // Only back onto a square the player can stand on.
    if (push && IsPassable(px, py + 1) && MonsterIdAt(px, py + 1) < 0) {
        SetPlayerDirectionAt(px, py, 4);
        Player.pcy = py + 1;
        DrawCell(px, py);
        DrawPlayerCell();
    }
}

}  // namespace

// The order of the tests matters. Being held comes first, as it uses up the attempt; staggering
// then replaces the target, so the running, monster and tile tests must come after it. With
// `forced` set, the icy corridor, staggering and burden tests are skipped, while pits, webs,
// monsters and walls still apply. Waiting passes the player's own square with d = -1, which skips
// the step but still reaches the guards and the pickup at the end.
void MoveHeroTo(int32_t x, int32_t y, int32_t forced, int32_t d) {
    if (RoomFeatureAtPc() == kRoomFeatureReversedSenses && d != -1) d = OppositeDirection(d);
    if (x < 0 || y < 0 || x >= MapWidth() || y >= MapHeight()) {
        PrintMessage("That is impossible.");
        StopRun();
        return;
    }
    bool stay = x == Player.pcx && y == Player.pcy;
    const int levelType = CurrentLevelType();

    if (!stay) {
        if (levelType == kLevelTypeIceCorridors && !forced) {
            if (RunActive()) RefuseWithoutTime();
            if (TypeAtBodyPart(kSlotBoots) == kItemSpikedBoots) {
                PrintMessage("The ice is too slippery to walk on; even your boots do not help.");
            } else {
                PrintMessage("The ice is too slippery to walk on.");
            }
            return;
        }
        if (Player.InPit) {
            ClimbOutOfPit();
            return;
        }
        if (Player.InWeb && StruggleWithWeb()) return;
    }

    // Stunning affects real steps, while confusion turns even waiting into a random step, which is
    // why stay is cleared. Staggering off the map costs the turn without moving.
    if (!forced && ((IsStunned() && !stay) || IsConfused()) && levelType != kLevelTypeIceCorridors) {
        d = Random(8);
        x = Player.pcx + DirectionDx[d];
        y = Player.pcy + DirectionDy[d];
        stay = false;
        PrintYouMessage("stagger.");
        if (!IsOnMap(x, y)) {
            StopRun();
            return;
        }
    }

    if (RunActive()) {
        // RunStepChecks takes these by reference and may change target and direction, so stay has
        // to be worked out again afterwards.
        int rx = x;
        int ry = y;
        int rd = d;
        if (!RunStepChecks(rx, ry, rd)) {
            RefuseWithoutTime();
            return;
        }
        x = rx;
        y = ry;
        d = rd;
        stay = x == Player.pcx && y == Player.pcy;
    }

    if (!stay) {
        const int32_t id = MonsterIdAt(x, y);
        if (id >= 0) {
            // An unseen companion is treated like any other monster, except by a bard or farmer,
            // who can swap without seeing it. A helpless companion cannot be swapped either.
            const bool swappable = MonsterAttitudeOf(id) == kAttitudeCompanion &&
                                   (IsInView(x, y) || Player.pcc == kBard || Player.pcc == kFarmer) &&
                                   !MonsterIsHelpless(id);
            if (!swappable) SwapAnnounced = 0;
            if (!swappable || !TrySwap(id, x, y)) {
                PlayerMeleeAttack(x, y);
                StopRun();
                return;
            }
            // The companion may be gone after a trap: look the square up again.
            if (MonsterIdAt(x, y) >= 0) {
                PlayerMeleeAttack(x, y);
                StopRun();
                return;
            }
        } else {
            SwapAnnounced = 0;
        }
    }

    // This comes after the monster test, so an overloaded player can still attack an adjacent
    // monster.
    if (!forced && !stay && BurdenState() > 3) {
        if (RunActive()) RefuseWithoutTime();
        PrintYouMessage("are overloaded and cannot move.");
        return;
    }

    bool stepTaken = false;
    if (!stay) {
        const int tile = TileAt(x, y);
        bool walkable = false;
        bool bump = false;
        switch (tile) {
            case kTileRock:
            case kTileRoomWall:
                // PassThroughWall takes 20 power points, hence the test for more than 19 before
                // the question is asked. Declining, or lacking the points, counts as a bump.
                if (ClassRuleHolds(ClassRule::ElementalistWalksThroughWalls) && Player.PlayerPowerPoints > 19 &&
                    AskYesNo("pass through the wall", 0)) {
                    PassThroughWall(x, y);
                    walkable = true;
                } else {
                    bump = true;
                }
                break;
            case kTileOpenDoor:
            case kTileBrokenDoor:
                if (!IsInView(x, y)) PrintYouMessage("squeeze through some passage.");
                if (IsTavernAt(x, y) && !IsTavernAt(Player.pcx, Player.pcy)) {
                    if (IsInView(x, y)) {
                        PrintYouMessage("enter the tavern.");
                    } else if (!IsDeaf()) {
                        PrintYouMessage("hear talk and smell beer.");
                    }
                }
                walkable = true;
                break;
            case kTileLockedDoor:
            case kTileClosedDoor:
            case kTileTrappedDoor:
            case kTileFoundTrapDoor:
                // Opening a door does not move the player: walkable stays false, and a second step
                // is needed to go through. Answering no costs no time; a blind player gets no
                // question and bumps.
                if (ConfigSwitchOn(ConfigSwitch::AutoOpenDoors) && !IsBlind()) {
                    if (AskYesNo("open the door", 1)) {
                        OpenDoorAt(x, y);
                    } else {
                        Player.ActionTookTime = 0;
                    }
                    StopRun();
                } else {
                    bump = true;
                }
                break;
            case kTilePermanentWall:
            case kTileSecretDoor:
            case kTilePermanentRock:
                bump = true;
                break;
            case kTileVolcano:
            case kTileNone:
                break;
            default:
                // This relies on the numbering of the tiles: a kind numbered above kTileMazeWall
                // without a case of its own blocks the way in silence.
                walkable = tile <= kTileMazeWall;
                break;
        }
        if (bump) {
            BumpMessage(tile, x, y);
            StopRun();
            // Bumping into something visible with a clear head is free. A confused, stunned or
            // unseeing player pays the turn.
            if (!IsConfused() && !IsStunned() && IsInView(x, y)) Player.ActionTookTime = 0;
        }
        if (walkable) {
            // The tile is read again because PassThroughWall has turned the wall into floor by
            // now.
            switch (TileAt(x, y)) {
                case kTileMazeWall:
                    if (IsInView(x, y)) PrintMessage("The wall is only an illusion!");
                    StopRun();
                    stepTaken = true;
                    break;
                case kTileHighCliffs:
                    PrintMessage("The cliffs are too high to climb without magic.");
                    RefuseWithoutTime();
                    break;
                case kTileMountains:
                    stepTaken = ClimbMountains();
                    break;
                case kTileWater:
                case kTileUnderwaterCave: {
                    const int own = TileAt(Player.pcx, Player.pcy);
                    stepTaken = true;
                    if (own != kTileWater && own != kTileUnderwaterCave && IsInView(x, y) && !IsConfused()) {
                        const bool swims = SkillValue(kSkillSwimming) > 0;
                        if (!AskYesNo(swims ? "dive into the water"
                                            : "dive into the water, though you cannot swim",
                                      0)) {
                            RefuseWithoutTime();
                            stepTaken = false;
                        }
                    }
                    break;
                }
                case kTileMapEdge:
                    // After a true result the player has left this level, so x and y no longer
                    // apply and nothing more may be done with them.
                    if (LeaveAcrossEdge()) return;
                    break;
                default:
                    stepTaken = true;
                    break;
            }
        }
    }

    if (stepTaken) {
        // The old square has to be saved before pcx and pcy change: TownGuards reads LastPlayerX,
        // and DarknessHazard compares with PreviousX.
        Player.PreviousX = Player.pcx;
        Player.PreviousY = Player.pcy;
        Player.LastPlayerX = Player.pcx;
        Player.LastPlayerY = Player.pcy;
        SetPlayerDirectionAt(Player.pcx, Player.pcy, d);
        Player.pcx = x;
        Player.pcy = y;
        SearchSecretDoors(SearchBonus());
        if (ClassRuleHolds(ClassRule::ThiefSearches)) SearchCommand();
        CrossOverlandIce();
        MovementCost();
        const int feature = RoomFeatureAtPc();
        if (feature == kRoomFeatureStickyFloor) AddActionCost(1300);
        if (feature == kRoomFeatureFlickeringLight) FlickerRoomLight();
        if (CheckWildernessEncounter()) return;
    }

    // A run ends on a feature or in the dark. A hidden trap does not count here;
    // DescribeSquareContents ends the repeat for it.
    if (RunActive() && !stay) {
        const int feature = FeatureAt(Player.pcx, Player.pcy);
        if ((feature != kFeatureNone && feature != kFeatureHiddenTrap) || !SquareLit(Player.pcx, Player.pcy)) {
            Player.CommandRepeatActive = 0;
        }
    }
    TownGuards();
    RepeatTurnFree = 0;
    AutoPickup();
}

// Targets that are not one of the eight neighbours are ignored. This also bounds the search for d,
// which has no end test of its own: dx = 1, dy = 0 stops at d = 2, east.
void PushPlayerTo(int x, int y) {
    const int dx = x - Player.pcx;
    const int dy = y - Player.pcy;
    if (dx < -1 || dx > 1 || dy < -1 || dy > 1 || (dx == 0 && dy == 0)) return;
    int d = 0;
    while (DirectionDx[d] != dx || DirectionDy[d] != dy) ++d;
    MoveHeroTo(x, y, 1, d);
}

// Directions run clockwise from 0 for north, and y grows downwards; the number passed must match
// the offset, as MoveHeroTo does not check it.
void StepSouthWest() { MoveHeroTo(Player.pcx - 1, Player.pcy + 1, 0, 5); }
void StepSouth() { MoveHeroTo(Player.pcx, Player.pcy + 1, 0, 4); }
void StepSouthEast() { MoveHeroTo(Player.pcx + 1, Player.pcy + 1, 0, 3); }
void StepWest() { MoveHeroTo(Player.pcx - 1, Player.pcy, 0, 6); }
void StepEast() { MoveHeroTo(Player.pcx + 1, Player.pcy, 0, 2); }
void StepNorthWest() { MoveHeroTo(Player.pcx - 1, Player.pcy - 1, 0, 7); }
void StepNorth() { MoveHeroTo(Player.pcx, Player.pcy - 1, 0, 0); }
void StepNorthEast() { MoveHeroTo(Player.pcx + 1, Player.pcy - 1, 0, 1); }
void WaitCommand() { MoveHeroTo(Player.pcx, Player.pcy, 0, -1); }

// The table is ordered by direction, so 2 (east) gives 51. A d outside 0 to 7, such as the -1 of
// waiting, gives -1.
int StepCommandOfDirection(int d) {
    static const int commands[8] = {53, 54, 51, 49, 48, 47, 50, 52};
    return d >= 0 && d < 8 ? commands[d] : -1;
}

int DangerousMonsterAdjacent() {
    for (int d = 0; d < 8; ++d) {
        const int x = Player.pcx + DirectionDx[d];
        const int y = Player.pcy + DirectionDy[d];
        const int32_t id = MonsterIdAt(x, y);
        if (id < 0 || MonsterAttitudeOf(id) == kAttitudeCompanion) continue;
        if (IsMonsterVisible(MonsterMapAt(x, y)) && SquareLit(x, y)) return 1;
    }
    return 0;
}

// The caller must have checked the power points. The message is chosen before PlaceTile, which
// overwrites the tile it depends on; the opening stays behind as room floor.
void PassThroughWall(int x, int y) {
    AddPowerPoints(-20);
    AddActionCost(1500);
    if (TileAt(x, y) == kTileRoomWall) {
        PrintYouMessage("pass through the wall.");
    } else {
        PrintYouMessage("pass through the solid rock.");
    }
    PlaceTile(x, y, kTileRoomFloor);
}

void SpiderSwarmInWeb(int seen) {
    // The rolls are independent, so being cursed or doomed adds to the basic chance of 1 in 100;
    // being doomed adds a roll of 1 in 5.
    const bool swarm = Random(100) == 0 || (HasProperty(kCursed) && Random(30) == 0) ||
                       (HasProperty(kDoomed) && Random(5) == 0);
    if (!swarm) return;
    PrintMessage(seen ? "Hundreds of small spiders swarm over you!"
                      : "Hundreds of small creatures swarm over you!");
    if (Player.pcr == kDarkElf) {
        PrintYouMessage("greet your little friends.");
        return;
    }
    if (Random(2) != 0) return;
    if (HasProperty(kResistPoison) || ClassRuleHolds(ClassRule::AssassinPoisonProof)) return;
    PrintYouMessage("are bitten dozens of times!");
    AddPoison(10, 1);
    SetDeathCause("was eaten alive by a swarm of spiders");
    HurtPlayer(1);
}

const char* FleeOrLeaveWord() {
    // Scans the whole map, whether or not a monster is in view, and stops at the first one that is
    // not a companion.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            const int32_t id = MonsterIdAt(x, y);
            if (id >= 0 && MonsterAttitudeOf(id) != kAttitudeCompanion) return "flee";
        }
    return "leave";
}

void ForceHeroStep(int x, int y, int d) { MoveHeroTo(x, y, 1, d); }

}  // namespace varn
