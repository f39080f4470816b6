// Deaths that take the hero's hit points at one blow: each names its cause,
// says what it says before the end, and leaves the hit point field marked,
// so the rows shown at the end of the game hold the hit points he died with.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/helpers.h"
#include "core/status_flags.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/bolts.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/upkeep.h"
#include "shell/hero_turn.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

class HeroDeathTest : public test::HeroOnLevelTest {
protected:
    static bool Said(const std::string& text) { return test::SaidSoFar().find(text) != std::string::npos; }
    void SetUp() override {
        SetUpHeroOnLevel(12);
        StandInSmallRoom();
        Player.pcl = 5;
        SkipMorePromptsFromNoMessages();
    }
    void TearDown() override {
        StopSkippingMorePrompts();
        while (!BackpackIsEmpty()) DeleteFromBackpack(BackpackItem(0));
        DoneMessageBuffer();
        ResetUpkeepState();
        ResetHeroTurnState();
        HeroOnLevelTest::TearDown();
    }
};

// A death ray the hero turns on himself; no saving roll of his stands against it.
void DeathRay() {
    FireEffectBeam(Source::Hero(), {.direction = DirectionSelf, .range = 1, .effect = BeamEffect::Death,
                                    .value1 = 1000, .value2 = 5, .name = "test ray"});
}

TEST_F(HeroDeathTest, EachDeathNamesItsCauseAndMarksTheHitPointField) {
    struct Case {
        const char* what;
        int hitPoints;  // before
        std::function<void()> strike;
        const char* cause;
        const char* said;     // nullptr: no message of its own
        int32_t gameEndCode;  // what the death leaves in it
    };
    const Case cases[] = {
        {"a death ray", 30,
         DeathRay,
         "life drained by a death ray", "You die on the spot!", kGameGoesOn},
        // Already dead, he is not told once more that he dies.
        {"a death ray on the dead", 0,
         DeathRay,
         "life drained by a death ray", nullptr, kGameGoesOn},
        {"a crushing load", 30,
         [] {
             for (int k = 0; k < 40; ++k) AddItemToBackpack(CreateItem(kItemBoulder));
             UpdatePlayerConditions();
         },
         "crushed by the load", "You are buried under your load.", kGameGoesOn},
        {"old age", 30, [] { AgeCategoryEffects(kAgeDead, 1); }, "died of old age",
         "You have grown too old and die peacefully of old age.", kGameEndOldAge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ForgetMessages();
        SetDeathCause("%s", "");
        Player.GameEndCode = kGameGoesOn;
        SetHitPoints(c.hitPoints);
        StatusAllDirty = StatusHitPointsDirty = 0;
        c.strike();
        EXPECT_TRUE(HeroIsDead());
        EXPECT_EQ(Player.PlayerHitPoints, 0);
        EXPECT_NE(std::string(DeathCause()).find(c.cause), std::string::npos) << DeathCause();
        if (c.said != nullptr) {
            EXPECT_TRUE(Said(c.said)) << test::SaidSoFar();
        } else {
            EXPECT_EQ(test::SaidSoFar().find("die"), std::string::npos) << test::SaidSoFar();
        }
        EXPECT_TRUE(StatusHitPointsDirty || StatusAllDirty);
        EXPECT_EQ(Player.GameEndCode, c.gameEndCode);
        // The end of the turn tells the death once, after what the death said.
        CheckHeroDeath();
        const std::string said = test::SaidSoFar();
        EXPECT_EQ(test::CountOf(said, "You die..."), 1) << said;
        if (c.said != nullptr) {
            EXPECT_LT(said.find(c.said), said.find("You die...")) << said;
        }
        while (!BackpackIsEmpty()) DeleteFromBackpack(BackpackItem(0));
        ResetHeroTurnState();
    }
}

// A killing without a cause of its own dies of the cause named before it.
TEST_F(HeroDeathTest, AKillingWithoutACauseKeepsTheOneNamedBefore) {
    SetHitPoints(20);
    SetDeathCause("drained to death by %s", "a ghost");
    KillHero();
    EXPECT_TRUE(HeroIsDead());
    EXPECT_STREQ(DeathCause(), "drained to death by a ghost");
    SetHitPoints(-3);
    EXPECT_TRUE(HeroIsDead());
    SetHitPoints(1);
    EXPECT_FALSE(HeroIsDead());
}

}  // namespace
}  // namespace varn
