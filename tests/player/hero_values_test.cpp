// The hero's burden and speed are kept between looks; each kind of change to
// what they follow must show in the next look, as working them out from
// scratch gives it.
#include "player/hero_values.h"

#include <gtest/gtest.h>

#include <functional>

#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_fixture.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn::test {
namespace {

// Checks that the kept burden and speed follow changes to equipment, load, attributes, conditions,
// class and the whole player record. One hero goes through the cases in a chain, and a case may
// need what an earlier one left: the boots must be worn before they are enchanted or taken off,
// and the load packed before it shrinks. After each change BurdenState and PlayerSpeed, which give
// the kept values, are compared with the WorkOut functions, which serve as the reference.
constexpr int kBootsOfSpeed = 333;

class HeroValuesTest : public MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        InitializeSkills();
        InitializeInventory();
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = Player.MaxAttributes[i] = 12;
        Player.BaseSpeed = 100;
        Player.pcst = 1000;
        Player.HitPointDivisor = 1;
    }
    // Undoes the set-up in reverse order, with the base fixture last.
    void TearDown() override {
        DoneInventory();
        EmptySkillSlots();
        MonsterTest::TearDown();
    }
};

TEST_F(HeroValuesTest, EachKindOfChangeShowsInTheNextLook) {
    // Shared by the cases that pack and shrink the load, which capture it by reference because the
    // item is made only once the loop runs.
    Item* load = nullptr;
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // Several changes write straight into a worn item or a Player field, with no function in
    // between that could report them, so the next look has to notice them by itself.
    const Case cases[] = {
        {"boots of speed put on",
         [] {
             Item* boots = CreateItem(kBootsOfSpeed);
             boots->special2 = 5;
             PutItemAtBodyPart(kSlotBoots, boots);
         }},
        {"the worn boots enchanted", [] { ItemAtBodyPart(kSlotBoots)->special2 = 15; }},
        {"the boots taken off",
         [] {
             Item* boots = ItemAtBodyPart(kSlotBoots);
             // The slot is emptied before the item is deleted, so it never points at a deleted
             // item.
             RemoveItemAtBodyPart(kSlotBoots);
             DeleteItem(boots);
         }},
        {"a heavy load packed",
         [&] {
             load = CreateItem(kItemArrow);
             load->quantity = 5000;
             AddItemToBackpack(load);
         }},
        {"most of the load used up in its place", [&] { load->quantity = 1000; }},
        {"a girdle of carrying put on",
         [] {
             Item* girdle = CreateItem(kItemGirdleOfCarrying);
             // Set outright, so that the curse in the next case is a real change of status.
             girdle->status = kStatusUncursed;
             PutItemAtBodyPart(kSlotGirdle, girdle);
         }},
        {"the worn girdle cursed", [] { ItemAtBodyPart(kSlotGirdle)->status = kStatusCursed; }},
        {"strength drained", [] { ChangeAttribute(kStrength, -6); }},
        {"dexterity trained", [] { Player.CurrentAttributes[kDexterity] = 23; }},
        {"fallen ill", [] { Player.ConditionTimers[kTimerIll] = 20; }},
        {"dexterity lowered for a while", [] { Player.TemporaryAttributeModifiers[kDexterity] = -10; }},
        {"grown weak with hunger", [] { Player.pcst = 20; }},
        {"drunk", [] { Player.AlcoholLevel = 2000; }},
        {"slowed", [] { Player.ConditionTimers[kTimerSlowed] = 10; }},
        {"hasted", [] { Player.SpeedBonusTimer = 40; }},
        {"a monk of a higher level",
         [] {
             Player.pcc = kMonk;
             Player.pcl = 20;
         }},
        {"a corruption gained", [] { Player.pcp |= 1 << kCorruptionVeryLight; }},
        {"super strength", [] { Player.SuperStrengthTimer = 30; }},
        {"a saved hero loaded over this one",
         [&] {
             PlayerRecord loaded = Player;
             loaded.BaseSpeed = 130;
             loaded.ConditionTimers[kTimerSlowed] = 0;
             // Replaces all fields at once, as loading does: the base speed goes from 100 to 130
             // and the slowing ends in the same step.
             Player = loaded;
             // The backpack is not part of the record and has to be emptied separately; load is
             // then reset because its item is gone.
             ClearItemList(Backpack);
             load = nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // These looks also bring the kept values up to date before the change, so a change that
        // goes unnoticed shows up as an old value afterwards.
        const int burden = BurdenState(), speed = PlayerSpeed();
        c.make();
        EXPECT_EQ(BurdenState(), WorkOutBurdenState());
        EXPECT_EQ(PlayerSpeed(), WorkOutPlayerSpeed());
        // Each change moves at least one of them, so the look had to follow it.
        EXPECT_TRUE(BurdenState() != burden || PlayerSpeed() != speed);
        EXPECT_TRUE(HeroValuesAgree());
    }
}

}  // namespace
}  // namespace varn::test
