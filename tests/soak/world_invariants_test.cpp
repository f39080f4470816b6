// The world's invariants hold in a sound world and name each broken one: a
// fault is planted in a small fixture, checked and taken back.
#include "support/world_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/rooms.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "magic/spells.h"
#include "magic/reading.h"
#include "player/combat_values.h"
#include "player/conditions.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/weapon_skills.h"
#include "support/hero_on_level.h"

namespace varn {
namespace {

// Each fault gets a line of its own and an empty list gives "". Comparing with "" therefore tests
// soundness and also prints the faults when the comparison fails.
std::string Joined(const std::vector<std::string>& faults) {
    std::string text;
    for (const std::string& f : faults) text += f + "\n";
    return text;
}

// Builds one small sound world that the tests damage and repair in place. The planted cases name
// its squares, list entries and starting values literally, so a change to the setup has to be
// carried into their undo steps and expected texts.
class WorldInvariantsTest : public test::HeroOnLevelTest {
protected:
    // The level comes first, since the hero, the monster and the floor item are then set on
    // squares of the laid map. The result must be free of faults, or no planted fault could be
    // told from one that was there before.
    void SetUp() override {
        SetUpHeroOnLevel(12);
        // Walls ring a floor of x 1 to 4 and y 1 to 2. The cases count on this: (4, 2) is floor to
        // be spoiled, while (3, 0) and (1, 0) are wall for the misplaced monster and hero.
        test::LayFixture({"######", "#....#", "#....#", "######"});
        // The hero starts at (1, 1), so changing one coordinate is enough for a case: y = 0 puts
        // him in the wall at (1, 0), and x = 3 puts him on the monster at (3, 1). The undo steps
        // write these same constants back.
        Player.pcx = 1;
        Player.pcy = 1;
        Player.pcl = 1;
        Player.PlayerHitPoints = 1;
        Player.PlayerPowerPoints = 0;
        // Takes the lowest type that is not unique. The loop has no upper bound, so it relies on
        // the type table holding at least one such type.
        int type = 0;
        while (MonsterTypeIsUnique(type)) ++type;
        monster_ = CreateMonster(type);
        // The case of the dead monster sets the hit points to 0 and restores this 5 as a literal.
        monster_->hitPoints = monster_->maxHitPoints = 5;
        // The call gets the address of the pointer and so can change it, which is why the pointer
        // is checked before anything else uses it. A fatal failure here also keeps the test body
        // from running.
        PutMonsterAt(3, 1, &monster_);
        ASSERT_NE(monster_, nullptr);
        floorItem_ = CreateItem(kItemTorch);
        PlaceItemAt(2, 2, floorItem_);
        // Two different kinds of torch give the backpack two entries, 0 and 1. The cycle and
        // shared node cases need both nodes, and the wand added later is expected as entry 2.
        AddItemToBackpack(CreateItem(kItemTorch));
        AddItemToBackpack(CreateItem(kItemEverburningTorch));
        // The arrow goes into no list and no body slot, so the sound world does not contain it.
        // Its flag is set already, and the case for the missile slot only has to ready it.
        quiver_ = CreateItem(kItemArrow);
        SetItemFlag(quiver_, kItemFlagHandled);
    }
    // The arrow must be deleted by hand because the world never holds it between cases. The
    // monsters go before the base fixture takes down the level.
    void TearDown() override {
        DeleteItem(quiver_);
        DeleteAllMonsters();
        test::HeroOnLevelTest::TearDown();
    }
    // Also stands on the map at (3, 1) and on the speed list; cases take it off one of them at a
    // time and put it back.
    Monster* monster_ = nullptr;
    // Lies at (2, 2) as entry 0 throughout; the head slot borrows the same pointer for one case,
    // without a second item being made.
    Item* floorItem_ = nullptr;
    Item* quiver_ = nullptr;  // held by the test, readied only while a case plants it
};

// The baseline for the planted cases: without it, a checker that always complained could seem to
// find them.
TEST_F(WorldInvariantsTest, ASoundWorldHasNoFaults) {
    EXPECT_EQ(Joined(test::WorldInvariantFaults()), "");
}

// Runs a table of faults through one shared world. Nothing is rebuilt between cases, so every undo
// must restore the sound state completely for the next case to mean anything.
TEST_F(WorldInvariantsTest, EachPlantedFaultIsNamed) {
    struct Case {
        const char* name;
        // Damages the world directly, often past the functions that would normally keep it
        // consistent.
        std::function<void()> plant;
        // Restores exactly what plant changed, mostly by writing the fixture's constants back.
        std::function<void()> undo;
        // A part of the message that must appear, not the whole of it. Numbers are literal:
        // kSatiationCeiling + 1 is expected as 30001, so changing that limit means changing the
        // text too.
        const char* expected;
    };
    // The lambdas capture these two locals by reference, which lets plant leave a value for undo.
    // They must be declared before the table and outlive its use.
    int savedAttribute = 0;
    ItemListNode* heldNode = nullptr;
    const Case cases[] = {
        {"a square of no known tile",
         [&] { LevelMap.MapTiles[SquareIndex(4, 2)] = 200; },
         [&] { LevelMap.MapTiles[SquareIndex(4, 2)] = kTileRoomFloor; },
         "level: (4, 2) holds tile 200"},
        {"a square whose room does not cover it",
         [&] { CreateRoom(1, 1, 2, 1)->x2 = 1; },
         [&] { FreeAllRooms(); },
         "level: (2, 1) names a room that does not cover it"},
        {"a record on the map that the speed list lost",
         [&] { RemoveFromSpeedList(monster_); },
         [&] { AddToSpeedList(monster_); },
         "is on no speed list"},
        {"a listed monster the map forgot",
         [&] { ClearMonsterMapAt(3, 1); },
         [&] { SetMonsterMapAt(3, 1, monster_); },
         "but the map holds another there"},
        {"a monster inside a wall",
         [&] {
             // The old square is cleared first, so the record stands on one square only and the
             // wall in row 0 is what is wrong.
             ClearMonsterMapAt(3, 1);
             SetMonsterMapAt(3, 0, monster_);
         },
         [&] {
             // Back to (3, 1), where the later case of the hero on the monster's square expects to
             // find it.
             ClearMonsterMapAt(3, 0);
             SetMonsterMapAt(3, 1, monster_);
         },
         "where it may not"},
        {"a dead monster left behind",
         [&] { monster_->hitPoints = 0; },
         [&] { monster_->hitPoints = 5; },
         "lives on with 0 hit points"},
        {"one item both on the floor and worn",
         [&] { BodyPartItems[kSlotHead] = floorItem_; },
         [&] { BodyPartItems[kSlotHead] = nullptr; },
         "the same item lies in the floor at (2, 2) entry 0 and in body slot 0"},
        {"a readied arrow that keeps the mark of where it fell",
         [&] { BodyPartItems[kSlotMissiles] = quiver_; },
         [&] { BodyPartItems[kSlotMissiles] = nullptr; },
         "items: body slot 13 carries the floor's marks 64"},
        {"an item with less than no poison",
         [&] { floorItem_->is_poisoned = -3; },
         [&] { floorItem_->is_poisoned = 0; },
         "items: the floor at (2, 2) entry 0 carries poison -3"},
        {"a tool broken twice over",
         [&] { floorItem_->broken = 2; },
         [&] { floorItem_->broken = 0; },
         "items: the floor at (2, 2) entry 0 is broken as 2"},
        {"a square that keeps an empty list",
         [&] {
             // The list starts with a head node and its first entry is the next one. Cutting that
             // link leaves a head without entries, and heldNode is then the only way back to the
             // node of the floor item.
             heldNode = ItemsAt(2, 2)->next;
             ItemsAt(2, 2)->next = nullptr;
         },
         [&] { ItemsAt(2, 2)->next = heldNode; },
         "the floor at (2, 2) keeps an empty list"},
        {"a backpack that runs in a cycle",
         [&] { Backpack->next->next->next = Backpack->next; },
         [&] { Backpack->next->next->next = nullptr; },
         "the backpack runs in a cycle at entry 2"},
        {"a node that the floor and the backpack share",
         [&] {
             // Entry 1 of the backpack is set aside and the floor's first node linked in its
             // place, so both lists reach one node. Until undo runs, only heldNode leads to the
             // displaced entry.
             heldNode = Backpack->next->next;
             Backpack->next->next = ItemsAt(2, 2)->next;
         },
         [&] { Backpack->next->next = heldNode; },
         "one list node is both the floor at (2, 2) entry 0 and the backpack entry 1"},
        {"a wand zapped below nothing and carried on",
         [&] {
             // With two torches carried, the wand becomes entry 2. Undo removes the last entry, 3
             // - 1 = 2, and so depends on the wand having been added at the end.
             Item* wand = CreateItem(kItemWandOfFire);
             wand->charges = -1;
             AddItemToBackpack(wand);
         },
         [&] { DeleteFromBackpack(BackpackItem(CountBackpackItems() - 1)); },
         "items: the backpack entry 2 is a wand of -1 charges"},
        {"a flight from a square off the map",
         [&] {
             monster_->tacticTarget = kTargetSquare;
             // Undo resets only tacticTarget and leaves this -5 behind. The world must then pass
             // again, so the coordinate may count only while the target is a square. The expected
             // text stops before y, which the test never sets.
             monster_->targetX = -5;
         },
         [&] { monster_->tacticTarget = kTargetNone; },
         "aims at the square (-5, "},
        {"a tactic code of no tactic",
         [&] { monster_->tactic = 2; },
         [&] { monster_->tactic = kTacticNotChosen; },
         "has tactic 2"},
        {"the hero inside a wall",
         [&] { Player.pcy = 0; },
         [&] { Player.pcy = 1; },
         "hero: stands at (1, 0) on tile 5, which is not passable"},
        {"the hero on the monster's square",
         [&] { Player.pcx = 3; },
         [&] { Player.pcx = 1; },
         "hero: shares (3, 1) with monster id"},
        {"a monster's copy left on the speed list",
         [&] { monster_->isCopy = 1; },
         [&] { monster_->isCopy = 0; },
         "combat: a copy of monster id"},
        {"a weapon skill beyond the grand master",
         [&] { WeaponSkills[kWeaponSkillAxes].level = 16; },
         [&] { WeaponSkills[kWeaponSkillAxes].level = 0; },
         "combat: weapon skill 5 is at level 16"},
        {"marks that should have raised a level",
         [&] { WeaponSkills[kWeaponSkillSwords].marks = 15; },
         [&] { WeaponSkills[kWeaponSkillSwords].marks = 0; },
         "combat: weapon skill 4 holds 15 marks at level 0"},
        {"an aggravation that never ends",
         [&] { AggravationCounter() = -1; },
         [&] { AggravationCounter() = 0; },
         "hero: the aggravation counter is -1"},
        {"an attribute fallen to nothing",
         [&] {
             // The fixture does not set this attribute itself, so the value has to be saved rather
             // than restored from a constant.
             savedAttribute = Player.CurrentAttributes[kToughness];
             Player.CurrentAttributes[kToughness] = 0;
         },
         [&] { Player.CurrentAttributes[kToughness] = savedAttribute; },
         "hero: attribute 4 is 0"},
        {"two pits on one level",
         [&] {
             // Each pit_type is written through FirstRoom() right after a room is built. The count
             // of 2 is reached only if the newest room comes first; otherwise both writes would
             // hit the same room.
             BuildRoom(0, 0, 6, 4);
             FirstRoom()->pit_type = 3;
             BuildRoom(0, 0, 6, 4);
             FirstRoom()->pit_type = 5;
         },
         [&] { FreeAllRooms(); },
         "places: 2 pits on one level"},
        {"an arena fight far from the arena",
         [&] { Player.InArenaFight = 1; },
         [&] { Player.InArenaFight = 0; },
         "places: an arena fight on a level of type"},
        {"the casino owing the hero",
         [&] { Player.CasinoStakes = -40; },
         [&] { Player.CasinoStakes = 0; },
         "places: the casino's totals are 0 won and -40 staked"},
        {"a corruption twice in the order",
         [&] { CorruptionGainOrder[3] = CorruptionGainOrder[4]; },
         [&] { CorruptionGainOrder[3] = 3; },
         "growth: corruption 4 at place 4 of the order"},
        {"points of a corruption not held",
         [&] { Player.pcs = 1500; },
         [&] { Player.pcs = 0; },
         "growth: 1 corruptions from the points, but not 0"},
        {"a level past the last",
         [&] { Player.pcl = 51; },
         [&] { Player.pcl = 1; },
         "growth: experience level 51"},
        {"a stomach fuller than full",
         [&] { Player.pcst = kSatiationCeiling + 1; },
         [&] { Player.pcst = 1000; },
         "growth: satiation 30001 beyond its bounds"},
        {"a meal left running",
         [&] { Player.LastingActivity = 1; },
         [&] { Player.LastingActivity = 0; },
         "growth: a lasting activity goes on between commands"},
        {"a spell remembered beyond the most",
         [&] { SpellKnowledge.memory[7] = kMaxSpellMemory + 1; },
         [&] { SpellKnowledge.memory[7] = 0; },
         "spells: spell 7 has memory 30001"},
        {"two spells whose books look alike",
         [&] { SpellKnowledge.tomeType[4] = SpellKnowledge.tomeType[3]; },
         [&] { SpellKnowledge.tomeType[4] = 4; },
         "spells: spell 4 shows the looks of 3, which are not its alone"},
        {"a name order that lost a spell",
         [&] { SpellKnowledge.sortedOrder[2] = 1; },
         [&] { SpellKnowledge.sortedOrder[2] = 2; },
         "spells: place 2 of the name order holds 1"},
        {"effectivity below nothing",
         [&] { SpellKnowledge.effectivity[0] = -1; },
         [&] { SpellKnowledge.effectivity[0] = 0; },
         "spells: spell 0 has effectivity -1"},
        {"more marks than training asks",
         [&] { SpellKnowledge.marks[46] = kMaxSpellMarks + 1; },
         [&] { SpellKnowledge.marks[46] = 0; },
         "spells: spell 46 has marks 601"},
        {"deafness held below zero",
         [&] { Player.ConditionTimers[kTimerDeaf] = -1; },
         [&] { Player.ConditionTimers[kTimerDeaf] = 0; },
         "hero: condition timer 6 is -1"},
        {"a casting from a book left on",
         [&] { CastingFromBook = 1; },
         [&] { CastingFromBook = 0; },
         "reading: a casting from a book is still under way"},
        {"fire left waiting for the pack",
         [&] { PendingInventoryElementHit = 0; },
         [&] { PendingInventoryElementHit = kNoPendingElementHit; },
         "reading: element 0 still waits to strike the pack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        // The messages are gathered as text while the fault is in place, so they can still be
        // searched and printed after the undo.
        const std::string faults = Joined(test::WorldInvariantFaults());
        // Undo comes before the expectation, so a fault that was not named still leaves a sound
        // world and the remaining cases can run.
        c.undo();
        // Searching for a part allows further messages, since one planted fault may break several
        // invariants at once.
        EXPECT_NE(faults.find(c.expected), std::string::npos) << faults;
        // Fatal, unlike the check above: a leftover fault would spoil the results of all later
        // cases.
        ASSERT_EQ(Joined(test::WorldInvariantFaults()), "") << "the fault was not taken back";
    }
}

// Guards the other side of the deafness case: -1 in that timer is reported, but in these three it
// must pass.
TEST_F(WorldInvariantsTest, PermanentBlindnessStunningAndConfusionAreNoFault) {
    for (const int timer : {kTimerBlind, kTimerStunned, kTimerConfused}) {
        SCOPED_TRACE(timer);
        Player.ConditionTimers[timer] = -1;
        EXPECT_EQ(Joined(test::WorldInvariantFaults()), "");
        // Resetting the timer lets each one be tested alone, so a complaint points to the timer
        // named in the trace.
        Player.ConditionTimers[timer] = 0;
    }
}

}  // namespace
}  // namespace varn
