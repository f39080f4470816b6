// Monster types 0..103.
//
// Row layout (see MonsterType):
//   name, plural, symbol, alignment, DV, PV, hit dice, hit-point bonus, attacks,
//   to-hit, damage, size, level group, frequency, colour,
//   kind, mind, speed, gender rule,
//   spells, spell power, special attacks, extra abilities, special defences,
//   parameter A, parameter B, resistance, cry, regeneration interval, corpse chance,
//   description, female description
// Colours: 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey, 8 dark grey,
// 9-15 the bright forms (9 light blue ... 14 yellow, 15 white), 17 cycling.
// Cries: 0 hiss, 1/5 bark, 2/9/16 growl, 3 moan, 4 unearthly howl, 6 scream,
// 7/22 shout, 8 cough, 10 roar, 11 squeal, 12 squeak, 13/18 howl, 14 snort,
// 15 croak, 17 buzz, 19 wheeze, 20/21 neigh, 23 song.
#include "data/monster_table.h"

namespace varn {

// The position of a row is its monster type; the numbers above the rows are only labels, so
// inserting or moving a row renumbers the types after it. A missing row would compile and leave a
// zeroed one at the end. The plural is "!" or a full word, as in "lynx", "lynxes". A '#' divides a
// description into two texts, as for the goblin. Witch, hag and harpy, the rows with gender rule
// 5, have only the female description. The included header declares the array extern; without
// that, a const array would be invisible to other files.
const MonsterType MonsterTablePart0[kMonsterTablePartRows] = {
    // 0
    {"goblin", "!", 'g', 0, 10, 0, 1, 0, 1, 0, "1d6+0", 2, 1, 150, 2,
     kKindHumanoid, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 7, 20, 30,
     "A small, wiry humanoid with a green skin and a mouth full of crooked teeth. Goblins are everywhere, and they are seldom alone.#A goblin in rags, clutching a rusty knife and grinning at you with yellow eyes.", ""},
    // 1
    {"orc", "!", 'o', 0, 11, 1, 2, 2, 1, 1, "1d8+0", 2, 3, 100, 6,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 22, 20, 40,
     "A brutish warrior with a tusked face and a hide like leather. Orcs live for war and plunder and fear only their own chiefs.#An orc in blackened mail, grunting a war song and sharpening a notched scimitar.", ""},
    // 2
    {"fruit bat", "!", 'b', 1, 14, 0, 1, -1, 1, 0, "1d3+0", 0, 1, 100, 6,
     kKindAnimal, kMindIntel0 | kMindTrack20, 130, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 11, 15, 30,
     "A small bat that flutters erratically through the dark, looking for ripe fruit and sometimes biting what it finds instead.", ""},
    // 3
    {"giant rat", "!", 'r', 1, 10, 0, 1, 0, 1, 0, "1d4+0", 1, 1, 100, 6,
     kKindAnimal, kMindIntel0 | kMindTrack45, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 12, 15, 40,
     "A rat the size of a small dog, with matted fur and sharp yellow teeth.#A giant rat with a bald tail, gnawing at something you would rather not look at.", ""},
    // 4
    {"hobgoblin", "!", 'g', 0, 12, 1, 2, 3, 1, 1, "1d8+1", 2, 3, 100, 4,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 22, 20, 35,
     "A larger and more disciplined cousin of the goblin, clad in mismatched armour. Hobgoblins march in patrols and follow orders.", ""},
    // 5
    {"kobold", "!", 'k', 0, 9, 0, 1, 1, 1, 0, "1d6+0", 1, 1, 100, 10,
     kKindHumanoid, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 1, 20, 35,
     "A small doglike humanoid with scaly skin. Kobolds hate gnomes with a fervour nobody remembers the reason for.#A yapping kobold with a spear twice its height and a shield made from a pot lid.", ""},
    // 6
    {"rabid dog", "!", 'C', 1, 11, 0, 2, 0, 1, 1, "1d6+0", 2, 2, 50, 6,
     kKindAnimal, kMindIntel0 | kMindTrack70, 120, 2,
     0, 0, kAttackDisease, 0, 0, 6, 0, 0, 1, 20, 40,
     "A dog with foam dripping from its jaws and a mad look in its eyes. Its bite carries a wasting sickness.", ""},
    // 7
    {"wild cat", "!", 'f', 1, 14, 0, 2, 0, 2, 2, "1d3+0", 1, 2, 100, 6,
     kKindAnimal | kKindFeline, kMindIntel25 | kMindTrack70, 120, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 0, 15, 40,
     "A lean, striped cat that hisses at intruders in its territory. It is not afraid to use its claws.", ""},
    // 8
    {"skeleton", "!", 'z', 0, 10, 2, 3, 0, 1, 1, "1d6+1", 2, 3, 100, 15,
     kKindUndead | kKindHumanoid, kMindIntel0 | kMindTrack45 | kMindFearless, 90, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseSeesInDark, 0, 0, 20, 3, 0, 0,
     "A clattering skeleton held together by foul magic. Whatever it once was, nothing of its mind remains.", ""},
    // 9
    {"giant toad", "!", 'R', 1, 8, 1, 2, 2, 1, 0, "1d5+0", 1, 2, 50, 2,
     kKindAnimal, kMindIntel0 | kMindTrack20, 90, 2,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 0, 15, 15, 50,
     "A warty toad as large as a shield. It sits motionless until something edible hops by.", ""},
    // 10
    {"giant worker ant", "!", 'a', 1, 9, 3, 1, 2, 1, 0, "1d4+0", 1, 2, 50, 4,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack45, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 17, 10, 20,
     "A red ant the length of your arm, busily carrying food back to its hive.", ""},
    // 11
    {"giant warrior ant", "!", 'a', 1, 12, 5, 3, 2, 1, 2, "1d8+1", 1, 4, 50, 12,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack70 | kMindFearless, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 17, 10, 20,
     "A giant ant with huge mandibles that guards its hive to the death.", ""},
    // 12
    {"giant queen ant", "!", 'a', 1, 8, 6, 8, 10, 1, 3, "2d6+0", 2, 8, 10, 13,
     kKindInsect | kKindAnimal, kMindIntel25 | kMindTrack20, 80, 1,
     0, 0, 0, 0, 0, 0, 0, 0, 17, 10, 20,
     "The bloated queen of an ant hive, surrounded by the smell of her brood.", ""},
    // 13
    {"gnoll", "!", 'H', 0, 11, 2, 3, 2, 1, 2, "1d8+0", 2, 4, 100, 6,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 13, 20, 35,
     "A tall humanoid with the head of a hyena, laughing hoarsely as it looks for prey.", ""},
    // 14
    {"kobold shaman", "!", 'k', 0, 10, 0, 2, 2, 1, 0, "1d4+0", 1, 3, 50, 12,
     kKindHumanoid, kMindIntel55 | kMindTrack45 | kMindOpensDoors, 100, 4,
     kSpellMagicMissile | kSpellHealing, SpellPowerWord(3, 4), 0, 0, 0, 0, 0, 10, 1, 20, 35,
     "A kobold wrapped in feathered robes, muttering the few spells its tribe remembers.", ""},
    // 15
    {"hobgoblin archer", "!", 'g', 0, 12, 1, 2, 2, 1, 2, "1d6+0", 2, 4, 50, 14,
     kKindHumanoid | kKindRange6, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, kAttackMissiles, 0, 0, 3, 51, 0, 22, 20, 35,
     "A hobgoblin with a short bow and a quiver of crude arrows. It prefers to fight from a distance.", ""},
    // 16
    {"zombie", "!", 'z', 0, 6, 2, 4, 4, 1, 0, "1d8+0", 2, 3, 100, 8,
     kKindUndead | kKindHumanoid, kMindIntel0 | kMindTrack20 | kMindFearless, 60, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseVulnerableFire, 0, 0, 10, 3, 0, 20,
     "A rotting corpse that shambles towards the living with outstretched hands.", ""},
    // 17
    {"orc warrior", "!", 'o', 0, 13, 3, 4, 4, 1, 3, "1d10+1", 2, 5, 100, 4,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 22, 20, 40,
     "A veteran orc in studded leather, scarred from many raids and eager for another.", ""},
    // 18
    {"giant bat", "!", 'b', 1, 16, 0, 2, 1, 1, 1, "1d6+0", 1, 3, 50, 8,
     kKindAnimal, kMindIntel0 | kMindTrack45, 150, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 11, 15, 30,
     "A bat with a wingspan of two yards, darting in and out of the shadows.", ""},
    // 19
    {"vampire bat", "!", 'b', 0, 17, 1, 3, 2, 1, 2, "1d4+1", 1, 6, 50, 4,
     kKindAnimal, kMindIntel25 | kMindTrack70, 150, 2,
     0, 0, kAttackDrainsLife, 0, kDefenseSeesInDark, 0, 0, 5, 11, 15, 30,
     "A black bat with needle-like fangs that feeds on the blood of larger creatures.", ""},
    // 20
    {"giant queen bee", "!", 'a', 1, 12, 4, 7, 8, 1, 3, "1d8+2", 1, 8, 10, 14,
     kKindInsect | kKindAnimal, kMindIntel25 | kMindTrack45, 90, 1,
     0, 0, kAttackPoison, 0, 0, 4, 3, 0, 17, 10, 20,
     "The queen of a giant beehive, twice as large as her workers and just as venomous.", ""},
    // 21
    {"giant warrior bee", "!", 'a', 1, 15, 2, 3, 2, 1, 3, "1d4+1", 1, 5, 50, 14,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack70 | kMindFearless, 130, 2,
     0, 0, kAttackPoison | kAttackDiesAfterSting, 0, 0, 5, 2, 0, 17, 10, 20,
     "A bee as large as a cat with a barbed sting. It gives its life to defend the hive.", ""},
    // 22
    {"giant worker bee", "!", 'a', 1, 13, 1, 1, 2, 1, 1, "1d3+0", 1, 3, 50, 6,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack45, 120, 2,
     0, 0, kAttackPoison, 0, 0, 6, 1, 0, 17, 10, 20,
     "A buzzing giant bee laden with pollen. It stings when it must.", ""},
    // 23
    {"ogre", "!", 'O', 0, 11, 3, 7, 10, 1, 4, "2d8+2", 4, 8, 100, 6,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 10, 15, 50,
     "A hulking, dim-witted brute three yards tall who smells of old meat and carries a tree-trunk club.", ""},
    // 24
    {"black bear", "!", 'q', 1, 11, 3, 5, 5, 3, 2, "1d6+1", 4, 5, 50, 8,
     kKindAnimal, kMindIntel25 | kMindTrack70, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 2, 15, 60,
     "A shaggy black bear. It would rather eat berries, but it defends itself fiercely.", ""},
    // 25
    {"living tree", "!", 'T', 1, 4, 8, 10, 20, 2, 3, "2d6+0", 8, 5, 0, 2,
     kKindPlant | kKindHeavy | kKindNeverSupporter, kMindIntel25 | kMindUnpushable, 50, 2,
     0, 0, 0, 0, kDefenseVulnerableFire, 0, 0, 30, 3, 10, 0,
     "An old tree whose branches move without any wind. The forest watches through it, and it remembers every axe.", ""},
    // 26
    {"fire beetle", "!", 'a', 1, 12, 5, 2, 2, 1, 1, "2d4+0", 1, 3, 100, 4,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack45, 100, 2,
     0, 0, 0, 0, kDefenseImmuneFire, 0, 0, 0, 17, 15, 40,
     "A beetle the size of a dog whose glands glow a dull red. Its bite burns.", ""},
    // 27
    {"giant centipede", "!", 'c', 1, 11, 2, 2, 1, 1, 1, "1d4+0", 1, 2, 100, 14,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack45, 110, 2,
     0, 0, kAttackPoison, 0, 0, 5, 2, 0, 0, 15, 40,
     "A many-legged yellow horror a yard long with poisonous pincers.", ""},
    // 28
    {"lizard man", "!", 'R', 1, 13, 3, 3, 3, 1, 2, "1d8+0", 2, 4, 50, 2,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseCrossesWater, 0, 0, 0, 0, 20, 40,
     "A scaly humanoid from the swamps, armed with a spear and a crude shield.", ""},
    // 29
    {"cave spider", "!", 'S', 0, 12, 0, 1, 1, 1, 1, "1d4+0", 0, 2, 100, 8,
     kKindSpider | kKindAnimal, kMindIntel0 | kMindTrack70, 120, 2,
     0, 0, kAttackPoison, 0, kDefenseWalksOnWebs, 6, 1, 0, 0, 15, 30,
     "A small dark spider that hunts in swarms through the caves.", ""},
    // 30
    {"ghoul", "!", 'z', 0, 13, 3, 6, 6, 2, 3, "1d6+2", 2, 7, 100, 2,
     kKindUndead | kKindHumanoid, kMindIntel25 | kMindTrack90 | kMindFearless | kMindOpensDoors, 100, 4,
     0, 0, kAttackParalysingTouch, 0, kDefenseImmuneCold | kDefenseSeesInDark, 6, 0, 30, 3, 0, 20,
     "A grey, emaciated corpse-eater with long claws whose touch numbs the limbs.", ""},
    // 31
    {"hill giant", "!", 'P', 0, 12, 5, 12, 20, 2, 6, "2d10+4", 8, 12, 100, 6,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange4, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackMissiles, 0, 0, 5, 53, 10, 10, 15, 60,
     "A giant of the hills, twice as tall as an ogre, who hurls boulders at anything that annoys it.", ""},
    // 32
    {"shadow", "!", 'G', 0, 18, 0, 6, 0, 1, 4, "1d6+0", 2, 9, 50, 8,
     kKindUndead, kMindIntel55 | kMindTrack90 | kMindFearless, 110, 2,
     0, 0, kAttackDrainsStrength, 0,
     kDefensePassesWalls | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseSeesInDark, 4, 0, 40, 3, 0, 0,
     "A patch of living darkness that slides across the walls. Its touch leaves you weak.", ""},
    // 33
    {"hydra", "!", 'M', 1, 12, 6, 12, 15, 5, 5, "1d8+2", 4, 14, 50, 2,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack70, 100, 2,
     0, 0, kAttackFastRegeneration, 0, kDefenseCrossesWater, 2, 0, 10, 0, 5, 60,
     "A great reptile with five snapping heads on long necks. Each wound seems to close as soon as it is made.", ""},
    // 34
    {"troll", "!", 'T', 0, 13, 5, 10, 15, 3, 5, "1d10+3", 4, 12, 100, 2,
     kKindHumanoid | kKindGiant, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackFastRegeneration, 0, kDefenseVulnerableFire | kDefenseSeesInDark, 3, 0, 10, 2, 3, 50,
     "A lanky green giant with rubbery skin and long claws. Trolls heal almost any wound that is not burnt.", ""},
    // 35
    {"lynx", "lynxes", 'f', 1, 16, 1, 3, 3, 2, 3, "1d6+0", 1, 4, 50, 6,
     kKindAnimal | kKindFeline, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 0, 15, 50,
     "A tufted-eared wild cat that stalks its prey silently through the undergrowth.", ""},
    // 36
    {"stone giant", "!", 'P', 1, 13, 8, 14, 25, 2, 7, "3d8+4", 8, 16, 50, 7,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel55 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackMissiles, 0, kDefenseImmunePetrification, 5, 53, 20, 10, 15, 50,
     "A grey-skinned giant who looks as if hewn from rock. It sleeps for years inside the mountains.", ""},
    // 37
    {"fire giant", "!", 'P', 0, 14, 9, 16, 30, 2, 8, "3d10+4", 8, 20, 50, 4,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel55 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackMissiles, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 5, 53, 25, 10, 15, 50,
     "A giant with a flaming red beard and skin like hot coals, who forges weapons in the hearts of volcanoes.", ""},
    // 38
    {"snow giant", "!", 'P', 0, 14, 8, 17, 35, 2, 8, "3d10+5", 8, 22, 50, 15,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel55 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackMissiles, 0, kDefenseImmuneCold | kDefenseVulnerableFire, 5, 53, 25, 10, 15, 50,
     "A white-haired giant of the far north whose breath steams in the cold air.", ""},
    // 39
    {"giant mantis", "giant mantises", 'a', 1, 15, 4, 6, 6, 2, 4, "1d10+0", 2, 8, 50, 10,
     kKindInsect | kKindAnimal | kKindRange3 | kKindBreath1, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneAcid, 5, 0, 0, 0, 15, 40,
     "A green praying mantis as tall as a man. It spits a stream of burning acid before it strikes.", ""},
    // 40
    {"cave bear", "!", 'q', 1, 12, 4, 8, 8, 3, 4, "1d8+2", 4, 7, 50, 6,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 2, 15, 60,
     "A huge brown bear that lives in caves and treats every intruder as a meal.", ""},
    // 41
    {"filth wallower", "!", 'q', 0, 9, 4, 6, 10, 2, 2, "1d6+1", 4, 6, 50, 8,
     kKindAnimal, kMindIntel0 | kMindTrack45, 80, 2,
     0, 0, kAttackDisease, 0, 0, 4, 0, 0, 8, 15, 50,
     "A foul beast that lives in refuse heaps. The stench alone makes your eyes water.", ""},
    // 42
    {"rotting hulk", "!", 'q', 0, 8, 5, 9, 15, 2, 3, "1d10+1", 4, 9, 25, 8,
     kKindAnimal, kMindIntel0 | kMindTrack20, 80, 2,
     0, 0, kAttackDisease, 0, 0, 3, 0, 0, 19, 20, 50,
     "A bloated beast half eaten by the mould that lives in its fur. Pieces of it fall off as it walks.", ""},
    // 43
    {"giant spider", "!", 'S', 0, 13, 3, 5, 5, 1, 3, "1d8+1", 2, 7, 50, 8,
     kKindSpider | kKindAnimal, kMindIntel25 | kMindTrack90, 110, 2,
     0, 0, kAttackPoison | kAttackSpinsWebs, 0, kDefenseWalksOnWebs, 5, 4, 0, 0, 15, 30,
     "A hairy black spider as large as a pony that spins thick webs across the passages.", ""},
    // 44
    {"planar puma", "!", 'f', 1, 22, 4, 10, 10, 3, 7, "1d8+3", 2, 15, 25, 13,
     kKindAnimal | kKindFeline, kMindIntel55 | kMindTrack90, 130, 2,
     0, 0, kAttackBlinks, 0, kDefenseSeesInvisible | kDefenseSeesInDark, 6, 0, 30, 2, 15, 40,
     "A great cat with a coat that shimmers as if only half of it were in this world. It steps through space to reach its prey.", ""},
    // 45
    {"doppelganger", "!", '@', 0, 15, 3, 8, 8, 1, 5, "1d10+2", 2, 14, 25, 7,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, kAttackChangesShape, kAbilityGrows, 0, 6, 0, 30, 7, 15, 40,
     "A creature that wears your own face, copying every movement you make. It is never quite right about the eyes.", ""},
    // 46
    {"dwarf", "dwarves", 'h', 2, 13, 4, 4, 6, 1, 3, "1d8+1", 2, 4, 0, 4,
     kKindHumanoid | kKindNeverSupporter, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 15, 7, 15, 40,
     "A stout, bearded dwarf of the town, with a pick-axe always close at hand.", "A stout dwarf woman with braided hair, as strong as any miner of her clan."},
    // 47
    {"cyclops", "cyclopes", 'P', 0, 12, 6, 15, 30, 1, 7, "3d10+5", 8, 18, 25, 6,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindRange5, kMindIntel25 | kMindTrack45 | kMindBreaksDoors, 100, 0,
     0, 0, kAttackMissiles, 0, 0, 4, 53, 15, 10, 15, 50,
     "A one-eyed giant herdsman with a temper as great as his strength. He throws rocks with terrible aim and terrible force.", ""},
    // 48
    {"rock grub", "!", 'w', 1, 8, 10, 4, 6, 1, 1, "1d6+0", 1, 6, 50, 7,
     kKindAnimal, kMindIntel0 | kMindTrack20, 60, 2,
     0, 0, kAttackDigs, 0, kDefenseImmunePetrification, 4, 0, 0, 19, 20, 40,
     "A fat grey grub that chews its way through solid stone. Its body is heavy with rock dust.", ""},
    // 49
    {"gargoyle", "!", 'g', 0, 16, 10, 8, 10, 3, 4, "1d6+2", 2, 11, 50, 8,
     kKindDemon, kMindIntel55 | kMindTrack70 | kMindWaitsWhenIdle, 110, 2,
     0, 0, 0, 0, kDefenseImmunePetrification | kDefenseSeesInDark, 0, 0, 25, 0, 20, 30,
     "A winged creature of living stone that sits still as a statue until its prey comes close.", ""},
    // 50
    {"ghost", "!", 'G', 0, 20, 0, 10, 5, 1, 5, "1d8+0", 2, 12, 50, 15,
     kKindUndead | kKindNeverSupporter, kMindIntel55 | kMindTrack90 | kMindFearless, 100, 2,
     0, 0, kAttackAgeingTouch, 0,
     kDefensePassesWalls | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseImmunePetrification, 4, 0, 50, 3, 0, 0,
     "The pale, translucent shape of someone who died in despair. Its cold touch steals years from your life.", ""},
    // 51
    {"ent", "!", 'T', 2, 10, 12, 18, 40, 2, 8, "3d8+3", 8, 18, 25, 10,
     kKindPlant | kKindGiant | kKindHeavy, kMindIntel75 | kMindTrack45 | kMindBreaksDoors | kMindUnpushable, 80, 4,
     0, 0, 0, 0, kDefenseVulnerableFire, 0, 0, 40, 3, 10, 40,
     "A shepherd of the trees, tall and slow, with bark for skin and a voice like creaking wood.", ""},
    // 52
    {"man-eater", "!", 'O', 0, 12, 4, 9, 15, 2, 5, "2d8+3", 4, 11, 50, 12,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel25 | kMindTrack90 | kMindBreaksDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 0, 10, 15, 50,
     "An ogre with a taste for human flesh, wearing a necklace of bones from its last meals.", ""},
    // 53
    {"flesh golem", "!", 'X', 1, 8, 5, 10, 20, 2, 4, "2d6+2", 4, 10, 25, 12,
     kKindConstruct, kMindIntel0 | kMindTrack45 | kMindFearless, 90, 2,
     0, 0, 0, 0, kDefenseImmuneElectricity, 0, 0, 30, 3, 0, 0,
     "A hulking figure stitched together from the bodies of the dead and brought to life by lightning.", ""},
    // 54
    {"clay golem", "!", 'X', 1, 9, 8, 12, 25, 1, 5, "3d8+0", 4, 13, 25, 6,
     kKindConstruct | kKindHeavy, kMindIntel0 | kMindTrack45 | kMindFearless, 80, 2,
     0, 0, 0, 0, kDefenseImmuneElectricity | kDefenseImmunePetrification, 0, 0, 40, 3, 0, 0,
     "A clumsy figure of baked clay with sacred words written on its brow.", ""},
    // 55
    {"stone golem", "!", 'X', 1, 8, 14, 16, 40, 1, 7, "3d10+0", 8, 17, 25, 7,
     kKindConstruct | kKindHeavy, kMindIntel0 | kMindTrack45 | kMindFearless, 70, 2,
     0, 0, 0, 0, kDefenseImmuneElectricity | kDefenseImmunePetrification | kDefenseImmuneFire, 0, 0, 50, 3, 0, 0,
     "A massive statue that walks. It guards what its maker told it to guard, forever.", ""},
    // 56
    {"brass golem", "!", 'X', 1, 10, 16, 20, 50, 2, 9, "3d8+3", 8, 24, 25, 14,
     kKindConstruct | kKindHeavy | kKindRange4 | kKindBreath3, kMindIntel0 | kMindTrack45 | kMindFearless, 90, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseImmunePetrification, 6, 0, 50, 3, 0, 0,
     "A gleaming golem of brass with a furnace in its chest. Flames roar from its open mouth.", ""},
    // 57
    {"royal guard", "!", '@', 2, 14, 6, 8, 20, 2, 6, "1d10+3", 2, 10, 0, 9,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 30, 7, 15, 60,
     "A guard of the royal treasury in polished mail, sworn to let no thief escape.", ""},
    // 58
    {"warden of the stairs", "wardens of the stairs", 'X', 1, 18, 15, 25, 80, 2, 12, "3d8+6", 4, 20, 0, 11,
     kKindConstruct | kKindHeavy | kKindNeverSupporter, kMindIntel25 | kMindTrack70 | kMindFearless | kMindWaitsWhenIdle, 100, 2,
     0, 0, 0, 0, kDefenseSeesInvisible | kDefenseImmunePetrification, 0, 0, 60, 3, 5, 0,
     "A towering armoured figure set to guard the way down. It has waited here longer than anyone can remember.", ""},
    // 59
    {"djinni", "djinn", '&', 1, 22, 8, 20, 40, 2, 10, "2d10+4", 4, 25, 0, 11,
     kKindElemental | kKindNeverSupporter, kMindIntel100 | kMindTrack90, 120, 0,
     kSpellInvisibility | kSpellLightning, SpellPowerWord(20, 8), kAttackBlinks, 0, kDefenseSeesInvisible, 5, 0, 80, 10, 10, 0,
     "A mighty spirit of the air, its lower body a whirling cloud. It does not love those who bind it.", ""},
    // 60
    {"gorgon", "!", 'q', 0, 16, 12, 18, 30, 2, 9, "2d8+4", 4, 25, 10, 8,
     kKindAnimal | kKindHeavy | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack70, 100, 2,
     0, 0, kAttackBreath, 0, kDefenseImmunePetrification, 5, 0, 40, 14, 15, 30,
     "A bull of iron-grey scales whose breath turns living flesh to stone.", ""},
    // 61
    {"griffon", "!", 'H', 1, 16, 4, 8, 8, 2, 5, "1d10+2", 4, 10, 50, 6,
     kKindAnimal, kMindIntel25 | kMindTrack90, 130, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 6, 15, 50,
     "A beast with the body of a lion and the head and wings of an eagle.", ""},
    // 62
    {"lesser demon", "!", '&', 0, 16, 6, 10, 10, 2, 6, "1d10+3", 2, 15, 50, 4,
     kKindDemon, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 0, 40, 6, 10, 30,
     "A horned, red-skinned fiend of the lower planes, cruel and cunning.", ""},
    // 63
    {"fire demon", "!", '&', 0, 18, 8, 14, 20, 2, 8, "2d8+3", 4, 21, 25, 12,
     kKindDemon | kKindRange4 | kKindBreath2, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseVulnerableCold | kDefenseWorthOneStep, 5, 0, 50, 10, 10, 30,
     "A demon wreathed in flames that leaves scorched footprints wherever it walks.", ""},
    // 64
    {"greater demon", "!", '&', 0, 22, 12, 22, 50, 3, 12, "3d8+5", 8, 28, 10, 4,
     kKindDemon | kKindHeavy | kKindRange5 | kKindBreath3, kMindIntel75 | kMindTrack98 | kMindBreaksDoors, 120, 0,
     kSpellMagicBlast | kSpellDarkness, SpellPowerWord(20, 6), kAttackBreath, 0,
     kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 5, 0, 70, 10, 8, 30,
     "A towering demon with bat wings and a whip of fire, a servant of the god of chaos.", ""},
    // 65
    {"witch", "!", '@', 0, 11, 1, 4, 4, 1, 1, "1d4+0", 2, 8, 50, 5,
     kKindHumanoid, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 100, 5,
     kSpellCurse | kSpellWeakness | kSpellMagicMissile, SpellPowerWord(8, 5), 0, 0, 0, 0, 0, 40, 6, 20, 30,
     "", "A bent old woman in a black shawl who mutters curses under her breath."},
    // 66
    {"hag", "!", '@', 0, 13, 3, 8, 8, 2, 4, "1d6+2", 2, 14, 25, 8,
     kKindHumanoid, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 100, 5,
     kSpellCurse | kSpellWeakness | kSpellFrostBolt | kSpellInvisibility, SpellPowerWord(14, 6), 0, 0, kDefenseSeesInvisible, 0, 0, 50, 6, 20, 30,
     "", "A hideous witch with iron teeth, said to brew her potions from the children of careless villages."},
    // 67
    {"black hurthling", "!", 'h', 0, 16, 1, 3, 3, 1, 3, "1d6+0", 1, 5, 50, 8,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 110, 4,
     0, 0, kAttackThief, 0, 0, 4, 30, 10, 7, 20, 40,
     "A hurthling gone to the bad, with a dark cloak and nimble fingers that find their way into every purse.", ""},
    // 68
    {"harpy", "harpies", 'H', 0, 15, 1, 4, 2, 2, 3, "1d4+0", 2, 6, 50, 6,
     kKindHumanoid | kKindAnimal, kMindIntel25 | kMindTrack70, 120, 5,
     0, 0, kAttackCharmingSong, 0, 0, 4, 0, 10, 23, 20, 40,
     "", "A foul bird with the face and breast of a woman. Her song lulls travellers to sleep."},
    // 69
    {"hell hound", "!", 'C', 0, 18, 6, 10, 10, 1, 7, "2d6+2", 2, 18, 50, 4,
     kKindAnimal | kKindDemon | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack98, 130, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold | kDefenseSeesInDark, 5, 0, 40, 1, 10, 40,
     "A huge black dog with burning red eyes. Smoke curls from its jaws.", ""},
    // 70
    {"royal griffon", "!", 'H', 1, 19, 6, 12, 12, 3, 7, "1d10+3", 4, 16, 25, 14,
     kKindAnimal, kMindIntel55 | kMindTrack90, 140, 2,
     0, 0, 0, 0, 0, 0, 0, 20, 6, 15, 50,
     "A golden griffon of noble bearing, the mount of kings in the old stories.", ""},
    // 71
    {"homunculus", "homunculi", 'i', 0, 12, 1, 2, 2, 1, 1, "1d3+0", 0, 3, 50, 2,
     kKindConstruct | kKindHumanoid, kMindIntel55 | kMindTrack45, 110, 2,
     0, 0, kAttackSleepingTouch, 0, 0, 4, 0, 20, 12, 0, 40,
     "A tiny man-like creature grown in a wizard's flask. Its bite makes you drowsy.", ""},
    // 72
    {"imp", "!", 'i', 0, 16, 2, 3, 3, 1, 3, "1d4+0", 0, 4, 50, 12,
     kKindDemon, kMindIntel55 | kMindTrack70, 120, 2,
     0, 0, kAttackPoison | kAttackBlinks, 0, kDefenseImmuneFire | kDefenseSeesInvisible, 6, 2, 20, 11, 10, 40,
     "A little red devil with a barbed tail, giggling as it pokes at you.", ""},
    // 73
    {"quasit", "!", 'i', 0, 17, 3, 5, 5, 2, 4, "1d4+1", 0, 6, 50, 2,
     kKindDemon, kMindIntel55 | kMindTrack70, 120, 2,
     0, 0, kAttackPoison | kAttackBlinks | kAttackDisease, 0, kDefenseImmuneFire | kDefenseSeesInvisible, 6, 3, 25, 11, 10, 40,
     "A small green demon with claws that drip with filth.", ""},
    // 74
    {"invisible stalker", "!", 'E', 1, 20, 4, 12, 10, 2, 7, "1d10+3", 2, 15, 25, 15,
     kKindElemental, kMindIntel55 | kMindTrack100, 130, 2,
     0, 0, 0, 0, kDefenseSeesInvisible, 0, 0, 40, 19, 10, 30,
     "You cannot see it, only hear the rush of air as it strikes.", ""},
    // 75
    {"jackal", "!", 'C', 1, 11, 0, 1, 1, 1, 0, "1d3+0", 1, 1, 100, 6,
     kKindAnimal, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 18, 15, 40,
     "A thin yellow dog of the wastes that hunts in packs and yelps at the moon.", ""},
    // 76
    {"fairy", "fairies", 'y', 1, 20, 0, 2, 2, 1, 2, "1d2+0", 0, 5, 50, 17,
     kKindHumanoid, kMindIntel75 | kMindTrack70, 140, 4,
     kSpellInvisibility, SpellPowerWord(4, 3), kAttackBlinks, 0, kDefenseSeesInvisible, 5, 0, 40, 23, 10, 30,
     "A tiny winged person glittering in every colour of the rainbow. Fairies love gold and mischief.", ""},
    // 77
    {"giant lizard", "!", 'R', 1, 10, 2, 2, 2, 1, 1, "1d6+0", 1, 3, 100, 2,
     kKindAnimal, kMindIntel0 | kMindTrack45, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 50,
     "A green lizard as long as a man, basking on warm stones.", ""},
    // 78
    {"crested lizard", "!", 'R', 1, 12, 3, 3, 3, 1, 2, "1d8+0", 1, 5, 50, 3,
     kKindAnimal, kMindIntel25 | kMindTrack45, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 0, 15, 50,
     "A lizard with a bright blue crest that it raises when it is angry, which is often.", ""},
    // 79
    {"fire lizard", "!", 'R', 1, 13, 4, 5, 5, 1, 3, "1d8+1", 1, 9, 50, 12,
     kKindAnimal | kKindRange3 | kKindBreath1, kMindIntel25 | kMindTrack45, 110, 2,
     0, 0, kAttackBreath, 0, kDefenseImmuneFire | kDefenseVulnerableCold, 5, 0, 10, 0, 15, 50,
     "A small red lizard that lives among hot ashes and spits gouts of flame.", ""},
    // 80
    {"rat", "!", 'r', 1, 8, 0, 1, -1, 1, 0, "1d3+0", 0, 1, 100, 8,
     kKindAnimal, kMindIntel0 | kMindTrack45, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 12, 15, 40,
     "An ordinary brown rat, bold from living among rubbish and the dead.#A sleek black rat that watches you with beady eyes before it darts for your ankles.", ""},
    // 81
    {"wererat", "!", 'r', 0, 13, 2, 5, 5, 1, 3, "1d6+1", 2, 6, 50, 7,
     kKindHumanoid | kKindAnimal, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, kAttackSummons | kAttackDisease, 0, 0, 5, 4, 20, 12, 10, 40,
     "A man with the head of a rat and a cloud of vermin at his heels.", ""},
    // 82
    {"werejackal", "!", 'C', 0, 14, 2, 6, 6, 2, 3, "1d6+1", 2, 8, 50, 14,
     kKindHumanoid | kKindAnimal, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, kAttackSummons | kAttackCharmingSong, 0, 0, 5, 4, 20, 13, 10, 40,
     "A lean man with a jackal's head who howls a lulling song and calls his pack to the feast.", ""},
    // 83
    {"minotaur", "!", 'H', 0, 14, 6, 12, 20, 2, 8, "2d8+4", 4, 14, 50, 6,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel25 | kMindTrack100 | kMindBreaksDoors, 110, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 14, 15, 60,
     "A huge man with the head of a bull, who never loses his way in a labyrinth.", ""},
    // 84
    {"shopkeeper", "!", '@', 1, 10, 10, 30, 100, 3, 20, "3d6+18", 2, 15, 0, 15,
     kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack100 | kMindOpensDoors | kMindFearless | kMindUnpushable, 140, 4,
     0, 0, 0, 0, kDefenseWorthOneStepPlusFive | kDefenseSeesInvisible, 0, 0, 96, 7, 3, 0,
     "A merchant who has seen every trick a thief can play, and who keeps a heavy blade under the counter.", ""},
    // 85
    {"thug", "!", '@', 0, 12, 3, 4, 6, 1, 3, "1d8+2", 2, 5, 25, 8,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 7, 20, 40,
     "A broad-shouldered ruffian with a cudgel and a broken nose. He makes a living from other people's purses.", ""},
    // 86
    {"silver wolf", "silver wolves", 'C', 1, 14, 2, 5, 5, 1, 3, "1d8+1", 2, 6, 50, 15,
     kKindAnimal, kMindIntel25 | kMindTrack98, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 10, 13, 15, 50,
     "A wolf with a shining silver coat, loyal to its pack and to those it accepts.", ""},
    // 87
    {"somnolent sloth", "!", 'q', 1, 8, 2, 3, 6, 1, 0, "1d4+0", 1, 3, 25, 6,
     kKindAnimal, kMindIntel25 | kMindTrack20, 60, 2,
     0, 0, kAttackSleepingTouch, 0, 0, 3, 0, 10, 19, 20, 50,
     "A slow, gentle beast that seems to spend its whole life yawning. Whoever touches it yawns too.", ""},
    // 88
    {"fairy dragon", "!", 'd', 1, 18, 3, 5, 5, 1, 3, "1d6+0", 1, 7, 25, 17,
     kKindDragon | kKindRange3 | kKindBreath1, kMindIntel75 | kMindTrack70, 130, 4,
     kSpellInvisibility, SpellPowerWord(4, 3), kAttackBreath | kAttackCharmingSong, 0, kDefenseSeesInvisible, 5, 0, 40, 23, 10, 40,
     "A small dragon no larger than a cat, with butterfly wings and a bewildering song.", ""},
    // 89
    {"giant raccoon", "!", 'q', 1, 12, 1, 2, 2, 1, 1, "1d4+0", 1, 2, 50, 7,
     kKindAnimal, kMindIntel55 | kMindTrack70, 110, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 2, 15, 50,
     "A masked raccoon as big as a dog, clever with its paws and forever hungry.", ""},
    // 90
    {"dog", "!", 'C', 1, 11, 1, 2, 2, 1, 1, "1d6+0", 1, 1, 50, 6,
     kKindAnimal, kMindIntel25 | kMindTrack90, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 1, 15, 50,
     "A big, friendly-looking dog. It wags its tail when it is not biting.", ""},
    // 91
    {"warg", "!", 'C', 0, 14, 2, 5, 5, 1, 4, "1d8+2", 2, 6, 50, 8,
     kKindAnimal, kMindIntel25 | kMindTrack98, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 13, 15, 50,
     "A wolf the size of a pony with an evil intelligence in its eyes. Wargs run with wolves and orcs alike.", ""},
    // 92
    {"black widow", "!", 'S', 0, 14, 2, 3, 3, 1, 3, "1d4+0", 0, 5, 50, 8,
     kKindSpider | kKindAnimal, kMindIntel25 | kMindTrack70, 110, 2,
     0, 0, kAttackPoison | kAttackSpinsWebs, 0, kDefenseWalksOnWebs, 4, 5, 0, 0, 15, 30,
     "A glossy black spider with a red mark on its belly. Its venom is among the strongest of the deep.", ""},
    // 93
    {"many-eyed roarer", "!", 'e', 0, 16, 10, 20, 40, 2, 10, "3d6+4", 8, 20, 10, 5,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack70 | kMindWaitsWhenIdle, 90, 2,
     0, 0, 0, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 8, 0, 40, 10, 10, 0,
     "A dreadful mound of flesh covered in staring eyes. Its snorting roars echo through the tunnels, and its gaze freezes the limbs.", ""},
    // 94
    {"water elemental", "!", 'E', 1, 14, 8, 14, 20, 2, 7, "2d8+2", 4, 14, 25, 9,
     kKindElemental | kKindRange4 | kKindBreath2, kMindIntel25 | kMindTrack45 | kMindFearless, 90, 2,
     0, 0, kAttackBreath, 0, kDefenseCrossesWater | kDefenseImmuneFire | kDefenseImmunePetrification, 5, 0, 50, 19, 5, 0,
     "A towering wave in the shape of a man, crashing forward with the force of the sea.", ""},
    // 95
    {"dwarven guard", "!", 'h', 2, 16, 8, 10, 20, 2, 8, "1d10+4", 2, 10, 0, 9,
     kKindHumanoid | kKindNeverSupporter, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 30, 22, 15, 40,
     "A dwarf in heavy mail with a great axe, keeping the peace of the dwarven town.", ""},
    // 96
    {"dwarven miner", "!", 'h', 2, 12, 4, 4, 6, 1, 3, "1d8+1", 2, 4, 0, 6,
     kKindHumanoid | kKindNeverSupporter, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 15, 7, 15, 40,
     "A dusty dwarf with a lamp on his cap, on his way to or from the mines.", "A dusty dwarf woman with a lamp on her cap and a pick over her shoulder."},
    // 97
    {"dwarven artisan", "!", 'h', 2, 11, 3, 4, 4, 1, 2, "1d6+1", 2, 4, 0, 14,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 15, 7, 15, 40,
     "A dwarf with a leather apron and clever, scarred hands, proud of the work of the clan.", ""},
    // 98
    {"dwarf child", "dwarf children", 'h', 2, 9, 1, 1, 2, 1, 0, "1d2+0", 1, 1, 0, 14,
     kKindHumanoid | kKindNeverSupporter, kMindIntel25 | kMindTrack45 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseInnocent | kDefenseSeesInDark, 0, 0, 0, 6, 15, 30,
     "A small dwarf child with a toy hammer, already growing the first wisps of a beard.", "A small dwarf girl with braids who stares at you curiously."},
    // 99
    {"priest", "!", '@', 1, 14, 4, 12, 20, 1, 5, "1d8+2", 2, 15, 0, 15,
     kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack70 | kMindOpensDoors, 100, 4,
     kSpellHealing | kSpellFullHealing | kSpellLightning, SpellPowerWord(20, 6), 0, 0, kDefenseSeesInvisible | kDefenseInnocent, 0, 0, 70, 7, 10, 40,
     "A priest of the temple in long robes, who serves the altar of your own people.", ""},
    // 100
    {"dwarf elder", "!", 'h', 2, 15, 6, 15, 30, 2, 8, "1d10+3", 2, 20, 0, 15,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack90 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInDark, 0, 0, 50, 7, 10, 40,
     "The elder of the dwarven town, white of beard and sharp of eye. Little happens here without his knowledge.", ""},
    // 101
    {"dwarven weaponmaster", "!", 'h', 2, 22, 10, 20, 60, 3, 15, "1d12+5", 2, 25, 0, 12,
     kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindOpensDoors | kMindFearless, 110, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInDark, 0, 0, 50, 22, 10, 0,
     "A broad dwarf covered in old scars who runs the training hall. He can teach a body to be stronger, for a price.", ""},
    // 102
    {"dwarf mystic", "!", 'h', 2, 14, 2, 12, 20, 1, 4, "1d6+0", 2, 15, 0, 13,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack45 | kMindNeverMoves, 100, 0,
     kSpellInvisibility | kSpellFullHealing, SpellPowerWord(20, 5), 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInvisible, 0, 0, 90, 3, 10, 0,
     "A dwarf with milky eyes sitting in a cell without a door. He sees things that have not yet happened.", ""},
    // 103
    {"war rabbit", "!", 'r', 0, 14, 1, 1, 1, 1, 2, "1d4+0", 0, 2, 25, 15,
     kKindAnimal, kMindIntel25 | kMindTrack70 | kMindFearless, 120, 2,
     0, 0, kAttackBreeds, 0, 0, 0, 10, 0, 11, 15, 40,
     "A white rabbit with long teeth and a mad glint in its eyes. Where there is one, there will soon be many.", ""},
};

}  // namespace varn
