/*
 * Owns the monster records and finds them in three ways: by map square, by id and by walking the
 * linked speed list. AllocateMonster links, counts and indexes a new record, PutMonsterAt gives it
 * a square, and DeleteMonster undoes all of this before freeing it, so a change to one structure
 * must keep the others in step. Followers and travellers wait in arrays of their own, apart from
 * the map and the list. A walk through the list calls RewindSpeedList, then NextInSpeedList until
 * SpeedListAtEnd, over one shared cursor. The save functions write fields in a fixed order that
 * the restore functions repeat, moving the id counter past the ids they read.
 */
#include "monsters/monster_list.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/resets.h"
#include "core/version.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_inventory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "player/player.h"
#include "core/checksum_io.h"
#include "core/record_codec.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

// AllocateMonster raises this and DeleteMonster lowers it; taking a monster off the map alone
// leaves it unchanged.
int32_t LevelMonsterCount = 0;
// The next id to give out. It starts at 1 because 0 marks a record that has no id yet.
int32_t tuid = 1;
int32_t PlayerKillsByType[NUM_MONSTER_TYPES] = {};
int32_t DeathsByType[NUM_MONSTER_TYPES] = {};
int32_t WyrmNameIndex = 0;
// A null slot is free. Only filled slots are saved and they are read back from slot 0 up, so gaps
// close over a save.
Monster* FollowerSlots[kFollowerSlots] = {};
// Filled without gaps: the first TravellerTotal entries hold records, and saving relies on that.
Monster* Travellers[kMaxTravellers] = {};
int32_t TravellerTotal = 0;

namespace {

// A node only points at its monster; returning a node to the pool does not free the record.
struct MslNode {
    Monster* monster;
    MslNode* next;
};

// Map storage is fixed, like the level maps, so a level change allocates nothing.
Monster* MonsterMapCells[kMaxMapSquares] = {};
// Whether a monster was put on the map since it was last cleared: clearing a
// map that holds none would only write (and fault in) its pages for nothing.
bool MonsterMapInUse = false;

// Forgets the pointers without freeing any record, so the records must be freed or held elsewhere.
void ClearMonsterMap() {
    if (!MonsterMapInUse) return;
    std::fill(std::begin(MonsterMapCells), std::end(MonsterMapCells), nullptr);
    MonsterMapInUse = false;
}
// A dummy head that holds no monster. The first real node is its next, so removing the first node
// needs no special case.
MslNode SpeedListHead{nullptr, nullptr};
// The node NextInSpeedList will hand out next, or null at the end of the list.
MslNode* SpeedCursor = nullptr;
// Spent nodes are kept for reuse, so creating and deleting monsters during
// play allocates a node only when the list grows beyond its largest size.
// Never destroyed, so nodes still pooled at exit stay owned rather than leaked.
std::vector<MslNode*>& FreeNodes = *new std::vector<MslNode*>;
// Every record on the speed list that has an id and is not a byte copy, by
// its id, so that monsters held by id are found again in constant time.
std::unordered_map<int32_t, Monster*>& IdIndex = *[] {
    auto* index = new std::unordered_map<int32_t, Monster*>;
    index->reserve(1024);  // more than a level holds, so play never rehashes
    return index;
}();

// A byte copy shares its original's id and would take over the original's entry, so it is left
// out.
void IndexMonster(Monster* m) {
    if (!m->isCopy) IdIndex[m->id] = m;
}

// Erases the entry only if it points at this very record; another record with the same id keeps
// its place.
void UnindexMonster(const Monster* m) {
    const auto it = IdIndex.find(m->id);
    if (it != IdIndex.end() && it->second == m) IdIndex.erase(it);
}

const char* const kBugReportLine =
    "*** Please report this problem at the maker's bug-report page.";

// While files are read or written or a level is being built, map changes leave the screen marks
// alone.
bool QuietMapChanges() { return FileOperationInProgress || SaveInProgress || BuildingLevel; }

// Frees the record and clears the caller's pointer, but touches neither map, speed list, index nor
// count. Those links must be gone before the call.
void FreeRecord(Monster*& m) {
    if (m == nullptr) return;
    // A copy shares its original's inventory, so only the original frees it.
    if (!m->isCopy && HasMonsterInventory(m)) DeleteMonsterInventory(m);
    delete m;
    m = nullptr;
}

void PrintWithMore(const char* text) {
    PrintMessage("%s", text);
    MorePrompt();
}

int LevelOrDefault() { return Player.mdl; }

}  // namespace

Monster* MonsterMapAt(int x, int y) {
    if (!IsOnMap(x, y)) return nullptr;
    return MonsterMapCells[SquareIndex(x, y)];
}

// ---- Records ----

Monster* AllocateMonster() {
    // Zeroed: until it is given its id the record stands in the index under 0,
    // which no monster is given.
    Monster* m = new (std::nothrow) Monster();
    // The nothrow form of new returns null instead of throwing, which is what lets this test
    // report the failure.
    if (m == nullptr) FatalError("Out of memory while trying to create a new monster.");
    if (LevelMonsterCount < INT32_MAX) ++LevelMonsterCount;
    // This also indexes the record under id 0 until AssignMonsterId or a restore moves it.
    AddToSpeedList(m);
    return m;
}

// The copy joins the speed list and the count but gets no square. It carries the original's
// coordinates, which is why DeleteMonster compares pointers before it clears a square.
Monster* CopyMonster(const Monster* m) {
    if (m == nullptr) return nullptr;
    Monster* copy = AllocateMonster();
    UnindexMonster(copy);  // a byte copy is never found by the id it shares
    // This overwrites the id, so the index entry under 0 had to go first: afterwards it could no
    // longer be found through the record. The copy mark is set later because these bytes would
    // overwrite it too.
    std::memcpy(copy, m, sizeof *copy);
    copy->isCopy = 1;
    return copy;
}

// The old entry is found through the old id, so it must be removed before the id changes. The id
// counter is not advanced here.
void AssignMonsterId(Monster* m, int32_t id) {
    UnindexMonster(m);
    m->id = id;
    IndexMonster(m);
}

// The record must be on the speed list, or RemoveFromSpeedList ends in a fatal error. Freeing
// comes last because the earlier steps read the record's square and id; the caller's pointer is
// null afterwards.
void DeleteMonster(Monster** m) {
    if (m == nullptr || *m == nullptr) FatalError("Trying to delete a non-existent monster.");
    --LevelMonsterCount;
    // A record must never stay behind on the map once it is freed.
    if (MonsterMapAt((*m)->x, (*m)->y) == *m) ClearMonsterMapAt((*m)->x, (*m)->y);
    RemoveFromSpeedList(*m);
    FreeRecord(*m);
}

// Frees the record directly, since a follower is expected to be off the map and the speed list
// already. A slot number out of range is ignored.
void DeleteFollower(int slot) {
    if (slot < 0 || slot >= kFollowerSlots) return;
    FreeRecord(FollowerSlots[slot]);
}

// ---- Map ----

bool MonsterAt(int x, int y) { return MonsterMapAt(x, y) != nullptr; }

// Both ends count, and x0 greater than x1 gives false. The cells are read without a bounds check,
// so the caller must keep the row and both ends on the map.
bool MonsterOnRowOfMap(int y, int x0, int x1) {
    const int row = SquareIndex(0, y);
    for (int x = x0; x <= x1; ++x)
        if (MonsterMapCells[row + x] != nullptr) return true;
    return false;
}

// Sets the square and the record's coordinates together. It does not clear the monster's former
// square or free one already standing here; the caller sees to both.
void SetMonsterMapAt(int x, int y, Monster* m) {
    MonsterMapCells[SquareIndex(x, y)] = m;
    if (m != nullptr) {
        MonsterMapInUse = true;
        m->x = x;
        m->y = y;
    }
}

// The record keeps its old coordinates, so they do not show whether a monster is on the map.
void ClearMonsterMapAt(int x, int y) { MonsterMapCells[SquareIndex(x, y)] = nullptr; }

// Takes a pointer to the caller's pointer because a failed placement deletes the monster and sets
// that pointer to null. Callers must test it before using the monster again.
void PutMonsterAt(int x, int y, Monster** mp) {
    if (mp == nullptr || *mp == nullptr) FatalError("Trying to put a non-existent monster at (%d, %d).", x, y);
    Monster* m = *mp;
    // Must come first: MonsterAt reports an off-map square as empty, so the next test would let it
    // through.
    if (!IsOnMap(x, y)) {
        // Off the map is no square at all: repaired like a blocked square.
        PrintWithMore("*** A serious internal error has occurred.");
        PrintMessage("Putting a monster (%s, %d) off the map (%d, %d).", MonsterTypeName(m->type), m->type, x, y);
        MorePrompt();
        DeleteMonster(mp);
        return;
    }
    // The monster already standing here keeps its square; the newcomer is the one deleted.
    if (MonsterAt(x, y)) {
        Monster* standing = MonsterMapAt(x, y);
        BeginPlainMonsterNames();
        ResetSkipMore();
        Beep(); Beep(); Beep();
        PrintWithMore("*** An internal error has occurred!");
        PrintWithMore(kBugReportLine);
        PrintWithMore("*** Please also note the following message...");
        PrintMessage("Stacking monsters (%s/%d {%ld, %ld} [%d,%d] with %s/%d [%d,%d]) at (%d, %d) is not allowed (L: %d, %d;  LI: %d).",
                     MonsterNameIndefinite(m), m->type, static_cast<long>(m->flags), static_cast<long>(m->flags2),
                     m->x, m->y, MonsterNameIndefinite(standing), standing->type, standing->x, standing->y, x, y,
                     LevelOrDefault(), Player.sdl, CurrentLevelType());
        MorePrompt();
        PrintMessage("*** I'm trying to fix this by simply deleting %s.", MonsterNameIndefinite(m));
        MorePrompt();
        PrintWithMore("*** If it's an important monster it still might ruin your game.");
        DeleteMonster(mp);
        EndPlainMonsterNames();
        return;
    }
    // The only path that places the monster; it needs a square on the map, empty and open to this
    // monster.
    if (CanMonsterEnter(m, x, y)) {
        SetMonsterMapAt(x, y, m);
        if (!QuietMapChanges() && IsInView(x, y)) MarkSquare(x, y);
        return;
    }
    ResetSkipMore();
    Beep();
    PrintWithMore("*** A serious internal error has occurred.");
    PrintWithMore("*** Please report the following message at the maker's bug-report page and describe what happened.");
    PrintMessage("Putting a monster (%s, %d) at a blocked place (%d, %d) [%d] {%d/%d}.", MonsterTypeName(m->type),
                 m->type, x, y, TileAt(x, y), LevelOrDefault(), Player.sdl);
    MorePrompt();
    PrintWithMore("*** I'm trying to fix the problem by deleting the monster.");
    PrintWithMore("*** This still could ruin your game though :-(");
    DeleteMonster(mp);
}

namespace {
// Called once the monster is off the square, so that what lies beneath can become known again.
// Squares that are out of view, or changed while a level is built or a file handled, are skipped.
void RevealAndMark(int x, int y, bool refreshColour) {
    if (QuietMapChanges() || !IsInView(x, y)) return;
    if (IsLit(x, y) || BlocksSight(x, y) || IsDoorTile(x, y)) MakePlaceKnown(x, y, 1, DetectMode::On);
    if (refreshColour && IsPlaceKnown(x, y) && IsVisible(x, y)) RefreshCellColor(x, y);
    MarkSquare(x, y);
}
}  // namespace

// Takes the monster off the map only. The record stays allocated, counted and on the speed list,
// so it can be put on another square.
void RemoveMonsterAt(int x, int y) {
    if (!MonsterAt(x, y)) FatalError("No monster available to remove at (%d, %d).", x, y);
    ClearMonsterMapAt(x, y);
    RevealAndMark(x, y, true);
}

// The pointer is fetched before the square is cleared, as the map is the only link to the record
// here. DeleteMonster then finds the square empty already.
void DeleteMonsterAt(int x, int y) {
    if (!MonsterAt(x, y)) FatalError("No monster to delete at position (%d, %d).", x, y);
    Monster* m = MonsterMapAt(x, y);
    ClearMonsterMapAt(x, y);
    RevealAndMark(x, y, false);
    DeleteMonster(&m);
}

// Works from the map, so records without a square, such as byte copies, are not reached.
void DeleteAllMonsters() {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (MonsterAt(x, y)) {
                Monster* m = MonsterMapAt(x, y);
                ClearMonsterMapAt(x, y);
                DeleteMonster(&m);
            }
}

int32_t MonsterCount() { return LevelMonsterCount; }
void IncrementMonsterCount() { ++LevelMonsterCount; }
void DecrementMonsterCount() { --LevelMonsterCount; }

// Searches column by column, so of several matches the one with the lowest x wins, then the lowest
// y.
Monster* FindMonsterOfTypeOnMap(int32_t type) {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            Monster* m = MonsterMapAt(x, y);
            if (m != nullptr && m->type == type) return m;
        }
    return nullptr;
}

// Needs no edge test, because MonsterMapAt returns null for squares off the map. The centre square
// itself is skipped.
Monster* AdjacentMonsterOfType(int32_t type, int x, int y) {
    for (int i = x - 1; i <= x + 1; ++i)
        for (int j = y - 1; j <= y + 1; ++j) {
            if (i == x && j == y) continue;
            Monster* m = MonsterMapAt(i, j);
            if (m != nullptr && m->type == type) return m;
        }
    return nullptr;
}

// Finds a neighbour of the player only when the choice is unambiguous: two visible matches give
// null, just as none does. A type of -1 matches every type.
Monster* FindAdjacentMonsterOfType(int32_t type) {
    Monster* found = nullptr;
    for (int d = 0; d < 8; ++d) {
        Monster* m = MonsterMapAt(Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d]);
        if (m == nullptr || (type != -1 && m->type != type) || !IsMonsterVisible(m)) continue;
        if (found != nullptr) return nullptr;
        found = m;
    }
    return found;
}

bool AnyCompanionOnLevel() {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            const Monster* m = MonsterMapAt(x, y);
            if (m != nullptr && m->attitude == kAttitudeCompanion) return true;
        }
    return false;
}

// Looks at one fixed square worked out from the map width. With a width of 80, b is 41 and x is 41
// + 31 / 2 + 3 = 59, as the division drops the half. Null means nobody stands there.
Monster* ArenaOpponent() {
    const int w = MapWidth();
    const int b = w / 2 + 1;
    return MonsterMapAt(b + (w - b - 8) / 2 + 3, ScreenHeight - 15);
}

// ---- Speed list ----

void AddToSpeedList(Monster* m) {
    MslNode* node = nullptr;
    if (!FreeNodes.empty()) {
        node = FreeNodes.back();
        FreeNodes.pop_back();
    } else {
        node = new (std::nothrow) MslNode;
        if (node == nullptr) FatalError("Out of memory while creating MSL node.");
    }
    // New nodes go in front, so a monster created during a walk is not met in that same walk.
    node->monster = m;
    node->next = SpeedListHead.next;
    SpeedListHead.next = node;
    IndexMonster(m);
}

// Searches from the front and only unlinks: the node returns to the pool and the record stays
// alive for the caller. A monster not on the list is a fatal error.
void RemoveFromSpeedList(Monster* m) {
    for (MslNode* prev = &SpeedListHead; prev->next != nullptr; prev = prev->next) {
        MslNode* node = prev->next;
        if (node->monster != m) continue;
        // Without this step NextInSpeedList would go on from a node already in the pool.
        if (SpeedCursor == node) SpeedCursor = node->next;
        prev->next = node->next;
        FreeNodes.push_back(node);
        UnindexMonster(m);
        return;
    }
    BeginPlainMonsterNames();
    const char* name = m != nullptr ? MonsterNameIndefinite(m) : "nothing";
    EndPlainMonsterNames();
    FatalError("Trying to delete non-existent monster from speed list (%s)", name);
}

// There is a single cursor, so a second walk started inside the first would lose the first one's
// place.
void RewindSpeedList() { SpeedCursor = SpeedListHead.next; }

Monster* NextInSpeedList() {
    if (SpeedCursor == nullptr) FatalError("Trying to retrieve non-existent monster from the speed list.");
    Monster* m = SpeedCursor->monster;
    // The cursor moves on before the caller acts, so the caller may delete the monster it was just
    // given.
    SpeedCursor = SpeedCursor->next;
    return m;
}

bool SpeedListAtEnd() { return SpeedCursor == nullptr; }

int SpeedListLength() {
    int n = 0;
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next) ++n;
    return n;
}

// Leaves the shared cursor alone, so it can run inside a cursor walk. The next link is read after
// visit returns, so visit must not remove the monster it is given: its node could be reused at the
// front.
void ForEachInSpeedList(const std::function<void(Monster*)>& visit) {
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next) visit(node->monster);
}

Monster* FindMonsterById(int32_t id) {
    const auto it = IdIndex.find(id);
    return it != IdIndex.end() ? it->second : nullptr;
}

// A consistency check between list and index that changes neither; byte copies are passed over.
bool MonsterIdIndexAgrees() {
    std::unordered_set<int32_t> seen;
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next) {
        const Monster* m = node->monster;
        if (m->isCopy) continue;
        if (!seen.insert(m->id).second) return false;  // ids are unique
        const auto it = IdIndex.find(m->id);
        if (it == IdIndex.end() || it->second != m) return false;
    }
    // Each listed id was found in the index above, so equal sizes prove that the index holds no
    // leftover entries.
    return seen.size() == IdIndex.size();
}

Monster* FindMonsterOfType(int32_t type) {
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next)
        if (node->monster->type == type) return node->monster;
    return nullptr;
}

namespace {
bool IsHiddenMimic(const Monster* m) {
    return m->attitude == kAttitudeAmbushing && MonsterSpecialDefense(m, kDefenseMimic);
}
// Shared by CountBeasts and NthBeast, so that a count from one gives valid positions for the
// other.
bool CountsAsBeast(const Monster* m, bool companions) {
    if (IsHiddenMimic(m) || !IsMonsterVisible(m)) return false;
    return (m->attitude == kAttitudeCompanion) == companions;
}
}  // namespace

int CountBeasts(bool companions) {
    int n = 0;
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next)
        if (CountsAsBeast(node->monster, companions)) ++n;
    return n;
}

// Positions run from 0 to CountBeasts - 1 for the same kind. n drops only on a match: with n = 1
// the first match lowers it to 0 and the second is returned.
Monster* NthBeast(int n, bool companions) {
    if (n >= 0)
        for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next)
            if (CountsAsBeast(node->monster, companions) && n-- == 0) return node->monster;
    FatalError("Illegal monster count while retrieving beasts.");
}

// An insertion sort that relinks the existing nodes and allocates none. Visible monsters at
// distances 5, 2 and 5 come out as 2, 5, 5, with the later 5 ahead of the earlier one. The cursor
// is not adjusted, so sort between walks and rewind afterwards.
void SortSpeedListByDistance() {
    MslNode* rest = SpeedListHead.next;
    MslNode sorted{nullptr, nullptr};
    while (rest != nullptr) {
        MslNode* node = rest;
        rest = rest->next;
        node->next = nullptr;
        const Monster* m = node->monster;
        MslNode* prev = &sorted;
        if (IsHiddenMimic(m) || !IsMonsterVisible(m)) {
            while (prev->next != nullptr) prev = prev->next;
        } else {
            const int d = Distance(Player.pcx, Player.pcy, m->x, m->y);
            while (prev->next != nullptr &&
                   Distance(Player.pcx, Player.pcy, prev->next->monster->x, prev->next->monster->y) < d)
                prev = prev->next;
        }
        node->next = prev->next;
        prev->next = node;
    }
    SpeedListHead.next = sorted.next;
}

// Returns the first match in list order, not the nearest. The listed types are passed over even
// when hostile.
Monster* FindHostileForGuards() {
    static const int32_t kVillageFolk[] = {282, 283, 284, 285, 287, 294, 297, 319, 321};
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next) {
        Monster* m = node->monster;
        if (!IsHostileAttitude(m->attitude)) continue;
        if (std::find(std::begin(kVillageFolk), std::end(kVillageFolk), m->type) != std::end(kVillageFolk)) continue;
        return m;
    }
    return nullptr;
}

// The first peaceful shopkeeper ends the search; without one, the last shopkeeper in the list is
// returned. With none at all, x and y become -1 and the result is null.
Monster* FindShopkeeper(int& x, int& y) {
    Monster* last = nullptr;
    for (MslNode* node = SpeedListHead.next; node != nullptr; node = node->next) {
        Monster* m = node->monster;
        if (m->type != kMonsterShopkeeper) continue;
        if (m->attitude == kAttitudePeaceful) {
            last = m;
            break;
        }
        last = m;
    }
    x = last != nullptr ? last->x : -1;
    y = last != nullptr ? last->y : -1;
    return last;
}

// ---- Kill counters ----

int32_t PlayerKillsOfType(int32_t type) { return IsValidMonsterType(type) ? PlayerKillsByType[type] : 0; }
int32_t DeathsOfType(int32_t type) { return IsValidMonsterType(type) ? DeathsByType[type] : 0; }
// Stops at the largest value rather than overflowing; an invalid type is ignored.
void CountDeath(int32_t type) {
    if (IsValidMonsterType(type) && DeathsByType[type] < INT32_MAX) ++DeathsByType[type];
}

int TravellerCount() { return TravellerTotal; }

// Not built yet: the traveller list's rules (making room, detaching the
// inventory, meeting travellers again); a monster left behind is not kept.
void AddTraveller(Monster* m) {
    // Clears only this function's own parameter, so the caller must drop its pointer too.
    if (m != nullptr) FreeRecord(m);
}
// Not built yet: the traveller list keeps nobody, so there is nobody to meet.
Monster* TakeRandomTraveller() { return nullptr; }

// On true the slot owns the record from now on; on false, with every slot taken or a null monster,
// ownership stays with the caller. The map and the speed list are not touched.
bool AddFollower(Monster* m) {
    if (m == nullptr) return false;
    for (Monster*& slot : FollowerSlots)
        if (slot == nullptr) {
            slot = m;
            return true;
        }
    return false;
}

int WaitingFollowerCount() {
    int n = 0;
    for (Monster* m : FollowerSlots) n += m != nullptr;
    return n;
}
// Does not advance the counter, so repeated calls return the same id until tuid is moved on.
long NextUniqueMonsterId() { return tuid; }

// ---- Start and end ----

void ResetMonsterList() {
    while (SpeedListHead.next != nullptr) {
        MslNode* node = SpeedListHead.next;
        // The head moves on before the node is deleted, since the link cannot be read afterwards.
        SpeedListHead.next = node->next;
        delete node->monster;
        delete node;
    }
    // Pooled nodes are not on the speed list, so the loop above did not reach them.
    for (MslNode* node : FreeNodes) delete node;
    FreeNodes.clear();
    IdIndex.clear();
    SpeedCursor = nullptr;
    ClearMonsterMap();
    // These records are not on the speed list and need freeing here; one that were on both would
    // be freed twice.
    for (Monster*& m : FollowerSlots) FreeRecord(m);
    for (Monster*& m : Travellers) FreeRecord(m);
    TravellerTotal = 0;
    LevelMonsterCount = 0;
    tuid = 1;
    std::fill(std::begin(PlayerKillsByType), std::end(PlayerKillsByType), 0);
    std::fill(std::begin(DeathsByType), std::end(DeathsByType), 0);
    WyrmNameIndex = 0;
}

namespace {
const ResetRegistration kMonsterListReset{ResetStage::kMonsters, "monster list", ResetMonsterList};
}  // namespace

void InitializeMonsterList() {
    ResetMonsterList();
    BuildLevelGroupTables();
    // Must follow the reset, which sets the index back to 0.
    WyrmNameIndex = Random(69);
}

// Unlike ResetMonsterList, this keeps the kill counters, the id counter and the pooled nodes.
void DoneMonsterList() {
    DeleteAllMonsters();
    for (Monster*& m : FollowerSlots) FreeRecord(m);
    for (Monster*& m : Travellers) FreeRecord(m);
    TravellerTotal = 0;
    LevelMonsterCount = 0;
    ClearMonsterMap();
}

// ---- Level record ----

namespace {

constexpr FieldSpec kLevelMonsterCount = ValueField<int32_t>("total monster number").Valid(FitsOnMap);

// Not built yet: monster inventories; no record carries one, and one that
// claims to cannot be read back.
constexpr FieldSpec kCarriedInventoryFlag = ValueField<int32_t>("monster inventory flag").Range(0, 0);
constexpr FieldSpec kMonsterLimit = ValueField<int32_t>("monster limit").Range(0, INT32_MAX);
constexpr FieldSpec kKillCount = ValueField<int32_t>("killed monster data");
constexpr FieldSpec kDeathCount = ValueField<int32_t>("global killed monster data");
constexpr FieldSpec kWyrmName = ValueField<int32_t>("wyrm name data");
constexpr FieldSpec kNextMonsterId = ValueField<int32_t>("tuid");
constexpr FieldSpec kFollowerCount =
    ValueField<int16_t>("special monster memory counter").Range(0, kFollowerSlots);
// The range admits counts above kMaxTravellers, so that RestoreMonsterData can refuse them with
// its own message.
constexpr FieldSpec kTravellerCount = ValueField<int16_t>("traveller counter").Range(0, INT16_MAX);

}  // namespace

// Saves only monsters standing on the map. The count must precede the records, hence two passes
// over the same squares.
void SaveLevelMonsters(RecordStream& out) {
    int32_t count = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) count += MonsterAt(x, y);
    // The count written is the number of records that follow, so a level
    // always reads back whole even if the live count had drifted.
    WriteValue(out, kLevelMonsterCount, count);
    int32_t k = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Monster* m = MonsterMapAt(x, y)) WriteMonster(out, *m, k++);
}

// Expects an empty map and speed list, since a leftover monster would trip the checks for a taken
// square or id. If a record fails, those already placed stay.
void RestoreLevelMonsters(RecordStream& in) {
    int32_t stored = 0;
    LevelMonsterCount = 0;
    if (!ReadValue(in, kLevelMonsterCount, stored)) return;
    for (int32_t i = 0; i < stored; ++i) {
        Monster record;
        if (!ReadMonster(in, record, i)) return;
        // Must precede the next test, which would report an off-map square as free.
        if (!IsOnMap(record.x, record.y)) return FailRecordRule(in, "monster", "the square lies off the map", i);
        if (MonsterAt(record.x, record.y)) return FailRecordRule(in, "monster", "the square is taken twice", i);
        // Monsters are held by id, so two records of one id would be one monster.
        if (FindMonsterById(record.id) != nullptr) return FailRecordRule(in, "monster", "the id is taken twice", i);
        Monster* m = AllocateMonster();
        // The new record is indexed under 0. That entry has to go before the id is overwritten, or
        // it would be left behind.
        UnindexMonster(m);
        *m = record;
        IndexMonster(m);
        SetMonsterMapAt(record.x, record.y, m);
        // Ids given out later must never repeat one of a restored monster.
        if (m->id >= tuid && m->id < INT32_MAX) tuid = m->id + 1;
    }
    // The count started at 0 and AllocateMonster raised it once per record, so the two agree after
    // a complete read.
    if (stored != LevelMonsterCount) {
        PrintMessage("*** Monster synchronisation error (%d/%d) [%d, %d:%d]. ***", stored, LevelMonsterCount,
                     Player.mdl, Player.sdl, CurrentLevelType());
        MorePrompt();
        PrintWithMore("*** This is a serious internal problem.");
        PrintWithMore("*** Please save at once, back the saved game up and report it at the maker's bug-report page.");
    }
}

void SaveLevelMonsters(std::FILE* file) { WithRecordStream(file, SaveLevelMonsters); }
void RestoreLevelMonsters(std::FILE* file) { WithRecordStream(file, RestoreLevelMonsters); }

// ---- Monster-data record ----

namespace {

// ReadCarried expects the flag directly after each record, so the two must stay paired.
void WriteCarried(RecordStream& out, const Monster& m, int index) {
    WriteMonster(out, m, index);
    WriteValue(out, kCarriedInventoryFlag, 0, index);
}

// A follower or traveller: kept off the map, the speed list and the count.
Monster* ReadCarried(RecordStream& in, int index) {
    Monster record;
    int32_t hasInventory = 0;
    if (!ReadMonster(in, record, index) || !ReadValue(in, kCarriedInventoryFlag, hasInventory, index)) return nullptr;
    Monster* m = AllocateMonster();
    // Undoes what AllocateMonster just did. It must come before the record is copied in, while the
    // id still matches the index entry.
    RemoveFromSpeedList(m);
    --LevelMonsterCount;
    *m = record;
    // With no inventory hook set, FreeRecord will not try to delete an inventory for this record.
    m->inventoryIndex = -1;
    return m;
}

}  // namespace

// RestoreMonsterData reads these fields in the same order, so any change here needs the matching
// change there.
void SaveMonsterData(RecordStream& out) {
    WriteValue(out, kMonsterLimit, NUM_MONSTER_TYPES);
    WriteValues(out, kKillCount, PlayerKillsByType, NUM_MONSTER_TYPES);
    WriteValues(out, kDeathCount, DeathsByType, NUM_MONSTER_TYPES);
    WriteValue(out, kWyrmName, WyrmNameIndex);
    WriteValue(out, kNextMonsterId, tuid);
    WriteValue(out, kFollowerCount, WaitingFollowerCount());
    for (int slot = 0; slot < kFollowerSlots; ++slot)
        if (FollowerSlots[slot] != nullptr) WriteCarried(out, *FollowerSlots[slot], slot);
    WriteValue(out, kTravellerCount, TravellerTotal);
    for (int i = 0; i < TravellerTotal; ++i) WriteCarried(out, *Travellers[i], i);
}

void RestoreMonsterData(RecordStream& in) {
    int32_t types = 0;
    if (!ReadValue(in, kMonsterLimit, types)) return;
    // A saved game of a later version stays the player's file: he is told, and nothing is reported as a bug.
    if (types > NUM_MONSTER_TYPES)
        AbortExternalProblem("VARN %s provides only %d of %d requested monsters.", VersionText, NUM_MONSTER_TYPES,
                             types);
    // A file with fewer types fills only the front of each table. With 300 types, entries from 300
    // on stay at 0.
    std::fill(std::begin(PlayerKillsByType), std::end(PlayerKillsByType), 0);
    std::fill(std::begin(DeathsByType), std::end(DeathsByType), 0);
    if (!ReadValues(in, kKillCount, PlayerKillsByType, types) || !ReadValues(in, kDeathCount, DeathsByType, types))
        return;
    int32_t wyrm = 0;
    if (!ReadValue(in, kWyrmName, wyrm)) return;
    // Folds any stored number into 0 to 68. The remainder of a negative number is negative in C++,
    // so 69 is added: -1 becomes 68 and 70 becomes 1.
    WyrmNameIndex = ((wyrm % 69) + 69) % 69;
    int32_t next = 1;
    if (!ReadValue(in, kNextMonsterId, next)) return;
    // Never below 1, because 0 stands for a record without an id.
    tuid = std::max(1, next);
    // The old records must be freed before the slots are overwritten, or nothing would point at
    // them any more.
    for (Monster*& m : FollowerSlots) FreeRecord(m);
    int16_t followers = 0;
    if (!ReadValue(in, kFollowerCount, followers)) return;
    for (int slot = 0; slot < followers; ++slot)
        if ((FollowerSlots[slot] = ReadCarried(in, slot)) == nullptr) return;
    for (Monster*& m : Travellers) FreeRecord(m);
    TravellerTotal = 0;
    int16_t travellers = 0;
    if (!ReadValue(in, kTravellerCount, travellers)) return;
    if (travellers > kMaxTravellers) AbortExternalProblem("VARN does not support %d travellers.", travellers);
    for (int i = 0; i < travellers; ++i) {
        if ((Travellers[i] = ReadCarried(in, i)) == nullptr) return;
        // Raised after each successful read, so a failure part way leaves the total equal to the
        // records held.
        TravellerTotal = i + 1;
    }
    // Ids of followers and travellers must not be handed out again either.
    for (Monster* m : FollowerSlots)
        if (m != nullptr && m->id >= tuid && m->id < INT32_MAX) tuid = m->id + 1;
    // With a counter of 5 and a traveller of id 9, the counter becomes 10. The test against
    // INT32_MAX keeps the addition from overflowing.
    for (int i = 0; i < TravellerTotal; ++i)
        if (Travellers[i]->id >= tuid && Travellers[i]->id < INT32_MAX) tuid = Travellers[i]->id + 1;
}

void SaveMonsterData(std::FILE* file) { WithRecordStream(file, SaveMonsterData); }
void RestoreMonsterData(std::FILE* file) { WithRecordStream(file, RestoreMonsterData); }

}  // namespace varn
