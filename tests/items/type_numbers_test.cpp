// The type numbers the code relies on: every named type constant and every
// type the starting kit hands out must be a row of the class that the code
// using it expects. A row moved to another id fails here, not in play.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "items/equipment.h"
#include "items/item_fixture.h"
#include "items/item_menus.h"
#include "player/starting_kit.h"
#include "player/weapon_skills.h"

namespace varn::test {
namespace {

// Checks the numbers that tie the code to the item type table, from three sides. The first tests
// compare written-out lists, of named constants, herbs and kit types, with the class the table
// gives each number. The last test hands out real starting kits for the class and race
// combinations under several seeds and looks at what ended up in the body slots. HasClass is the
// comparison shared by the list tests, and it alone understands kWeapon, which is no class of the
// table.
struct NamedType {
    const char* name;
    int32_t type;
    int32_t itemClass;
};

// kWeapon stands for "one- or two-handed", the pseudo-class of weapons.
constexpr int32_t kWeapon = 27;

// An ordinary class must match exactly. Only kWeapon is wider and accepts both one-handed and
// two-handed rows, so use it where the code does not care how many hands a weapon takes. A shield
// or a missile weapon does not pass as kWeapon.
bool HasClass(int32_t type, int32_t expected) {
    const int32_t c = TypeClass(type);
    if (expected == kWeapon) return c == kClassOneHanded || c == kClassTwoHanded;
    return c == expected;
}

// The # turns the constant's name into text, so a failure can print the name beside the number.
// The macro is undefined after the one table that uses it.
#define NAMED(constant, cls) {#constant, constant, cls}

// Goes through the table twice over in one loop: the class of a row, and that no number comes up a
// second time. After that come artifact status and the materials of the ingots.
TEST(TypeNumbers, EveryNamedConstantIsARowOfItsClass) {
    // A new constant gets one entry here, with the class that the code using it relies on. Choose
    // a precise class such as kClassOneHanded where that matters and kWeapon where either kind of
    // weapon will do. A second name for a number already listed does not belong here, because the
    // uniqueness check below would fail on it.
    const NamedType named[] = {
        NAMED(kItemDagger, kClassOneHanded), NAMED(kItemClub, kWeapon), NAMED(kItemShortSword, kClassOneHanded),
        NAMED(kItemHandAxe, kWeapon), NAMED(kItemSword, kClassOneHanded), NAMED(kItemAxe, kWeapon),
        NAMED(kItemQuarterstaff, kWeapon), NAMED(kItemMace, kWeapon), NAMED(kItemRobe, kClassBodyArmour),
        NAMED(kItemTunic, kClassBodyArmour), NAMED(kItemLeatherArmour, kClassBodyArmour),
        NAMED(kItemBreastplate, kClassBodyArmour), NAMED(kItemChainMail, kClassBodyArmour),
        NAMED(kItemPlateMail, kClassBodyArmour), NAMED(kItemBracersOfDefence, kClassBracers),
        NAMED(kItemBracersOfArmour, kClassBracers), NAMED(kItemSmallShield, kClassShield),
        NAMED(kItemShield, kClassShield), NAMED(kItemBroadsword, kClassOneHanded),
        NAMED(kItemTravelRation, kClassFood), NAMED(kItemRawMeat, kClassFood), NAMED(kItemLockPicks, kClassTool),
        NAMED(kItemHeavyClub, kWeapon), NAMED(kItemHeavyFurs, kClassBodyArmour), NAMED(kItemHornedHelmet, kClassHelmet),
        NAMED(kItemHeavyBoots, kClassBoots), NAMED(kItemLeatherCap, kClassHelmet), NAMED(kItemLightFurs, kClassBodyArmour),
        NAMED(kItemLightBoots, kClassBoots), NAMED(kItemGloves, kClassGloves), NAMED(kItemFingerlessGloves, kClassGloves),
        NAMED(kItemSmallCrossbow, kClassMissileWeapon), NAMED(kItemDarkElvenBolt, kClassMissile),
        NAMED(kItemElvenChainMail, kClassBodyArmour), NAMED(kItemSabre, kClassOneHanded), NAMED(kItemGold, kClassMoney),
        NAMED(kItemLeatherCloak, kClassCloak), NAMED(kItemLightCloak, kClassCloak), NAMED(kItemLeatherBoots, kClassBoots),
        NAMED(kItemGnomishBoots, kClassBoots), NAMED(kItemHammer, kWeapon), NAMED(kItemStuddedLeather, kClassBodyArmour),
        NAMED(kItemRingOfArmour, kClassRing), NAMED(kItemRingOfProtection, kClassRing),
        NAMED(kItemRingOfFireResistance, kClassRing), NAMED(kItemPotionOfHealing, kClassPotion),
        NAMED(kItemShortBow, kClassMissileWeapon), NAMED(kItemArrow, kClassMissile), NAMED(kItemSling, kClassMissileWeapon),
        NAMED(kItemStone, kClassMissile), NAMED(kItemMetalHelmet, kClassHelmet), NAMED(kItemApple, kClassFood),
        NAMED(kItemElvenWaybread, kClassFood), NAMED(kItemSpiderBread, kClassFood), NAMED(kItemIronBoots, kClassBoots),
        NAMED(kItemEverburningTorch, kClassTool), NAMED(kItemSpear, kWeapon),
        NAMED(kItemPotionOfLightHealing, kClassPotion), NAMED(kItemScalpel, kClassTool),
        NAMED(kItemPotionOfPoison, kClassPotion), NAMED(kItemBooze, kClassPotion), NAMED(kItemStethoscope, kClassTool),
        NAMED(kItemThickGloves, kClassGloves), NAMED(kItemLightCrossbow, kClassMissileWeapon), NAMED(kItemBolt, kClassMissile),
        NAMED(kItemDrakishScurgar, kClassMissile), NAMED(kItemGreatHammer, kWeapon),
        NAMED(kItemLeatherApron, kClassBodyArmour), NAMED(kItemAnvil, kClassTool), NAMED(kItemIronIngot, kClassTool),
        NAMED(kItemMithrilIngot, kClassTool), NAMED(kItemHoodedCloak, kClassCloak), NAMED(kItemLongBow, kClassMissileWeapon),
        NAMED(kItemHeavyCrossbow, kClassMissileWeapon), NAMED(kItemThrowingClub, kClassMissile), NAMED(kItemHood, kClassHelmet),
        NAMED(kItemSandals, kClassBoots), NAMED(kItemSpellBook, kClassBook), NAMED(kItemScrollOfIdentify, kClassScroll),
        NAMED(kItemWandOfDigging, kClassWand), NAMED(kItemHolySymbol, kClassTool), NAMED(kItemFlail, kWeapon),
        NAMED(kItemPotionOfWater, kClassPotion), NAMED(kItemHat, kClassHelmet), NAMED(kItemCorpse, kClassFood),
        NAMED(kItemBoomerang, kClassMissile), NAMED(kItemHeavyGirdle, kClassGirdle), NAMED(kItemLeatherBelt, kClassGirdle),
        NAMED(kItemAdamantiumIngot, kClassTool), NAMED(kItemStrangeObject, kClassTool),
        NAMED(kItemRingOfDjinniSummoning, kClassRing), NAMED(kItemWeddingRing, kClassRing), NAMED(kItemBrassRing, kClassRing),
        NAMED(kItemAmuletOfLifeSaving, kClassAmulet), NAMED(kItemWandOfLight, kClassWand), NAMED(kItemFirstHerb, kClassFood),
        NAMED(kItemLastHerb, kClassFood), NAMED(kItemTwoHandedSword, kClassTwoHanded), NAMED(kItemHealingLeaf, kClassFood),
        NAMED(kItemMoss, kClassFood), NAMED(kItemRoot, kClassFood), NAMED(kItemPickAxe, kClassTool),
        NAMED(kItemDwarvenRuneAxe, kWeapon), NAMED(kItemChaosScythe, kWeapon), NAMED(kItemFluffyBall, kClassTool),
        NAMED(kItemAmuletOfChaos, kClassAmulet), NAMED(kItemAmuletOfOrder, kClassAmulet),
        NAMED(kItemScrollOfRemoveCurse, kClassScroll), NAMED(kItemEterniumPlate, kClassBodyArmour),
        NAMED(kItemDwarvenShield, kClassShield), NAMED(kItemTorch, kClassTool), NAMED(kItemFlint, kClassTool),
        NAMED(kItemTinderbox, kClassTool), NAMED(kItemOrbOfWater, kClassTool), NAMED(kItemOrbOfAir, kClassTool),
        NAMED(kItemOrbOfFire, kClassTool), NAMED(kItemOrbOfEarth, kClassTool), NAMED(kItemEterniumIngot, kClassTool),
        NAMED(kItemWandOfWishing, kClassWand), NAMED(kItemHexagonalKey, kClassTool), NAMED(kItemSmallKey, kClassTool),
        NAMED(kItemTinyKey, kClassTool), NAMED(kItemSquareKey, kClassTool), NAMED(kItemRoundKey, kClassTool),
        NAMED(kItemTriangularKey, kClassTool), NAMED(kItemMasterKey, kClassTool), NAMED(kItemIronOre, kClassTool),
        NAMED(kItemMithrilOre, kClassTool), NAMED(kItemAdamantiumOre, kClassTool), NAMED(kItemEterniumOre, kClassTool),
        NAMED(kItemStatue, kClassTool), NAMED(kItemBone, kClassFood), NAMED(kItemFrogLegs, kClassFood), NAMED(kItemBookOfBridgeBuilding, kClassBook),
        NAMED(kItemWoodcuttersAxe, kWeapon), NAMED(kItemLog, kClassTool), NAMED(kItemFryingPan, kClassTool),
        NAMED(kItemFreshMeat, kClassFood), NAMED(kItemWoodenStick, kClassTool), NAMED(kItemFletcherySet, kClassTool),
        NAMED(kItemSpikedGloves, kClassGloves), NAMED(kItemMoneyBelt, kClassGirdle), NAMED(kItemPhial, kClassPotion),
        NAMED(kItemClimbingKit, kClassTool), NAMED(kItemScrollOfInformation, kClassScroll),
        NAMED(kItemScrollOfWarning, kClassScroll), NAMED(kItemAmuletOfWaterBreathing, kClassAmulet),
        NAMED(kItemDivingMask, kClassHelmet), NAMED(kItemElementalGauntlets, kClassGloves),
        NAMED(kItemRingOfTheHighKings, kClassRing), NAMED(kItemCrownOfTheSteelKing, kClassHelmet),
        NAMED(kItemStrangeMessage, kClassScroll), NAMED(kItemScrollOfChaosResistance, kClassScroll),
        NAMED(kItemPotionOfGreaterHealing, kClassPotion), NAMED(kItemGoldenGladius, kClassOneHanded), NAMED(kItemWaterproofBlanket, kClassCloak),
        NAMED(kItemFireproofBlanket, kClassCloak), NAMED(kItemBandage, kClassTool), NAMED(kItemCrownOfChaos, kClassHelmet),
        NAMED(kItemSceptreOfChaos, kWeapon), NAMED(kItemBoulder, kClassMissile), NAMED(kItemMedalOfChaos, kClassAmulet),
        NAMED(kItemOrbOfMana, kClassTool), NAMED(kItemBlackDagger, kClassOneHanded),
        NAMED(kItemAssassinsDagger, kClassOneHanded), NAMED(kItemRatlingLeaflet, kClassScroll),
        NAMED(kItemTornScroll, kClassScroll), NAMED(kItemDwarvenPick, kClassTool), NAMED(kItemSmallBolt, kClassMissile),
        NAMED(kItemStatuette, kClassTool), NAMED(kItemPlatinumGirdle, kClassGirdle),
        NAMED(kItemRedRoosterTrident, kWeapon), NAMED(kItemBlankScroll, kClassScroll), NAMED(kItemWritingKit, kClassTool),
        NAMED(kItemGirdleOfCarrying, kClassGirdle),
        NAMED(kItemGirdleOfGreed, kClassGirdle),
        NAMED(kItemLawfulTreatise, kClassBook),
        NAMED(kItemTreatiseOfBalance, kClassBook),
        NAMED(kItemChaoticTreatise, kClassBook),
        NAMED(kItemBookOfSayings, kClassBook),
        NAMED(kItemBlackBookOfForbiddenKnowledge, kClassBook),
        NAMED(kItemWeirdTome, kClassBook),
        NAMED(kItemCondensedMilk, kClassPotion),
        NAMED(kItemScrollOfLight, kClassScroll),
        NAMED(kItemAntiRustOil, kClassPotion),
        NAMED(kItemCarrotJuice, kClassPotion),
        NAMED(kItemLeatherJerkin, kClassBodyArmour),
        NAMED(kItemRobeOfStarlight, kClassBodyArmour),
        NAMED(kItemVestmentOfMercy, kClassBodyArmour),
        NAMED(kItemBlackRobe, kClassBodyArmour),
        NAMED(kItemGauntletsOfCarrying, kClassGloves),
        NAMED(kItemSlippersOfTheQuicklingQueen, kClassBoots),
        NAMED(kItemWandOfTeleportation, kClassWand),
        NAMED(kItemWandOfKnocking, kClassWand),
        NAMED(kItemWandOfMagicMissiles, kClassWand),
        NAMED(kItemWandOfLightning, kClassWand),
        NAMED(kItemWandOfTrapCreation, kClassWand),
        NAMED(kItemWandOfMonsterCreation, kClassWand),
        NAMED(kItemWandOfWonder, kClassWand),
        NAMED(kItemWandOfStunning, kClassWand),
        NAMED(kItemWandOfParalysis, kClassWand),
        NAMED(kItemWandOfDeath, kClassWand),
        NAMED(kItemWandOfPoison, kClassWand),
        NAMED(kItemWandOfWebs, kClassWand),
        NAMED(kItemWandOfFireBalls, kClassWand),
        NAMED(kItemWandOfEarthquakes, kClassWand),
        NAMED(kItemWandOfDoorCreation, kClassWand),
        NAMED(kItemWandOfAcid, kClassWand),
        NAMED(kItemWandOfCold, kClassWand),
        NAMED(kItemWandOfFire, kClassWand),
        NAMED(kItemWandOfTrapLocation, kClassWand),
        NAMED(kItemWandOfDestruction, kClassWand),
        NAMED(kItemWandOfEnergy, kClassWand),
        NAMED(kItemWandOfDischarge, kClassWand),
        NAMED(kItemWandOfItemLocation, kClassWand),
        NAMED(kItemWandOfGoldLocation, kClassWand),
        NAMED(kItemWandOfMonsterLocation, kClassWand),
        NAMED(kItemNecklaceOfSight, kClassAmulet),
        NAMED(kItemAmuletOfLight, kClassAmulet),
        NAMED(kItemAmuletOfBalance, kClassAmulet),
        NAMED(kItemRingOfWeakness, kClassRing),
        NAMED(kItemRingOfLuck, kClassRing),
        NAMED(kItemAmuletOfTheFixedWay, kClassAmulet),
        NAMED(kItemAmuletOfGreed, kClassAmulet),
        NAMED(kItemNecklaceOfFastHealing, kClassAmulet),
        NAMED(kItemAmuletOfHealth, kClassAmulet),
        NAMED(kItemAmuletOfTheDawn, kClassAmulet),
        NAMED(kItemRunedTrident, kWeapon),
        NAMED(kItemBurnwort, kClassFood), NAMED(kItemFeverfew, kClassFood), NAMED(kItemGnawroot, kClassFood),
        NAMED(kItemSickweed, kClassFood), NAMED(kItemHealAll, kClassFood), NAMED(kItemSnakeroot, kClassFood),
        NAMED(kItemFortuneCookie, kClassFood),
        NAMED(kItemNecklaceOfTheHound, kClassAmulet), NAMED(kItemSausage, kClassFood), NAMED(kItemPie, kClassFood),
        NAMED(kItemHurthlingBread, kClassFood), NAMED(kItemBread, kClassFood), NAMED(kItemFriedBat, kClassFood),
        NAMED(kItemFriedLizard, kClassFood), NAMED(kItemWormInOil, kClassFood), NAMED(kItemRatsTail, kClassFood),
        NAMED(kItemBoiledCockroach, kClassFood), NAMED(kItemSweet, kClassFood), NAMED(kItemCandy, kClassFood),
        NAMED(kItemMelon, kClassFood), NAMED(kItemBagOfFood, kClassFood), NAMED(kItemDwarvenBread, kClassFood),
        NAMED(kItemDriedMeat, kClassFood), NAMED(kItemHealAllSeed, kClassFood), NAMED(kItemHerbSeed, kClassFood),
        NAMED(kItemPapyrusScroll, kClassScroll),
        NAMED(kItemAmuletOfHunger, kClassAmulet),
        NAMED(kItemRingOfTheCatKing, kClassRing),
        NAMED(kItemSpikedBoots, kClassBoots), NAMED(kItemSevenLeagueBoots, kClassBoots),
        NAMED(kItemShortSpear, kWeapon), NAMED(kItemMithrilSpear, kWeapon), NAMED(kItemAdamantSpear, kWeapon),
        NAMED(kItemSpearOfTheFirstHunt, kWeapon), NAMED(kItemOrcishSpear, kWeapon), NAMED(kItemHeavySpear, kWeapon),
        NAMED(kItemBoarSpear, kWeapon), NAMED(kItemRingOfDamage, kClassRing), NAMED(kItemRingOfTheWarrior, kClassRing),
        NAMED(kItemFightingGauntlets, kClassGloves), NAMED(kItemHolyAvenger, kWeapon),
        NAMED(kItemHuntingKnife, kWeapon), NAMED(kItemRatbane, kWeapon), NAMED(kItemMisericorde, kWeapon),
        NAMED(kItemVenomFang, kWeapon), NAMED(kItemAmuletOfFreeAction, kClassAmulet),
    };
    // The run of herbs begins and ends with two of them.
    EXPECT_EQ(kItemSunleaf, kItemFirstHerb);
    // The two herbs at the ends are second names for numbers already in the table, so they are
    // compared here directly instead of being listed.
    EXPECT_EQ(kItemHemlock, kItemLastHerb);
    // Collects the numbers met so far, to catch two constants that point at the same row even
    // though the class fits both.
    std::set<int32_t> seen;
    for (const NamedType& n : named) {
        // What is compared is the class. The message adds the name of the row found there, which
        // usually shows at once which row now sits at that number.
        EXPECT_TRUE(HasClass(n.type, n.itemClass))
            << n.name << " = " << n.type << " (" << ItemTypeRow(n.type).name << ") has class " << TypeClass(n.type)
            << ", expected " << n.itemClass;
        // insert reports in second whether the number was new. If constants A and B both stood for
        // 40, A would pass and B would be the one named in the message.
        EXPECT_TRUE(seen.insert(n.type).second) << n.name << " shares its number " << n.type;
    }

    // The named artifacts carry the bit; the named plain kinds do not.
    for (int32_t t : {kItemStrangeObject, kItemDwarvenRuneAxe, kItemChaosScythe, kItemOrbOfWater, kItemOrbOfAir,
                      kItemOrbOfFire, kItemOrbOfEarth, kItemPhial, kItemOrbOfMana, kItemBlackDagger,
                      kItemAssassinsDagger, kItemDwarvenPick, kItemPlatinumGirdle, kItemRedRoosterTrident,
                      kItemSpearOfTheFirstHunt, kItemHolyAvenger, kItemRatbane, kItemVenomFang, kItemDwarvenShield})
        EXPECT_TRUE(IsArtifactType(t)) << t;
    // The counterpart to the list above: without it, a check that called every type an artifact
    // would pass. The sample spans weapons, money, missiles, tools, food, potions and books.
    for (int32_t t : {kItemDagger, kItemGold, kItemArrow, kItemTorch, kItemCorpse, kItemStatue, kItemPotionOfWater,
                      kItemSpellBook, kItemBandage, kItemWoodenStick, kItemLog})
        EXPECT_FALSE(IsArtifactType(t)) << t;

    // The pairs of ingots and ores match by material.
    for (int32_t m : {kMaterialIron, kMaterialMithril, kMaterialAdamantium, kMaterialEternium})
        EXPECT_EQ(TypeMaterial(IngotOfMaterial(m)), m) << m;
}

#undef NAMED

// Pins the herb set down exactly. These are the same eleven numbers as in the table of bushes in
// the pick-up tests, so a change to the herbs touches both places.
TEST(TypeNumbers, HerbsAreTheSprigsAndWhatTheBushesGive) {
    std::vector<int32_t> herbs;
    // Asks about every valid type number, so the comparison finds a missing herb as well as a type
    // wrongly counted as one. The ascending loop also means that the expected list has to be
    // written in ascending order.
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (IsHerbType(t)) herbs.push_back(t);
    // The numbers are not one unbroken run: 177 to 184 are herbs, 185 to 191 are not, and 192 to
    // 194 are herbs again. A test by first and last number alone would give 18 types instead of
    // 11.
    EXPECT_EQ(herbs, (std::vector<int32_t>{177, 178, 179, 180, 181, 182, 183, 184, 192, 193, 194}));
    // Uses the list just collected, so a type wrongly counted as a herb is also reported here if
    // it is not food.
    for (int32_t t : herbs) EXPECT_EQ(TypeClass(t), kClassFood) << t;
    // The numbers just outside the table on either side must give a plain no. Valid types run from
    // 0 to NUM_ITEM_TYPES - 1, so NUM_ITEM_TYPES itself is already outside.
    EXPECT_FALSE(IsHerbType(-1));
    EXPECT_FALSE(IsHerbType(NUM_ITEM_TYPES));
}

// The types the kit hands into the backpack by number, with the class their
// gloss in the kit's list gives them.
TEST(TypeNumbers, KitTypesGivenIntoTheBackpackHaveTheirClass) {
    // These are bare numbers, as the kit has them, grouped by expected class. When the kit hands
    // out another type by number, add it to its group. The weapons stand under kWeapon, so
    // one-handed and two-handed types share a list.
    const std::vector<std::pair<int32_t, std::vector<int32_t>>> byClass = {
        {kClassFood, {21, 22, 55, 56, 57, 240, 420, 421, 457, 458, 464}},
        {kClassPotion, {49, 61, 63, 64, 96}},
        {kClassMoney, {37}},
        {kClassBook, {88}},
        {kClassWand, {172}},
        {kClassMissile, {34, 51, 53, 68, 69, 78, 107}},
        {kClassShield, {474}},
        {kClassTool, {23, 59, 65, 72, 73, 74, 283, 284, 285, 468}},
        {kWeapon, {0, 1, 6, 7, 24, 42, 70, 92, 190, 324, 368, 455, 456, 462, 470, 471, 473, 475}},
    };
    // Goes through HasClass and not TypeClass directly, because the kWeapon group would match no
    // row by plain comparison. The message prints the class that was found, to set against the
    // group the type stands in.
    for (const auto& [cls, types] : byClass)
        for (int32_t t : types) EXPECT_TRUE(HasClass(t, cls)) << "type " << t << " class " << TypeClass(t);
}

using KitSlotsTest = HeroKitTest;

// Every item the kit puts into a body-part slot is one the slot takes, and
// no hand holds a second item beside a two-handed weapon.
TEST_F(KitSlotsTest, EveryKitItemInASlotFitsTheSlot) {
    // Indexed by body-part number, so the entries must keep the order of the slots. The two -1
    // entries are the hands, which take several classes and are checked on their own below; -1 is
    // there only to hold the place. The ring class appears twice because there are two ring slots.
    const int32_t slotClass[kBodyPartCount] = {
        kClassHelmet, kClassAmulet, kClassBodyArmour, kClassGirdle, kClassCloak, -1, -1, kClassRing, kClassRing,
        kClassBracers, kClassGloves, kClassBoots, kClassMissileWeapon, kClassMissile, kClassTool};
    // Counts the filled slots over all kits, for the check at the very end.
    int checked = 0;
    // Both loops include their last value and count upwards by one, so they rely on the classes
    // and the races being numbered without gaps between these two ends.
    for (int cls = kFighter; cls <= kBeastfighter; ++cls) {
        for (int race = kHuman; race <= kDrakeling; ++race) {
            // Kits contain random choices, so a combination is tried with four seeds. The seeds
            // are fixed, which lets a failure be repeated.
            for (uint32_t seed : {1u, 2u, 3u, 4u}) {
                // Items of the previous kit would otherwise still occupy the slots, and the checks
                // would judge a mixture of two heroes.
                DoneInventory();
                InitializeInventory();
                // Item generation keeps state of its own beside the inventory, and it is put back
                // too, so that one kit does not depend on those handed out before it.
                ResetItemGeneration();
                Player.pcc = cls;
                Player.pcr = race;
                // A merchant's kit needs a chosen item class to specialise in, and rings serve as
                // the example. The other classes get -1, for no specialisation.
                Player.ItemSpecialisation = cls == kMerchant ? kClassRing : -1;
                // Seeded after the resets and right before the kit is handed out, so the random
                // numbers the kit uses start from the same point however the loops got here.
                SeedRandomState(seed);
                // Set only around the call and put back to 0 straight after it, so the checks
                // below run in the normal mode.
                StartingKitMode = 1;
                // The kit runs inside EndsProgram, so a kit that gives up by ending the program is
                // reported as a failure with its class and race instead of taking the whole test
                // run with it. ASSERT stops the test here, since the slots of an unfinished kit
                // would say nothing.
                ASSERT_FALSE(EndsProgram([] { GiveStartingKit(); })) << cls << "/" << race;
                StartingKitMode = 0;
                const std::string who = "class " + std::to_string(cls) + " race " + std::to_string(race);
                for (int s = 0; s < kBodyPartCount; ++s) {
                    const Item* item = ItemAtBodyPart(s);
                    // Empty slots are fine, as no kit has to fill them all. They are left out of
                    // the count as well.
                    if (item == nullptr) continue;
                    ++checked;
                    const int32_t c = ItemClass(item);
                    if (s == kSlotRightHand || s == kSlotLeftHand) {
                        // A hand may hold a weapon of either kind or a shield. The everburning
                        // torch is named by itself because its class is kClassTool, and letting in
                        // that whole class would also accept anvils and keys in a hand.
                        EXPECT_TRUE(c == kClassOneHanded || c == kClassTwoHanded || c == kClassShield ||
                                    item->id == kItemEverburningTorch)
                            << who << " hand holds type " << item->id;
                        // Looks from the hand that holds the weapon to the other one, so it works
                        // whichever hand the kit used. A shield or torch beside a two-handed sword
                        // would fail here.
                        if (c == kClassTwoHanded) {
                            const int other = s == kSlotRightHand ? kSlotLeftHand : kSlotRightHand;
                            EXPECT_EQ(ItemAtBodyPart(other), nullptr) << who << " two-handed type " << item->id;
                        }
                    } else {
                        // Outside the hands a slot takes exactly one class. A pair of boots in the
                        // cloak slot, for instance, fails with both the slot and the type in the
                        // message.
                        EXPECT_EQ(c, slotClass[s]) << who << " slot " << s << " holds type " << item->id;
                    }
                    // The class alone is not enough for this slot, since kClassTool also covers
                    // ingots, ores and keys. The item must carry the property that lets it be used
                    // there.
                    if (s == kSlotTool) {
                        EXPECT_TRUE(ItemHasProperty(item, kPropToolSlot)) << who;
                    }
                    // Applies only when launcher and missiles are both in place. Missiles without
                    // a launcher are allowed, as some are simply thrown, and so is a launcher
                    // without missiles.
                    if (s == kSlotMissiles && ItemAtBodyPart(kSlotMissileWeapon) != nullptr) {
                        // What a launcher is given to shoot is what it shoots; the
                        // small crossbow shoots only the small bolts.
                        const Item* launcher = ItemAtBodyPart(kSlotMissileWeapon);
                        const bool smallBolt = item->id == kItemDarkElvenBolt || item->id == kItemSmallBolt;
                        // Comparing the two truth values checks both directions at once: a small
                        // crossbow with ordinary bolts fails, and so do small bolts beside a long
                        // bow or a heavy crossbow.
                        EXPECT_EQ(launcher->id == kItemSmallCrossbow, smallBolt) << who;
                        const bool bow = ItemHasProperty2(launcher, kProp2Bow);
                        const bool crossbow = ItemHasProperty2(launcher, kProp2Crossbow);
                        const bool sling = ItemHasProperty2(launcher, kProp2Sling);
                        // Small bolts pass at once, because the line above has already tied them
                        // to their crossbow. Otherwise launcher and missile must agree on one
                        // pair: a bow with arrows, a crossbow with bolts or a sling with its
                        // ammunition. A bow with bolts satisfies none of the three.
                        EXPECT_TRUE(smallBolt || (bow && ItemHasProperty2(item, kProp2Arrow)) ||
                                    (crossbow && ItemHasProperty2(item, kProp2Bolt)) ||
                                    (sling && ItemHasProperty2(item, kProp2SlingAmmo)))
                            << who << " launcher " << launcher->id << " missiles " << item->id;
                    }
                }
            }
        }
    }
    // The checks above run only for filled slots, so kits that came out empty would pass without
    // testing anything. The lower bound makes sure that a large number of items was really looked
    // at; it is a floor and not an exact count, so small changes to the kits do not disturb it.
    EXPECT_GT(checked, 2000) << "the kits were handed out";
}

}  // namespace
}  // namespace varn::test
