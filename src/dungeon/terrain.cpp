/*
 * Turns the player's arrival on a square into messages and effects, and opens or changes parts of
 * the map around him. EnterTerrain answers for the tile and adds to the cost of the action on slow
 * ground, while DescribeFeatureAt answers for the feature lying there and hands pits, traps and
 * the chaos gate to other functions. Outside the gnomish crypt, ReadGravestone and DigUpGrave both
 * ask GraveKindAt, so epitaph and contents agree with nothing stored. CollapseWallsAround and
 * ShiftTerrain rewrite tiles first and then tell the player what he could perceive.
 */
#include "dungeon/terrain.h"

#include "dungeon/chaos_gate.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/pools.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/game_clock.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/quests.h"
#include "world/religion.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

namespace {

// What the player is told of the overland terrain and places he enters, by
// tile; nullptr where a tile says nothing.
const char* OverlandPhrase(int tile) {
    switch (tile) {
        case kTileForest: return "You walk through a forest.";
        case kTilePlain: return "You cross a wide plain.";
        case kTileRoad: return "You follow a road.";
        case kTileMountains: return "You are in the mountains.";
        case kTileHighCliffs: return "High cliffs tower around you.";
        case kTileVolcano: return "You stand on the slope of a volcano.";
        case kTileHills: return "You walk over rolling hills.";
        case kTileOverlandSwamp: return "You wade through a swamp.";
        case kTileVillage: return "You stand before the village.";
        case kTileDeepTunnel: return "A deep tunnel leads down into the earth here.";
        case kTileGrass: return "You walk through the grass.";
        case kTileUnderwaterCave: return "An underwater cave opens below you.";
        case kTileGnomeGraveyard: return "You stand at the graveyard of the gnomes.";
        case kTileOldHillStairs: return "An old staircase leads down into a hill here.";
        case kTileTinyLadder: return "A tiny ladder leads down into a cave here.";
        case kTileCreepyTunnel: return "A creepy dark tunnel opens here.";
        case kTileLongTunnel: return "A long plain tunnel leads into the earth here.";
        case kTilePark: return "You stand before a beautiful park.";
        case kTileDistortedClearing: return "You stand at the edge of a distorted clearing.";
        case kTileBanditTown: return "You stand before the bandits' town.";
        case kTileFireTower: return "The tower of eternal fire rises before you.";
        case kTileHut: return "You stand before a small hut.";
        case kTileSmallCave: return "A small cave opens here.";
        case kTileIce: return "You walk on ice.";
        case kTilePyramid: return "A pyramid of black stone rises before you.";
        case kTileDeepShaft: return "An incredibly deep shaft opens before your feet.";
        case kTileLibrary: return "You stand before the ancient library.";
        case kTileLongStaircase: return "A very long staircase leads down here.";
        case kTileDistortedCave: return "A tiny, strangely distorted cave opens here.";
        case kTileClearing: return "You stand in a clearing.";
        case kTileStoneCircle: return "You stand in a circle of standing stones.";
        case kTileDarkClearing: return "An old oak with a hollow stands in a dark clearing.";
        case kTileBoringCave: return "A rather boring cave opens here.";
        case kTileCreepyCave: return "A creepy cave opens here.";
        case kTileInconspicuousCave: return "An inconspicuous cave opens here.";
        case kTileFortressVillage: return "You stand before the fortress village.";
        case kTileInconspicuousTunnel: return "An inconspicuous tunnel leads into the earth here.";
        case kTileMountainCave: return "A small cave leads into the mountain here.";
        case kTileSparklingCave: return "A sparkling cave opens here.";
        case kTileRuins: return "You stand among the ruins of an old town.";
        default: return nullptr;
    }
}

// The ranges depend on the numeric order of the tile constants, so a tile inserted between two of
// them changes what speaks. A tile in a range need not have a phrase: EnterTerrain tests for
// nullptr before printing.
bool SpeaksOnWildernessOnly(int tile) {
    return (tile >= kTileForest && tile <= kTileOverlandSwamp) || (tile >= kTileVillage && tile <= kTileOldHillStairs) ||
           (tile >= kTileTinyLadder && tile <= kTileClearing);
}

void SlowGround(int tile) {
    // A sure-footed ranger leaves before the switch, so he is spared the message as well as the
    // extra cost.
    if (ClassRuleHolds(ClassRule::RangerSureFooted)) return;
    switch (tile) {
        case kTileSwamp:
            PrintYouMessage("sink into the swamp.");
            AddActionCost(kSwampStepCost);
            break;
        case kTileRoughGround:
            PrintYouMessage("move with difficulty over the broken ground.");
            AddActionCost(kRoughGroundStepCost);
            break;
        // Stands for kTileRockyGround, the one remaining tile that EnterTerrain passes here.
        // Another kind of slow ground needs its own case, or it would be announced and charged as
        // rocky.
        default:
            PrintYouMessage("pick your way over the rocky ground.");
            AddActionCost(kRockyGroundStepCost);
            break;
    }
}

// Values other than 2 and 0 fall to granite, so the function has a stone for whatever
// AltarAlignment returns.
const char* AltarStone() {
    switch (AltarAlignment()) {
        case 2: return "white marble";
        case 0: return "black obsidian";
        default: return "grey granite";
    }
}

// The epitaphs of the graves, by the grave's kind; kinds 6 to 10 share the
// short one that most graves bear.
const char* const kEpitaphs[kGraveKinds] = {
    "Here lies a hero who trusted a rusty sword.",
    "Rest in peace. He always said the stairs looked safe.",
    "Beloved by all, feared by goblins.",
    "She went down for one more level.",
    "Gone to see what lies beyond the last door.",
    "He ate what he found. It found him first.",
    "Rest in peace.",
    "Rest in peace.",
    "Rest in peace.",
    "Rest in peace.",
    "Rest in peace.",
    "Do not dig. There is nothing here worth the trouble.",
    "Killed by a mimic. It looked like a perfectly good chest.",
    "Here lies the last of the brave. The sensible ones went home.",
    "Too proud to pray, too slow to run.",
    "He borrowed a wand of wishing and never gave it back.",
    "Disturb not the sleeper, lest he wake.",
};
// Kept out of kEpitaphs because GraveKindAt never chooses it: ReadGravestone shows it for the
// graves of the gnomish crypt, whatever their square.
constexpr const char* kDwarvenEpitaph =
    "Here sleeps a warrior of the clans, with his blade at his side. Curse on the hand that takes it.";

}  // namespace

// For (10, 5) the sum is 70 + 65 = 135, and 135 % 17 = 16, a strong undead's grave. The second
// addition and remainder bring negative sums into range: (-1, 0) gives -7, then 10. The result
// indexes kEpitaphs, so it must stay below kGraveKinds. Changing the factors changes both the
// epitaph and the contents of graves already on a map.
int GraveKindAt(int x, int y) { return ((7 * x + 13 * y) % kGraveKinds + kGraveKinds) % kGraveKinds; }

// The gift is needed in either case. With it the gate shows while pcl is 16 or less; from 17 on it
// shows only once a mummy king has died.
bool PyramidGateShows() {
    return Player.GiftItemGiven != 0 && (Player.pcl <= 16 || DeathsOfType(kMonsterMummyKing) > 0);
}

// The branches go from the narrowest rule to the widest: slow ground returns at once, the stone
// circle and the later places speak on whatever level they lie, and the remaining tiles speak in
// the wilderness alone.
void EnterTerrain(int x, int y) {
    const int tile = TileAt(x, y);
    if (tile == kTileSwamp || tile == kTileRoughGround || tile == kTileRockyGround) {
        SlowGround(tile);
        return;
    }
    const bool wilderness = CurrentLevelType() == kLevelTypeWilderness;
    if (tile == kTileStoneCircle) {
        PrintMessage("%s", OverlandPhrase(tile));
        if (IsStoneCirclePortalOpen()) PrintMessage("A shimmering portal shows in one of the stones.");
        return;
    }
    // The range follows the order of the tile constants. The phrase is printed here without a null
    // test, so each tile placed between these two needs its own case in OverlandPhrase.
    if (tile >= kTileDarkClearing && tile <= kTileRuins) {
        PrintMessage("%s", OverlandPhrase(tile));
        return;
    }
    if (!wilderness || !SpeaksOnWildernessOnly(tile)) return;
    const char* phrase = OverlandPhrase(tile);
    if (phrase != nullptr) PrintMessage("%s", phrase);
    // The second line uses the same test that tells whether the gate shows, so the text changes as
    // soon as the gift is given or the mummy king dies.
    if (tile == kTilePyramid) {
        PrintMessage("%s", PyramidGateShows() ? "Its black gate stands open." : "You see no way into it.");
    }
}

void DescribeFeatureAt(int x, int y) {
    // Checked before FeatureAt and IsInView are asked about the square, so that a bad position is
    // reported with its coordinates.
    if (!IsOnMap(x, y)) FatalError("Trying to describe a feature at an illegal position (%d, %d)", x, y);
    const int feature = FeatureAt(x, y);
    // Sight of the feature's own square picks between two wordings in many of the cases below:
    // what the player sees, or what he feels or bumps into. The effects on contact, such as the
    // web, do not depend on it.
    const bool seen = IsInView(x, y);
    const int type = CurrentLevelType();
    switch (feature) {
        case kFeatureStairsDown:
        case kFeatureStairsDown2:
            // Only kFeatureStairsDown can be blocked. On the same level kFeatureStairsDown2 still
            // gets the ordinary staircase message, as does the first kind once
            // ElderPassageGranted() holds.
            if (feature == kFeatureStairsDown && type == kLevelTypeStonePortal && !ElderPassageGranted()) {
                PrintMessage("%s", seen ? "A stone portal of gnomish work blocks the staircase down."
                                        : "A stone wall blocks the way down.");
            } else {
                PrintMessage("%s", seen ? "There is a staircase leading down here."
                                        : "You feel a staircase leading down here.");
            }
            break;
        case kFeatureStairsUp:
        case kFeatureStairsUp2:
            PrintMessage("%s", seen ? "There is a staircase leading up here." : "You feel a staircase leading up here.");
            // Both the level number and the branch must match, since another branch may have a
            // level of the same number. The flames are an extra line after the staircase message,
            // not a replacement for it.
            if (Player.mdl == kFireWallLevel && Player.sdl == kBranchMain && FirePassageOpened() == 0) {
                PrintMessage("A wall of flame blocks the way up.");
            }
            break;
        case kFeatureAltar:
            if (seen) {
                PrintMessage("There is an altar of %s here.", AltarStone());
            } else {
                PrintYouMessage("bump into a huge stone.");
            }
            break;
        case kFeatureHiveHole:
            PrintMessage("%s", seen ? "There is a small hole in the floor here." : "You nearly fell into a hole in the floor.");
            break;
        case kFeatureExhaustedHive:
            PrintMessage("%s", seen ? "There is a ragged hole in the floor here." : "The floor is very uneven here.");
            break;
        // No text is printed here: FallIntoPit decides whether he walks around the pit or falls,
        // and prints accordingly.
        case kFeaturePit:
            FallIntoPit(x, y);
            break;
        case kFeatureBeehive:
            if (seen) {
                PrintMessage("There is a huge beehive here.");
            } else {
                PrintYouMessage("bump into something big and sticky.");
                if (!IsDeaf()) PrintMessage("An angry buzzing answers.");
            }
            break;
        case kFeatureHiddenTrap:
        case kFeatureKnownTrap:
            // While a restored square is being described, nothing may be set off. A known trap is
            // then named, but a hidden one prints nothing, since a message would give it away.
            // Otherwise the trap acts through ExecuteTrap.
            if (DescribingRestoredSquare()) {
                if (feature == kFeatureKnownTrap) PrintYouMessage("see %s here.", TrapStringAt(x, y));
            } else {
                ExecuteTrap(x, y);
            }
            break;
        case kFeatureWeb:
            PrintYouMessage("%s", seen ? "fly into a thick web!" : "fly into something sticky and dusty!");
            // Set whether or not the web was seen; sight changes the wording alone.
            Player.InWeb = 1;
            break;
        case kFeaturePool:
            PrintMessage("There is a %s pool here.", PoolColorName(x, y));
            break;
        case kFeatureForge:
            PrintMessage("%s", seen ? "A forge stands here." : "You feel that much has been set up here.");
            break;
        case kFeatureGrave:
            PrintYouMessage("bump into a grave.");
            ReadGravestone();
            break;
        case kFeatureChaosGate:
            // Only the one who stands in the gate may go through it.
            if (x == Player.pcx && y == Player.pcy) StepOntoChaosGate();
            break;
        case kFeatureFloweringBush:
        case kFeatureLushBush:
        case kFeatureDryBush:
        case kFeatureBush1:
        case kFeatureBush2:
        case kFeatureBush3:
            if (!seen) {
                PrintMessage("Something grows here.");
            } else if (feature == kFeatureFloweringBush) {
                PrintMessage("A flowering bush grows here.");
            } else if (feature == kFeatureLushBush) {
                PrintMessage("A lush bush grows here.");
            } else if (feature == kFeatureDryBush) {
                PrintMessage("A dry bush grows here.");
            } else {
                PrintMessage("A bush grows here.");
            }
            break;
        case kFeatureSlotMachine:
        case kFeatureSlotMachine2:
            if (seen) {
                PrintYouMessage("stand before a strange machine with a lever on its right.");
            } else {
                PrintYouMessage("bump into some box.");
            }
            // Deafness is tested first, so a deaf player causes no roll. The others hear the
            // sounds in one case out of ten.
            if (!IsDeaf() && Random(10) == 0) {
                PrintMessage("%s", seen ? "The machine is the source of the enchanting sounds."
                                        : "The thing is the source of the enchanting sounds.");
            }
            break;
        case kFeatureStoneColumn:
            PrintMessage("%s", seen ? "A stone column with a round hole in its middle stands here."
                                    : "You touch something like a column.");
            break;
        case kFeatureClotOfFire:
            PrintMessage("%s", seen ? "A clot of fire burns here." : "You nearly walked into hot flames!");
            break;
        case kFeatureWhirlwind:
            PrintMessage("%s", seen ? "A whirlwind comes out of a hole in the floor here." : "It is very windy here.");
            break;
        case kFeatureSparklingPool:
            PrintMessage("%s", seen ? "A bottomless sparkling pool lies here." : "You nearly fell into some pool.");
            break;
        case kFeatureSpentPlace1:
        case kFeatureSpentPlace2:
        case kFeatureSpentPlace3:
        case kFeatureSpentPlace4:
        case kFeatureSpentPlace5:
            PrintYouMessage("have come closer to nature.");
            break;
        case kFeatureSpatialRift:
            PrintMessage("%s", seen ? "A rift in space leads into unknown depths of pure energy."
                                    : "You feel supernatural energy here.");
            break;
        case kFeatureLeverUp:
            if (!seen) {
                PrintYouMessage("bump into a pole.");
            } else if (type == kLevelTypeDwarvenTown) {
                PrintMessage("A stone lever juts from the floor.");
            } else {
                PrintMessage("A stone lever juts from the floor, streams of magic running through it.");
            }
            break;
        case kFeatureLeverThrown:
            if (!seen) {
                PrintYouMessage("bump into a pole.");
            } else {
                PrintMessage("%s", type == kLevelTypeDwarvenTown ? "A stone lever juts from the floor at 45 degrees."
                                                                 : "A lever juts from the floor at 45 degrees.");
            }
            break;
        case kFeatureTree:
            // An unseen tree is passed in silence, unlike an unseen bush, which is at least felt.
            if (!seen) break;
            if (type == kLevelTypeDistortedClearing) {
                PrintYouMessage("%s", Random(2) == 0 ? "walk past a dead tree." : "walk past a dry tree.");
            } else {
                PrintYouMessage("stand under a beautiful tree.");
            }
            break;
        // A square without a feature ends here too, as kFeatureNone has no case. A new feature
        // constant must be given a case above before it is placed where the player can meet it.
        default:
            FatalError("Unknown feature type (%d) at (%d, %d)", feature, x, y);
    }
}

// Works from the player's position, not from a square handed in, so the epitaph is that of the
// square he stands on.
void ReadGravestone() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    // He needs both sight of the square and light on it. Failing either, the function ends without
    // a message and without a Literacy check.
    if (!IsInView(x, y) || !IsLit(x, y)) return;
    const bool crypt = CurrentLevelType() == kLevelTypeGnomishCrypt;
    // The check comes before the question of language, so a dwarf who fails it in the crypt learns
    // no more than anyone else: that the runes are dwarven.
    if (!SkillCheckAgainst(kSkillLiteracy, kEpitaphDifficulty)) {
        PrintMessage("%s", crypt ? "Dwarven runes are carved into the stone." : "Runes are carved into the stone.");
        return;
    }
    if (crypt) {
        if (Player.pcr == kDwarf) {
            PrintMessage("The inscription is in the dwarven tongue. It reads:");
            PrintQuotedMessage("%s", kDwarvenEpitaph);
        } else {
            PrintMessage("The inscription is in the dwarven tongue; you cannot read it.");
        }
        return;
    }
    PrintMessage("The inscription reads:");
    PrintQuotedMessage("%s", kEpitaphs[GraveKindAt(x, y)]);
}

void DigUpGrave(int x, int y) {
    // Graves of the crypt follow their own rule: the sword in place of random items, no undead,
    // and the heaviest of the three penalties, -250. Returning here also keeps GraveKindAt out of
    // it, so the square makes no difference.
    if (CurrentLevelType() == kLevelTypeGnomishCrypt) {
        PrintYouMessage("find an unusual sword among bones and rotting flesh.");
        if (IsOnMap(x, y)) PlaceItemAt(x, y, CreateItem(kItemUnusualSword));
        ChangeAlignment(kWarriorsGraveAlignment);
        return;
    }
    int fx = -1;
    int fy = -1;
    // The free square for the undead is sought before anything is created. Without one the grave
    // yields neither monster nor items, and the penalty is -50 where a full robbery costs -100.
    if (!FindFreeNeighbour(fx, fy)) {
        PrintYouMessage("open the grave.");
        ChangeAlignment(kEmptyGraveAlignment);
        return;
    }
    Monster* undead = nullptr;
    int items = 0;
    if (GraveKindAt(x, y) == kStrongUndeadGrave) {
        int type = kMonsterGraveLord;
        // Two rolls give the odds: a grave lord in 30 of 36 cases, a barrow king in 5 and a lich
        // in 1.
        if (Random(6) == 0) type = Random(6) != 0 ? kMonsterBarrowKing : kMonsterLich;
        undead = CreateMonster(type);
        // Between 6 and 15 items, against at most 2 from an ordinary grave.
        items = 6 + Random(10);
    } else {
        undead = CreateRandomUndead();
        // Rolls of 0 to 3 give nothing, 4 gives one item and 5 gives two, so two thirds of the
        // ordinary graves hold no items. Without the max, low rolls would give a negative count.
        items = std::max(0, Random(6) - 3);
    }
    if (IsOnMap(x, y)) {
        for (int i = 0; i < items; ++i) PlaceItemAt(x, y, CreateRandomItem());
    }
    if (undead != nullptr) {
        undead->attitude = kAttitudeAggravated;
        // The view of both squares is taken, and the name copied into a local buffer, before
        // PutMonsterAt. That call receives the address of the pointer and may change it, so undead
        // is not used afterwards.
        const bool bothSeen = IsInView(x, y) && IsInView(fx, fy);
        char name[kMonsterNameBytes * 4];
        FormatInto(name, sizeof name, "%s", MonsterNameIndefinite(undead));
        PutMonsterAt(fx, fy, &undead);
        if (bothSeen) {
            PrintMessage("Suddenly %s jumps out of the pit!", name);
        } else {
            PrintYouMessage("smell rot.");
        }
    }
    // Charged even when no undead could be created: opening the grave is what counts, not what
    // came out of it.
    ChangeAlignment(kGraveRobberyAlignment);
}

// True means the caller may go on, either because nobody asks a fee or because it has been paid.
// Each refusal returns before any gold is taken.
bool PayForge() {
    if (FeatureAt(Player.pcx, Player.pcy) != kFeatureForge) FatalError("Never checked for a forge -- what a pity.");
    if (CurrentLevelType() != kLevelTypeDwarvenTown) return true;
    const Monster* smith = FindMonsterOfType(kMonsterDwarfSmith);
    // With no smith left on the level the forge is free, even in his own town.
    if (smith == nullptr) return true;
    // The talk with the smith is printed on the map screen, so a menu still covering it has to go
    // first.
    RestoreScreenAfterMenu();
    if (IsMonsterVisible(smith)) {
        PrintMessage("%s %s:", MonsterNameCapitalised(smith), "growls");
    } else {
        PrintYouMessage("hear a gruff voice:");
    }
    PrintQuotedMessage("Using my forge costs %d gold pieces.", kForgeFee);
    if (!AskYesNo("pay", 0)) {
        PrintQuotedMessage("Then take your hands off my forge!");
        return false;
    }
    Item* money = MoneyStackInBackpack();
    // Having no money stack counts as having too little. Exactly 2500 pieces are enough; 2499 are
    // not.
    if (money == nullptr || money->quantity < kForgeFee) {
        PrintQuotedMessage("Come back when you have earned it!");
        return false;
    }
    TakeFromBackpackEntry(money, kForgeFee);
    return true;
}

// Covers the three by three block with (x, y) in its middle, the centre included. Squares beyond
// the edge are skipped, so a corner of the map is allowed.
void CollapseWallsAround(int x, int y) {
    bool changed = false;
    for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j) {
            if (!IsOnMap(i, j)) continue;
            switch (TileAt(i, j)) {
                // Doors of all the listed kinds fall along with rock and room walls, and all
                // become corridor. About half of them leave a stone. Tiles not listed stay, which
                // keeps open floor from being turned into corridor.
                case kTileRock: case kTileRoomWall: case kTileLockedDoor: case kTileOpenDoor: case kTileSecretDoor:
                case kTileClosedDoor: case kTileTrappedDoor:
                    PlaceTile(i, j, kTileCorridor);
                    if (Random(2) == 0) PlaceItemAt(i, j, CreateItem(kItemStone));
                    changed = true;
                    break;
                default:
                    break;
            }
        }
    // With nothing but open ground around there is no message, so the caller need not check for
    // walls first.
    if (!changed) return;
    if (IsInView(Player.pcx, Player.pcy)) {
        PrintMessage("The wall next to you collapses!");
    } else if (!IsDeaf()) {
        PrintYouMessage("hear a series of rumbling cave-ins.");
    }
}

// Rock and corridor trade places, each eligible square with a chance of one in six. The loop looks
// at each square once, so a square changed in this pass cannot change back in it.
void ShiftTerrain() {
    bool seenChange = false;
    const int w = MapWidth();
    const int h = MapHeight();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y) {
            const int tile = TileAt(x, y);
            if (tile != kTileRock && tile != kTileCorridor) continue;
            // The player's square is spared, as it could otherwise turn to rock with him inside.
            // The square in ArrivalX and ArrivalY is held open, or closed, in the same way.
            if ((x == Player.pcx && y == Player.pcy) || (x == Player.ArrivalX && y == Player.ArrivalY)) continue;
            // Stairs, traps and every other feature stay on open ground.
            if (HasFeature(x, y) || MonsterAt(x, y) || HasItemsAt(x, y)) continue;
            if (Random(6) != 0) continue;
            // Sight is tested before the tile changes, so this asks whether the player was looking
            // at the square as it was.
            if (IsInView(x, y)) seenChange = true;
            ChangeTile(x, y, tile == kTileRock ? kTileCorridor : kTileRock);
        }
    if (!seenChange) return;
    // The view is computed once, after the last tile has changed. Doing it inside the loop would
    // repeat the work and let early changes alter which later squares count as seen.
    UpdateFieldOfView();
    PrintMessage("Everything around you suddenly changes!");
}

}  // namespace varn
