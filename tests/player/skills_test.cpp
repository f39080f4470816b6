/*
 * Checks how skills are learned, rolled against, advanced and marked, how a slot is stored in 20
 * bytes, and which skills a new character gets. Tests fill the global SkillSlots through
 * GiveSkill, LearnSkill or the starting setup, and use SkillSlot to turn a skill id into the index
 * of its slot. Advancing spends the slot's training before its reserve. Misuse such as an unknown
 * id or an unpayable advance surfaces as ProgramExit, which the tests catch.
 */
#include <cstring>

#include "player/skills.h"
#include "player_fixture.h"

namespace varn {
namespace {

using SkillTest = PlayerTest;

TEST(SkillTableData, FortyOneSkillsWithTwentyDigitsInNameOrder) {
    for (int id = 0; id < kSkillCount; ++id) {
        // One digit for each of the 20 classes.
        EXPECT_EQ(std::strlen(SkillTable[id].classDigits), 20u) << id;
        // Strictly less, so a repeated name fails as well as a misplaced one.
        if (id > 0) { EXPECT_LT(std::strcmp(SkillTable[id - 1].name, SkillTable[id].name), 0) << id; }
    }
    EXPECT_STREQ(SkillName(kSkillTactics), "Tactics");
    EXPECT_EQ(SkillExperienceWeight(kSkillNecromancy), 20);
    EXPECT_TRUE(SkillTable[kSkillCooking].material);
}

// Counts successes over many checks with a fixed seed; the top roll and an
// unlearned skill must never succeed.
TEST_F(SkillTest, ChecksNeverPassTheTopRollOrAnUnlearnedSkill) {
    EXPECT_EQ(SkillCheckAgainst(kSkillDodge, 100), 0);
    GiveSkill(kSkillDodge, 100);  // no retry flag
    int fails = 0;
    // One failure in 100 gives about 20 here; the limits leave room for chance.
    for (int i = 0; i < 2000; ++i) fails += SkillCheckAgainst(kSkillDodge, 100) == 0;
    EXPECT_GT(fails, 0);   // roll 100 fails even at value 100
    EXPECT_LT(fails, 60);  // about 1 in 100
    GiveSkill(kSkillStealth, 100);  // retry skill: three chances
    int retryFails = 0;
    // Three chances fail together about once in a million, so even one failure in 2000 checks is
    // unlikely.
    for (int i = 0; i < 2000; ++i) retryFails += SkillCheckAgainst(kSkillStealth, 100) == 0;
    EXPECT_LT(retryFails, 5);
    GiveSkill(kSkillListening, 1);
    int wins = 0;
    for (int i = 0; i < 200; ++i) wins += SkillCheckAgainst(kSkillListening, 0);
    EXPECT_GT(wins, 50);  // difficulty 0 rolls 1 or 2, and a 1 passes from value 1
    int winsAtOne = 0;
    for (int i = 0; i < 200; ++i) winsAtOne += SkillCheckAgainst(kSkillListening, 1);
    EXPECT_EQ(winsAtOne, 0);  // at difficulty 1 the roll of 1 is the top roll
}

TEST_F(SkillTest, SuccessAddsTrainingByLearning) {
    Player.CurrentAttributes[kLearning] = 40;
    GiveSkill(kSkillHealing, 100);
    int before = SkillSlots[SkillSlot(kSkillHealing)].training;
    // At value 100 against difficulty 50 only the top roll fails, so the loop ends soon. The exact
    // gain of 3 also shows that failed checks add no training.
    while (!SkillCheckAgainst(kSkillHealing, 50)) {}
    EXPECT_EQ(SkillSlots[SkillSlot(kSkillHealing)].training, before + 3);
}

TEST_F(SkillTest, LearningTwiceRaisesTheSameSlot) {
    Player.pcc = kWizard;
    LearnSkill(kSkillConcentration, 30);
    // Learning again adds only part of the amount: 20 brings 5 to 9 points, and the 2 below brings
    // 1.
    LearnSkill(kSkillConcentration, 20);
    EXPECT_EQ(CountLearnedSkills(), 1);
    const int v = SkillValue(kSkillConcentration);
    EXPECT_GE(v, 35);
    EXPECT_LE(v, 39);
    LearnSkill(kSkillConcentration, 2);
    EXPECT_EQ(SkillValue(kSkillConcentration), v + 1);
    EXPECT_EQ(SkillGrowth(kSkillConcentration), 9);
    // Concentration is learned yet again here, and the total still equals kSkillCount, so it got
    // no second slot.
    for (int id = 0; id < kSkillCount; ++id) LearnSkill(id, 10);
    EXPECT_EQ(CountLearnedSkills(), kSkillCount);
}

TEST_F(SkillTest, RatingFromGrowthValueAndClassFloor) {
    Player.pcc = kWizard;  // Concentration digit 9, Necromancy digit 6
    GiveSkill(kSkillConcentration, 100);
    EXPECT_EQ(SkillRating(SkillSlot(kSkillConcentration)), 4);  // 9 + 4 - 10 = 3, floor 9/2 = 4
    SkillSlots[SkillSlot(kSkillConcentration)].value = 0;
    // 9 + 4 - 0 would be 13, but the rating does not go above the class digit.
    EXPECT_EQ(SkillRating(SkillSlot(kSkillConcentration)), 9);
    Player.pcc = kPaladin;  // Necromancy digit 0
    GiveSkill(kSkillNecromancy, 10);
    // A digit of 0 gives rating 0 whatever the value, and below even 50 points of training do not
    // make the skill advanceable.
    EXPECT_EQ(SkillRating(SkillSlot(kSkillNecromancy)), 0);
    EXPECT_STREQ(SkillAdvancementScheme(kSkillNecromancy), "0");
    SkillSlots[SkillSlot(kSkillNecromancy)].training = 50;
    EXPECT_EQ(CanAdvanceSkill(kSkillNecromancy), 0);
}

TEST_F(SkillTest, ModifySkillPaysFromTrainingThenReserve) {
    GiveSkill(kSkillDodge, 50);
    // A reference into the table, so it shows what ModifySkill changes.
    SkillSlotRecord& s = SkillSlots[SkillSlot(kSkillDodge)];
    s.training = 3;
    s.reserve = 5;
    // Six points cost 3 of training and 3 of reserve. The result is training minus cost, 3 - 6 =
    // -3, and 5 - 3 = 2 stay in reserve.
    EXPECT_EQ(ModifySkill(kSkillDodge, 6, 1), -3);
    EXPECT_EQ(s.value, 56);
    EXPECT_EQ(s.training, 0);
    EXPECT_EQ(s.reserve, 2);
    // Only 2 points are left in all, so an advance of 3 cannot be paid. The next two lines use a
    // skill that was not learned and the id just past the last one.
    EXPECT_THROW(ModifySkill(kSkillDodge, 3, 1), ProgramExit);
    EXPECT_THROW(ModifySkill(kSkillMining, 1, 0), ProgramExit);
    EXPECT_THROW(SkillValue(41), ProgramExit);
}

TEST_F(SkillTest, QuickMarksAreUniqueAndListedInOrder) {
    GiveSkill(kSkillDodge, 10);
    GiveSkill(kSkillMusic, 10);
    SetSkillQuickMark(kSkillDodge, 7);
    SetSkillQuickMark(kSkillMusic, 2);
    // A skill has one mark and a mark one skill: Music gives up 2 and takes 7 from Dodge, so
    // asking for 2 afterwards ends the program.
    SetSkillQuickMark(kSkillMusic, 7);
    EXPECT_STREQ(QuickMarksInUse(), "7");
    EXPECT_EQ(SkillOfQuickMark(7), kSkillMusic);
    EXPECT_THROW(SkillOfQuickMark(2), ProgramExit);
}

TEST(SkillSlotsFile, SlotBytesMatchTheRecordLayout) {
    SkillSlotRecord s{kSkillTactics, 1, -2, 300, 55, 4, 255};
    // Left unset on purpose of the comparison: the encoder must write all 20 bytes, including the
    // closing zero.
    uint8_t b[20];
    EncodeSkillSlot(s, b);
    // Four little-endian 32-bit numbers, three single bytes and a zero. Training -2 is FE FF FF
    // FF, and reserve 300 is 0x12C, stored as 2C 01.
    const uint8_t expected[20] = {37, 0, 0, 0, 1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x2C, 1, 0, 0, 55, 4, 255, 0};
    EXPECT_EQ(std::memcmp(b, expected, 20), 0);
    SkillSlotRecord back{};
    DecodeSkillSlot(b, back);
    EXPECT_EQ(back.training, -2);
    EXPECT_EQ(back.reserve, 300);
    EXPECT_EQ(back.quickMark, 255);
}

TEST_F(SkillTest, StartingSkillsForEveryRaceAndClassStayInRange) {
    for (int race = 0; race < kRaceCount; ++race)
        for (int cls = 0; cls < kClassCount; ++cls) {
            Player.pcr = race;
            Player.pcc = cls;
            InitializeSkills();
            ASSERT_GE(CountLearnedSkills(), 4);
            for (int n = 0; n < CountLearnedSkills(); ++n) {
                const int id = NthLearnedSkill(n);
                EXPECT_LE(SkillValue(id), 100);
                // Learned skills fill the slots from the front without gaps, so the nth one sits
                // in slot n.
                EXPECT_EQ(SkillSlot(id), n);
            }
        }
    Player.pcc = 20;
    EXPECT_THROW(InitializeSkills(), ProgramExit);
}

// Every race and class, lawful or not, with each specialisation, with low and
// high Learning and across the star signs: a digest of the skill slots each
// start gives, taken when the starting skills were written out as code.
TEST_F(SkillTest, EveryStartGetsTheSkillsItAlwaysGot) {
    uint64_t h = 1469598103934665603ull;
    for (int race = 0; race < kRaceCount; ++race)
        for (int cls = 0; cls < kClassCount; ++cls)
            for (int variant = 0; variant < 6; ++variant) {
                Player.pcr = race;
                Player.pcc = cls;
                Player.pcms = variant % 2 != 0 ? 1500 : 0;
                // Over the six variants this gives -1, 17, 18, -1, 17, 18, while pcms alternates
                // and the attributes rise from variant 3 on.
                Player.ItemSpecialisation = variant % 3 == 0 ? -1 : 16 + variant % 3;
                // Gives day 5 of one of twelve 30-day spans, at most 335 and so inside the 0 to
                // 359 range.
                Player.Birthday = static_cast<int16_t>(30 * ((race + cls + variant) % 12) + 5);
                for (int a = 0; a < kAttributeCount; ++a)
                    Player.CurrentAttributes[a] = Player.MaxAttributes[a] = variant < 3 ? 8 + a : 14 + 2 * a;
                EmptySkillSlots();
                ResetRandomIndices();
                // The seed is different for every combination: 6 * 19 + 5 = 119 stays below the
                // step of 120 between races.
                SeedRandomState(1000 + 120 * race + 6 * cls + variant);
                SetupRaceClassSkills();
                // Free slots are hashed too, so the digest also depends on where each skill
                // stands.
                for (const SkillSlotRecord& slot : SkillSlots) {
                    uint8_t bytes[20];
                    EncodeSkillSlot(slot, bytes);
                    // Multiplying after each xor makes the order of the bytes count; the unsigned
                    // product wraps by definition.
                    for (uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
                }
            }
    // A mismatch tells that some start changed, not which. An added, dropped or reordered draw is
    // enough to cause it.
    EXPECT_EQ(h, 0x6ef5bed124b96603ull);
}

}  // namespace
}  // namespace varn
