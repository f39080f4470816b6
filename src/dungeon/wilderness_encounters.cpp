/*
 * Decides whether a hero on the overland map meets someone, and prepares the small map on which a
 * hostile band faces him. CheckWildernessEncounter rolls for a friendly traveller, then for a
 * band, which ChooseWildernessEncounter draws from the tables and NoticeEncounter lets him escape
 * or not. StartWildernessEncounter stores the choice, the terrain and the road's direction before
 * it calls EnterEncounterMap. The functions that lay the ground and place the monsters read this
 * shared state, so it must be complete before the map is entered.
 */
#include "dungeon/wilderness_encounters.h"

#include <algorithm>

#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

// Four rows for each terrain, in the order EncounterTerrainIndex numbers them: mountains are 4, so
// their bands are rows 16 to 19. Moving a row changes the terrain that meets it. Dice such as
// 1d2-1 may come to zero, which leaves that group out.
constexpr EncounterRow kCommonBands[24] = {
    // Forest.
    {"an orc patrol", {{"3d4", 1}, {"1d2+1", 17}, {"1d2-1", 122}, {"", -1}}, 35, 85},
    {"a gang of bandits", {{"4d3", 310}, {"1d2", 311}, {"", -1}, {"", -1}}, 30, 90},
    {"a brown bear", {{"1", 347}, {"", -1}, {"", -1}, {"", -1}}, 70, 98},
    {"a grizzly bear", {{"1", 348}, {"", -1}, {"", -1}, {"", -1}}, 40, 85},
    // Hills.
    {"a pack of wolves", {{"4d4", 113}, {"1d4", 91}, {"", -1}, {"", -1}}, 25, 55},
    {"a patrol of mountain orcs", {{"3d3", 349}, {"2d2", 350}, {"", -1}, {"", -1}}, 35, 70},
    {"a band of robbers", {{"2d4", 311}, {"", -1}, {"", -1}, {"", -1}}, 30, 90},
    {"a wandering mage", {{"1", 192}, {"", -1}, {"", -1}, {"", -1}}, 80, 50},
    // Plain.
    {"a huge pack of jackals", {{"8d4", 75}, {"1d6-4", 82}, {"", -1}, {"", -1}}, 20, 80},
    {"a hobgoblin patrol", {{"3d3", 4}, {"1d2", 15}, {"1d6-3", 120}, {"", -1}}, 40, 95},
    {"a group of wandering barbarians", {{"4d3", 351}, {"1d3", 352}, {"", -1}, {"", -1}}, 65, 90},
    {"a pack of wild dogs", {{"4d3", 299}, {"", -1}, {"", -1}, {"", -1}}, 30, 90},
    // Road.
    {"a bunch of criminals", {{"2d4", 311}, {"1d2", 353}, {"", -1}, {"", -1}}, 20, 95},
    {"a procession of chaos monks", {{"6", 354}, {"6", 355}, {"", -1}, {"", -1}}, 75, 95},
    {"a patrol of skeletons", {{"1d40+6", 8}, {"", -1}, {"", -1}, {"", -1}}, 30, 90},
    {"a necromancer on his way", {{"1", 191}, {"", -1}, {"", -1}, {"", -1}}, 50, 90},
    // Mountains.
    {"a stone giant", {{"1", 36}, {"", -1}, {"", -1}, {"", -1}}, 75, 95},
    {"a band of gnolls", {{"4d4", 13}, {"2d4", 123}, {"1d2", 124}, {"", -1}}, 70, 95},
    {"a cave bear", {{"1", 40}, {"", -1}, {"", -1}, {"", -1}}, 60, 95},
    {"a pair of cave lions", {{"2d2", 133}, {"", -1}, {"", -1}, {"", -1}}, 30, 90},
    // Swamp.
    {"a tribe of lizard men", {{"5d3", 28}, {"1d3", 77}, {"", -1}, {"", -1}}, 40, 90},
    {"a host of lost souls", {{"3d3", 16}, {"2d4", 30}, {"1d3", 134}, {"1d2-1", 135}}, 15, 50},
    {"a gathering of giant toads", {{"3d3", 9}, {"", -1}, {"", -1}, {"", -1}}, 50, 95},
    {"a swamp hydra", {{"1", 384}, {"", -1}, {"", -1}, {"", -1}}, 65, 95},
};

// Two rows for each terrain in the same order: the plain is 2 and owns rows 4 and 5. A chance of 0
// to run away means that the first roll for an escape cannot succeed.
constexpr EncounterRow kRareBands[12] = {
    {"a giant boar", {{"1", 357}, {"", -1}, {"", -1}, {"", -1}}, 30, 90},
    {"an ogre", {{"1", 52}, {"", -1}, {"", -1}, {"", -1}}, 90, 95},
    {"a group of hill giants", {{"2d3", 31}, {"1d3-2", 250}, {"", -1}, {"", -1}}, 50, 95},
    {"a band of assassins", {{"5d4", 315}, {"", -1}, {"", -1}, {"", -1}}, 0, 90},
    {"a dreadful monster", {{"1", 93}, {"", -1}, {"", -1}, {"", -1}}, 80, 95},
    {"an air elemental", {{"1", 164}, {"", -1}, {"", -1}, {"", -1}}, 30, 95},
    {"a band of assassins lying in wait", {{"5d5", 315}, {"", -1}, {"", -1}, {"", -1}}, 0, 95},
    {"an army of gnolls", {{"10d6", 13}, {"10d3", 123}, {"1d4", 124}, {"", -1}}, 70, 95},
    {"a group of stone giants", {{"2d4", 36}, {"1d3-2", 251}, {"", -1}, {"", -1}}, 45, 95},
    {"a red dragon", {{"1", 142}, {"", -1}, {"", -1}, {"", -1}}, 80, 20},
    {"a horde of chaos plague carriers", {{"4d4", 270}, {"", -1}, {"", -1}, {"", -1}}, 60, 95},
    {"a black dragon", {{"1", 144}, {"", -1}, {"", -1}, {"", -1}}, 60, 10},
};

// These rows ignore the terrain. The choice draws from them with a literal 9, which has to follow
// the size of the table.
constexpr EncounterRow kChaosBands[9] = {
    {"a warper", {{"1", 274}, {"", -1}, {"", -1}, {"", -1}}, 20, 75},
    {"a company of the order of chaos knights", {{"2d2", 358}, {"4d4", 270}, {"1d6+2", 157}, {"", -1}}, 50, 80},
    {"a crowd of twisted creatures", {{"2d4", 177}, {"", -1}, {"", -1}, {"", -1}}, 50, 90},
    {"a dark cloaked figure", {{"1", 180}, {"", -1}, {"", -1}, {"", -1}}, 30, 60},
    {"a knight radiating fear and hate", {{"1", 263}, {"", -1}, {"", -1}, {"", -1}}, 50, 85},
    {"a black unicorn", {{"1", 268}, {"", -1}, {"", -1}, {"", -1}}, 50, 50},
    {"an army of ogres", {{"1", 391}, {"3d3", 154}, {"2d2", 125}, {"10d6", 23}}, 40, 40},
    {"a horde of rust monsters", {{"1d2", 392}, {"2d2", 273}, {"2d6", 272}, {"", -1}}, 20, 50},
    {"a band of quicklings", {{"1d3", 345}, {"2d4", 344}, {"", -1}, {"", -1}}, 15, 15},
};

// The leader is recognised by his type, both when the band is placed and when his death ends these
// meetings.
constexpr EncounterRow kGangBand = {
    "the gang", {{"1", kMonsterGangLeader}, {"3d4", 365}, {"1d2", 0}, {"1d3", 5}}, 50, 90};

// The gang is met only by a young hero on the sheriff's errand.
constexpr uint32_t kGangMostExperience = 5000;
constexpr int kGangHighestLevel = 5;
constexpr int kGangChance = 4;
// A seasoned hero meets the bands of chaos one time in this many.
constexpr int kChaosLeastLevel = 25;
constexpr int kChaosChance = 6;
// Below this level only the common bands; above it one time in three the rare ones.
constexpr int kRareLeastLevel = 15;
// No encounters in the top-right corner of the overland map.
constexpr int kQuietCornerColumn = 67;
constexpr int kQuietCornerRow = 5;
// Noticing: the band gets the jump one time in this many, more often on the
// cursed and the doomed; the checks of Alertness and Stealth.
constexpr int kJumpChance = 30;
constexpr int kCursedJumpChance = 15;
constexpr int kDoomedJumpChance = 8;
constexpr int kAlertnessDifficulty = 150;
constexpr int kEscapeStealthDifficulty = 200;
// The ground of an encounter map: this many in 100 squares are open grass.
constexpr int kOpenGroundChance = 60;
// A band spreads over this many columns at the least; bounds of the searches.
constexpr int kLeastSpread = 18;
// Distances from the centre of the map: an ambushing band is first sought within 12, any other
// band beyond 10. The ring is given up after 1000 tries, the whole random search after 4000.
constexpr int kAmbushRing = 12;
constexpr int kKeepAway = 10;
constexpr int kAmbushTries = 1000;
constexpr int kPlacementTries = 4000;
constexpr const char* kGangLeaderName = "Black Barrow";

// What is being met: kept from the choice to the building of its map.
EncounterChoice Current;
bool Ambushed = false;
bool TriedToEscape = false;
bool RoadEastWest = false;

bool Doomed() { return HasProperty(kDoomed); }
bool Cursed() { return HasProperty(kCursed); }

// The feature of a square of the encounter map, none placing nothing.
void PlaceGround(int x, int y, int tile, int feature) {
    PlaceTile(x, y, tile);
    if (feature != kFeatureNone) PlaceFeature(x, y, feature);
}

// A square a monster of the band may be put on.
bool BandSquare(const Monster* m, int x, int y, int cx, int cy) {
    // The bounds are tested first, so the lookups after it get squares on the map. The centre
    // itself is barred because it is kept free for the hero.
    if (!IsOnMap(x, y) || MonsterAt(x, y) || (x == cx && y == cy)) return false;
    const int tile = TileAt(x, y);
    if (tile == kTileMapEdge || tile == kTileWater) return false;
    return CanMonsterEnter(m, x, y);
}

// Gives -(n-1) to n-1. Zero comes up twice as often as any other value, since both signs lead to
// it: for 18 it has a chance of 1 in 18, each other number 1 in 36.
int SignedRandom(int n) {
    const int r = Random(n);
    return Random(2) == 0 ? r : -r;
}

// Puts the monster near the centre by the band's rules; false when no square takes it.
bool PlaceBandMonster(Monster* m, int spread, int cx, int cy, bool ambushed) {
    // Draws squares at random until one fits. A spread of 18 reaches 17 columns to either side but
    // only 8 rows up or down; the max keeps the range for the rows at 1 or more.
    for (int tries = 0; tries < kPlacementTries; ++tries) {
        const int x = cx + SignedRandom(spread);
        const int y = cy + SignedRandom(std::max(1, spread / 2));
        if (!BandSquare(m, x, y, cx, cy)) continue;
        const int d = Distance(x, y, cx, cy);
        // The ring binds an ambushing band for the first tries only, so a crowd too big for it
        // spills outward. The distance of a band that was noticed holds for every random try, and
        // only the fallback below ignores it.
        if (ambushed && tries < kAmbushTries) {
            if (d > kAmbushRing) continue;
        } else if (!ambushed && d <= kKeepAway) {
            continue;
        }
        PutMonsterAt(x, y, &m);
        return true;
    }
    // The fallback: the first square of the map, column by column, that takes it.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (BandSquare(m, x, y, cx, cy)) {
                PutMonsterAt(x, y, &m);
                return true;
            }
    // A monster without a square is destroyed here, so the caller must not touch it after false.
    DeleteMonster(&m);
    return false;
}

}  // namespace

int32_t EncountersSuspended = 0;

namespace {

void ResetEncounters() {
    Current = EncounterChoice{};
    Ambushed = TriedToEscape = RoadEastWest = false;
    EncountersSuspended = 0;
}

const ResetRegistration kEncountersReset{ResetStage::kLevel, "wilderness encounters", ResetEncounters};

}  // namespace

// The numbers are positions in the band tables, and -1 doubles as the test for ground that has no
// encounter map. The tiles must be the same six that EncounterChance gives a chance above 0.
int EncounterTerrainIndex(int tile) {
    switch (tile) {
        case kTileForest: return 0;
        case kTileHills: return 1;
        case kTilePlain: return 2;
        case kTileRoad: return 3;
        case kTileMountains: return 4;
        case kTileOverlandSwamp: return 5;
        default: return -1;
    }
}

int EncounterChance(int tile) {
    switch (tile) {
        case kTileForest: return 20;
        case kTilePlain: return 75;
        case kTileRoad: return 150;
        case kTileMountains: return 35;
        case kTileHills: return 50;
        case kTileOverlandSwamp: return 180;
        default: return 0;
    }
}

// Doom is tested first and the factors do not multiply: in the forest a doomed hero has 20 * 5 =
// 100 in 1000, also when he is cursed as well.
int HostileEncounterChance(int tile) {
    const int chance = EncounterChance(tile);
    if (Doomed()) return chance * kDoomedEncounterFactor;
    if (Cursed()) return chance * kCursedEncounterFactor;
    return chance;
}

bool EncounterAmbushed() { return Ambushed; }
bool EncounterTriedToEscape() { return TriedToEscape; }
bool EncounterRoadRunsEastWest() { return RoadEastWest; }

// The layers are tried in a fixed order and the first that fits wins. From level 25 on, when the
// gang does not apply, chaos takes 1/6, the rare bands 1/3 of the remaining 5/6, which is 5/18,
// and the common ones 5/9.
EncounterChoice ChooseWildernessEncounter() {
    EncounterChoice choice;
    const int level = Player.pcl;
    const int tile = TileAt(Player.pcx, Player.pcy);
    const int terrain = EncounterTerrainIndex(tile);
    // The die is rolled before the errand is tested, so a young hero without it uses up a random
    // number too. Swapping the two would shift the rolls that follow.
    if (DeathsOfType(kMonsterGangLeader) == 0 && Player.ExperiencePoints <= kGangMostExperience &&
        level <= kGangHighestLevel && Random(kGangChance) == 0 && Player.GangQuest != 0) {
        choice.layer = EncounterLayer::Gang;
        choice.row = 0;
        choice.band = &kGangBand;
    } else if (level >= kChaosLeastLevel && Random(kChaosChance) == 0) {
        choice.layer = EncounterLayer::Chaos;
        choice.row = Random(9);
        choice.band = &kChaosBands[choice.row];
    } else if (level < kRareLeastLevel || Random(3) != 0) {
        // Without this stop a terrain of -1 would index before the start of the table. The gang
        // and chaos layers need no such test.
        if (terrain < 0) FatalError("Try to find an encounter for terrain type (%d) on layer #1.", tile);
        choice.layer = EncounterLayer::Common;
        choice.row = terrain * 4 + Random(4);
        choice.band = &kCommonBands[choice.row];
    } else {
        if (terrain < 0) FatalError("Try to find an encounter for terrain type (%d) on layer #2.", tile);
        choice.layer = EncounterLayer::Rare;
        choice.row = terrain * 2 + Random(2);
        choice.band = &kRareBands[choice.row];
    }
    return choice;
}

// True means that no fight follows. False covers being surprised, choosing to fight and failing to
// flee; Ambushed and TriedToEscape tell these apart. The surprise path leaves TriedToEscape as it
// was, so the caller clears both flags beforehand.
bool NoticeEncounter(const EncounterChoice& choice) {
    const EncounterRow& band = *choice.band;
    const int perception = EffectiveAttribute(kPerception);
    // The chances add up as separate rolls: a cursed hero is jumped at with 1/30 + 29/30 * 1/15,
    // about 10 in 100, a doomed one who is not cursed with about 15 in 100.
    const bool jump = Random(kJumpChance) == 0 || (Cursed() && Random(kCursedJumpChance) == 0) ||
                      (Doomed() && Random(kDoomedJumpChance) == 0);
    const bool watchful =
        ClassRuleHolds(ClassRule::DruidAvoidsEncounters) || ClassRuleHolds(ClassRule::MerchantWatchful);
    // Every condition must hold for a surprise. The roll runs from 1 to 100, so a perception above
    // 100 rules it out, as do invisibility and the two watchful classes.
    if (!IsInvisible() && Random(100) + 1 >= perception && jump &&
        !SkillCheckAgainst(kSkillAlertness, kAlertnessDifficulty) && !watchful) {
        PrintYouMessage("stumble upon %s!", band.band);
        Ambushed = true;
        return false;
    }
    PrintYouMessage("notice %s. [E]scape or [F]ight?", band.band);
    // Escape, like F, stands and faces the band.
    const int key = GetKeyFromSet("EFZ\x1b");
    ClearMessages();
    TriedToEscape = key == 'E';
    if (!TriedToEscape) return false;
    if (ClassRuleHolds(ClassRule::RangerAvoidsEncounters) || ClassRuleHolds(ClassRule::DruidAvoidsEncounters))
        return true;
    // Up to three attempts follow one another. For the orc patrol (35, 85) running succeeds 35
    // times in 100; an invisible hero who fails then has 85 in 100, about 90 together. What is
    // left is a Stealth check against 200 - 35 = 165.
    if (Random(100) + 1 <= band.runAway) return true;
    if (IsInvisible() && Random(100) + 1 <= band.slipAway) return true;
    return SkillCheckAgainst(kSkillStealth, kEscapeStealthDifficulty - std::min(band.runAway, band.slipAway)) != 0;
}

// The plain names must be ended on each way out, the early return included. A traveller once taken
// has to be handed on, to the followers or back to the travellers, or he would belong to neither
// list.
void PeacefulEncounter() {
    BeginPlainMonsterNames();
    Monster* traveller = TakeRandomTraveller();
    if (traveller == nullptr) {
        EndPlainMonsterNames();
        return;
    }
    PrintYouMessage("meet %s.", MonsterNameIndefinite(traveller));
    if (AskYesNo("let it join you", 0)) {
        PrintMessage("%s joins you.", MonsterNameCapitalised(traveller));
        if (!AddFollower(traveller)) AddTraveller(traveller);
    } else {
        PrintYouMessage("part.");
        AddTraveller(traveller);
    }
    EndPlainMonsterNames();
}

// One step brings one meeting at most: after a traveller no band is rolled for. Avoiding a band
// also returns false, as the hero then stays on the overland map.
bool CheckWildernessEncounter() {
    if (CurrentLevelType() != kLevelTypeWilderness || EncountersSuspended) return false;
    if (Player.pcx >= MapOriginX() + kQuietCornerColumn && Player.pcy <= MapOriginY() + kQuietCornerRow) return false;
    const int chance = EncounterChance(TileAt(Player.pcx, Player.pcy));
    // Leaving here keeps closed ground from ever reaching ChooseWildernessEncounter, which ends
    // the game on it when it draws a terrain band.
    if (chance == 0) return false;
    // Friendly meetings use the plain chance of the tile, without the factors for doom and curse,
    // and need a free follower slot.
    if (Random(1000) <= chance && TravellerCount() > 0 && WaitingFollowerCount() < kFollowerSlots) {
        PeacefulEncounter();
        return false;
    }
    // The roll runs from 1 to 1000, so a chance of 20 passes on 1 to 20, exactly 2 in 100.
    if (HostileEncounterChance(TileAt(Player.pcx, Player.pcy)) < Random(1000) + 1) return false;
    const EncounterChoice choice = ChooseWildernessEncounter();
    Ambushed = false;
    TriedToEscape = false;
    if (NoticeEncounter(choice)) return false;
    if (TriedToEscape) {
        ClearMessages();
        PrintYouMessage("fail to escape!");
        MorePrompt();
        ClearMessages();
    }
    StartWildernessEncounter(choice);
    return true;
}

void StartWildernessEncounter(const EncounterChoice& choice) {
    const int x = Player.pcx;
    const int y = Player.pcy;
    const int tile = TileAt(x, y);
    // Only open terrain has an encounter map; a bridge or a cliff has none.
    if (EncounterTerrainIndex(tile) < 0) {
        PrintMessage("There is nothing here to enter.");
        Player.ActionTookTime = 0;
        return;
    }
    // All this is written before EnterEncounterMap, while the hero's position and the tiles still
    // belong to the overland map. The choice is needed by the monster placement, the area by the
    // ground, and the coordinates keep the spot he left.
    Current = choice;
    Player.EncounterArea = static_cast<int8_t>(tile);
    Player.OverlandReturnX = x;
    Player.OverlandReturnY = y;
    // The edge of the map counts as road, which also avoids reading a tile outside it. A crossing
    // therefore runs east to west, while a bend or a dead end inside the map gets the north to
    // south road.
    RoadEastWest = tile == kTileRoad && (x <= 0 || TileAt(x - 1, y) == kTileRoad) &&
                   (x >= MapWidth() - 1 || TileAt(x + 1, y) == kTileRoad);
    EnterEncounterMap();
    // The choice and the ambush end with the entry, so a later build cannot repeat the band. The
    // road's direction and the attempt to escape stay readable until they are set again.
    Current = EncounterChoice{};
    Ambushed = false;
}

void StartFixedEncounter() {
    Ambushed = false;
    TriedToEscape = false;
    // The default choice has no band and row -1, on which PlaceEncounterBand returns at once.
    StartWildernessEncounter(EncounterChoice{});
}

void FillEncounterTerrain() {
    // Of 100 squares 60 are plain grass. The other 40 are split by a die of six: 20 get d and
    // about 13 get c, both with feature f1, and about 7 grass with f2. A forest thus has trees on
    // about 33 squares in 100, a plain on about 7.
    int c = kTileGrass, d = kTileGrass, f1 = kFeatureNone, f2 = kFeatureNone;
    switch (Player.EncounterArea) {
        case kTileForest: f1 = kFeatureTree; break;
        case kTilePlain: f2 = kFeatureTree; break;
        case kTileRoad: break;
        case kTileMountains: c = kTileRoughGround; d = kTileRockyGround; break;
        case kTileHills: c = d = kTileRoughGround; break;
        case kTileOverlandSwamp: c = kTileWater; d = kTileSwamp; f2 = kFeatureTree; break;
        default: FatalError("Unknown encounter area (%d).", Player.EncounterArea);
    }
    const int right = std::min(MapWidth() - 1, ScreenWidth - 3);
    const int bottom = std::min(MapHeight() - 1, ScreenHeight - 8);
    for (int x = 2; x <= right; ++x)
        for (int y = 2; y <= bottom; ++y) {
            if (Random(100) < kOpenGroundChance) {
                PlaceTile(x, y, kTileGrass);
                continue;
            }
            const int roll = Random(6);
            if (roll <= 2) {
                PlaceGround(x, y, d, f1);
            } else if (roll <= 4) {
                PlaceGround(x, y, c, f1);
            } else {
                PlaceGround(x, y, kTileGrass, f2);
            }
        }
    // The road comes last, because the loop above would cover it with grass again.
    if (Player.EncounterArea == kTileRoad) DrawEncounterRoad();
}

void DrawEncounterRoad() {
    const int w = MapWidth();
    const int h = MapHeight();
    // Skips squares off the map and its edge, so the callers may pave past the border. Features
    // are removed to keep the way clear.
    auto pave = [](int x, int y) {
        if (IsOnMap(x, y) && TileAt(x, y) != kTileMapEdge) {
            PlaceTile(x, y, kTileRoad);
            if (HasFeature(x, y)) PlaceFeature(x, y, kFeatureNone);
        }
    };
    if (RoadEastWest) {
        // Four rows wide, starting near the middle: with 25 screen rows at 7 to 12. At each column
        // it goes straight on three times in four, else it shifts one row up or down, within the
        // limits below.
        int top = (ScreenHeight - 5) / 2 - 3 + Random(6);
        for (int x = 0; x < w; ++x) {
            for (int k = 0; k < 4; ++k) pave(x, top + k);
            if (Random(4) != 0) continue;
            if (Random(2) == 0) {
                if (top < MapBottomRow() - 5) ++top;
            } else if (top > MapOriginY() + 2) {
                --top;
            }
        }
        return;
    }
    // Six columns wide and restless: one row in three may shift it. With 80 screen columns it
    // starts at 36 to 43.
    int left = ScreenWidth / 2 - 4 + Random(8);
    for (int y = 0; y < h; ++y) {
        for (int k = 0; k < 6; ++k) pave(left + k, y);
        if (Random(3) != 0) continue;
        if (Random(2) == 0) {
            if (left < MapRightColumn() - 6) ++left;
        } else if (left > MapOriginX() + 1) {
            --left;
        }
    }
}

void PlaceEncounterMonsters() { PlaceEncounterBand(Current, Ambushed); }

void PlaceEncounterBand(const EncounterChoice& choice, bool ambushed) {
    if (choice.band == nullptr || choice.row < 0) return;
    const EncounterRow& band = *choice.band;
    // All counts are rolled before anything is placed, because the spread depends on the total.
    int counts[4] = {0, 0, 0, 0};
    int total = 0;
    for (int g = 0; g < 4; ++g) {
        if (band.groups[g].type < 0) continue;
        const int n = RollDice("%s", band.groups[g].count);
        // Dice such as 1d6-4 give -3 to 2, and a result below zero means no monsters of that
        // group. It must not lower the total either.
        counts[g] = g == 0 ? n : std::max(0, n);
        total += std::max(0, counts[g]);
    }
    // More than 9 monsters widen the area: 16 give a spread of 32, so up to 31 columns to either
    // side and 15 rows.
    const int spread = std::max(kLeastSpread, 2 * total);
    const int cx = MapWidth() / 2;
    const int cy = MapHeight() / 2;
    for (int g = 0; g < 4; ++g)
        for (int k = 0; k < counts[g]; ++k) {
            Monster* m = CreateMonster(band.groups[g].type);
            if (m == nullptr) continue;
            // The id is noted while the pointer is still good, since placing may delete the
            // monster. The name is then given by id, and only to a leader who found a square.
            const int32_t id = m->id;
            const bool leader = band.groups[g].type == kMonsterGangLeader;
            if (leader) m->flags |= kMonsterNamed | kMonsterTreasure | kMonsterOutOfDepth;
            if (!PlaceBandMonster(m, spread, cx, cy, ambushed)) continue;
            if (leader) SetMonsterPersonalName(id, kGangLeaderName);
        }
}

}  // namespace varn
