/*
 * Takes the hero from one level to another, by stairs, by entering a place on the overland map or
 * by leaving one for it. The commands work out a target level and branch, an Arrival and sometimes
 * a Preparation, and print their refusals while the old level still stands. ChangeLevelPrepared
 * then files or gives up the old level, switches Player.mdl and Player.sdl, reads or builds the
 * new one, and hands over to ArriveOnLevel, which settles the final square. The order matters
 * throughout, since CurrentLevelType and the level files go by mdl and sdl: whatever concerns the
 * level left has to be done before the switch. A change returns false when the old level could not
 * be filed, and callers then undo what they had set in advance.
 */
#include "shell/stairs.h"

#include <algorithm>
#include <vector>

#include "dungeon/chaos_gate.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_type_builders.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "shell/map_display.h"
#include "dungeon/visibility.h"
#include "dungeon/wilderness_encounters.h"
#include "dungeon/weather.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monster_generation.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/command_loop.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "shell/save_file.h"
#include "world/quests.h"

namespace varn {

namespace {

// The three regalia of chaos belong to the place they were found in.
bool IsChaosRegalia(int32_t type) {
    return type == kItemCrownOfChaos || type == kItemSceptreOfChaos || type == kItemMedalOfChaos;
}
// Bound of every random square search; after it a scan decides.
constexpr int RandomSearchTries = 5000;

// How the arrival square of a location is prepared after it is loaded or
// built, before the player is placed where its level type puts him.
enum ArrivalPreparation { PrepareNothing, PrepareFirstFreeSquare, PrepareVillageGate, PrepareFixedSquare };

// Coordinates are squares of the new map and count for PrepareVillageGate and PrepareFixedSquare
// alone; the other kinds ignore them.
struct Preparation {
    ArrivalPreparation kind = PrepareNothing;
    int x = 0;
    int y = 0;
};

// The quest words of the stairs live in the player record, so that they
// travel in the saved game.
int32_t& EndlessBottomReached() { return Player.StairWord; }
// Like its neighbours it returns a reference into the player record, so assigning to the call, as
// GiveChampionReward does, stores the flag.
int32_t& ChampionRewardGiven() { return Player.StairDeedFlag; }
int32_t& EternalGuardianAppeased() { return Player.EternalGuardianMet; }

// The edge tile is ruled out even where it is passable, so that a search does not drop the hero on
// the border of the map.
bool IsFreeArrivalSquare(int x, int y) {
    return IsPassable(x, y) && MonsterIdAt(x, y) < 0 && TileAt(x, y) != kTileMapEdge;
}

// The first free square, columns from the left and rows from the top.
bool FirstFreeSquare(int& outX, int& outY) {
    // With free squares at (3, 9) and (4, 0) the answer is (3, 9), because column 3 is finished
    // before column 4 begins.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (IsFreeArrivalSquare(x, y)) {
                outX = x;
                outY = y;
                return true;
            }
    // The outputs are untouched on failure. Callers rely on this: they pass in the hero's present
    // square and keep it when the map has no free one.
    return false;
}

// Chooses a provisional square. ArriveOnLevel runs next and may replace it with the stairs or tile
// of the arrival, so what is set here counts when that search finds nothing or the arrival keeps
// the square.
void PrepareArrival(const Preparation& p) {
    int x = Player.pcx;
    int y = Player.pcy;
    switch (p.kind) {
        case PrepareNothing:
            return;
        case PrepareFirstFreeSquare:
            FirstFreeSquare(x, y);
            break;
        case PrepareVillageGate: {
            // The gate square, or the nearest free one left of it; when the row
            // holds none, the first free square of the map.
            int gx = p.x;
            while (gx >= 0 && !IsFreeArrivalSquare(gx, p.y)) --gx;
            // gx ends at -1 when the row has no free square from the gate leftwards. With the gate
            // at column 20 and columns 20 and 19 taken, a free column 18 is used.
            if (gx >= 0) {
                x = gx;
                y = p.y;
            } else {
                FirstFreeSquare(x, y);
            }
            break;
        }
        // The square is taken without asking whether it is free; ArriveOnLevel later leaves an
        // impassable one and moves a monster off it.
        case PrepareFixedSquare:
            x = p.x;
            y = p.y;
            break;
    }
    if (IsOnMap(x, y)) {
        Player.pcx = x;
        Player.pcy = y;
    }
}

bool OnOverland() { return CurrentLevelType() == kLevelTypeWilderness; }

// The level left could not be filed: the hero stays where he stands, with the
// followers gathered to go with him, and the step takes no time.
void StayOnLevelNotFiled() {
    PlaceFollowers(StayOnArrivalSquare());
    // The file's name keeps its underscores.
    PrintMessage("%c%s%c You stay where you are.", KeepTogetherByte, LevelFileProblem(), KeepTogetherByte);
    Player.ActionTookTime = 0;
}

// False when the level left cannot be filed (a full disk): then nothing of
// the change is made.
bool ChangeLevelPrepared(int level, int branch, const Arrival& arrival, int gather, const Preparation& prep,
                         int wildernessTunnel) {
    // Checked first, because the pair indexes LevelVisited and the level table further down.
    if (level < 0 || level >= kDungeonLevels || branch < 0 || branch >= kDungeonBranches) {
        FatalError("Invalid level (%d, %d) in 'ChangeLevel'.", level, branch);
    }
    // Followers have to be gathered before the old level is filed, as they go along instead of
    // staying in its file; StayOnLevelNotFiled puts them back. None are gathered for the ice
    // corridors. AscendCommand gathers them itself and passes 0.
    if (gather && LevelRecordAt(level, branch).linfo != kLevelTypeIceCorridors) GatherFollowers();
    const int oldType = CurrentLevelType();
    // The three types named here get no level file. LeaveLevelMessages rescues what must outlive
    // them and clears their visited flag, so the next entry builds them anew.
    const bool leftFiled = oldType != kLevelTypeEndlessCaves && oldType != kLevelTypeEndlessSpecial &&
                           oldType != kLevelTypeEncounterArea;
    if (leftFiled) {
        // Has to run while mdl and sdl still name the old level, since the file is written under
        // that pair.
        if (!SaveTemporaryLevel()) {
            StayOnLevelNotFiled();
            return false;
        }
    } else {
        LeaveLevelMessages();
    }
    // Leaving the level gives a fight in the arena up, as walking out of
    // the arena room does: it can be settled on no other level.
    if (oldType == kLevelTypeArena) Player.InArenaFight = 0;
    // From here until EndLevelChange the level in memory belongs to neither place. The call is
    // ended after a good read or after the build, and a refused file goes on to the build.
    BeginLevelChange(leftFiled);
    Player.mdl = level;
    Player.sdl = branch;
    // Read after the switch, so this is the type of the level entered, while oldType is that of
    // the level left.
    const int type = CurrentLevelType();
    // A level file that cannot be read is refused with its message, and the
    // level is built anew as if it had never been seen.
    char refused[700] = "";
    if (Player.LevelVisited[level][branch]) {
        ClearLevelMessage();
        // Reading the level back clears the sight maps first.
        if (TryLoadTemporaryLevel()) {
            EndLevelChange();
            // Serves levels read back from a file; for a level built anew BuildEnteredLevel places
            // the followers, so they are put down once on either path.
            if (type != kLevelTypeIceCorridors && type != kLevelTypeWilderness) PlaceFollowers(arrival);
        } else {
            // The text is stored now because the file name comes from a static buffer, and it is
            // printed only after the arrival, when the new level is on the screen.
            FormatInto(refused, sizeof refused, "%s The level file '%s' is refused, and the level is built anew.",
                       LevelFileProblem(), TemporaryLevelFileName(level, branch));
            Player.LevelVisited[level][branch] = 0;
        }
    }
    // Not an else branch: a refused file has just cleared the flag, so it comes here together with
    // levels entered for the first time.
    if (!Player.LevelVisited[level][branch]) {
        BuildEnteredLevel(arrival);
        EndLevelChange();
    }
    // The tunnel tile must be on the overland map before ArriveOnLevel searches for it, or the
    // hero coming out of the mountain village would find no tile to arrive on.
    if (wildernessTunnel) ChangeTile(MapOriginX() + 47, MapOriginY() + 2, kTileInconspicuousTunnel);
    PrepareArrival(prep);
    ArriveOnLevel(arrival);
    if (refused[0] != '\0') PrintMessage("%c%s%c", KeepTogetherByte, refused, KeepTogetherByte);
    // Cleared after the arrival, so ShowWeatherOnArrival still sees the old count unless the
    // caller cleared it earlier, as ReturnToWilderness does.
    Player.pcmovl = 0;
    return true;
}

// Moves a monster away from the square the player arrives on.
void ClearArrivalSquare() {
    const int32_t id = MonsterIdAt(Player.pcx, Player.pcy);
    if (id < 0) return;
    int nx = -1;
    int ny = -1;
    // A neighbouring square is tried first, then the whole map in column order for one the monster
    // can enter. The first fit ends the search.
    if (FindFreeNeighbour(nx, ny)) {
        MoveMonsterTo(id, nx, ny, 0);
        return;
    }
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if ((x == Player.pcx && y == Player.pcy) || MonsterIdAt(x, y) >= 0) continue;
            if (CanMonsterEnter(FindMonsterById(id), x, y)) {
                MoveMonsterTo(id, x, y, 0);
                return;
            }
        }
    // No square on the map suits the monster, so it is deleted rather than left to share the
    // hero's square.
    DeleteMonsterAt(Player.pcx, Player.pcy);
}

// A random free square for the levels that scatter the player; bounded, then
// the first free square in column order.
void PlaceAtRandomFreeSquare() {
    for (int k = 0; k < RandomSearchTries; ++k) {
        const int x = Random(MapWidth());
        const int y = Random(MapHeight());
        if (IsFreeArrivalSquare(x, y)) {
            Player.pcx = x;
            Player.pcy = y;
            return;
        }
    }
    // Reached when all 5000 tries failed, as can happen on a crowded map. If the scan fails too,
    // the hero's coordinates stay as they were.
    int x = Player.pcx;
    int y = Player.pcy;
    if (FirstFreeSquare(x, y)) {
        Player.pcx = x;
        Player.pcy = y;
    }
}

// Places are given as offsets from the map's corner: with the origin at (1, 2), dx 10 and dy 4
// mean square (11, 6). Those that fall off the map are skipped.
void RevealOnOverland(const OverlandPlaces& places) {
    for (int k = 0; k < places.count; ++k) {
        const OverlandPlace& p = places.place[k];
        const int x = MapOriginX() + p.dx;
        const int y = MapOriginY() + p.dy;
        if (IsOnMap(x, y)) ChangeTile(x, y, p.tile);
    }
}

// A step through the endless dungeon, worked out before the refusals and
// made only once the player really goes.
struct EndlessStep {
    // The value Player.pcil takes when the step is made; 0 or less means the ascent has left the
    // endless dungeon.
    int depth = 0;
    bool reachesBottom = false;
};

// The descent and ascent of the endless dungeon; false when the level is not
// part of it. Changes nothing but the target.
bool EndlessTarget(bool down, int& level, int& branch, EndlessStep& step) {
    // On false the caller's level and branch stay the links of the stairs, which the caller then
    // tests for negative values.
    const int type = CurrentLevelType();
    if (type != kLevelTypeEndlessCaves && type != kLevelTypeEndlessSpecial) return false;
    if (down) {
        // The special level is offered on one descent from this depth. Once TakeEndlessStep has
        // set the flag, the same stairs lead on into ordinary endless caves.
        if (Player.pcil == kEndlessBottomDepth && EndlessBottomReached() == 0) {
            step.depth = kEndlessBottomDepth + 1;
            step.reachesBottom = true;
            level = kEndlessSpecialLevel;
            branch = kBranchWilderness;
        } else {
            // From depth 4 the way leads to 5. The lower bound makes 1 of anything that would come
            // out at zero or below.
            step.depth = std::max(1, Player.pcil + 1);
            level = kEndlessCavesLevel;
            branch = kBranchWilderness;
        }
    } else {
        step.depth = Player.pcil - 1;
        // From depth 5 the hero climbs to 4 and stays in the caves; from depth 1 he reaches 0 and
        // comes out on the overland map.
        if (step.depth > 0) {
            level = kEndlessCavesLevel;
            branch = kBranchWilderness;
        } else {
            level = kWildernessLevel;
            branch = kWildernessBranch;
        }
    }
    return true;
}

// Must come before the level change, so that the new level is built with the new depth already in
// the player record. The maximum in pcmil does not drop on the way up: after depth 8 and a climb
// to 7 it is still 8.
void TakeEndlessStep(const EndlessStep& step) {
    Player.pcil = step.depth;
    Player.pcmil = std::max(Player.pcmil, Player.pcil);
    if (step.reachesBottom) EndlessBottomReached() = 1;
}

// The guards of the elder's stairs; true when one of them turns the player back.
bool ElderStairsBarred() {
    // Blindness changes the wording alone. The three guards are asked in a fixed order, and the
    // first one not satisfied turns the hero back, so he learns of the next one only after dealing
    // with it.
    const bool blind = IsBlind();
    if (!ElderPassageGranted()) {
        PrintMessage(blind ? "A mysterious force bars your way."
                           : "The ghost of a dwarf materialises and bars your way.");
        return true;
    }
    // Wearing the orb lets him pass here without setting FirePassageOpened, so it is needed again
    // each time until FireWallHolds has put the fire out.
    if (!IsTypeWorn(kItemOrbOfFire) && FirePassageOpened() == 0) {
        PrintMessage(blind ? "A wall of heat bars your way."
                           : "A fire spirit bars your way with a wall of heat.");
        return true;
    }
    if (EternalGuardianAppeased() == 0) {
        PrintMessage(blind ? "Something pushes you back."
                           : "The figure of an ancient knight bars your way.");
        return true;
    }
    return false;
}

// The wall of fire on the up stairs of main level 27; true when it holds the
// player back. Carrying the orb of elemental fire puts it out for good.
bool FireWallHolds() {
    if (Player.mdl != kFireWallLevel || Player.sdl != kBranchMain || FirePassageOpened() != 0) return false;
    if (IsTypeWorn(kItemOrbOfFire)) {
        PrintYouMessage("walk through the fire.");
        MorePrompt();
        PrintMessage("The flame flares up and dies.");
        // This also satisfies the fire spirit in ElderStairsBarred. AscendCommand tests the burden
        // afterwards, so the fire stays out even when the hero then proves too loaded to climb.
        FirePassageOpened() = 1;
        return false;
    }
    // Resistance or immunity changes the message and nothing else; the hero is held back either
    // way.
    if (HasProperty(kResistFire) || HasProperty(kImmuneFire)) {
        PrintMessage("The flame is too hot, even for you.");
    } else {
        PrintMessage("The flame is too hot.");
    }
    return true;
}

// A single death of one lawful type is enough. It goes by the alignment of the type, not by how an
// individual monster felt about the hero.
bool LawfulMonsterEverDied() {
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type)
        if (MonsterTypeAlignment(type) == kAlignmentLawful && DeathsOfType(type) > 0) return true;
    return false;
}

// The reward of a crowned lawful champion who arrives at the bottom of the
// dungeon with clean hands; given once a game.
void GiveChampionReward() {
    // Needs a crowned, presently lawful hero above experience level 20, so 21 is the first that
    // qualifies.
    if (!Player.Crowned || AlignmentBand() != kAlignmentLawful || Player.pcl <= 20) return;
    // The type is that of the level just reached, which is why DescendCommand calls this after the
    // change and not before.
    if (CurrentLevelType() != kLevelTypeGreatVault || ChampionRewardGiven() != 0 || Player.BadDeedDone != 0) return;
    if (LawfulMonsterEverDied()) return;
    PrintMessage("A dim light surrounds you.");
    PrintMessage("You hear a voice:");
    PrintMessage("\"Champion, you have reached your goal!\"");
    MorePrompt();
    PrintMessage("\"I shall prepare you for the last battle.\"");
    MorePrompt();
    PrintMessage("Something lies before you.");
    // Set before the gift is made, so the reward counts as given even when CreateMarkedItem yields
    // nothing.
    ChampionRewardGiven() = 1;
    if (Item* gift = CreateMarkedItem(kItemPlatinumGirdle)) PlaceItemAt(Player.pcx, Player.pcy, gift);
}

// The tree cave's way out is a hollow in an oak; returns whether the player fits.
bool FitsThroughOak() {
    // Used in both directions, on entering from the dark clearing and on climbing out of the tree
    // cave. Every test must pass and the first that fails gives its reason; a carried weight of
    // 160 still passes the third.
    if (!HasCorruption(kCorruptionVeryThin)) {
        PrintYouMessage("are not thin enough to squeeze into the hollow.");
        return false;
    }
    if (BurdenState() != 0) {
        PrintYouMessage("are too loaded to squeeze into the hollow.");
        return false;
    }
    if (CarriedWeight() > 160) {
        PrintYouMessage("carry too much to squeeze into the hollow.");
        return false;
    }
    if (PlayerBodyWeight(1) > 10) {
        PrintYouMessage("are still not thin enough to squeeze into the hollow.");
        return false;
    }
    return true;
}

// The overland tile a player arrives on when climbing out of the level left.
int OverlandArrivalTile() {
    // Reads the level being left, so it must be called before mdl and sdl change. It is the
    // counterpart of the tile table in EnterWildernessLocation: the tiny ladder leads into level
    // 18 of the side branch, and that level leads back to the tiny ladder. A new entrance reached
    // by up stairs needs a line in both.
    const int type = CurrentLevelType();
    const int level = Player.mdl;
    const int branch = Player.sdl;
    if (type == kLevelTypeUnderwaterCave) return kTileUnderwaterCave;
    if (level == 42 && branch == kBranchSide) return kTileSparklingCave;
    if (type == kLevelTypeVillageCavesFirst) return kTileOldHillStairs;
    if (level == 18 && branch == kBranchSide) return kTileTinyLadder;
    if (type == kLevelTypeGremlinCave) return kTileCreepyTunnel;
    if (type == kLevelTypeLongTunnel) return kTileLongTunnel;
    if (type == kLevelTypeSmallCave) return kTileSmallCave;
    if (type == kLevelTypeMineFirst) return kTileDeepShaft;
    if (type == MineType(5)) return kTileLongStaircase;
    if (type == kLevelTypeAncientLibrary) return kTileLibrary;
    if (type == kLevelTypeEndlessCaves) return kTileDistortedCave;
    if (type == kLevelTypeTreeCave) return kTileDarkClearing;
    if (type == kLevelTypeCreepyCaveFirst) return kTileCreepyCave;
    if (level == kDustyCaveLevel && branch == kBranchWilderness) return kTileBoringCave;
    if (level == 15 && branch == kBranchSide) return kTileInconspicuousCave;
    if (level == 23 && branch == kBranchSide) return kTileMountainCave;
    // Levels not named above come out at the deep tunnel, the entrance of the main dungeon.
    return kTileDeepTunnel;
}

}  // namespace

bool ChangeLevel(int level, int branch, const Arrival& arrival, int gather) {
    return ChangeLevelPrepared(level, branch, arrival, gather, Preparation{}, 0);
}

// Gathers no followers. When the level left cannot be filed, the hero stays on it and his move
// count is not touched.
void EnterEncounterMap() {
    if (ChangeLevel(kEncounterLevel, kEncounterBranch, Arrival{}, 0)) Player.pcmovl = 0;
}

// Expects mdl and sdl to name the new level already. Followers are placed before the level is
// populated, so their squares are taken when its own monsters are made.
void BuildEnteredLevel(const Arrival& arrival) {
    BuildLevel();
    const int type = CurrentLevelType();
    if (type != kLevelTypeIceCorridors && type != kLevelTypeWilderness) PlaceFollowers(arrival);
    // A level whose builder made its people already is not filled again.
    if (!BuilderPopulatesLevel(type)) PopulateLevel(CurrentDepth());
}

// Expects the new level whole in memory and mdl and sdl switched. The square is settled first,
// then cleared of monsters, and only then are sight, messages and automatic pickup run from it.
void ArriveOnLevel(const Arrival& arrival) {
    // The last square belonged to another map; -1 marks that there is none on this one.
    Player.PreviousX = -1;
    Player.PreviousY = -1;
    const int type = CurrentLevelType();
    if (arrival.kind == ArrivalKind::ByLevelType) {
        if (type == MineType(7) || type == kLevelTypeKharvosPalace) {
            PlaceAtRandomFreeSquare();
        } else if (type == kLevelTypeEncounterArea) {
            // The hero starts in the middle, at column 40 of a map 80 wide. Unless a road runs
            // there, the square becomes grass so that he can stand on it.
            Player.pcx = MapWidth() / 2;
            Player.pcy = MapHeight() / 2;
            if (TileAt(Player.pcx, Player.pcy) != kTileRoad) PlaceTile(Player.pcx, Player.pcy, kTileGrass);
        }
    } else if (arrival.kind != ArrivalKind::StayOnSquare) {
        // The overland map is entered on a tile, every other level on a stairs feature.
        int x = -1;
        int y = -1;
        if (type == kLevelTypeWilderness) {
            FindTile(arrival.code, x, y);
        } else {
            FindFeature(arrival.code, x, y);
        }
        // Coordinates still at -1 mean that the tile or feature was not found. The hero then keeps
        // the square PrepareArrival gave him.
        if (x >= 0 && y >= 0) {
            Player.pcx = x;
            Player.pcy = y;
        }
    }
    // However the square was chosen, the player never arrives inside rock: a
    // place laid without the square meant for him (rooms standing in for its
    // own map, no stairs of the kind he came by) takes him to a free square.
    if (!IsPassable(Player.pcx, Player.pcy)) PlaceAtRandomFreeSquare();
    ClearArrivalSquare();
    UpdateFieldOfView();
    if (type == kLevelTypeWilderness) RevealOnOverland(TakePlacesToMarkOnArrival());
    ForceFullSightRedraw();
    RestoreScreenAfterMenu();
    UpdateFieldOfView();
    ShowLevelFeeling();
    ShowWeatherOnArrival();
    Player.ArrivalX = Player.pcx;
    Player.ArrivalY = Player.pcy;
    // Endless caves and encounter areas stay unmarked, so ChangeLevelPrepared builds them at each
    // entry. The special level at the endless bottom is marked here and unmarked again by
    // LeaveLevelMessages.
    if (type != kLevelTypeEndlessCaves && type != kLevelTypeEncounterArea)
        Player.LevelVisited[Player.mdl][Player.sdl] = 1;
    AutoPickup();
}

void DescendCommand() {
    // On the overland map going down means entering the place underfoot, so no stairs are needed.
    if (OnOverland()) {
        EnterWildernessLocation();
        return;
    }
    const int feature = FeatureAt(Player.pcx, Player.pcy);
    if (feature != kFeatureStairsDown && feature != kFeatureStairsDown2) {
        PrintYouMessage(IsBlind() ? "feel no stairs leading down here."
                                  : "see no stairs leading down here.");
        Player.ActionTookTime = 0;
        return;
    }
    // k picks one of the level's two pairs of links, and further down the matching stairs to
    // arrive on: the second down stairs end at the second up stairs.
    const int k = feature == kFeatureStairsDown ? 0 : 1;
    int level = DownLinkLevel(k);
    int branch = DownLinkBranch(k);
    const int type = CurrentLevelType();
    EndlessStep endless;
    const bool inEndless = EndlessTarget(true, level, branch, endless);
    // In the endless dungeon the target was computed, so the negative links of its stairs do not
    // matter there.
    if (!inEndless && (level < 0 || branch < 0)) {
        PrintMessage("These stairs lead nowhere.");
        Player.ActionTookTime = 0;
        return;
    }
    // The refusals above set ActionTookTime to 0, so a mistaken key costs nothing. From here on a
    // refusal leaves it alone.
    if (HostileMonsterAdjacent(level, branch)) {
        PrintYouMessage("cannot go down while you are being attacked.");
        return;
    }
    if (type == kLevelTypeStonePortal && !ElderPassageGranted()) {
        PrintMessage("A stone portal of dwarven make blocks the way.");
        return;
    }
    // Experience level 30 still gets down; from 31 on the slab is in place.
    if (type == kLevelTypeDeadCity && Player.pcl > 30) {
        PrintMessage("An immovable stone slab covers the stairs.");
        return;
    }
    if (type == kLevelTypeBlackSmithCaves && ElderStairsBarred()) return;
    // The endless dungeon is rebuilt at every depth.
    if (inEndless) TakeEndlessStep(endless);
    const int burden = BurdenState();
    // A burden above 3 makes the fall certain. At 3 it depends on dexterity: with 30, the rolls 31
    // to 99 out of 0 to 99 fail, 69 in 100. At 2 it is one chance in 200.
    const bool falls = burden > 3 || (burden == 3 && Random(100) > EffectiveAttribute(kDexterity)) ||
                       (burden == 2 && Random(200) == 0);
    if (falls) {
        PrintYouMessage("fall down the stairs!");
        // Set before the damage, so that a deadly fall is reported with this cause.
        SetDeathCause("broke %s neck on the narrow stairs", PossessivePronoun());
        HurtPlayer(RollDice("2d6"));
    } else {
        PrintYouMessage("go down the stairs.");
    }
    MorePrompt();
    ResetSkipMore();
    // A hero killed by the fall must not go on to the next level; nothing has been filed or
    // switched yet.
    if (HeroIsDead()) return;
    Arrival arrival = ArriveOnFeature(k == 0 ? kFeatureStairsUp : kFeatureStairsUp2);
    int tunnel = 0;
    // Some places stand above the overland map, so their way out is a flight of down stairs. The
    // overland map has no stairs features, and the arrival is given as a tile instead.
    if (level == kWildernessLevel && branch == kWildernessBranch) {
        switch (type) {
            case kLevelTypeTowerFirstFloor: arrival = ArriveOnTile(kTileFireTower); break;
            case kLevelTypePyramidFirst: arrival = ArriveOnTile(kTilePyramid); break;
            case kLevelTypeMountainVillage:
                arrival = ArriveOnTile(kTileInconspicuousTunnel);
                tunnel = 1;
                break;
            default: FatalError("A strange place leads to the overland map (level type %d).", type);
        }
    }
    if (!ChangeLevelPrepared(level, branch, arrival, 1, Preparation{}, tunnel)) return;
    // Comes after the change because it asks for the type of the level arrived on.
    GiveChampionReward();
    Player.pcmovl = 0;
}

void AscendCommand() {
    const int feature = FeatureAt(Player.pcx, Player.pcy);
    if (feature != kFeatureStairsUp && feature != kFeatureStairsUp2) {
        PrintYouMessage(IsBlind() ? "feel no stairs leading up here."
                                  : "see no stairs leading up here.");
        Player.ActionTookTime = 0;
        return;
    }
    const int k = feature == kFeatureStairsUp ? 0 : 1;
    int level = UpLinkLevel(k);
    int branch = UpLinkBranch(k);
    const int type = CurrentLevelType();
    EndlessStep endless;
    const bool inEndless = EndlessTarget(false, level, branch, endless);
    if (!inEndless && (level < 0 || branch < 0)) {
        PrintMessage("These stairs lead nowhere.");
        Player.ActionTookTime = 0;
        return;
    }
    if (HostileMonsterAdjacent(level, branch)) {
        PrintYouMessage("cannot go up while you are being attacked.");
        return;
    }
    // Tested before the burden, since wearing the orb here can change the passage for good.
    if (FireWallHolds()) return;
    if (type == kLevelTypeTreeCave && !FitsThroughOak()) return;
    // The same burden does not stop a hero going down; there it makes him fall.
    if (BurdenState() > 3) {
        PrintYouMessage("carry too much to climb the stairs.");
        return;
    }
    if (inEndless) TakeEndlessStep(endless);
    PrintYouMessage("go up the stairs.");
    MorePrompt();
    ResetSkipMore();
    const bool toOverland = level == kWildernessLevel && branch == kWildernessBranch;
    // Both forms are worked out from the level being left, so this has to stand before the change.
    const Arrival arrival = toOverland ? ArriveOnTile(OverlandArrivalTile())
                                       : ArriveOnFeature(k == 0 ? kFeatureStairsDown : kFeatureStairsDown2);
    // Followers are gathered with the target as the current level, so their
    // rules look at where they are going.
    const int oldLevel = Player.mdl;
    const int oldBranch = Player.sdl;
    if (LevelRecordAt(level, branch).linfo != kLevelTypeIceCorridors) {
        Player.mdl = level;
        Player.sdl = branch;
        GatherFollowers();
        // Put back before the change. Otherwise ChangeLevelPrepared would file the old level under
        // the target's name.
        Player.mdl = oldLevel;
        Player.sdl = oldBranch;
    }
    if (!ChangeLevelPrepared(level, branch, arrival, 0, Preparation{}, 0)) return;
    const int newType = CurrentLevelType();
    // Once the world is saved, the feature under the hero becomes up stairs, so the way he came by
    // no longer leads down.
    if (newType == kLevelTypeElementalGuardians && Player.WorldSaved) {
        UpdateFieldOfView();
        if (IsInView(Player.pcx, Player.pcy)) {
            PrintMessage("Suddenly the stairs change and lead up again!");
        } else {
            PrintYouMessage("feel the steps move beneath you.");
        }
        PlaceFeature(Player.pcx, Player.pcy, kFeatureStairsUp);
    }
    Player.pcmovl = 0;
    // ChangeLevelPrepared places no followers on the overland map, so those gathered for the climb
    // are dismissed here.
    if (newType == kLevelTypeWilderness) DismissFollowers();
    if (newType == kLevelTypePyramidLast) ShiftStairsAway();
}

// One dangerous monster anywhere on the map is enough to refuse, whether or not it is near or in
// sight. ReturnToWilderness makes its own test for attackers beside the hero afterwards.
void LeaveEncounterArea() {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            const Monster* m = MonsterMapAt(x, y);
            if (m == nullptr) continue;
            // Aggravated, standard, slightly aggravated and ambushing monsters
            // are a danger; the others only when they are after the player.
            const bool hostileAttitude = m->attitude == kAttitudeAggravated || m->attitude == kAttitudeStandard ||
                                         m->attitude == kAttitudeSlightlyAggravated ||
                                         m->attitude == kAttitudeAmbushing;
            const bool afterPlayer = (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer) ||
                                     (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer);
            if (hostileAttitude || afterPlayer) {
                PrintMessage("That is impossible while potentially dangerous monsters are near.");
                Player.ActionTookTime = 0;
                return;
            }
        }
    ReturnToWilderness();
}

void EnterWildernessLocation() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    // Kept because the distorted cave sets pcil before the change, and a change that fails has to
    // restore it.
    const int32_t endlessDepth = Player.pcil;
    const int tile = TileAt(x, y);
    const bool mummyKingDead = DeathsOfType(kMonsterMummyKing) > 0;
    // The gift is required in any case. Beyond that, experience level 16 gets in, while 17 needs
    // the mummy king dead.
    if (tile == kTilePyramid && !(Player.GiftItemGiven && (Player.pcl <= 16 || mummyKingDead))) {
        PrintYouMessage("do not know how to get in.");
        Player.ActionTookTime = 0;
        return;
    }
    // The gate is a feature and goes before the tile beneath it. This path returns at once and
    // does not reach NoteLevelEntered.
    if (FeatureAt(x, y) == kFeatureChaosGate) {
        ChangeLevelPrepared(17, kBranchSide, Arrival{}, 0, Preparation{}, 0);
        return;
    }
    int level = -1;
    // The default for the cases below; those leading to another branch set it themselves.
    int branch = 1;
    Arrival arrival;
    Preparation prep;
    switch (tile) {
        case kTileWater:
            PrintYouMessage("see nothing special.");
            Player.ActionTookTime = 0;
            return;
        case kTileMapEdge:
            // On the overland map itself this ends the journey: ReturnToWilderness finds the
            // wilderness type and sets the way-home game end code.
            ReturnToWilderness();
            return;
        case kTileVillage:
            // Squares of a fixed map count from its corner, centred on the screen.
            level = 5;
            prep = {PrepareVillageGate, MapOriginX() + 19, MapOriginY() + 3};
            break;
        case kTileDeepTunnel: level = 1; branch = 0; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileUnderwaterCave: level = 6; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileGnomeGraveyard: level = 7; prep.kind = PrepareFirstFreeSquare; break;
        case kTileOldHillStairs: level = 9; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileTinyLadder: level = 18; branch = 2; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileCreepyTunnel: level = 17; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileLongTunnel: level = 18; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTilePark: level = 20; prep.kind = PrepareFirstFreeSquare; break;
        case kTileDistortedClearing: level = 21; prep.kind = PrepareFirstFreeSquare; break;
        case kTileBanditTown: level = 22; prep.kind = PrepareFirstFreeSquare; break;
        // The tower, like the pyramid, is entered from below, so its entrance is the down stairs
        // that DescendCommand leads out by.
        case kTileFireTower: level = 23; arrival = ArriveOnFeature(kFeatureStairsDown); break;
        case kTileHut: level = 27; break;
        case kTileSmallCave: level = 28; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTilePyramid: level = 30; arrival = ArriveOnFeature(kFeatureStairsDown); break;
        case kTileDeepShaft:
            // A result of 0 means the hero stayed above. Otherwise he has reached the bottom,
            // climbing or falling, with the injuries already dealt, and only the level change
            // remains.
            if (!DescendShaft()) return;
            level = 40;
            break;
        case kTileLibrary: level = 43; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileLongStaircase: level = 38; arrival = ArriveOnFeature(kFeatureStairsUp2); break;
        // The depth must be set before the change, as the first cave is built from it.
        case kTileDistortedCave: level = 44; arrival = ArriveOnFeature(kFeatureStairsUp); Player.pcil = 1; break;
        case kTileClearing: level = 29; prep.kind = PrepareFirstFreeSquare; break;
        case kTileStoneCircle:
            if (!IsStoneCirclePortalOpen()) {
                PrintMessage("Where do you want to go in?");
                Player.ActionTookTime = 0;
                return;
            }
            PrintYouMessage("enter the shimmering portal.");
            level = 47;
            prep = {PrepareFixedSquare, MapOriginX() + 3, MapOriginY() + 9};
            break;
        case kTileDarkClearing:
            if (!FitsThroughOak()) return;
            level = 46;
            arrival = ArriveOnFeature(kFeatureStairsUp);
            break;
        case kTileBoringCave: level = 49; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileCreepyCave: level = 1; branch = 2; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileInconspicuousCave: level = 15; branch = 2; arrival = ArriveOnFeature(kFeatureStairsUp2); break;
        case kTileFortressVillage: level = 16; branch = 2; prep.kind = PrepareFirstFreeSquare; break;
        // A second way into the same level as the fortress village, arriving at its second down
        // stairs. The tile is put on the map by ChangeLevelPrepared when the hero leaves the
        // village by its stairs.
        case kTileInconspicuousTunnel: level = 16; branch = 2; arrival = ArriveOnFeature(kFeatureStairsDown2); break;
        case kTileMountainCave: level = 23; branch = 2; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileSparklingCave: level = 42; branch = 2; arrival = ArriveOnFeature(kFeatureStairsUp); break;
        case kTileRuins: {
            if (IsBlind()) {
                PrintYouMessage("wander through the ruins and find nothing.");
                return;
            }
            const bool cityVisited = Player.LevelVisited[kDeadCityLevel][kBranchMazes] != 0;
            if (!cityVisited) {
                PrintMessage("Something watches you from the ruins.");
                MorePrompt();
            }
            // Up to level 21 the hero flees on every attempt; from 22 he may enter, and the
            // introduction is told only until the city has been visited.
            if (Player.pcl <= 21) {
                PrintMessage("It is huge and smells foul; horns crown its head, and its eyes are cunning.");
                MorePrompt();
                PrintYouMessage("flee in terror.");
                return;
            }
            if (!cityVisited) {
                PrintMessage("It vanishes into the ruins.");
                MorePrompt();
                PrintMessage("Something waits for you there.");
                MorePrompt();
            }
            level = kDeadCityLevel;
            branch = kBranchMazes;
            prep = {PrepareFixedSquare, MapOriginX() + 73, MapOriginY() + 1};
            break;
        }
        case kTileSwamp: case kTileRoughGround: case kTileRockyGround: case kTileForest: case kTilePlain:
        case kTileRoad: case kTileMountains: case kTileHighCliffs: case kTileVolcano: case kTileHills:
        case kTileOverlandSwamp: case kTileGrass: case kTileBridge: case kTileIce:
            // Ordinary terrain leads to no fixed place; going down there starts an encounter
            // instead.
            StartFixedEncounter();
            return;
        default:
            PrintMessage("There is nothing here to enter.");
            Player.ActionTookTime = 0;
            return;
    }
    if (!ChangeLevelPrepared(level, branch, arrival, 0, prep, 0)) {
        Player.pcil = endlessDepth;
        return;
    }
    NoteLevelEntered(CurrentLevelType());
}

// Leaves those places that are quitted without stairs, each returning to the tile it was entered
// by. A type not listed is refused at no cost in time.
void ReturnToWilderness() {
    const int type = CurrentLevelType();
    Arrival arrival;
    switch (type) {
        case kLevelTypeWilderness: Player.GameEndCode = kGameEndWayHome; return;
        case kLevelTypeVillage: arrival = ArriveOnTile(kTileVillage); break;
        case kLevelTypeGnomishGraveyard: arrival = ArriveOnTile(kTileGnomeGraveyard); break;
        case kLevelTypePark: arrival = ArriveOnTile(kTilePark); break;
        case kLevelTypeDistortedClearing: arrival = ArriveOnTile(kTileDistortedClearing); break;
        case kLevelTypeBanditTown: arrival = ArriveOnTile(kTileBanditTown); break;
        case kLevelTypeHermitClearing: arrival = ArriveOnTile(kTileHut); break;
        case kLevelTypeClearing: arrival = ArriveOnTile(kTileClearing); break;
        case kLevelTypeEncounterArea: arrival = StayOnArrivalSquare(); break;
        case kLevelTypeChaosDragonRealm: arrival = ArriveOnTile(kTileStoneCircle); break;
        case kLevelTypeMountainVillage: arrival = ArriveOnTile(kTileFortressVillage); break;
        case kLevelTypeDeadCity: arrival = ArriveOnTile(kTileRuins); break;
        default:
            PrintMessage("That is not possible yet.");
            Player.ActionTookTime = 0;
            return;
    }
    if (HostileMonsterAdjacent(kWildernessLevel, kWildernessBranch)) {
        PrintYouMessage("cannot leave while you are being attacked.");
        return;
    }
    Preparation prep;
    // An encounter can happen on any terrain, so there is no tile to search for. The remembered
    // overland square is set by PrepareArrival, and the arrival kind keeps the hero on it.
    if (type == kLevelTypeEncounterArea) prep = {PrepareFixedSquare, Player.OverlandReturnX, Player.OverlandReturnY};
    const int32_t movesOnLevel = Player.pcmovl;
    // Cleared before the change so that ShowWeatherOnArrival describes the weather. If the level
    // left cannot be filed, the old count is put back.
    Player.pcmovl = 0;
    if (!ChangeLevelPrepared(kWildernessLevel, kWildernessBranch, arrival, 1, prep, 0)) {
        Player.pcmovl = movesOnLevel;
        return;
    }
    // Has to follow the change, since it alters tiles of the overland map, which must be the level
    // in memory.
    RevealOnOverland(TakePlacesToMarkOnReturn());
}

// Returns 1 when the hero reaches the bottom, by climbing or by falling, and 0 when he stays
// above. Declining the question costs no time; failing one of the requirements does not reset it.
int DescendShaft() {
    PrintMessage("The shaft is very deep.");
    if (!AskYesNo("climb down", 0)) {
        Player.ActionTookTime = 0;
        return 0;
    }
    if (Player.pcl <= 17) {
        PrintYouMessage("lack the confidence to climb down.");
        return 0;
    }
    // Low willpower stops the hero only when his perception is above 5; with 5 or less he goes on
    // to the skill test.
    if (EffectiveAttribute(kWillpower) <= 19 && EffectiveAttribute(kPerception) > 5) {
        PrintYouMessage("cannot make yourself do it.");
        return 0;
    }
    if (SkillValue(kSkillClimbing) <= 99) {
        PrintYouMessage("lack the skill to climb down.");
        return 0;
    }
    int slot = -1;
    // The climbing kit helps only when it is worn in the backpack slot.
    const bool gear = FindBestWornItemOfType(kItemClimbingKit, slot) != nullptr && slot == kSlotBackpack;
    int falls = 0;
    // All 27 checks are made even after a failure, because their number decides the damage. Each
    // passes if one of four rolls succeeds, tried in turn; the willpower roll alone gives a
    // willpower of 25 a chance of 25 in 100, and the kit adds one in four.
    for (int check = 0; check < 27; ++check) {
        const bool ok = SkillCheckAgainst(kSkillClimbing, 200) ||
                        Random(100) + 1 <= EffectiveAttribute(kWillpower) ||
                        SkillCheckAgainst(kSkillCourage, 1000) || (gear && Random(4) == 0);
        if (ok) {
            AddSkillTraining(kSkillClimbing, RollDice("1d4"));
        } else {
            ++falls;
        }
    }
    // A single failed check already turns the climb into a fall.
    if (falls == 0) {
        PrintMessage("After a long descent you reach the bottom of the deep shaft.");
        MorePrompt();
        for (int k = 0; k < 10; ++k) AdvanceGameClock(1);
        for (int a : {kStrength, kToughness, kDexterity, kPerception}) AddAttributeTrainingBy(a, 2000);
        return 1;
    }
    PrintYouMessage("lose your grip!");
    MorePrompt();
    PrintYouMessage("fall...");
    MorePrompt();
    // Goes by the failures before any softening: 11 lasts very long, 10 long, and 5 or fewer get
    // no message.
    if (falls > 18) {
        PrintMessage("It lasts almost forever...");
    } else if (falls > 10) {
        PrintMessage("It lasts very long...");
    } else if (falls > 5) {
        PrintMessage("It lasts long...");
    }
    const bool soft = HasCorruption(kCorruptionVeryLight);
    PrintMessage(soft ? "Thud." : "CRASH!");
    PrintYouMessage("reach the bottom.");
    // Whole division with a minimum of one: 12 failures become 2, and 3 would become 0 but count
    // as 1.
    if (soft) falls = std::max(1, falls / 5);
    SetDeathCause("died from a fall into a deep shaft");
    // One hit for each failure, 3 to 10 points apiece: 12 failures cost 36 to 120, or 6 to 20 once
    // softened to 2. The carried items suffer with every hit.
    for (int k = 0; k < falls; ++k) {
        HurtPlayer(RollDice("1d8+2"));
        DamageCarriedItems(Element::Crushing, 200);
    }
    KillFallingFollowers();
    MorePrompt();
    return 1;
}

// Stands in for the filing of a level that is not kept, while mdl and sdl still name it. Besides
// the messages, it moves monsters and artifacts out of the level.
void LeaveLevelMessages() {
    // A level that is not filed is gone once the player leaves it: the
    // friendly monsters on it travel on, and no artifact may vanish with it.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            Monster* m = MonsterMapAt(x, y);
            if (m == nullptr || (m->attitude != kAttitudePeaceful && m->attitude != kAttitudeCompanion)) continue;
            if (IsMonsterVisible(m)) {
                PrintYouMessage("leave %s behind.", MonsterName(m));
                MorePrompt();
            }
            // The monster must leave the speed list, the map and the count before it joins the
            // travellers, so that it does not belong to both at once.
            RemoveFromSpeedList(m);
            ClearMonsterMapAt(x, y);
            m->x = -1;
            m->y = -1;
            DecrementMonsterCount();
            AddTraveller(m);
        }
    bool intoBackpack = false;
    bool released = false;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            std::vector<Item*> stack;
            // The list begins with a head that holds no item, so the walk starts at the node after
            // it. The pointers are copied out first because items may be deleted below.
            for (ItemListNode* n = HasItemsAt(x, y) ? ItemsAt(x, y)->next : nullptr; n != nullptr; n = n->next)
                stack.push_back(n->item);
            // From the last of the stack to the first; each step takes away at
            // most the item it looks at, so the others stay valid.
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                Item* item = *it;
                // Ordinary items perish with the level. An artifact has one of three fates: a
                // piece of chaos regalia is lost, an available type is released, and the rest go
                // into the backpack.
                if (!IsArtifact(item)) continue;
                if (IsChaosRegalia(item->id)) {
                    PrintYouMessage("have lost an inherent part of chaos.");
                    MorePrompt();
                    PrintMessage("This is forever.");
                    MorePrompt();
                } else if (IsAvailableArtifactType(item->id)) {
                    ReleaseArtifactType(item->id);
                    released = true;
                } else {
                    // Copied before the deletion, since the original must not be used after
                    // DeleteItemAt.
                    Item* taken = CopyItem(item);
                    DeleteItemAt(x, y, item);
                    AddItemToBackpack(taken);
                    intoBackpack = true;
                }
            }
        }
    // Flags rather than messages in the loop, so that each line appears once however many
    // artifacts were affected.
    if (intoBackpack) PrintYouMessage("feel your backpack suddenly getting heavier.");
    if (released) PrintYouMessage("feel foolish.");
    if (CurrentLevelType() == kLevelTypeEndlessSpecial) {
        PrintYouMessage("will never find this place again.");
        PrintMessage("This is forever.");
    }
    // Makes the next entry build the level instead of looking for a file that was not written.
    Player.LevelVisited[Player.mdl][Player.sdl] = 0;
}

// Moves the down stairs the hero has just climbed to a distant corridor square. The amulet, worn
// at the neck, prevents it.
void ShiftStairsAway() {
    if (TypeAtBodyPart(kSlotNeck) == kItemAmuletOfTheFixedWay) return;
    UpdateFieldOfView();
    RestoreScreenAfterMenu();
    // A target is a corridor square without a feature, at least 10 away from the hero, so the
    // stairs he stands on cannot be chosen.
    auto fits = [](int x, int y) {
        return TileAt(x, y) == kTileCorridor && FeatureAt(x, y) == kFeatureNone &&
               Distance(x, y, Player.pcx, Player.pcy) >= 10;
    };
    int nx = -1;
    int ny = -1;
    // A negative nx means nothing found yet, and it stops the random search and the scan after it
    // alike at the first fit.
    for (int k = 0; k < RandomSearchTries && nx < 0; ++k) {
        const int x = Random(MapWidth());
        const int y = Random(MapHeight());
        if (fits(x, y)) {
            nx = x;
            ny = y;
        }
    }
    for (int x = 0; x < MapWidth() && nx < 0; ++x)
        for (int y = 0; y < MapHeight() && nx < 0; ++y)
            if (fits(x, y)) {
                nx = x;
                ny = y;
            }
    // A level without such a square keeps its stairs where they are.
    if (nx < 0) return;
    if (IsInView(Player.pcx, Player.pcy)) {
        PrintMessage("A stone slab closes the stairs under you!");
    } else {
        PrintYouMessage("feel something move underfoot.");
    }
    // The opening is noticed only where the square is in view and no monster or item covers it.
    if (IsInView(nx, ny) && MonsterIdAt(nx, ny) < 0 && !HasItemsAt(nx, ny)) {
        PrintMessage("At the other end of the hall a part of the floor slides away.");
    }
    // The new square is known by now, so the old stairs are not removed without a replacement.
    PlaceFeature(Player.pcx, Player.pcy, kFeatureNone);
    PlaceFeature(nx, ny, kFeatureStairsDown);
    DrawCell(Player.pcx, Player.pcy);
    DrawCell(nx, ny);
    MorePrompt();
}

// A move count of 0 is the sign of a fresh arrival; ReturnToWilderness clears it beforehand for
// this.
void ShowWeatherOnArrival() {
    if (CurrentLevelType() == kLevelTypeWilderness && Player.pcmovl == 0) DescribeWeather();
}

}  // namespace varn
