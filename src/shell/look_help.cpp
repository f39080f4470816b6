/*
 * Tells the player in words what stands on a map square, and runs the cursor that picks the
 * square. LookAround moves the cursor and hands each square to DescribeSquare, which chooses
 * between the monster in sight there and the feature, items or terrain. ChooseMapPosition runs a
 * similar cursor loop but gives the coordinates back to its caller. The phrase helpers return text
 * with its article, or nullptr where there is nothing to say, and LookRecallMonster keeps the id
 * of the last monster described. The help menu leads to the look and to the online manual, which
 * loops between a chapter list and the text pages.
 */
#include "shell/look_help.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/command_table.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/system.h"
#include "core/text_pages.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/item_lists.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/class_rules.h"
#include "player/player.h"
#include "player/player_services.h"
#include "player/skills.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

// Id of the monster last described, or -1 for none. A look at an empty square or at a disguised
// mimic leaves the earlier id in place, so a value here does not mean that the monster is still in
// view.
int32_t LookRecallMonster = -1;

namespace {

void ResetLookRecall() { LookRecallMonster = -1; }
// Nothing refers to this object by name: constructing it is what ties ResetLookRecall to the
// kShell stage, so it must stay although it seems idle.
const ResetRegistration kLookReset{ResetStage::kShell, "looking", ResetLookRecall};

// The position in this table is the direction number, which the cursor loops use as index into
// DirectionDx and DirectionDy. The order must therefore match those tables; swapping two entries
// would send the cursor the wrong way.
constexpr int32_t kMoveCommands[8] = {CMD_MON, CMD_MNE, CMD_MOE, CMD_MSE, CMD_MOS, CMD_MSW, CMD_MOW, CMD_MNW};
// The piety level must be above this value, so level 1 itself does not yet reveal a monster's
// alignment.
constexpr int kPaladinInsightPiety = 1;
constexpr int kManualIndent = 10;

// Returns 0 to 7 for a movement command and -1 for anything else, so callers must test the sign
// before indexing the direction tables.
int DirectionOfCommand(int32_t command) {
    for (int d = 0; d < 8; ++d)
        if (command == kMoveCommands[d]) return d;
    return -1;
}

// The command a key text is bound to, UnboundCommand when none: a key that
// is bound to nothing cancels nothing.
bool IsCommandOfKey(int32_t command, const char* keys) {
    const int32_t bound = CommandForSequence(keys);
    return bound != UnboundCommand && command == bound;
}

bool CancelsCursor(int32_t command) { return IsCommandOfKey(command, "Z") || IsCommandOfKey(command, "z"); }

// A mimic in wait shows an item where it stands.
bool DisguisedAsItem(const Monster* m) {
    // Both conditions are needed: as soon as the mimic's attitude is no longer ambushing, it is
    // described as the monster it is.
    return MonsterSpecialDefense(m, kDefenseMimic) && m->attitude == kAttitudeAmbushing;
}

// Gives nullptr both for an empty square and for a monster the player cannot see, so callers treat
// the two alike and do not betray a hidden monster.
const Monster* SeenMonsterAt(int x, int y) {
    const Monster* m = MonsterMapAt(x, y);
    if (m == nullptr || !IsInView(x, y) || IsUnseenInvisibleMonsterAt(x, y)) return nullptr;
    return m;
}

void SayThere(const char* phrase) { PrintMessage("You see %s.", phrase); }

// Returns nullptr for a tile it does not know, which TilePhrase turns into its last resort,
// "something strange".
const char* OverlandPlacePhrase(int tile) {
    switch (tile) {
        case kTileVillage: return "a village";
        case kTileDeepTunnel: return "the entrance of a deep tunnel";
        case kTileGrass: return "grassland";
        case kTileUnderwaterCave: return "the mouth of an underwater cave";
        case kTileGnomeGraveyard: return "the graveyard of the gnomes";
        case kTileOldHillStairs: return "an old stairway into the hills";
        case kTileBridge: return "a bridge";
        case kTileTinyLadder: return "a tiny ladder leading down";
        case kTileCreepyTunnel: return "a creepy tunnel";
        case kTileLongTunnel: return "a long tunnel";
        case kTilePark: return "a park";
        case kTileDistortedClearing: return "a distorted clearing";
        case kTileBanditTown: return "a town of bandits";
        case kTileFireTower: return "the tower of fire";
        case kTileHut: return "a hut";
        case kTileSmallCave: return "a small cave";
        case kTileIce: return "ice";
        case kTilePyramid: return "a pyramid";
        case kTileDeepShaft: return "a deep shaft";
        case kTileLibrary: return "an old library";
        case kTileLongStaircase: return "a long staircase";
        case kTileDistortedCave: return "a distorted cave";
        case kTileClearing: return "a clearing";
        case kTileStoneCircle: return "a circle of standing stones";
        case kTileDarkClearing: return "a dark clearing under an old oak";
        case kTileBoringCave: return "a boring cave";
        case kTileCreepyCave: return "a creepy cave";
        case kTileInconspicuousCave: return "an inconspicuous cave";
        case kTileFortressVillage: return "a fortified village";
        case kTileInconspicuousTunnel: return "an inconspicuous tunnel";
        case kTileMountainCave: return "a cave in the mountains";
        case kTileSparklingCave: return "a sparkling cave";
        case kTileRuins: return "ruins";
        default: return nullptr;
    }
}

const char* TilePhrase(int x, int y) {
    const int tile = TileAt(x, y);
    switch (tile) {
        case kTileCorridor: return "a corridor";
        case kTileRoomFloor: return "the floor";
        case kTileRock: case kTilePermanentRock: return "solid rock";
        // A secret door is called a wall like the real ones, so looking does not give it away.
        case kTileRoomWall: case kTilePermanentWall: case kTileSecretDoor: return "a wall";
        case kTileMazeWall: return "a wall of the maze";
        // The same tile serves as water and as lava; the level type alone decides which word is
        // right.
        case kTileWater: return CurrentLevelType() == kLevelTypePiranhaCave ? "lava" : "water";
        case kTileSwamp: case kTileOverlandSwamp: return "a swamp";
        case kTileRoughGround: return "rough ground";
        case kTileRockyGround: return "rocky ground";
        case kTileForest: return "a forest";
        case kTilePlain: return "a plain";
        case kTileRoad: return "a road";
        case kTileMountains: return "mountains";
        case kTileHighCliffs: return "high cliffs";
        case kTileVolcano: return "a volcano";
        case kTileHills: return "hills";
        case kTileMapEdge:
            return CurrentLevelType() == kLevelTypeChaosDragonRealm ? "the end of the world, twisting into chaos"
                                                                     : "the border of this area";
        case kTileOpenDoor: return "an open door";
        // The phrase does not tell locked or trapped doors from plain closed ones. A new door tile
        // belongs here and in the test of DescribeDoor, which otherwise stays silent about it.
        case kTileClosedDoor: case kTileLockedDoor: case kTileTrappedDoor: case kTileFoundTrapDoor:
            return "a closed door";
        case kTileBrokenDoor: return "a broken door";
        default: {
            const char* place = OverlandPlacePhrase(tile);
            return place != nullptr ? place : "something strange";
        }
    }
}

void DescribeDoor(int x, int y, bool adjacent) {
    const int tile = TileAt(x, y);
    const bool door = tile == kTileOpenDoor || tile == kTileClosedDoor || tile == kTileLockedDoor ||
                      tile == kTileTrappedDoor || tile == kTileFoundTrapDoor;
    // A broken door is not in the list above, so neither lock nor sign is mentioned for it.
    if (!door) return;
    if (adjacent) PrintMessage("It has a %s lock.", LockShapeName(DoorLockShapeAt(x, y)));
    // The sign belongs to a shop door while the shop is closed, on a level flagged as having a
    // shop. From afar it is seen hanging; reading it takes an adjacent square and a passed
    // literacy check, made anew at each look.
    if (!IsShopAt(x, y) || IsShopOpen() || (CurrentLevelRecord().LevelFlags & kLevelHasShop) == 0) return;
    PrintMessage("A sign hangs on the door.");
    if (!adjacent) return;
    if (SkillCheck(kSkillLiteracy)) {
        PrintMessage("It reads: \"Closed.\"");
    } else {
        PrintYouMessage("cannot read it.");
    }
}

const char* FeaturePhrase(int x, int y) {
    switch (FeatureAt(x, y)) {
        case kFeatureStairsDown: case kFeatureStairsDown2: return "a staircase leading down";
        case kFeatureStairsUp: case kFeatureStairsUp2: return "a staircase leading up";
        case kFeatureAltar: return "an altar";
        case kFeatureHiveHole: return "the holes of a hive";
        case kFeatureExhaustedHive: return "the empty holes of a hive";
        case kFeaturePit: return "a pit";
        case kFeatureBeehive: return "a beehive";
        case kFeatureKnownTrap: return TrapStringAt(x, y);
        case kFeatureWeb: return "a spider web";
        case kFeaturePool: return "a pool";
        case kFeatureForge: return "a forge";
        case kFeatureGrave: return "a grave";
        case kFeatureChaosGate: return "the gate to the realm of chaos";
        case kFeatureFloweringBush: return "a flowering bush";
        case kFeatureLushBush: return "a lush bush";
        case kFeatureDryBush: return "a dry bush";
        case kFeatureBush1: case kFeatureBush2: case kFeatureBush3: return "a bush";
        case kFeatureSlotMachine: case kFeatureSlotMachine2: return "a slot machine";
        case kFeatureStoneColumn: return "a stone column";
        case kFeatureClotOfFire: return "a clot of fire";
        case kFeatureWhirlwind: return "a whirlwind";
        case kFeatureSparklingPool: return "a sparkling pool";
        case kFeatureSpatialRift: return "a rift in space";
        case kFeatureLeverUp: return "a lever";
        case kFeatureLeverThrown: return "a thrown lever";
        case kFeatureTree: return "a tree";
        // A hidden trap looks like the floor around it, and a spent place of
        // nature like nothing at all.
        default: return nullptr;
    }
}

// The caller has made sure that items lie here. From a distance the text tells only one from
// several; next to the square, a single item gets its own sentence and more open a list.
void DescribeItemsAt(int x, int y, bool adjacent, bool full) {
    const int count = CountItemsAt(x, y);
    // Looking has a side effect here: unless the square lies in an open shop, the unpaid mark of
    // its items is cleared. In an open shop the marks stay. The walk starts at next because the
    // first node only heads the list.
    if (adjacent && (!IsShopAt(x, y) || !IsShopOpen())) {
        for (ItemListNode* node = ItemsAt(x, y)->next; node != nullptr; node = node->next)
            if (node->item != nullptr) node->item->unpaid = 0;
    }
    if (!adjacent) {
        PrintMessage(count > 1 ? "Several items are lying there." : "Something is lying there.");
        return;
    }
    if (count == 1) {
        const ItemListNode* first = ItemsAt(x, y)->next;
        const Item* item = first != nullptr ? first->item : nullptr;
        if (item == nullptr) return;
        PrintMessage("%s", FloorItemSentence(item, "there"));
        return;
    }
    MorePrompt();
    ChooseItemFromList(ItemsAt(x, y), "+Items lying here", kFilterAll);
    // With full at 0 the screen stays as the menu left it, and redrawing falls to the caller.
    if (full) RestoreScreenAfterMenu();
}

const char* StandingOf(const Monster* m) {
    switch (StandingTowardsHero(*m)) {
        case HeroStanding::Enemy: return "an enemy";
        case HeroStanding::Hostile: return "hostile";
        case HeroStanding::Unfriendly: return "unfriendly";
        case HeroStanding::Companion: return "your companion";
        case HeroStanding::BoundServant: return "your bound servant";
        case HeroStanding::Neutral: break;
    }
    // Neutral breaks out of the switch to reach this line, which also gives a result for a value
    // outside the listed cases.
    return "neutral";
}

const char* AlignmentWord(int band) {
    switch (band) {
        case kAlignmentChaotic: return "chaotic";
        case kAlignmentLawful: return "lawful";
        default: return "neutral";
    }
}

// Hit points above the maximum also count as unhurt, so WoundWord is asked only about values below
// it. Bleeding is tested apart from that: a monster at full hit points can be reported as unhurt
// and then as bleeding.
void DescribeWounds(const Monster* m) {
    if (m->hitPoints >= m->maxHitPoints) {
        PrintMessage("%s is unhurt.", MonsterPronounCapitalised(m));
    } else {
        PrintMessage("%s is %s.", MonsterPronounCapitalised(m), WoundWord(m->hitPoints, m->maxHitPoints));
    }
    if (m->bleeding > 0) PrintMessage("%s is bleeding.", MonsterPronounCapitalised(m));
}

// Gives exact figures where other monsters get only words, and stores the DV and PV shown in the
// monster memory. One attack reads "1 attack of 2-8 damage", three read "3 attacks of 2-8 damage".
void DescribeServant(Monster* m, bool adjacent) {
    const int dv = MonsterDV(m);
    const int pv = MonsterPV(m);
    RecordMonsterDV(m, dv);
    RecordMonsterPV(m, pv);
    const int attacks = MonsterAttackCount(m);
    PrintMessage("%s: level %d, DV %d, PV %d, hit points %d (%d), %d attack%s of %d-%d damage.", MonsterNameCapitalised(m),
                 MonsterLevel(m), dv, pv, m->hitPoints, m->maxHitPoints, attacks, attacks == 1 ? "" : "s",
                 MonsterMinDamage(m), MonsterMaxDamage(m));
    if (m->tactic == kTacticFlee) PrintMessage("%s is fleeing.", MonsterPronounCapitalised(m));
    if (adjacent) DescribeWounds(m);
}

void DescribeMonster(Monster* m, bool adjacent) {
    // This must come before everything else: the early return keeps name, standing and wounds from
    // exposing the mimic, and leaves LookRecallMonster untouched.
    if (DisguisedAsItem(m)) {
        PrintMessage("Something is lying there.");
        return;
    }
    // All three conditions must hold for the exact figures: a companion, raised as an undead
    // servant, and a necromancer as player. An undead servant that is not a companion gets the
    // ordinary description.
    if (m->attitude == kAttitudeCompanion && MonsterHasFlag(m, kMonsterUndeadServant) && Player.pcc == kNecromancer) {
        DescribeServant(m, adjacent);
    } else {
        SayThere(MonsterNameIndefinite(m));
        PrintMessage("%s is %s.", MonsterPronounCapitalised(m), StandingOf(m));
        if (m->tactic == kTacticFlee) PrintMessage("%s is fleeing.", MonsterPronounCapitalised(m));
        if (ClassRuleHolds(ClassRule::PaladinInsight) && PietyLevel() > kPaladinInsightPiety)
            PrintMessage("%s is %s.", MonsterPronounCapitalised(m), AlignmentWord(MonsterAlignment(m)));
        DescribeMonsterDanger(m);
        if (adjacent) DescribeWounds(m);
    }
    LookRecallMonster = m->id;
}

// ---- The online manual ----

struct ManualChapter {
    // Only the pointer is kept, so the text must outlive the chapter; a string literal does.
    const char* title;
    std::vector<std::string> lines;
};

// Not built yet: the manual's twenty chapters; the chooser offers only its way out.
const std::vector<ManualChapter>& ManualChapters() {
    static const std::vector<ManualChapter> chapters;
    return chapters;
}

// A negative count gives an empty string. Without the clamp, -3 cast to size_t would become a huge
// length and the string constructor would throw.
std::string Repeated(char c, int n) { return std::string(static_cast<size_t>(std::max(0, n)), c); }

// Builds a two-byte sequence, the select byte and then the colour shifted by ColourByteBase, to be
// placed inside printed text.
std::string Coloured(int colour) { return std::string(1, ColourSelectByte) + static_cast<char>(ColourByteBase + colour); }

void ManualChoice(char letter, const char* title) {
    PrintFormatted("%s%s[%s%c%s]%s %s\n", Repeated('_', kManualIndent).c_str(), Coloured(kColorBrown).c_str(),
                   Coloured(kColorYellow).c_str(), letter, Coloured(kColorBrown).c_str(), Coloured(kColorGrey).c_str(),
                   title);
}

}  // namespace

// Returns 1 when a place was chosen and 0 when cancelled. The references follow the cursor all the
// while, so after a cancel x and y hold its last position and the caller must check the result
// before using them.
int ChooseMapPosition(int& x, int& y) {
    PrintMessage("Move the cursor to the place you want and press SPACE (Z cancels).");
    x = Player.pcx;
    y = Player.pcy;
    int result = 0;
    for (;;) {
        MoveCursorToMap(x, y);
        RefreshScreen();
        const int32_t command = ReadBoundCommand(1);
        HandleTerminationRequest();
        const int d = DirectionOfCommand(command);
        if (d >= 0) {
            // Each axis is clamped by itself, so a diagonal step at the edge slides along it. On a
            // screen of 80 by 25, x stays within 0 to 79 and y within 0 to 19, which keeps the
            // cursor off the bottom five rows. The height must be at least 6, since clamp needs
            // its upper bound not below the lower.
            x = std::clamp(x + DirectionDx[d], 0, static_cast<int>(ScreenWidth) - 1);
            y = std::clamp(y + DirectionDy[d], 0, static_cast<int>(ScreenHeight) - 6);
            continue;
        }
        if (CancelsCursor(command)) break;
        // A key bound to no command makes the choice, SPACE included while it is unbound. A key
        // bound to some other command matches none of the tests, and the loop waits for the next
        // one.
        if (command == UnboundCommand) {
            result = 1;
            break;
        }
    }
    ClearMessages();
    return result;
}

void LookAround() {
    int x = Player.pcx;
    int y = Player.pcy;
    const int32_t recallLower = CommandForSequence("m");
    const int32_t recallUpper = CommandForSequence("M");
    for (;;) {
        // The prompt appears only when no message is waiting; otherwise it would follow every
        // description of the last square.
        if (!IsMessagePending()) PrintMessage("Look around: move the cursor, SPACE or Z ends the look.");
        MoveCursorToMap(x, y);
        RefreshScreen();
        const int32_t command = ReadBoundCommand(1);
        HandleTerminationRequest();
        ClearMessages();
        const int d = DirectionOfCommand(command);
        if (d >= 0) {
            const int nx = x + DirectionDx[d];
            const int ny = y + DirectionDy[d];
            // A step off the map is refused whole, not clamped axis by axis as in
            // ChooseMapPosition: at the left edge a step south-west leaves the cursor where it
            // was, and that square is described again.
            if (IsOnMap(nx, ny)) {
                x = nx;
                y = ny;
            }
        } else if ((command != UnboundCommand && (command == recallLower || command == recallUpper)) ||
                   (command == UnboundCommand && (LastKeysEqual("m") || LastKeysEqual("M")))) {
            // The recall key is recognised by its command if it is bound, else by the raw key
            // typed. This branch has to precede the one that ends the look, because an unbound m
            // also arrives as UnboundCommand and would otherwise close it.
            const Monster* m = SeenMonsterAt(x, y);
            if (m != nullptr && !DisguisedAsItem(m)) RecallMonster(m);
            continue;
        } else if (CancelsCursor(command) || command == UnboundCommand) {
            break;
        }
        // Adjacent means at most one step on both axes, diagonals and the player's own square
        // included. From (10,5), (11,6) is adjacent and (12,5) is not. Other bound commands also
        // get here and repeat the description.
        const bool adjacent = std::abs(x - Player.pcx) <= 1 && std::abs(y - Player.pcy) <= 1;
        DescribeSquare(x, y, adjacent ? 1 : 0, 1);
        const Monster* m = SeenMonsterAt(x, y);
        if (m != nullptr && !DisguisedAsItem(m)) {
            LookRecallMonster = m->id;
            PrintMessage("[M] information");
        }
    }
    ClearMessages();
}

void DescribeSquare(int x, int y, int adjacent, int full) {
    // A square needs to be either remembered or in view; when neither holds, nothing about it is
    // disclosed.
    if (!IsPlaceKnown(x, y) && !IsInView(x, y)) {
        PrintYouMessage("do not know what is there.");
        return;
    }
    // Fetched separately because SeenMonsterAt returns a const pointer, while DescribeMonster
    // needs one it may change. It may point to an unseen monster, so it is used only after the
    // test below has passed.
    Monster* m = MonsterMapAt(x, y);
    if (SeenMonsterAt(x, y) == nullptr) {
        DescribeSquareFeature(x, y);
        // Items end the description here: the terrain and the door are told only for a square
        // without items.
        if (HasItemsAt(x, y)) {
            DescribeItemsAt(x, y, adjacent != 0, full != 0);
            return;
        }
        SayThere(TilePhrase(x, y));
        DescribeDoor(x, y, adjacent != 0);
        return;
    }
    // A visible monster takes the place of items and terrain; only the feature beneath it is still
    // mentioned.
    DescribeMonster(m, adjacent != 0);
    DescribeSquareFeature(x, y);
}

void DescribeSquareFeature(int x, int y) {
    const char* phrase = FeaturePhrase(x, y);
    if (phrase != nullptr) SayThere(phrase);
}

void ShowHelpMenu() {
    ClearMessages();
    PrintMessage("Help: [E] look around, [K] the keys, [M] the online manual, [Z] leave.");
    const int key = GetKeyFromSet("EKZM ");
    ClearMessages();
    switch (key) {
        case 'E':
            LookAround();
            break;
        case 'K':
            DescribeKeyboardMapping();
            break;
        case 'M':
            ShowOnlineManual();
            // The manual clears the whole screen, so the map has to be put back afterwards; the
            // look works on the map itself and needs no such step.
            RestoreScreenAfterMenu();
            break;
        default:
            break;
    }
}

void ShowOnlineManual() {
    const std::vector<ManualChapter>& chapters = ManualChapters();
    for (;;) {
        ClearScreen();
        SetColor(kColorBrown);
        SetColourMode(IsConfigTrue("Colored_Menus"));
        // Leaves room for the title between two equal borders. At a width of 80 each has (80 - 14)
        // / 2 - 1 = 32 signs, and with the 15 characters of the title the line takes 79 columns.
        // On a very narrow screen the count goes negative and Repeated yields no border.
        const std::string border = Repeated('#', (static_cast<int>(ScreenWidth) - 14) / 2 - 1);
        PrintFormatted("%s Online Manual_%s\n", border.c_str(), border.c_str());
        // Z and space are accepted from the start, so the manual can be left even with no
        // chapters. Each chapter adds its letter: two of them make "Z AB". There may be at most
        // 25, for the next would get Z, the letter of the exit.
        std::string keys = "Z ";
        for (size_t k = 0; k < chapters.size(); ++k) {
            const char letter = static_cast<char>('A' + k);
            ManualChoice(letter, chapters[k].title);
            keys += letter;
        }
        ManualChoice('Z', "Exit Online Help");
        PrintFormatted("\n______Choose a letter:_");
        RefreshScreen();
        const int key = GetKeyFromSet(keys.c_str());
        // Must be tested before the index is computed: a space minus 'A' is -33, which as size_t
        // would reach far outside the vector. For chapters, 'C' gives index 2.
        if (key == 'Z' || key == ' ') break;
        const ManualChapter& chapter = chapters[static_cast<size_t>(key - 'A')];
        // Colour mode is switched off for the pages and set again from the configuration when the
        // loop redraws the chooser.
        SetColourMode(0);
        ShowTextPages(chapter.title, chapter.lines, 0, '#', -1, -1, 1);
    }
    // Leaving by Z or space skips the reset inside the loop, so the mode is switched off here
    // before other screens print.
    SetColourMode(0);
}

void ShowManual() { ShowOnlineManual(); }

}  // namespace varn
