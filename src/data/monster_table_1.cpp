// Monster types 104..207. Row layout and the colour and cry numbers as in
// monster_table_0.cpp.
#include "data/monster_table.h"

namespace varn {

namespace {

// The dragon families share their shape; only size, element and colour differ.
constexpr uint32_t kDragonMind = kMindIntel75 | kMindTrack90 | kMindBreaksDoors;
// Mind flags for the oldest dragons, used by the ancient rows 146 to 149, the great wyrms 150 to
// 153 and the chaos wyrm 170; rows 138 to 145 use kDragonMind. Against kDragonMind it takes the
// next intelligence and tracking constants up, keeps door breaking and adds fearlessness. An edit
// here changes all nine rows at once. A row that needs a different intelligence or tracking
// constant should spell out its own flags, because OR-ing another one onto this value cannot clear
// the bits already set.
constexpr uint32_t kWyrmMind = kMindIntel90 | kMindTrack98 | kMindBreaksDoors | kMindFearless;

}  // namespace

// Position alone ties a row to its type: type t sits at index t - 104, so the vampire, 137, is at
// index 33 and the last row, 207, at index 103. The number comments are not checked by the
// compiler. Removing a row moves every later type down by one and still compiles, with the tail
// zero-filled; a row beyond the array bound is an error. Fields are positional too. Keep paired
// columns in step: rows with spell flags also give a SpellPowerWord, and rows with kAttackBreath
// set both a kKindRange and a kKindBreath flag, while missile rows 199 and 207 set only the range.
const MonsterType MonsterTablePart1[kMonsterTablePartRows] = {
    // 104
    {"mutant war rabbit", "!", 'r', 0, 16, 3, 4, 4, 2, 4, "1d6+1", 1, 6, 10, 13,
     kKindAnimal | kKindChaos, kMindIntel25 | kMindTrack70 | kMindFearless, 130, 2,
     0, 0, kAttackBreeds, 0, 0, 0, 12, 10, 11, 10, 40,
     "A war rabbit gone wrong: two heads, too many teeth and red eyes that never blink.", ""},
    // 105
    {"walking plant", "!", 'p', 1, 6, 4, 5, 8, 2, 2, "1d6+0", 2, 5, 25, 10,
     kKindPlant, kMindIntel0 | kMindTrack20, 70, 2,
     0, 0, 0, 0, kDefenseVulnerableFire, 0, 0, 10, 19, 15, 0,
     "A leafy shrub that has pulled its roots out of the ground and goes looking for richer soil, or flesh.", ""},
    // 106
    {"gremlin", "!", 'i', 0, 15, 1, 2, 2, 1, 2, "1d4+0", 0, 8, 10, 2,
     kKindAnimal, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 120, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 10, 11, 15, 0,
     "A small, furry creature with big ears and a nasty grin. It hates bright light, and water makes more of it.", ""},
    // 107
    {"king of cats", "kings of cats", 'f', 1, 25, 6, 15, 40, 3, 10, "1d10+4", 2, 15, 0, 14,
     kKindAnimal | kKindFeline | kKindNeverSupporter, kMindIntel90 | kMindTrack100, 140, 0,
     0, 0, kAttackBlinks, 0, kDefenseUnique | kDefenseBadLuck | kDefenseSeesInvisible | kDefenseSeesInDark, 8, 0, 60, 0, 10, 60,
     "A huge tomcat with a golden collar and the bearing of a monarch. Every cat of the realm answers to him.", ""},
    // 108
    {"casino guard", "!", '@', 1, 15, 6, 8, 15, 2, 6, "1d8+3", 2, 12, 0, 11,
     kKindHumanoid | kKindNeverSupporter, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 22, 15, 0,
     "A heavy-set guard in the casino's livery. Cheats leave through the back door, if they leave at all.", ""},
    // 109
    {"casino doorman", "!", '@', 1, 20, 10, 15, 40, 2, 10, "1d10+5", 2, 18, 0, 14,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack98 | kMindOpensDoors | kMindUnpushable, 120, 0,
     0, 0, 0, 0, kDefenseSeesInvisible, 0, 0, 40, 22, 10, 0,
     "The chief of the casino guards, who makes sure that the house's gold stays in the house.", ""},
    // 110
    {"will-o'-wisp", "!", 'y', 0, 24, 0, 6, 0, 1, 4, "1d6+0", 0, 9, 25, 17,
     kKindElemental, kMindIntel55 | kMindTrack70, 140, 2,
     0, 0, kAttackBlinks, 0, kDefenseImmuneElectricity | kDefenseBadLuck | kDefenseSeesInvisible, 5, 0, 40, 23, 10, 0,
     "A floating light that bobs just out of reach, luring the unwary into swamps and pits.", ""},
    // 111
    {"bog beast", "!", 'q', 0, 10, 5, 10, 15, 2, 4, "1d10+1", 4, 10, 25, 2,
     kKindAnimal, kMindIntel0 | kMindTrack45, 90, 2,
     0, 0, kAttackDisease, 0, kDefenseCrossesWater, 4, 0, 0, 8, 15, 50,
     "A shaggy, slime-covered brute that wallows in swamps and smells like them.", ""},
    // 112
    {"werewolf", "werewolves", 'C', 0, 16, 4, 10, 10, 2, 6, "1d10+2", 2, 10, 50, 7,
     kKindHumanoid | kKindAnimal, kMindIntel55 | kMindTrack98 | kMindOpensDoors, 120, 4,
     0, 0, kAttackSummons | kAttackFastRegeneration, 0, kDefenseSeesInDark, 3, 5, 25, 13, 5, 40,
     "A man who has become a great grey wolf. When he howls, the wolves of the land come running.", ""},
    // 113
    {"wolf", "wolves", 'C', 1, 13, 1, 3, 3, 1, 2, "1d6+1", 2, 3, 100, 7,
     kKindAnimal, kMindIntel25 | kMindTrack98, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 13, 15, 50,
     "A grey wolf, hungry and cunning, that hunts in packs and circles its prey.#A lean wolf with a torn ear, the scars of many hard winters on its muzzle.", ""},
    // 114
    {"wight", "!", 'W', 0, 16, 4, 10, 10, 2, 5, "1d8+2", 2, 13, 50, 7,
     kKindUndead | kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindFearless | kMindOpensDoors, 100, 2,
     0, 0, kAttackDrainsLife, 0, kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark, 0, 4, 40, 3, 0, 0,
     "A dead warrior in rotting mail whose cold eyes burn with hatred for the living.", ""},
    // 115
    {"tusker", "!", 'q', 1, 10, 8, 15, 30, 2, 6, "2d8+4", 8, 12, 25, 7,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 10, 10, 15, 70,
     "A shaggy beast as big as a house with a long trunk and two curving tusks.", ""},
    // 116
    {"warden of balance", "wardens of balance", 'A', 1, 30, 15, 30, 80, 3, 15, "2d10+8", 4, 32, 0, 11,
     kKindNeverSupporter, kMindIntel100 | kMindTrack100 | kMindFearless | kMindOpensDoors, 130, 2,
     kSpellTeleportOther | kSpellMagicBlast | kSpellHealing, SpellPowerWord(30, 8), kAttackBlinks, 0,
     kDefenseSeesInvisible | kDefenseImmunePetrification | kDefenseWorthTwoSteps, 6, 0, 90, 7, 5, 0,
     "A grey-robed figure with a face of stone, sent by the god of balance to right what was tipped.", ""},
    // 117
    {"angel of law", "angels of law", 'A', 2, 32, 15, 30, 90, 3, 16, "2d10+10", 4, 33, 0, 15,
     kKindNeverSupporter, kMindIntel100 | kMindTrack100 | kMindFearless | kMindOpensDoors, 130, 0,
     kSpellLightning | kSpellFullHealing | kSpellWeakness, SpellPowerWord(30, 8), 0, 0,
     kDefenseSeesInvisible | kDefenseImmuneFire | kDefenseImmuneElectricity | kDefenseWorthTwoSteps, 0, 0, 90, 7, 5, 0,
     "A shining winged warrior with a sword of light, the wrath of the lawful god made flesh.", ""},
    // 118
    {"large kobold", "!", 'k', 0, 11, 1, 3, 3, 1, 2, "1d8+0", 2, 4, 50, 4,
     kKindHumanoid, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 35,
     "A kobold who has grown to the size of a man and has the temper of a much smaller one.", ""},
    // 119
    {"kobold chieftain", "!", 'k', 0, 13, 3, 5, 6, 2, 3, "1d8+1", 2, 6, 25, 13,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 10, 1, 20, 35,
     "A scarred kobold in a helmet of bone who rules his warren by fear.", ""},
    // 120
    {"goblin chief", "!", 'g', 0, 13, 2, 5, 5, 2, 3, "1d8+1", 2, 6, 25, 10,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 10, 7, 20, 35,
     "A goblin grown fat on the loot of his tribe, with a crown of rusty nails.", ""},
    // 121
    {"black orc", "!", 'o', 0, 14, 4, 5, 5, 1, 4, "1d10+2", 2, 8, 50, 8,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 5, 22, 20, 40,
     "A tall, black-skinned orc bred for war in the deep forges.", ""},
    // 122
    {"orc chieftain", "!", 'o', 0, 16, 6, 9, 12, 2, 6, "1d12+3", 2, 11, 25, 12,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 15, 22, 15, 40,
     "A massive orc in black plate who has killed every rival for his place.", ""},
    // 123
    {"gnoll warrior", "!", 'H', 0, 13, 3, 5, 5, 1, 4, "1d10+1", 2, 7, 50, 4,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 5, 13, 20, 35,
     "A gnoll with a heavy flail and a necklace of teeth.", ""},
    // 124
    {"gnoll chieftain", "!", 'H', 0, 15, 5, 8, 10, 2, 5, "1d12+2", 2, 10, 25, 14,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 15, 13, 15, 35,
     "The leader of a gnoll pack, cackling as he points his warriors at their prey.", ""},
    // 125
    {"ogre mage", "!", 'O', 0, 14, 5, 12, 20, 2, 6, "2d8+3", 4, 15, 25, 9,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel75 | kMindTrack90 | kMindBreaksDoors, 110, 0,
     kSpellFrostBolt | kSpellInvisibility | kSpellDarkness, SpellPowerWord(14, 6), 0, 0, kDefenseSeesInvisible, 0, 0, 40, 10, 10, 50,
     "A blue-skinned ogre with the cunning of a sorcerer and the strength of his kin.", ""},
    // 126
    {"dark sage", "!", '@', 0, 15, 2, 12, 15, 1, 4, "1d6+1", 2, 16, 25, 5,
     kKindHumanoid, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 100, 4,
     kSpellMindAttack | kSpellCurse | kSpellTeleportOther | kSpellHealing, SpellPowerWord(18, 7), 0, 0, kDefenseSeesInvisible, 0, 0, 60, 7, 15, 40,
     "A scholar who studied forbidden books for too long. His knowledge now serves darker ends.", ""},
    // 127
    {"arena master", "!", '@', 1, 28, 12, 25, 100, 3, 18, "2d10+8", 2, 30, 0, 12,
     kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack100 | kMindOpensDoors | kMindFearless | kMindUnpushable, 130, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseSeesInvisible, 0, 0, 60, 22, 5, 0,
     "A retired champion who now decides who fights in his arena, and who is carried out of it.", ""},
    // 128
    {"ratling trader", "!", 'r', 1, 14, 2, 4, 6, 1, 2, "1d6+0", 1, 5, 0, 14,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 20, 12, 15, 0,
     "A plump ratling with a tray of snacks on a strap round his neck, and a price for everything.", ""},
    // 129
    {"ratling agitator", "!", 'r', 0, 14, 1, 4, 4, 1, 2, "1d6+0", 1, 6, 0, 12,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 20, 12, 15, 40,
     "A ratling with a satchel of leaflets who fights for the rights of animals, loudly.", ""},
    // 130
    {"innkeeper", "!", 'h', 2, 14, 4, 10, 20, 1, 5, "1d8+2", 2, 15, 0, 6,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInDark, 0, 0, 20, 7, 15, 0,
     "A jovial dwarf behind a bar of black oak, who hears every rumour in town before it is a day old.", ""},
    // 131
    {"hyena", "!", 'C', 1, 12, 1, 3, 2, 1, 2, "1d6+0", 2, 3, 50, 14,
     kKindAnimal, kMindIntel25 | kMindTrack90, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 6, 15, 40,
     "A spotted scavenger with a crazed laugh and jaws that crack bones.", ""},
    // 132
    {"tarantula", "!", 'S', 1, 12, 2, 3, 3, 1, 2, "1d6+0", 1, 4, 50, 6,
     kKindSpider | kKindAnimal, kMindIntel0 | kMindTrack70, 110, 2,
     0, 0, kAttackPoison, 0, kDefenseWalksOnWebs, 5, 2, 0, 0, 15, 30,
     "A hairy brown spider the size of a dinner plate with a painful bite.", ""},
    // 133
    {"cave lion", "!", 'f', 1, 16, 3, 8, 8, 3, 5, "1d8+2", 4, 9, 50, 6,
     kKindAnimal | kKindFeline, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 10, 10, 15, 60,
     "A huge maned lion that has made its lair in the caves.", ""},
    // 134
    {"revenant", "!", 'z', 0, 14, 5, 10, 10, 2, 5, "1d8+3", 2, 11, 50, 6,
     kKindUndead | kKindHumanoid, kMindIntel55 | kMindTrack98 | kMindFearless | kMindOpensDoors, 100, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseSeesInDark, 0, 0, 30, 3, 10, 20,
     "A corpse risen from its grave to take revenge, its flesh still half whole.", ""},
    // 135
    {"wraith", "!", 'W', 0, 18, 4, 12, 10, 2, 6, "1d8+2", 2, 14, 50, 8,
     kKindUndead, kMindIntel55 | kMindTrack90 | kMindFearless, 110, 2,
     0, 0, kAttackDrainsLife, 0, kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark, 0, 6, 50, 4, 0, 10,
     "A restless dead soul wrapped in a tattered black shroud that drains the warmth of the living.", ""},
    // 136
    {"spirit", "!", 'G', 0, 20, 2, 12, 8, 1, 6, "1d10+2", 2, 16, 50, 11,
     kKindUndead, kMindIntel75 | kMindTrack90 | kMindFearless, 110, 2,
     0, 0, 0, 0, kDefensePassesWalls | kDefenseImmuneCold | kDefenseSeesInvisible, 0, 0, 60, 3, 0, 10,
     "A wailing shape of mist that drifts through walls on its endless errand.", ""},
    // 137
    {"vampire", "!", 'V', 0, 22, 6, 18, 20, 2, 9, "1d10+4", 2, 22, 25, 4,
     kKindUndead | kKindHumanoid, kMindIntel90 | kMindTrack98 | kMindFearless | kMindOpensDoors, 120, 4,
     kSpellDarkness | kSpellMindAttack | kSpellHealing, SpellPowerWord(20, 6), kAttackDrainsLife | kAttackFastRegeneration, 0,
     kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseVulnerableFire, 3, 8, 60, 6, 5, 20,
     "A pale noble in an old-fashioned cloak, with a cold smile that shows too much of his teeth.", "A pale lady in a gown of old lace, with a cold smile that shows too much of her teeth."},
    // 138
    {"young red dragon", "!", 'd', 0, 16, 8, 12, 20, 3, 6, "2d6+2", 4, 14, 25, 4,
     kKindDragon | kKindHeavy | kKindRange5 | kKindBreath2, kDragonMind, 100, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 5, 0, 40, 10, 10, 50,
     "A red dragon no longer than a wagon, greedy and quick to anger. Smoke curls from its nostrils.", ""},
    // 139
    {"young blue dragon", "!", 'd', 0, 16, 8, 12, 20, 3, 6, "2d6+2", 4, 14, 25, 9,
     kKindDragon | kKindHeavy | kKindRange5 | kKindBreath2, kDragonMind, 100, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneElectricity, 5, 0, 40, 10, 10, 50,
     "A young dragon with scales of sky blue. Sparks crackle between its teeth.", ""},
    // 140
    {"young black dragon", "!", 'd', 0, 17, 8, 13, 20, 3, 6, "2d6+3", 4, 15, 25, 8,
     kKindDragon | kKindHeavy | kKindRange5 | kKindBreath2, kDragonMind, 100, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneAcid, 5, 0, 40, 10, 10, 50,
     "A young dragon of oily black scales that lairs in swamps. Its breath eats through steel.", ""},
    // 141
    {"young white dragon", "!", 'd', 0, 15, 8, 11, 18, 3, 5, "2d6+1", 4, 13, 25, 15,
     kKindDragon | kKindHeavy | kKindRange5 | kKindBreath2, kDragonMind, 100, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneCold | kDefenseVulnerableFire, 5, 0, 40, 10, 10, 50,
     "A young dragon white as snow from the glaciers of the north. Frost gathers around its claws.", ""},
    // 142
    {"red dragon", "!", 'D', 0, 22, 12, 20, 40, 3, 10, "2d8+4", 8, 24, 25, 4,
     kKindDragon | kKindHeavy | kKindRange6 | kKindBreath4, kDragonMind, 110, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseSeesInvisible, 5, 0, 60, 10, 8, 50,
     "A great red dragon in its prime, lord of a mountain of gold and a valley of ashes.", ""},
    // 143
    {"blue dragon", "!", 'D', 0, 22, 12, 20, 40, 3, 10, "2d8+4", 8, 24, 25, 9,
     kKindDragon | kKindHeavy | kKindRange6 | kKindBreath4, kDragonMind, 110, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneElectricity | kDefenseSeesInvisible, 5, 0, 60, 10, 8, 50,
     "A dragon of shining blue scales who rides the storm clouds and breathes their lightning.", ""},
    // 144
    {"black dragon", "!", 'D', 0, 23, 12, 21, 40, 3, 10, "2d8+5", 8, 25, 25, 8,
     kKindDragon | kKindHeavy | kKindRange6 | kKindBreath4, kDragonMind, 110, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneAcid | kDefenseSeesInvisible, 5, 0, 60, 10, 8, 50,
     "A black dragon in its prime, dripping acid and hatred for all that is not its own.", ""},
    // 145
    {"white dragon", "!", 'D', 0, 21, 12, 19, 35, 3, 9, "2d8+3", 8, 23, 25, 15,
     kKindDragon | kKindHeavy | kKindRange6 | kKindBreath4, kDragonMind, 110, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneCold | kDefenseVulnerableFire | kDefenseSeesInvisible, 5, 0, 60, 10, 8, 50,
     "A white dragon of the ice fields, less clever than its kin but no less hungry.", ""},
    // 146
    {"ancient red dragon", "!", 'D', 0, 30, 18, 32, 80, 4, 15, "3d8+6", 8, 34, 10, 12,
     kKindDragon | kKindHeavy | kKindRange8 | kKindBreath6, kWyrmMind, 120, 4,
     kSpellDarkness, SpellPowerWord(20, 6), kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseSeesInvisible | kDefenseWorthOneStep, 4, 0, 80, 10, 6, 50,
     "An old red dragon scarred by a thousand battles, whose fire has levelled cities.", ""},
    // 147
    {"ancient blue dragon", "!", 'D', 0, 30, 18, 32, 80, 4, 15, "3d8+6", 8, 34, 10, 9,
     kKindDragon | kKindHeavy | kKindRange8 | kKindBreath6, kWyrmMind, 120, 4,
     kSpellLightning, SpellPowerWord(20, 6), kAttackBreath, 0, kDefenseImmuneElectricity | kDefenseSeesInvisible | kDefenseWorthOneStep, 4, 0, 80, 10, 6, 50,
     "An ancient blue dragon whose every breath is a thunderbolt.", ""},
    // 148
    {"ancient black dragon", "!", 'D', 0, 31, 18, 33, 80, 4, 15, "3d8+7", 8, 35, 10, 8,
     kKindDragon | kKindHeavy | kKindRange8 | kKindBreath6, kWyrmMind, 120, 4,
     kSpellDarkness, SpellPowerWord(20, 6), kAttackBreath, 0, kDefenseImmuneAcid | kDefenseSeesInvisible | kDefenseWorthOneStep, 4, 0, 80, 10, 6, 50,
     "A black dragon of untold age, its lair a lake of bones and acid.", ""},
    // 149
    {"ancient white dragon", "!", 'D', 0, 29, 18, 31, 75, 4, 14, "3d8+5", 8, 33, 10, 15,
     kKindDragon | kKindHeavy | kKindRange8 | kKindBreath6, kWyrmMind, 120, 4,
     kSpellFrostBolt, SpellPowerWord(20, 6), kAttackBreath, 0, kDefenseImmuneCold | kDefenseVulnerableFire | kDefenseSeesInvisible | kDefenseWorthOneStep, 4, 0, 80, 10, 6, 50,
     "An ancient white dragon that has slept under the ice since before the first kings.", ""},
    // 150
    {"great red wyrm", "!", 'D', 0, 40, 25, 45, 200, 4, 22, "4d8+10", 8, 46, 10, 12,
     kKindDragon | kKindHeavy | kKindRange10 | kKindBreath8, kWyrmMind, 130, 4,
     kSpellDarkness | kSpellMagicBlast, SpellPowerWord(30, 8), kAttackBreath, 0,
     kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 120, 10, 4, 50,
     "The oldest and mightiest of the red dragons, a mountain of scale and flame that names itself.", ""},
    // 151
    {"great blue wyrm", "!", 'D', 0, 40, 25, 45, 200, 4, 22, "4d8+10", 8, 44, 10, 9,
     kKindDragon | kKindHeavy | kKindRange10 | kKindBreath8, kWyrmMind, 130, 4,
     kSpellLightning | kSpellMagicBlast, SpellPowerWord(30, 8), kAttackBreath, 0,
     kDefenseImmuneElectricity | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 120, 10, 4, 50,
     "The greatest of the blue dragons, mother of storms.", ""},
    // 152
    {"great black wyrm", "!", 'D', 0, 41, 25, 46, 200, 4, 22, "4d8+11", 8, 45, 10, 8,
     kKindDragon | kKindHeavy | kKindRange10 | kKindBreath8, kWyrmMind, 130, 4,
     kSpellDarkness | kSpellMagicBlast, SpellPowerWord(30, 8), kAttackBreath, 0,
     kDefenseImmuneAcid | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 120, 10, 4, 50,
     "A black wyrm so old that the swamps it made have become seas.", ""},
    // 153
    {"great white wyrm", "!", 'D', 0, 39, 25, 44, 190, 4, 21, "4d8+9", 8, 43, 10, 15,
     kKindDragon | kKindHeavy | kKindRange10 | kKindBreath8, kWyrmMind, 130, 4,
     kSpellFrostBolt | kSpellMagicBlast, SpellPowerWord(30, 8), kAttackBreath, 0,
     kDefenseImmuneCold | kDefenseVulnerableFire | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 120, 10, 4, 50,
     "A white wyrm whose wings bring the winter wherever it flies.", ""},
    // 154
    {"ogre lord", "!", 'O', 0, 15, 6, 14, 25, 2, 8, "2d10+4", 4, 16, 25, 12,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel55 | kMindTrack90 | kMindBreaksDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 10, 10, 50,
     "A huge ogre in a crown of iron spikes, master of a horde of his kin.", ""},
    // 155
    {"white unicorn", "!", 'u', 2, 24, 6, 14, 20, 2, 8, "1d12+4", 4, 18, 10, 15,
     kKindAnimal, kMindIntel75 | kMindTrack90, 140, 4,
     kSpellHealing, SpellPowerWord(10, 4), kAttackBlinks, 0, kDefenseSeesInvisible | kDefenseImmunePetrification, 6, 0, 70, 20, 5, 40,
     "A pure white horse with a spiral horn of silver. It trusts only those of good heart.", ""},
    // 156
    {"sea snake", "!", 'J', 1, 14, 2, 4, 4, 1, 3, "1d6+0", 1, 6, 50, 3,
     kKindAnimal | kKindWaterCaveOnly, kMindIntel0 | kMindTrack70, 110, 2,
     0, 0, kAttackPoison, 0, kDefenseCrossesWater, 4, 3, 0, 0, 15, 40,
     "A banded snake that swims through the water like a ribbon.", ""},
    // 157
    {"servant of chaos", "servants of chaos", '@', 0, 17, 8, 12, 20, 2, 8, "1d10+4", 2, 15, 25, 5,
     kKindHumanoid | kKindChaos, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 30, 22, 10, 0,
     "A warrior in twisted black armour who has sold his soul to the god of chaos.", ""},
    // 158
    {"tide lurker", "!", 'M', 0, 15, 8, 14, 20, 3, 8, "1d10+3", 4, 16, 25, 3,
     kKindChaos, kMindIntel25 | kMindTrack70 | kMindWaitsWhenIdle, 100, 2,
     0, 0, 0, 0, kDefenseCrossesWater | kDefenseImmuneCold, 0, 0, 30, 19, 10, 0,
     "A bloated sea beast with a ring of tentacles around a gaping mouth, risen from some drowned altar.", ""},
    // 159
    {"guardian of the pool", "guardians of the pool", 'E', 1, 28, 15, 30, 100, 3, 14, "2d10+6", 8, 25, 0, 11,
     kKindElemental | kKindNeverSupporter | kKindRange6 | kKindBreath4, kMindIntel55 | kMindTrack90 | kMindFearless | kMindWaitsWhenIdle, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseCrossesWater | kDefenseImmuneFire | kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 0, 80, 19, 5, 0,
     "A shimmering figure of living water that rises from the sparkling pool to defend it.", ""},
    // 160
    {"tidal horror", "!", 'M', 0, 34, 20, 40, 300, 4, 20, "3d10+10", 8, 38, 0, 1,
     kKindChaos | kKindHeavy | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindFearless, 120, 2,
     kSpellFrostBolt | kSpellMindAttack | kSpellFullHealing, SpellPowerWord(30, 8), 0, 0,
     kDefenseUnique | kDefenseCrossesWater | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 0, 0, 120, 10, 3, 50,
     "One of the five great servants of chaos: a mountain of scaled flesh and grasping arms that guards the drowned altar.", ""},
    // 161
    {"greater chaos rat", "!", 'r', 0, 12, 1, 3, 3, 1, 3, "1d6+1", 1, 12, 50, kColourCycling,
     kKindChaos, kMindIntel25 | kMindTrack70, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 10, 12, 10, 0,
     "A rat whose fur shifts colour as you watch. Its shape is never quite the same twice.", ""},
    // 162
    {"storm hawk", "!", 'B', 1, 22, 2, 8, 8, 2, 6, "1d8+2", 1, 16, 25, 11,
     kKindAnimal, kMindIntel25 | kMindTrack90, 160, 2,
     0, 0, 0, 0, kDefenseImmuneElectricity, 0, 0, 20, 6, 10, 0,
     "A great bird of prey that rides the winds around the whirlwind, its feathers crackling with sparks.", ""},
    // 163
    {"guardian of the whirlwind", "guardians of the whirlwind", 'E', 1, 32, 12, 30, 100, 3, 14, "2d10+6", 8, 25, 0, 14,
     kKindElemental | kKindNeverSupporter | kKindRange6 | kKindBreath4, kMindIntel55 | kMindTrack90 | kMindFearless | kMindWaitsWhenIdle, 130, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneElectricity | kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 0, 80, 19, 5, 0,
     "A howling column of wind and lightning that will not let anyone near the heart of the storm.", ""},
    // 164
    {"air elemental", "!", 'E', 1, 24, 4, 14, 15, 2, 8, "1d10+3", 4, 14, 25, 15,
     kKindElemental | kKindRange5 | kKindBreath2, kMindIntel25 | kMindTrack70 | kMindFearless, 150, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneElectricity | kDefenseImmunePetrification, 5, 0, 50, 19, 5, 0,
     "A whirling storm with a hint of a face in it, fast as the wind it is made of.", ""},
    // 165
    {"summoning master", "!", '@', 0, 30, 12, 35, 200, 2, 15, "2d8+6", 2, 38, 0, 13,
     kKindHumanoid | kKindChaos | kKindNeverSupporter, kMindIntel100 | kMindTrack98 | kMindOpensDoors, 120, 0,
     kSpellTeleportOther | kSpellMagicBlast | kSpellFullHealing | kSpellInvisibility, SpellPowerWord(35, 9), kAttackSummons | kAttackBlinks, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 6, 3, 150, 7, 5, 50,
     "One of the five great servants of chaos, a robed sorcerer whose voice calls creatures out of nowhere.", ""},
    // 166
    {"salamander", "!", 'R', 0, 15, 5, 7, 8, 2, 5, "1d8+2", 2, 12, 50, 12,
     kKindAnimal | kKindElemental | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 5, 0, 30, 0, 10, 40,
     "A lizard of living flame that swims through fire as a fish swims through water.", ""},
    // 167
    {"magma crawler", "!", 'c', 0, 14, 12, 12, 20, 2, 6, "2d6+3", 4, 14, 25, 4,
     kKindAnimal | kKindHeavy | kKindRange4 | kKindBreath3, kMindIntel0 | kMindTrack45, 80, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 5, 0, 30, 19, 10, 0,
     "A great armoured centipede with glowing joints that spits molten rock.", ""},
    // 168
    {"guardian of the flame", "guardians of the flame", 'E', 0, 30, 14, 30, 100, 3, 14, "2d10+6", 8, 25, 0, 12,
     kKindElemental | kKindNeverSupporter | kKindRange6 | kKindBreath4, kMindIntel55 | kMindTrack90 | kMindFearless | kMindWaitsWhenIdle, 120, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseImmunePetrification | kDefenseWorthOneStep, 4, 0, 80, 10, 5, 0,
     "A giant of pure flame that stands forever in the eternal fire it guards.", ""},
    // 169
    {"fire elemental", "!", 'E', 0, 18, 6, 14, 15, 2, 8, "2d8+2", 4, 14, 25, 12,
     kKindElemental | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack70 | kMindFearless, 120, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseImmunePetrification, 5, 0, 50, 10, 5, 0,
     "A roaring pillar of flame in the rough shape of a man.", ""},
    // 170
    {"chaos wyrm", "!", 'D', 0, 42, 25, 48, 300, 4, 22, "4d8+12", 8, 40, 0, kColourCycling,
     kKindDragon | kKindChaos | kKindHeavy | kKindNeverSupporter | kKindRange10 | kKindBreath8, kWyrmMind, 130, 2,
     kSpellMagicBlast | kSpellDarkness, SpellPowerWord(30, 8), kAttackBreath, 0,
     kDefenseUnique | kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 150, 10, 3, 50,
     "One of the five great servants of chaos: a dragon whose scales boil with every colour at once, lord of the burning altar.", ""},
    // 171
    {"stone snake", "!", 'J', 1, 12, 14, 8, 10, 1, 5, "2d6+1", 2, 13, 25, 7,
     kKindAnimal, kMindIntel0 | kMindTrack45, 80, 2,
     0, 0, 0, 0, kDefenseImmunePetrification, 0, 0, 20, 0, 15, 40,
     "A snake with a hide of grey granite that slides between the rocks without a sound.", ""},
    // 172
    {"guardian of the column", "guardians of the column", 'E', 1, 24, 25, 30, 100, 3, 14, "3d8+6", 8, 25, 0, 6,
     kKindElemental | kKindHeavy | kKindNeverSupporter, kMindIntel25 | kMindTrack70 | kMindFearless | kMindWaitsWhenIdle, 90, 2,
     0, 0, 0, 0, kDefenseImmunePetrification | kDefenseImmuneElectricity | kDefenseWorthOneStep, 0, 0, 80, 16, 5, 0,
     "A giant of living rock, grown out of the ancient column it defends.", ""},
    // 173
    {"earth elemental", "!", 'E', 1, 12, 16, 16, 20, 2, 8, "2d10+2", 8, 14, 25, 6,
     kKindElemental | kKindHeavy, kMindIntel25 | kMindTrack45 | kMindFearless, 70, 2,
     0, 0, 0, 0, kDefensePassesWalls | kDefenseImmunePetrification | kDefenseImmuneElectricity, 0, 0, 50, 16, 5, 0,
     "A lumbering hulk of earth and stone that moves through solid rock as if it were mud.", ""},
    // 174
    {"ancient stone beast", "!", '&', 0, 40, 40, 60, 500, 4, 25, "4d10+12", 8, 50, 0, 8,
     kKindDemon | kKindChaos | kKindHeavy | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindFearless | kMindBreaksDoors, 120, 2,
     kSpellMagicBlast | kSpellFullHealing, SpellPowerWord(35, 8), kAttackCorruptingTouch | kAttackDigs, 0,
     kDefenseUnique | kDefenseImmunePetrification | kDefenseImmuneFire | kDefenseImmuneElectricity | kDefenseSeesInvisible | kDefenseWorthTwoSteps,
     20, 0, 180, 10, 3, 50,
     "One of the five great servants of chaos: a demon of living granite older than the mountains. Its touch twists the flesh of the living.", ""},
    // 175
    {"dying sage", "!", '@', 2, 10, 0, 5, 10, 1, 0, "1d2+0", 2, 30, 0, 15,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindNeverMoves | kMindUnpushable, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent, 0, 0, 100, 3, 0, 0,
     "A very old man lying by the stairs, breathing his last. He has something to tell you before he dies.", ""},
    // 176
    {"chaos hound", "!", 'C', 0, 18, 4, 10, 10, 2, 7, "1d10+2", 2, 18, 25, kColourCycling,
     kKindChaos, kMindIntel25 | kMindTrack98, 130, 2,
     0, 0, 0, 0, kDefenseSeesInvisible, 0, 0, 40, 4, 10, 0,
     "A dog-like thing with too many legs and a coat of flickering colours, baying for its masters.", ""},
    // 177
    {"twisted one", "!", 'H', 0, 16, 6, 12, 15, 3, 7, "1d8+3", 2, 20, 25, 5,
     kKindHumanoid | kKindChaos, kMindIntel25 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 30, 6, 10, 0,
     "Once a man, now a knot of muscle, horn and extra arms, bent out of shape by chaos.", ""},
    // 178
    {"chaos mass", "chaos masses", 'j', 0, 8, 10, 20, 40, 3, 8, "2d8+2", 4, 22, 10, kColourCycling,
     kKindChaos, kMindIntel0 | kMindTrack45 | kMindFearless, 80, 2,
     0, 0, kAttackCorruptingTouch, kAbilityGrowsSilently, kDefenseSeesInvisible, 6, 0, 60, 19, 5, 0,
     "A heaving blob of primal chaos. Everything it swallows becomes part of it.", ""},
    // 179
    {"chaos beast", "!", 'q', 0, 20, 10, 18, 30, 3, 10, "2d8+4", 4, 27, 10, 13,
     kKindChaos | kKindHeavy, kMindIntel25 | kMindTrack90 | kMindBreaksDoors, 120, 2,
     0, 0, 0, 0, kDefenseSeesInvisible, 0, 0, 50, 10, 8, 0,
     "A hulking monster stitched from the parts of a dozen beasts by the whims of chaos.", ""},
    // 180
    {"cloaked figure", "!", '@', 0, 26, 10, 25, 60, 2, 12, "2d8+5", 2, 32, 10, 8,
     kKindHumanoid | kKindChaos, kMindIntel90 | kMindTrack98 | kMindOpensDoors, 120, 0,
     kSpellDarkness | kSpellMagicBlast | kSpellInvisibility, SpellPowerWord(25, 8), kAttackSummons, 0,
     kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 3, 100, 7, 5, 0,
     "A figure in a dark hooded cloak. Where its face should be there is only the shifting light of chaos.", ""},
    // 181
    {"balor", "!", '&', 0, 36, 20, 40, 250, 4, 20, "3d10+10", 8, 42, 0, 12,
     kKindDemon | kKindChaos | kKindHeavy | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindFearless | kMindBreaksDoors, 130, 0,
     kSpellMagicBlast | kSpellEnergyRay | kSpellFullHealing, SpellPowerWord(35, 9), kAttackSummons, 0,
     kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 0, 3, 150, 10, 3, 0,
     "A demon of shadow and flame with vast wings and a whip of fire, set to watch over the gate of chaos.", ""},
    // 182
    {"lever keeper", "!", '&', 0, 30, 16, 30, 150, 3, 16, "2d10+8", 4, 35, 0, 5,
     kKindDemon | kKindChaos | kKindNeverSupporter, kMindIntel75 | kMindTrack98 | kMindFearless | kMindOpensDoors, 120, 2,
     kSpellTeleportOther | kSpellLightning, SpellPowerWord(25, 7), kAttackSummons, 0,
     kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 4, 120, 6, 4, 0,
     "A hunched demon with long fingers that never strays far from the levers of the gate.", ""},
    // 183
    {"mechanical mole", "!", 'X', 1, 12, 14, 8, 10, 1, 5, "2d6+2", 2, 12, 0, 7,
     kKindConstruct | kKindNeverSupporter, kMindIntel0 | kMindTrack70 | kMindFearless, 90, 2,
     0, 0, kAttackDigs, 0, kDefenseImmunePetrification | kDefenseImmuneCold, 3, 0, 30, 19, 0, 0,
     "A whirring machine of brass and steel with a spinning drill for a nose.", ""},
    // 184
    {"moloch", "!", '&', 0, 16, 10, 14, 30, 2, 7, "2d8+3", 4, 22, 25, 4,
     kKindDemon | kKindHeavy, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 2,
     0, 0, 0, 0, kDefenseImmuneFire | kDefenseWorthOneStep, 0, 0, 40, 10, 10, 40,
     "A horned demon with a bull's head that hates all altars and smashes those it finds.", ""},
    // 185
    {"swordsman", "swordsmen", '@', 1, 16, 4, 6, 8, 2, 5, "1d8+2", 2, 8, 50, 7,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 10, 7, 15, 40,
     "A fighter with a well-kept blade who sells his sword to whoever pays best.", ""},
    // 186
    {"master swordsman", "master swordsmen", '@', 1, 22, 6, 12, 20, 3, 9, "1d10+4", 2, 16, 25, 15,
     kKindHumanoid, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 120, 4,
     0, 0, kAttackDisarms, 0, 0, 30, 0, 20, 7, 15, 40,
     "A blade master whose sword moves faster than the eye can follow. He can knock a weapon from your grip.", ""},
    // 187
    {"grey ooze", "!", 'j', 1, 5, 4, 6, 10, 1, 3, "2d4+0", 2, 6, 25, 8,
     kKindPlant, kMindIntel0 | kMindTrack20, 60, 2,
     0, 0, kAttackRustsMetal, 0, kDefenseAcidSkin | kDefenseImmuneAcid | kDefenseImmuneCold, 6, 0, 10, 19, 10, 0,
     "A puddle of grey slime that eats through metal and skin alike.", ""},
    // 188
    {"mimic", "!", 'm', 0, 10, 6, 6, 10, 2, 4, "1d8+2", 2, 8, 25, 6,
     kKindNeverSupporter, kMindIntel55 | kMindTrack45 | kMindWaitsWhenIdle, 90, 2,
     0, 0, 0, 0, kDefenseMimic | kDefenseParalysingSlime, 4, 0, 20, 19, 10, 0,
     "A creature that looks just like a pile of treasure until you reach for it.", ""},
    // 189
    {"greater mimic", "!", 'm', 0, 12, 9, 12, 20, 3, 7, "1d10+3", 4, 14, 10, 5,
     kKindNeverSupporter, kMindIntel55 | kMindTrack45 | kMindWaitsWhenIdle, 100, 2,
     0, 0, 0, 0, kDefenseMimic | kDefenseParalysingSlime, 4, 0, 30, 19, 8, 0,
     "A large mimic with a sticky hide and a patient hunger.", ""},
    // 190
    {"mimic lord", "!", 'm', 0, 15, 12, 20, 40, 4, 10, "2d8+4", 4, 22, 10, 14,
     kKindNeverSupporter, kMindIntel75 | kMindTrack70 | kMindWaitsWhenIdle, 110, 2,
     kSpellMagicMissile, SpellPowerWord(15, 5), 0, 0, kDefenseMimic | kDefenseParalysingSlime | kDefenseSeesInvisible, 3, 0, 50, 19, 6, 0,
     "The oldest of the mimics, able to pass for a whole chest of gold and jewels.", ""},
    // 191
    {"necromancer", "!", '@', 0, 16, 3, 12, 20, 1, 5, "1d6+2", 2, 14, 25, 8,
     kKindHumanoid, kMindIntel90 | kMindTrack70 | kMindOpensDoors, 100, 4,
     kSpellFrostBolt | kSpellDarkness | kSpellWeakness, SpellPowerWord(15, 6), kAttackSummons, 0, kDefenseSeesInvisible, 0, 4, 50, 7, 15, 0,
     "A gaunt mage in black who smells of grave dirt. The dead rise at his command.", ""},
    // 192
    {"wandering mage", "!", '@', 1, 14, 2, 8, 10, 1, 3, "1d6+0", 2, 10, 25, 9,
     kKindHumanoid, kMindIntel90 | kMindTrack70 | kMindOpensDoors, 100, 4,
     kSpellMagicMissile | kSpellLightning | kSpellInvisibility | kSpellHealing, SpellPowerWord(12, 6), kAttackSummons | kAttackBlinks, 0,
     kDefenseSeesInvisible, 6, 5, 50, 7, 15, 0,
     "A travelling wizard with a dusty hat, who does not like being disturbed on the road.", ""},
    // 193
    {"cave cricket", "!", 'a', 1, 14, 1, 1, 1, 1, 0, "1d2+0", 0, 2, 50, 2,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack20, 130, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 12, 15, 0,
     "A pale, long-legged cricket whose chirping echoes through the caves.", ""},
    // 194
    {"skeleton warrior", "!", 'z', 0, 15, 6, 8, 10, 2, 5, "1d10+2", 2, 10, 50, 15,
     kKindUndead | kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindFearless | kMindOpensDoors, 100, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseSeesInDark, 0, 0, 30, 3, 0, 0,
     "A skeleton in ancient armour that still remembers the drills of its legion.", ""},
    // 195
    {"gelatinous cube", "!", 'j', 1, 4, 6, 14, 30, 1, 5, "2d6+0", 4, 12, 25, 3,
     kKindPlant, kMindIntel0 | kMindTrack45 | kMindFearless, 70, 2,
     0, 0, kAttackParalysingTouch | kAttackDissolvesItems, 0, kDefenseParalysingSlime | kDefenseImmuneAcid, 4, 4, 10, 19, 10, 30,
     "A clear, quivering block of jelly filling the passage from wall to wall. Bones and coins float inside it.", ""},
    // 196
    {"white jelly", "!", 'j', 1, 3, 4, 8, 20, 1, 3, "1d8+0", 4, 5, 25, 15,
     kKindPlant, kMindIntel0 | kMindNeverMoves, 40, 2,
     0, 0, kAttackParalysingTouch, 0, kDefenseImmuneCold | kDefenseParalysingSlime, 4, 0, 10, 19, 10, 0,
     "A pale, cold jelly that clings to the floor. Touching it numbs you to the bone.", ""},
    // 197
    {"chaos rat", "!", 'r', 0, 11, 1, 2, 2, 1, 2, "1d4+1", 1, 8, 25, kColourCycling,
     kKindAnimal | kKindChaos, kMindIntel25 | kMindTrack45, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 10, 12, 10, 30,
     "A rat touched by chaos, its fur flickering through every colour.", ""},
    // 198
    {"shadow blade", "!", '@', 0, 24, 4, 14, 20, 2, 10, "1d10+4", 2, 18, 10, 8,
     kKindHumanoid, kMindIntel75 | kMindTrack98 | kMindOpensDoors, 130, 4,
     kSpellInvisibility | kSpellDarkness, SpellPowerWord(12, 4), kAttackPoison | kAttackPiercesArmour, 0, kDefenseSeesInDark, 4, 6, 30, 7, 15, 0,
     "A killer of the guild dressed in black, who strikes from the dark with a poisoned blade.", ""},
    // 199
    {"poisoner", "!", '@', 0, 18, 2, 10, 10, 1, 6, "1d6+2", 2, 14, 10, 2,
     kKindHumanoid | kKindRange6, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, kAttackMissiles, 0, 0, 4, 34, 20, 7, 15, 0,
     "A quiet member of the guild with a small crossbow and a case of very small bottles.", ""},
    // 200
    {"yellow jelly", "!", 'j', 1, 3, 5, 10, 20, 1, 4, "1d10+0", 4, 8, 25, 14,
     kKindPlant, kMindIntel0 | kMindNeverMoves, 40, 2,
     0, 0, kAttackPoison, 0, kDefenseImmuneAcid | kDefenseImmunePetrification, 4, 4, 10, 19, 10, 0,
     "A sickly yellow jelly that oozes poison from every pore.", ""},
    // 201
    {"planar dog", "!", 'C', 0, 18, 3, 10, 10, 2, 6, "1d8+3", 2, 14, 25, 13,
     kKindAnimal, kMindIntel55 | kMindTrack98, 130, 2,
     0, 0, kAttackSummons | kAttackBlinks, 0, kDefenseSeesInvisible, 5, 6, 40, 1, 10, 40,
     "A hound that runs between the planes. Its barking brings more of its pack through the cracks in the world.", ""},
    // 202
    {"doppelganger prince", "!", '@', 0, 22, 6, 16, 30, 2, 9, "1d10+4", 2, 24, 0, 7,
     kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindOpensDoors, 120, 4,
     kSpellInvisibility | kSpellMindAttack, SpellPowerWord(18, 6), kAttackChangesShape, kAbilityGrows, kDefenseSeesInvisible | kDefenseWorthOneStep, 5, 0, 60, 7, 10, 40,
     "The ruler of the doppelgangers, who has worn so many faces that he has forgotten his own.", ""},
    // 203
    {"carrion worm", "!", 'w', 1, 6, 1, 2, 4, 1, 1, "1d4+0", 1, 4, 50, 15,
     kKindAnimal, kMindIntel0 | kMindTrack20, 70, 2,
     0, 0, kAttackParalysingTouch, 0, 0, 5, 0, 0, 19, 15, 0,
     "A fat white worm that feeds on corpses and is not particular about waiting for them to die.", ""},
    // 204
    {"luminous moss", "luminous moss", 'p', 1, 3, 2, 3, 6, 1, 0, "1d3+0", 1, 3, 25, 10,
     kKindPlant, kMindIntel0 | kMindNeverMoves, 40, 2,
     0, 0, kAttackSleepingTouch, 0, kDefenseVulnerableFire, 4, 0, 0, 19, 10, 0,
     "A patch of softly glowing moss. Its spores make the careless sleep.", ""},
    // 205
    {"phantom", "!", 'G', 0, 24, 4, 16, 20, 2, 8, "1d10+4", 2, 20, 25, 7,
     kKindUndead, kMindIntel75 | kMindTrack98 | kMindFearless, 120, 2,
     kSpellDarkness, SpellPowerWord(10, 4), kAttackDrainsLife, 0, kDefensePassesWalls | kDefenseImmuneCold | kDefenseSeesInvisible, 0, 8, 70, 4, 0, 0,
     "A grey apparition of a warrior long dead that guards tombs and treasure halls.", ""},
    // 206
    {"giant slug", "!", 'w', 1, 6, 6, 10, 20, 1, 4, "2d6+0", 4, 10, 25, 2,
     kKindAnimal | kKindRange4 | kKindBreath2, kMindIntel0 | kMindTrack20, 60, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneAcid, 6, 0, 10, 19, 10, 40,
     "A slimy green slug as long as a boat that spits streams of acid.", ""},
    // 207
    {"dark elf", "dark elves", 'l', 0, 17, 3, 6, 5, 1, 5, "1d8+1", 2, 9, 50, 5,
     kKindHumanoid | kKindRange6, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 4,
     kSpellDarkness, SpellPowerWord(6, 4), kAttackMissiles, 0, kDefenseSeesInDark, 4, 34, 30, 7, 15, 40,
     "A slender elf with black skin and white hair from the cities below, armed with a small crossbow.", ""},
};

}  // namespace varn
