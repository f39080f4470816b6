// The Use command and the tools: what is left of a worn stack and of a
// backpack item after a use, torches, crystals and lamp oil, orbs and their
// seals, the free refusals and cancels, taming and calling animals, the
// whip's death cause, figurines of damaged types, and the name matching of
// the writing kit.
#include "magic/use_command.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/keymap.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/tools.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/combat.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"

namespace varn::test {
namespace {

// The room is 11 by 7, lit throughout, with a fighter in its middle at (5, 3). Keys are queued
// before a use and answer its prompts in order. Tests go through UseCommand when the choice of
// item or the split of a stack matters, and otherwise call the function of the tool directly.
class UseCommandTest : public HeroOnLevelTest {
protected:
    // The level comes first because the room, the lighting and the hero's place are laid on it.
    // The keymap is built after UseStandardKeymap is set, since the queued digits are meant as
    // directions: 4 is west and 6 is east.
    void SetUp() override {
        SetUpHeroOnLevel(14);
        LayFixture({"###########", "#.........#", "#.........#", "#.........#", "#.........#", "#.........#",
                    "###########"});
        for (int x = 0; x < 11; ++x)
            for (int y = 0; y < 7; ++y) SetLit(x, y, 1);
        Player.pcc = kFighter;
        Player.pcr = kHuman;
        // The bonus is set before the hit points are filled from MaxHitPoints(), so the hero
        // starts exactly at his maximum. The crystal test relies on that.
        Player.MaxHitPointsBonus = 100;
        Player.PlayerHitPoints = MaxHitPoints();
        StandAt(5, 3);
        AnswerMorePromptsWithBlanks();
        SkipMorePromptsFromNoMessages();
        // A use that costs nothing sets this to 0, so it has to start at 1 for a test to see the
        // difference.
        Player.ActionTookTime = 1;
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
    }
    // The keymap and prompt settings are undone before the base class takes the level down.
    // CompanionAttackCount is a global that outlives a test, so it is cleared here to keep one
    // test from influencing the next.
    void TearDown() override {
        DoneKeymap();
        Player.UseStandardKeymap = 0;
        CompanionAttackCount = 0;
        StopSkippingMorePrompts();
        StopAnsweringMorePrompts();
        HeroOnLevelTest::TearDown();
    }
    // Status, quantity and the unpaid mark are written over whatever CreateItem set, so no test
    // depends on a random blessing or stack size. The caller has to delete the item unless it goes
    // into the backpack or a slot.
    static Item* Make(int32_t type, int32_t quantity = 1, int32_t status = kStatusUncursed) {
        Item* item = CreateItem(type);
        item->status = status;
        item->quantity = quantity;
        item->unpaid = 0;
        return item;
    }
    // The body slot holds the item from here on; the returned pointer is for adjusting its fields
    // before the use, and such a test does not delete it.
    static Item* InSlot(int slot, int32_t type, int32_t quantity = 1, int32_t status = kStatusUncursed) {
        Item* item = Make(type, quantity, status);
        PutItemAtBodyPart(slot, item);
        return item;
    }
    // PutMonsterAt receives the address of the pointer, so the returned value is what that call
    // left in it. A test that may lose the monster keeps its id instead.
    static Monster* Place(int32_t type, int x, int y, int32_t attitude) {
        Monster* m = CreateMonster(type);
        m->attitude = attitude;
        PutMonsterAt(x, y, &m);
        return m;
    }
    // Adds up quantities rather than list nodes, starting behind the list's head node: a stack of
    // two torches counts as 2. Worn items are not in this list, so tests that follow a split stack
    // add the slot's quantity themselves.
    static int32_t QuantityOfType(int32_t type) {
        int32_t n = 0;
        for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
            if (node->item->id == type) n += node->item->quantity;
        return n;
    }
    // The first animal type that the music may tame.
    static int32_t TameableAnimal() {
        // Takes the first row that has the animal bit and lacks the water cave bit, so the tests
        // do not depend on a fixed monster number. The result is -1 if no row fits.
        for (int32_t t = 0; t < NUM_MONSTER_TYPES; ++t) {
            const MonsterType& row = MonsterTypeRow(t);
            if ((row.kind & kKindAnimal) != 0 && (row.kind & kKindWaterCaveOnly) == 0) return t;
        }
        return -1;
    }
};

TEST_F(UseCommandTest, ATorchLitFromAWornStackOfThreeStaysInTheSlotAndTheOtherTwoGoToThePack) {
    Item* flint = Make(kItemFlint);
    flint->charges = 5;
    Item* tinder = Make(kItemTinderbox);
    tinder->charges = 5;
    AddItemToBackpack(flint);
    AddItemToBackpack(tinder);
    Item* torches = InSlot(kSlotTool, kItemTorch, 3);
    // Burning time and light start at zero, so the values checked later can only come from this
    // lighting.
    torches->special = 0;
    torches->lit = 0;
    UseCommand(1, kSlotTool);
    // The slot is read again because the use splits the stack, and the old pointer need not be the
    // torch that now burns.
    const Item* held = ItemAtBodyPart(kSlotTool);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->quantity, 1);
    EXPECT_EQ(held->lit, 1);
    // Twenty ten-sided dice give 20 to 200, so the burning time lies between 1020 and 1200 and
    // this bound holds for any roll.
    EXPECT_GE(held->special, 1000) << "an uncursed torch burns 20d10+1000 turns";
    EXPECT_EQ(QuantityOfType(kItemTorch), 2);
    // The two torches put away must be split off without the flame: a light set on the whole stack
    // before the split would show up here.
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
        if (node->item->id == kItemTorch) {
            EXPECT_EQ(node->item->lit, 0);
        }
    // Lighting a torch costs the turn, so the flag keeps the 1 that SetUp gave it.
    EXPECT_EQ(Player.ActionTookTime, 1);
    EXPECT_NE(SaidSoFar().find("You light the torch."), std::string::npos);
}

TEST_F(UseCommandTest, ATorchNeedsFlintAndTinderUnlessTheOtherHandBurnsAndTheLastChargeIsUsedUp) {
    // The three flags describe what the hero has at hand; said is a part of the message he must
    // get, and lit is whether the torch burns afterwards.
    struct Case {
        const char* name;
        bool flint, tinder, burningOtherHand;
        const char* said;
        bool lit;
    };
    const Case cases[] = {
        {"no flint", false, true, false, "without a flint", false},
        {"no tinder", true, false, false, "need some tinder", false},
        {"the other hand burns", false, false, true, "with the burning one", true},
        {"flint and tinder", true, true, false, "You light the torch.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One fixture serves all four rows, so the pack, the slots and the message log are emptied
        // first. Otherwise the burning torch of the third row would still light the one of the
        // fourth.
        ClearItemList(Backpack);
        for (int s = 0; s < kBodyPartCount; ++s)
            if (ItemAtBodyPart(s) != nullptr) DeleteItemAtBodyPart(s);
        ForgetMessages();
        if (c.flint) {
            Item* flint = Make(kItemFlint);
            // One charge makes the flint run out with a single lighting, while the tinderbox with
            // its 3 charges outlasts it.
            flint->charges = 1;
            AddItemToBackpack(flint);
        }
        if (c.tinder) {
            Item* tinder = Make(kItemTinderbox);
            tinder->charges = 3;
            AddItemToBackpack(tinder);
        }
        if (c.burningOtherHand) InSlot(kSlotLeftHand, kItemEverburningTorch);
        InSlot(kSlotRightHand, kItemTorch)->lit = 0;
        // ApplyItem works on a copy while the original stays in the right hand. The result is read
        // from the copy, and the test has to delete it.
        Item* copy = CopyItem(ItemAtBodyPart(kSlotRightHand));
        // The return value is 0 whether the torch lights or not, so success has to be read from
        // the lit field.
        EXPECT_EQ(ApplyItem(copy, kSlotRightHand), 0);
        EXPECT_EQ(copy->lit, c.lit ? 1 : 0);
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
        if (c.flint && c.tinder) {
            EXPECT_EQ(QuantityOfType(kItemFlint), 0) << "its last charge is spent";
        }
        DeleteItem(copy);
    }
    // This torch is never put into the pack. The slot number passed with it is all that says where
    // it comes from, and that alone must keep it dark.
    Item* packed = Make(kItemTorch);
    EXPECT_EQ(ApplyItem(packed, kSlotBackpack), 0);
    EXPECT_EQ(packed->lit, 0) << "a torch is lit only in hand";
    DeleteItem(packed);
}

TEST_F(UseCommandTest, ACrystalOfHealthIsSpentAtFullHitPointsAndLampOilNeverIs) {
    // The hero is at full hit points, so the crystal has nothing to heal and is still spent. The
    // stack goes from 3 to 2, and the remaining two stay in the slot instead of moving to the
    // pack.
    InSlot(kSlotTool, kItemCrystalOfHealth, 3);
    UseCommand(1, kSlotTool);
    ASSERT_NE(ItemAtBodyPart(kSlotTool), nullptr);
    EXPECT_EQ(ItemAtBodyPart(kSlotTool)->quantity, 2) << "one of the worn three is spent";
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    EXPECT_TRUE(BackpackIsEmpty());
    DeleteItemAtBodyPart(kSlotTool);

    InSlot(kSlotTool, kItemLampOil, 2);
    UseCommand(1, kSlotTool);
    UseCommand(1, kSlotTool);
    ASSERT_NE(ItemAtBodyPart(kSlotTool), nullptr);
    // Slot and pack are added together because a use may part a worn stack, as it does with
    // torches. The sum shows that no oil was lost, wherever it lies now.
    int32_t oil = ItemAtBodyPart(kSlotTool)->quantity + QuantityOfType(kItemLampOil);
    EXPECT_EQ(oil, 2);

    AddItemToBackpack(Make(kItemLampOil));
    // With 0 for the backpack and -1 for no slot, the command asks which item to use, and this key
    // picks the first entry. The third flask brings the expected sum to 3.
    QueueKeys("a");
    UseCommand(0, -1);
    oil = ItemAtBodyPart(kSlotTool)->quantity + QuantityOfType(kItemLampOil);
    EXPECT_EQ(oil, 3) << "nor from the backpack";
}

TEST_F(UseCommandTest, CancelledMenusDeclinedQuestionsAndAnEmptyToolSlotTakeNoTime) {
    // Each row is one way to back out. fromEquipment chooses between worn items and the pack, slot
    // -1 makes the command ask with a menu, and keys are the answers that end it.
    struct Case {
        const char* name;
        int32_t toolType;  // -1: none in the tool slot
        int fromEquipment;
        int slot;
        const char* keys;
        bool itemStays;
    };
    const Case cases[] = {
        {"no tool chosen", -1, 1, kSlotTool, "", true},
        {"the backpack menu cancelled", kItemWax, 0, -1, "\\e", true},
        {"the slot menu cancelled", kItemWax, 1, -1, "\\e", true},
        {"ears not plugged", kItemWax, 1, kSlotTool, "n", true},
        {"the orb's power declined", kItemOrbOfMana, 1, kSlotTool, "n", true},
        {"the fire orb declined", kItemOrbOfFire, 1, kSlotTool, "n", true},
        {"no flogging", kItemWhip, 1, kSlotTool, "n", true},
        {"the stethoscope's direction cancelled", kItemStethoscope, 1, kSlotTool, "Z", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearItemList(Backpack);
        if (ItemAtBodyPart(kSlotTool) != nullptr) DeleteItemAtBodyPart(kSlotTool);
        if (c.toolType >= 0) {
            if (c.fromEquipment) InSlot(kSlotTool, c.toolType);
            else AddItemToBackpack(Make(c.toolType));
        }
        // Corruption and hit points are noted before the use, because a declined orb or whip must
        // not have taken its price before asking.
        const int corruption = Player.pcs;
        const int hitPoints = Player.PlayerHitPoints;
        // Keys that an earlier row left unread would answer the prompts of this one.
        ClearKeyQueue();
        QueueKeys(c.keys);
        // Set back to 1 in each row: the row before left it at 0, which would make the check below
        // pass without the command doing anything.
        Player.ActionTookTime = 1;
        UseCommand(c.fromEquipment, c.slot);
        EXPECT_EQ(Player.ActionTookTime, 0);
        EXPECT_EQ(Player.pcs, corruption);
        EXPECT_EQ(Player.PlayerHitPoints, hitPoints);
        EXPECT_EQ(Player.EarsPlugged, 0);
        if (c.toolType >= 0) {
            const int32_t n = (ItemAtBodyPart(kSlotTool) != nullptr ? ItemAtBodyPart(kSlotTool)->quantity : 0) +
                              QuantityOfType(c.toolType);
            EXPECT_EQ(n, 1) << "the item stays";
        }
    }
    // The log is not emptied between the rows, so the message of the first row can still be found
    // here at the end.
    EXPECT_NE(SaidSoFar().find("You have not chosen a tool."), std::string::npos);
}

TEST_F(UseCommandTest, AWornRingUnderGauntletsIsOnlyNamedAsWornAndStaysWhereItIs) {
    InSlot(kSlotGauntlets, kItemElementalGauntlets);
    Item* ring = InSlot(kSlotRightRing, kItemRingOfLuck);
    // The equipment menu letters its entries by slot number, starting at 'A', so the key is
    // computed from the slot and stays right if the slots are renumbered.
    QueueKeys(std::string(1, static_cast<char>('A' + kSlotRightRing)));
    UseCommand(1, -1);
    // Comparing the pointers shows that the very same ring is still in the slot, not a copy made
    // for the use and put back.
    EXPECT_EQ(ItemAtBodyPart(kSlotRightRing), ring);
    EXPECT_EQ(ring->quantity, 1);
    EXPECT_TRUE(BackpackIsEmpty());
    EXPECT_NE(SaidSoFar().find("You already wear it."), std::string::npos) << SaidSoFar();
}

TEST_F(UseCommandTest, WaxPlugsTheEarsOnceAndThePluggedEarsSurviveASave) {
    InSlot(kSlotTool, kItemWax, 2);
    // Only one answer is queued for two uses. The first takes the wax from 2 to 1; the second
    // finds the ears plugged and must leave the last piece.
    QueueKeys("y");
    UseCommand(1, kSlotTool);
    EXPECT_EQ(Player.EarsPlugged, 1);
    EXPECT_EQ(ItemAtBodyPart(kSlotTool)->quantity, 1);
    UseCommand(1, kSlotTool);
    EXPECT_EQ(ItemAtBodyPart(kSlotTool)->quantity, 1) << "plugged ears need no more wax";

    // The rest of a record that a restore accepts.
    std::strcpy(Player.PlayerName, "Aldric");
    Player.pcl = 1;
    Player.ItemSpecialisation = -1;
    Player.LivingForestLevel = -1;
    Player.BirthOmen = kNoOmen;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    SavePlayerRecord(file);
    // Cleared between saving and restoring, so the 1 found afterwards must have come out of the
    // record.
    Player.EarsPlugged = 0;
    // The stream was just written to; C requires a repositioning before it is read, and the
    // restore has to begin at the start of the record.
    std::rewind(file);
    RestorePlayerRecord(file);
    std::fclose(file);
    EXPECT_EQ(Player.EarsPlugged, 1);
    EXPECT_TRUE(IsDeaf());
}

TEST_F(UseCommandTest, AStethoscopeAimedPastTheMapsEdgeFindsNothingAndAHealerListensForFree) {
    Item* stethoscope = Make(kItemStethoscope);
    // From column 0 the key 4 points at column -1. The square must be checked against the map's
    // bounds before any monster is looked up there. Finding nothing still costs the fighter his
    // turn.
    StandAt(0, 3);
    QueueKeys("4");
    UseStethoscope(stethoscope);
    EXPECT_NE(SaidSoFar().find("nothing to examine"), std::string::npos);
    EXPECT_EQ(Player.ActionTookTime, 1);

    StandAt(5, 3);
    Monster* m = Place(TameableAnimal(), 6, 3, kAttitudeStandard);
    // Only the profession changes the price: the same stethoscope that cost the fighter a turn
    // sets the flag to 0 for a healer.
    Player.pcc = kHealer;
    QueueKeys("6");
    UseStethoscope(stethoscope);
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(stethoscope->status_known, 1);
    EXPECT_NE(MonsterHasFlag2(m, 0x1000), 0u) << "examined once, remembered";
    DeleteItem(stethoscope);
}

TEST_F(UseCommandTest, AFourthAnimalIsNeverTamed) {
    const int32_t animal = TameableAnimal();
    ASSERT_GE(animal, 0);
    // A skill of 100, a bard and a blessed lute give the taming a strong player, so fifty failures
    // in a row point to the limit of three companions and not to bad luck.
    LearnSkill(kSkillMusic, 100);
    Player.pcc = kBard;
    for (int i = 0; i < 3; ++i) Place(animal, 3 + i, 1, kAttitudeCompanion);
    Monster* fourth = Place(animal, 6, 3, kAttitudeFriendly);
    // The id is kept because the attitude is asked for again after fifty rounds of music.
    const int32_t id = fourth->id;
    Item* lute = Make(kItemLute, 1, kStatusBlessed);
    for (int i = 0; i < 50; ++i) TameWithMusic(lute);
    EXPECT_EQ(MonsterAttitudeOf(id), kAttitudeFriendly);
    DeleteItem(lute);
}

TEST_F(UseCommandTest, TheWhistleCallsCompanionsAndAngersSomeHostiles) {
    const int32_t animal = TameableAnimal();
    Monster* friendM = Place(animal, 3, 1, kAttitudeCompanion);
    // The companion starts out wandering, so the approach towards the player found later must be
    // the whistle's doing.
    friendM->tactic = kTacticWander;
    std::vector<int32_t> hostile;
    for (int x = 1; x < 10; ++x) hostile.push_back(Place(animal, x, 5, kAttitudeStandard)->id);
    Item* whistle = Make(kItemWhistle, 1, kStatusBlessed);
    // Angering a hostile is a matter of chance. The fixed seed makes the ten blows repeatable, and
    // the check asks only that at least one of the nine changed.
    SeedRandomState(5);
    for (int i = 0; i < 10; ++i) BlowWhistle(whistle);
    EXPECT_EQ(friendM->tactic, kTacticApproach);
    EXPECT_EQ(friendM->tacticTarget, kTargetPlayer);
    int angered = 0;
    for (int32_t id : hostile) angered += MonsterAttitudeOf(id) == kAttitudeAggravated;
    EXPECT_GT(angered, 0);
    DeleteItem(whistle);
}

TEST_F(UseCommandTest, TheFireSealBurnsEveryMonsterByIdAndNamesTheCauseFirst) {
    std::vector<int32_t> ids;
    // The step of 4 gives the rows y = 1 and y = 5, so 18 monsters stand along the upper and lower
    // walls, each with a single hit point that any fire takes.
    for (int x = 1; x < 10; ++x)
        for (int y = 1; y < 6; y += 4) {
            Monster* m = Place(TameableAnimal(), x, y, kAttitudeStandard);
            m->hitPoints = 1;
            ids.push_back(m->id);
        }
    // The seal lies under the hero himself, since the orb acts on the place where he stands. Once
    // opened it turns into a spent place.
    PlaceFeature(5, 3, kFeatureClotOfFire);
    UpdateFieldOfView();
    Player.PlayerHitPoints = MaxHitPoints();
    Item* orb = Make(kItemOrbOfFire);
    QueueKeys("y");
    EXPECT_EQ(ApplyItem(orb, kSlotTool), 1);
    EXPECT_EQ(FeatureAt(5, 3), kFeatureSpentPlace2);
    // The cause has to be set before the flames do damage, or a hero who died in them would be
    // given an older one.
    EXPECT_STREQ(DeathCause(), "roasted opening the seal of elemental fire");
    // Dead monsters must not be reached through old pointers, so each is looked up by its id, and
    // null means it is gone.
    for (int32_t id : ids) EXPECT_EQ(FindMonsterById(id), nullptr);
    DeleteItem(orb);
}

TEST_F(UseCommandTest, FloggingNamesTheDeathCauseBeforeTheBlow) {
    // With one hit point left the blow can be fatal, which is when a cause set only afterwards
    // would come too late.
    Player.PlayerHitPoints = 1;
    Item* whip = Make(kItemWhip);
    QueueKeys("y");
    FlogSelf(whip);
    EXPECT_STREQ(DeathCause(), "flogged himself to death");
    DeleteItem(whip);
}

TEST_F(UseCommandTest, AFigurineOfADamagedTypeIsRefusedAndAGoodOneComesAlive) {
    // The values lie just below the monster table, just past its last row and far beyond it. None
    // of them may be used as an index, and no monster may appear.
    for (int32_t type : {-1, NUM_MONSTER_TYPES, 100000}) {
        Item* figurine = Make(kItemStatuette);
        figurine->special = type;
        const int before = MonsterCount();
        AnimateFigurine(figurine);
        EXPECT_EQ(MonsterCount(), before) << type;
        DeleteItem(figurine);
    }
    // The good figurine is blessed and holds a type from the table, so exactly one monster is
    // added.
    Item* figurine = Make(kItemStatuette, 1, kStatusBlessed);
    figurine->special = TameableAnimal();
    const int before = MonsterCount();
    AnimateFigurine(figurine);
    EXPECT_EQ(MonsterCount(), before + 1);
    DeleteItem(figurine);
}

TEST_F(UseCommandTest, TheWritingKitMatchesOnlyKnownNamesThatAreLikeTheText) {
    // Only identified scrolls can be matched. Without this call the last two rows would find
    // nothing either.
    IdentifyType(kItemScrollOfLight);
    struct Case {
        std::string typed;
        int32_t expected;
    };
    // The refused texts are empty, blank, very long, or unlike any name. The one with percent
    // signs must be handled as plain text, since %n in a printf format writes to memory. Blanks
    // around a real name are ignored.
    const Case cases[] = {
        {"", -1},
        {"     ", -1},
        {std::string(61, 'q'), -1},
        {"%s%n", -1},
        {"qqqqzzzz", -1},
        {TypeName(kItemScrollOfLight), kItemScrollOfLight},
        {std::string("  ") + TypeName(kItemScrollOfLight) + "  ", kItemScrollOfLight},
    };
    for (const Case& c : cases) EXPECT_EQ(ScrollTypeNamed(c.typed.c_str()), c.expected) << "'" << c.typed << "'";
}

TEST_F(UseCommandTest, TheWritingKitGivenNothingOrNonsenseKeepsOrLosesOnlyTheBlank) {
    struct Case {
        const char* keys;
        int32_t blanksLeft;
        bool free;
    };
    // The first key picks the blank scrolls, the text follows, and \Cm ends the line. Leaving the
    // menu or typing only blanks is free and keeps both scrolls; a text that names no scroll costs
    // one blank and the turn.
    const Case cases[] = {
        {"\\e", 2, true},
        {"a\\Cm", 2, true},
        {"a    \\Cm", 2, true},
        {"a%s%n\\Cm", 1, false},
        {"aqqqqzzzz\\Cm", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ClearItemList(Backpack);
        AddItemToBackpack(Make(kItemBlankScroll, 2));
        Item* kit = Make(kItemWritingKit);
        kit->charges = 5;
        ClearKeyQueue();
        QueueKeys(c.keys);
        Player.ActionTookTime = 1;
        EXPECT_EQ(WriteScroll(kit), 0);
        EXPECT_EQ(QuantityOfType(kItemBlankScroll), c.blanksLeft);
        EXPECT_EQ(Player.ActionTookTime, c.free ? 0 : 1);
        // Writing must not be left behind as an activity in progress, whichever way the attempt
        // ended.
        EXPECT_EQ(Player.LastingActivity, 0);
        DeleteItem(kit);
    }
}

TEST_F(UseCommandTest, AWriterWithoutPowerPaysWithHisBodyAfterTheCauseIsNamed) {
    IdentifyType(kItemScrollOfLight);
    LearnSkill(kSkillLiteracy, 100);
    Player.pcc = kWizard;
    bool written = false;
    // Even a skilled writer can fail, so up to 30 fresh attempts are made. The loop stops at the
    // first success, and the checks after it see the state of that attempt.
    for (int attempt = 0; attempt < 30 && !written; ++attempt) {
        ClearItemList(Backpack);
        AddItemToBackpack(Make(kItemBlankScroll, 1, kStatusBlessed));
        Item* kit = Make(kItemWritingKit, 1, kStatusBlessed);
        kit->charges = 5;
        // With no power points the price of the scroll has to come out of his hit points, which
        // are refilled just below so that the loss can be measured.
        SetPowerPoints(0);
        Player.PlayerHitPoints = MaxHitPoints();
        // Overwrites the cause left by an earlier attempt, so the one checked at the end was set
        // by the successful writing.
        SetDeathCause("nothing yet");
        ClearKeyQueue();
        QueueKeys(std::string("a") + TypeName(kItemScrollOfLight) + "\\Cm");
        WriteScroll(kit);
        written = QuantityOfType(kItemScrollOfLight) == 1;
        EXPECT_EQ(Player.LastingActivity, 0);
        DeleteItem(kit);
    }
    ASSERT_TRUE(written);
    EXPECT_STREQ(DeathCause(), "died trying to become a great writer");
    EXPECT_LT(Player.PlayerHitPoints, MaxHitPoints());
}

}  // namespace
}  // namespace varn::test
