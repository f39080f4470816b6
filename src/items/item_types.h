// The built-in table of item kinds. Every item record names one of these rows by
// its type id; the row gives the class, names, appearance, combat numbers, weight,
// price, level, property bits, rarity, material, weapon skill and nutrition.
#pragma once

#include <cstdint>
#include <string>

namespace varn {

constexpr int32_t NUM_ITEM_TYPES = 691;
constexpr int32_t NUM_ITEM_CLASSES = 23;

// The longest name word of the table and its end.
constexpr int kItemTypeTextSize = 36;

// The colour column of a kind that shows in the colour of its material.
constexpr int32_t kColorOfMaterial = -1;

// One row of the table. The order of the members is the order of the 28 words of
// a row; the name words are texts here rather than indices. They are held in
// the row, not pointed to, so that the table needs no fixing up at every start
// (a pointer in a position-independent program is written when it loads).
// A row names the members it sets; the others keep these defaults: the colour
// of the material, no weapon skill, dice of 1d2 (what a thing that is no weapon
// hits with), and zero or "" for the rest.
struct ItemType {
    int32_t class_word = 0;          // class 0..22, plus kArtifactBit
    int32_t name_is_plural = 0;      // 1 when the singular reads as a plural ("boots")
    int32_t color = kColorOfMaterial;  // GameColor, or kColorOfMaterial
    char name[kItemTypeTextSize] = "";
    char plural_name[kItemTypeTextSize] = "";        // "" = use the singular
    char appearance[kItemTypeTextSize] = "";         // "" = nothing to identify
    char appearance_plural[kItemTypeTextSize] = "";  // "" = use the singular appearance
    int32_t dv_mod = 0;
    int32_t pv_mod = 0;
    int32_t me_attack_mod = 0;
    int32_t me_damage_mod = 0;
    int32_t memin_damage = 1;  // melee dice count N (>= 1)
    int32_t memax_damage = 2;  // melee total maximum M (>= 1): N d (M / N)
    int32_t mi_attack_mod = 0;
    int32_t mi_damage_mod = 0;
    int32_t mimin_damage = 1;
    int32_t mimax_damage = 2;
    int32_t weight = 0;
    int32_t price = 0;
    int32_t charges = 0;  // charges or special base
    int32_t level = 0;    // 1..50
    uint32_t properties = 0;
    uint32_t properties2 = 0;
    uint32_t protection = 0;
    int32_t rarity = 0;  // the starting rarity; the current one is ItemTypeRarity
    int32_t material = 0;
    int32_t weapon_skill = -1;  // kWeaponSkill* (player/weapon_skills.h), -1 none
    int32_t nutrition = 0;
};

// Item classes.
enum : int32_t {
    kClassHelmet = 0,
    kClassBodyArmour = 1,
    kClassShield = 2,
    kClassGloves = 3,
    kClassCloak = 4,
    kClassGirdle = 5,
    kClassBoots = 6,
    kClassAmulet = 7,
    kClassBracers = 8,
    kClassOneHanded = 9,
    kClassTwoHanded = 10,
    kClassMissileWeapon = 11,
    kClassMissile = 12,
    kClassTool = 13,
    kClassInstrument = 14,
    kClassRing = 15,
    kClassWand = 16,
    kClassPotion = 17,
    kClassScroll = 18,
    kClassBook = 19,
    kClassFood = 20,
    kClassMoney = 21,
    kClassGem = 22,
    kClassWeapon = 27,  // 9 and 10 together
};

constexpr int32_t kArtifactBit = 0x4000;

// The map glyph of each class, indexed by class.
extern const char ClassGlyphs[NUM_ITEM_CLASSES + 1];

// Class sizes of the table, indexed by class.
extern const int32_t ItemClassSizes[NUM_ITEM_CLASSES];

// Materials.
enum : int32_t {
    kMaterialIron = 0,
    kMaterialMithril = 1,
    kMaterialScales = 2,
    kMaterialLeather = 3,
    kMaterialCloth = 4,
    kMaterialGlass = 5,
    kMaterialPaper = 6,
    kMaterialMixed = 7,
    kMaterialWood = 8,
    kMaterialGold = 9,
    kMaterialStone = 10,
    kMaterialAdamantium = 11,
    kMaterialEternium = 12,
    kMaterialMinerals = 13,
    kNumMaterials = 14,
    kMaterialNone = 15,  // what an empty body part is made of
};

// Property word 1.
enum : uint32_t {
    kPropChaos = 0x1,
    kPropEnchantPV = 0x2,
    kPropEnchantDV = 0x4,
    kPropLuck = 0x8,
    kPropSearching = 0x10,
    kPropLight = 0x20,
    kPropEnchantDamage = 0x40,
    kPropRegeneration = 0x80,
    kPropEnchantHit = 0x100,
    kPropKnownWhenWorn = 0x200,
    kPropSlayDragons = 0x400,
    kPropSlayUndead = 0x800,
    kPropSlayConstructs = 0x1000,
    kPropSlayHumanoids = 0x2000,
    kPropSlayGiants = 0x4000,
    kPropSlayDemons = 0x8000,
    kPropAttribute = 0x10000,
    kPropAttrStrength = 0x20000,
    kPropAttrLearning = 0x40000,
    kPropAttrWillpower = 0x80000,
    kPropAttrDexterity = 0x100000,
    kPropAttrToughness = 0x200000,
    kPropAttrCharisma = 0x400000,
    kPropAttrAppearance = 0x800000,
    kPropAttrMana = 0x1000000,
    kPropToolSlot = 0x2000000,
    kPropSlayInsects = 0x4000000,
    kPropSlayPlants = 0x8000000,
    kPropEternalCurse = 0x10000000,
    kPropReturns = 0x20000000,
    kPropAttrPerception = 0x40000000,
    kPropSkillItem = 0x80000000u,
    kPropEnchantArmour = kPropEnchantPV | kPropEnchantDV,
    kPropEnchantWeapon = kPropEnchantHit | kPropEnchantDamage,
};

// Property word 2.
enum : uint32_t {
    kProp2Rustproof = 0x1,
    kProp2Critical = 0x2,
    kProp2Arrow = 0x4,
    kProp2Bolt = 0x8,
    kProp2Bow = 0x10,
    kProp2Crossbow = 0x20,
    kProp2Sling = 0x40,
    kProp2SlingAmmo = 0x80,
    kProp2Speed = 0x100,
    kProp2SlayJellies = 0x200,
    kProp2ThrowingItem = 0x400,  // made for throwing by hand
    kProp2SmallBolt = 0x800,     // only the small crossbow shoots it
};

// Protection word.
enum : uint32_t {
    kProtFire = 0x1,
    kProtPoison = 0x2,
    kProtCold = 0x4,
    kProtAcid = 0x8,
    kProtLuck = 0x10,
    kProtFate = 0x20,
    kProtBadLuck = 0x40,
    kProtSleep = 0x80,
    kProtPetrification = 0x100,
    kProtDoom = 0x200,
    kProtTeleportitis = 0x400,
    kProtInvisibility = 0x800,
    kProtTeleportControl = 0x1000,
    kProtStun = 0x2000,
    kProtDeathRay = 0x4000,
    kProtParalysis = 0x8000,
    kProtElectricity = 0x10000,
    kProtSeeInvisible = 0x20000,
    kProtFireImmunity = 0x40000,
    kProtAcidImmunity = 0x80000,
    kProtColdImmunity = 0x100000,
    kProtElectricityImmunity = 0x200000,
    kProtWaterBreathing = 0x400000,
    kProtSlayUndead = 0x800000,
    kProtConfusion = 0x1000000,
};

// Type ids the rules name often.
enum : int32_t {
    kItemDagger = 0,
    kItemClub = 1,
    kItemShortSword = 2,
    kItemHandAxe = 3,
    kItemSword = 4,
    kItemAxe = 5,
    kItemQuarterstaff = 6,
    kItemMace = 7,
    kItemRobe = 8,
    kItemTunic = 9,
    kItemLeatherArmour = 10,
    kItemBreastplate = 11,
    kItemChainMail = 12,
    kItemPlateMail = 13,
    kItemBracersOfDefence = 14,
    kItemBracersOfArmour = 15,
    kItemSmallShield = 16,
    kItemShield = 17,
    kItemBroadsword = 20,
    kItemTravelRation = 21,
    kItemRawMeat = 22,
    kItemLockPicks = 23,
    kItemHeavyClub = 24,
    kItemHeavyFurs = 25,
    kItemHornedHelmet = 26,
    kItemHeavyBoots = 27,
    kItemLeatherCap = 28,
    kItemLightFurs = 29,
    kItemLightBoots = 30,
    kItemGloves = 31,
    kItemFingerlessGloves = 32,
    kItemSmallCrossbow = 33,
    kItemDarkElvenBolt = 34,
    kItemElvenChainMail = 35,
    kItemSabre = 36,
    kItemGold = 37,
    kItemLeatherCloak = 38,
    kItemLightCloak = 39,
    kItemLeatherBoots = 40,
    kItemGnomishBoots = 41,
    kItemHammer = 42,
    kItemStuddedLeather = 43,
    kItemRingOfArmour = 44,
    kItemRingOfProtection = 45,
    kItemRingOfFireResistance = 46,
    kItemPotionOfHealing = 49,
    kItemShortBow = 50,
    kItemArrow = 51,
    kItemSling = 52,
    kItemStone = 53,
    kItemMetalHelmet = 54,
    kItemApple = 55,
    kItemElvenWaybread = 56,
    kItemSpiderBread = 57,
    kItemIronBoots = 58,
    kItemEverburningTorch = 59,
    kItemSpear = 60,
    kItemPotionOfLightHealing = 61,
    kItemScalpel = 62,
    kItemPotionOfPoison = 63,
    kItemBooze = 64,
    kItemStethoscope = 65,
    kItemThickGloves = 66,
    kItemLightCrossbow = 67,
    kItemBolt = 68,
    kItemDrakishScurgar = 69,
    kItemGreatHammer = 70,
    kItemLeatherApron = 71,
    kItemAnvil = 72,
    kItemIronIngot = 73,
    kItemMithrilIngot = 74,
    kItemHoodedCloak = 75,
    kItemLongBow = 76,
    kItemHeavyCrossbow = 77,
    kItemThrowingClub = 78,
    kItemHood = 79,
    kItemSandals = 80,
    kItemSpellBook = 88,
    kItemScrollOfIdentify = 89,
    kItemWandOfDigging = 90,
    kItemHolySymbol = 91,
    kItemFlail = 92,
    kItemPotionOfWater = 96,
    kItemHat = 97,
    kItemCarrotJuice = 98,
    kItemCorpse = 103,
    kItemBoomerang = 107,
    kItemGirdleOfCarrying = 108,
    kItemHeavyGirdle = 111,
    kItemLeatherBelt = 112,
    kItemShortSpear = 129,
    kItemMithrilSpear = 150,
    kItemAdamantiumIngot = 156,
    kItemStrangeObject = 159,
    kItemWax = 160,
    kItemRoyalJelly = 161,
    kItemRingOfDjinniSummoning = 162,
    kItemWeddingRing = 163,
    kItemBrassRing = 164,
    kItemAmuletOfLifeSaving = 170,
    kItemWandOfTeleportation = 171,
    kItemWandOfLight = 172,
    kItemAmuletOfGreed = 166,
    kItemNecklaceOfFastHealing = 173,
    kItemGirdleOfGreed = 176,
    kItemFirstHerb = 177,
    kItemLastHerb = 184,
    kItemTwoHandedSword = 190,
    kItemHealingLeaf = 192,
    kItemMoss = 193,
    kItemRoot = 194,
    kItemPickAxe = 195,
    kItemDwarvenRuneAxe = 196,
    kItemChaosScythe = 199,
    kItemFluffyBall = 201,
    kItemAmuletOfChaos = 202,
    kItemAmuletOfOrder = 203,
    kItemRingOfTheCatKing = 204,
    kItemScrollOfRemoveCurse = 205,
    kItemRingOfDamage = 207,
    kItemEterniumPlate = 214,
    kItemAdamantSpear = 224,
    kItemNecklaceOfSight = 235,
    kItemGoldenGladius = 252,
    kItemAmuletOfHealth = 250,
    kItemDwarvenShield = 253,
    kItemAmuletOfTheDawn = 263,  // the artifact that is blessed whenever worn
    kItemTorch = 283,
    kItemFlint = 284,
    kItemTinderbox = 285,
    kItemHolyAvenger = 289,
    kItemHuntingKnife = 297,
    kItemRatbane = 298,
    kItemOrbOfWater = 302,
    kItemOrbOfAir = 303,
    kItemOrbOfFire = 304,
    kItemOrbOfEarth = 305,
    kItemPotionOfGreaterHealing = 306,
    kItemRingOfTheWarrior = 311,
    kItemAmuletOfFreeAction = 315,
    kItemEterniumIngot = 317,
    kItemWandOfWishing = 318,
    kItemSpearOfTheFirstHunt = 326,
    kItemArmouredCloak = 331,
    kItemScrollOfChaosResistance = 339,
    kItemAmuletOfLight = 349,
    kItemHexagonalKey = 350,
    kItemSmallKey = 351,
    kItemTinyKey = 352,
    kItemSquareKey = 353,
    kItemRoundKey = 354,
    kItemTriangularKey = 355,
    kItemMasterKey = 356,
    kItemIronOre = 357,
    kItemMithrilOre = 358,
    kItemAdamantiumOre = 359,
    kItemEterniumOre = 360,
    kItemAntiRustOil = 362,
    kItemStatue = 363,
    kItemOrcishSpear = 368,
    kItemBone = 383,
    kItemScrollOfLight = 385,
    kItemProtectionCloak = 407,
    kItemCondensedMilk = 388,
    kItemAmuletOfBalance = 429,
    kItemAmuletOfWaterBreathing = 445,
    kItemUnusualSword = 448,
    kItemElementalGauntlets = 449,
    kItemBookOfBridgeBuilding = 450,
    kItemWoodcuttersAxe = 451,
    kItemLog = 452,
    kItemRingOfTheHighKings = 453,
    kItemHeavySpear = 462,
    kItemFryingPan = 463,
    kItemFreshMeat = 464,
    kItemWoodenStick = 467,
    kItemFletcherySet = 468,
    kItemBlackRobe = 469,
    kItemFrogLegs = 476,
    kItemGoldenBall = 477,
    kItemSpikedBoots = 478,
    kItemFightingGauntlets = 479,
    kItemSpikedGloves = 480,
    kItemMisericorde = 481,
    kItemBoarSpear = 495,
    kItemMoneyBelt = 512,
    kItemBookOfSayings = 514,
    kItemPhial = 516,
    kItemCrownOfTheSteelKing = 518,
    kItemClimbingKit = 522,
    kItemDivingMask = 526,
    kItemWaterproofBlanket = 527,
    kItemScrollOfInformation = 529,
    kItemAmuletOfTheFixedWay = 532,
    kItemPapyrusScroll = 533,
    kItemFireproofBlanket = 537,
    kItemSevenLeagueBoots = 558,
    kItemBandage = 561,
    kItemSlippersOfTheQuicklingQueen = 574,
    kItemCrownOfChaos = 576,
    kItemSceptreOfChaos = 577,
    kItemBoulder = 580,
    kItemStrangeMessage = 581,
    kItemMedalOfChaos = 582,
    kItemVestmentOfMercy = 588,
    kItemScrollOfWarning = 589,
    kItemOrbOfMana = 612,
    kItemBlackDagger = 613,
    kItemAssassinsDagger = 614,
    kItemRatlingLeaflet = 618,
    kItemTornScroll = 625,
    kItemRobeOfStarlight = 629,
    kItemDwarvenPick = 636,
    kItemGauntletsOfCarrying = 643,
    kItemSmallBolt = 646,
    kItemStatuette = 648,
    kItemBlackBookOfForbiddenKnowledge = 649,
    kItemVenomFang = 653,
    kItemPlatinumGirdle = 654,
    kItemRedRoosterTrident = 660,
    kItemLeatherJerkin = 665,
    kItemBlankScroll = 669,
    kItemWeirdTome = 670,
    kItemWritingKit = 679,
    kItemChaoticTreatise = 680,
    kItemTreatiseOfBalance = 681,
    kItemLawfulTreatise = 682,
    kItemAmuletOfHunger = 686,
    kItemRingOfWeakness = 687,
    kItemRingOfLuck = 688,
};

// Food, each kind by its own name where eating it does what no other kind does.
enum : int32_t {
    kItemSunleaf = 177,     // a herb that fills the stomach
    kItemBurnwort = 178,    // a herb that burns it
    kItemFeverfew = 179,    // a herb against illness
    kItemGnawroot = 180,    // a herb that makes hungry
    kItemSickweed = 181,    // a herb that makes ill
    kItemHealAll = 182,     // a herb that heals
    kItemSnakeroot = 183,   // a herb against poison
    kItemHemlock = 184,     // a herb that poisons
    kItemFortuneCookie = 191,
    kItemNecklaceOfTheHound = 197,  // keeps rabies away
    kItemSausage = 238,
    kItemPie = 239,
    kItemHurthlingBread = 240,
    kItemBread = 241,
    kItemFriedBat = 254,
    kItemFriedLizard = 255,
    kItemWormInOil = 256,
    kItemRatsTail = 257,
    kItemBoiledCockroach = 258,
    kItemSweet = 419,
    kItemCandy = 420,
    kItemMelon = 421,
    kItemBagOfFood = 444,
    kItemDwarvenBread = 457,
    kItemDriedMeat = 458,
    kItemHealAllSeed = 534,
    kItemHerbSeed = 535,
};

// The wands not named above, each a row of the zap's table of effects.
enum : int32_t {
    kItemWandOfKnocking = 99,
    kItemWandOfMagicMissiles = 100,
    kItemWandOfLightning = 101,
    kItemWandOfTrapCreation = 157,
    kItemWandOfMonsterCreation = 158,
    kItemWandOfWonder = 169,
    kItemWandOfStunning = 229,
    kItemWandOfParalysis = 230,
    kItemWandOfDeath = 231,
    kItemWandOfPoison = 232,
    kItemWandOfWebs = 236,
    kItemWandOfFireBalls = 251,
    kItemWandOfEarthquakes = 292,
    kItemWandOfDoorCreation = 361,
    kItemWandOfAcid = 364,
    kItemWandOfCold = 365,
    kItemWandOfFire = 366,
    kItemWandOfTrapLocation = 418,
    kItemWandOfDestruction = 435,
    kItemWandOfEnergy = 536,
    kItemWandOfDischarge = 539,
    kItemWandOfItemLocation = 615,
    kItemWandOfGoldLocation = 616,
    kItemWandOfMonsterLocation = 617,
};

// Launchers, missiles and what the fire command treats apart.
enum : int32_t {
    kItemElvenLongBow = 261,
    kItemSiegeCrossbow = 310,
    kItemAccurateShortBow = 619,
    kItemAccurateLongBow = 620,
    kItemAccurateLightCrossbow = 621,
    kItemAccurateHeavyCrossbow = 622,
    kItemAccurateSling = 623,
    kItemLongRangeSling = 624,
    kItemGiantSlayingSling = 626,
    kItemHuntersBow = 647,
    kItemLeadSlingBullet = 274,   // the first of the five bullets in a row
    kItemHeavySlingBullet = 278,  // the last of them
    kItemMithrilSlingBullet = 288,
    kItemSunshaftArrow = 312,
    kItemThunderBolt = 313,
    kItemThrowingKnife = 461,
    kItemHeavyThrowingClub = 590,
    kItemCurvedThrowingClub = 591,
    kItemKnobbedThrowingClub = 592,
    kItemScurgar = 593,         // the first of the five scurgars in a row
    kItemAdamantScurgar = 597,  // the last of them
    kItemKnobbedClub = 324,
    kItemOakheartCudgel = 325,
    kItemBoneClub = 472,
    kItemHeavyBoneClub = 473,
    kItemWarClub = 475,
    kItemSpikedClub = 497,
    kItemWarTrident = 446,
    kItemRunedTrident = 447,
    kItemPotionOfUselessness = 343,
    kItemCrystalOfFire = 422,
    kItemAmuletOfTheSilentSong = 174,
    kItemAmuletOfCleanAir = 175,
};

// The tools and other things the Use command names, beside those named above.
enum : int32_t {
    kItemLute = 81,  // the first of the string instruments
    kItemHarp = 82,
    kItemLyre = 83,
    kItemMandolin = 84,
    kItemFiddle = 85,
    kItemFlute = 86,
    kItemZither = 87,  // the last of them
    kItemCrystalOfKnowledge = 411,
    kItemCrystalOfLight = 412,
    kItemCrystalOfDarkness = 413,
    kItemCrystalOfMagic = 414,
    kItemCrystalOfHealth = 423,
    kItemWoollenBlanket = 528,
    kItemWhip = 546,
    kItemBullwhip = 547,
    kItemWhistle = 554,
    kItemScourge = 601,
    kItemCatONineTails = 602,
};

// The hammers, and the missiles that are made in stacks of their own size.
enum : int32_t {
    kItemWarHammer = 126,
    kItemIronHammer = 131,
    kItemMaul = 147,
    kItemMithrilHammer = 152,
    kItemSmithsHammer = 221,
    kItemWarMaul = 226,
    kItemDwarvenHammer = 541,
    kItemHammerOfTheForgeGod = 542,
    kItemSteelTippedBolt = 130,
    kItemMithrilBolt = 151,
    kItemDwarvenBolt = 225,
    kItemBlackArrow = 523,
    kItemMithrilArrow = 524,
    kItemAdamantArrow = 525,
    kItemHeavyScurgar = 594,
    kItemBarbedScurgar = 595,
    kItemMithrilScurgar = 596,
};

// The potions the potion table and the drinking rules name, beside the few
// named above.
enum : int32_t {
    kItemPotionOfInvisibility = 102,
    kItemPotionOfBalance = 104,
    kItemPotionOfChange = 105,
    kItemPotionOfGainAttributes = 106,
    kItemPotionOfLiteracy = 237,
    kItemPotionOfStrength = 242,
    kItemPotionOfLearning = 243,
    kItemPotionOfWillpower = 244,
    kItemPotionOfDexterity = 245,
    kItemPotionOfToughness = 246,
    kItemPotionOfCharisma = 247,
    kItemPotionOfAppearance = 248,
    kItemPotionOfMana = 249,
    kItemPotionOfYouth = 259,
    kItemPotionOfLongevity = 260,
    kItemPotionOfBlindness = 307,
    kItemPotionOfDeafness = 308,
    kItemPotionOfConfusion = 309,
    kItemPotionOfCurePoison = 369,
    kItemPotionOfRevelation = 384,
    kItemPotionOfSpellKnowledge = 387,
    kItemPotionOfSickness = 454,
    kItemPotionOfMight = 482,
    kItemPotionOfInsight = 483,
    kItemPotionOfResolve = 484,
    kItemPotionOfAgility = 485,
    kItemPotionOfFortitude = 486,
    kItemPotionOfEloquence = 487,
    kItemPotionOfRadiance = 488,
    kItemPotionOfKeenSenses = 489,
    kItemPotionOfPower = 490,
    kItemPotionOfTrollBlood = 507,
    kItemPotionOfRawMana = 508,
    kItemLampOil = 509,
    kItemPotionOfNewSkills = 510,
    kItemPotionOfTraining = 511,
    kItemPotionOfCureCorruption = 538,
    kItemPotionOfLatentStrength = 565,
    kItemPotionOfLatentLearning = 566,
    kItemPotionOfLatentWillpower = 567,
    kItemPotionOfLatentDexterity = 568,
    kItemPotionOfLatentToughness = 569,
    kItemPotionOfLatentCharisma = 570,
    kItemPotionOfLatentAppearance = 571,
    kItemPotionOfLatentMana = 572,
    kItemPotionOfHaste = 575,
    kItemPotionOfChaos = 610,
    kItemPotionOfQuickness = 640,
    kItemPotionOfVisibility = 641,
    kItemPotionOfClarity = 690,
};

// The scrolls beyond those named above, by the effect they have when read.
enum : int32_t {
    kItemScrollOfAmnesia = 93,
    kItemScrollOfMagicMapping = 94,
    kItemScrollOfMagic = 95,
    kItemScrollOfSummonMonster = 165,
    kItemScrollOfMonsterDetection = 185,
    kItemScrollOfGoldDetection = 186,
    kItemScrollOfItemDetection = 187,
    kItemScrollOfAggravateMonsters = 188,
    kItemScrollOfBalance = 198,
    kItemScrollOfBewilderingLogic = 200,
    kItemScrollOfDarkProphecies = 338,
    kItemScrollOfGreaterIdentify = 370,
    kItemScrollOfDarkness = 386,
    kItemScrollOfTeleportation = 389,
    kItemScrollOfSatiation = 391,
    kItemScrollOfLuck = 491,
    kItemScrollOfMisfortune = 492,
    kItemScrollOfTreasure = 493,
    kItemScrollOfCreateItem = 494,
    kItemScrollOfDanger = 505,
    kItemScrollOfPeace = 506,
    kItemScrollOfDestroyItem = 515,
    kItemScrollOfRecharging = 517,
    kItemScrollOfAccuracy = 550,
    kItemScrollOfSharpness = 551,
    kItemScrollOfProtection = 552,
    kItemScrollOfArmour = 553,
    kItemScrollOfRepair = 563,
    kItemScrollOfBreedingControl = 573,
    kItemScrollOfCureBlindness = 689,
};

// A crystal of fire that breaks bursts as a fire ball of this radius (in the
// doubled unit of distances) and these dice, whoever threw or fired it.
constexpr int kCrystalRadius = 3;
constexpr const char* kCrystalDice = "6d6";

// The table itself, rows 0..690 (built-in data).
extern const ItemType ItemTypes[NUM_ITEM_TYPES];

// The row of a type; an id outside 0..690 gives a harmless empty row of no class.
const ItemType& ItemTypeRow(int32_t type);
bool IsValidItemType(int32_t type);

// Current rarity of a type (artifacts drop to 0 once made); kept apart from the
// constant table because the game changes and saves it.
int32_t ItemTypeRarity(int32_t type);
// Every type's current rarity by type id, for walks over many types.
const int32_t* ItemTypeRarityTable();
// Changes whenever a current rarity may have changed, so that what is worked
// out from them can be kept until then.
uint32_t ItemTypeRarityVersion();
void SetItemTypeRarity(int32_t type, int32_t rarity);
// Every rarity back to its starting value (a new game, tests).
void ResetItemTypeRarities();

// Queries on a type id. Out-of-range ids give -1, 0 or false.
int32_t TypeClass(int32_t type);  // without the artifact bit
bool IsArtifactType(int32_t type);
bool TypeHasProperty(int32_t type, uint32_t bits);
bool TypeHasProperty2(int32_t type, uint32_t bits);
bool TypeProtectsAgainst(int32_t type, uint32_t bits);
int32_t TypeMaterial(int32_t type);
int32_t TypeLevel(int32_t type);
int32_t TypeWeight(int32_t type);
int32_t TypePrice(int32_t type);
int32_t TypeDVMod(int32_t type);
int32_t TypePVMod(int32_t type);
int32_t TypeWeaponSkill(int32_t type);
int32_t TypeChargesBase(int32_t type);

// "NdM" of the type's melee or missile dice (count N, sides M / N).
std::string MeleeDiceText(int32_t type);
std::string MissileDiceText(int32_t type);

const char* ItemClassName(int32_t itemClass);
const char* MaterialName(int32_t material);
bool IsMetalMaterial(int32_t material);
int32_t IngotOfMaterial(int32_t material);  // -1 when there is none
bool IsHammer(int32_t type);
// The herbs: the sprigs and what the bushes give (leaf, moss, root).
bool IsHerbType(int32_t type);

// New character: the rarity of spell books by class, and the artifacts kept
// back for later rewards.
void SetSpellBookRarity();
void ChooseReservedArtifacts();

}  // namespace varn
