// Random items by level and rarity, enchantment at creation, artifacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "core/helpers.h"
#include "core/random.h"
#include "items/item_fixture.h"

namespace varn::test {
namespace {

constexpr int32_t kSkullsplitter = 282;  // an artifact with a title that random draws may make

// The same rarities are summed by type, by class and by level, and the sums must agree, since
// draws rely on them. Levels count from 1, so the cumulative sum at 2 is made of levels 1 and 2.
TEST_F(ItemTest, RaritySumsMatchTheTable) {
    int64_t total = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) total += ItemTypeRarity(t);
    EXPECT_EQ(TotalRarity, total);
    int64_t classes = 0;
    for (int c = 0; c < NUM_ITEM_CLASSES; ++c) {
        classes += ClassRarities[c];
        EXPECT_EQ(ClassTypeCounts[c], ItemClassSizes[c]) << c;
    }
    EXPECT_EQ(classes, total);
    EXPECT_EQ(CumulativeRarities[kMaxItemLevel], total);
    EXPECT_EQ(CumulativeRarities[2], LevelRarities[1] + LevelRarities[2]);
}

// A simple draw is the first type of the class whose rarity takes the sum of
// the rarities in id order to the number drawn, also once rarities changed.
TEST_F(ItemTest, SimpleDrawsWalkTheClassByRarity) {
    // With rarities 3, 0 and 5 and r = 4, the walk leaves 1 after the first type, still 1 after
    // the second, and -4 after the third, which is chosen. A type of rarity 0 cannot be reached as
    // long as r starts at 1 or more.
    auto walked = [](int32_t itemClass, int64_t r) {
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
            if (TypeClass(t) != itemClass) continue;
            r -= ItemTypeRarity(t);
            if (r <= 0) return t;
        }
        return -1;
    };
    auto drawsMatchTheWalk = [&walked](const char* when) {
        for (const int32_t c : {kClassPotion, kClassRing, kClassAmulet, kClassScroll}) {
            SeedRandomState(4711 + c);
            ResetRandomIndices();
            std::vector<int32_t> drawn;
            // The draws are collected first and replayed afterwards from the same seed. Mixing the
            // two loops would make them share one random sequence and drift apart. The match also
            // requires that a simple draw uses exactly one random number.
            for (int k = 0; k < 200; ++k) drawn.push_back(SimpleIdOfType(c));
            SeedRandomState(4711 + c);
            ResetRandomIndices();
            for (int k = 0; k < 200; ++k) {
                // The added 1 matters: a drawn 0 would stop the walk at the first type of the
                // class even if its rarity were 0.
                const int64_t r = static_cast<int64_t>(Random(ClassRarities[c])) + 1;
                ASSERT_EQ(drawn[static_cast<size_t>(k)], walked(c, r)) << when << " class " << c << " draw " << k;
            }
        }
    };
    drawsMatchTheWalk("table rarities");
    // The first and the last potion change places in the walk's sums.
    int32_t first = -1, last = -1;
    // The first potion with a rarity goes into first, and each later one overwrites last, so last
    // ends as the final one in id order.
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (TypeClass(t) == kClassPotion && ItemTypeRarity(t) > 0) (first < 0 ? first : last) = t;
    SetItemTypeRarity(first, 0);
    SetItemTypeRarity(last, 5000);
    // Setting a rarity changes one type only. The class sums that bound the random number have to
    // be computed again before the next draw.
    RecomputeItemRarities();
    drawsMatchTheWalk("changed rarities");
    ResetItemTypeRarities();
    RecomputeItemRarities();
    drawsMatchTheWalk("reset rarities");
}

// An item's level may not exceed the danger, and at danger 1 that leaves exactly one possible
// level.
TEST_F(ItemTest, DangerLevelOneGivesOnlyLevelOneItems) {
    SetDanger(1);
    for (int k = 0; k < 2000; ++k) {
        Item* item = CreateRandomItem();
        ASSERT_EQ(ItemLevel(item), 1) << item->id;
        DeleteItem(item);
    }
}

TEST_F(ItemTest, GenerationByLevelFollowsTheRarities) {
    // Over many draws every level's items stay within its item level, and the
    // share of the commonest kind (money) is near its share of the rarity sum.
    for (int danger : {3, 12, 30, 50}) {
        SetDanger(danger);
        // Artifacts already made do not come up again, so each danger starts from a fresh state;
        // otherwise the earlier draws would shift the shares.
        ResetItemGeneration();
        const int draws = 4000;
        int money = 0;
        std::set<int32_t> classes;
        for (int k = 0; k < draws; ++k) {
            Item* item = CreateRandomItem();
            ASSERT_LE(ItemLevel(item), danger);
            classes.insert(ItemClass(item));
            if (item->id == kItemGold) ++money;
            DeleteItem(item);
        }
        const double expected =
            static_cast<double>(ItemTypeRarity(kItemGold)) / CumulativeRarities[danger];
        const double seen = static_cast<double>(money) / draws;
        // The margin has a fixed part and one that grows with the share: for an expected 0.4 it is
        // 0.05 + 0.06 = 0.11.
        EXPECT_NEAR(seen, expected, 0.05 + expected * 0.15) << "danger " << danger;
        // Money alone could have the right share while the rest came from a few classes, so at
        // least twelve must turn up.
        EXPECT_GE(classes.size(), 12u) << "danger " << danger;
    }
}

// Over several seeds, each class comes up about as often as its share of the
// rarities allowed at the level, and the deeper level draws on deeper items.
TEST_F(ItemTest, ClassSharesFollowTheRaritiesOverManySeeds) {
    for (int danger : {5, 25}) {
        SetDanger(danger);
        std::vector<int64_t> allowed(NUM_ITEM_CLASSES, 0);
        int64_t total = 0;
        ResetItemGeneration();
        // The expected shares are worked out from the type table, independently of the generator's
        // own sums. Their total is then compared with the cumulative rarity before it is used as
        // the divisor.
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
            if (TypeLevel(t) > danger) continue;
            allowed[TypeClass(t)] += ItemTypeRarity(t);
            total += ItemTypeRarity(t);
        }
        ASSERT_EQ(total, CumulativeRarities[danger]);
        std::vector<int> seen(NUM_ITEM_CLASSES, 0);
        int draws = 0;
        int deepest = 0;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            // The state is reset for each seed so that artifacts made under the previous one are
            // available again. Six seeds of 1500 draws give 9000 items per danger.
            ResetItemGeneration();
            SeedRandomState(seed * 7919);
            for (int k = 0; k < 1500; ++k, ++draws) {
                Item* item = CreateRandomItem();
                ++seen[ItemClass(item)];
                deepest = std::max(deepest, ItemLevel(item));
                DeleteItem(item);
            }
        }
        for (int c = 0; c < NUM_ITEM_CLASSES; ++c) {
            const double expected = static_cast<double>(allowed[c]) / total;
            const double share = static_cast<double>(seen[c]) / draws;
            EXPECT_NEAR(share, expected, 0.01 + expected * 0.2) << "danger " << danger << " class " << c;
            // The margin alone would let a class with no allowed rarity through with up to 1
            // percent of the draws, about 90 items, so such a class is also checked for exactly
            // none.
            if (allowed[c] == 0) {
                EXPECT_EQ(seen[c], 0) << "danger " << danger << " class " << c;
            }
        }
        // Keeping below the danger is not enough; the draws must also reach past half of it. At 25
        // the half is 12, so an item of level 13 or more is needed.
        EXPECT_GT(deepest, danger / 2) << "danger " << danger;
    }
}

TEST_F(ItemTest, SwitchesKeepKindsOutOfRandomItems) {
    SetDanger(20);
    // The three switches are set together and must hold through every draw below, both for whole
    // random items and for a type chosen within a class.
    ForbidArtifacts();
    ForbidRandomCorpses();
    ForbidLeatherAndPaper();
    for (int k = 0; k < 3000; ++k) {
        Item* item = CreateRandomItem();
        ASSERT_FALSE(IsArtifact(item));
        ASSERT_NE(item->id, kItemCorpse);
        ASSERT_NE(ItemMaterial(item), kMaterialLeather);
        ASSERT_NE(ItemMaterial(item), kMaterialPaper);
        DeleteItem(item);
    }
    for (int k = 0; k < 300; ++k) {
        const int32_t t = ChooseRandomItemTypeOfClass(kClassBodyArmour);
        ASSERT_NE(TypeMaterial(t), kMaterialLeather);
        ASSERT_EQ(TypeClass(t), kClassBodyArmour);
    }
    // Books are all paper: with paper forbidden none can be chosen, and the draw
    // says so instead of trying for ever.
    EXPECT_TRUE(EndsProgram([] { ChooseRandomItemTypeOfClass(kClassBook); }));
}

TEST_F(ItemTest, ArtifactsAppearOnceUntilReleased) {
    SetDanger(50);
    const int32_t t = kSkullsplitter;
    // Creating the artifact is what uses it up. Deleting the item right away does not make it
    // available again, so the three ways of drawing in the loop must all avoid it until it is
    // released.
    DeleteItem(CreateItem(t));
    for (int k = 0; k < 1000; ++k) {
        Item* item = CreateRandomItem();
        ASSERT_NE(item->id, t);
        DeleteItem(item);
        ASSERT_NE(ChooseRandomItemTypeOfClass(TypeClass(t)), t);
        ASSERT_NE(ChooseRandomArtifact(), t);
    }
    ReleaseArtifactType(t);
    EXPECT_TRUE(IsAvailableArtifactType(t));
    EXPECT_FALSE(WasTypeGenerated(t));
    bool seen = false;
    // Being available again is only a chance to be drawn, so the loop tries up to 20000 times and
    // stops at the first success.
    for (int k = 0; k < 20000 && !seen; ++k) seen = ChooseRandomArtifact() == t;
    EXPECT_TRUE(seen);
}

TEST_F(ItemTest, ArtifactDrawEndsWhenFewAreLeft) {
    // Only two artifacts keep a rarity, and the draw does not make one of them, the assassin's
    // dagger. That leaves a single possible result.
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (IsArtifactType(t) && t != kItemAssassinsDagger && t != kSkullsplitter)
            SetItemTypeRarity(t, 0);
    RecomputeItemRarities();
    ASSERT_TRUE(ArtifactsRemain());
    // Choosing a type creates nothing, so the same artifact can be chosen 50 times in a row. It is
    // used up by the CreateItem that follows.
    for (int k = 0; k < 50; ++k) EXPECT_EQ(ChooseRandomArtifact(), kSkullsplitter);
    DeleteItem(CreateItem(kSkullsplitter));
    // Only the one artifact that this draw never makes is left.
    EXPECT_GT(ArtifactRarity, 0);
    EXPECT_FALSE(ArtifactsRemain());
    EXPECT_TRUE(EndsProgram([] { ChooseRandomArtifact(); }));
}

TEST_F(ItemTest, RandomItemOfClassIsNeverAnArtifact) {
    SetDanger(50);
    std::set<int32_t> seen;
    for (int k = 0; k < 1500; ++k) {
        // The arguments ask for a known and blessed item, and the checks below make sure that
        // creation does not replace these with random values.
        Item* item = CreateRandomItemOfClass(kClassOneHanded, 1, 1, kStatusBlessed);
        ASSERT_FALSE(IsArtifact(item));
        ASSERT_EQ(ItemClass(item), kClassOneHanded);
        ASSERT_EQ(item->known, 1);
        ASSERT_EQ(item->status, kStatusBlessed);
        seen.insert(item->id);
        DeleteItem(item);
    }
    // More than ten different types must appear, so the class draw cannot pass by returning the
    // same few weapons.
    EXPECT_GT(seen.size(), 10u);
    EXPECT_TRUE(EndsProgram([] { CreateRandomItemOfClass(23, 0, 0, 1); }));
}

TEST_F(ItemTest, ClassDrawWithNothingLeftEndsInsteadOfLooping) {
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (TypeClass(t) == kClassInstrument) SetItemTypeRarity(t, 0);
    // With its types at 0 the class sum becomes 0 too, and both ways of choosing within the class
    // must end the program.
    RecomputeItemRarities();
    EXPECT_TRUE(EndsProgram([] { ChooseRandomItemTypeOfClass(kClassInstrument); }));
    EXPECT_TRUE(EndsProgram([] { SimpleIdOfType(kClassInstrument); }));
}

TEST_F(ItemTest, StartingKitEnchantmentsAreSmallBonuses) {
    SetDanger(50);
    // In this mode enchantments stay within 0 to 3 above the table, even at danger 50. Melee
    // damage is the exception: it has the upper limit but may fall below the table value.
    StartingKitMode = 1;
    bool weaponMalus = false;
    for (int k = 0; k < 3000; ++k) {
        for (int32_t t : {kItemPlateMail, kItemSword, kItemLongBow}) {
            Item* item = CreateItem(t);
            const ItemType& row = ItemTypes[t];
            // The difference from the table row is checked, not the value itself, because a type
            // may have a modifier of its own. A row of -2 and an item of 1 make a bonus of 3,
            // which is still allowed.
            ASSERT_GE(item->pv_mod - row.pv_mod, 0);
            ASSERT_LE(item->pv_mod - row.pv_mod, 3);
            ASSERT_GE(item->dv_mod - row.dv_mod, 0);
            ASSERT_LE(item->dv_mod - row.dv_mod, 3);
            ASSERT_GE(item->me_attack_mod - row.me_attack_mod, 0);
            ASSERT_LE(item->mi_damage_mod - row.mi_damage_mod, 3);
            ASSERT_GE(item->mi_damage_mod - row.mi_damage_mod, 0);
            ASSERT_LE(item->me_damage_mod - row.me_damage_mod, 3);
            if (item->me_damage_mod < row.me_damage_mod) weaponMalus = true;
            DeleteItem(item);
        }
    }
    EXPECT_TRUE(weaponMalus) << "a weapon's damage can still come out blunted";
}

TEST_F(ItemTest, DeepLevelsEnchantMoreThanShallowOnes) {
    auto averageBonus = [](int danger) {
        SetDanger(danger);
        int64_t sum = 0;
        for (int k = 0; k < 3000; ++k) {
            Item* item = CreateItem(kItemChainMail);
            sum += item->pv_mod - ItemTypes[kItemChainMail].pv_mod;
            DeleteItem(item);
        }
        return static_cast<double>(sum) / 3000;
    };
    const double deep = averageBonus(40);
    const double shallow = averageBonus(4);
    // Over 3000 items a margin of 0.1 means that the deep sum must be more than 300 points ahead,
    // which keeps chance differences from deciding.
    EXPECT_GT(deep, shallow + 0.1);
}

TEST_F(ItemTest, ReservingArtifacts) {
    const int32_t group[] = {281, 289, 298, 325, 326, 344, 348, 427, 586, 628, 632, 636, 653};
    // Five of the thirteen start at rarity 0, which leaves eight to choose from when eight are
    // asked for. If the selection counted one that was already at 0, another would keep its rarity
    // and the check below would fail.
    for (int k = 0; k < 5; ++k) SetItemTypeRarity(group[k], 0);
    SelectReservedArtifacts(group, 13, 8);
    for (int32_t t : group) EXPECT_EQ(ItemTypeRarity(t), 0) << t;

    // The reset brings the rarities back, so the second selection starts with the full table. It
    // counts before and after because reserving shows only as a rarity of 0.
    ResetItemGeneration();
    int before = 0;
    for (int32_t t : group) before += ItemTypeRarity(t) > 0;
    SelectReservedArtifacts(group, 13, 3);
    int after = 0;
    for (int32_t t : group) after += ItemTypeRarity(t) > 0;
    EXPECT_EQ(after, before - 3);
    // Three out of a group of two cannot be had, and the selection must end the program instead of
    // searching on.
    EXPECT_TRUE(EndsProgram([&] { SelectReservedArtifacts(group, 2, 3); }));

    ResetItemGeneration();
    Player.pcc = kWizard;
    Player.pcr = kHuman;
    ChooseReservedArtifacts();
    const std::set<int32_t> wizardRewards = {407, 316, 629, 631, 630};
    EXPECT_TRUE(wizardRewards.count(Player.RewardArtifact)) << Player.RewardArtifact;
    // The reward is taken out of the random draws, so that it cannot turn up before it is given.
    EXPECT_EQ(ItemTypeRarity(Player.RewardArtifact), 0);
}

TEST_F(ItemTest, SpellBookRarityByClass) {
    Player.pcc = kPaladin;
    SetSpellBookRarity();
    EXPECT_EQ(ItemTypeRarity(kItemSpellBook), 5000);
    Player.pcc = kFighter;
    SetSpellBookRarity();
    EXPECT_EQ(ItemTypeRarity(kItemSpellBook), 20000);
    int64_t total = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) total += ItemTypeRarity(t);
    // The test does not recompute the sums itself, so this holds only if SetSpellBookRarity brings
    // the total up to date after changing the book's rarity.
    EXPECT_EQ(TotalRarity, total);
}

}  // namespace
}  // namespace varn::test
