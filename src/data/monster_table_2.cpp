// Monster types 208..311. Row layout and the colour and cry numbers as in
// monster_table_0.cpp.
#include "data/monster_table.h"

namespace varn {

namespace {

// People of the villages and towns: never drawn at random, never summoned.
constexpr uint32_t kTownFolk = kKindHumanoid | kKindNeverSupporter;
// The mind flags that the farmer (282) and the housewife (284) share, so a change here alters both
// rows at once. The other rows built on kTownFolk write out their own mind flags, because OR can
// add a flag to a set but cannot take one away: the village child (283) needs kMindIntel25, and
// OR-ing that onto this set would leave kMindIntel55 in the value beside it. This value belongs in
// the mind column, right after the kind column that takes kTownFolk. Both constants are plain
// uint32_t, so the compiler would accept them in swapped places.
constexpr uint32_t kTownMind = kMindIntel55 | kMindTrack45 | kMindOpensDoors;
// Shared by the four karma dragons that breathe, rows 241 to 244, so their wits and tracking stay
// equal while the rows themselves carry the growth with age: range and breath go 5 and 2, 6 and 4,
// 8 and 6, then 10 and 8. The ancient one (244) adds kMindFearless with OR on top of this set. The
// hatchling (245) stays outside it, with kMindIntel55, kMindTrack70 and no door flag, so a change
// here does not reach it.
constexpr uint32_t kKarmaMind = kMindIntel90 | kMindTrack90 | kMindBreaksDoors;

}  // namespace

// Rows are matched by position alone: type n sits at index n - 208, so the mummy, 276, is at index
// 68. The numbers above the rows are not checked, and inserting or removing a row shifts every
// later type. Too many rows fail to compile, but too few leave zeroed entries at the end. Keep
// paired fields in step: a row without spells has 0 for its spell power too, kAttackBreath goes
// with both a kKindBreath and a kKindRange flag, and kAttackMissiles with a kKindRange flag. Rows
// with kKindNeverSupporter hold 0 just before the colour.
const MonsterType MonsterTablePart2[kMonsterTablePartRows] = {
    // 208
    {"dark elven priest", "!", 'l', 0, 17, 3, 9, 8, 1, 5, "1d8+1", 2, 12, 50, 13,
     kKindHumanoid, kMindIntel90 | kMindTrack90 | kMindOpensDoors, 110, 4,
     kSpellDarkness | kSpellHealing | kSpellCurse | kSpellFrostBolt, SpellPowerWord(12, 6), 0, 0, kDefenseSeesInDark | kDefenseSeesInvisible, 0, 0, 50, 7, 15, 40,
     "A dark elf in spider-silk robes who serves the goddess of the deep with curses and cold fire.", ""},
    // 209
    {"dark elven matron", "!", 'l', 0, 20, 4, 14, 15, 2, 7, "1d8+3", 2, 16, 25, 5,
     kKindHumanoid, kMindIntel100 | kMindTrack90 | kMindOpensDoors, 110, 5,
     kSpellDarkness | kSpellHealing | kSpellMindAttack, SpellPowerWord(16, 6), kAttackSummons, 0, kDefenseSeesInDark | kDefenseSeesInvisible, 0, 4, 60, 7, 15, 40,
     "", "The mother of a dark elven house, surrounded by her pet spiders of every size."},
    // 210
    {"dark elven spider keeper", "!", 'l', 0, 18, 3, 10, 10, 1, 6, "1d8+2", 2, 12, 25, 8,
     kKindHumanoid, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, kAttackSummons, 0, kDefenseSeesInDark | kDefenseWalksOnWebs, 0, 4, 30, 7, 15, 40,
     "A dark elf who breeds the cave spiders of the deep and whistles them to his side.", ""},
    // 211
    {"great moloch", "!", '&', 0, 22, 14, 24, 60, 3, 12, "3d8+5", 8, 31, 10, 12,
     kKindDemon | kKindHeavy, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 110, 2,
     0, 0, 0, 0, kDefenseImmuneFire | kDefenseWorthOneStep, 0, 0, 60, 10, 8, 40,
     "A moloch the size of a house, whose horns have broken a hundred altars.", ""},
    // 212
    {"dark orc", "!", 'o', 0, 15, 5, 7, 8, 1, 5, "1d10+2", 2, 10, 50, 8,
     kKindHumanoid, kMindIntel25 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 10, 22, 15, 40,
     "An orc of the deep darkness, stronger and crueller than its kin on the surface.", ""},
    // 213
    {"ratling scout", "!", 'r', 0, 14, 1, 2, 2, 1, 2, "1d6+0", 1, 3, 50, 6,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 120, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 10, 12, 15, 40,
     "A rat-faced little humanoid with a leather cap, always sniffing for trouble.", ""},
    // 214
    {"ratling warrior", "!", 'r', 0, 15, 3, 4, 4, 1, 3, "1d8+1", 1, 5, 50, 4,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 10, 12, 15, 40,
     "A ratling in a patchwork of stolen armour, brave in a crowd of its own kind.", ""},
    // 215
    {"ratling shaman", "!", 'r', 0, 14, 1, 5, 5, 1, 2, "1d6+0", 1, 7, 25, 13,
     kKindHumanoid, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 110, 4,
     kSpellMagicMissile | kSpellHealing | kSpellDarkness, SpellPowerWord(7, 5), 0, 0, kDefenseSeesInDark, 0, 0, 30, 12, 15, 40,
     "A ratling with a rat skull on a stick, squeaking spells of the sewer gods.", ""},
    // 216
    {"shadow wyrm", "!", 'D', 0, 36, 16, 36, 100, 4, 18, "3d8+8", 8, 36, 10, 8,
     kKindDragon | kKindHeavy | kKindRange8 | kKindBreath6, kMindIntel90 | kMindTrack98 | kMindFearless | kMindBreaksDoors, 130, 4,
     kSpellDarkness | kSpellInvisibility, SpellPowerWord(25, 7), kAttackBreath | kAttackSummons, 0,
     kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseWorthTwoSteps, 4, 5, 100, 10, 5, 40,
     "A dragon of darkness whose body is only half real. Shadows flock to it and its breath is the cold of the void.", ""},
    // 217
    {"shadow troll", "!", 'T', 0, 18, 6, 14, 20, 3, 7, "1d10+4", 4, 19, 25, 8,
     kKindHumanoid | kKindGiant, kMindIntel25 | kMindTrack90 | kMindBreaksDoors, 110, 4,
     0, 0, kAttackFastRegeneration, 0, kDefenseVulnerableFire | kDefenseSeesInDark, 4, 0, 30, 2, 3, 50,
     "A troll with skin as dark and cold as the shadows it hides in.", ""},
    // 218
    {"ratling brute", "!", 'r', 0, 14, 4, 7, 8, 2, 4, "1d8+2", 2, 8, 25, 7,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 10, 12, 15, 40,
     "An overgrown ratling with a spiked club and a tail as thick as a rope.", ""},
    // 219
    {"grave lord", "!", 'W', 0, 26, 10, 28, 60, 2, 12, "2d8+4", 2, 31, 2, 5,
     kKindUndead | kKindHumanoid, kMindIntel90 | kMindTrack98 | kMindFearless | kMindOpensDoors, 110, 2,
     kSpellFrostBolt | kSpellDarkness | kSpellWeakness, SpellPowerWord(20, 6), kAttackSummons | kAttackDrainsLife, 0,
     kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseWorthOneStep, 0, 4, 80, 4, 0, 0,
     "A crowned dead thing risen from a great grave, calling the lesser dead from the earth around it.", ""},
    // 220
    {"barrow king", "!", 'W', 0, 40, 20, 45, 200, 3, 22, "3d10+10", 2, 48, 10, 14,
     kKindUndead | kKindHumanoid, kMindIntel90 | kMindTrack98 | kMindFearless | kMindOpensDoors, 110, 2,
     kSpellFrostBolt | kSpellMagicBlast | kSpellCurse, SpellPowerWord(25, 7), kAttackSummons | kAttackParalysingTouch, 0,
     kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseWorthOneStep, 5, 4, 100, 4, 0, 0,
     "An ancient king in golden grave goods who will not suffer the living to disturb his rest.", ""},
    // 221
    {"lich", "!", 'L', 0, 46, 18, 50, 300, 2, 24, "3d10+12", 2, 50, 10, 11,
     kKindUndead | kKindHumanoid, kMindIntel100 | kMindTrack98 | kMindFearless | kMindOpensDoors, 120, 4,
     kSpellFrostBolt | kSpellMagicBlast | kSpellEnergyRay | kSpellTeleportOther | kSpellFullHealing, SpellPowerWord(35, 9), kAttackSummons | kAttackParalysingTouch, 0,
     kDefenseImmuneCold | kDefenseImmuneElectricity | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 5, 4, 150, 4, 0, 0,
     "A sorcerer who cheated death by giving up his life. Cold blue light burns in the sockets of his skull.", ""},
    // 222
    {"dark elven lord", "!", 'l', 0, 24, 6, 16, 20, 2, 9, "1d10+4", 2, 18, 25, 12,
     kKindHumanoid, kMindIntel90 | kMindTrack90 | kMindOpensDoors, 120, 0,
     kSpellDarkness | kSpellLightning | kSpellInvisibility, SpellPowerWord(18, 7), 0, 0, kDefenseSeesInDark | kDefenseSeesInvisible, 0, 0, 60, 7, 15, 40,
     "A noble of the dark elves in black mithril, as deadly with a blade as with a spell.", ""},
    // 223
    {"dark elven high priestess", "dark elven high priestesses", 'l', 0, 26, 6, 20, 30, 2, 10, "1d10+4", 2, 22, 10, 13,
     kKindHumanoid, kMindIntel100 | kMindTrack90 | kMindOpensDoors, 120, 5,
     kSpellDarkness | kSpellFullHealing | kSpellMindAttack | kSpellCurse, SpellPowerWord(22, 7), kAttackSummons, 0,
     kDefenseSeesInDark | kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 4, 80, 7, 10, 40,
     "", "The voice of the spider goddess among the dark elves. Her servants have eight legs and they are many."},
    // 224
    {"dark orc captain", "!", 'o', 0, 17, 7, 10, 12, 2, 6, "1d12+2", 2, 14, 25, 12,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 0,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 20, 22, 15, 40,
     "A dark orc with a horned helm who leads the raids from below.", ""},
    // 225
    {"bugbear", "!", 'g', 0, 13, 3, 4, 5, 1, 3, "2d4+1", 2, 5, 50, 6,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 2, 20, 40,
     "A big, hairy goblin that moves more quietly than anything its size should.", ""},
    // 226
    {"viper", "!", 'J', 1, 13, 1, 2, 2, 1, 2, "1d4+0", 1, 4, 50, 2,
     kKindAnimal, kMindIntel0 | kMindTrack45, 110, 2,
     0, 0, kAttackPoison, 0, 0, 5, 3, 0, 0, 15, 40,
     "A short, thick snake with a diamond pattern and a venomous bite.", ""},
    // 227
    {"rattlesnake", "!", 'J', 1, 13, 1, 3, 2, 1, 2, "1d4+1", 1, 5, 50, 6,
     kKindAnimal, kMindIntel0 | kMindTrack45, 110, 2,
     0, 0, kAttackPoison, 0, 0, 5, 4, 0, 0, 15, 40,
     "A snake whose tail rattles a warning before it strikes.", ""},
    // 228
    {"pit viper", "!", 'J', 1, 14, 1, 4, 3, 1, 3, "1d6+0", 1, 7, 50, 10,
     kKindAnimal, kMindIntel0 | kMindTrack70, 120, 2,
     0, 0, kAttackPoison, 0, kDefenseSeesInDark, 4, 5, 0, 0, 15, 40,
     "A green snake with heat-sensing pits that finds its prey in total darkness.", ""},
    // 229
    {"armoured crab", "!", 'c', 1, 10, 12, 6, 10, 2, 3, "1d8+1", 2, 6, 25, 4,
     kKindAnimal, kMindIntel0 | kMindTrack45, 80, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 0, 12, 15, 0,
     "A crab as wide as a door with a thick red shell and two huge pincers.", ""},
    // 230
    {"polar bear", "!", 'q', 1, 12, 5, 10, 12, 3, 5, "1d8+3", 4, 10, 25, 15,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack90, 110, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseCrossesWater, 0, 0, 10, 2, 15, 60,
     "A great white bear from the ice fields, as much at home in the water as on land.", ""},
    // 231
    {"cobra", "!", 'J', 1, 14, 2, 5, 4, 1, 3, "1d6+0", 1, 8, 50, 14,
     kKindAnimal | kKindRange2, kMindIntel25 | kMindTrack45, 110, 2,
     0, 0, kAttackPoison, 0, 0, 4, 5, 10, 0, 15, 40,
     "A hooded snake that rears up and sways before it strikes.", ""},
    // 232
    {"king cobra", "!", 'J', 1, 16, 3, 8, 8, 1, 5, "1d8+1", 2, 12, 25, 6,
     kKindAnimal, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, kAttackPoison, 0, 0, 3, 8, 10, 0, 15, 40,
     "A cobra as long as three men. A single bite can kill an elephant.", ""},
    // 233
    {"giant snapping turtle", "!", 'R', 1, 6, 18, 10, 20, 1, 5, "2d8+0", 4, 9, 25, 2,
     kKindAnimal, kMindIntel0 | kMindTrack20, 60, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 10, 0, 15, 0,
     "A turtle with a shell like a boulder and a beak that can bite through a shield.", ""},
    // 234
    {"fire worm", "!", 'w', 0, 10, 6, 8, 10, 1, 4, "1d10+0", 2, 11, 50, 12,
     kKindAnimal | kKindRange3 | kKindBreath1, kMindIntel0 | kMindTrack45, 90, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 5, 0, 10, 19, 10, 0,
     "A glowing red worm that lives in hot ash and spits burning slime.", ""},
    // 235
    {"purple worm", "!", 'w', 1, 8, 14, 30, 60, 2, 12, "3d8+4", 8, 22, 10, 5,
     kKindAnimal | kKindHeavy, kMindIntel0 | kMindTrack70 | kMindFearless, 90, 2,
     0, 0, kAttackDigs | kAttackPoison, 0, 0, 4, 6, 20, 19, 10, 0,
     "A purple worm as thick as a tower, boring through rock in search of something to swallow.", ""},
    // 236
    {"black pudding", "!", 'j', 1, 4, 10, 20, 40, 1, 8, "3d6+0", 4, 16, 25, 8,
     kKindPlant, kMindIntel0 | kMindTrack45 | kMindFearless, 70, 2,
     0, 0, kAttackDestroysItems | kAttackDissolvesItems, 0, kDefenseAcidSkin | kDefenseImmuneAcid | kDefenseImmuneCold | kDefenseImmuneElectricity, 8, 3, 20, 19, 10, 0,
     "A heap of black slime that eats through wood, leather, steel and anything else it touches.", ""},
    // 237
    {"ochre jelly", "!", 'j', 1, 4, 6, 12, 20, 1, 5, "2d6+0", 4, 10, 25, 6,
     kKindPlant, kMindIntel0 | kMindTrack45 | kMindFearless, 70, 2,
     0, 0, 0, 0, kDefenseAcidSkin | kDefenseImmuneAcid, 6, 0, 10, 19, 10, 0,
     "A yellowish jelly that seeps through the cracks in doors. Its skin is acid.", ""},
    // 238
    {"titan", "!", 'P', 2, 30, 18, 40, 150, 3, 18, "4d10+8", 8, 37, 10, 15,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange6, kMindIntel90 | kMindTrack90 | kMindBreaksDoors, 120, 4,
     kSpellLightning | kSpellFullHealing, SpellPowerWord(25, 8), kAttackMissiles, 0, kDefenseSeesInvisible | kDefenseImmuneElectricity | kDefenseWorthOneStep, 5, 53, 100, 10, 5, 60,
     "A giant of the old days, radiant and terrible, who once made war on the gods themselves.", ""},
    // 239
    {"elder giant", "!", 'P', 1, 30, 18, 36, 150, 3, 18, "4d8+8", 8, 41, 10, 13,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange6, kMindIntel75 | kMindTrack70 | kMindBreaksDoors, 110, 4,
     0, 0, kAttackMissiles, 0, kDefenseWorthOneStep, 4, 53, 60, 10, 8, 60,
     "A giant so old and so huge that moss grows in his beard. His strength is beyond measure.", ""},
    // 240
    {"clockwork knight", "!", 'X', 2, 20, 16, 16, 30, 2, 10, "2d8+4", 2, 20, 10, 7,
     kKindConstruct, kMindIntel25 | kMindTrack70 | kMindFearless | kMindOpensDoors, 100, 2,
     0, 0, 0, 0, kDefenseImmunePetrification | kDefenseImmuneCold | kDefenseVulnerableElectricity, 0, 0, 40, 19, 0, 0,
     "A knight of gears and plate steel, ticking loudly, that still follows the orders of a long-dead master.", ""},
    // 241
    {"young karma dragon", "!", 'd', 1, 20, 8, 14, 25, 3, 8, "2d6+3", 4, 20, 10, 17,
     kKindDragon | kKindHeavy | kKindRange5 | kKindBreath2, kKarmaMind, 110, 4,
     0, 0, kAttackBreath | kAttackBreathesEnergies, 0, kDefenseSeesInvisible, 5, 0, 60, 10, 8, 50,
     "A young dragon whose scales change colour with its mood. Its breath is never the same twice.", ""},
    // 242
    {"karma dragon", "!", 'D', 1, 26, 12, 24, 50, 3, 12, "2d8+5", 8, 28, 10, 17,
     kKindDragon | kKindHeavy | kKindRange6 | kKindBreath4, kKarmaMind, 115, 4,
     kSpellHealing, SpellPowerWord(15, 5), kAttackBreath | kAttackBreathesEnergies, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 5, 0, 80, 10, 6, 50,
     "A dragon that weighs the deeds of those it meets, wreathed in shimmering colours.", ""},
    // 243
    {"elder karma dragon", "!", 'D', 1, 32, 16, 32, 80, 4, 15, "3d8+6", 8, 39, 10, 17,
     kKindDragon | kKindHeavy | kKindRange8 | kKindBreath6, kKarmaMind, 120, 4,
     kSpellHealing | kSpellTeleportOther, SpellPowerWord(22, 7), kAttackBreath | kAttackBreathesEnergies, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 4, 0, 100, 10, 5, 50,
     "An old karma dragon whose many-coloured breath carries fire, frost, lightning or acid as fate decides.", ""},
    // 244
    {"ancient karma dragon", "!", 'D', 1, 38, 20, 40, 150, 4, 20, "4d8+8", 8, 40, 10, 17,
     kKindDragon | kKindHeavy | kKindRange10 | kKindBreath8, kKarmaMind | kMindFearless, 125, 4,
     kSpellFullHealing | kSpellTeleportOther | kSpellMagicBlast, SpellPowerWord(30, 8), kAttackBreath | kAttackBreathesEnergies, 0,
     kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 130, 10, 4, 50,
     "A karma dragon of immense age, said to remember every life it has judged.", ""},
    // 245
    {"karma dragon hatchling", "!", 'd', 1, 14, 4, 6, 8, 2, 4, "1d8+1", 2, 10, 10, 17,
     kKindDragon | kKindRange2, kMindIntel55 | kMindTrack70, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 30, 11, 10, 50,
     "A newly hatched karma dragon, all eyes and shifting colours. It has not yet learned to breathe.", ""},
    // 246
    {"chaos lizard", "!", 'R', 0, 16, 6, 9, 10, 2, 6, "1d8+2", 2, 15, 25, kColourCycling,
     kKindAnimal | kKindChaos | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, kAttackBreath | kAttackBreathesEnergies, 0, 0, 5, 0, 30, 0, 10, 40,
     "A lizard whose scales ripple with colours that should not exist. Its breath is whatever chaos wills.", ""},
    // 247
    {"snow giant lord", "!", 'P', 0, 18, 10, 22, 50, 3, 10, "3d10+6", 8, 26, 10, 15,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel55 | kMindTrack70 | kMindBreaksDoors, 100, 0,
     0, 0, kAttackMissiles, 0, kDefenseImmuneCold | kDefenseVulnerableFire | kDefenseWorthOneStep, 4, 53, 40, 10, 10, 50,
     "A snow giant in a cloak of white bear skins, ruler of a frozen hall.", ""},
    // 248
    {"snow giant hunter", "!", 'P', 0, 16, 9, 18, 40, 2, 9, "3d10+5", 8, 24, 25, 11,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackMissiles, 0, kDefenseImmuneCold | kDefenseVulnerableFire, 5, 53, 30, 10, 12, 50,
     "A snow giant who hunts the mammoths of the north and hurls blocks of frozen snow at anything that runs.", ""},
    // 249
    {"fire giant lord", "!", 'P', 0, 18, 11, 22, 50, 3, 10, "3d10+6", 8, 26, 10, 12,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel55 | kMindTrack70 | kMindBreaksDoors, 100, 0,
     0, 0, kAttackMissiles, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseWorthOneStep, 4, 53, 40, 10, 10, 50,
     "A fire giant in armour still glowing from the forge, lord of a fortress of black basalt.", ""},
    // 250
    {"hill giant chief", "!", 'P', 0, 15, 7, 16, 35, 2, 8, "2d10+6", 8, 18, 25, 14,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange4, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 0,
     0, 0, kAttackMissiles, 0, 0, 4, 53, 20, 10, 12, 60,
     "The biggest and loudest of the hill giants, who rules by throwing the largest rocks.", ""},
    // 251
    {"stone giant lord", "!", 'P', 1, 18, 12, 22, 50, 3, 10, "3d8+6", 8, 26, 10, 15,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel75 | kMindTrack70 | kMindBreaksDoors, 100, 0,
     0, 0, kAttackMissiles, 0, kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 53, 40, 10, 10, 50,
     "A stone giant of great age and dignity, whose word is law under the mountains.", ""},
    // 252
    {"ratling", "!", 'r', 0, 12, 1, 1, 2, 1, 1, "1d6+0", 1, 2, 100, 6,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 5, 12, 15, 40,
     "A small, rat-faced humanoid with clever paws and a twitching nose.#A ratling in a waistcoat far too big for it, counting coins that are probably not its own.", ""},
    // 253
    {"electric lizard", "!", 'R', 1, 14, 4, 6, 6, 1, 4, "1d8+1", 1, 11, 50, 14,
     kKindAnimal | kKindRange4 | kKindBreath1, kMindIntel25 | kMindTrack45, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneElectricity, 5, 0, 20, 0, 10, 40,
     "A yellow lizard whose scales crackle with static. It spits small bolts of lightning.", ""},
    // 254
    {"ratling rabble-rouser", "!", 'r', 0, 13, 1, 4, 4, 1, 2, "1d6+0", 1, 6, 25, 12,
     kKindHumanoid, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 20, 12, 15, 40,
     "A ratling agitator who stirs up the warrens against every law and lord.", ""},
    // 255
    {"shadow lord", "!", 'G', 0, 44, 12, 45, 200, 2, 22, "2d10+12", 2, 49, 10, 8,
     kKindUndead, kMindIntel90 | kMindTrack98 | kMindFearless, 120, 2,
     kSpellDarkness | kSpellInvisibility | kSpellFrostBolt, SpellPowerWord(22, 6), kAttackDrainsStrength | kAttackDrainsLife, 0,
     kDefensePassesWalls | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseWorthOneStep, 3, 8, 100, 4, 0, 0,
     "A towering shadow with eyes like dying coals, master of all the shades of the deep.", ""},
    // 256
    {"dire bear", "!", 'q', 1, 14, 6, 14, 20, 3, 7, "1d10+4", 4, 15, 25, 8,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack90, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 10, 2, 12, 60,
     "A prehistoric bear as large as a hut, with claws like sickles.", ""},
    // 257
    {"berserker", "!", '@', 1, 12, 2, 6, 8, 2, 5, "1d10+2", 2, 10, 50, 4,
     kKindHumanoid, kMindIntel25 | kMindTrack90 | kMindFearless | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 10, 22, 15, 0,
     "A wild warrior in a bearskin who bites his shield and charges without a thought for his life.", ""},
    // 258
    {"berserker warrior", "!", '@', 1, 14, 3, 9, 12, 2, 7, "1d12+3", 2, 14, 50, 12,
     kKindHumanoid, kMindIntel25 | kMindTrack90 | kMindFearless | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 15, 22, 15, 0,
     "A berserker covered in the scars of a hundred battles, foaming with rage.", ""},
    // 259
    {"berserker champion", "!", '@', 1, 16, 4, 12, 20, 3, 9, "1d12+4", 2, 19, 25, 6,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindFearless | kMindOpensDoors, 120, 4,
     0, 0, 0, 0, 0, 0, 0, 20, 22, 12, 0,
     "The greatest fighter of a berserker band, who wields a great axe as if it were a twig.", ""},
    // 260
    {"berserker lord", "!", '@', 1, 18, 6, 16, 30, 3, 11, "2d8+5", 2, 24, 25, 14,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindFearless | kMindOpensDoors, 120, 4,
     0, 0, 0, 0, 0, 0, 0, 30, 22, 10, 0,
     "A lord of the northern berserkers whose battle cry freezes the blood of his foes.", ""},
    // 261
    {"berserker king", "!", '@', 1, 20, 8, 22, 50, 4, 14, "2d10+6", 2, 32, 10, 15,
     kKindHumanoid, kMindIntel75 | kMindTrack98 | kMindFearless | kMindOpensDoors, 130, 4,
     0, 0, 0, 0, kDefenseWorthOneStep, 0, 0, 40, 22, 8, 0,
     "The king of all berserkers, whom no wound has ever stopped.", ""},
    // 262
    {"sprite", "!", 'y', 1, 22, 0, 3, 3, 1, 3, "1d3+0", 0, 9, 25, 10,
     kKindHumanoid, kMindIntel75 | kMindTrack70, 150, 4,
     kSpellInvisibility | kSpellMagicMissile, SpellPowerWord(6, 4), kAttackBlinks | kAttackSleepingTouch, 0, kDefenseSeesInvisible, 5, 0, 50, 23, 10, 30,
     "A tiny winged person with dragonfly wings and a sleep-dust pouch.", ""},
    // 263
    {"dread knight", "!", '@', 0, 38, 22, 45, 200, 3, 22, "3d10+10", 2, 47, 10, 4,
     kKindHumanoid | kKindChaos, kMindIntel75 | kMindTrack98 | kMindFearless | kMindOpensDoors, 120, 0,
     kSpellDarkness | kSpellWeakness, SpellPowerWord(20, 5), 0, 0, kDefenseSeesInvisible | kDefenseImmuneFire | kDefenseWorthOneStep, 0, 0, 90, 22, 8, 0,
     "A knight in black plate radiating fear and hate. The ground wilts where his horse has trodden.", ""},
    // 264
    {"great fire elemental", "!", 'E', 0, 26, 12, 28, 60, 3, 13, "3d8+5", 8, 30, 10, 12,
     kKindElemental | kKindHeavy | kKindRange6 | kKindBreath4, kMindIntel55 | kMindTrack90 | kMindFearless, 130, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 0, 80, 10, 4, 0,
     "A tower of white-hot flame from the heart of the plane of fire.", ""},
    // 265
    {"great air elemental", "!", 'E', 1, 32, 8, 26, 50, 3, 13, "2d10+5", 8, 30, 10, 15,
     kKindElemental | kKindRange6 | kKindBreath4, kMindIntel55 | kMindTrack90 | kMindFearless, 160, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneElectricity | kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 0, 80, 19, 4, 0,
     "A hurricane given a will of its own, flinging thunderbolts from its heart.", ""},
    // 266
    {"great earth elemental", "!", 'E', 1, 20, 24, 32, 80, 3, 13, "3d10+5", 8, 30, 10, 6,
     kKindElemental | kKindHeavy, kMindIntel55 | kMindTrack70 | kMindFearless, 90, 2,
     0, 0, 0, 0, kDefensePassesWalls | kDefenseImmunePetrification | kDefenseImmuneElectricity | kDefenseWorthOneStep, 0, 0, 80, 16, 4, 0,
     "A walking mountain that swims through the rock as if the world were water.", ""},
    // 267
    {"great water elemental", "!", 'E', 1, 24, 14, 30, 70, 3, 13, "3d8+5", 8, 30, 10, 9,
     kKindElemental | kKindHeavy | kKindRange6 | kKindBreath4, kMindIntel55 | kMindTrack70 | kMindFearless, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseCrossesWater | kDefenseImmuneFire | kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 0, 80, 19, 4, 0,
     "The living tide, a wave higher than a house that never breaks.", ""},
    // 268
    {"black unicorn", "!", 'u', 0, 24, 6, 16, 25, 2, 9, "1d12+5", 4, 20, 10, 8,
     kKindAnimal | kKindChaos, kMindIntel75 | kMindTrack90, 140, 4,
     kSpellDarkness, SpellPowerWord(12, 4), kAttackBlinks, 0, kDefenseSeesInvisible | kDefenseImmunePetrification, 6, 0, 70, 20, 5, 40,
     "A horse black as midnight with a horn of twisted bone. Its eyes burn with the fire of chaos.", ""},
    // 269
    {"chaos spawn", "!", 'j', 0, 16, 8, 18, 30, 3, 9, "2d6+4", 4, 24, 10, kColourCycling,
     kKindChaos, kMindIntel0 | kMindTrack70 | kMindFearless, 110, 2,
     0, 0, kAttackCorruptingTouch | kAttackChangesShape, 0, kDefenseSeesInvisible, 6, 0, 60, 6, 8, 0,
     "A writhing heap of mouths, eyes and limbs that never settles on one shape.", ""},
    // 270
    {"plague bearer", "!", 'z', 0, 14, 6, 12, 20, 2, 7, "1d10+2", 2, 18, 25, 2,
     kKindHumanoid | kKindChaos, kMindIntel25 | kMindTrack70 | kMindFearless | kMindOpensDoors, 100, 4,
     0, 0, kAttackDisease, 0, 0, 3, 0, 40, 8, 10, 0,
     "A walking mass of boils and rags who spreads the plague of chaos wherever he goes.", ""},
    // 271
    {"ratling duelist", "!", 'r', 0, 20, 3, 8, 10, 2, 8, "1d8+3", 1, 8, 25, 14,
     kKindHumanoid, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 130, 0,
     0, 0, kAttackDisarms, 0, kDefenseSeesInDark, 25, 0, 20, 12, 15, 40,
     "A ratling with a feathered hat and a rapier who challenges anyone he meets to a duel.", ""},
    // 272
    {"rust monster", "!", 'R', 1, 14, 8, 8, 10, 2, 4, "1d6+0", 2, 10, 25, 6,
     kKindAnimal, kMindIntel0 | kMindTrack90, 110, 2,
     0, 0, kAttackRustsMetal, 0, 0, 0, 0, 10, 14, 10, 0,
     "An insect-like beast with feathery antennae that turn iron to rust at a touch. It eats what it rusts.", ""},
    // 273
    {"rust monster lord", "!", 'R', 1, 16, 10, 14, 20, 3, 7, "1d8+2", 4, 16, 10, 12,
     kKindAnimal, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, kAttackRustsMetal | kAttackDestroysItems, 0, 0, 0, 4, 20, 14, 8, 0,
     "The leader of a rust monster horde, swollen from a lifetime of eating armour.", ""},
    // 274
    {"warper", "!", 'e', 0, 24, 6, 20, 40, 2, 10, "2d6+4", 2, 29, 10, kColourCycling,
     kKindChaos, kMindIntel75 | kMindTrack90 | kMindFearless, 120, 2,
     kSpellTeleportOther, SpellPowerWord(20, 6), kAttackBlinks | kAttackCorruptingTouch, 0, kDefenseSeesInvisible | kDefenseBadLuck | kDefenseWorthOneStep, 4, 0, 80, 4, 6, 0,
     "A floating eye of chaos that bends space around itself. Things near it are never quite where they were.", ""},
    // 275
    {"annihilator", "!", 'X', 0, 30, 25, 40, 120, 4, 18, "3d10+8", 8, 38, 10, 13,
     kKindConstruct | kKindChaos | kKindHeavy, kMindIntel25 | kMindTrack98 | kMindFearless | kMindBreaksDoors, 120, 2,
     kSpellEnergyRay | kSpellMagicBlast, SpellPowerWord(30, 8), kAttackDestroysItems, 0,
     kDefenseImmunePetrification | kDefenseImmuneFire | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 0, 6, 120, 19, 0, 0,
     "A war machine of chaos, bristling with blades, built for nothing but destruction.", ""},
    // 276
    {"mummy", "mummies", 'z', 0, 12, 8, 12, 20, 2, 6, "1d10+3", 2, 15, 25, 15,
     kKindUndead | kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindFearless | kMindOpensDoors, 80, 2,
     0, 0, kAttackDisease, 0, kDefenseImmuneCold | kDefenseVulnerableFire, 4, 0, 40, 3, 0, 0,
     "A corpse wrapped in rotting linen bandages, risen to guard the tombs of its masters.", ""},
    // 277
    {"mummified priest", "!", 'z', 0, 14, 8, 16, 25, 2, 7, "1d10+3", 2, 18, 25, 14,
     kKindUndead | kKindHumanoid, kMindIntel75 | kMindTrack70 | kMindFearless | kMindOpensDoors, 90, 2,
     kSpellCurse | kSpellWeakness | kSpellDarkness, SpellPowerWord(15, 5), kAttackDisease, 0, kDefenseImmuneCold | kDefenseVulnerableFire, 4, 0, 60, 3, 0, 0,
     "A priest of the pyramid gods in a painted mask, whose curses outlived his body.", ""},
    // 278
    {"babbler", "!", 'H', 1, 12, 2, 5, 5, 1, 2, "1d6+0", 2, 6, 25, 11,
     kKindHumanoid, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 100, 2,
     0, 0, kAttackConfusingTouch, 0, 0, 4, 2, 20, 7, 15, 0,
     "A wild-eyed creature that never stops talking. The nonsense it spouts makes your head spin.", ""},
    // 279
    {"corpse eater", "!", 'z', 0, 12, 4, 8, 8, 2, 4, "1d8+1", 2, 8, 25, 6,
     kKindUndead, kMindIntel25 | kMindTrack90 | kMindFearless, 100, 2,
     0, 0, kAttackParalysingTouch | kAttackDisease, 0, kDefenseImmuneCold | kDefenseSeesInDark, 5, 0, 30, 3, 0, 0,
     "A hunched undead thing that digs up the graves of the newly buried to feed.", ""},
    // 280
    {"dust mephit", "!", 'i', 0, 16, 3, 5, 5, 1, 3, "1d4+1", 0, 9, 25, 6,
     kKindElemental, kMindIntel55 | kMindTrack70, 120, 2,
     0, 0, kAttackBlinks, 0, kDefenseImmunePetrification, 6, 0, 30, 8, 10, 0,
     "A small winged imp of dust and grit that blinds its victims with sand.", ""},
    // 281
    {"flame drake", "!", 'd', 0, 20, 10, 16, 30, 3, 9, "2d6+4", 4, 20, 25, 12,
     kKindDragon | kKindRange5 | kKindBreath3, kMindIntel25 | kMindTrack90 | kMindBreaksDoors, 120, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 4, 0, 40, 10, 8, 0,
     "A wingless dragon of the fire lands, dim-witted and always breathing flame.", ""},
    // 282
    {"farmer", "!", '@', 2, 10, 1, 2, 4, 1, 1, "1d6+0", 2, 3, 0, 6,
     kTownFolk, kTownMind, 100, 4,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 0, 7, 15, 30,
     "A sunburnt farmer with a pitchfork, wary of strangers.", "A sturdy farmer's wife with strong arms and a sharp tongue."},
    // 283
    {"village child", "village children", '@', 2, 9, 0, 1, 1, 1, 0, "1d2+0", 1, 1, 0, 14,
     kTownFolk, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 0, 6, 15, 0,
     "A grubby village child who stares at you with wide eyes.", "A little village girl with a stick and a skinned knee."},
    // 284
    {"housewife", "housewives", '@', 2, 9, 0, 2, 2, 1, 0, "1d3+0", 2, 2, 0, 13,
     kTownFolk, kTownMind, 100, 5,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 0, 6, 15, 0,
     "", "A busy woman of the village with a basket on her arm, who knows everyone's business."},
    // 285
    {"village druid", "!", '@', 1, 20, 4, 20, 40, 1, 8, "1d8+3", 2, 25, 0, 2,
     kTownFolk, kMindIntel100 | kMindTrack90 | kMindOpensDoors, 110, 0,
     kSpellHealing | kSpellFullHealing | kSpellLightning, SpellPowerWord(25, 7), 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInvisible, 0, 0, 80, 7, 5, 0,
     "An old man in green robes with mistletoe in his hair, the guardian of the sacred grove.", ""},
    // 286
    {"great water dragon", "!", 'D', 1, 34, 18, 40, 150, 4, 18, "3d10+8", 8, 40, 0, 9,
     kKindDragon | kKindHeavy | kKindNeverSupporter | kKindRange8 | kKindBreath6, kMindIntel90 | kMindTrack90 | kMindFearless | kMindBreaksDoors, 120, 1,
     kSpellFrostBolt | kSpellFullHealing, SpellPowerWord(25, 8), kAttackBreath, 0,
     kDefenseUnique | kDefenseCrossesWater | kDefenseImmuneCold | kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 4, 0, 100, 10, 4, 50,
     "A vast dragon of blue-green scales who rules the underwater caves, and who misses her child.", ""},
    // 287
    {"water dragonling", "!", 'd', 1, 14, 3, 4, 6, 1, 2, "1d6+0", 1, 8, 0, 11,
     kKindDragon | kKindNeverSupporter | kKindRange2 | kKindBreath1, kMindIntel55 | kMindTrack70, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseCrossesWater | kDefenseInnocent, 6, 0, 20, 11, 10, 40,
     "A small, lost water dragon with big eyes, who sneezes little jets of water when startled.", ""},
    // 288
    {"eel", "!", 'J', 1, 14, 1, 3, 3, 1, 2, "1d6+0", 1, 5, 50, 8,
     kKindAnimal | kKindWaterCaveOnly, kMindIntel0 | kMindTrack45, 120, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 0, 0, 15, 40,
     "A long grey eel with a mouth full of needle teeth that hides in the weeds.", ""},
    // 289
    {"giant crab", "!", 'c', 1, 12, 10, 8, 10, 2, 4, "1d8+2", 2, 8, 25, 4,
     kKindAnimal | kKindWaterCaveOnly, kMindIntel0 | kMindTrack45, 90, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 0, 12, 15, 0,
     "A crab the size of a cart with a shell overgrown by barnacles.", ""},
    // 290
    {"water serpent", "!", 'J', 1, 16, 5, 12, 20, 2, 6, "1d10+2", 4, 12, 25, 3,
     kKindAnimal | kKindWaterCaveOnly | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack70, 120, 2,
     0, 0, kAttackBreath, 0, kDefenseCrossesWater, 5, 0, 20, 0, 10, 0,
     "A great sea serpent that blasts its prey off the rocks with jets of water.", ""},
    // 291
    {"kraken", "!", 'M', 1, 18, 10, 24, 60, 6, 10, "1d10+4", 8, 22, 10, 5,
     kKindAnimal | kKindHeavy | kKindWaterCaveOnly | kKindRange5 | kKindBreath3, kMindIntel55 | kMindTrack70, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseCrossesWater | kDefenseWorthOneStep, 5, 0, 40, 19, 6, 0,
     "A colossal squid with arms as long as ships, rising from the deep water.", ""},
    // 292
    {"shark", "!", ';', 1, 16, 4, 8, 10, 1, 5, "2d6+2", 4, 10, 25, 7,
     kKindAnimal | kKindWaterCaveOnly, kMindIntel0 | kMindTrack98, 130, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 0, 19, 10, 0,
     "A grey shark that circles slowly, waiting for the smell of blood.", ""},
    // 293
    {"great white shark", "!", ';', 1, 18, 6, 14, 20, 1, 8, "3d6+4", 8, 16, 25, 15,
     kKindAnimal | kKindWaterCaveOnly | kKindHeavy, kMindIntel0 | kMindTrack98 | kMindFearless, 130, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 10, 19, 8, 0,
     "A huge white shark with jaws that could swallow a man whole.", ""},
    // 294
    {"village idiot", "!", '@', 1, 10, 1, 3, 6, 1, 0, "1d3+0", 2, 3, 0, 14,
     kTownFolk, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent, 0, 0, 30, 7, 15, 0,
     "A cheerful fellow with a crooked hat and a vacant grin, who says whatever comes into his head.", ""},
    // 295
    {"master of necromancy", "masters of necromancy", '@', 0, 28, 10, 30, 100, 2, 12, "2d8+4", 2, 32, 0, 5,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack98 | kMindOpensDoors, 120, 0,
     kSpellFrostBolt | kSpellMagicBlast | kSpellDarkness | kSpellFullHealing | kSpellWeakness, SpellPowerWord(30, 8), kAttackSummons, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseImmuneCold | kDefenseWorthTwoSteps, 0, 3, 120, 7, 5, 0,
     "The greatest of the necromancers, who has made a graveyard his kingdom and its dead his army.", ""},
    // 296
    {"dead berserker", "!", 'z', 0, 22, 10, 26, 80, 3, 14, "2d10+6", 2, 26, 0, 4,
     kKindUndead | kKindHumanoid | kKindNeverSupporter, kMindIntel55 | kMindTrack98 | kMindFearless | kMindOpensDoors, 120, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseImmuneCold | kDefenseSeesInDark | kDefenseWorthOneStep, 0, 0, 60, 22, 0, 0,
     "A dwarven berserker who could not rest while his grave was unblessed. His axe is as sharp as in life.", ""},
    // 297
    {"village headman", "village headmen", '@', 2, 14, 3, 10, 20, 1, 4, "1d8+1", 2, 15, 0, 15,
     kTownFolk, kMindIntel90 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent, 0, 0, 40, 7, 10, 0,
     "The grey-bearded headman of the village, who worries about everything and everyone.", ""},
    // 298
    {"mad carpenter", "!", '@', 1, 14, 3, 10, 20, 2, 6, "1d10+3", 2, 12, 0, 6,
     kTownFolk, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 110, 0,
     0, 0, 0, 0, kDefenseUnique, 0, 0, 30, 6, 10, 0,
     "A carpenter driven out of his mind by some sickness, swinging his axe at shadows.", ""},
    // 299
    {"hound", "!", 'C', 1, 12, 1, 2, 3, 1, 2, "1d6+0", 1, 2, 0, 7,
     kKindAnimal, kMindIntel25 | kMindTrack98, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 1, 15, 50,
     "A loyal hound with a keen nose and a wagging tail.", ""},
    // 300
    {"eternal guardian", "!", '@', 2, 60, 30, 60, 1000, 4, 40, "4d10+20", 2, 45, 0, 15,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack100 | kMindFearless | kMindUnpushable | kMindWaitsWhenIdle, 150, 0,
     kSpellFullHealing | kSpellTeleportOther | kSpellEnergyRay, SpellPowerWord(40, 10), 0, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseImmunePetrification | kDefenseWorthTwoSteps, 0, 0, 200, 7, 2, 0,
     "A warrior in shining armour who has guarded the stairs of the High Kings for a thousand years. He does not sleep.", ""},
    // 301
    {"rabbit king", "!", 'r', 0, 20, 4, 12, 30, 2, 8, "1d8+4", 1, 12, 0, 15,
     kKindAnimal | kKindNeverSupporter, kMindIntel75 | kMindTrack90 | kMindFearless, 140, 0,
     0, 0, 0, 0, kDefenseUnique, 0, 0, 40, 11, 5, 0,
     "A huge white rabbit with a tiny crown, ruler of the war warrens.", ""},
    // 302
    {"steel golem", "!", 'X', 1, 20, 20, 28, 80, 3, 14, "3d8+6", 8, 28, 0, 15,
     kKindConstruct | kKindHeavy | kKindNeverSupporter | kKindRange5 | kKindBreath4, kMindIntel0 | kMindTrack70 | kMindFearless, 100, 2,
     0, 0, kAttackBreath, 0, kDefenseImmunePetrification | kDefenseImmuneFire | kDefenseImmuneCold | kDefenseVulnerableElectricity, 5, 0, 80, 19, 0, 0,
     "A gleaming giant of riveted steel with a furnace for a heart, the masterpiece of a mad inventor.", ""},
    // 303
    {"steel spider", "!", 'X', 1, 18, 14, 14, 30, 2, 9, "2d6+4", 2, 20, 0, 7,
     kKindConstruct | kKindNeverSupporter, kMindIntel0 | kMindTrack90 | kMindFearless, 120, 2,
     0, 0, kAttackPoison, 0, kDefenseImmunePetrification | kDefenseWalksOnWebs | kDefenseVulnerableElectricity, 4, 6, 50, 19, 0, 0,
     "A clattering spider of steel with a needle that drips some oily poison.", ""},
    // 304
    {"steel hound", "!", 'X', 1, 18, 12, 12, 25, 2, 8, "2d6+3", 2, 18, 0, 7,
     kKindConstruct | kKindNeverSupporter, kMindIntel0 | kMindTrack100 | kMindFearless, 140, 2,
     0, 0, 0, 0, kDefenseImmunePetrification | kDefenseVulnerableElectricity, 0, 0, 50, 1, 0, 0,
     "A dog of steel plates and springs that never tires and never loses a scent.", ""},
    // 305
    {"steel sentinel", "!", 'X', 1, 22, 18, 20, 50, 2, 12, "2d8+6", 4, 24, 0, 15,
     kKindConstruct | kKindHeavy | kKindNeverSupporter, kMindIntel0 | kMindTrack70 | kMindFearless | kMindWaitsWhenIdle, 100, 2,
     0, 0, 0, 0, kDefenseImmunePetrification | kDefenseSeesInvisible | kDefenseVulnerableElectricity, 0, 0, 60, 19, 0, 0,
     "A tall steel figure with a halberd that stands watch over the inventor's workshop.", ""},
    // 306
    {"dwarven inventor", "!", 'h', 1, 16, 6, 16, 40, 1, 6, "1d8+3", 2, 25, 0, 14,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 100, 0,
     kSpellLightning | kSpellHealing, SpellPowerWord(20, 6), 0, 0, kDefenseUnique | kDefenseSeesInDark, 0, 0, 60, 7, 10, 0,
     "A dwarf with singed eyebrows and a dozen tools on his belt who talks very fast and very oddly.", ""},
    // 307
    {"healer", "!", '@', 2, 16, 3, 16, 40, 1, 4, "1d6+2", 2, 20, 0, 15,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 100, 0,
     kSpellHealing | kSpellFullHealing, SpellPowerWord(25, 6), 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInvisible, 0, 0, 80, 7, 3, 0,
     "A kind old man in a white robe who lives in a small cave and tends anyone who comes to him.", ""},
    // 308
    {"great white unicorn", "!", 'u', 2, 40, 15, 40, 150, 3, 20, "2d10+8", 4, 35, 0, 15,
     kKindAnimal | kKindNeverSupporter, kMindIntel100 | kMindTrack98 | kMindFearless, 150, 4,
     kSpellFullHealing | kSpellLightning | kSpellTeleportOther, SpellPowerWord(30, 8), kAttackBlinks, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseImmunePetrification | kDefenseWorthTwoSteps, 5, 0, 150, 20, 3, 50,
     "The lord of the unicorns, white as the first snow, whose gaze sees into your heart.", ""},
    // 309
    {"great black unicorn", "!", 'u', 0, 40, 15, 40, 150, 3, 20, "2d10+8", 4, 35, 0, 8,
     kKindAnimal | kKindChaos | kKindNeverSupporter, kMindIntel100 | kMindTrack98 | kMindFearless, 150, 4,
     kSpellDarkness | kSpellMagicBlast | kSpellFullHealing, SpellPowerWord(30, 8), kAttackBlinks, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseImmunePetrification | kDefenseWorthTwoSteps, 5, 0, 150, 21, 3, 50,
     "The dark twin of the white unicorn, a creature of chaos with a horn like black glass.", ""},
    // 310
    {"bandit", "!", '@', 0, 13, 3, 4, 5, 1, 3, "1d8+1", 2, 5, 50, 6,
     kKindHumanoid | kKindRange5, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, kAttackMissiles, 0, 0, 4, 51, 10, 7, 15, 40,
     "A highway robber in a hooded cloak with a bow and a long knife.", ""},
    // 311
    {"robber", "!", '@', 0, 14, 2, 3, 4, 1, 3, "1d6+1", 2, 4, 50, 8,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, kAttackThief, 0, 0, 0, 25, 10, 7, 15, 40,
     "A shifty character with quick hands who would rather steal your purse than fight you for it.", ""},
};

}  // namespace varn
