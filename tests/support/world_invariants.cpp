/*
 * Walks the live game state and adds one readable line to the caller's vector for each broken
 * rule, so a vector that stays empty means a sound world. No group clears the vector, which lets
 * the groups be chained: StructureInvariantFaults runs four of them, and WorldInvariantFaults runs
 * those four and then seven more. Lists are walked before they are relied on: the speed list fills
 * a set against which the map and the waiting slots are then compared, and one ownership record
 * spans floor, backpack and body slots. The hero group also reads the vector, since it works out
 * his burden anew only while no fault has been found.
 */
#include "support/world_invariants.h"

#include <algorithm>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/weather.h"
#include "dungeon/wilderness_encounters.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/spells.h"
#include "magic/reading.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/hero_values.h"
#include "player/skills.h"
#include "player/player.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"
#include "shell/save_file.h"
#include "shell/status_rows.h"

namespace varn::test {

namespace {

// Builds one fault line from its pieces.
template <typename... Parts>
void Fault(std::vector<std::string>& faults, const Parts&... parts) {
    // The fold chains all the pieces onto one stream, so whatever has a stream operator can be
    // passed. A char-sized integer would come out as a character, so the caller has to turn such a
    // piece into an int first.
    std::ostringstream line;
    (line << ... << parts);
    faults.push_back(line.str());
}

// The coordinates are printed unchecked, so a square off the map can be named too: -1 and 7 give
// "(-1, 7)".
std::string Square(int x, int y) {
    std::ostringstream text;
    text << "(" << x << ", " << y << ")";
    return text.str();
}

// Reads the record at once, so callers must sort out null entries before they ask for a
// description.
std::string Describe(const Monster* m) {
    std::ostringstream text;
    text << "monster id " << m->id << " type " << m->type;
    return text.str();
}

// Where each list node and item was first seen, so that one seen twice is named
// with both places.
struct Ownership {
    // The keys are addresses, so two like but separate items do not clash. One Ownership has to
    // serve a whole run of the item checks; a new one per list would miss an item shared between
    // two lists.
    std::unordered_map<const ItemListNode*, std::string> nodes;
    std::unordered_map<const Item*, std::string> items;
};

// Checks what must hold for an item wherever it lies. The tests do not stop at the first fault, so
// one bad item can give several lines. What depends on the holder, the floor's marks and a lit
// torch, is left to the two checks below.
void CheckItemRecord(std::vector<std::string>& faults, const Item* item, const std::string& where) {
    if (item->id < 0 || item->id >= NUM_ITEM_TYPES) Fault(faults, "items: ", where, " has type ", item->id);
    // A stack used down to 0 must leave its list rather than stay as an empty record.
    if (item->quantity < 1) Fault(faults, "items: ", where, " holds a stack of ", item->quantity);
    if (item->status < kStatusCursed || item->status > kStatusBlessed) {
        // Food keeps its freshness in the same field.
        if (ItemClass(item) != kClassFood) Fault(faults, "items: ", where, " has blessing ", item->status);
    }
    // Dipping adds poison and keys and tools break: never below nothing, nor half broken.
    if (item->is_poisoned < 0) Fault(faults, "items: ", where, " carries poison ", item->is_poisoned);
    if (item->broken != 0 && item->broken != 1) Fault(faults, "items: ", where, " is broken as ", item->broken);
}

// An emplace leaves an existing entry alone, so the first place stays on record and a third
// sighting is again reported against the first.
void Claim(std::vector<std::string>& faults, Ownership& owners, const Item* item, const std::string& where) {
    auto [it, fresh] = owners.items.emplace(item, where);
    if (!fresh) Fault(faults, "items: the same item lies in ", it->second, " and in ", where);
}

// The marks of where an item was found or laid out mean nothing once the hero
// holds it, and kept they would keep it out of the stack it is like.
void CheckCarriedMarks(std::vector<std::string>& faults, const Item* item, const std::string& where) {
    // The mask picks out just these two bits; other flags pass. The masked value goes into the
    // message and so tells which of the two was left on.
    const int32_t marks = item->flags & (kItemFlagHandled | kItemFlagPlaced);
    if (marks != 0) Fault(faults, "items: ", where, " carries the floor's marks ", marks);
    // A zap that takes a wand below nothing uses it up; none is carried on.
    if (ItemClass(item) == kClassWand && item->charges < 0)
        Fault(faults, "items: ", where, " is a wand of ", item->charges, " charges");
}

// A torch never burns below no fuel, and one burns only while it is held: a
// list (the backpack, a square, a monster's pack) holds no lit torch.
void CheckTorch(std::vector<std::string>& faults, const Item* item, const std::string& where, bool held) {
    // Leaving here for other items means that special is read as fuel for torches alone.
    if (item->id != kItemTorch) return;
    if (item->special < 0) Fault(faults, "items: ", where, " is a torch of ", item->special, " fuel");
    // The flag held is true for the body slots and false for each list entry, so being lit is a
    // fault of place, not of the torch.
    if (item->lit && !held) Fault(faults, "items: ", where, " is a lit torch outside a slot");
}

// A list: a dummy head holding no item, then nodes each holding one item, no
// cycle, and no node or item that another list (or this one) holds too; in a
// list the hero carries, no item with the floor's marks.
void CheckList(std::vector<std::string>& faults, Ownership& owners, const ItemListNode* head,
               const std::string& where, bool carried = false) {
    if (head->item != nullptr) Fault(faults, "items: the head of ", where, " holds an item");
    // The head counts as visited from the start, so a chain that leads back to the head is found
    // as a cycle too.
    std::unordered_set<const ItemListNode*> visited{head};
    int index = 0;
    // The index counts the nodes behind the head, the first being entry 0. It is raised in the
    // loop header, so the continue below keeps it in step.
    for (const ItemListNode* node = head->next; node != nullptr; node = node->next, ++index) {
        const std::string entry = where + " entry " + std::to_string(index);
        // Without the return a cycle would be walked for ever. With nodes A, B, C and C pointing
        // back to B, B fails to insert at index 3 and entry 3 is named. This is asked before the
        // owners, which would call the same node a shared one.
        if (!visited.insert(node).second) {
            Fault(faults, "items: ", where, " runs in a cycle at entry ", index);
            return;
        }
        auto [it, fresh] = owners.nodes.emplace(node, entry);
        // From a shared node onward both lists are the same chain, so going on would repeat the
        // fault for each node that follows.
        if (!fresh) {
            Fault(faults, "items: one list node is both ", it->second, " and ", entry);
            return;
        }
        // The checks below read the item, so they must be skipped here.
        if (node->item == nullptr) {
            Fault(faults, "items: ", entry, " holds no item");
            continue;
        }
        CheckItemRecord(faults, node->item, entry);
        CheckTorch(faults, node->item, entry, false);
        if (carried) CheckCarriedMarks(faults, node->item, entry);
        // Catches one item hung on two different nodes, which the node check above cannot see.
        Claim(faults, owners, node->item, entry);
    }
}

}  // namespace

void CheckLevelInvariants(std::vector<std::string>& faults) {
    // The size comes first because the loops below walk the squares by it; with a bad size the
    // rest of this group is skipped.
    if (MapWidth() < 1 || MapWidth() > kMaxMapWidth || MapHeight() < 1 || MapHeight() > kMaxMapHeight) {
        Fault(faults, "level: the map measures ", MapWidth(), " x ", MapHeight());
        return;
    }
    int reported = 0;  // one broken square tells enough; a thousand tell no more
    // The limit is tested between squares, and one square can add two faults, so a count of 2 may
    // still end at 4.
    for (int x = 0; x < MapWidth() && reported < 3; ++x)
        for (int y = 0; y < MapHeight() && reported < 3; ++y) {
            const int tile = TileAt(x, y);
            if (tile < kTileRock || tile > kTileMazeWall) {
                Fault(faults, "level: ", Square(x, y), " holds tile ", tile);
                ++reported;
            }
            if (FeatureAt(x, y) > kFeatureTree) {
                Fault(faults, "level: ", Square(x, y), " holds feature ", FeatureAt(x, y));
                ++reported;
            }
        }
    // The room of a square is one of the level's rooms, and covers it.
    std::unordered_set<const Room*> rooms;
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) rooms.insert(r);
    // The count carries over from the scan above, so three bad tiles or features there mean that
    // rooms are not looked at.
    for (int x = 0; x < MapWidth() && reported < 3; ++x)
        for (int y = 0; y < MapHeight() && reported < 3; ++y) {
            const Room* r = RoomAt(x, y);
            // A square need not belong to a room.
            if (r == nullptr) continue;
            // Membership is settled by address before the room is read, so a pointer to a room no
            // longer on the level is reported without being followed. The bounds after it include
            // both edges: a room from x 4 to 9 covers 4 and 9 but not 10.
            if (rooms.count(r) == 0) {
                Fault(faults, "level: ", Square(x, y), " names a room that is not on the level");
                ++reported;
            } else if (x < r->x1 || x > r->x2 || y < r->y1 || y > r->y2) {
                Fault(faults, "level: ", Square(x, y), " names a room that does not cover it");
                ++reported;
            }
        }
}

// Compares the speed list and the map in both directions and then by number, so that a monster
// missing from either one shows up. Monsters waiting elsewhere are last held against both.
void CheckMonsterInvariants(std::vector<std::string>& faults) {
    // The speed list: each record once, on the map at its own square.
    std::unordered_set<const Monster*> listed;
    // The length counts each entry, empty and repeated ones too, as it is held against the level's
    // own count.
    int length = 0, copies = 0;
    // A return inside the callback ends the work on that entry only; the walk goes on with the
    // next.
    ForEachInSpeedList([&](Monster* m) {
        ++length;
        if (m == nullptr) {
            Fault(faults, "monsters: the speed list holds an empty entry");
            return;
        }
        // A copy is put into the set as well, since the test for copies comes later. That is why
        // copies are taken off again when the set is compared with the map.
        if (!listed.insert(m).second) {
            Fault(faults, "monsters: ", Describe(m), " is on the speed list twice");
            return;
        }
        // A null answer means a sound record; otherwise the text names what is bad. The walk goes
        // on, so the monster's square is still checked.
        if (const char* bad = CheckMonsterRecord(*m)) Fault(faults, "monsters: ", Describe(m), " has a bad ", bad);
        // A byte copy kept for the messages of one step is listed like every
        // record until the step frees it, but stands on no square of its own.
        if (m->isCopy) {
            ++copies;
            return;
        }
        // Off the map there is no square to look up, so the two checks below are left out.
        if (!IsOnMap(m->x, m->y)) {
            Fault(faults, "monsters: ", Describe(m), " on the speed list stands off the map at ", Square(m->x, m->y));
            return;
        }
        // Compares addresses, not ids. If two monsters both claim (5, 5), the map can hold only
        // one of them and the other is reported.
        if (MonsterMapAt(m->x, m->y) != m)
            Fault(faults, "monsters: ", Describe(m), " says it stands at ", Square(m->x, m->y),
                  " but the map holds another there");
        if (!CanMonsterEnter(m, m->x, m->y))
            Fault(faults, "monsters: ", Describe(m), " stands at ", Square(m->x, m->y), " on tile ",
                  TileAt(m->x, m->y), ", where it may not");
    });
    // Copies are part of the length, so the level's count has to include them as well.
    if (length != MonsterCount())
        Fault(faults, "monsters: the level counts ", MonsterCount(), " monsters, the speed list holds ", length);

    // The map: every record on it is listed and knows its square.
    int onMap = 0;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            const Monster* m = MonsterMapAt(x, y);
            if (m == nullptr) continue;
            ++onMap;
            // Asked before any field of the record is read: a pointer left behind on the map may
            // lead to a freed record, so the line names the square alone.
            if (listed.count(m) == 0) {
                Fault(faults, "monsters: the record at ", Square(x, y), " is on no speed list");
                continue;
            }
            // A monster left on two squares agrees with one of them and is reported at the other.
            if (m->x != x || m->y != y)
                Fault(faults, "monsters: ", Describe(m), " lies on the map at ", Square(x, y), " but says ",
                      Square(m->x, m->y));
        }
    // With six different records listed, one of them a copy, the map must hold five. The size is
    // unsigned and is cast so that the subtraction and the comparison are signed.
    if (onMap != static_cast<int>(listed.size()) - copies)
        Fault(faults, "monsters: the map holds ", onMap, " records, the speed list ", listed.size() - copies,
              " besides copies");

    // Monsters held by id are found again through the index beside the list.
    if (!MonsterIdIndexAgrees()) Fault(faults, "monsters: the id index and the speed list disagree");
    // Copies are left out because a byte copy starts with its original's id, and a search by id
    // can answer with only one of the two.
    ForEachInSpeedList([&](Monster* m) {
        if (m != nullptr && !m->isCopy && FindMonsterById(m->id) != m)
            Fault(faults, "monsters: ", Describe(m), " is not found by its id");
    });

    // Followers waiting and travellers are off the level: neither listed nor on the map.
    std::unordered_set<const Monster*> away;
    // A null slot is empty. The set of those away is shared by both loops below, so a monster held
    // as follower and as traveller at once is found too.
    auto checkAway = [&](const Monster* m, const char* what, int slot) {
        if (m == nullptr) return;
        if (!away.insert(m).second) Fault(faults, "monsters: ", what, " ", slot, " is held twice");
        if (listed.count(m) != 0) Fault(faults, "monsters: ", what, " ", slot, " is on the speed list");
        // A waiting record may still carry the coordinates of an old square; it is a fault only if
        // the map there points back to this very record.
        if (IsOnMap(m->x, m->y) && MonsterMapAt(m->x, m->y) == m)
            Fault(faults, "monsters: ", what, " ", slot, " is on the map");
    };
    for (int k = 0; k < kFollowerSlots; ++k) checkAway(FollowerSlots[k], "follower slot", k);
    for (int k = 0; k < kMaxTravellers; ++k) checkAway(Travellers[k], "traveller", k);
}

void CheckItemInvariants(std::vector<std::string>& faults) {
    // Lives for the whole run: floor first, then backpack, then body slots. An item both on the
    // floor and worn is therefore reported at the slot, with the floor named as the first place.
    Ownership owners;
    ForEachFloorList([&](int x, int y, const ItemListNode* head) {
        const std::string where = "the floor at " + Square(x, y);
        // The fault does not end the work on this list; its entries are still checked and claimed.
        if (!IsOnMap(x, y)) Fault(faults, "items: ", where, " lies beyond the level's ", MapWidth(), " x ", MapHeight());
        // A square's list must go when its last item is taken. The backpack is not asked this, as
        // it may well be empty.
        if (head->next == nullptr) Fault(faults, "items: ", where, " keeps an empty list");
        CheckList(faults, owners, head, where);
    });
    // Told here and not passed on, because CheckList reads the head at once.
    if (Backpack == nullptr) {
        Fault(faults, "items: there is no backpack");
    } else {
        CheckList(faults, owners, Backpack, "the backpack", true);
    }
    // A slot points straight at its item with no node between, so the steps CheckList takes for
    // each entry are taken here one by one.
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        if (item == nullptr) continue;
        const std::string where = "body slot " + std::to_string(slot);
        CheckItemRecord(faults, item, where);
        CheckCarriedMarks(faults, item, where);
        // The slots are the one place where a torch may be lit.
        CheckTorch(faults, item, where, true);
        Claim(faults, owners, item, where);
    }
}

// Reads the vector as well as adding to it: the kept burden and speed are compared only while it
// is empty. A fault from an earlier group, or one added further up in this function, leaves that
// comparison out.
void CheckHeroInvariants(std::vector<std::string>& faults) {
    const int x = Player.pcx;
    const int y = Player.pcy;
    // The order matters: the square is looked up only once it is known to be on the map. At most
    // one of these faults is told, so a hero inside rock is not also reported as sharing the
    // square.
    if (!IsOnMap(x, y)) {
        Fault(faults, "hero: stands off the map at ", Square(x, y));
    } else if (!IsPassable(x, y) && TileAt(x, y) != kTileMazeWall) {
        // The walls of a maze are illusions the hero walks through.
        Fault(faults, "hero: stands at ", Square(x, y), " on tile ", TileAt(x, y), ", which is not passable");
    } else if (const Monster* m = MonsterMapAt(x, y)) {
        Fault(faults, "hero: shares ", Square(x, y), " with ", Describe(m));
    }
    if (Player.pcr < 0 || Player.pcr >= kRaceCount) Fault(faults, "hero: race ", Player.pcr);
    // A lasting activity (eating, digging, writing, changing armour) ends within its command.
    if (Player.LastingActivity != 0) Fault(faults, "hero: a lasting activity is still marked between commands");
    if (Player.pcc < 0 || Player.pcc >= kClassCount) Fault(faults, "hero: class ", Player.pcc);
    if (Player.PlayerGender < 0 || Player.PlayerGender > 1) Fault(faults, "hero: sex ", Player.PlayerGender);
    if (Player.mdl < 0 || Player.mdl >= kDungeonLevels || Player.sdl < 0 || Player.sdl >= kDungeonBranches)
        Fault(faults, "hero: on level ", Player.mdl, " of branch ", Player.sdl);
    // A level change left open would send a later save back to a level long left.
    if (LevelChangeUnderWay())
        Fault(faults, "hero: his way to level ", Player.mdl, " of branch ", Player.sdl, " is still open");
    if (Player.pcl < 1 || Player.pcl > kLevelRollCount + 1) Fault(faults, "hero: experience level ", Player.pcl);
    if (Player.ExperiencePoints > kMaxExperience) Fault(faults, "hero: ", Player.ExperiencePoints, " experience points");
    // The kept burden and speed are those their inputs give now; they are
    // asked only of a sound world, as a broken item list cannot be walked.
    if (faults.empty() && !HeroValuesAgree())
        Fault(faults, "hero: the kept burden or speed differs from ", WorkOutBurdenState(), " and ", WorkOutPlayerSpeed(),
              " worked out now");
    for (int i = 0; i < kAttributeCount; ++i) {
        const int current = Player.CurrentAttributes[i];
        if (current < 1 || current > 99) Fault(faults, "hero: attribute ", i, " is ", current);
    }
    // Points above a maximum that has just fallen are cut when their field is
    // next drawn; until then they may stand above it.
    bool attributeDirty = false;
    // One waiting attribute is enough to excuse both kinds of points, as either maximum may have
    // moved with it.
    for (int32_t dirty : StatusAttributeDirty) attributeDirty = attributeDirty || dirty != 0;
    // Holds only what excuses both kinds of points. The flag for each single field is tested
    // beside its own points, so waiting hit points do not excuse too many power points.
    const bool pointsPending = StatusAllDirty || attributeDirty;
    const int maxHp = MaxHitPoints();
    // The fixed ceiling holds even while a redraw waits; the current maximum binds only once
    // nothing is waiting. If the maximum falls from 30 to 24, 28 hit points pass until the flags
    // are clear and are a fault after that.
    if (Player.PlayerHitPoints > kMaxPointValue || (!pointsPending && !StatusHitPointsDirty && Player.PlayerHitPoints > maxHp))
        Fault(faults, "hero: ", Player.PlayerHitPoints, " hit points of at most ", maxHp);
    const int maxPp = MaxPowerPoints();
    // The floor of 0 holds at any time, pending redraw or not.
    if (Player.PlayerPowerPoints < 0 ||
        (!pointsPending && !StatusPowerPointsDirty && Player.PlayerPowerPoints > maxPp))
        Fault(faults, "hero: ", Player.PlayerPowerPoints, " power points of at most ", maxPp);
    // Blindness, stunning and confusion may be permanent, held at a negative
    // value (a scroll of bewildering logic does it); no other timer may.
    for (int k = 0; k < kConditionTimerCount; ++k) {
        const bool mayBePermanent = k == kTimerBlind || k == kTimerStunned || k == kTimerConfused;
        // For the other timers 0 is the lowest value allowed.
        if (Player.ConditionTimers[k] < 0 && !mayBePermanent)
            Fault(faults, "hero: condition timer ", k, " is ", Player.ConditionTimers[k]);
    }
    if (AggravationCounter() < 0) Fault(faults, "hero: the aggravation counter is ", AggravationCounter());
    if (Player.TacticSetting < 0 || Player.TacticSetting >= kTacticCount) Fault(faults, "hero: tactic ", Player.TacticSetting);
}

// Two walks over the speed list and one global switch. The first walk does not leave copies out,
// so a copy with no hit points left on the list is reported there and again in the second walk.
void CheckBehaviourInvariants(std::vector<std::string>& faults) {
    ForEachInSpeedList([&](Monster* m) {
        // CheckMonsterInvariants already reports an empty entry.
        if (m == nullptr) return;
        // Only between commands: a monster struck down keeps its record while
        // its death is told, and that message may wait at "(more)".
        if (m->hitPoints <= 0) Fault(faults, "monsters: ", Describe(m), " lives on with ", m->hitPoints, " hit points");
        if (m->attitude < kAttitudeAggravated || m->attitude > kAttitudeCompanion)
            Fault(faults, "behaviour: ", Describe(m), " has attitude ", m->attitude);
        const int goal = m->goal, tactic = m->tactic;
        // The codes are compared one by one and not as a range, so a new goal or tactic has to be
        // added here. Not having chosen yet is a sound state.
        if (goal != kGoalAttack && goal != kGoalIdle && goal != kGoalFollow && goal != kGoalNotChosen)
            Fault(faults, "behaviour: ", Describe(m), " has goal ", goal);
        if (tactic != kTacticWait && tactic != kTacticApproach && tactic != kTacticFlee && tactic != kTacticWander &&
            tactic != kTacticAttack && tactic != kTacticNotChosen)
            Fault(faults, "behaviour: ", Describe(m), " has tactic ", tactic);
        // Below 0 only the three named codes are known; a target of 0 or above passes here without
        // being looked up.
        for (int32_t target : {m->goalTarget, m->tacticTarget})
            if (target < 0 && target != kTargetPlayer && target != kTargetSquare && target != kTargetNone)
                Fault(faults, "behaviour: ", Describe(m), " aims at target code ", target);
        // Goal and tactic share one pair of coordinates. The pair is read only while either of
        // them aims at a square, as it may hold anything at other times.
        if ((m->tacticTarget == kTargetSquare || m->goalTarget == kTargetSquare) && !IsOnMap(m->targetX, m->targetY))
            Fault(faults, "behaviour: ", Describe(m), " aims at the square ", Square(m->targetX, m->targetY));
        // Both timers may stand at -1, but no lower.
        if (m->goalTimer < -1 || m->tacticTimer < -1)
            Fault(faults, "behaviour: ", Describe(m), " has timers ", m->goalTimer, " and ", m->tacticTimer);
        if (m->woundNoted != 0 && m->woundNoted != 1)
            Fault(faults, "behaviour: ", Describe(m), " notes a wound as ", m->woundNoted);
    });
    // The copy a blow or a trap keeps for its messages is freed by the end of the step.
    ForEachInSpeedList([&](Monster* m) {
        // CheckMonsterInvariants lets a listed copy pass, because it also runs in the middle of a
        // command; between commands none may be left.
        if (m != nullptr && m->isCopy) Fault(faults, "combat: a copy of ", Describe(m), " is on the speed list");
    });
    // The resting value of this switch is 1, not 0.
    if (StealthCheckActive != 1) Fault(faults, "behaviour: the stealth check is left off");
}

void CheckCombatInvariants(std::vector<std::string>& faults) {
    // The copy a blow keeps for its after-effects never stands on the map.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (const Monster* m = MonsterMapAt(x, y); m != nullptr && m->isCopy)
                Fault(faults, "combat: a copy of ", Describe(m), " stands on the map at ", Square(x, y));
    for (int s = 0; s < kWeaponSkillCount; ++s) {
        const WeaponSkillState& w = WeaponSkills[s];
        // The level is checked first because it then picks the threshold. Marks must stay below
        // the one for the next level: at level 2 with thresholds[3] at 50, 49 pass and 50 are a
        // fault. A threshold of 0 or less sets no limit. At the highest level the marks must be 0,
        // and no threshold past the end is read.
        if (w.level < 0 || w.level > kMaxWeaponSkillLevel)
            Fault(faults, "combat: weapon skill ", s, " is at level ", w.level);
        else if (w.marks < 0 || (w.level == kMaxWeaponSkillLevel && w.marks != 0) ||
                 (w.level < kMaxWeaponSkillLevel && w.thresholds[w.level + 1] > 0 && w.marks >= w.thresholds[w.level + 1]))
            Fault(faults, "combat: weapon skill ", s, " holds ", w.marks, " marks at level ", w.level);
    }
    if (ShieldBlocked != 0 && ShieldBlocked != 1) Fault(faults, "combat: a blow's switch holds ", ShieldBlocked);
}

void CheckPlaceInvariants(std::vector<std::string>& faults) {
    int pits = 0;
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        // Let through before the range test, so the code for no pit need not lie among the known
        // types.
        if (r->pit_type == kPitNone) continue;
        // Counted before its type is judged, so a pit of unknown type still counts towards the
        // limit of one.
        ++pits;
        if (r->pit_type < 0 || r->pit_type >= kPitTypeCount) Fault(faults, "places: a pit of type ", r->pit_type);
    }
    if (pits > 1) Fault(faults, "places: ", pits, " pits on one level");
    // Holds one way only: an arena level without a fight is sound.
    if (Player.InArenaFight && CurrentLevelType() != kLevelTypeArena)
        Fault(faults, "places: an arena fight on a level of type ", CurrentLevelType());
    // A count of -1 is allowed; only lower values are faults.
    if (Player.ArenaFightsWon < -1) Fault(faults, "places: ", Player.ArenaFightsWon, " arena fights won");
    if (Player.CasinoWinnings < 0 || Player.CasinoStakes < 0)
        Fault(faults, "places: the casino's totals are ", Player.CasinoWinnings, " won and ", Player.CasinoStakes,
              " staked");
    // Only a level with a pool is asked about the rest; altar, forge and bushes may stand together
    // without one.
    if (TestLevelFlag(kLevelHasPool) && TestLevelFlag(kLevelHasAltar | kLevelHasForge | kLevelHasBushes))
        Fault(faults, "places: a pool beside an altar, a forge or bushes");
}

// The living level: the atmospheres of rooms, the hive and the weather.
void CheckLivingLevelInvariants(std::vector<std::string>& faults) {
    const LevelRecord& level = CurrentLevelRecord();
    // The hive's type and square are read only while hthere is set, so a level without a hive may
    // hold anything there.
    if (level.hthere && (level.ht < 0 || level.ht >= kHiveTypeCount || !IsOnMap(level.hx, level.hy)))
        Fault(faults, "living level: a hive of type ", level.ht, " at ", Square(level.hx, level.hy));
    // Only encounter maps are asked. An area of 0 passes even if it has no terrain index.
    if (CurrentLevelType() == kLevelTypeEncounterArea && EncounterTerrainIndex(Player.EncounterArea) < 0 &&
        Player.EncounterArea != 0)
        Fault(faults, "living level: an encounter map of the terrain ", static_cast<int>(Player.EncounterArea));
    int buried = 0;  // a bush grows only on open ground
    // Both loop headers test the count, so the scan ends at the first bush found and gives one
    // line for the level.
    for (int x = 0; x < MapWidth() && buried == 0; ++x)
        for (int y = 0; y < MapHeight() && buried == 0; ++y)
            if (IsVegetationAt(x, y) && !IsPassable(x, y)) {
                Fault(faults, "living level: a bush in rock at ", Square(x, y));
                ++buried;
            }
    if (Player.WeatherValue < kWeatherLowest || Player.WeatherValue > kWeatherHighest)
        Fault(faults, "living level: the weather stands at ", Player.WeatherValue);
    if (Player.WeatherCountdown < 0 || Player.RainExposure < 0 || Player.RainExposure > kSoakingExposure)
        Fault(faults, "living level: the weather's seconds are ", Player.WeatherCountdown, " and ",
              Player.RainExposure);
    for (const Room* r = FirstRoom(); r != nullptr; r = r->next) {
        // Here and for the event below, -1 means that the room has none.
        if (r->permanent_feature < -1 || r->permanent_feature >= kRoomFeatureCount)
            Fault(faults, "living level: a room of atmosphere ", r->permanent_feature);
        if (r->one_shot_type < -1 || r->one_shot_type >= kRoomEventCount)
            Fault(faults, "living level: a room of event ", r->one_shot_type);
        // An atmosphere without an event is sound; only the reverse is a fault.
        if (r->one_shot_type >= 0 && r->permanent_feature < 0)
            Fault(faults, "living level: a room with an event but no atmosphere");
    }
}

void CheckGrowthInvariants(std::vector<std::string>& faults) {
    if (Player.pcs < 0 || Player.pcs > kMaxCorruptionPoints) Fault(faults, "growth: ", Player.pcs, " corruption points");
    bool seen[kCorruptionCount] = {};
    for (int i = 0; i < kCorruptionCount; ++i) {
        const int32_t k = CorruptionGainOrder[i];
        // As many places as corruptions, each in range and none repeated, make the order a
        // permutation. The range is tested before k is used as an index. An order starting 0, 1, 1
        // fails at place 2. The return leaves out the rest of this group, whose next steps look
        // corruptions up through the order.
        if (k < 0 || k >= kCorruptionCount || seen[k]) {
            Fault(faults, "growth: corruption ", k, " at place ", i, " of the order");
            return;
        }
        seen[k] = true;
    }
    if (CorruptionGainOrder[18] != 18 || CorruptionGainOrder[19] != 19)
        Fault(faults, "growth: the order ends in ", CorruptionGainOrder[18], ", ", CorruptionGainOrder[19]);
    // The number the points give is capped at the shuffled part of the order. With a count of 3
    // and an order starting 7, 2, 11, the hero must have 7, 2 and 11; having more than these is no
    // fault.
    const int count = std::min(CorruptionCount(), kShuffledCorruptions);
    for (int i = 0; i < count; ++i)
        if (!HasCorruption(CorruptionGainOrder[i]))
            Fault(faults, "growth: ", CorruptionCount(), " corruptions from the points, but not ", CorruptionGainOrder[i]);
    // Unsigned, so that the shift brings in zeros. With 20 corruptions, bits 0 to 19 may be set,
    // while bit 20 would leave 1 after the shift and be reported.
    if ((static_cast<uint32_t>(Player.pcp) >> kCorruptionCount) != 0)
        Fault(faults, "growth: corruption bits ", Player.pcp);
    if (Player.pcl < 1 || Player.pcl > kMaxPlayerLevel) Fault(faults, "growth: experience level ", Player.pcl);
    if (Player.LastSatiationState < 0 || Player.LastSatiationState > kSatiationStarving)
        Fault(faults, "growth: the satiation state last seen is ", Player.LastSatiationState);
    // Both states must be starving: a hero who has only now fallen to it, with the state last seen
    // still a milder one, passes.
    if (!HeroIsDead() && SatiationState() == kSatiationStarving && Player.LastSatiationState == kSatiationStarving)
        Fault(faults, "growth: a starved hero lives on with ", Player.pcst, " food");
    if (Player.pcst < kSatiationFloor || Player.pcst > kSatiationCeiling)
        Fault(faults, "growth: satiation ", Player.pcst, " beyond its bounds");
    // A lasting activity (a meal, a change of armour) ends within its command.
    if (Player.LastingActivity != 0) Fault(faults, "growth: a lasting activity goes on between commands");
    for (int slot = 0; slot < kSkillCount; ++slot) {
        const SkillSlotRecord& s = SkillSlots[slot];
        // The value of a skill not learned is not judged.
        if (s.learned && s.value > kMaxSkillValue) Fault(faults, "growth: skill ", int{s.id}, " at ", int{s.value});
    }
    if (Player.SkillTrainingCountdown < 0 || Player.AttributeTrainingCountdown < 0)
        Fault(faults, "growth: training countdowns ", Player.SkillTrainingCountdown, " and ",
              Player.AttributeTrainingCountdown);
    if (Player.BleedingAmount < 0 || Player.PoisonStrength < 0 || Player.PoisonInterval < 0)
        Fault(faults, "growth: bleeding ", Player.BleedingAmount, ", poison ", Player.PoisonStrength, " every ",
              Player.PoisonInterval);
}

void CheckSpellInvariants(std::vector<std::string>& faults) {
    const SpellKnowledgeArrays& k = SpellKnowledge;
    // Each array marks what is taken so far. As many entries as spells, all in range and none
    // repeated, make a permutation; a repeated one is reported at its second use.
    bool tome[kSpellCount] = {};
    bool sorted[kSpellCount] = {};
    for (int s = 0; s < kSpellCount; ++s) {
        // The number is tested before it serves as an index.
        if (!IsSpellNumber(k.tomeType[s]) || tome[k.tomeType[s]])
            Fault(faults, "spells: spell ", s, " shows the looks of ", k.tomeType[s], ", which are not its alone");
        else
            tome[k.tomeType[s]] = true;
        // Place and spell must point at each other: if place 0 holds spell 12, the sort position
        // of spell 12 must be 0.
        const int32_t p = k.sortedOrder[s];
        if (!IsSpellNumber(p) || sorted[p] || k.sortPosition[p] != s)
            Fault(faults, "spells: place ", s, " of the name order holds ", p);
        else
            sorted[p] = true;
        if (k.memory[s] < 0 || k.memory[s] > kMaxSpellMemory) Fault(faults, "spells: spell ", s, " has memory ", k.memory[s]);
        if (k.effectivity[s] < 0 || k.effectivity[s] > kMaxSpellEffectivity)
            Fault(faults, "spells: spell ", s, " has effectivity ", k.effectivity[s]);
        if (k.marks[s] < 0 || k.marks[s] > kMaxSpellMarks) Fault(faults, "spells: spell ", s, " has marks ", k.marks[s]);
        // Joining the flags and masking out bit 0 tests both at once: 1 and 0 leave nothing, while
        // 2 and 1 give 3 and leave 2, a fault.
        if ((k.identified[s] | k.generated[s]) & ~1)
            Fault(faults, "spells: spell ", s, " has the flags ", k.identified[s], " and ", k.generated[s]);
    }
}

void CheckReadingInvariants(std::vector<std::string>& faults) {
    if (CastingFromBook != 0) Fault(faults, "reading: a casting from a book is still under way");
    // The resting value is a named constant, so do not test this field against 0.
    if (PendingInventoryElementHit != kNoPendingElementHit)
        Fault(faults, "reading: element ", PendingInventoryElementHit, " still waits to strike the pack");
}

// Each group runs even after another has found faults, so one break may be told from several
// sides, such as a lost monster by both list and map.
std::vector<std::string> StructureInvariantFaults() {
    std::vector<std::string> faults;
    CheckLevelInvariants(faults);
    CheckMonsterInvariants(faults);
    CheckCombatInvariants(faults);
    CheckItemInvariants(faults);
    return faults;
}

std::vector<std::string> WorldInvariantFaults() {
    std::vector<std::string> faults = StructureInvariantFaults();
    CheckBehaviourInvariants(faults);
    // Must follow the structure groups: working out the burden walks the item lists, and the
    // vector shows by now whether they are sound.
    CheckHeroInvariants(faults);
    CheckPlaceInvariants(faults);
    CheckLivingLevelInvariants(faults);
    CheckGrowthInvariants(faults);
    CheckSpellInvariants(faults);
    CheckReadingInvariants(faults);
    return faults;
}

}  // namespace varn::test
