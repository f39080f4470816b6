// The static table of monster types: one read-only row per type number, the bit
// words that describe a type, and the small accessors the rest of the game uses
// instead of reading the rows directly.
#pragma once

#include <cstdint>

namespace varn {

// Valid types run from 0 to 415. The count also sizes the name order, which reads the row of each
// number below it, so it must agree with the rows of the table parts.
constexpr int32_t NUM_MONSTER_TYPES = 416;

// One row of the type table. Texts are static literals; nothing changes a row at
// run time. A row names the members it sets; the others keep these defaults: the
// regular plural, no female description, and zero for every number and bit word.
struct MonsterType {
    // Serves as the sort key of the name order and as the base from which the regular plural is
    // formed.
    const char* name = "";
    const char* pluralName = "!";  // "" = same as the singular, "!" = regular plural
    int32_t symbol = 0;            // map character
    // A row that leaves this out is chaotic, because 0 is a real alignment and not a mark for a
    // missing one.
    int32_t alignment = 0;         // 0 chaotic, 1 neutral, 2 lawful
    int32_t dv = 0;
    int32_t pv = 0;
    int32_t hitDice = 0;
    int32_t hitPointBonus = 0;
    int32_t attacks = 0;           // melee attacks per turn
    int32_t toHit = 0;
    const char* damageDice = "";   // NdM, NdM+K or NdM-K
    // The default 0 is a real size too, so a row that omits it describes a tiny creature.
    int32_t size = 0;              // 0 tiny, 1 small, 2 medium, 4 large, 8 huge
    int32_t levelGroup = 0;        // 1..50
    int32_t frequency = 0;         // 0 = never generated at random
    int32_t colour = 0;            // GameColor 1..15, or kColourCycling
    // Holds the kKind* bits: what the creature is, together with its range tier and breath tier in
    // the same word.
    uint32_t kind = 0;
    // Holds the kMind* bits: the tracking and intelligence grades in the low twelve, single traits
    // above them.
    uint32_t mind = 0;
    // The default 0 is not the normal speed, so an ordinary creature has to set 100 in its row. A
    // value must fit in -32768..32767 to survive being stored.
    int32_t speed = 0;             // 100 is normal; stored as int16 in files
    // The default 0 equals kGenderRuleMale, so a row has to name its rule for anything else,
    // neuter included.
    int32_t genderRule = 0;        // kGenderRule*
    // Holds the kSpell* bits. Any bit at all makes MonsterTypeCastsSpells answer true.
    uint32_t spells = 0;
    // Packed by SpellPowerWord; the two numbers have to be separated by mask and shift before use.
    uint32_t spellPower = 0;       // bits 0-5 power, bits 6-9 range
    uint32_t specialAttacks = 0;
    uint32_t extraAbilities = 0;
    uint32_t specialDefenses = 0;
    int32_t parameterA = 0;        // chance divisor of special attacks, poison step
    int32_t parameterB = 0;        // poison strength, summoning die, missile, drop item
    int32_t resistance = 0;        // magic resistance in percent
    // The default 0 equals kCryHiss, so a row that omits the column hisses rather than staying
    // silent.
    int32_t soundKind = 0;         // 0..NUM_MONSTER_CRIES-1 (kCry*)
    int32_t regenerationInterval = 0;  // turns per hit point; 0 or -1 = none
    int32_t corpseChance = 0;      // percent
    // Since '#' parts the variants, it cannot appear inside the text of one.
    const char* description = "";        // variants separated by '#'
    const char* femaleDescription = "";  // "" when none
};

// ---- Values of the small columns ----

constexpr int32_t kAlignmentChaotic = 0;
// The three values run in order from chaotic through neutral to lawful, with neutral in the
// middle.
constexpr int32_t kAlignmentNeutral = 1;
constexpr int32_t kAlignmentLawful = 2;

// The sizes are ordered but not consecutive: large is 4 and huge is 8, so 3 and 5 to 7 name no
// size. Compare them with < and >; stepping by one or using them as a dense index would go wrong.
constexpr int32_t kSizeTiny = 0;
constexpr int32_t kSizeSmall = 1;
constexpr int32_t kSizeMedium = 2;
constexpr int32_t kSizeLarge = 4;
constexpr int32_t kSizeHuge = 8;

constexpr int32_t kGenderRuleMale = 0;
constexpr int32_t kGenderRuleFemale = 1;
constexpr int32_t kGenderRuleNeuter = 2;
// The value 3 is unused between neuter and this one. The remaining 2 in 10 are female.
constexpr int32_t kGenderRuleRandom = 4;      // male 8 in 10
// Distinct from kGenderRuleFemale: IsFemaleOnlyType compares with this value alone, so a type with
// rule 1 gets false from it.
constexpr int32_t kGenderRuleFemaleOnly = 5;

// Lies outside the ordinary colours 1..15, so it must be recognised before the column is used as a
// colour number.
constexpr int32_t kColourCycling = 17;

// Sound kinds, named by the verb of the cry (several share a noun: a yelp is
// heard as a bark, a snarl and a rumble as a growl, a bay as a howl).
constexpr int32_t kCryHiss = 0;
// Each value is also the position of its words in the cry table, so a kind added or moved here
// must be added or moved there in the same place.
constexpr int32_t kCryBark = 1;
constexpr int32_t kCryGrowl = 2;
constexpr int32_t kCryMoan = 3;
constexpr int32_t kCryUnearthlyHowl = 4;
constexpr int32_t kCryYelp = 5;
constexpr int32_t kCryScream = 6;
constexpr int32_t kCryShout = 7;
constexpr int32_t kCryCough = 8;
constexpr int32_t kCrySnarl = 9;
constexpr int32_t kCryRoar = 10;
constexpr int32_t kCrySqueal = 11;
constexpr int32_t kCrySqueak = 12;
constexpr int32_t kCryHowl = 13;
constexpr int32_t kCrySnort = 14;
constexpr int32_t kCryCroak = 15;
constexpr int32_t kCryRumble = 16;
constexpr int32_t kCryBuzz = 17;
constexpr int32_t kCryBay = 18;
constexpr int32_t kCryWheeze = 19;
constexpr int32_t kCryNeigh = 20;
constexpr int32_t kCryWhinny = 21;
constexpr int32_t kCryBellow = 22;
constexpr int32_t kCrySong = 23;
// One more than the last kind, and the declared length of the cry table. Raising it without adding
// words would leave null pointers at the end of that table.
constexpr int32_t NUM_MONSTER_CRIES = 24;

// ---- Kind bits ----

constexpr uint32_t kKindDragon = 0x1;
// Undead and construct are the two bits that make a type lifeless; either also rules it out as a
// living humanoid.
constexpr uint32_t kKindUndead = 0x2;
constexpr uint32_t kKindConstruct = 0x4;
// IsNonHumanoidType looks for the absence of this bit alone, so a row with no kind bits counts as
// non-humanoid.
constexpr uint32_t kKindHumanoid = 0x8;
constexpr uint32_t kKindElemental = 0x10;
constexpr uint32_t kKindAnimal = 0x20;
constexpr uint32_t kKindFeline = 0x40;
constexpr uint32_t kKindGiant = 0x80;
constexpr uint32_t kKindDemon = 0x100;
constexpr uint32_t kKindSpider = 0x200;
constexpr uint32_t kKindInsect = 0x400;
constexpr uint32_t kKindPlant = 0x800;
// Attack-range tiers (at most one per type): the range in squares.
constexpr uint32_t kKindRange1 = 0x2000;
constexpr uint32_t kKindRange2 = 0x4000;
constexpr uint32_t kKindRange3 = 0x8000;
constexpr uint32_t kKindRange4 = 0x10000;
constexpr uint32_t kKindRange5 = 0x20000;
constexpr uint32_t kKindRange6 = 0x40000;
// From here the bit position no longer gives the range: this is the seventh tier bit but means 8
// squares, and the next two mean 10 and 12. A tier has to be looked up, not computed from its
// shift.
constexpr uint32_t kKindRange8 = 0x80000;
constexpr uint32_t kKindRange10 = 0x100000;
constexpr uint32_t kKindRange12 = 0x200000;
// Covers the nine tier bits 0x2000 to 0x200000. As a type has at most one of them, the masked word
// can be compared directly with a tier constant.
constexpr uint32_t kKindRangeMask = 0x3FE000;
// Breath-strength tiers (at most one per type): the breath multiplier.
constexpr uint32_t kKindBreath1 = 0x400000;
constexpr uint32_t kKindBreath2 = 0x800000;
constexpr uint32_t kKindBreath3 = 0x1000000;
constexpr uint32_t kKindBreath4 = 0x2000000;
// There is no tier for 5 or 7: the fifth bit means a multiplier of 6 and the sixth a multiplier of
// 8.
constexpr uint32_t kKindBreath6 = 0x4000000;
constexpr uint32_t kKindBreath8 = 0x8000000;
// Covers the six breath bits 0x400000 to 0x8000000, which begin directly above the range tiers, so
// the two masks do not overlap.
constexpr uint32_t kKindBreathMask = 0xFC00000;
constexpr uint32_t kKindHeavy = 0x10000000;
constexpr uint32_t kKindNeverSupporter = 0x20000000;
constexpr uint32_t kKindWaterCaveOnly = 0x40000000;
// Uses the top bit of the word, which is why the kind must stay unsigned: in an int32_t this bit
// would make the value negative.
constexpr uint32_t kKindChaos = 0x80000000;
// Demons and plants are left out, so IsLifelessType answers false for them, although
// IsLivingHumanoidType refuses them as well.
constexpr uint32_t kKindLifelessMask = kKindUndead | kKindConstruct;
constexpr uint32_t kKindDefinedMask = 0xFFFFEFFF;  // every bit but 0x1000

// ---- Mind bits ----

constexpr uint32_t kMindTrack20 = 0x1;
// The number in a grade's name is its percentage, not its bit value: 45 percent is bit 0x2. The
// grades must be translated before a roll is compared with them.
constexpr uint32_t kMindTrack45 = 0x2;
constexpr uint32_t kMindTrack70 = 0x4;
constexpr uint32_t kMindTrack90 = 0x8;
constexpr uint32_t kMindTrack98 = 0x10;
constexpr uint32_t kMindTrack100 = 0x20;  // also enables the path search
constexpr uint32_t kMindIntel0 = 0x40;
constexpr uint32_t kMindIntel25 = 0x80;
constexpr uint32_t kMindIntel55 = 0x100;
constexpr uint32_t kMindIntel75 = 0x200;
constexpr uint32_t kMindIntel90 = 0x400;
constexpr uint32_t kMindIntel100 = 0x800;
// Covers the six bits 0x40 to 0x800, clear of the tracking grades in 0x1 to 0x20 below and the
// single traits from 0x1000 up.
constexpr uint32_t kMindIntelMask = 0xFC0;
constexpr uint32_t kMindOpensDoors = 0x1000;
// Opening and breaking doors are separate bits, and only this one is read by
// IsAbnormalMonsterType.
constexpr uint32_t kMindBreaksDoors = 0x2000;  // also makes the type abnormal
constexpr uint32_t kMindWaitsWhenIdle = 0x8000;
constexpr uint32_t kMindFearless = 0x10000;
constexpr uint32_t kMindUnpushable = 0x20000;
constexpr uint32_t kMindNeverMoves = 0x40000;
// Bits 0x1 to 0x40000 without 0x4000, which has no meaning here. A new mind bit has to be added to
// this mask too.
constexpr uint32_t kMindDefinedMask = 0x7BFFF;

// ---- Spell bits ----

constexpr uint32_t kSpellInvisibility = 0x1;
constexpr uint32_t kSpellHealing = 0x2;
constexpr uint32_t kSpellFullHealing = 0x4;
constexpr uint32_t kSpellDarkness = 0x8;
constexpr uint32_t kSpellTeleportOther = 0x400;
constexpr uint32_t kSpellWeakness = 0x800;
constexpr uint32_t kSpellCurse = 0x1000;
constexpr uint32_t kSpellLightning = 0x100000;
constexpr uint32_t kSpellFrostBolt = 0x200000;
constexpr uint32_t kSpellMagicMissile = 0x400000;
constexpr uint32_t kSpellMindAttack = 0x800000;
constexpr uint32_t kSpellMagicBlast = 0x1000000;
constexpr uint32_t kSpellEnergyRay = 0x2000000;
// Covers the six spells from kSpellLightning to kSpellEnergyRay, 0x100000 to 0x2000000. The other
// spells lie below it, so one test tells whether a type has an attack spell.
constexpr uint32_t kSpellAttackMask = 0x3F00000;
// The word has two gaps, 0x10 to 0x200 and 0x2000 to 0x80000, so a spell's bit position is not a
// running number.
constexpr uint32_t kSpellDefinedMask = 0x3F01C0F;

// spellPower word: power in bits 0-5, range in bits 6-9.
constexpr uint32_t SpellPowerWord(uint32_t power, uint32_t range) {
    // Power 20 with range 6 gives 20 + 6 * 64 = 404. Values too large are cut, not refused: power
    // 64 becomes 0 and range 16 becomes 0. The masks keep an oversized power from spilling into
    // the range bits.
    return (power & 0x3F) | ((range & 0xF) << 6);
}
// The largest word SpellPowerWord can make: 63 + 15 * 64 = 1023.
constexpr uint32_t kSpellPowerDefinedMask = 0x3FF;

// ---- Special-attack bits ----

constexpr uint32_t kAttackCorruptingTouch = 0x1;
// Together with kAttackBlinks, this is one of the two attack bits that make a type abnormal.
constexpr uint32_t kAttackDigs = 0x2;
constexpr uint32_t kAttackPoison = 0x4;
constexpr uint32_t kAttackDiesAfterSting = 0x8;
constexpr uint32_t kAttackParalysingTouch = 0x10;
constexpr uint32_t kAttackDrainsStrength = 0x20;
constexpr uint32_t kAttackSpinsWebs = 0x40;
constexpr uint32_t kAttackChangesShape = 0x80;
constexpr uint32_t kAttackBreath = 0x100;
constexpr uint32_t kAttackAgeingTouch = 0x200;
constexpr uint32_t kAttackSlowingTouch = 0x400;
constexpr uint32_t kAttackDeadlySong = 0x800;
constexpr uint32_t kAttackCharmingSong = 0x2000;
constexpr uint32_t kAttackSleepingTouch = 0x4000;
constexpr uint32_t kAttackBlinks = 0x8000;
constexpr uint32_t kAttackThief = 0x10000;
constexpr uint32_t kAttackSummons = 0x20000;
constexpr uint32_t kAttackBreeds = 0x40000;
constexpr uint32_t kAttackFastRegeneration = 0x80000;
constexpr uint32_t kAttackDrainsLife = 0x100000;
constexpr uint32_t kAttackDissolvesItems = 0x200000;
constexpr uint32_t kAttackDisease = 0x400000;
constexpr uint32_t kAttackMissiles = 0x800000;
constexpr uint32_t kAttackDisarms = 0x1000000;
// A bit of its own beside kAttackBreeds, so a test for one does not find the other; a mask of both
// finds either.
constexpr uint32_t kAttackBreedsToo = 0x2000000;
constexpr uint32_t kAttackPiercesArmour = 0x4000000;
constexpr uint32_t kAttackBreathesEnergies = 0x8000000;
constexpr uint32_t kAttackRustsMetal = 0x10000000;
constexpr uint32_t kAttackDestroysItems = 0x20000000;
constexpr uint32_t kAttackConfusingTouch = 0x40000000;
constexpr uint32_t kAttackDefinedMask = 0x7FFFEFFF;  // every bit but 0x1000 and 0x80000000

// ---- Extra abilities ----

constexpr uint32_t kAbilityGrows = 0x1;
constexpr uint32_t kAbilityGrowsSilently = 0x2;
constexpr uint32_t kAbilityDefinedMask = 0x3;

// ---- Special-defence bits ----

constexpr uint32_t kDefenseWorthOneStepPlusFive = 0x1;
// An alias, not a new bit: a row that sets either name has both effects, and the two cannot be
// given separately.
constexpr uint32_t kDefenseResistsDeathRay = kDefenseWorthOneStepPlusFive;  // that defence: no death ray takes it
constexpr uint32_t kDefenseSeesInvisible = 0x2;
// The whole test of MonsterTypeIsUnique; a frequency of 0 does not make a type unique.
constexpr uint32_t kDefenseUnique = 0x4;
constexpr uint32_t kDefensePassesWalls = 0x8;
constexpr uint32_t kDefenseCrossesWater = 0x10;
constexpr uint32_t kDefenseWorthTwoSteps = 0x20;
constexpr uint32_t kDefenseTearsWebs = kDefenseWorthTwoSteps;  // that defence: webs do not hold it
constexpr uint32_t kDefenseWalksOnWebs = 0x40;
constexpr uint32_t kDefenseAcidSkin = 0x80;
constexpr uint32_t kDefenseMimic = 0x100;
constexpr uint32_t kDefenseParalysingSlime = 0x200;
constexpr uint32_t kDefenseImmuneFire = 0x400;
constexpr uint32_t kDefenseImmuneElectricity = 0x800;
constexpr uint32_t kDefenseImmuneCold = 0x1000;
constexpr uint32_t kDefenseImmuneAcid = 0x2000;
constexpr uint32_t kDefenseImmunePetrification = 0x4000;
// The vulnerabilities do not follow the order of the immunities, so no single shift turns one into
// the other: fire moves from 0x400 to 0x8000, five places, but electricity from 0x800 to 0x40000,
// seven places.
constexpr uint32_t kDefenseVulnerableFire = 0x8000;
constexpr uint32_t kDefenseVulnerableCold = 0x10000;
constexpr uint32_t kDefenseVulnerableAcid = 0x20000;
constexpr uint32_t kDefenseVulnerableElectricity = 0x40000;
constexpr uint32_t kDefenseBadLuck = 0x80000;
constexpr uint32_t kDefenseInnocent = 0x100000;
constexpr uint32_t kDefenseWorthOneStep = 0x200000;
constexpr uint32_t kDefenseLightFooted = kDefenseWorthOneStep;  // that defence: no trap or sticky floor holds it
constexpr uint32_t kDefenseDrainsMana = 0x400000;
constexpr uint32_t kDefenseSeesInDark = 0x800000;
// Bits 0 to 23 without a gap. The aliases add nothing to it, and the next unused bit is 0x1000000.
constexpr uint32_t kDefenseDefinedMask = 0xFFFFFF;

// ---- Type numbers the rules name ----

constexpr int32_t kMonsterGoblin = 0;
// Each number is the position of the type's row in the table, so a row inserted in the middle
// would make the later constants name other creatures. Type 0 is the goblin, so zero cannot stand
// for no monster. Numbers skipped in this list are valid types as well.
constexpr int32_t kMonsterOrc = 1;
constexpr int32_t kMonsterGiantRat = 3;
constexpr int32_t kMonsterKobold = 5;
constexpr int32_t kMonsterWildCat = 7;
constexpr int32_t kMonsterSkeleton = 8;
constexpr int32_t kMonsterGiantToad = 9;
constexpr int32_t kMonsterGiantWorkerAnt = 10;
constexpr int32_t kMonsterGiantWarriorAnt = 11;
constexpr int32_t kMonsterGiantQueenAnt = 12;
constexpr int32_t kMonsterKoboldShaman = 14;
constexpr int32_t kMonsterZombie = 16;
constexpr int32_t kMonsterGiantQueenBee = 20;
constexpr int32_t kMonsterGiantWarriorBee = 21;
constexpr int32_t kMonsterGiantWorkerBee = 22;
constexpr int32_t kMonsterOgre = 23;
constexpr int32_t kMonsterLivingTree = 25;
constexpr int32_t kMonsterCaveSpider = 29;
constexpr int32_t kMonsterGhoul = 30;
constexpr int32_t kMonsterShadow = 32;
constexpr int32_t kMonsterGiantSpider = 43;
constexpr int32_t kMonsterDoppelganger = 45;
constexpr int32_t kMonsterTownDwarf = 46;
constexpr int32_t kMonsterGhost = 50;
constexpr int32_t kMonsterFleshGolem = 53;
constexpr int32_t kMonsterStoneGolem = 55;
constexpr int32_t kMonsterRoyalGuard = 57;
constexpr int32_t kMonsterStairWarden = 58;
constexpr int32_t kMonsterDjinni = 59;
constexpr int32_t kMonsterGorgon = 60;
constexpr int32_t kMonsterGreaterDemon = 64;
constexpr int32_t kMonsterInvisibleStalker = 74;
constexpr int32_t kMonsterJackal = 75;
constexpr int32_t kMonsterFairy = 76;
constexpr int32_t kMonsterRat = 80;
constexpr int32_t kMonsterWererat = 81;
constexpr int32_t kMonsterWerejackal = 82;
constexpr int32_t kMonsterShopkeeper = 84;
constexpr int32_t kMonsterThug = 85;
constexpr int32_t kMonsterSilverWolf = 86;
constexpr int32_t kMonsterFairyDragon = 88;
constexpr int32_t kMonsterWarg = 91;
constexpr int32_t kMonsterBlackWidow = 92;
constexpr int32_t kMonsterRoaringBeast = 93;
constexpr int32_t kMonsterWaterElemental = 94;
// Stands out of numerical order beside the water elemental; its row is number 164, between the
// whirlwind guardian and the summoning master.
constexpr int32_t kMonsterAirElemental = 164;
constexpr int32_t kMonsterTownGuard = 95;
constexpr int32_t kMonsterDwarfVillager = 96;
constexpr int32_t kMonsterDwarfWoman = 97;
constexpr int32_t kMonsterDwarfChild = 98;
constexpr int32_t kMonsterTemplePriest = 99;
constexpr int32_t kMonsterDwarfElder = 100;
constexpr int32_t kMonsterDwarfTrainer = 101;
constexpr int32_t kMonsterDwarfMystic = 102;
constexpr int32_t kMonsterWarRabbit = 103;
constexpr int32_t kMonsterMutantWarRabbit = 104;
constexpr int32_t kMonsterWalkingPlant = 105;
constexpr int32_t kMonsterGremlin = 106;
constexpr int32_t kMonsterKingOfCats = 107;
constexpr int32_t kMonsterCasinoGuard = 108;
constexpr int32_t kMonsterCasinoDoorman = 109;
constexpr int32_t kMonsterWerewolf = 112;
constexpr int32_t kMonsterWolf = 113;
constexpr int32_t kMonsterOgreMage = 125;
constexpr int32_t kMonsterArenaMaster = 127;
constexpr int32_t kMonsterRatlingTrader = 128;
constexpr int32_t kMonsterRatlingAgitator = 129;
constexpr int32_t kMonsterInnkeeper = 130;
constexpr int32_t kMonsterTarantula = 132;
constexpr int32_t kMonsterRevenant = 134;
constexpr int32_t kMonsterWraith = 135;
constexpr int32_t kMonsterSpirit = 136;
constexpr int32_t kMonsterYoungRedDragon = 138;
constexpr int32_t kMonsterYoungBlueDragon = 139;
// Not the number after the blue one: 140 lies between them, so the colours cannot be reached by
// counting through the named types.
constexpr int32_t kMonsterYoungWhiteDragon = 141;
constexpr int32_t kMonsterBlueDragon = 143;
constexpr int32_t kMonsterAncientBlueDragon = 147;
constexpr int32_t kMonsterGreatRedWyrm = 150;
constexpr int32_t kMonsterGreatBlueWyrm = 151;
constexpr int32_t kMonsterGreatWhiteWyrm = 153;
constexpr int32_t kMonsterOgreLord = 154;
constexpr int32_t kMonsterWhiteUnicorn = 155;
constexpr int32_t kMonsterSeaSnake = 156;
constexpr int32_t kMonsterServantOfChaos = 157;
constexpr int32_t kMonsterPoolGuardian = 159;
// A different type from kMonsterServantOfChaos, 157, despite the similar name.
constexpr int32_t kMonsterChaosServant = 160;
constexpr int32_t kMonsterWhirlwindGuardian = 163;
constexpr int32_t kMonsterSummoningMaster = 165;
constexpr int32_t kMonsterFlameGuardian = 168;
constexpr int32_t kMonsterChaosWyrm = 170;
constexpr int32_t kMonsterColumnGuardian = 172;
constexpr int32_t kMonsterAncientStoneBeast = 174;
constexpr int32_t kMonsterDyingSage = 175;
constexpr int32_t kMonsterChaosHound = 176;
constexpr int32_t kMonsterTwistedOne = 177;
constexpr int32_t kMonsterChaosMass = 178;
constexpr int32_t kMonsterChaosCreature = 179;
constexpr int32_t kMonsterCloakedFigure = 180;
constexpr int32_t kMonsterBalor = 181;
constexpr int32_t kMonsterLeverKeeper = 182;
constexpr int32_t kMonsterTreasureHoarder = 183;
constexpr int32_t kMonsterMoloch = 184;
constexpr int32_t kMonsterMimic = 188;
constexpr int32_t kMonsterGreaterMimic = 189;
constexpr int32_t kMonsterMimicLord = 190;
constexpr int32_t kMonsterNecromancer = 191;
constexpr int32_t kMonsterWanderingMage = 192;
constexpr int32_t kMonsterSkeletonWarrior = 194;
constexpr int32_t kMonsterChaosRat = 197;
constexpr int32_t kMonsterPlanarDog = 201;
constexpr int32_t kMonsterDoppelgangerPrince = 202;
constexpr int32_t kMonsterPhantom = 205;
constexpr int32_t kMonsterDarkElvenMatron = 209;
constexpr int32_t kMonsterDarkElvenSpiderKeeper = 210;
constexpr int32_t kMonsterGreatMoloch = 211;
constexpr int32_t kMonsterShadowWyrm = 216;
constexpr int32_t kMonsterGraveLord = 219;
constexpr int32_t kMonsterBarrowKing = 220;
constexpr int32_t kMonsterLich = 221;
constexpr int32_t kMonsterDarkElvenHighPriestess = 223;
constexpr int32_t kMonsterViper = 226;
constexpr int32_t kMonsterChaosLizard = 246;
constexpr int32_t kMonsterBlackUnicorn = 268;
constexpr int32_t kMonsterRatlingDuelist = 271;
constexpr int32_t kMonsterMummy = 276;
constexpr int32_t kMonsterPyramidUndead = 277;
constexpr int32_t kMonsterBabbler = 278;
constexpr int32_t kMonsterFarmer = 282;
constexpr int32_t kMonsterVillageChild = 283;
constexpr int32_t kMonsterHousewife = 284;
constexpr int32_t kMonsterVillageDruid = 285;
constexpr int32_t kMonsterGreatWaterDragon = 286;
constexpr int32_t kMonsterWaterDragonling = 287;
constexpr int32_t kMonsterShark = 292;
constexpr int32_t kMonsterGreatWhiteShark = 293;
constexpr int32_t kMonsterVillageIdiot = 294;
constexpr int32_t kMonsterNecromancerMaster = 295;
constexpr int32_t kMonsterDeadBerserker = 296;
constexpr int32_t kMonsterVillageHeadman = 297;
constexpr int32_t kMonsterMadCarpenter = 298;
constexpr int32_t kMonsterPlayerDog = 299;
constexpr int32_t kMonsterEternalGuardian = 300;
constexpr int32_t kMonsterRabbitKing = 301;
constexpr int32_t kMonsterSteelGolem = 302;
constexpr int32_t kMonsterLastSteelCreature = 305;
constexpr int32_t kMonsterDwarfInventor = 306;
constexpr int32_t kMonsterCaveHealer = 307;
constexpr int32_t kMonsterGreatWhiteUnicorn = 308;
constexpr int32_t kMonsterGreatBlackUnicorn = 309;
constexpr int32_t kMonsterBeggar = 312;
constexpr int32_t kMonsterAssassin = 315;
constexpr int32_t kMonsterMafiaBoss = 316;
constexpr int32_t kMonsterBouncer = 317;
constexpr int32_t kMonsterThievesLeader = 318;
constexpr int32_t kMonsterSheriff = 319;
constexpr int32_t kMonsterBard = 320;
constexpr int32_t kMonsterVillageCarpenter = 321;
constexpr int32_t kMonsterMadDoctor = 325;
constexpr int32_t kMonsterCloakedRatling = 326;
constexpr int32_t kMonsterMummyKing = 328;
constexpr int32_t kMonsterGreyGladiator = 330;
constexpr int32_t kMonsterDwarfSmith = 331;
constexpr int32_t kMonsterQuickling = 344;
constexpr int32_t kMonsterQuicklingLord = 345;
constexpr int32_t kMonsterRatlingMerchant = 346;
constexpr int32_t kMonsterEliteDwarfGuard = 356;
constexpr int32_t kMonsterHugeBoar = 357;
constexpr int32_t kMonsterChaosKnight = 358;
constexpr int32_t kMonsterCrazyRatling = 359;
constexpr int32_t kMonsterQuicklingKing = 360;
constexpr int32_t kMonsterQuicklingQueen = 361;
constexpr int32_t kMonsterChaosDragon = 362;
constexpr int32_t kMonsterOldBarbarian = 363;
constexpr int32_t kMonsterGangLeader = 364;
constexpr int32_t kMonsterBlackDruid = 366;
constexpr int32_t kMonsterRatlingGuard = 367;
constexpr int32_t kMonsterOracle = 368;
constexpr int32_t kMonsterOldWoman = 369;
constexpr int32_t kMonsterOgreGuard = 370;
constexpr int32_t kMonsterSturdyWanderer = 371;
constexpr int32_t kMonsterEvilDoctor = 372;
constexpr int32_t kMonsterChaosGod = 373;
constexpr int32_t kMonsterLittleGnome = 374;
constexpr int32_t kMonsterLittleGirl = 375;
constexpr int32_t kMonsterLapdog = 376;
// Not to be confused with kMonsterAncientBlueDragon, 147, or kMonsterGreatBlueWyrm, 151; the three
// are separate rows.
constexpr int32_t kMonsterAncientBlueWyrm = 377;
constexpr int32_t kMonsterKarmaWyrm = 378;
constexpr int32_t kMonsterChaosArchmage = 379;
constexpr int32_t kMonsterKiller = 380;
constexpr int32_t kMonsterAssassinKing = 381;
constexpr int32_t kMonsterQuicklingBard = 382;
constexpr int32_t kMonsterBoneGolem = 383;
constexpr int32_t kMonsterWolfLord = 395;
constexpr int32_t kMonsterMolochEmperor = 396;
constexpr int32_t kMonsterPlayerDouble = 397;
constexpr int32_t kMonsterFireVortex = 398;
// The four vortices run fire, cold, lightning, acid, which matches the order of neither the
// immunity bits nor the vulnerability bits.
constexpr int32_t kMonsterColdVortex = 399;
constexpr int32_t kMonsterLightningVortex = 400;
constexpr int32_t kMonsterAcidVortex = 401;
constexpr int32_t kMonsterOldSage = 402;
constexpr int32_t kMonsterLivingWall = 403;
constexpr int32_t kMonsterSkeletonKing = 405;
constexpr int32_t kMonsterWereKing = 406;
constexpr int32_t kMonsterMazeKing = 410;
constexpr int32_t kMonsterMinotaurMage = 411;
constexpr int32_t kMonsterMinotaurEmperor = 413;
constexpr int32_t kMonsterWallCreature = 414;
// The last row, NUM_MONSTER_TYPES - 1. A type added after it needs the count raised as well.
constexpr int32_t kMonsterGrassSnake = 415;

// ---- Access ----

// The row of a type; a type outside 0..NUM_MONSTER_TYPES-1 is an internal error.
const MonsterType& MonsterTypeRow(int32_t type);
// The one function here that takes any type number without a fatal error; ask it first when a
// number may be out of range.
bool IsValidMonsterType(int32_t type);

// Points at the table's own text, so it stays valid, unlike a regular plural, which the next one
// overwrites.
const char* MonsterTypeName(int32_t type);
// "" gives the singular; "!" gives the regular plural (in a static buffer).
const char* MonsterTypePluralName(int32_t type);
int32_t MonsterTypeSymbol(int32_t type);
int32_t MonsterTypeAlignment(int32_t type);
int32_t MonsterTypeSize(int32_t type);
int32_t MonsterTypeLevel(int32_t type);
int32_t MonsterTypeFrequency(int32_t type);
int32_t MonsterTypeCorpseChance(int32_t type);
bool MonsterTypeIsUnique(int32_t type);
bool MonsterTypeCastsSpells(int32_t type);
// Returns the bits of the mask that the type has, zero when it has none; test it against zero and
// not against true.
uint32_t MonsterTypeHasSpecialAttack(int32_t type, uint32_t mask);
bool IsNonHumanoidType(int32_t type);
bool IsLifelessType(int32_t type);
// Narrower than the humanoid bit alone: undead, constructs, demons and plants are excluded.
bool IsLivingHumanoidType(int32_t type);
bool IsFemaleOnlyType(int32_t type);
// True for types that pass walls, dig, blink or break doors; any one of these is enough.
bool IsAbnormalMonsterType(int32_t type);
// The n-th type (0-based) in the alphabetical order of the singular names.
int32_t MonsterTypeByNameOrder(int32_t n);

// The regular plural of a singular name, into a static buffer.
const char* RegularPlural(const char* singular);

// Words of the cry table, by sound kind (0..NUM_MONSTER_CRIES-1; others give "noise").
const char* MonsterCryNoun(int32_t soundKind);
// Other kinds give "makes a noise", a whole verb phrase that fits the same place in a sentence.
const char* MonsterCryVerb(int32_t soundKind);

}  // namespace varn
