// Reading: the read command's refusals and what they cost, one book split
// off its stack, spell books studied (their last reading gone only after a
// success, a stack sharing one counter, a known spell cast from the book),
// the mishaps of a failed study, the black book that is never lost, the
// treatises' piety, corruption and alignment, and the special books.
#include "magic/reading.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/print.h"
#include "core/random.h"
#include "core/virtual_terminal.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "magic/spells.h"
#include "monsters/game_clock.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "support/ends_program.h"
#include "support/hero_on_level.h"
#include "support/message_log.h"

namespace varn {
namespace {

using test::SaidSoFar;

constexpr int32_t kLightSpell = 3;  // a spell of both kinds, cheap and easy

// Tests that depend on the roll or try several cases call Restart, so each case begins from the
// same hero and room and not from what the case before left behind.
class ReadingTest : public test::HeroOnLevelTest {
protected:
    void SetUp() override { SetUpReader(); }
    void TearDown() override {
        // SetUpReader switches the skipping on, and Restart comes through here too, so each setup
        // is matched by one switch-off before the base class takes its level down.
        StopSkippingMorePrompts();
        HeroOnLevelTest::TearDown();
    }
    // A literate human fighter of 40 hit points in a lit room.
    void SetUpReader() {
        SetUpHeroOnLevel(14);
        StandInSmallRoom();
        // The read command refuses in the dark, so the tiles are lit here. The "in the dark" case
        // undoes this for the hero's own tile alone.
        for (int x = 0; x < 7; ++x)
            for (int y = 0; y < 5; ++y) SetLit(x, y, true);
        Player.MaxHitPointsBonus = 40;
        Player.PlayerHitPoints = 40;
        Player.pcl = 1;
        // Without this skill every book is refused with "You cannot read." SetLiteracy also relies
        // on the slot that this call fills.
        LearnSkill(kSkillLiteracy, 100);
        SkipMorePromptsFromNoMessages();
    }
    // The world again as SetUp leaves it, the random numbers from `seed`.
    void Restart(int32_t seed) {
        TearDown();
        SetUpReader();
        // Seeding comes last, so random numbers drawn during the setup cannot shift those the test
        // sees. The same seed then gives the same study each time.
        SeedRandomState(seed);
    }
    static Item* GiveBook(int32_t type, int32_t quantity = 1) {
        Item* book = CreateItem(type);
        // A fixed status keeps the outcome from depending on whatever CreateItem gave the book.
        // The returned pointer still names the carried book, and callers go on to set its charges
        // or special fields through it.
        book->status = kStatusUncursed;
        book->quantity = quantity;
        AddItemToBackpack(book);
        return book;
    }
    static Item* GiveSpellBook(int32_t spell, int32_t readings, int32_t quantity = 1) {
        Item* book = GiveBook(kItemSpellBook, quantity);
        // For a spell book, special holds the spell it teaches and special2 the readings left.
        // Both are set after the book is in the backpack, through the pointer GiveBook returns.
        book->special = spell;
        book->special2 = readings;
        return book;
    }
    // A Wizard who cannot fail a study of an easy spell.
    static void BecomeScholar() {
        Player.pcc = kWizard;
        Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = 60;
    }
    // Reads the first readable entry of the backpack.
    static void ReadFirst(const std::string& answers = "") {
        // The "A" picks the first entry of the menu, the answers follow for whatever the book
        // asks, and the spaces give any later prompt a key to take.
        QueueKeys("A" + answers + std::string(20, ' '));
        // Set beforehand so that a 0 after the command proves the command itself cleared it.
        Player.ActionTookTime = 1;
        ReadCommand();
        // Keys left over would otherwise be taken as the menu choice of the next ReadFirst in the
        // same test.
        ClearKeyQueue();
    }
    static int32_t BooksCarried(int32_t type) {
        int32_t n = 0;
        // The list opens with a header node that holds no item, so the walk starts at its
        // successor. Quantities are summed, so a stack of two and a single book give 3, not 2.
        for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
            if (node->item->id == type) n += node->item->quantity;
        return n;
    }
    // The skill must already have a slot, since SkillSlot is negative for a skill the hero lacks.
    // The value is stored in a byte, so it has to lie between 0 and 255.
    static void SetLiteracy(int value) { SkillSlots[SkillSlot(kSkillLiteracy)].value = static_cast<uint8_t>(value); }
};

TEST_F(ReadingTest, RefusalsSayWhyAndTheFreeOnesCostNoTime) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
        const char* said;
        int tookTime;
    };
    // Blindness and darkness leave the turn spent, while the other four refusals give it back by
    // clearing ActionTookTime.
    const Case cases[] = {
        {"blind", [] { Player.ConditionTimers[kTimerBlind] = 5; }, "You cannot see anything.", 1},
        {"in the dark", [] { SetLit(Player.pcx, Player.pcy, false); }, "You cannot read in the dark.", 1},
        {"nothing to read", [] { DeleteFromBackpack(Backpack->next->item); }, "You have nothing to read.", 0},
        {"illiterate", [] { EmptySkillSlots(); }, "You cannot read.", 0},
        {"confused", [] { Player.ConditionTimers[kTimerConfused] = 5; }, "You are too confused to read.", 0},
        {"stunned", [] { Player.ConditionTimers[kTimerStunned] = 5; }, "You are too stunned to read.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(11);
        GiveBook(kItemBookOfBridgeBuilding);
        // Runs after the book is given, because the "nothing to read" case deletes the first item
        // of the backpack and so needs one there.
        c.setUp();
        ReadFirst();
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
        EXPECT_EQ(Player.ActionTookTime, c.tookTime);
        // The word comes from the text of the bridge book, so its absence shows that the refusal
        // came before any reading.
        EXPECT_EQ(SaidSoFar().find("bridges"), std::string::npos) << "nothing was read";
    }
    // Leaving the menu reads nothing and costs nothing.
    Restart(11);
    GiveBook(kItemBookOfBridgeBuilding);
    // The keys are queued by hand because ReadFirst would press "A" and choose the book.
    QueueKeys("Z");
    Player.ActionTookTime = 1;
    ReadCommand();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(SaidSoFar().find("bridges"), std::string::npos);
}

TEST_F(ReadingTest, AnItemWithoutTextShownOnTheMenuIsNotRead) {
    Restart(11);
    // With a book in the backpack the command does not stop at "You have nothing to read." and
    // gets as far as the menu.
    GiveBook(kItemBookOfBridgeBuilding);
    AddItemToBackpack(CreateItem(kItemPotionOfLightHealing));
    const int before = CountBackpackItems();
    // '!' shows the potions; A picks the potion.
    QueueKeys("!A");
    Player.ActionTookTime = 1;
    ReadCommand();
    EXPECT_NE(SaidSoFar().find("You cannot read that."), std::string::npos) << SaidSoFar();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(CountBackpackItems(), before);
}

TEST_F(ReadingTest, TheLastReadingVanishesAfterASuccessfulStudyOnly) {
    BecomeScholar();
    GiveSpellBook(kLightSpell, 1);
    ReadFirst();
    EXPECT_NE(SaidSoFar().find("The book vanishes."), std::string::npos) << SaidSoFar();
    EXPECT_EQ(BooksCarried(kItemSpellBook), 0);
    EXPECT_GT(GetSpellMemory(kLightSpell), 0);

    // A hero who makes no sense of the book keeps its last reading.
    Restart(12);
    BecomeScholar();
    // The skill is lowered to 0 and not removed. With no skill at all the command refuses with
    // "You cannot read." and never opens the book.
    SetLiteracy(0);
    GiveSpellBook(kLightSpell, 1);
    ReadFirst();
    EXPECT_NE(SaidSoFar().find("failed to make sense of the book"), std::string::npos) << SaidSoFar();
    ASSERT_EQ(BooksCarried(kItemSpellBook), 1);
    EXPECT_EQ(Backpack->next->item->special2, 1);

    // A fighter's studies succeed, fail harmlessly or go wrong by the roll:
    // only a success takes the reading.
    bool succeeded = false, failed = false;
    // Seeds are tried until both outcomes have turned up, 199 at most. The two checks after the
    // loop fail the test if either was never drawn, so a change in the odds cannot empty it
    // unnoticed.
    for (int32_t seed = 1; seed < 200 && !(succeeded && failed); ++seed) {
        Restart(seed);
        GiveSpellBook(kLightSpell, 1);
        ReadFirst();
        const std::string said = SaidSoFar();
        if (said.find("learn the spell") != std::string::npos) {
            succeeded = true;
            EXPECT_EQ(BooksCarried(kItemSpellBook), 0) << seed;
        } else if (said.find("beyond your understanding") != std::string::npos) {
            // A study that ends in a mishap matches neither message and is passed over here, since
            // a mishap may take the book by its own rules.
            failed = true;
            // An assertion, not an expectation, because the next line reads the first backpack
            // entry and must not run when the book is gone.
            ASSERT_EQ(BooksCarried(kItemSpellBook), 1) << seed;
            EXPECT_EQ(Backpack->next->item->special2, 1) << seed;
            EXPECT_EQ(GetSpellMemory(kLightSpell), 0) << seed;
        }
    }
    EXPECT_TRUE(succeeded);
    EXPECT_TRUE(failed);
}

TEST_F(ReadingTest, AStudyBrokenOffCostsItsTurnsAndGivesNothing) {
    BecomeScholar();
    GiveSpellBook(kLightSpell, 1);
    Player.BleedingAmount = 5;  // the bleeding interrupts every turn of the study
    const int32_t start = Player.pcmov;
    // The "n" answers the question whether to continue after the first interrupted turn, so
    // exactly one turn passes, and neither spell memory nor the book's last reading changes.
    ReadFirst("n");
    EXPECT_NE(SaidSoFar().find("Do you want to continue reading the book? [y/N]"), std::string::npos) << SaidSoFar();
    EXPECT_EQ(Player.pcmov - start, 1);
    EXPECT_EQ(GetSpellMemory(kLightSpell), 0);
    ASSERT_EQ(BooksCarried(kItemSpellBook), 1);
    EXPECT_EQ(Backpack->next->item->special2, 1);
    Player.BleedingAmount = 0;
}

TEST_F(ReadingTest, AStackOfBooksSharesTheReadingsOfTheOneRead) {
    BecomeScholar();
    // Three books with 3 readings: one is split off and read, which leaves two entries, of one
    // book and of two. Both must show 3 - 1 = 2 readings, so splitting a stack gains no extra
    // ones.
    GiveSpellBook(kLightSpell, 3, 3);
    ReadFirst();
    EXPECT_EQ(BooksCarried(kItemSpellBook), 3);
    int entries = 0;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
        ++entries;
        EXPECT_EQ(node->item->special2, 2);
        EXPECT_EQ(node->item->known, 1);
    }
    EXPECT_EQ(entries, 2) << "spell books never stack, so the one read lies beside the rest";
}

TEST_F(ReadingTest, AKnownSpellIsCastFromTheBookOrStudiedAgain) {
    BecomeScholar();
    AddSpellMemory(kLightSpell, 50);
    GiveSpellBook(kLightSpell, 2);
    // "C" casts from the book. The cast costs 3000 and leaves both the memory of 50 and the 2
    // readings as they were. CastingFromBook must be back at 0 afterwards, or it would still be
    // set for whatever is done next.
    ReadFirst("C");
    EXPECT_EQ(CurrentActionCost(), 3000);
    EXPECT_EQ(GetSpellMemory(kLightSpell), 50);
    EXPECT_EQ(Backpack->next->item->special2, 2);
    EXPECT_EQ(CastingFromBook, 0);
    EXPECT_TRUE(IsSpellIdentified(kLightSpell));

    // "L" studies the book instead, which raises the memory and takes a reading, from 2 to 1. That
    // leaves the last one for the step below.
    ReadFirst("L");
    EXPECT_GT(GetSpellMemory(kLightSpell), 50);
    EXPECT_EQ(Backpack->next->item->special2, 1);

    // With casting from books switched off, the book asks nothing.
    SetConfigValue("No_Book_Spellcasting", "true", 1);
    const int32_t before = GetSpellMemory(kLightSpell);
    // No letter is queued for the choice, only spaces. The study must start by itself, and as it
    // uses the last reading the book goes with it.
    ReadFirst();
    EXPECT_GT(GetSpellMemory(kLightSpell), before);
    EXPECT_EQ(BooksCarried(kItemSpellBook), 0);
}

TEST_F(ReadingTest, AMuteHeroCannotCastFromTheBook) {
    BecomeScholar();
    AddSpellMemory(kLightSpell, 50);
    GiveSpellBook(kLightSpell, 2);
    Player.ConditionTimers[kTimerMute] = 5;
    ReadFirst("C");
    EXPECT_NE(SaidSoFar().find("You cannot say anything."), std::string::npos) << SaidSoFar();
    // The failed attempt still takes the turn, but at 1000 and not at the 3000 of a cast that goes
    // through.
    EXPECT_EQ(CurrentActionCost(), 1000);
    EXPECT_EQ(Player.ActionTookTime, 1);
}

TEST_F(ReadingTest, ABookOfNoSpellIsNotTrusted) {
    // A negative number, kSpellCount itself and a number far beyond it: none of them names a
    // spell, so each must be turned away before it is used to look one up, and without a turn
    // passing.
    for (const int32_t spell : {-1, kSpellCount, 1000000}) {
        SCOPED_TRACE(spell);
        Item* book = CreateItem(kItemSpellBook);
        book->special = spell;
        const int32_t start = Player.pcmov;
        EXPECT_FALSE(ReadSpellBook(book));
        EXPECT_NE(SaidSoFar().find("makes no sense"), std::string::npos) << SaidSoFar();
        EXPECT_EQ(Player.pcmov, start);
        DeleteItem(book);
    }
}

// Each mishap, found by the seed that draws it, does what it says, names the
// death it may bring before it hurts, and never takes the black book.
TEST_F(ReadingTest, EveryMishapOfAFailedStudy) {
    constexpr int32_t spell = 1;  // base cost 12
    // The message identifies the mishap, bookLost is the result SpellBookMishap must return with
    // it, and happened checks the state of the hero or level. The seen flag records that some seed
    // drew it.
    struct Mishap {
        const char* said;
        bool bookLost;
        std::function<bool()> happened;
        bool seen = false;
    };
    // The numbers rest on the starting state: 40 hit points from SetUpReader and 30 power points
    // set in the loop below. The power drain takes 24, twice the base cost of 12, and leaves 6.
    // Where the check is simply true, the loss of the book is the whole effect.
    std::vector<Mishap> mishaps = {
        {"flares up and vanishes", true, [] { return true; }},
        {"power drain away", false, [] { return Player.PlayerPowerPoints == 30 - 24; }},
        {"lose your bearings", false, [] { return Player.ConditionTimers[kTimerConfused] >= 5; }},
        {"runes of the book stun you", false, [] { return Player.ConditionTimers[kTimerStunned] >= 4; }},
        {"drains your life energy", false,
         [] { return Player.PlayerHitPoints < 40 && std::string(DeathCause()) == "gave his life to mighty charms"; }},
        {"The book explodes!", true,
         [] {
             return PendingInventoryElementHit == static_cast<int32_t>(Element::Fire) &&
                    std::string(DeathCause()) == "was torn apart by an exploding book";
         }},
        {"eyes refuse to read", false, [] { return Player.ConditionTimers[kTimerBlind] >= 2; }},
        {"find yourself elsewhere", false, [] { return IsPassable(Player.pcx, Player.pcy); }},
        {"drains your life force", false, [] { return CurrentAttribute(kToughness) == 13; }},
        {"The book vanishes!", true, [] { return true; }},
        {"ground opens", false,
         [] {
             return FeatureAt(Player.pcx, Player.pcy) == kFeaturePit && Player.InPit == 1 &&
                    std::string(DeathCause()) == "broke his neck in a magical hole";
         }},
    };
    auto allSeen = [&] {
        for (const Mishap& m : mishaps)
            if (!m.seen) return false;
        return true;
    };
    for (int32_t seed = 1; seed < 400 && !allSeen(); ++seed) {
        // Both books are tried from the same seed, so the black book faces the same random numbers
        // that cost the hero an ordinary spell book.
        for (const int32_t type : {kItemSpellBook, kItemBlackBookOfForbiddenKnowledge}) {
            Restart(seed);
            Player.MaxPowerPointsBonus = 40;
            Player.PlayerPowerPoints = 30;
            Item* book = CreateItem(type);
            // The mishap is called directly, with no study before it to use up random numbers. It
            // only reports whether the book is lost and does not delete it, so the test frees the
            // book either way.
            const bool lost = SpellBookMishap(book, spell);
            DeleteItem(book);
            const std::string said = SaidSoFar();
            if (type == kItemBlackBookOfForbiddenKnowledge) {
                EXPECT_FALSE(lost) << "the black book was lost to: " << said;
                // Black book runs check only that the book is kept. A mishap counts as seen when
                // an ordinary spell book drew it.
                continue;
            }
            for (Mishap& m : mishaps) {
                if (said.find(m.said) == std::string::npos) continue;
                m.seen = true;
                EXPECT_EQ(lost, m.bookLost) << said;
                EXPECT_TRUE(m.happened()) << said;
            }
        }
    }
    // Fails for each mishap that no seed produced, so one that can no longer be drawn is named by
    // its message.
    for (const Mishap& m : mishaps) EXPECT_TRUE(m.seen) << m.said;
}

TEST_F(ReadingTest, TheBlackBookCorruptsItsReaderAndStays) {
    BecomeScholar();
    GiveBook(kItemBlackBookOfForbiddenKnowledge);
    ReadFirst();
    // Here pcs holds the hero's corruption, and a single reading brings it to 200 or more.
    EXPECT_GE(Player.pcs, 200);
    EXPECT_EQ(BooksCarried(kItemBlackBookOfForbiddenKnowledge), 1);
    EXPECT_NE(SaidSoFar().find("ancient writings"), std::string::npos) << SaidSoFar();
}

TEST_F(ReadingTest, ATreatiseStudiedAsPlannedMovesPietyCorruptionAndAlignment) {
    struct Case {
        int32_t type;
        int32_t ownBand, otherBands;  // the neutral hero's pieties afterwards
        int32_t corruption, alignment;
    };
    // 20 turns of study, always as planned (20d10 is never less). The
    // treatise's god gains its share and the others lose theirs, each through
    // a change that falls on the hero's own god and the other two by a 30th.
    const Case cases[] = {
        {kItemChaoticTreatise, 40 - 40 - 40, -1 + 1 + 1, 50 + 20, 100 - 2},
        {kItemTreatiseOfBalance, 20, 0, 50, 100 - 2},
        {kItemLawfulTreatise, -10 - 10 + 10, 0, 50 - 20, 100 + 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Restart(21);
        // Starting above zero leaves room for the falls: the lawful treatise takes corruption from
        // 50 to 30, and the other two take alignment from 100 to 98.
        Player.pcs = 50;
        Player.pcms = 100;
        Item* book = GiveBook(c.type);
        // For a treatise, charges holds the turns of study left. With 20 of them the lowest
        // possible roll of 20d10 is enough to finish the book.
        book->charges = 20;
        ReadFirst();
        EXPECT_EQ(Player.Piety[kAlignmentNeutral], c.ownBand);
        EXPECT_EQ(Player.Piety[kAlignmentChaotic], c.otherBands);
        EXPECT_EQ(Player.Piety[kAlignmentLawful], c.otherBands);
        EXPECT_EQ(Player.pcs, c.corruption);
        EXPECT_EQ(Player.pcms, c.alignment);
        EXPECT_EQ(BooksCarried(c.type), 0) << "its last page read, the treatise vanishes";
    }
}

TEST_F(ReadingTest, TheChaoticTreatiseStudiedForAHundredTurns) {
    // The study lasts the planned turns when 20d10 reaches 100.
    bool full = false;
    for (int32_t seed = 1; seed < 30 && !full; ++seed) {
        Restart(seed);
        Item* book = GiveBook(kItemChaoticTreatise);
        book->charges = 100;
        const int32_t start = Player.pcmov;
        ReadFirst();
        // The treatise vanishes only when its last turn is used, so its absence marks a full
        // study. A roll below 100 stops early, and the next seed is tried.
        full = BooksCarried(kItemChaoticTreatise) == 0;
        if (!full) continue;
        EXPECT_EQ(Player.pcmov - start, 100);
        // +200 for the god of chaos, -200 for each other god: all on the
        // neutral hero's own god, a 30th the other way on the other two.
        EXPECT_EQ(Player.Piety[kAlignmentNeutral], 200 - 200 - 200);
        // A 30th of 200 is 6 with the fraction dropped, once against the others for the god of
        // chaos and twice in their favour for the losses.
        EXPECT_EQ(Player.Piety[kAlignmentChaotic], -6 + 6 + 6);
        EXPECT_EQ(Player.Piety[kAlignmentLawful], -6 + 6 + 6);
        EXPECT_EQ(Player.pcs, 100);
        EXPECT_EQ(Player.pcms, -10);
    }
    EXPECT_TRUE(full);
}

TEST_F(ReadingTest, ATreatiseWithNoTurnsLeftDoesNothing) {
    Item* book = GiveBook(kItemLawfulTreatise);
    // With no turns left the count must stay at 0 and the book must stay too, as it vanishes on
    // finishing a study and not merely on being empty.
    book->charges = 0;
    const int32_t start = Player.pcmov;
    ReadFirst();
    EXPECT_EQ(Player.pcmov, start);
    EXPECT_EQ(Player.Piety[kAlignmentNeutral], 0);
    EXPECT_EQ(Player.pcms, 0);
    ASSERT_EQ(BooksCarried(kItemLawfulTreatise), 1);
    EXPECT_EQ(Backpack->next->item->charges, 0);
}

TEST_F(ReadingTest, TheBookOfBridgeBuildingTeachesItsSkillOnce) {
    GiveBook(kItemBookOfBridgeBuilding);
    // Declining leaves the skill unlearned, which a negative slot shows, so the reading that
    // follows is still the first.
    ReadFirst("n");
    EXPECT_NE(SaidSoFar().find("Do you want to read it now? [y/N]"), std::string::npos) << SaidSoFar();
    EXPECT_LT(SkillSlot(kSkillBridgeBuilding), 0);
    const int32_t start = Player.pcmov;
    ReadFirst("y");
    EXPECT_EQ(Player.pcmov - start, 100);
    ASSERT_GE(SkillSlot(kSkillBridgeBuilding), 0);
    // The starting value is rolled, so the test holds it to its range of 5 to 25 and not to one
    // number.
    EXPECT_GE(SkillValue(kSkillBridgeBuilding), 5);
    EXPECT_LE(SkillValue(kSkillBridgeBuilding), 25);
    // Once the skill is known the book has nothing more to teach, and it says so without needing a
    // "y". It is kept through all three readings.
    ReadFirst();
    EXPECT_NE(SaidSoFar().find("still elude you"), std::string::npos) << SaidSoFar();
    EXPECT_EQ(BooksCarried(kItemBookOfBridgeBuilding), 1);
}

TEST_F(ReadingTest, TheWeirdTomeByWillpowerLiteracyAndMusic) {
    struct Case {
        const char* name;
        int willpower;
        int literacy;
        bool musicalBard;
        const char* said;
    };
    // The order follows the checks: each row passes those before it and stops at its own.
    // Willpower 40 fails even with full literacy, 60 passes but literacy 90 is too low, and with
    // both high enough only being a bard with music changes the message.
    const Case cases[] = {
        {"weak-willed", 40, 100, false, "surrender in a pretty confused state"},
        {"half literate", 60, 90, false, "too incomplete to understand the text"},
        {"a bard", 60, 100, true, "fail to decipher it"},
        {"anyone else", 60, 100, false, "strange tunes you don't understand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(31);
        Player.CurrentAttributes[kWillpower] = Player.MaxAttributes[kWillpower] = c.willpower;
        Player.CurrentAttributes[kLearning] = Player.MaxAttributes[kLearning] = 60;
        SetLiteracy(c.literacy);
        if (c.musicalBard) {
            Player.pcc = kBard;
            LearnSkill(kSkillMusic, 100);
        }
        GiveBook(kItemWeirdTome);
        ReadFirst();
        EXPECT_NE(SaidSoFar().find(c.said), std::string::npos) << SaidSoFar();
        // Only the weak-willed reader, at 40, ends up confused. The other rows have willpower 60
        // and must leave with a clear head.
        EXPECT_EQ(IsConfused(), c.willpower < 50);
        EXPECT_EQ(BooksCarried(kItemWeirdTome), 1);
    }
}

TEST_F(ReadingTest, TheBookOfSayingsNamesItsSageWhileUnknown) {
    Item* book = GiveBook(kItemBookOfSayings);
    // The sage is named only while the book is unknown, so the flag is cleared whatever CreateItem
    // set. Reading then identifies the type.
    book->known = 0;
    ReadFirst();
    EXPECT_NE(SaidSoFar().find("legendary sage"), std::string::npos) << SaidSoFar();
    EXPECT_NE(SaidSoFar().find("open the book at random"), std::string::npos) << SaidSoFar();
    EXPECT_TRUE(IsTypeIdentified(kItemBookOfSayings));
}

TEST_F(ReadingTest, OnlyTheKnownBooksAreRead) {
    Item* scroll = CreateItem(kItemScrollOfIdentify);
    // ReadBook is called directly, past the menu that would have turned the item away. Given an
    // item that is none of its books, it ends the program with this message and does not return.
    EXPECT_TRUE(test::EndsProgramWith([&] { ReadBook(scroll); }, "Trying to read an unknown book."));
    DeleteItem(scroll);
}

}  // namespace
}  // namespace varn
