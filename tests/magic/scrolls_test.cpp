// Reading scrolls: every type is read without an internal error, a failed
// reading costs only what may be lost, the limits of danger and peace, the
// enchantments and how hard they take, the scales of balance, the bounded
// draw of destroy item, recharging, aggravation and its counter, power, the
// pictures of the detections, light and darkness, and the map a scroll of
// magic mapping draws on the terminal.
#include "magic/scrolls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/core_services.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/upkeep.h"
#include "support/ends_program.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"

namespace varn::test {
namespace {

// A lit room with the hero at (2, 2) and, behind rock, a dark room he cannot see.
const std::vector<std::string> kTwoRooms = {
    "##########",
    "#........#          ##########",
    "#........#          #dddddddd#",
    "#........#          #dddddddd#",
    "##########          ##########",
};
// Column 24, row 2 is a floor square of the dark room, whose walls stand at columns 20 and 29 and
// rows 1 and 4. Tests reach its walls by offset: kFarX - 4 = 20 and kFarX + 5 = 29.
constexpr int kFarX = 24, kFarY = 2;

// The hero is set up so that a reading succeeds and its harm does not kill him, which leaves the
// scroll's own effect as the thing under test. Tests that need a failure or an obstacle take
// something away from this state.
class ScrollTest : public HeroOnLevelTest {
protected:
    // The level is laid before the hero is placed on it. The current hit points are filled from
    // MaxHitPoints() only after class, race and bonus are set, so he starts at the maximum those
    // give.
    void SetUp() override {
        SetUpHeroOnLevel(14);
        LayFixture(kTwoRooms);
        Player.pcc = kFighter;
        Player.pcr = kHuman;
        Player.MaxHitPointsBonus = 500;
        Player.PlayerHitPoints = MaxHitPoints();
        // Many tests expect Read to return true. They depend on this skill, since without it a
        // reading fails and usually leaves the scroll unused.
        LearnSkill(kSkillLiteracy, 50);
        StandAt(2, 2);
        // Both helpers stay on for the whole test, so messages from hundreds of readings do not
        // wait for a key. ScreenAtMore switches the skipping off for a moment when it needs a real
        // prompt.
        AnswerMorePromptsWithBlanks();
        SkipMorePromptsFromNoMessages();
    }
    // The helpers are undone in the reverse order of SetUp and before the base class takes the
    // level down.
    void TearDown() override {
        StopSkippingMorePrompts();
        StopAnsweringMorePrompts();
        HeroOnLevelTest::TearDown();
    }
    // Status and quantity are overwritten so a test does not depend on what CreateItem chose. The
    // caller must delete the scroll or hand it to the backpack.
    static Item* Scroll(int32_t type, int32_t status) {
        Item* scroll = CreateItem(type);
        scroll->status = status;
        scroll->quantity = 1;
        return scroll;
    }
    // Reads one scroll of the type as the read command would, deleting it
    // when it is used up; whether it was.
    static bool Read(int32_t type, int32_t status = kStatusUncursed) {
        // The scroll is never put in the backpack, so inventory counts in the tests do not include
        // it. It is deleted after the reading whatever the result, and the result only reports
        // whether a reader would have lost it.
        Item* scroll = Scroll(type, status);
        const bool used = ReadScroll(scroll);
        DeleteItem(scroll);
        return used;
    }
    // Both modifiers start at zero, so a test can read the change directly from the item. The body
    // slot holds the item afterwards, and tests that wield again in a loop first empty it with
    // DeleteItemAtBodyPart.
    static Item* Wield(int32_t type) {
        Item* item = CreateItem(type);
        item->status = kStatusUncursed;
        item->me_attack_mod = item->me_damage_mod = 0;
        PutItemAtBodyPart(kSlotRightHand, item);
        return item;
    }
    // PutMonsterAt receives the address of the pointer and may change it, so m is returned as it
    // stands after the call. The attitude is fixed to standard so that a later change of it must
    // come from the scroll.
    static Monster* Place(int32_t type, int x, int y) {
        Monster* m = CreateMonster(type);
        m->attitude = kAttitudeStandard;
        PutMonsterAt(x, y, &m);
        return m;
    }
};

TEST_F(ScrollTest, TheReadableTypesAreTheFortyOneScrollsAndEachIsReadInEveryBlessing) {
    // Three checks together prove the list exact: it is as long as the scroll class, each entry
    // belongs to that class, and none appears twice. A missing scroll would therefore need a
    // duplicate or a stranger in its place, and either one fails.
    EXPECT_EQ(std::size(kReadableScrollTypes), static_cast<size_t>(ItemClassSizes[kClassScroll]));
    std::vector<int32_t> seen;
    for (int32_t type : kReadableScrollTypes) {
        EXPECT_EQ(ItemTypeRow(type).class_word, kClassScroll) << type;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), type), 0) << type;
        seen.push_back(type);
    }
    // Something to identify, repair, curse and destroy; menus are left with a blank.
    Wield(kItemSword);
    // Besides the wielded sword the pack holds a torch, arrows, an apple and a wand, so that
    // scrolls working on an item find one. The pack is not refilled between readings, so later
    // scrolls meet whatever the earlier ones left.
    for (int32_t type : {kItemTorch, kItemArrow, kItemApple, kItemWandOfLight}) AddItemToBackpack(CreateItem(type));
    // The readings run in one world without a reset, so effects of the earlier scrolls pile up.
    // That also tries each scroll on a level and a hero that others have already changed.
    for (int32_t type : kReadableScrollTypes)
        for (int32_t status : {kStatusCursed, kStatusUncursed, kStatusBlessed}) {
            SCOPED_TRACE(testing::Message() << type << " of status " << status);
            EXPECT_FALSE(EndsProgram([&] { Read(type, status); }));
            // Harm must not add up over the readings, or the hero could die of the sum and the
            // failure would be blamed on the wrong scroll. Confusion is cleared for the same
            // reason, as it would carry into the next reading.
            Player.PlayerHitPoints = MaxHitPoints();
            Player.ConditionTimers[kTimerConfused] = 0;
        }
}

TEST_F(ScrollTest, SomethingThatIsNoScrollIsAnInternalError) {
    Item* potion = Scroll(kItemPotionOfHealing, kStatusUncursed);
    // The expected text contains the number in brackets, so the report must name the item that was
    // refused and not merely say that something went wrong.
    EXPECT_TRUE(EndsProgramWith([&] { ReadScroll(potion); }, "Trying to read an unknown item (49)"));
    // ReadScroll gave up before it could use the item, so the potion still belongs to the test.
    DeleteItem(potion);
}

// The loss is random, so it is counted over many readings and compared with a band. The five types
// marked false must survive all 400 failures.
TEST_F(ScrollTest, AFailedReadingLosesAScrollOneTimeInFourButNeverANote) {
    EmptySkillSlots();  // without Literacy every reading fails
    struct Case {
        int32_t type;
        bool mayBeLost;
    };
    const Case cases[] = {{kItemScrollOfIdentify, true},    {kItemScrollOfTeleportation, true},
                          {kItemScrollOfInformation, false}, {kItemPapyrusScroll, false},
                          {kItemScrollOfWarning, false},     {kItemRatlingLeaflet, false},
                          {kItemTornScroll, false}};
    for (const Case& c : cases) {
        int lost = 0;
        // Read returns a bool, so the sum counts the lost scrolls. One in four of 400 is 100 with
        // a standard deviation of about 8.7, which puts the limits of 60 and 140 more than four
        // deviations away.
        for (int i = 0; i < 400; ++i) lost += Read(c.type);
        if (c.mayBeLost) {
            EXPECT_GT(lost, 60) << c.type;
            EXPECT_LT(lost, 140) << c.type;
        } else {
            EXPECT_EQ(lost, 0) << c.type;
        }
        // A failed reading must not reveal the type either, even when the scroll is lost by it.
        EXPECT_FALSE(IsTypeIdentified(c.type)) << c.type;
    }
    // The teleportation scrolls were read 400 times above, so an unchanged column shows that
    // failing really skipped the effect.
    EXPECT_EQ(Player.pcx, 2) << "no scroll did anything";
}

// Each case gives the depth before the reading and the range the new depth must fall in. The draws
// are random, so a case is repeated and must hold on all 20 tries.
TEST_F(ScrollTest, DangerAndPeaceKeepToTheirDepths) {
    struct Case {
        int32_t type, status, depth, least, most;
    };
    // Danger stops at 45 but does not lift a hero who is already deeper: 44 gives 45, 45 stays,
    // and 50 stays 50. Inside the limits a cursed scroll of danger adds 3 to 6 (10 becomes 13 to
    // 16) and a blessed one 1 or 2. Peace takes 2 to 4 when uncursed (10 becomes 6 to 8) and stops
    // at depth 1.
    const Case cases[] = {
        {kItemScrollOfDanger, kStatusBlessed, 44, 45, 45},  {kItemScrollOfDanger, kStatusUncursed, 44, 45, 45},
        {kItemScrollOfDanger, kStatusBlessed, 45, 45, 45},  {kItemScrollOfDanger, kStatusCursed, 50, 50, 50},
        {kItemScrollOfDanger, kStatusCursed, 10, 13, 16},   {kItemScrollOfDanger, kStatusBlessed, 10, 11, 12},
        {kItemScrollOfPeace, kStatusUncursed, 10, 6, 8},    {kItemScrollOfPeace, kStatusBlessed, 3, 1, 1},
        {kItemScrollOfPeace, kStatusCursed, 1, 1, 1},       {kItemScrollOfPeace, kStatusBlessed, 2, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " of status " << c.status << " at depth " << c.depth);
        for (int i = 0; i < 20; ++i) {
            // The reading changes the depth, so it is set again before each try. Otherwise the
            // second try would start from the result of the first.
            CurrentLevelRecord().depth = c.depth;
            EXPECT_TRUE(Read(c.type, c.status));
            EXPECT_GE(CurrentDepth(), c.least);
            EXPECT_LE(CurrentDepth(), c.most);
        }
    }
}

// The chance that an enchantment takes falls as the modifier grows, but a small chance is left at
// any height. The test measures three points of that rule by counting gains over many readings.
TEST_F(ScrollTest, AWeaponAtPlusTenToHitGainsOnlyByTheOneInFifty) {
    Item* sword = Wield(kItemSword);
    int gains = 0;
    constexpr int kReads = 2000;
    for (int i = 0; i < kReads; ++i) {
        // The modifier is put back each time, so all 2000 readings face the same +10 and a gain
        // does not make the next one harder.
        sword->me_attack_mod = 10;
        Read(kItemScrollOfAccuracy);
        EXPECT_GE(sword->me_attack_mod, 10);
        // The sum holds points above +10. A reading that does not take adds nothing.
        gains += sword->me_attack_mod - 10;
    }
    // One in fifty of 2000 is 40.
    EXPECT_GT(gains, 15);
    // With 40 gains expected the standard deviation is about 6, so the band from 15 to 70 leaves
    // four deviations on either side.
    EXPECT_LT(gains, 70);
    // At +0 a point takes 99 times in a hundred and then some.
    int sure = 0;
    // About 1 reading in 100 misses at +0, so some 2 of the 200 are expected to fail. The limit of
    // 195 leaves room for 5.
    for (int i = 0; i < 200; ++i) {
        sword->me_attack_mod = 0;
        Read(kItemScrollOfAccuracy);
        sure += sword->me_attack_mod;
    }
    EXPECT_GE(sure, 195);
    // Damage hardens by twelve a point: at +9 nothing but the one in fifty takes.
    int damage = 0;
    // Nine points at twelve each make 108, more than a hundred, so the ordinary chance is used up.
    // One in fifty of 1000 readings is 20, inside the band from 5 to 45.
    for (int i = 0; i < 1000; ++i) {
        sword->me_damage_mod = 9;
        Read(kItemScrollOfSharpness);
        damage += sword->me_damage_mod - 9;
    }
    EXPECT_GT(damage, 5);
    EXPECT_LT(damage, 45);
}

// The message, the size of the change and the identification must agree in each case. The rows
// cover gains, losses, an artifact that resists, and armour, where two scrolls work on different
// modifiers of the same item.
TEST_F(ScrollTest, AnEnchantmentFlashesByWhatItDidAndTurnsToAshOnNothing) {
    struct Case {
        const char* name;
        int32_t type, status;
        bool artifact, armour;
        const char* said;
        // The value is read by its kind: above 1 means at least two points, below 0 means any
        // loss, and 0 or 1 is compared exactly. The blessed and cursed amounts are random, so only
        // their direction or least size can be tested.
        int change;  // of the modifier the scroll works on
        bool identified;
    };
    // The texts tell the sizes apart: "with a red light" does not match a message that says "a
    // bright red light", so a gain of two or more cannot pass for a gain of one.
    const Case cases[] = {
        {"one point gained", kItemScrollOfAccuracy, kStatusUncursed, false, false, "bright red light", 1, true},
        {"two or three gained", kItemScrollOfSharpness, kStatusBlessed, false, false, "with a red light", 2, true},
        {"points lost", kItemScrollOfAccuracy, kStatusCursed, false, false, "light", -1, true},
        {"an artifact", kItemScrollOfAccuracy, kStatusBlessed, true, false, "grey ash", 0, false},
        {"armour's DV", kItemScrollOfProtection, kStatusUncursed, false, true, "bright blue light", 1, true},
        {"armour's PV lost", kItemScrollOfArmour, kStatusCursed, false, true, "unhealthy", -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several rows read the same type. Without a reset the knowledge from an earlier row would
        // hide whether this reading identified the scroll, and old messages would likewise satisfy
        // the search.
        ResetItemKnowledge();
        ForgetMessages();
        Item* target = nullptr;
        int32_t capModifiers = 0;
        if (c.armour) {
            // The body armour is found before the helmet.
            Item* cap = CreateItem(kItemLeatherCap);
            // The cap keeps the modifiers it was created with, so their sum is noted here and
            // compared after the reading.
            capModifiers = cap->dv_mod + cap->pv_mod;
            PutItemAtBodyPart(kSlotHead, cap);
            target = CreateItem(kItemLeatherArmour);
            // Zero modifiers make the expected change equal to the final value.
            target->dv_mod = target->pv_mod = 0;
            PutItemAtBodyPart(kSlotBody, target);
        } else {
            target = Wield(kItemSword);
        }
        // Only the type number is exchanged, after the sword was wielded. The item keeps its zero
        // modifiers but counts as an artifact when the scroll looks at it.
        if (c.artifact) target->id = kItemHolyAvenger;
        Read(c.type, c.status);
        // Each of the four enchantments works on one modifier, and only that one is compared.
        const int32_t modifier = c.type == kItemScrollOfAccuracy   ? target->me_attack_mod
                                 : c.type == kItemScrollOfSharpness ? target->me_damage_mod
                                 : c.type == kItemScrollOfProtection ? target->dv_mod
                                                                     : target->pv_mod;
        const std::string said = SaidSoFar();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        if (c.change > 1) {
            EXPECT_GE(modifier, 2);
        } else if (c.change < 0) {
            EXPECT_LT(modifier, 0);
        } else {
            EXPECT_EQ(modifier, c.change);
        }
        EXPECT_EQ(IsTypeIdentified(c.type), c.identified);
        if (c.armour) {
            // The cap is worn as well but must come out unchanged, which shows that the scroll
            // chose the body armour and touched nothing else.
            EXPECT_EQ(ItemAtBodyPart(kSlotHead)->dv_mod + ItemAtBodyPart(kSlotHead)->pv_mod, capModifiers);
            // The slots are emptied so that the next row does not find this row's armour when it
            // expects a weapon, or the other way round.
            DeleteItemAtBodyPart(kSlotHead);
            DeleteItemAtBodyPart(kSlotBody);
        } else {
            DeleteItemAtBodyPart(kSlotRightHand);
        }
    }
    ForgetMessages();
    // The loop has emptied the right hand, so the scroll finds nothing to work on and must say the
    // same as for an artifact.
    Read(kItemScrollOfAccuracy);
    EXPECT_NE(SaidSoFar().find("grey ash"), std::string::npos) << "no weapon at all";
}

// A negative alignment fills the left bowl with black stones and a positive one the right bowl
// with white stones. How precisely the hero can tell depends on his Learning.
TEST_F(ScrollTest, TheScalesOfBalanceWeighTheAlignment) {
    struct Case {
        int32_t alignment;
        int learning;
        int race;
        std::vector<std::string> said;
    };
    // At Learning 12 the stones are counted and the heavier bowl is named, while at 8 and 11 the
    // text gives only rough amounts and "one bowl". The two troll rows put the border between 11
    // and 12. The count stops at 10000, as the alignment of 20000 shows.
    const Case cases[] = {
        {2500, 12, kHuman, {"0 black stones, the right bowl 2500 white stones", "The right bowl is heavier."}},
        {-100, 12, kHuman, {"100 black stones, the right bowl 0 white", "The left bowl is slightly heavier."}},
        {1, 12, kHuman, {"0 black stones, the right bowl 1 white stone.", "right bowl is slightly heavier"}},
        {20000, 40, kHuman, {"the right bowl 10000 white stones"}},
        {0, 12, kHuman, {"perfect balance"}},
        {2500, 8, kHuman, {"no black stones", "a heap of white stones", "One bowl is heavier than the other."}},
        {-30, 11, kTroll, {"a few black stones", "no white stones", "One bowl is slightly heavier"}},
        {-30, 12, kTroll, {"30 black stones"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignment);
        ForgetMessages();
        Player.pcms = c.alignment;
        Player.pcr = c.race;
        // Current and maximum Learning are set together so that the hero is neither drained nor
        // raised above his maximum.
        Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = c.learning;
        EXPECT_TRUE(Read(kItemScrollOfBalance));
        const std::string said = SaidSoFar();
        EXPECT_NE(said.find("huge scales"), std::string::npos) << said;
        for (const std::string& s : c.said) EXPECT_NE(said.find(s), std::string::npos) << s << " in " << said;
    }
    // The knowledge is not reset between the rows, so this only shows that the readings as a whole
    // identified the scroll.
    EXPECT_TRUE(IsTypeIdentified(kItemScrollOfBalance));
}

// A reading moves the fortune by a single step. Luck first lifts a curse, then gives kLucky, and
// adds kFated only if the scroll is blessed; where no step is left the scroll turns to dust and
// stays unknown.
TEST_F(ScrollTest, LuckAndMisfortuneMoveTheHeroOneStepAlongHisFortune) {
    struct Case {
        int32_t type, status;
        uint32_t before, after;
        bool identified;  // false: the scroll turned to dust
    };
    // The first row starts with both kCursed and kLucky, and only the curse goes. For misfortune
    // the status picks what is lost first: from kFated | kLucky a cursed scroll takes kFated and
    // an uncursed one takes kLucky. With neither, the hero becomes cursed.
    const Case cases[] = {
        {kItemScrollOfLuck, kStatusUncursed, kCursed | kLucky, kLucky, true},
        {kItemScrollOfLuck, kStatusUncursed, 0, kLucky, true},
        {kItemScrollOfLuck, kStatusBlessed, kLucky, kLucky | kFated, true},
        {kItemScrollOfLuck, kStatusCursed, kLucky, kLucky, false},
        {kItemScrollOfLuck, kStatusBlessed, kLucky | kFated, kLucky | kFated, false},
        {kItemScrollOfMisfortune, kStatusCursed, kFated | kLucky, kLucky, true},
        {kItemScrollOfMisfortune, kStatusUncursed, kFated | kLucky, kFated, true},
        {kItemScrollOfMisfortune, kStatusBlessed, 0, kCursed, true},
        {kItemScrollOfMisfortune, kStatusUncursed, kCursed, kCursed, false},
    };
    constexpr uint32_t kFortune = kLucky | kFated | kCursed;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " of status " << c.status << " on fortune " << c.before);
        ResetItemKnowledge();
        ForgetMessages();
        // Only the three fortune bits are replaced. The other intrinsics of the hero stay as they
        // were.
        Player.IntrinsicBits = (Player.IntrinsicBits & ~kFortune) | c.before;
        // The scroll is used up in every row, also where it only turns to dust.
        EXPECT_TRUE(Read(c.type, c.status));
        EXPECT_EQ(Player.IntrinsicBits & kFortune, c.after);
        EXPECT_EQ(IsTypeIdentified(c.type), c.identified);
        // The dust message must appear exactly when the scroll stays unknown, so both directions
        // are tested by one comparison.
        EXPECT_EQ(SaidSoFar().find("turns to dust") != std::string::npos, !c.identified) << SaidSoFar();
    }
    Player.IntrinsicBits &= ~kFortune;
}

// Both scrolls ask for an item, and the rows differ in the scroll, in the answer and in the state
// of the sword. A cursed scroll of repair breaks the item without becoming known, while a cursed
// remove curse does become known by the curse it lays.
TEST_F(ScrollTest, RepairAndRemoveCurseWorkOnTheChosenItemAndAreKnownOnlyWhenTheyMendIt) {
    struct Case {
        const char* name;
        int32_t type, status;
        // The answer "Z" chooses nothing, and the scroll is then spent without effect.
        const char* keys;  // F is the right hand
        bool artifact;
        int32_t broken, itemStatus;      // before
        int32_t brokenAfter, statusAfter;
        bool identified;
    };
    // A blessed repair also blesses, but only when there was something to mend: the cursed sword
    // that is whole stays cursed.
    const Case cases[] = {
        {"mended", kItemScrollOfRepair, kStatusUncursed, "F", false, 1, kStatusUncursed, 0, kStatusUncursed, true},
        {"mended and blessed", kItemScrollOfRepair, kStatusBlessed, "F", false, 1, kStatusUncursed, 0, kStatusBlessed, true},
        {"broken by a curse", kItemScrollOfRepair, kStatusCursed, "F", false, 0, kStatusUncursed, 1, kStatusUncursed, false},
        {"nothing to mend", kItemScrollOfRepair, kStatusBlessed, "F", false, 0, kStatusCursed, 0, kStatusCursed, false},
        {"a broken curse", kItemScrollOfRepair, kStatusCursed, "F", false, 1, kStatusUncursed, 1, kStatusUncursed, false},
        {"an artifact", kItemScrollOfRepair, kStatusUncursed, "F", true, 1, kStatusUncursed, 1, kStatusUncursed, false},
        {"nothing chosen", kItemScrollOfRepair, kStatusUncursed, "Z", false, 1, kStatusUncursed, 1, kStatusUncursed, false},
        {"curse lifted", kItemScrollOfRemoveCurse, kStatusUncursed, "F", false, 0, kStatusCursed, 0, kStatusUncursed, true},
        {"cursed instead", kItemScrollOfRemoveCurse, kStatusCursed, "F", false, 0, kStatusBlessed, 0, kStatusCursed, true},
        {"wasted", kItemScrollOfRemoveCurse, kStatusUncursed, "Z", false, 0, kStatusCursed, 0, kStatusCursed, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetItemKnowledge();
        Item* sword = Wield(c.artifact ? kItemHolyAvenger : kItemSword);
        sword->broken = c.broken;
        sword->status = c.itemStatus;
        // Keys an earlier row left unread would otherwise answer this row's question.
        ClearKeyQueue();
        QueueKeys(c.keys);
        EXPECT_TRUE(Read(c.type, c.status));
        // The later checks read through the pointer, so the test stops here if the sword is no
        // longer the item in the hand.
        ASSERT_EQ(ItemAtBodyPart(kSlotRightHand), sword);
        EXPECT_EQ(sword->broken, c.brokenAfter);
        EXPECT_EQ(sword->status, c.statusAfter);
        EXPECT_EQ(IsTypeIdentified(c.type), c.identified);
        DeleteItemAtBodyPart(kSlotRightHand);
    }
    // A blessed scroll frees everything carried of its curse without a choice.
    for (int32_t type : {kItemSword, kItemTorch, kItemApple}) {
        // The earlier rows end with an empty right hand, so these three cursed items in the pack
        // are what the blessed scroll has to free.
        Item* item = CreateItem(type);
        item->status = kStatusCursed;
        AddItemToBackpack(item);
    }
    // No keys are queued for this reading, because a blessed scroll does not ask.
    EXPECT_TRUE(Read(kItemScrollOfRemoveCurse, kStatusBlessed));
    for (int32_t n = 0; n < CountBackpackItems(); ++n) EXPECT_NE(BackpackItem(n)->status, kStatusCursed) << n;
}

// The test goes through four situations: too few things, an ordinary loss, a pack in which nothing
// may be taken, and an artifact. The scroll being read is held outside the pack and does not count
// among the things carried.
TEST_F(ScrollTest, DestroyItemTakesOneCarriedThingButNeverItsOwnKindAndEndsWithoutOne) {
    // Three things are too few.
    Wield(kItemSword);
    AddItemToBackpack(CreateItem(kItemTorch));
    AddItemToBackpack(CreateItem(kItemApple));
    EXPECT_TRUE(Read(kItemScrollOfDestroyItem));
    EXPECT_EQ(CountWornItems() + CountBackpackItems(), 3);
    EXPECT_FALSE(IsTypeIdentified(kItemScrollOfDestroyItem));
    // With a fourth, one of the three others goes and the scroll is known.
    for (int status : {kStatusCursed, kStatusBlessed}) AddItemToBackpack(Scroll(kItemScrollOfDestroyItem, status));
    Read(kItemScrollOfDestroyItem);
    EXPECT_EQ(CountWornItems() + CountBackpackItems(), 4);
    int destroyScrolls = 0;
    for (int32_t n = 0; n < CountBackpackItems(); ++n) destroyScrolls += BackpackItem(n)->id == kItemScrollOfDestroyItem;
    // Four things are left and both scrolls are still among them, so the loss came from the other
    // three.
    EXPECT_EQ(destroyScrolls, 2);
    EXPECT_TRUE(IsTypeIdentified(kItemScrollOfDestroyItem));
    // Nothing but scrolls of destroy item: the draw ends, and nothing goes.
    DoneInventory();
    // DoneInventory alone would leave no usable inventory; the pair of calls gives the next part
    // an empty one.
    InitializeInventory();
    for (int status : {kStatusCursed, kStatusUncursed, kStatusBlessed}) AddItemToBackpack(Scroll(kItemScrollOfDestroyItem, status));
    Item* marked = Scroll(kItemScrollOfDestroyItem, kStatusUncursed);
    // Its status equals that of a scroll already in the pack, so without the flag it would join
    // that stack and the pack would hold only three.
    SetItemFlag(marked, kItemFlagGiftLawful);  // a fourth stack of its own
    AddItemToBackpack(marked);
    // Three things would be too few and the scroll would not draw at all, so the count has to be
    // four for the next reading to test the draw.
    ASSERT_EQ(CountBackpackItems(), 4);
    EXPECT_TRUE(Read(kItemScrollOfDestroyItem));
    EXPECT_EQ(CountBackpackItems(), 4);
    // An artifact is cursed instead.
    DoneInventory();
    InitializeInventory();
    Item* avenger = Wield(kItemHolyAvenger);
    for (int32_t type : {kItemTorch, kItemApple, kItemArrow}) AddItemToBackpack(CreateItem(type));
    // Each reading picks at random, so the test reads until the artifact is hit, at most 30 times.
    // If the four things are equally likely, the chance of missing it 30 times is 0.75 to the 30th
    // power, about 2 in 10000.
    for (int i = 0; i < 30 && ItemAtBodyPart(kSlotRightHand) == avenger && avenger->status != kStatusCursed; ++i) {
        Read(kItemScrollOfDestroyItem);
        // An ordinary item may be destroyed before the artifact is drawn. The pack is then topped
        // up, since a reading with only three things in all takes nothing.
        if (CountBackpackItems() < 3) AddItemToBackpack(CreateItem(kItemApple));
    }
    // The pointer is compared and not the type, so it must be the same item that is still held.
    EXPECT_EQ(ItemAtBodyPart(kSlotRightHand), avenger);
    EXPECT_EQ(avenger->status, kStatusCursed);
}

// Two things are tested: the burn when there is no wand, and the number of charges added for each
// status of the scroll.
TEST_F(ScrollTest, RechargingAddsChargesButNeverToAWandOfWishing) {
    // Without a wand the scroll burns the hero, who would die of it by name.
    const int before = Player.PlayerHitPoints;
    EXPECT_TRUE(Read(kItemScrollOfRecharging));
    EXPECT_LT(Player.PlayerHitPoints, before);
    // The cause of death is set although the hero survives, so that a fatal burn would be reported
    // under the scroll's name.
    EXPECT_NE(std::string(DeathCause()).find("recharging"), std::string::npos) << DeathCause();
    struct Case {
        int32_t wand, status, least, most;
    };
    // The limits are charges gained, not the total. An uncursed scroll gives a wand of light 2 to
    // 6, a blessed one 3 to 9 and a cursed one 1 to 3, while a wand of wishing gains 0 even from a
    // blessed scroll.
    const Case cases[] = {{kItemWandOfLight, kStatusUncursed, 2, 6}, {kItemWandOfLight, kStatusBlessed, 3, 9},
                          {kItemWandOfLight, kStatusCursed, 1, 3},   {kItemWandOfWishing, kStatusBlessed, 0, 0},
                          {kItemWandOfWishing, kStatusUncursed, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wand << " by a scroll of status " << c.status);
        DoneInventory();
        InitializeInventory();
        Item* wand = CreateItem(c.wand);
        // The wand starts with one charge, which the checks below subtract again.
        wand->charges = 1;
        AddItemToBackpack(wand);
        // The inventory was just rebuilt with only the wand in it, so "a" names the wand.
        QueueKeys("a");
        EXPECT_TRUE(Read(kItemScrollOfRecharging, c.status));
        ASSERT_EQ(CountBackpackItems(), 1);
        EXPECT_GE(BackpackItem(0)->charges - 1, c.least);
        EXPECT_LE(BackpackItem(0)->charges - 1, c.most);
    }
}

// The scroll works in two ways: it angers the monsters present at once, and it starts a counter
// that decides the attitude of monsters made later.
TEST_F(ScrollTest, AggravationAngersTheLevelAndEveryNewMonsterUntilItsCounterRunsOut) {
    Monster* goblin = Place(kMonsterGoblin, 6, 2);
    // The id is kept so that the monster can be looked up again after the reading instead of
    // relying on the old pointer.
    const int32_t id = goblin->id;
    EXPECT_FALSE(AggravationCounterRuns());
    EXPECT_TRUE(Read(kItemScrollOfAggravateMonsters));
    EXPECT_FALSE(IsTypeIdentified(kItemScrollOfAggravateMonsters));
    EXPECT_GE(AggravationCounter(), 160);
    EXPECT_LE(AggravationCounter(), 250);
    EXPECT_EQ(FindMonsterById(id)->attitude, kAttitudeAggravated);
    // The attitude of a new monster is asked 40 times, so an ordinary random draw would be very
    // unlikely to give the same answer each time.
    for (int i = 0; i < 40; ++i) EXPECT_EQ(InitialMonsterAttitude(), kAttitudeAggravated);
    // A cursed scroll adds its own, and each turn takes one away.
    const int32_t counter = AggravationCounter();
    Read(kItemScrollOfAggravateMonsters, kStatusCursed);
    // The cursed scroll adds to a counter that is still running. A replacement of the old value
    // would fall short of this sum if it were only a little above 510.
    EXPECT_GE(AggravationCounter(), counter + 510);
    const int32_t afterCursed = AggravationCounter();
    UpdatePlayerConditions();
    EXPECT_EQ(AggravationCounter(), afterCursed - 1);
    // AggravationCounter() returns a reference, so the test can jump to the last turn instead of
    // playing through hundreds.
    AggravationCounter() = 1;
    UpdatePlayerConditions();
    EXPECT_FALSE(AggravationCounterRuns());
    // One more turn at zero shows that the counter stops there and does not go negative.
    UpdatePlayerConditions();
    EXPECT_EQ(AggravationCounter(), 0);
}

// The maximum is held at 40 points, and the rows start below, at and far from it. The scroll
// becomes known only when the points really change.
TEST_F(ScrollTest, AScrollOfMagicRestoresOrDrainsPowerAndIsKnownWhenItDoes) {
    struct Case {
        const char* name;
        int32_t status;
        int32_t points;  // before; the maximum is 40
        int32_t least, most;
        bool identified;
    };
    // The limits come from the dice: 10 + 3d8 is 13 to 34. A drain of 4d12 takes 4 to 48 from 40,
    // which leaves at most 36 and stops at 0.
    const Case cases[] = {
        {"restores 3d8", kStatusUncursed, 10, 13, 34, true},
        {"at full: a blink", kStatusUncursed, 40, 40, 40, false},
        {"drains 4d12", kStatusCursed, 40, 0, 36, true},
        {"nothing to drain", kStatusCursed, 0, 0, 0, false},
        {"restores 6d16", kStatusBlessed, 0, 6, 96, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetItemKnowledge();
        // The bonus is raised by whatever is missing to 40: with a maximum of 25 and a bonus of 0
        // it becomes 15. The next check stops the test if that does not give exactly 40.
        Player.MaxPowerPointsBonus = 40 - MaxPowerPoints() + Player.MaxPowerPointsBonus;
        ASSERT_EQ(MaxPowerPoints(), 40);
        Player.PlayerPowerPoints = c.points;
        EXPECT_TRUE(Read(kItemScrollOfMagic, c.status));
        EXPECT_GE(CurrentPowerPoints(), c.least);
        // The 6d16 of the blessed scroll can reach 96, but no more than the maximum can be held,
        // so the smaller of the two limits counts.
        EXPECT_LE(CurrentPowerPoints(), std::min(c.most, MaxPowerPoints()));
        EXPECT_EQ(IsTypeIdentified(kItemScrollOfMagic), c.identified);
    }
}

TEST_F(ScrollTest, LightAndDarknessChangeTheSquaresAroundAndAreKnownWhenSeen) {
    // A dark room: the light reaches max(3, Willpower / 4) = 3 in the doubled unit.
    LayFixture({"##########", "#dddddddd#", "#dddddddd#", "#dddddddd#", "##########"});
    StandAt(2, 2);
    EXPECT_TRUE(Read(kItemScrollOfLight));
    EXPECT_TRUE(IsLit(3, 2));
    // In the doubled unit the square one step away lies at 2, inside the reach of 3. This one is
    // three steps away and lies at 6, outside it.
    EXPECT_FALSE(IsLit(5, 2));
    EXPECT_TRUE(IsTypeIdentified(kItemScrollOfLight));
    // Darkness is known only where it darkened the hero's own square.
    EXPECT_TRUE(Read(kItemScrollOfDarkness));
    EXPECT_FALSE(IsLit(3, 2));
    EXPECT_TRUE(IsTypeIdentified(kItemScrollOfDarkness));
    // The scroll of light was identified above, and that must be forgotten before the blind
    // reading can show whether it identifies anything.
    ResetItemKnowledge();
    // A blind hero lights the room as well, as the lit square below shows, but he cannot see it
    // and so does not learn the scroll.
    Player.ConditionTimers[kTimerBlind] = 5;
    ForgetMessages();
    Read(kItemScrollOfLight);
    EXPECT_NE(SaidSoFar().find("You blink."), std::string::npos);
    EXPECT_TRUE(IsLit(2, 2));
    EXPECT_FALSE(IsTypeIdentified(kItemScrollOfLight));
}

// The detections draw what they sense over a blank map until the (more).
class DetectionTest : public ScrollTest {
protected:
    // The screen at the (more), read as the key is asked for.
    std::string ScreenAtMore(void (*detect)()) {
        // The picture exists only while the prompt waits, so it is caught from inside the key
        // source. The source refers to this local string and must not be called after the function
        // has returned.
        std::string screen;
        std::vector<int> colours;
        SetVirtualKeySource([&] {
            // Only the first prompt is kept. Later ones would overwrite the picture of the
            // detection with another screen.
            if (screen.empty() && VirtualScreenText().find("(more)") != std::string::npos) {
                screen = VirtualScreenText();
                // The map is drawn two rows below the top of the screen, so map row 2 is screen
                // row 4.
                colour_ = VirtualColourAt(kFarX, kFarY + 2);
            }
            // A blank is queued on each request, also when nothing was captured, or the detection
            // would wait for ever.
            QueueKeys(" ");
        });
        // With the skipping on, the prompt would not ask for a key and the source above would not
        // be called at that moment.
        StopSkippingMorePrompts();
        detect();
        // Both helpers are put back as SetUp left them, for whatever the test does next.
        SkipMorePromptsFromNoMessages();
        AnswerMorePromptsWithBlanks();
        return screen;
    }
    // Turns a map square into a character of the captured text. Row y is found after y + 2 line
    // breaks, so (24, 2) is the 25th character of the fifth line. A row or column beyond the text
    // counts as blank.
    static char At(const std::string& screen, int x, int y) {
        size_t row = 0;
        size_t start = 0;
        while (row < static_cast<size_t>(y) + 2 && start != std::string::npos) {
            start = screen.find('\n', start);
            if (start != std::string::npos) ++start;
            ++row;
        }
        if (start == std::string::npos) return ' ';
        const size_t end = screen.find('\n', start);
        // The last line may have no line break, in which case the rest of the text is taken.
        const std::string line = screen.substr(start, end == std::string::npos ? std::string::npos : end - start);
        return static_cast<size_t>(x) < line.size() ? line[static_cast<size_t>(x)] : ' ';
    }
    // Stays -1 until a prompt has been captured, so a colour compared without one does not match
    // by accident.
    int colour_ = -1;
};

// Two monsters stand in the dark room, one of them undead. The argument true leaves the undead
// out, so the count in the message falls from two to one.
TEST_F(DetectionTest, MonstersAreSensedBehindTheRockAndTheLifelessOnlyWhenAsked) {
    Monster* goblin = Place(kMonsterGoblin, kFarX, kFarY);
    const char goblinGlyph = static_cast<char>(MonsterSymbol(goblin));
    int32_t lifeless = -1;
    for (int32_t t = 0; t < NUM_MONSTER_TYPES && lifeless < 0; ++t)
        if (MonsterTypeRow(t).kind & kKindUndead) lifeless = t;
    // No undead type would leave -1 here, and Place must not be called with it.
    ASSERT_GE(lifeless, 0);
    Monster* undead = Place(lifeless, kFarX + 2, kFarY);
    const char undeadGlyph = static_cast<char>(MonsterSymbol(undead));
    // If the hero could see the square, the glyph would prove nothing about the detection.
    ASSERT_FALSE(IsInView(kFarX, kFarY));
    std::string screen = ScreenAtMore([] { DetectMonsters(false); });
    EXPECT_EQ(At(screen, kFarX, kFarY), goblinGlyph) << screen;
    EXPECT_EQ(colour_, MonsterTypeColour(kMonsterGoblin));
    EXPECT_EQ(At(screen, kFarX + 2, kFarY), undeadGlyph) << screen;
    EXPECT_EQ(At(screen, 0, 0), ' ') << "the map is blanked";
    EXPECT_NE(screen.find("presence of 2 monsters"), std::string::npos) << screen;
    screen = ScreenAtMore([] { DetectMonsters(true); });
    EXPECT_EQ(At(screen, kFarX + 2, kFarY), ' ') << screen;
    EXPECT_NE(screen.find("presence of a monster."), std::string::npos) << screen;
    // After the (more) the map is drawn as the hero knows it again.
    ShowMarkedChanges();
    // Map row 0 is screen row 2, so this is the corner of the hero's own room, which the detection
    // had blanked.
    EXPECT_EQ(VirtualCharAt(0, 2), '#');
    // What was sensed is not remembered: the monster's square is blank again although the monster
    // is still there.
    EXPECT_EQ(VirtualCharAt(kFarX, kFarY + 2), ' ');
    DeleteAllMonsters();
    screen = ScreenAtMore([] { DetectMonsters(false); });
    EXPECT_NE(screen.find("sense no monsters"), std::string::npos) << screen;
}

// Each detection is tried with nothing to find, then with its own kind, and gold also with only an
// apple on the level, which must not count.
TEST_F(DetectionTest, ItemsShowTheirFirstItemAndGoldItsCoins) {
    std::string screen = ScreenAtMore(DetectItems);
    EXPECT_NE(screen.find("absence of items"), std::string::npos) << screen;
    PlaceItemAt(kFarX, kFarY, CreateItem(kItemApple));
    screen = ScreenAtMore(DetectItems);
    EXPECT_EQ(At(screen, kFarX, kFarY), TypeGlyph(kItemApple)) << screen;
    EXPECT_NE(screen.find("presence of an item."), std::string::npos) << screen;
    screen = ScreenAtMore(DetectGold);
    EXPECT_NE(screen.find("Or perhaps not."), std::string::npos) << screen;
    Item* coins = CreateItem(kItemGold);
    coins->quantity = 12;
    PlaceItemAt(kFarX + 1, kFarY, coins);
    screen = ScreenAtMore(DetectItems);
    // The coins count as an item here, so the message changes from one item to several.
    EXPECT_NE(screen.find("presence of items."), std::string::npos) << screen;
    screen = ScreenAtMore(DetectGold);
    EXPECT_EQ(At(screen, kFarX + 1, kFarY), '$') << screen;
    // The apple is still lying there, but the detection of gold leaves its square blank.
    EXPECT_EQ(At(screen, kFarX, kFarY), ' ') << screen;
    EXPECT_EQ(screen.find("Or perhaps not."), std::string::npos) << screen;
}

TEST_F(ScrollTest, AScrollOfMagicMappingDrawsTheMapOnTheTerminal) {
    // Both rooms lit: a dark floor is never remembered, so a map with one
    // always has something left to learn.
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) SetLit(x, y, true);
    StandAt(2, 2);
    RedrawGameView();
    // Lighting the far room does not show it to the hero, so its west wall must still be blank.
    // Otherwise the check after the reading would pass without the scroll.
    ASSERT_EQ(VirtualCharAt(kFarX - 4, kFarY + 2), ' ') << VirtualScreenText();
    ASSERT_EQ(VirtualCharAt(0, 2 + 2), '#') << VirtualScreenText();
    EXPECT_TRUE(Read(kItemScrollOfMagicMapping, kStatusBlessed));
    // The update before the next key draws the whole map as it is now known.
    ShowMarkedChanges();
    const std::string screen = VirtualScreenText();
    EXPECT_EQ(VirtualCharAt(kFarX - 4, kFarY + 2), '#') << screen;
    // This is the far room's south-east corner, at column 29 and map row 4, so the scroll reached
    // the whole room and not only its near wall.
    EXPECT_EQ(VirtualCharAt(kFarX + 5, kFarY + 2 + 2), '#') << screen;
    EXPECT_EQ(VirtualCharAt(2, 2 + 2), '@') << screen;
    EXPECT_TRUE(IsTypeIdentified(kItemScrollOfMagicMapping));
    // Read again there is nothing left to learn: the scroll turns to white dust.
    ForgetMessages();
    // The scroll is used up even when it has nothing to show.
    EXPECT_TRUE(Read(kItemScrollOfMagicMapping, kStatusBlessed));
    EXPECT_NE(SaidSoFar().find("white dust"), std::string::npos) << SaidSoFar();
}

}  // namespace
}  // namespace varn::test
