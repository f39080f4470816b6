// Corpses: every monster type whose corpses exist is eaten and the others are
// an internal error; the dragons' grades add up; a stomach that gives its
// meal back loses what it must and no more; a dark elf's spiders.
#include "magic/corpses.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/print.h"
#include "dungeon/visibility.h"
#include "items/items.h"
#include "magic/eating.h"
#include "magic/meal_fixture.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "support/message_log.h"

namespace varn::test {
namespace {

class CorpseTest : public MealTest {
protected:
    // Eats a corpse of the type through the food's own rule; what EatCorpse said.
    static int Eat(int32_t monsterType, int32_t status = kStatusUncursed) {
        Item* corpse = Corpse(monsterType, status);
        const int eaten = EatCorpse(corpse);
        DeleteItem(corpse);
        return eaten;
    }
};

// Corpses exist of the types with a corpse chance, and of one type more
// whose corpses only magic makes; a corpse of any other type cannot be eaten.
TEST_F(CorpseTest, EveryTypeThatLeavesACorpseIsEatenAndTheOthersAreAnInternalError) {
    constexpr int32_t kMadeByMagicOnly = 161;
    int bodies = 0;
    std::string console;  // what the internal errors tell
    SetConsoleOutput(&console);
    for (int32_t type = 0; type < NUM_MONSTER_TYPES; ++type) {
        SCOPED_TRACE(MonsterTypeName(type));
        const bool leavesOne = MonsterTypeCorpseChance(type) > 0 || type == kMadeByMagicOnly;
        EXPECT_EQ(CorpseHasBody(type), leavesOne) << type;
        Item* corpse = Corpse(type);
        if (leavesOne) {
            ++bodies;
            // Whatever the meat did to him, he is whole for the next.
            Player.PlayerHitPoints = MaxHitPoints();
            Player.GameEndCode = kGameGoesOn;
            EXPECT_FALSE(EndsProgram([corpse] { EatCorpse(corpse); })) << type;
        } else {
            EXPECT_TRUE(EndsProgramWith([corpse] { EatCorpse(corpse); },
                                        "Trying to eat an unknown corpse type (#" + std::to_string(type) + ")"));
        }
        DeleteItem(corpse);
    }
    SetConsoleOutput(nullptr);
    EXPECT_EQ(bodies, 251);
    EXPECT_FALSE(CorpseHasBody(-1));
    EXPECT_FALSE(CorpseHasBody(NUM_MONSTER_TYPES));
    EXPECT_EQ(CorpseKinOf(NUM_MONSTER_TYPES), CorpseKin::None);
}

TEST_F(CorpseTest, TheKinThatHeroesRefuseAreTheKinTheRulesName) {
    for (const int32_t t : {46, 96, 97, 98, 100, 356}) EXPECT_EQ(CorpseKinOf(t), CorpseKin::Dwarf) << t;
    for (const int32_t t : {1, 17, 121, 122, 212, 224, 349, 350}) EXPECT_EQ(CorpseKinOf(t), CorpseKin::Orc) << t;
    for (const int32_t t : {45, 202}) EXPECT_EQ(CorpseKinOf(t), CorpseKin::Doppelganger) << t;
    EXPECT_EQ(CorpseKinOf(397), CorpseKin::HeroDouble);
    EXPECT_EQ(CorpseKinOf(67), CorpseKin::Hurthling);
    EXPECT_EQ(CorpseKinOf(kMonsterGoblin), CorpseKin::None);
    EXPECT_TRUE(CorpseTurnsToStone(48));
    EXPECT_TRUE(CorpseTurnsToStone(49));
    EXPECT_FALSE(CorpseTurnsToStone(kMonsterGoblin));
}

// A great wyrm gives what the lesser red dragons give as well: Mana and
// Strength, then the fire in the stomach.
TEST_F(CorpseTest, TheGreatRedWyrmGivesWhatTheLesserRedDragonsGive) {
    struct Case {
        int32_t type;
        int strength;  // gained
        int mana;      // gained at least
    };
    const Case cases[] = {{kMonsterYoungRedDragon, 0, 0}, {146, 1, 0}, {kMonsterGreatRedWyrm, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(MonsterTypeName(c.type));
        RevokeIntrinsic(kResistFire);
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 14;
        EXPECT_EQ(Eat(c.type), 1);
        EXPECT_EQ(Player.CurrentAttributes[kStrength], 14 + c.strength);
        // A spellcaster's flesh may add to the Mana as well.
        EXPECT_GE(Player.CurrentAttributes[kMana], 14 + c.mana);
        EXPECT_LE(Player.CurrentAttributes[kMana], 15 + c.mana);
        EXPECT_TRUE(HasIntrinsic(kResistFire));
    }
}

TEST_F(CorpseTest, AStomachThatGivesItsMealBackLosesUpToAThousandDownTo200) {
    struct Case {
        int32_t satiation;
        int32_t after;
    };
    const Case cases[] = {{150, 150}, {200, 200}, {201, 200}, {1100, 200}, {1500, 500}, {2600, 1600}};
    for (const Case& c : cases) {
        Player.pcst = c.satiation;
        Item* ant = Corpse(kMonsterGiantWorkerAnt);
        EatFood(ant);  // ants will not go down: no nutrition, and back up
        EXPECT_EQ(Player.pcst, c.after) << c.satiation;
        DeleteItem(ant);
    }
}

TEST_F(CorpseTest, ADarkElfRelishesSpidersThatFeedHimThoughTheyCountAsNotEaten) {
    Player.pcr = kDarkElf;
    Player.pcst = 1000;
    Item* spider = Corpse(kMonsterCaveSpider);
    EXPECT_EQ(EatCorpse(spider), 0);
    EXPECT_EQ(Player.pcst, 1500);
    EXPECT_FALSE(IsPoisoned());
    Player.pcst = 1000;
    EatFood(spider);
    EXPECT_EQ(Player.pcst, 1500) << "the corpse's own nutrition is not added";

    // Anyone else is poisoned and gains nothing.
    Player.pcr = kHuman;
    Player.pcst = 1000;
    EXPECT_EQ(EatCorpse(spider), 0);
    EXPECT_EQ(Player.pcst, 1000);
    EXPECT_TRUE(IsPoisoned());
    DeleteItem(spider);
}

TEST_F(CorpseTest, AMasterAssassinEatsPoisonousCorpsesUnpoisoned) {
    Player.pcc = kAssassin;
    for (const int level : {39, 40}) {
        Player.pcl = level;
        Player.PoisonInterval = Player.PoisonStrength = 0;
        Eat(kMonsterZombie);
        EXPECT_EQ(IsPoisoned(), level < 40) << level;
    }
}

TEST_F(CorpseTest, AGorgonPetrifiesAlmostEveryoneButTheResistant) {
    Player.CurrentAttributes[kMana] = Player.MaxAttributes[kMana] = 1;
    Eat(kMonsterGorgon);
    EXPECT_TRUE(HeroIsDead());
    Player.PlayerHitPoints = MaxHitPoints();
    GrantIntrinsic(kResistPetrification);
    Eat(kMonsterGorgon);
    EXPECT_FALSE(HeroIsDead());
}

}  // namespace
}  // namespace varn::test
