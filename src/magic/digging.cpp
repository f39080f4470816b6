/*
 * Turns the use of a pick-axe or an axe into changes of the map: rock becomes corridor, ground
 * becomes a pit, trees become logs and water gets bridge sections. The two entry points refuse a
 * broken tool, settle the target with the hero, then hand over to a helper. The long jobs spend
 * their turns through one shared routine and change the map only if it reports that nothing cut
 * them short. No partial progress is stored, so an interrupted job starts again at its full
 * length. Tools can break on the way, which only sets a flag on the item.
 */
#include "magic/digging.h"

#include <algorithm>

#include "core/command_table.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/terrain.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items_services.h"
#include "items/pick_up_drop.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

constexpr int32_t kMonsterStoneGiant = 36;

// Lets the turns of a lasting work pass; false when something cut it short.
bool WorkFor(int64_t turns, const char* question) {
    // The turn count is clamped to 1..1000, so callers may pass formulas that drop to zero or
    // below for a very skilled hero.
    Player.LastingActivity = 1;
    SpendActivityTurns(static_cast<int32_t>(std::clamp<int64_t>(turns, 1, 1000)), question);
    Player.LastingActivity = 0;
    // The flags must be read before InterruptActivity is cleared below, or an interruption would
    // pass for finished work. ActivityEnded and GameEndCode are left as they are.
    const bool interrupted = Player.InterruptActivity || Player.ActivityEnded || Player.GameEndCode != kGameGoesOn;
    Player.InterruptActivity = 0;
    return !interrupted;
}

// Rock and walls a pick-axe may be swung at, breakable or not, and the doors.
bool IsDiggingTarget(int tile) {
    // Accepting a tile here only means that the hero spends the time. Permanent stone and doors
    // other than secret ones pass this test, yet DigInto leaves them unchanged.
    switch (tile) {
        case kTileRock:
        case kTilePermanentRock:
        case kTileLockedDoor:
        case kTileRoomWall:
        case kTilePermanentWall:
        case kTileSecretDoor:
        case kTileClosedDoor:
        case kTileTrappedDoor:
        case kTileFoundTrapDoor:
            return true;
        default:
            return false;
    }
}

void FallIntoWater(int x, int y) {
    // The prompt comes first so that the message about the hole or the bridge can be read before
    // the fall is told.
    MorePrompt();
    PrintMessage("After a short fall you find yourself under water!");
    PlaceTile(x, y, kTileWater);
}

// Works on the hero's own square. Ice and bridges are looked at before features, because there the
// digging opens water instead of a pit. Any feature other than a grave stops the work.
void DigDown(Item* pick) {
    const int x = Player.pcx, y = Player.pcy;
    const int tile = TileAt(x, y);
    const int feature = FeatureAt(x, y);
    if (tile == kTileIce) {
        PrintYouMessage("cut a hole into the ice.");
        FallIntoWater(x, y);
    } else if (tile == kTileBridge) {
        PrintYouMessage("break through the bridge.");
        FallIntoWater(x, y);
    } else if (feature == kFeatureNone || feature == kFeatureGrave) {
        PrintYouMessage("dig a pit.");
        AddSkillTraining(kSkillMining, 1);
        Player.InPit = 1;
        // The grave has to be dug up before the pit is placed, since the pit takes over the
        // square's feature.
        if (feature == kFeatureGrave) DigUpGrave(x, y);
        PlaceFeature(x, y, kFeaturePit);
    } else {
        PrintMessage("The ground here is too hard to dig.");
    }
    // Breakage needs a failed Mining check first, and a hero who has just opened water under
    // himself keeps his tool whole.
    if (!SkillCheckAgainst(kSkillMining, 130) && TileAt(x, y) != kTileWater) MaybeBreakDiggingTool(pick);
}

// Smashed rock may have held a sleeping stone giant.
void MaybeWakeStoneGiant(int x, int y) {
    // One smashed square in twenty gets this far, and none where a monster already stands or in
    // ice corridors.
    if (Random(20) != 0 || MonsterAt(x, y) || CurrentLevelType() == kLevelTypeIceCorridors) return;
    const int32_t id = CreateMonsterOnSquare(kMonsterStoneGiant, x, y, kAttitudeAggravated);
    if (id < 0) return;
    SetMonsterFlagById(id, kMonsterProvoked);
    const Monster* giant = FindMonsterById(id);
    if (giant != nullptr && IsInView(x, y) && IsMonsterVisible(giant)) {
        PrintMessage("%s awakes from the rock!", MonsterNameIndefiniteCapitalised(giant));
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a grinding noise.");
    }
}

// One finished spell of digging at a neighbouring square. Each try costs 2 satiation whatever
// comes of it, and a success costs 2 to 6 more.
void DigInto(Item* pick, int x, int y) {
    AddSatiation(-2);
    const int strength = EffectiveAttribute(kStrength);
    // A smaller bonus is better, as it only widens the range rolled below. With Strength 20 the
    // stone gives way in 20 of 21 tries for a blessed pick, 20 of 25 for an uncursed one and 20 of
    // 40 for a cursed one.
    const int bonus = pick->status == kStatusBlessed ? 1 : pick->status == kStatusUncursed ? 5 : strength;
    switch (TileAt(x, y)) {
        case kTileRock:
        case kTileRoomWall:
        case kTileSecretDoor:
            if (Random(std::max(1, strength + bonus)) < strength) {
                AddAttributeTraining(kStrength);
                PrintYouMessage("smash the stone.");
                // The square must be open before rubble is dropped on it and a giant may be set
                // there.
                ChangeTile(x, y, kTileCorridor);
                CreateRubbleItems(x, y);
                AddSkillTraining(kSkillMining, 1);
                MaybeWakeStoneGiant(x, y);
                AddSatiation(-RollDice("2d3"));
            } else {
                PrintMessage("The stone does not give way.");
            }
            break;
        case kTilePermanentRock:
        case kTilePermanentWall:
            PrintMessage("This stone is too hard to dig through.");
            break;
        default:
            PrintMessage("Your digging has no effect.");
            break;
    }
    if (!SkillCheckAgainst(kSkillMining, 130)) MaybeBreakDiggingTool(pick);
}

// The villagers who guard the trees: the druid first, then the sheriff, each
// only when he sees the hero.
Monster* TreeWarden() {
    for (const int32_t type : {kMonsterVillageDruid, kMonsterSheriff}) {
        Monster* found = nullptr;
        ForEachInSpeedList([&](Monster* m) {
            // The test for null keeps the first match in the speed list. The outer loop finishes
            // with the druids before it looks for a sheriff, so list order cannot put the sheriff
            // first.
            if (found == nullptr && m->type == type && MonsterSeesPlayer(m)) found = m;
        });
        if (found != nullptr) return found;
    }
    return nullptr;
}

// On the village's ground the warden forbids the felling; false when the hero
// gives in.
bool DefyTreeWarden() {
    Monster* warden = TreeWarden();
    if (warden == nullptr) return true;
    PrintMessage("%s shouts:", MonsterNameCapitalised(warden));
    PrintQuotedMessage("Felling trees is forbidden here!");
    if (!AskYesNo("go on nevertheless", 0)) return false;
    PrintMessage("%s grows angry!", MonsterNameCapitalised(warden));
    warden->attitude = kAttitudeAggravated;
    warden->tactic = kTacticAttack;
    warden->tacticTarget = kTargetPlayer;
    warden->tacticTimer = -1;
    // This comes on top of the 10 that FellTree takes for any felling in the village, so defying a
    // warden costs 110 in all.
    ChangeAlignment(-100);
    return true;
}

// A rusty axe may break at the first blow, the more likely the stronger the hero.
bool RustyAxeBreaks(Item* axe) {
    // With Strength 20 the axe breaks in 20 of 50 cases, and from Strength 50 on a rusty axe
    // always does. Callers test this before the work, so a broken axe costs none of its turns.
    if (!axe->rusty || Random(50) >= EffectiveAttribute(kStrength)) return false;
    PrintMessage("Your %s breaks!", DescribeItem(axe));
    axe->broken = 1;
    return true;
}

// The hero stands on the tree's square. Giving in to the warden costs no time, but once he goes
// on, the alignment is lost even if the axe breaks or the work is interrupted.
void FellTree(Item* axe) {
    if (CurrentLevelType() == kLevelTypeVillage) {
        if (!DefyTreeWarden()) {
            Player.ActionTookTime = 0;
            return;
        }
        ChangeAlignment(-10);
    }
    PrintYouMessage("start to fell the tree.");
    if (RustyAxeBreaks(axe)) return;
    // A stronger hero swings wider and slower: his Strength lengthens the work.
    const int64_t turns =
        225 - 2 * static_cast<int64_t>(SkillValue(kSkillWoodcraft)) + EffectiveAttribute(kStrength) / 5;
    if (!WorkFor(turns, "go on felling the tree")) return;
    PlaceFeature(Player.pcx, Player.pcy, kFeatureNone);
    PrintMessage("The tree falls.");
    PrintYouMessage("pick up a log.");
    Item* log = CreateItem(kItemLog);
    log->quantity = 1;
    if (IsTooHeavy(ItemWeight(log))) {
        PrintYouMessage("cannot lift the heavy log.");
        // The log belongs to nobody yet, so it must be deleted here. The tree is gone all the
        // same.
        DeleteItem(log);
        return;
    }
    AddItemToBackpack(log);
}

// The log a bridge section was made of is used up: the whole item in a slot,
// or one of the backpack's stack.
void UseUpLog(Item* log, int slot) {
    // The slot must be the one the log was found in, for it alone decides how the item is removed.
    // The caller must not use the log afterwards.
    if (slot != kSlotBackpack) {
        DeleteItemAtBodyPart(slot);
    } else if (log->quantity > 1) {
        TakeFromBackpackEntry(log, 1);
    } else {
        DeleteFromBackpack(log);
    }
    StatusAllDirty = 1;
}

// The log survives an interruption or a cancelled direction. A failed check uses it up, and so
// does any chosen square, even one where no bridge can stand.
void BuildBridge(Item* axe, int axeSlot) {
    int logSlot = -1;
    Item* log = FindBestWornItemOfType(kItemLog, logSlot);
    if (log == nullptr) {
        // Without a log the message depends on the hero: one who has the bridge building skill
        // hears about logs, anyone else about the axe.
        if (SkillSlot(kSkillBridgeBuilding) >= 0) {
            PrintYouMessage("need logs to build a bridge.");
        } else if (axeSlot == kSlotBackpack) {
            PrintYouMessage("must take the axe in hand first.");
        } else {
            PrintMessage("Your %s is already in use for chopping.", DescribeItem(axe));
        }
        return;
    }
    if (RustyAxeBreaks(axe)) return;
    // Blessed work is finer work: a blessed axe or log makes the check harder,
    // as the carpenters' rule has it.
    int difficulty = 100;
    // The two items count separately: both blessed give 140, both cursed 60, and one of each
    // cancels out at 100. The check below adds a further 40.
    difficulty += axe->status == kStatusCursed ? -20 : axe->status == kStatusBlessed ? 20 : 0;
    difficulty += log->status == kStatusCursed ? -20 : log->status == kStatusBlessed ? 20 : 0;
    PrintYouMessage("start to build a bridge section.");
    // Dexterity 18 and skill 50 give 40 - 3 - 10 = 27 turns.
    const int64_t turns = 40 - EffectiveAttribute(kDexterity) / 6 - SkillValue(kSkillBridgeBuilding) / 5;
    if (!WorkFor(turns, "go on building the bridge section")) return;
    if (!SkillCheckAgainst(kSkillBridgeBuilding, difficulty + 40)) {
        PrintMessage("Nothing useful comes of your log.");
        UseUpLog(log, logSlot);
        return;
    }
    AddSkillTraining(kSkillBridgeBuilding, 5);
    PrintYouMessage("have built a bridge section from the log.");
    MorePrompt();
    PrintMessage("Where do you want to put it?");
    const int d = GetDirection(0);
    if (d < 0 || d > 7) return;  // he keeps the log for another try
    const int x = Player.pcx + DirectionDx[d], y = Player.pcy + DirectionDy[d];
    if (TileAt(x, y) != kTileWater) {
        PrintMessage("The construction falls apart.");
    } else if (CurrentLevelType() == kLevelTypeWilderness) {
        PrintMessage("The water is too wide for one bridge section.");
    } else {
        ChangeTile(x, y, kTileBridge);
        PrintYouMessage("lay the bridge section over the water.");
    }
    UseUpLog(log, logSlot);
}

}  // namespace

void DigWithPickAxe(Item* pick) {
    if (pick->broken) {
        PrintMessage("Your %s must be repaired first.", DescribeItem(pick));
        return;
    }
    PrintMessage("In which direction do you want to dig?");
    const int d = GetDirection(1);
    // Direction -2 means straight down, and 0 to 7 index the neighbouring squares. Backing out
    // costs no time.
    if (d == DirectionCancelled || d < -2 || d > 7) {
        Player.ActionTookTime = 0;
        return;
    }
    const bool down = d == -2;
    const int x = down ? Player.pcx : Player.pcx + DirectionDx[d];
    const int y = down ? Player.pcy : Player.pcy + DirectionDy[d];
    if (!down) {
        if (MonsterAt(x, y)) {
            PrintYouMessage("must wield the pick-axe as a weapon to attack with it.");
            return;
        }
        if (!IsOnMap(x, y) || !IsDiggingTarget(TileAt(x, y))) {
            PrintYouMessage("chop the air.");
            return;
        }
    }
    PrintYouMessage("start digging.");
    // The time is spent before the stone is judged, so the hero learns that a wall is too hard
    // only after working at it. Mining 100 takes 5 off the 6 to 8 turns, leaving 1 to 3.
    if (!WorkFor(6 + Random(3) - SkillValue(kSkillMining) / 20, "go on digging")) return;
    if (down) {
        DigDown(pick);
    } else {
        DigInto(pick, x, y);
    }
}

// Both digging down and digging sideways call this after a failed Mining check. Artifacts never
// break.
void MaybeBreakDiggingTool(Item* tool) {
    if (IsArtifact(tool)) return;
    // A sound tool breaks in 1 of 40 calls. A rusty one gets a second chance to break, 1/6 + 5/6 *
    // 1/40, which is 3 in 16.
    const bool breaks = tool->rusty ? Random(6) == 0 || Random(40) == 0 : Random(40) == 0;
    if (!breaks) return;
    PrintMessage("Your %s breaks!", DescribeItem(tool));
    tool->broken = 1;
}

// Felling is offered only on a tree's square. Without a tree, or when the hero declines, the same
// command goes on to bridge building.
void ChopTreeOrBuildBridge(Item* axe, int slot) {
    if (axe->broken) {
        PrintMessage("Your %s must be repaired first.", DescribeItem(axe));
        return;
    }
    if (CurrentLevelType() == kLevelTypeWilderness && TileAt(Player.pcx, Player.pcy) == kTileForest) {
        const char* key = KeyTextForCommand(CMD_DSC);
        if (key[0] != '\0') {
            PrintMessage("Switch to the detailed map (%s) to fell a tree.", KeyDisplayText(key));
        } else {
            PrintMessage("Switch to the detailed map to fell a tree.");
        }
        return;
    }
    if (FeatureAt(Player.pcx, Player.pcy) == kFeatureTree && AskYesNo("fell the tree", 0)) {
        // A hero at burden state 3 or more may not chop, but he can still turn to a bridge.
        // Refusing that as well costs no time.
        if (BurdenState() < 3) {
            FellTree(axe);
            return;
        }
        PrintYouMessage("carry too much to chop.");
        MorePrompt();
        if (!AskYesNo("build a bridge instead", 0)) {
            Player.ActionTookTime = 0;
            return;
        }
    }
    BuildBridge(axe, slot);
}

}  // namespace varn
