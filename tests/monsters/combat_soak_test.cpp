// Heroes of several classes, each armed in his own way, fight whatever they
// meet on generated levels for 2,000 turns through the real command loop:
// they walk into the nearest monster and strike or kick it, peaceful or not,
// and the monsters strike back. A hero who falls is raised and fights on.
// After every turn the world's invariants hold, and a hero who fell in it has
// the cause of his death set; under the sanitizers a freed
// record or item still in use ends the run. VARN_SOAK_TURNS sets the turns
// per level for a longer run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <vector>
#include <string>

#include "core/helpers.h"
#include "core/random.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/player.h"
#include "player/tactics.h"
#include "player/weapon_skills.h"
#include "shell/command_loop.h"
#include "level_soak_fixture.h"

namespace varn::test {
namespace {

constexpr int kLevelsPerHero = 2;
constexpr int kTurnsPerLevel = 100;
constexpr int kExtraMonsters = 80;

// A hero of a class with what he fights with in each hand (-1 nothing).
struct Fighter {
    int cls;
    int32_t right, left;
    int tactic;
};

// Ten heroes, 2 levels of 100 turns each: 2,000 turns of fighting.
constexpr Fighter kFighters[] = {
    {kFighter, kItemSword, kItemShield, kTacticNormal},
    {kRanger, kItemSword, kItemDagger, kTacticAggressive},
    {kMonk, -1, -1, kTacticNormal},
    {kThief, kItemDagger, -1, kTacticDefensive},
    {kBarbarian, kItemAxe, -1, kTacticBerserker},
    {kWizard, kItemQuarterstaff, -1, kTacticCoward},
    {kBeastfighter, -1, -1, kTacticVeryAggressive},
    {kNecromancer, -1, kItemDagger, kTacticNormal},
    {kPaladin, kItemMace, kItemSmallShield, kTacticNormal},
    {kAssassin, kItemDagger, kItemDagger, kTacticVeryDefensive},
};

// Keypad digits by direction 0 north .. 7 north-west.
constexpr char kDigits[8] = {'8', '9', '6', '3', '2', '1', '4', '7'};

class CombatSoakTest : public LevelSoakTest {
protected:
    void SetUp() override {
        LevelSoakTest::SetUp();
        Player.pcst = 5000;
    }

    static void Arm(const Fighter& f) {
        for (int slot : {kSlotRightHand, kSlotLeftHand})
            if (ItemAtBodyPart(slot) != nullptr) DeleteItemAtBodyPart(slot);
        for (auto [slot, type] : {std::pair{kSlotRightHand, f.right}, std::pair{kSlotLeftHand, f.left}}) {
            if (type < 0) continue;
            Item* item = CreateItem(type);
            item->rusty = Random(4) == 0;
            PutItemAtBodyPart(slot, item);
        }
        Player.pcc = f.cls;
        Player.pcl = 1 + Random(30);
        Player.TacticSetting = f.tactic;
        InitializeWeaponSkills();
        RaiseWeaponSkill(Random(kWeaponSkillCount), Random(16));
    }

    // The key of the first step of a shortest walk to the nearest monster
    // (into it when it stands next to him); a random step when none can be reached.
    static std::string TowardsNearestMonster() {
        int sx = 0, sy = 0;
        const int d = FirstStepTowards([](int x, int y) { return static_cast<bool>(MonsterAt(x, y)); }, sx, sy);
        return std::string(1, kDigits[d >= 0 ? d : Random(8)]);
    }

};

TEST_F(CombatSoakTest, HeroesOfTenClassesFightTwoThousandTurnsAndTheWorldHoldsTogether) {
    const int turns = TurnsPerLevel(kTurnsPerLevel);
    SeedRandomState(20270105);
    int level = 1;
    int64_t kills = 0;
    int falls = 0;
    for (const Fighter& f : kFighters) {
        for (int l = 0; l < kLevelsPerHero; ++l, ++level) {
            NewLevel(1 + (level - 1) % 40, kExtraMonsters, 2);
            Arm(f);
            Revive(60);
            ASSERT_EQ(Faults(), "") << "level " << level << " as built";
            for (int turn = 1; turn <= turns; ++turn) {
                const int before = MonsterCount();
                // Mostly at the nearest monster, a kick now and then; a yes
                // for the question before striking one that did not attack.
                std::string keys = TowardsNearestMonster();
                if (Random(8) == 0) keys = "k" + keys;
                // Whatever fells the hero names itself before the blow.
                SetDeathCause("%s", "");
                ASSERT_NO_FATAL_FAILURE(Play(keys + "y"));
                ASSERT_EQ(Faults(), "") << "class " << f.cls << ", level " << level << ", turn " << turn;
                if (Player.PlayerHitPoints <= 0) {
                    ASSERT_STRNE(DeathCause(), "") << "class " << f.cls << ", level " << level << ", turn " << turn;
                    ++falls;
                }
                if (MonsterCount() < before) kills += before - MonsterCount();
                if (Player.PlayerHitPoints <= 0) Revive(60);
            }
        }
    }
    EXPECT_GT(kills, 0) << "the heroes felled something";
    EXPECT_GT(falls, 0) << "and something felled a hero";
}

}  // namespace
}  // namespace varn::test
