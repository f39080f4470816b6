// Monster types 312..415. Row layout and the colour and cry numbers as in
// monster_table_0.cpp.
#include "data/monster_table.h"

namespace varn {

namespace {

// The kind bits that most named people and townsfolk here share. The bits are joined with OR, so a
// row can add to them, as 366 does with kPerson | kKindChaos, but cannot take one away. A humanoid
// that should lack kKindNeverSupporter therefore has to name its bits itself, as 313 and 380 do.
// Rows 364, 374, 382 and 397 spell out the same two bits by hand, so an edit to this constant does
// not reach them. The unnamed namespace keeps the name local to this file, so such a change
// touches only the rows below.
constexpr uint32_t kPerson = kKindHumanoid | kKindNeverSupporter;
// Only row 321 takes its mind from this constant. The other kPerson rows write out their own mind
// bits, because their intelligence, tracking or extra traits differ: 316, for example, has
// kMindIntel100, kMindTrack90 and kMindUnpushable. Changing the value here thus alters the village
// carpenter and nobody else. Row 313 lists the same three bits itself and would keep the old ones.
// Before using the constant in another row, check that all three bits fit, since OR offers no way
// to drop one.
constexpr uint32_t kPersonMind = kMindIntel75 | kMindTrack70 | kMindOpensDoors;
// Shared by the minotaur rows 407 to 413, so a bit added here reaches all seven. Rows 410 and 413
// add kKindNeverSupporter on top; the other five use the value as it is. That extra bit stays out
// of the constant because putting it here would also give it to the ordinary minotaurs, such as
// 407 and 408. The troll chieftain (341) and the ogre warlord (391) have the same three bits
// written out by hand, and do not follow a change made here.
constexpr uint32_t kMinotaurKind = kKindHumanoid | kKindGiant | kKindHeavy;
// The mind of the plain minotaurs. Rows 407 and 408 use it unchanged, while 409, 410 and 412 add
// kMindFearless. Rows 411 and 413 are cleverer and list their bits in full with kMindIntel75:
// writing kMinotaurMind | kMindIntel75 would leave kMindIntel25 set as well, whereas each row of
// the table names a single kMindIntel level. Because those two rows bypass the constant, a change
// to the tracking or door bits meant for every minotaur has to be made here and again in 411 and
// 413.
constexpr uint32_t kMinotaurMind = kMindIntel25 | kMindTrack100 | kMindBreaksDoors;
// Used unchanged by the four vortices, 398 to 401, the only rows in this table with
// kKindElemental. What sets the four apart is held in their own rows, mainly in the defence bits:
// each is immune to its own element and to petrification, and the fire and cold ones are also
// vulnerable to each other's element, while the lightning and acid ones have no such weakness. A
// bit belonging to just one vortex should go in its row, since anything added here applies to all
// four.
constexpr uint32_t kVortexKind = kKindElemental | kKindNeverSupporter;
// Goes with kVortexKind in rows 398 to 401, which all take it without additions. It has neither
// kMindOpensDoors nor kMindBreaksDoors, so adding a door bit here would change the four vortices
// together. The acid golem (390) has the same three bits written out in its own row and is not
// affected by edits here. To give one vortex a different intelligence or tracking level, write its
// bits out in full, because OR would keep the level set here beside the new one.
constexpr uint32_t kVortexMind = kMindIntel0 | kMindTrack45 | kMindFearless;

}  // namespace

// A row does not store its type number, so its place in the array is what ties it to one: row i
// holds type 312 + i, and the god of chaos, 373, sits at index 61. Inserting, removing or swapping
// rows renumbers the types after that point; the number comments do not enforce anything. There
// are 104 rows here, 312 to 415. Too many for kMonsterTablePartRows fails to compile, but too few
// leaves zeroed rows at the end without an error. Values are matched to fields by position, so
// keep every zero placeholder.
const MonsterType MonsterTablePart3[kMonsterTablePartRows] = {
    // 312
    {"beggar", "!", '@', 1, 9, 0, 2, 2, 1, 0, "1d3+0", 2, 2, 0, 8,
     kPerson, kMindIntel55 | kMindTrack45 | kMindOpensDoors, 90, 4,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 0, 8, 15, 30,
     "A ragged beggar with a wooden bowl, who blesses everyone who gives and curses everyone who does not.", ""},
    // 313
    {"pickpocket", "!", '@', 0, 16, 1, 3, 3, 1, 2, "1d4+0", 2, 4, 25, 8,
     kKindHumanoid, kMindIntel75 | kMindTrack70 | kMindOpensDoors, 120, 4,
     0, 0, kAttackThief | kAttackBlinks, 0, 0, 6, 30, 10, 7, 15, 40,
     "A nimble young thief who brushes past you in a crowd and is gone, together with your purse.", ""},
    // 314
    {"racketeer", "!", '@', 0, 14, 3, 6, 8, 1, 4, "1d8+2", 2, 8, 25, 4,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 10, 7, 15, 40,
     "A thug in a good coat who sells protection from himself.", ""},
    // 315
    {"assassin", "!", '@', 0, 24, 4, 12, 15, 2, 9, "1d8+4", 2, 16, 25, 8,
     kKindHumanoid | kKindRange6, kMindIntel90 | kMindTrack98 | kMindOpensDoors, 130, 4,
     kSpellInvisibility, SpellPowerWord(10, 3), kAttackPoison | kAttackPiercesArmour, 0, kDefenseSeesInDark, 4, 5, 30, 7, 15, 40,
     "A silent killer in black who is paid well never to miss.", ""},
    // 316
    {"mafia boss", "mafia bosses", '@', 0, 20, 6, 20, 60, 2, 8, "1d10+4", 2, 25, 0, 15,
     kPerson, kMindIntel100 | kMindTrack90 | kMindOpensDoors | kMindUnpushable, 110, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseSeesInvisible, 0, 0, 50, 7, 10, 0,
     "A fat man in a silk coat with rings on every finger who runs the underworld of the hidden city.", ""},
    // 317
    {"half-orc bouncer", "!", 'o', 0, 16, 6, 14, 30, 2, 8, "1d12+4", 2, 14, 0, 6,
     kPerson, kMindIntel25 | kMindTrack90 | kMindOpensDoors | kMindUnpushable, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 22, 10, 0,
     "A slab of muscle with a shaved head and tusks, who stands beside the boss and cracks his knuckles.", ""},
    // 318
    {"thieves' leader", "!", '@', 0, 26, 5, 20, 40, 2, 10, "1d10+4", 2, 22, 0, 8,
     kPerson, kMindIntel100 | kMindTrack98 | kMindOpensDoors, 130, 0,
     kSpellInvisibility, SpellPowerWord(15, 4), kAttackThief | kAttackBlinks, 0, kDefenseUnique | kDefenseSeesInDark, 5, 60, 50, 7, 10, 0,
     "The head of the thieves' guild, a smiling man in grey whose hands are never where you look.", ""},
    // 319
    {"sheriff", "!", '@', 2, 24, 10, 22, 60, 2, 12, "1d12+5", 2, 25, 0, 14,
     kPerson, kMindIntel90 | kMindTrack98 | kMindOpensDoors | kMindFearless, 120, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInvisible, 0, 0, 50, 22, 8, 0,
     "The sheriff of the village with a silver star on his chest and a list of outlaws in his pocket.", ""},
    // 320
    {"bard", "!", '@', 1, 30, 6, 25, 80, 2, 10, "1d8+4", 2, 30, 0, 13,
     kPerson, kMindIntel100 | kMindTrack90 | kMindOpensDoors, 130, 0,
     kSpellInvisibility | kSpellFullHealing | kSpellTeleportOther, SpellPowerWord(30, 8), kAttackBlinks, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseInnocent, 6, 0, 150, 23, 5, 0,
     "A wandering musician of the forest with a battered lute and eyes older than the trees. Nobody knows where he sleeps.", ""},
    // 321
    {"village carpenter", "!", '@', 2, 12, 2, 8, 20, 1, 4, "1d8+2", 2, 10, 0, 6,
     kPerson, kPersonMind, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent, 0, 0, 20, 7, 15, 0,
     "A broad, cheerful carpenter with sawdust in his beard, who knows how to build a bridge over anything.", ""},
    // 322
    {"goblin shaman", "!", 'g', 0, 11, 0, 2, 3, 1, 0, "1d4+0", 2, 4, 50, 13,
     kKindHumanoid, kMindIntel55 | kMindTrack45 | kMindOpensDoors, 100, 4,
     kSpellMagicMissile | kSpellDarkness, SpellPowerWord(4, 4), 0, 0, 0, 0, 0, 10, 7, 20, 30,
     "A goblin with bones in its hair and a smoking pot of herbs, who curses its enemies with crude magic.", ""},
    // 323
    {"goblin archer", "!", 'g', 0, 12, 1, 2, 2, 1, 2, "1d6+0", 2, 3, 50, 2,
     kKindHumanoid | kKindRange5, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, kAttackMissiles, 0, 0, 3, 51, 0, 7, 20, 30,
     "A goblin with a crooked short bow who shoots from behind its friends.", ""},
    // 324
    {"goblin warlord", "!", 'g', 0, 15, 4, 8, 10, 2, 5, "1d10+2", 2, 9, 25, 12,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 22, 15, 35,
     "A goblin of unusual size and cunning who has united several tribes under his banner.", ""},
    // 325
    {"mad doctor", "!", '@', 0, 16, 2, 14, 30, 1, 6, "1d8+3", 2, 18, 0, 15,
     kPerson, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 100, 0,
     kSpellHealing | kSpellWeakness, SpellPowerWord(15, 4), kAttackPoison, 0, kDefenseUnique, 4, 6, 40, 6, 10, 0,
     "A twitching surgeon in a bloody apron who performs operations nobody sane would allow.", ""},
    // 326
    {"cloaked ratling", "!", 'r', 1, 18, 2, 8, 20, 1, 4, "1d6+2", 1, 10, 0, 8,
     kPerson, kMindIntel90 | kMindTrack90 | kMindOpensDoors, 120, 0,
     0, 0, kAttackBlinks, 0, kDefenseUnique | kDefenseSeesInDark, 5, 0, 40, 12, 10, 0,
     "A ratling wrapped in a long dark cloak, jingling with keys of every shape.", ""},
    // 327
    {"jackal demon", "!", '&', 0, 20, 8, 14, 20, 2, 8, "1d10+3", 2, 14, 0, 14,
     kKindDemon, kMindIntel55 | kMindTrack98 | kMindOpensDoors, 120, 2,
     kSpellDarkness | kSpellCurse, SpellPowerWord(12, 5), 0, 0, kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseWorthOneStep, 0, 0, 50, 18, 8, 0,
     "A tall demon with a jackal's head and golden ornaments, once worshipped by the builders of the pyramid.", ""},
    // 328
    {"mummy king", "!", 'z', 0, 28, 14, 32, 150, 3, 14, "2d10+6", 2, 30, 0, 14,
     kKindUndead | kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack98 | kMindFearless | kMindOpensDoors, 110, 0,
     kSpellCurse | kSpellMagicBlast | kSpellFullHealing | kSpellDarkness, SpellPowerWord(28, 8), kAttackDisease, 0,
     kDefenseUnique | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 120, 3, 0, 0,
     "The ancient king of the pyramid in a golden mask, who has waited for thieves for three thousand years.", ""},
    // 329
    {"sand jackal", "!", 'C', 1, 12, 1, 2, 2, 1, 1, "1d4+0", 1, 4, 50, 14,
     kKindAnimal, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 18, 15, 40,
     "A pale jackal of the desert that prowls around the tombs at night.", ""},
    // 330
    {"grey gladiator", "!", '@', 1, 30, 10, 24, 80, 3, 16, "2d8+6", 2, 28, 0, 7,
     kPerson, kMindIntel90 | kMindTrack98 | kMindOpensDoors | kMindFearless, 120, 0,
     0, 0, kAttackDisarms, 0, kDefenseUnique, 40, 0, 40, 22, 5, 0,
     "A grey-haired fighter who drinks in the tavern and remembers every bout he ever won.", ""},
    // 331
    {"dwarven smith", "!", 'h', 2, 18, 8, 18, 40, 2, 10, "1d12+5", 2, 20, 0, 12,
     kPerson, kMindIntel90 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseImmuneFire | kDefenseSeesInDark, 0, 0, 40, 7, 10, 0,
     "A dwarf with forearms like tree trunks who can mend anything made of metal.", ""},
    // 332
    {"troglodyte", "!", 'H', 0, 12, 3, 3, 4, 2, 2, "1d6+1", 2, 5, 50, 2,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 9, 20, 0,
     "A squat, lizard-like cave dweller whose sour stench announces it from afar.", ""},
    // 333
    {"cave fisher", "!", 'c', 1, 12, 6, 6, 8, 1, 4, "1d8+1", 2, 7, 25, 6,
     kKindAnimal | kKindRange2, kMindIntel0 | kMindTrack45 | kMindWaitsWhenIdle, 80, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 0, 12, 15, 0,
     "A crab-like thing clinging to the cave wall that reels in its prey with a sticky thread.", ""},
    // 334
    {"chaos acolyte", "!", '@', 0, 16, 4, 12, 20, 1, 6, "1d8+2", 2, 20, 10, 5,
     kKindHumanoid | kKindChaos, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 4,
     kSpellMagicMissile | kSpellDarkness | kSpellCurse, SpellPowerWord(14, 6), 0, 0, kDefenseSeesInvisible, 0, 0, 60, 7, 10, 0,
     "A young priest of chaos whose robes shift colour like oil on water.", ""},
    // 335
    {"brown mould", "!", 'p', 1, 3, 2, 4, 8, 1, 1, "1d6+0", 2, 4, 25, 6,
     kKindPlant, kMindIntel0 | kMindNeverMoves, 40, 2,
     0, 0, kAttackConfusingTouch, 0, kDefenseVulnerableFire, 4, 2, 0, 19, 10, 0,
     "A patch of brown fungus whose spores make you dizzy.", ""},
    // 336
    {"chaos imp", "!", 'i', 0, 22, 4, 10, 10, 2, 7, "1d6+3", 0, 18, 25, kColourCycling,
     kKindDemon | kKindChaos, kMindIntel55 | kMindTrack90, 140, 2,
     0, 0, kAttackCorruptingTouch | kAttackBlinks, 0, kDefenseSeesInvisible, 5, 0, 40, 11, 8, 0,
     "A giggling little demon whose skin flickers through every colour. Its touch leaves marks that itch for years.", ""},
    // 337
    {"chaos sorcerer", "!", '@', 0, 24, 6, 20, 40, 1, 8, "1d8+3", 2, 29, 10, 13,
     kKindHumanoid | kKindChaos, kMindIntel100 | kMindTrack90 | kMindOpensDoors, 120, 4,
     kSpellMagicBlast | kSpellLightning | kSpellFrostBolt | kSpellTeleportOther | kSpellHealing, SpellPowerWord(26, 8), kAttackBlinks, 0,
     kDefenseSeesInvisible | kDefenseWorthOneStep, 5, 0, 100, 7, 8, 0,
     "A sorcerer whose spells come straight from the raw stuff of chaos.", ""},
    // 338
    {"ghost librarian", "!", 'G', 1, 20, 2, 15, 30, 1, 3, "1d6+0", 2, 20, 0, 11,
     kKindUndead | kKindNeverSupporter, kMindIntel100 | kMindTrack45, 90, 2,
     kSpellTeleportOther, SpellPowerWord(20, 6), 0, 0, kDefenseUnique | kDefensePassesWalls | kDefenseSeesInvisible, 0, 0, 100, 3, 0, 0,
     "The ghost of a librarian who still keeps order among the shelves, and demands silence.", ""},
    // 339
    {"cave troll", "!", 'T', 0, 14, 6, 12, 20, 3, 6, "1d10+4", 4, 14, 50, 8,
     kKindHumanoid | kKindGiant, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackFastRegeneration, 0, kDefenseVulnerableFire | kDefenseSeesInDark, 3, 0, 10, 2, 3, 50,
     "A troll of the deep caves with grey, warty skin and a club made of a stalactite.", ""},
    // 340
    {"stone troll", "!", 'T', 0, 15, 10, 14, 25, 3, 7, "1d12+4", 4, 17, 25, 7,
     kKindHumanoid | kKindGiant, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 4,
     0, 0, kAttackFastRegeneration, 0, kDefenseVulnerableFire | kDefenseImmunePetrification | kDefenseSeesInDark, 3, 0, 20, 2, 3, 50,
     "A troll with a hide like rock, which it sometimes turns into when the sun catches it.", ""},
    // 341
    {"troll chieftain", "!", 'T', 0, 18, 10, 20, 40, 3, 10, "2d8+5", 4, 22, 25, 10,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel55 | kMindTrack90 | kMindBreaksDoors, 110, 0,
     0, 0, kAttackFastRegeneration, 0, kDefenseVulnerableFire | kDefenseSeesInDark | kDefenseWorthOneStep, 2, 0, 30, 2, 2, 50,
     "The biggest troll of the clan, whose wounds close before you can pull your blade out.", ""},
    // 342
    {"banshee", "!", 'G', 0, 24, 2, 16, 20, 1, 8, "1d8+2", 2, 24, 10, 15,
     kKindUndead, kMindIntel55 | kMindTrack90 | kMindFearless, 120, 5,
     0, 0, kAttackDeadlySong, 0, kDefensePassesWalls | kDefenseImmuneCold | kDefenseSeesInvisible, 10, 0, 60, 6, 0, 0,
     "", "The ghost of a woman who died waiting for her husband. When she wails, every living thing near her dies."},
    // 343
    {"clawed beetle", "!", 'a', 1, 14, 10, 8, 10, 2, 5, "1d10+2", 2, 9, 50, 3,
     kKindInsect | kKindAnimal, kMindIntel0 | kMindTrack45, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 17, 10, 40,
     "A beetle the size of a pony with two huge serrated claws.", ""},
    // 344
    {"quickling", "!", 'h', 0, 26, 2, 4, 4, 2, 6, "1d6+1", 1, 12, 25, 14,
     kKindHumanoid, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 250, 4,
     0, 0, 0, 0, 0, 0, 0, 30, 6, 10, 40,
     "A tiny, spindly humanoid who moves so fast that it seems to be in several places at once.", ""},
    // 345
    {"quickling lord", "!", 'h', 0, 30, 3, 8, 10, 3, 8, "1d8+2", 1, 18, 10, 12,
     kKindHumanoid, kMindIntel75 | kMindTrack98 | kMindOpensDoors, 280, 4,
     0, 0, 0, 0, 0, 0, 0, 40, 6, 10, 40,
     "A quickling noble with a needle-thin sword and a cruel sense of humour.", ""},
    // 346
    {"ratling merchant", "!", 'r', 1, 14, 2, 6, 10, 1, 2, "1d6+0", 1, 8, 0, 14,
     kPerson, kMindIntel90 | kMindTrack70 | kMindOpensDoors, 110, 0,
     0, 0, 0, 0, kDefenseInnocent | kDefenseSeesInDark, 0, 0, 30, 12, 10, 0,
     "A well-fed ratling with a heavy pack, who has just the thing you need, at a price.", ""},
    // 347
    {"brown bear", "!", 'q', 1, 11, 3, 6, 6, 3, 3, "1d6+2", 4, 6, 50, 6,
     kKindAnimal, kMindIntel25 | kMindTrack70, 100, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 2, 15, 60,
     "A big brown bear of the forests, fond of honey and of being left alone.", ""},
    // 348
    {"grizzly", "grizzlies", 'q', 1, 12, 4, 9, 10, 3, 5, "1d8+3", 4, 9, 50, 7,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack90, 110, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 2, 15, 60,
     "A huge silver-tipped bear of the mountains, quick to anger and slow to forget.", ""},
    // 349
    {"hill orc", "!", 'o', 0, 12, 2, 3, 3, 1, 2, "1d8+0", 2, 4, 50, 6,
     kKindHumanoid, kMindIntel25 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 0, 22, 20, 40,
     "A stocky orc of the mountains, tougher than the ones from the lowlands.", ""},
    // 350
    {"hill orc sergeant", "!", 'o', 0, 14, 4, 6, 6, 2, 4, "1d8+2", 2, 7, 25, 12,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 10, 22, 20, 40,
     "A hill orc with a whip and a loud voice who keeps his patrol in line.", ""},
    // 351
    {"barbarian", "!", '@', 1, 13, 2, 6, 8, 2, 4, "1d10+2", 2, 8, 50, 6,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, 0, 0, 0, 10, 22, 15, 50,
     "A wild warrior from the northern plains in furs and war paint.", ""},
    // 352
    {"barbarian chief", "!", '@', 1, 16, 4, 12, 20, 3, 8, "1d12+4", 2, 14, 25, 12,
     kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 22, 12, 50,
     "A barbarian with a horned helm and a great sword, leading his clan on its endless wandering.", ""},
    // 353
    {"outlaw chief", "!", '@', 0, 18, 5, 12, 20, 2, 7, "1d10+3", 2, 12, 10, 4,
     kKindHumanoid | kKindRange6, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 0,
     0, 0, kAttackMissiles, 0, 0, 4, 68, 20, 7, 12, 40,
     "The leader of a gang of criminals, with a price on his head and a crossbow on his back.", ""},
    // 354
    {"chaos monk", "!", '@', 0, 22, 4, 10, 10, 3, 7, "1d8+2", 2, 16, 25, 5,
     kKindHumanoid | kKindChaos, kMindIntel75 | kMindTrack90 | kMindOpensDoors | kMindFearless, 130, 4,
     0, 0, 0, 0, 0, 0, 0, 40, 7, 10, 0,
     "A shaven-headed monk of chaos whose fists strike in a pattern no eye can predict.", ""},
    // 355
    {"chaos monk master", "!", '@', 0, 28, 6, 16, 20, 4, 10, "1d10+3", 2, 22, 10, 13,
     kKindHumanoid | kKindChaos, kMindIntel90 | kMindTrack98 | kMindOpensDoors | kMindFearless, 140, 4,
     0, 0, kAttackConfusingTouch, 0, 0, 4, 3, 60, 7, 8, 0,
     "An old master of the chaos monks, whose blows leave the mind as bruised as the body.", ""},
    // 356
    {"elite dwarf guard", "!", 'h', 2, 24, 14, 20, 60, 3, 14, "1d12+6", 2, 22, 0, 9,
     kPerson, kMindIntel55 | kMindTrack98 | kMindOpensDoors | kMindFearless | kMindUnpushable, 110, 0,
     0, 0, 0, 0, kDefenseSeesInDark | kDefenseSeesInvisible, 0, 0, 50, 22, 8, 40,
     "One of the chief's own guards in gilded mithril, who lets nobody pass without leave.", ""},
    // 357
    {"huge boar", "!", 'q', 1, 12, 6, 10, 15, 1, 6, "2d8+3", 4, 10, 25, 6,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack70 | kMindFearless, 120, 2,
     0, 0, 0, 0, 0, 0, 0, 0, 14, 10, 60,
     "A wild boar as big as a bull with tusks like swords, that charges at anything that moves.", ""},
    // 358
    {"chaos knight", "!", '@', 0, 28, 16, 26, 60, 3, 14, "2d10+5", 2, 28, 10, 5,
     kKindHumanoid | kKindChaos, kMindIntel75 | kMindTrack98 | kMindOpensDoors | kMindFearless, 120, 4,
     kSpellMagicBlast, SpellPowerWord(18, 5), 0, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 0, 80, 22, 6, 0,
     "A knight of the order of chaos in armour that writhes with living runes.", ""},
    // 359
    {"crazy ratling", "!", 'r', 0, 18, 3, 10, 20, 1, 4, "1d6+2", 1, 15, 0, kColourCycling,
     kPerson, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 120, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseSeesInDark, 0, 0, 50, 12, 10, 0,
     "A ratling with a twitching eye who hoards strange treasures and talks to voices only he can hear.", ""},
    // 360
    {"quickling king", "!", 'h', 0, 34, 5, 14, 20, 3, 10, "1d10+3", 1, 24, 0, 14,
     kKindHumanoid, kMindIntel90 | kMindTrack98 | kMindOpensDoors, 300, 0,
     kSpellInvisibility, SpellPowerWord(15, 4), 0, 0, kDefenseWorthOneStep, 0, 0, 60, 6, 8, 40,
     "The king of the quicklings in a crown of thorns, faster than thought and twice as vain.", ""},
    // 361
    {"quickling queen", "!", 'h', 0, 34, 5, 14, 20, 3, 10, "1d10+3", 1, 24, 0, 13,
     kKindHumanoid, kMindIntel90 | kMindTrack98 | kMindOpensDoors, 300, 5,
     kSpellInvisibility | kSpellHealing, SpellPowerWord(15, 4), 0, 0, kDefenseWorthOneStep, 0, 0, 60, 6, 8, 40,
     "", "The queen of the quicklings, a flicker of silver and a sharp laugh."},
    // 362
    {"great chaos dragon", "!", 'D', 0, 50, 30, 60, 500, 5, 28, "4d10+15", 8, 48, 0, kColourCycling,
     kKindDragon | kKindChaos | kKindHeavy | kKindNeverSupporter | kKindRange12 | kKindBreath8, kMindIntel100 | kMindTrack100 | kMindFearless | kMindBreaksDoors, 140, 2,
     kSpellMagicBlast | kSpellEnergyRay | kSpellFullHealing, SpellPowerWord(40, 10), kAttackBreath | kAttackBreathesEnergies, 0,
     kDefenseImmuneFire | kDefenseImmuneCold | kDefenseImmuneElectricity | kDefenseImmuneAcid | kDefenseSeesInvisible | kDefenseWorthTwoSteps,
     3, 0, 200, 10, 2, 50,
     "A dragon of many heads, each a different colour and each breathing a different death. Chaos pours from its wounds.", ""},
    // 363
    {"old barbarian", "!", '@', 1, 26, 8, 24, 60, 3, 14, "2d8+6", 2, 30, 0, 7,
     kPerson, kMindIntel75 | kMindTrack90 | kMindOpensDoors | kMindFearless, 110, 0,
     0, 0, 0, 0, kDefenseUnique, 0, 0, 50, 22, 5, 0,
     "A white-haired barbarian, still broad as a door, who teaches the young warriors of his tribe to be brave.", ""},
    // 364
    {"gang leader", "!", '@', 0, 18, 5, 12, 25, 2, 7, "1d10+3", 2, 15, 0, 12,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack90 | kMindOpensDoors, 110, 0,
     0, 0, 0, 0, 0, 0, 0, 30, 7, 12, 40,
     "A scarred street fighter who leads the gang that terrorises the roads near the village.", ""},
    // 365
    {"gang member", "!", '@', 0, 13, 2, 4, 5, 1, 3, "1d8+1", 2, 6, 25, 4,
     kKindHumanoid, kMindIntel55 | kMindTrack70 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, 0, 0, 0, 10, 7, 15, 40,
     "A young tough with a knife and a red scarf, the colour of his gang.", ""},
    // 366
    {"black druid", "!", '@', 0, 24, 6, 22, 60, 2, 10, "1d10+4", 2, 28, 0, 8,
     kPerson | kKindChaos, kMindIntel100 | kMindTrack98 | kMindOpensDoors, 120, 0,
     kSpellLightning | kSpellDarkness | kSpellFullHealing | kSpellCurse, SpellPowerWord(26, 8), 0, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 0, 100, 7, 5, 40,
     "A druid who turned to chaos, in robes of rotten leaves. The forest sickens where he walks.", ""},
    // 367
    {"ratling guard", "!", 'r', 1, 16, 6, 8, 15, 2, 6, "1d8+3", 2, 10, 0, 9,
     kPerson, kMindIntel55 | kMindTrack90 | kMindOpensDoors, 110, 4,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 20, 12, 12, 40,
     "A ratling in a polished breastplate who takes his duty to the law very seriously.", ""},
    // 368
    {"oracle", "!", '@', 1, 30, 6, 30, 100, 1, 10, "1d8+4", 2, 35, 0, 15,
     kPerson, kMindIntel100 | kMindTrack70 | kMindNeverMoves | kMindUnpushable, 100, 5,
     kSpellTeleportOther | kSpellFullHealing | kSpellMindAttack, SpellPowerWord(35, 9), 0, 0,
     kDefenseUnique | kDefenseInnocent | kDefenseSeesInvisible, 0, 0, 200, 23, 3, 40,
     "", "A veiled woman sitting among clouds of incense, who sees what was, what is and what will be."},
    // 369
    {"old woman", "old women", '@', 0, 14, 2, 14, 30, 1, 4, "1d4+2", 2, 20, 0, 8,
     kPerson, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 100, 5,
     kSpellCurse | kSpellTeleportOther | kSpellHealing, SpellPowerWord(25, 6), 0, 0, kDefenseUnique | kDefenseSeesInvisible, 0, 0, 100, 6, 10, 0,
     "", "A stooped old woman with a basket and a smile that does not reach her eyes."},
    // 370
    {"ogre guard", "!", 'O', 1, 14, 6, 12, 20, 2, 7, "2d8+3", 4, 14, 0, 9,
     kKindHumanoid | kKindGiant | kKindHeavy | kKindNeverSupporter, kMindIntel25 | kMindTrack70 | kMindBreaksDoors, 100, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 10, 12, 50,
     "An ogre in a guard's tabard that barely covers his belly, leaning on a huge halberd.", ""},
    // 371
    {"sturdy wanderer", "!", '@', 2, 30, 12, 30, 100, 3, 16, "2d8+6", 2, 30, 0, 6,
     kPerson, kMindIntel90 | kMindTrack98 | kMindOpensDoors | kMindFearless, 120, 0,
     0, 0, 0, 0, kDefenseUnique | kDefenseSeesInvisible, 0, 0, 80, 7, 4, 0,
     "A weather-beaten traveller with a heavy staff who has walked every road of the world and fears none of them.", ""},
    // 372
    {"evil doctor", "!", '@', 0, 18, 3, 18, 40, 1, 6, "1d8+3", 2, 25, 0, 5,
     kPerson, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 100, 0,
     kSpellWeakness | kSpellHealing | kSpellLightning, SpellPowerWord(20, 6), 0, 0, kDefenseUnique, 0, 0, 60, 6, 10, 0,
     "A thin man with a monocle and a laboratory full of jars, who builds servants from what he finds in graves.", ""},
    // 373
    {"god of chaos", "gods of chaos", '&', 0, 80, 40, 100, 5000, 6, 50, "5d10+25", 8, 50, 0, kColourCycling,
     kKindDemon | kKindChaos | kKindHeavy | kKindNeverSupporter, kMindIntel100 | kMindTrack100 | kMindFearless | kMindBreaksDoors | kMindUnpushable, 160, 0,
     kSpellMagicBlast | kSpellEnergyRay | kSpellFullHealing | kSpellTeleportOther | kSpellMindAttack | kSpellCurse, SpellPowerWord(50, 12),
     kAttackSummons | kAttackBlinks | kAttackCorruptingTouch, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseImmuneFire | kDefenseImmuneCold | kDefenseImmuneElectricity | kDefenseImmuneAcid |
         kDefenseImmunePetrification | kDefenseWorthTwoSteps,
     10, 2, 250, 10, 1, 0,
     "The god of chaos in a body of flesh: a shape that is never the same from one moment to the next, vast and terrible. This is the final enemy.", ""},
    // 374
    {"little gnome", "!", 'h', 1, 12, 1, 1, 3, 1, 0, "1d3+0", 1, 1, 0, 10,
     kKindHumanoid | kKindNeverSupporter, kMindIntel75 | kMindTrack45 | kMindOpensDoors, 100, 4,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 20, 7, 15, 0,
     "A friendly little gnome with a pointed red cap and a very long beard.", ""},
    // 375
    {"little girl", "!", '@', 2, 10, 0, 1, 2, 1, 0, "1d2+0", 1, 1, 0, 13,
     kPerson, kMindIntel55 | kMindTrack45 | kMindOpensDoors, 100, 5,
     0, 0, 0, 0, kDefenseUnique | kDefenseInnocent, 0, 0, 0, 6, 15, 0,
     "", "A little girl in a blue dress who is looking everywhere for her puppy."},
    // 376
    {"lapdog", "!", 'C', 1, 11, 0, 1, 1, 1, 0, "1d2+0", 0, 1, 0, 15,
     kKindAnimal | kKindNeverSupporter, kMindIntel25 | kMindTrack98, 120, 2,
     0, 0, 0, 0, kDefenseInnocent, 0, 0, 0, 5, 15, 100,
     "A small white puppy with a pink ribbon, yapping happily.", ""},
    // 377
    {"ancient blue wyrm", "!", 'D', 0, 46, 26, 50, 300, 4, 24, "4d8+12", 8, 46, 0, 9,
     kKindDragon | kKindHeavy | kKindNeverSupporter | kKindRange10 | kKindBreath8, kMindIntel100 | kMindTrack98 | kMindFearless | kMindBreaksDoors, 130, 4,
     kSpellLightning | kSpellMagicBlast | kSpellFullHealing, SpellPowerWord(35, 9), kAttackBreath, 0,
     kDefenseUnique | kDefenseImmuneElectricity | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 150, 10, 3, 50,
     "The eldest of the blue dragons, who has sworn to destroy the karma wyrm and gathers a brood for the war.", ""},
    // 378
    {"ancient karma wyrm", "!", 'D', 1, 46, 26, 50, 300, 4, 24, "4d8+12", 8, 46, 0, 17,
     kKindDragon | kKindHeavy | kKindNeverSupporter | kKindRange10 | kKindBreath8, kMindIntel100 | kMindTrack98 | kMindFearless | kMindBreaksDoors | kMindUnpushable, 130, 4,
     kSpellFullHealing | kSpellTeleportOther | kSpellMagicBlast, SpellPowerWord(35, 9), kAttackBreath | kAttackBreathesEnergies, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 3, 0, 150, 10, 3, 50,
     "The oldest karma dragon, wise and patient, whose scales hold every colour of fate.", ""},
    // 379
    {"chaos archmage", "!", '@', 0, 34, 12, 40, 250, 2, 16, "2d8+8", 2, 42, 0, kColourCycling,
     kKindHumanoid | kKindChaos | kKindNeverSupporter, kMindIntel100 | kMindTrack98 | kMindOpensDoors, 130, 0,
     kSpellMagicBlast | kSpellEnergyRay | kSpellFrostBolt | kSpellLightning | kSpellTeleportOther | kSpellFullHealing | kSpellInvisibility,
     SpellPowerWord(45, 10), kAttackBlinks, 0, kDefenseUnique | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 5, 0, 200, 7, 4, 50,
     "One of the five great servants of chaos, a wizard whose power has burnt away everything human in him.", ""},
    // 380
    {"killer", "!", '@', 0, 22, 4, 12, 15, 2, 8, "1d10+3", 2, 18, 10, 4,
     kKindHumanoid, kMindIntel75 | kMindTrack98 | kMindOpensDoors, 120, 4,
     0, 0, kAttackPiercesArmour, 0, kDefenseSeesInDark, 0, 0, 30, 7, 15, 40,
     "A hired murderer with dead eyes and a very sharp knife.", ""},
    // 381
    {"king of assassins", "kings of assassins", '@', 0, 36, 8, 30, 80, 3, 18, "2d8+6", 2, 35, 0, 8,
     kPerson, kMindIntel100 | kMindTrack100 | kMindOpensDoors, 140, 0,
     kSpellInvisibility | kSpellDarkness, SpellPowerWord(20, 5), kAttackPoison | kAttackPiercesArmour, 0,
     kDefenseUnique | kDefenseSeesInvisible | kDefenseSeesInDark | kDefenseWorthTwoSteps, 3, 10, 100, 7, 5, 0,
     "The master of the assassins' guild, a slight man in grey who has never been seen to draw a weapon.", ""},
    // 382
    {"quickling bard", "!", 'h', 0, 32, 4, 14, 30, 2, 8, "1d8+3", 1, 30, 0, 11,
     kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindOpensDoors, 300, 0,
     kSpellInvisibility | kSpellMindAttack, SpellPowerWord(20, 6), kAttackBlinks, 0, kDefenseSeesInvisible, 5, 0, 80, 23, 6, 40,
     "A quickling with a tiny harp who sings faster than you can listen, and hates the bard of the forest.", ""},
    // 383
    {"bone golem", "!", 'X', 0, 16, 10, 20, 40, 3, 9, "2d6+4", 4, 22, 10, 15,
     kKindConstruct, kMindIntel0 | kMindTrack70 | kMindFearless, 100, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseImmunePetrification | kDefenseSeesInDark, 0, 0, 50, 3, 0, 0,
     "A golem built from the bones of a hundred dead, rattling as it moves.", ""},
    // 384
    {"swamp hydra", "!", 'M', 1, 13, 7, 16, 20, 6, 6, "1d8+3", 4, 16, 25, 10,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack70, 100, 2,
     0, 0, kAttackPoison | kAttackFastRegeneration, 0, kDefenseCrossesWater, 3, 4, 10, 0, 5, 60,
     "A six-headed hydra of the marshes whose bite festers.", ""},
    // 385
    {"frost wight", "!", 'W', 0, 20, 6, 14, 15, 2, 7, "1d10+3", 2, 21, 25, 15,
     kKindUndead | kKindHumanoid, kMindIntel55 | kMindTrack90 | kMindFearless | kMindOpensDoors, 110, 2,
     kSpellFrostBolt, SpellPowerWord(14, 5), kAttackDrainsLife, 0, kDefenseImmuneCold | kDefenseVulnerableFire | kDefenseSeesInDark, 0, 6, 50, 3, 0, 0,
     "A wight rimed with frost whose breath freezes the air around it.", ""},
    // 386
    {"crystal spider", "!", 'S', 0, 20, 12, 12, 15, 2, 8, "1d10+2", 2, 18, 25, 11,
     kKindSpider | kKindAnimal, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, kAttackPoison | kAttackSpinsWebs, 0, kDefenseWalksOnWebs | kDefenseImmunePetrification, 4, 6, 30, 0, 10, 0,
     "A spider of glittering crystal that spins webs as sharp as glass.", ""},
    // 387
    {"ember bat", "!", 'b', 0, 20, 2, 6, 5, 1, 5, "1d6+2", 1, 12, 25, 12,
     kKindAnimal, kMindIntel0 | kMindTrack70, 160, 2,
     0, 0, 0, 0, kDefenseImmuneFire | kDefenseSeesInDark, 0, 0, 20, 11, 10, 0,
     "A bat with wings of glowing embers that leaves a trail of sparks.", ""},
    // 388
    {"ancient mimic", "!", 'm', 0, 20, 16, 28, 60, 4, 14, "2d8+6", 4, 30, 10, 13,
     kKindNeverSupporter, kMindIntel90 | kMindTrack70 | kMindWaitsWhenIdle, 110, 2,
     kSpellMagicBlast | kSpellHealing, SpellPowerWord(25, 6), 0, 0, kDefenseMimic | kDefenseParalysingSlime | kDefenseSeesInvisible | kDefenseWorthOneStep, 3, 0, 80, 19, 5, 0,
     "A mimic older than most kingdoms, which can pass for a whole treasury.", ""},
    // 389
    {"chaos snake", "!", 'J', 0, 20, 6, 12, 15, 2, 8, "1d8+4", 2, 20, 25, kColourCycling,
     kKindChaos, kMindIntel25 | kMindTrack90, 130, 2,
     0, 0, kAttackPoison | kAttackCorruptingTouch, 0, 0, 4, 6, 40, 0, 8, 40,
     "A snake with scales of shifting colours and a bite that changes more than your health.", ""},
    // 390
    {"acid golem", "!", 'X', 1, 14, 14, 20, 40, 2, 9, "2d8+3", 4, 22, 10, 10,
     kKindConstruct | kKindHeavy | kKindRange4 | kKindBreath3, kMindIntel0 | kMindTrack45 | kMindFearless, 90, 2,
     0, 0, kAttackBreath, 0, kDefenseAcidSkin | kDefenseImmuneAcid | kDefenseImmunePetrification, 5, 0, 50, 19, 0, 0,
     "A green, dripping golem of corroded copper that spits streams of acid.", ""},
    // 391
    {"ogre warlord", "!", 'O', 0, 17, 8, 18, 40, 3, 10, "2d10+5", 4, 20, 10, 4,
     kKindHumanoid | kKindGiant | kKindHeavy, kMindIntel55 | kMindTrack90 | kMindBreaksDoors, 110, 0,
     0, 0, 0, 0, kDefenseWorthOneStep, 0, 0, 30, 10, 8, 50,
     "The warlord of an ogre army, wearing the armour of a dozen dead knights sewn together.", ""},
    // 392
    {"rust monster king", "!", 'R', 1, 18, 12, 20, 40, 3, 9, "1d10+3", 4, 22, 10, 14,
     kKindAnimal | kKindHeavy, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, kAttackRustsMetal | kAttackDestroysItems, 0, kDefenseWorthOneStep, 0, 3, 30, 14, 6, 0,
     "A rust monster of monstrous size at the head of its horde, leaving a trail of red flakes.", ""},
    // 393
    {"stone watcher", "!", 'X', 1, 10, 20, 16, 40, 1, 8, "2d8+0", 4, 14, 25, 7,
     kKindConstruct, kMindIntel0 | kMindNeverMoves | kMindWaitsWhenIdle, 60, 2,
     kSpellMagicMissile, SpellPowerWord(10, 6), 0, 0, kDefenseImmunePetrification | kDefenseSeesInvisible | kDefenseDrainsMana, 40, 5, 50, 3, 0, 0,
     "A carved stone head set in an alcove, whose eyes follow you shoot bolts of force and drink the magic of anyone who comes near.", ""},
    // 394
    {"chaos spider", "!", 'S', 0, 20, 5, 12, 15, 2, 8, "1d8+4", 2, 18, 25, kColourCycling,
     kKindSpider | kKindChaos, kMindIntel25 | kMindTrack90, 120, 2,
     0, 0, kAttackPoison | kAttackSpinsWebs | kAttackCorruptingTouch, 0, kDefenseWalksOnWebs, 4, 6, 40, 0, 8, 30,
     "A spider whose body constantly changes colour and number of legs.", ""},
    // 395
    {"wolf lord", "!", 'C', 0, 22, 6, 18, 30, 3, 9, "1d12+4", 2, 22, 10, 15,
     kKindHumanoid | kKindAnimal, kMindIntel75 | kMindTrack100 | kMindOpensDoors, 130, 0,
     0, 0, kAttackSummons | kAttackFastRegeneration, 0, kDefenseSeesInDark | kDefenseWorthOneStep, 3, 4, 50, 13, 4, 40,
     "A were-lord in the shape of a giant silver-grey wolf, master of every wolf in the land.", ""},
    // 396
    {"moloch emperor", "!", '&', 0, 36, 24, 45, 300, 4, 20, "4d8+12", 8, 45, 0, 4,
     kKindDemon | kKindChaos | kKindHeavy | kKindNeverSupporter, kMindIntel75 | kMindTrack98 | kMindFearless | kMindBreaksDoors, 120, 0,
     kSpellMagicBlast | kSpellFullHealing, SpellPowerWord(30, 8), 0, 0,
     kDefenseImmuneFire | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 0, 0, 150, 10, 3, 50,
     "The emperor of the molochs, a horned mountain of demon flesh enthroned in a hall of broken altars.", ""},
    // 397
    {"doppelganger king", "!", '@', 0, 30, 10, 30, 80, 2, 14, "1d10+6", 2, 36, 0, 7,
     kKindHumanoid | kKindNeverSupporter, kMindIntel100 | kMindTrack100 | kMindOpensDoors, 130, 4,
     kSpellInvisibility | kSpellMindAttack | kSpellHealing, SpellPowerWord(25, 7), kAttackChangesShape, 0, kDefenseSeesInvisible | kDefenseWorthTwoSteps, 5, 0, 100, 7, 5, 40,
     "A perfect double of yourself, down to the last scar. It knows everything you know and fights as you fight.", ""},
    // 398
    {"fire vortex", "fire vortices", 'v', 0, 16, 4, 6, 10, 1, 5, "1d8+0", 2, 12, 25, 12,
     kVortexKind, kVortexMind, 130, 2,
     0, 0, 0, 0, kDefenseImmuneFire | kDefenseImmunePetrification | kDefenseVulnerableCold, 0, 0, 30, 17, 0, 0,
     "A whirling column of fire that bursts when it touches something.", ""},
    // 399
    {"cold vortex", "cold vortices", 'v', 0, 16, 4, 6, 10, 1, 5, "1d8+0", 2, 13, 25, 15,
     kVortexKind, kVortexMind, 130, 2,
     0, 0, 0, 0, kDefenseImmuneCold | kDefenseImmunePetrification | kDefenseVulnerableFire, 0, 0, 30, 17, 0, 0,
     "A spinning cloud of ice crystals that bursts into a storm of frost.", ""},
    // 400
    {"lightning vortex", "lightning vortices", 'v', 0, 18, 4, 7, 10, 1, 6, "1d8+0", 2, 14, 25, 14,
     kVortexKind, kVortexMind, 140, 2,
     0, 0, 0, 0, kDefenseImmuneElectricity | kDefenseImmunePetrification, 0, 0, 30, 17, 0, 0,
     "A crackling whirlwind of sparks that explodes in a blaze of lightning.", ""},
    // 401
    {"acid vortex", "acid vortices", 'v', 0, 16, 4, 8, 10, 1, 6, "1d8+0", 2, 15, 25, 10,
     kVortexKind, kVortexMind, 130, 2,
     0, 0, 0, 0, kDefenseImmuneAcid | kDefenseImmunePetrification, 0, 0, 30, 17, 0, 0,
     "A swirling mist of green droplets that bursts into a rain of acid.", ""},
    // 402
    {"old sage", "!", '@', 2, 20, 2, 20, 50, 1, 4, "1d6+2", 2, 30, 0, 15,
     kPerson, kMindIntel100 | kMindTrack70 | kMindOpensDoors, 90, 0,
     kSpellTeleportOther | kSpellFullHealing, SpellPowerWord(30, 8), 0, 0, kDefenseUnique | kDefenseInnocent | kDefenseSeesInvisible, 0, 0, 150, 7, 5, 0,
     "A white-bearded sage with ink-stained fingers, who was saved from death and now studies in peace.", ""},
    // 403
    {"living wall", "!", '#', 0, 6, 20, 20, 60, 2, 8, "2d8+2", 8, 20, 0, 7,
     kKindConstruct | kKindNeverSupporter, kMindIntel0 | kMindTrack45 | kMindFearless | kMindWaitsWhenIdle | kMindUnpushable, 60, 2,
     0, 0, 0, 0, kDefenseImmunePetrification, 0, 0, 60, 16, 5, 0,
     "A stretch of wall that is not a wall at all. Stones grind as it reaches for you.", ""},
    // 404
    {"labyrinth hound", "!", 'C', 0, 18, 4, 10, 12, 2, 7, "1d10+2", 2, 14, 25, 8,
     kKindAnimal, kMindIntel25 | kMindTrack100, 130, 2,
     0, 0, 0, 0, kDefenseSeesInDark, 0, 0, 20, 18, 8, 0,
     "A lean black hound bred in the mazes, that never loses a trail.", ""},
    // 405
    {"skeleton king", "!", 'z', 0, 26, 12, 28, 60, 3, 12, "2d8+5", 2, 30, 0, 15,
     kKindUndead | kKindHumanoid | kKindNeverSupporter, kMindIntel90 | kMindTrack98 | kMindFearless | kMindOpensDoors, 110, 0,
     kSpellFrostBolt | kSpellDarkness, SpellPowerWord(20, 6), kAttackSummons, 0,
     kDefenseUnique | kDefenseImmuneCold | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 0, 3, 100, 3, 0, 0,
     "A crowned skeleton on a throne of skulls, king over a legion of the dead.", ""},
    // 406
    {"were-king", "!", 'C', 0, 36, 14, 40, 150, 3, 20, "3d8+8", 4, 42, 10, 8,
     kKindHumanoid | kKindAnimal | kKindHeavy, kMindIntel90 | kMindTrack100 | kMindOpensDoors | kMindFearless, 130, 0,
     0, 0, kAttackSummons | kAttackFastRegeneration, 0, kDefenseSeesInDark | kDefenseSeesInvisible | kDefenseWorthTwoSteps, 2, 4, 80, 13, 3, 40,
     "The king of all were-creatures, half man and half a beast of every kind. His howl calls the lords of the wolves.", ""},
    // 407
    {"young minotaur", "!", 'H', 0, 13, 5, 10, 15, 2, 6, "2d6+3", 4, 16, 10, 6,
     kMinotaurKind, kMinotaurMind, 110, 0,
     0, 0, 0, 0, 0, 0, 0, 20, 14, 15, 60,
     "A minotaur not yet fully grown, but already taller than any man.", ""},
    // 408
    {"minotaur warrior", "!", 'H', 0, 16, 7, 14, 25, 2, 8, "2d8+4", 4, 20, 10, 4,
     kMinotaurKind, kMinotaurMind, 110, 0,
     0, 0, 0, 0, 0, 0, 0, 25, 14, 15, 60,
     "A minotaur with a great double-headed axe, guarding the ways of the maze.", ""},
    // 409
    {"minotaur champion", "!", 'H', 0, 20, 9, 20, 40, 3, 11, "2d8+6", 4, 27, 10, 12,
     kMinotaurKind, kMinotaurMind | kMindFearless, 115, 0,
     0, 0, 0, 0, kDefenseWorthOneStep, 0, 0, 30, 14, 12, 60,
     "A battle-scarred minotaur whose horns are capped with iron.", ""},
    // 410
    {"maze king", "!", 'H', 0, 26, 12, 28, 80, 3, 14, "2d10+6", 8, 32, 0, 14,
     kMinotaurKind | kKindNeverSupporter, kMinotaurMind | kMindFearless, 120, 0,
     0, 0, 0, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 0, 40, 14, 10, 60,
     "A gigantic minotaur in a bronze crown who rules the labyrinth from its centre.", ""},
    // 411
    {"minotaur mage", "!", 'H', 0, 22, 8, 22, 40, 2, 10, "2d8+4", 4, 30, 0, 13,
     kMinotaurKind, kMindIntel75 | kMindTrack100 | kMindBreaksDoors, 110, 0,
     kSpellMagicBlast | kSpellFrostBolt | kSpellHealing | kSpellTeleportOther, SpellPowerWord(25, 7), 0, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 0, 80, 14, 10, 60,
     "A minotaur in robes painted with maze patterns, who has learned the magic of the labyrinth.", ""},
    // 412
    {"minotaur lord", "!", 'H', 0, 28, 14, 30, 100, 3, 15, "2d10+8", 8, 36, 0, 12,
     kMinotaurKind, kMinotaurMind | kMindFearless, 120, 0,
     0, 0, 0, 0, kDefenseSeesInvisible | kDefenseWorthOneStep, 0, 0, 60, 14, 8, 60,
     "A minotaur lord in black plate, one of the emperor's own guard.", ""},
    // 413
    {"minotaur emperor", "!", 'H', 0, 36, 20, 45, 300, 4, 22, "3d10+12", 8, 45, 0, 15,
     kMinotaurKind | kKindNeverSupporter, kMindIntel75 | kMindTrack100 | kMindBreaksDoors | kMindFearless, 130, 0,
     kSpellMagicBlast | kSpellFullHealing, SpellPowerWord(30, 8), 0, 0, kDefenseSeesInvisible | kDefenseWorthTwoSteps, 0, 0, 120, 14, 5, 60,
     "The emperor of all minotaurs, waiting at the heart of the last maze. The might of chaos flows in his blood.", ""},
    // 414
    {"wall creature", "!", '#', 0, 10, 24, 26, 80, 3, 12, "2d10+4", 8, 26, 0, 8,
     kKindConstruct | kKindNeverSupporter, kMindIntel0 | kMindTrack45 | kMindFearless | kMindWaitsWhenIdle | kMindUnpushable, 70, 2,
     0, 0, 0, 0, kDefenseImmunePetrification | kDefensePassesWalls, 0, 0, 80, 16, 5, 0,
     "A creature of the maze that lives inside the walls and steps out of them to strike.", ""},
    // 415
    {"grass snake", "!", 'J', 1, 12, 1, 1, 2, 1, 1, "1d3+0", 1, 2, 50, 10,
     kKindAnimal, kMindIntel0 | kMindTrack45, 110, 2,
     0, 0, kAttackPoison, 0, 0, 6, 1, 0, 0, 15, 40,
     "A thin green snake that bites when it is stepped on, which in a pit is often.", ""},
};

}  // namespace varn
