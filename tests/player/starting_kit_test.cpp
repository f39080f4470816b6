// The starting kit of every class and race, and the weapon skills it brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "items/item_fixture.h"
#include "items/item_types.h"
#include "magic/spells.h"
#include "player/starting_kit.h"
#include "player/weapon_skills.h"

namespace varn::test {
namespace {

class StartingKitTest : public HeroKitTest {
protected:
    // A fresh hero of the class and race with his kit, as a new game gives it.
    static void Equip(int cls, int race, uint32_t seed, bool knowAll = true) {
        DoneInventory();
        InitializeInventory();
        ResetItemGeneration();
        InitializeWeaponSkills();
        Player.pcc = cls;
        Player.pcr = race;
        SeedRandomState(seed);
        StartingKitMode = 1;
        GiveStartingKit();
        StartingKitMode = 0;
        if (knowAll) UncurseAndKnowCarried();
        GiveStartingWeaponSkills();
    }
    template <class Visit>
    static void ForEachCarried(Visit visit) {
        for (int s = 0; s < kBodyPartCount; ++s)
            if (ItemAtBodyPart(s) != nullptr) visit(ItemAtBodyPart(s), s);
        for (int32_t i = 0; i < CountBackpackItems(); ++i) visit(BackpackItem(i), kSlotBackpack);
    }
    static int32_t CountOf(int32_t type) {
        int32_t n = 0;
        ForEachCarried([&](const Item* item, int) {
            if (item->id == type) n += item->quantity;
        });
        return n;
    }
};

TEST_F(StartingKitTest, EveryClassAndRaceStartsKnownAndUncursed) {
    for (int cls = kFighter; cls <= kBeastfighter; ++cls) {
        for (int race = kHuman; race <= kDrakeling; ++race) {
            for (uint32_t seed : {1u, 2u, 3u}) {
                Player.ItemSpecialisation = cls == kMerchant ? kClassScroll : -1;
                ASSERT_FALSE(EndsProgram([&] { Equip(cls, race, seed); }))
                    << "class " << cls << " race " << race << " seed " << seed;
                ForEachCarried([&](const Item* item, int slot) {
                    const bool ring = race == kHurthling && slot == kSlotRightRing;
                    EXPECT_EQ(item->status == kStatusCursed, ring)
                        << "class " << cls << " race " << race << " type " << item->id;
                    // The ring may still show itself by being worn.
                    if (!ring) { EXPECT_TRUE(item->known) << "class " << cls << " race " << race << " type " << item->id; }
                    EXPECT_FALSE(IsArtifact(item));
                });
                EXPECT_EQ(CountOf(kItemGold) == 0, cls == kMonk) << "class " << cls << " race " << race;
                if (race == kHurthling) { EXPECT_NE(ItemAtBodyPart(kSlotRightRing), nullptr); }
            }
        }
    }
}

// The first spell book of a new game: a Wizard born under the Salamander
// learns fire bolt from it, a Necromancer frost bolt, a Druid lightning bolt;
// later books are drawn.
TEST_F(StartingKitTest, TheFirstSpellBookOfWizardsNecromancersAndDruids) {
    const struct {
        int cls;
        int16_t birthday;
        int32_t spell;
    } cases[] = {
        {kWizard, 4 * 30, kFireBoltSpell},  // the Salamander's month
        {kNecromancer, 0, kFrostBoltSpell},
        {kDruid, 0, kLightningBoltSpell},
    };
    for (const auto& c : cases) {
        int kits = 0;
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            ResetSpellKnowledge();
            Player.Birthday = c.birthday;
            Player.pcc = c.cls;
            SetSpellBookRarity();
            Equip(c.cls, kHuman, seed);
            std::vector<int32_t> spells;
            ForEachCarried([&](const Item* item, int) {
                if (item->id == kItemSpellBook) spells.push_back(item->special);
            });
            if (spells.empty()) continue;
            ++kits;
            EXPECT_NE(std::find(spells.begin(), spells.end(), c.spell), spells.end()) << "class " << c.cls << " seed " << seed;
            EXPECT_EQ(FirstSpellBookPending, 0);
        }
        EXPECT_GT(kits, 0) << "class " << c.cls;
    }
}

TEST_F(StartingKitTest, BlessingsOfPaladinsAndPriests) {
    Equip(kPaladin, kHuman, 5, false);
    for (int slot : {kSlotBody, kSlotHead, kSlotRightHand, kSlotLeftHand, kSlotGauntlets, kSlotBoots})
        EXPECT_EQ(StatusAtBodyPart(slot), kStatusBlessed) << slot;
    Equip(kPaladin, kTroll, 5, false);  // his random weapon and food too
    ForEachCarried([](const Item* item, int) {
        if (ItemClass(item) == kClassOneHanded && item->id != kItemHeavyClub) { EXPECT_EQ(item->status, kStatusBlessed); }
    });
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        Equip(kPriest, kOrc, seed, false);  // no random potions besides the water
        ForEachCarried([](const Item* item, int) {
            if (item->id == kItemPotionOfWater) { EXPECT_EQ(item->status, kStatusBlessed); }
            EXPECT_TRUE(item->status_known);
        });
        EXPECT_GE(CountOf(kItemPotionOfWater), 2);
        EXPECT_LE(CountOf(kItemPotionOfWater), 4);
    }
}

TEST_F(StartingKitTest, TrollsAndMonksAndTheirExceptions) {
    Equip(kWizard, kTroll, 7);
    EXPECT_EQ(CountOf(kItemHeavyClub), 0);
    EXPECT_EQ(CountOf(kItemHeavyFurs), 0);
    Equip(kElementalist, kTroll, 7);
    EXPECT_EQ(CountOf(kItemHeavyClub) + CountOf(kItemHeavyFurs), 0);
    Equip(kMonk, kTroll, 7);
    EXPECT_EQ(CountOf(kItemRobe) + CountOf(kItemQuarterstaff), 0);
    Equip(kFighter, kTroll, 7);
    EXPECT_EQ(TypeAtBodyPart(kSlotRightHand), kItemHeavyClub);
    EXPECT_EQ(TypeAtBodyPart(kSlotBody), kItemHeavyFurs);
    Equip(kWeaponsmith, kTroll, 7);
    EXPECT_EQ(CountOf(kItemHeavyClub), 1);
    EXPECT_EQ(TypeAtBodyPart(kSlotRightHand), -1);
    // The troll's club keeps the priest's hand: no second weapon is handed out.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        Equip(kPriest, kTroll, seed);
        EXPECT_EQ(TypeAtBodyPart(kSlotRightHand), kItemHeavyClub);
        EXPECT_EQ(CountOf(kItemMace) + CountOf(92) + CountOf(kItemClub), 0);
    }
}

// What reads alike is one stack: no two backpack entries of the kit that may
// stack at all differ only in their count, and the readied missiles join their like from the
// backpack ("bolt" and "10 bolts" stood apart by a blessing nobody knew of).
TEST_F(StartingKitTest, KitItemsThatReadAlikeAreOneStack) {
    const auto lookOfOne = [](const Item* item) {
        Item one = *item;
        one.quantity = 1;
        return std::string(DescribeItem(&one));
    };
    for (int cls = kFighter; cls <= kBeastfighter; ++cls) {
        for (int race = kHuman; race <= kDrakeling; ++race) {
            for (uint32_t seed = 1; seed <= 5; ++seed) {
                Player.ItemSpecialisation = cls == kMerchant ? kClassScroll : -1;
                Equip(cls, race, seed);
                const int32_t n = CountBackpackItems();
                for (int32_t i = 0; i < n; ++i) {
                    const Item* a = BackpackItem(i);
                    if (!ItemsCanStack(a, a)) continue;  // wands and spell books stand alone
                    for (int32_t j = i + 1; j < n; ++j) {
                        EXPECT_NE(lookOfOne(a), lookOfOne(BackpackItem(j)))
                            << "class " << cls << " race " << race << " seed " << seed;
                    }
                    const Item* ready = ItemAtBodyPart(kSlotMissiles);
                    if (ready != nullptr && lookOfOne(ready) == lookOfOne(a)) {
                        EXPECT_TRUE(ItemsCanStack(ready, a))
                            << "class " << cls << " race " << race << " seed " << seed << ": " << lookOfOne(a);
                    }
                }
            }
        }
    }
}

TEST_F(StartingKitTest, AMerchantStocksHisSpecialisation) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        Player.ItemSpecialisation = kClassPotion;
        Equip(kMerchant, kHuman, seed);
        int32_t potions = 0;
        ForEachCarried([&](const Item* item, int) {
            if (ItemClass(item) == kClassPotion) potions += item->quantity;
            if (ItemClass(item) == kClassPotion) { EXPECT_TRUE(item->known); }
        });
        EXPECT_GE(potions, 10) << seed;
        EXPECT_LE(potions, 13) << seed;
    }
}

TEST_F(StartingKitTest, WeaponSkillsOfTheStartingWeapons) {
    Equip(kFighter, kHuman, 3);
    const int32_t sword = WeaponSkillAtBodyPart(kSlotRightHand);
    ASSERT_GE(sword, 0);
    EXPECT_GE(WeaponSkillLevel(sword), 2);

    Equip(kAssassin, kHuman, 3);
    EXPECT_GE(WeaponSkillLevel(1), 4);
    EXPECT_GE(WeaponSkillLevel(14), 4);

    Equip(kMonk, kHurthling, 3);
    for (int s = 0; s < kWeaponSkillCount; ++s) EXPECT_EQ(WeaponSkillLevel(s), s == 15 ? 4 : 0) << s;
    Equip(kMonk, kHuman, 3);
    for (int s = 0; s < kWeaponSkillCount; ++s) EXPECT_EQ(WeaponSkillLevel(s), 0) << s;

    // Raising stops at grand master and ignores items without a skill.
    InitializeWeaponSkills();
    EXPECT_EQ(RaiseWeaponSkill(4, 20), kMaxWeaponSkillLevel);
    EXPECT_EQ(RaiseWeaponSkill(-1, 2), -1);
}

}  // namespace
}  // namespace varn::test
