/*
 * Grows bushes on a level by a neighbour-counting rule, prints what the hero senses on arrival,
 * and turns the trees of the living forest on whoever provoked them. PlantVegetation sows clusters
 * and sets kLevelHasBushes; GrowVegetation reads that flag and now and then runs a growth step,
 * which first fills the shared BushNeighbours from the whole map, then changes squares by those
 * counts, and drops the flag once no bush is left. ShowLevelFeeling prints the text of the level
 * type, then the note left in LevelMessage.
 */
#include "dungeon/level_events.h"

#include <algorithm>
#include <cstdint>

#include "core/config.h"
#include "core/print.h"
#include "core/helpers.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "world/shops.h"

namespace varn {

namespace {

// Planting: one ordinary level in this many grows bushes, none above this
// depth; this many clusters, each from a square found within this many tries,
// a cluster ending one time in this many after each bush; the young stage
// one time in this many.
constexpr int kBushLevelChance = 6;
// PlantVegetation compares this with CurrentDepth, so depth 3 itself can have bushes and depth 2
// cannot.
constexpr int kBushLeastDepth = 3;
constexpr int kBushClusters = 8;
constexpr int kBushSquareTries = 101;
constexpr int kClusterEndChance = 5;
constexpr int kClusterBound = 1000;  // far beyond what the ending chance lets a cluster reach
constexpr int kYoungStageChance = 4;
// Growing: never in the first turns; then on a turn divisible by a random period.
constexpr int32_t kGrowthFirstTurn = 50;
constexpr int kGrowthPeriodRange = 1000;

// The neighbour counts of the last growth step; fixed storage so that no
// turn allocates.
int32_t BushNeighbours[kMaxMapSquares];

// The feelings for the arena and the dwarven town turn on this test of the hero's own square; the
// other texts about sights ask IsBlind instead.
bool SeesOwnSquare() { return IsInView(Player.pcx, Player.pcy); }

// A range test, so the bush features must stay one unbroken run with kFeatureFloweringBush lowest
// and kFeatureBush3 highest. A new feature given a value between them would at once be counted,
// grown and withered as a bush.
bool IsBushFeature(int feature) { return feature >= kFeatureFloweringBush && feature <= kFeatureBush3; }

// The tiles a growth step looks at: corridors, room floor and the open land.
bool IsGrowingGround(int tile) {
    return tile == kTileCorridor || tile == kTileRoomFloor || tile == kTilePlain || tile == kTileRoad ||
           tile == kTileGrass;
}

// The bushes of the map with a blank border of one square, so that every
// square of the map has eight neighbours to look at.
uint8_t BushBits[(kMaxMapWidth + 2) * (kMaxMapHeight + 2)];

// Fills BushNeighbours for the whole map and reports whether any square has a bush beside it. A
// single bush is enough to set any: its own count is 0, but each square next to it counts 1. On a
// map of more than one square, any therefore stays false just when no bush is left.
void CountBushNeighbours(bool& any) {
    const int w = MapWidth();
    const int h = MapHeight();
    const int stride = w + 2;
    // Clears the part of the array this map uses, border included. The copy below writes inner
    // squares only, so the border stays 0 and squares at the map's edge count nothing beyond it.
    // The stride follows the current width: on a map 3 wide it is 5, and square (0, 0) lies at
    // index 6.
    std::fill(BushBits, BushBits + stride * (h + 2), uint8_t{0});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            BushBits[(y + 1) * stride + x + 1] = IsBushFeature(LevelMap.FeatureMap[SquareIndex(x, y)]) ? 1 : 0;
    any = false;
    for (int y = 0; y < h; ++y) {
        // Rows and columns in BushBits are shifted by one, so this pointer is the map row y - 1,
        // and index x in it is the map column x - 1. Index x + 1 is the column of the square
        // itself.
        const uint8_t* above = BushBits + y * stride;
        const uint8_t* row = above + stride;
        const uint8_t* below = row + stride;
        for (int x = 0; x < w; ++x) {
            // The sum leaves out row[x + 1], the square itself, so a bush does not count as its
            // own neighbour and the result runs from 0 to 8.
            const int32_t n = above[x] + above[x + 1] + above[x + 2] + row[x] + row[x + 2] + below[x] + below[x + 1] +
                              below[x + 2];
            BushNeighbours[SquareIndex(x, y)] = n;
            if (n > 0) any = true;
        }
    }
}

void BushDies(int x, int y) {
    // The view is read before the bush is removed, so the message depends on whether the hero saw
    // the square while the bush still stood there.
    const bool seen = IsInView(x, y);
    PlaceFeature(x, y, kFeatureNone);
    if (seen) PrintMessage("A plant withers and vanishes.");
}

// A bush with three neighbours grows stronger: the young grow up, the dry
// turn lush and the lush flower.
void BushThrives(int x, int y, int feature) {
    // Two separate chains end here: kFeatureBush3 to kFeatureBush2 to kFeatureBush1, and dry to
    // lush to flowering. One step moves a bush one stage at most. kFeatureBush1 and the flowering
    // bush have nothing further to become and fall to the default, and the first chain advances
    // without a message.
    const bool seen = IsInView(x, y);
    switch (feature) {
        case kFeatureBush3: PlaceFeature(x, y, kFeatureBush2); break;
        case kFeatureBush2: PlaceFeature(x, y, kFeatureBush1); break;
        case kFeatureDryBush:
            PlaceFeature(x, y, kFeatureLushBush);
            if (seen) PrintMessage("One bush looks stronger.");
            break;
        case kFeatureLushBush:
            PlaceFeature(x, y, kFeatureFloweringBush);
            if (seen) PrintMessage("Flowers open on one bush.");
            break;
        default: break;
    }
}

// Sows one cluster around a random starting square. Later bushes are all placed relative to that
// first square, not to the last one planted, so a cluster stays within a block of 3 by 3 squares
// and holds nine bushes at most.
void PlantCluster() {
    const int w = MapWidth();
    const int h = MapHeight();
    int x = -1, y = -1;
    for (int tries = 0; tries < kBushSquareTries; ++tries) {
        const int tx = Random(w);
        const int ty = Random(h);
        if (CanHoldVegetation(tx, ty)) {
            x = tx;
            y = ty;
            break;
        }
    }
    // x is still -1 when none of the draws hit a square that can hold a bush, and the cluster is
    // then left out. A level with little lit floor can so end up with fewer clusters than
    // kBushClusters.
    if (x < 0) return;
    // One stage is drawn for the whole cluster: kFeatureBush1 one time in 4, and otherwise
    // kFeatureBush2 or kFeatureBush3 with equal chance, which makes 3 in 8 for each of them.
    const int stage = Random(kYoungStageChance) == 0 ? kFeatureBush1 : (Random(2) == 0 ? kFeatureBush2 : kFeatureBush3);
    PlaceFeature(x, y, stage);
    // Each pass goes ahead 4 times in 5, which gives about four further draws on average. A draw
    // that lands on the starting square or on one already planted places nothing, because
    // CanHoldVegetation refuses a square with a feature, so the bushes are often fewer than the
    // draws.
    for (int k = 0; k < kClusterBound && Random(kClusterEndChance) != 0; ++k) {
        const int nx = x + Random(3) - 1;
        const int ny = y + Random(3) - 1;
        if (CanHoldVegetation(nx, ny)) PlaceFeature(nx, ny, stage);
    }
}

// The arrival message of a level type; false for a type that has none.
bool ShowTypeFeeling(int32_t type) {
    // The senses are read once, before any text is printed, and every case works from these
    // values. The result says that the type has a case here, not that something was printed: a
    // blind hero entering the bandit town gets true and no text.
    const bool seen = SeesOwnSquare();
    const bool blind = IsBlind();
    const bool deaf = IsDeaf();
    switch (type) {
        case kLevelTypeArena:
            if (seen) {
                PrintMessage("This cave looks like the dungeon of an arena; its ground is covered with sand.");
            } else {
                PrintYouMessage("feel sand under your feet.");
            }
            PrintYouMessage("smell sweat and blood.");
            return true;
        case kLevelTypeHugeCave:
            // A hero who is both blind and deaf gets no line here, since the sight needs eyes and
            // the echo needs ears.
            if (!blind) {
                PrintYouMessage("enter a huge cave, bigger than any you have ever seen.");
            } else if (!deaf) {
                PrintYouMessage("hear an echo from the void.");
            }
            return true;
        case kLevelTypeTrappedArtifact: PrintMessage("A strange smell hangs in the air of this level."); return true;
        case kLevelTypeDwarvenTown:
            if (seen) {
                PrintYouMessage("enter a big cave cut into the rock. Glowing spheres float in the air and light it well, "
                                "and stone houses stand scattered in the distance: you have come to the town of the "
                                "dwarves.");
            } else {
                PrintMessage("The level is full of fresh air, and you feel warmth.");
                if (!deaf && IsShopOpen()) PrintYouMessage("hear footsteps in the distance.");
            }
            return true;
        case kLevelTypeLivingForest:
            if (!blind) {
                PrintYouMessage("enter a huge cave lit by an unnatural light from the ceiling. The air is damp, and to "
                                "your surprise you stand in a forest whose trees are alive!");
            } else {
                PrintMessage("It smells of wood here.");
                if (!deaf) PrintYouMessage("also hear leaves rustling.");
            }
            return true;
        case kLevelTypeGraveyard:
            PrintMessage("The air suddenly fills with the smell of death.");
            if (!blind)
                PrintMessage("The walls are painted in shades of grey, and everything around you rots, decays and "
                             "slowly dies.");
            return true;
        case kLevelTypeHalfMapBelowGraveyard:
            // Either sense is enough to notice the water, so the line is left out only for a hero
            // who is both deaf and blind.
            if (!deaf || !blind) PrintMessage("Water drips constantly from the ceiling.");
            return true;
        case kLevelTypeGuardedChamber: PrintMessage("The whole level is filled with grief, horror and pain."); return true;
        case kLevelTypeTowerTop:
            PrintMessage("It is very hot here.");
            if (!blind) PrintMessage("Red-hot stones glow brightly.");
            return true;
        case kLevelTypeCasino: PrintMessage("Light flickers everywhere in this cave."); return true;
        case kLevelTypeHalfMapDeep: PrintMessage("Strong winds blow through these tunnels."); return true;
        case kLevelTypeTwoRooms: PrintYouMessage("suddenly tense up."); return true;
        case kLevelTypeKingOfCats: PrintMessage("This level seems to have fallen out of the outer world."); return true;
        case kLevelTypeHalfMapDeeper:
            PrintMessage("The air here is very cold.");
            if (!blind) PrintMessage("This is a dark cave, with rocks hanging right over your head.");
            return true;
        case kLevelTypeIceCorridors:
            PrintMessage("The floor of this cave is covered with a layer of very slippery ice.");
            if (!HasProperty(kResistCold)) PrintMessage("It is cold here.");
            return true;
        case kLevelTypeGreatVault:
            if (!Player.WorldSaved)
                PrintMessage("This place is strange. Its walls are hard to make out, everything blurs, and your head "
                             "spins.");
            return true;
        case kLevelTypeSmallVault:
        case kLevelTypeLargeVault:
            // The level type alone does not bring the hint of treasure; the level must also carry
            // the kLevelHasVault flag. Without it the case prints nothing and still returns true.
            if (TestLevelFlag(kLevelHasVault))
                PrintYouMessage(type == kLevelTypeLargeVault ? "are very excited: a great treasure seems hidden here."
                                                             : "are excited: a treasure seems hidden here.");
            return true;
        case kLevelTypeVillage:
            if (!blind) {
                PrintYouMessage("have entered the village: a small one, with a few houses, a shop and the headman's "
                                "estate, and fruit trees planted round the houses. It is quiet and peaceful here.");
            } else {
                PrintYouMessage("feel safe here.");
            }
            return true;
        case kLevelTypeGremlinCave:
            // Each line waits at its own prompt, so the three are read one after another.
            PrintYouMessage("feel someone's gaze upon you.");
            MorePrompt();
            PrintYouMessage("shudder.");
            MorePrompt();
            PrintYouMessage("grow afraid.");
            MorePrompt();
            return true;
        case kLevelTypeBlackSmithCaves: PrintYouMessage("breathe the smell of sulphur, steel and oil."); return true;
        case kLevelTypePark:
            if (!blind) PrintMessage("The sun shines much brighter in this part of the forest, and flowers grow everywhere.");
            if (!deaf) PrintMessage("Fabulous birds sing.");
            PrintMessage("The air is clean and fresh.");
            return true;
        case kLevelTypeDistortedClearing:
            PrintMessage("This place smells of death, decay and hopelessness.");
            return true;
        case kLevelTypeBanditTown:
            if (!blind) PrintYouMessage("enter a dirty little town inhabited by gloomy characters.");
            return true;
        case kLevelTypeTowerFirstFloor:
        case kLevelTypeTowerSecondFloor:
        case kLevelTypeTowerThirdFloor: PrintMessage("The temperature is very high here."); return true;
        case kLevelTypeSmallCave:
            PrintYouMessage("enter a small cave.");
            // The warning is for those who match none of the four: being a barbarian by pcc, or a
            // troll, orc or drakeling by pcr, is enough by itself to leave it out.
            if (Player.pcc != kBarbarian && Player.pcr != kTroll && Player.pcr != kOrc && Player.pcr != kDrakeling)
                PrintYouMessage("feel a hidden threat coming from this place. You had better get away quickly.");
            return true;
        case kLevelTypeClearing:
            if (!blind) {
                PrintYouMessage("want to stay longer in this beautiful place.");
            } else {
                PrintYouMessage("feel at peace.");
            }
            return true;
        case kLevelTypePyramidFirst:
        // The first two pyramid levels share one text, which relies on the second having the value
        // right after kLevelTypePyramidFirst.
        case kLevelTypePyramidFirst + 1:
            if (!blind) {
                PrintYouMessage("enter an ancient labyrinth.");
            } else {
                PrintYouMessage("breathe dry air.");
            }
            return true;
        case kLevelTypePyramidLast:
            if (!blind) {
                PrintYouMessage("enter an ancient hall covered with runes.");
            } else {
                PrintYouMessage("come out at the centre of Power.");
            }
            return true;
        case kLevelTypeOgreCamp: PrintYouMessage("enter a dirty and dark cave."); return true;
        case kLevelTypeMineLast: PrintYouMessage("stand at the bottom of a *very* deep shaft."); return true;
        case kLevelTypeAncientLibrary:
            PrintYouMessage("enter the ancient library.");
            if (!deaf) PrintMessage("A dead silence reigns here.");
            PrintMessage("The air is heavy and musty.");
            return true;
        case kLevelTypeEndlessCaves: PrintMessage("These caves seem never to end."); return true;
        case kLevelTypeTreeCave:
            PrintMessage("What a strange wooden world! You have bad forebodings.");
            return true;
        case kLevelTypeChaosDragonRealm:
            PrintMessage("This cave seems peaceful despite its gloomy atmosphere.");
            return true;
        case kLevelTypeEndlessSpecial:
            PrintMessage("This part of the endless cave seems somehow special. It is a creepy place, and you wonder "
                         "whether you will ever find it again.");
            return true;
        case kLevelTypeUnrealLevel: PrintMessage("This cave is very dusty."); return true;
        case kLevelTypeCreepyCaveLast: PrintYouMessage("feel an evil atmosphere."); return true;
        case kLevelTypeMountainVillage:
            PrintYouMessage("enter a village where members of many races live, always busy with something.");
            return true;
        case kLevelTypeElementalManaTemple:
            PrintMessage("The air is filled with a strange energy that makes all your skin itch.");
            return true;
        case kLevelTypeBlueWyrmCaves:
            if (!blind) PrintMessage("These ancient caves are covered with pictures of huge reptiles, hundreds of them.");
            return true;
        case kLevelTypeAssassinsGuild:
            PrintMessage("The walls of this level are hung with black silk and the floor is black volcanic glass. "
                         "There is little light, and nothing breaks the silence but a quiet whisper from the dark "
                         "corners.");
            return true;
        case kLevelTypeMolochEmperor: PrintYouMessage("feel the forces of Chaos spilled here."); return true;
        case kLevelTypeDeadCity:
            PrintYouMessage("walk along an old street of a dead and long-forgotten town. Monuments of a vanished "
                            "civilisation are overgrown with trees and bushes, and strange runes cover what is left "
                            "of its buildings and palaces. Some evil seems to lurk in this dead realm.");
            return true;
        case kLevelTypeLabyrinth:
            PrintMessage("This labyrinth changes even while you look at its endless tunnels.");
            return true;
        case kLevelTypeLabyrinthCentre:
            PrintYouMessage("feel that this level of the labyrinth differs from the others. Its winding tunnels are "
                            "full of a sinister force from the depths, ready to destroy anyone who intrudes on its "
                            "domain.");
            return true;
        default: return false;
    }
}

}  // namespace

// The square must be lit, bare of any feature, and corridor or room floor. Because a bush is
// itself a feature, an occupied square fails, which keeps planting from replacing a bush with
// another stage.
bool CanHoldVegetation(int x, int y) {
    if (!IsLit(x, y) || HasFeature(x, y)) return false;
    const int tile = TileAt(x, y);
    return tile == kTileCorridor || tile == kTileRoomFloor;
}

bool IsVegetationAt(int x, int y) { return IsBushFeature(FeatureAt(x, y)); }
int IsVegetationBit(int x, int y) { return IsVegetationAt(x, y) ? 1 : 0; }

// Run this after the tiles, light and features of the level are laid, since PlantCluster chooses
// squares by all three. Passing the flag and depth tests, a huge cave always gets bushes, while an
// ordinary level must also win its draw.
void PlantVegetation() {
    if (TestLevelFlag(kLevelHasShop | kLevelHasTreasureRoom | kLevelHasAltar | kLevelHasForge)) return;
    if (CurrentDepth() < kBushLeastDepth) return;
    const int32_t type = CurrentLevelType();
    const bool grows = (type == kLevelTypeOrdinary && Random(kBushLevelChance) == 0) || type == kLevelTypeHugeCave;
    if (!grows) return;
    // The flag is set even if no cluster then finds a square; the first growth step finds no
    // bushes and clears it again.
    SetLevelFlag(kLevelHasBushes);
    for (int k = 0; k < kBushClusters; ++k) PlantCluster();
}

void GrowVegetation() {
    if (!TestLevelFlag(kLevelHasBushes)) return;
    const int32_t turn = Player.pcmov;
    // A fresh period from 1 to 1000 is drawn on each turn after the 50th, the added 1 keeping the
    // divisor from being 0. The chance is thus the number of divisors of the turn up to 1000, out
    // of 1000: turn 60 has twelve, so 12 in 1000, while the prime 53 has two, so 2 in 1000.
    if (turn <= kGrowthFirstTurn || turn % (1 + Random(kGrowthPeriodRange)) != 0) return;
    GrowVegetationStep();
}

// Runs one generation in which a bush lives on with two or three neighbours and an empty square
// sprouts with exactly three. Take three bushes in a row on open lit floor: the end ones count 1
// and die, the middle one counts 2 and stays as it is, and the squares above and below the middle
// count 3 and sprout. All counts are taken before the first change; counting during the loop would
// let squares already handled sway later ones.
void GrowVegetationStep() {
    bool any = false;
    CountBushNeighbours(any);
    if (!any) {
        // With the flag gone, GrowVegetation returns at once on later turns and the map is no
        // longer scanned. The step in which the last bush dies leaves the flag set; the next step
        // clears it.
        ClearLevelFlag(kLevelHasBushes);
        return;
    }
    const int w = MapWidth();
    const int h = MapHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Reading the live map is fine here, because each pass changes only the feature of its
            // own square, so this is still the feature that was counted.
            const int feature = FeatureAt(x, y);
            const bool bush = IsBushFeature(feature);
            if (!bush && !IsGrowingGround(TileAt(x, y))) continue;
            // Darkness kills a bush whatever its neighbour count. The only message is for a bush
            // under the hero; others in the dark go without a word.
            if (bush && !IsLit(x, y)) {
                PlaceFeature(x, y, kFeatureNone);
                if (x == Player.pcx && y == Player.pcy) PrintMessage("The plant at your feet shrivels up and vanishes.");
                continue;
            }
            // This narrows growing ground to lit corridor or room floor without a feature, so
            // plain, road and grass do not sprout new bushes, though a bush already standing there
            // still lives or dies by its count.
            if (!bush && !CanHoldVegetation(x, y)) continue;
            const int32_t c = BushNeighbours[SquareIndex(x, y)];
            if (c != 2 && c != 3) {
                if (bush) BushDies(x, y);
            } else if (c == 3 && !bush) {
                // A sprout starts at kFeatureBush2, so one later step with three neighbours brings
                // it to the end of its chain.
                PlaceFeature(x, y, kFeatureBush2);
                if (IsInView(x, y)) PrintMessage("A new bush grows.");
            } else if (c == 3) {
                BushThrives(x, y, feature);
            }
        }
}

bool HasLevelMessage() { return LevelMessage[0] != '\0'; }

// The text goes in as an argument, not as the format, so a percent sign in it is printed as it
// stands.
void ShowLevelMessage() { PrintMessage("%s", LevelMessage); }

void ShowLevelFeeling() {
    MarkPlayerSquare();
    // Call this before the level is recorded in LevelVisited; otherwise a first arrival would look
    // like a return. On a return without the verbose switch both the type's text and the level
    // message are held back, but the hero's square has been marked already.
    const bool visited = Player.LevelVisited[Player.mdl][Player.sdl] != 0;
    if (visited && !ConfigSwitchOn(ConfigSwitch::VerboseLevelMessages)) return;
    ShowTypeFeeling(CurrentLevelType());
    if (HasLevelMessage()) {
        ShowLevelMessage();
        MorePrompt();
    }
}

// Goes over every living tree not yet aggravated and gives it either the attacking monster or the
// hero to turn on, then prints messages for the whole forest rather than for each tree. When every
// tree is already aggravated, nothing changes and nothing is printed.
void AngerLivingTrees(Source source) {
    if (CurrentLevelType() != kLevelTypeLivingForest) return;
    bool againstMonster = false;
    bool againstHero = false;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            Monster* tree = MonsterMapAt(x, y);
            if (tree == nullptr || tree->type != kMonsterLivingTree || tree->attitude == kAttitudeAggravated) continue;
            // No attacker is found when the source is not a monster, when it is this very tree, or
            // when its id finds no monster. In all three cases the tree is provoked instead and
            // the hero gets the message. If a tree is the source, one call can do both: the other
            // trees target it, while it is provoked itself.
            const Monster* attacker =
                source.IsMonster() && source.monsterId != tree->id ? FindMonsterById(source.monsterId) : nullptr;
            if (attacker != nullptr) {
                SetMonsterTarget(tree, attacker);
                againstMonster = true;
            } else {
                ProvokeMonster(tree);
                againstHero = true;
            }
        }
    if (!againstMonster && !againstHero) return;
    const bool deaf = IsDeaf();
    // A blind hero gets a single line that does not tell whom the trees are after; a hero who can
    // see may get both messages below.
    if (IsBlind()) {
        if (deaf) {
            PrintMessage("The earth keeps shaking.");
        } else {
            PrintYouMessage("suddenly hear creaking cries!");
        }
        return;
    }
    if (againstMonster) {
        PrintMessage(deaf ? "The trees start running about, waving their branches!"
                          : "A hurricane sweeps over the trees, and they move, creaking, towards someone to tear him "
                            "apart!");
    }
    if (againstHero) {
        PrintMessage(deaf ? "The trees start moving towards you, waving their branches!"
                          : "A hurricane sweeps over the trees, and they run towards you!");
    }
}

}  // namespace varn
