/*
 * Turns a cleared player record into a playable hero, or hands over to a saved game when the name
 * in use belongs to one. StartGame drives it all: it settles sex, race and class by option, menu
 * or chance, then tells the life story step by step, where each step draws an event, prints it and
 * changes attributes. The steps share the global Player record and a few exclusions by which an
 * early event bars a later one. Their order matters: attributes are rolled before events change
 * them, and kit, hit points and potentials build on the finished values.
 */
#include "player/creation.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>

#include "core/resets.h"
#include "dungeon/level_table.h"
#include "dungeon/weather.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/recipes.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/experience.h"
#include "player/mindcraft.h"
#include "player/player_services.h"
#include "player/skill_training.h"
#include "player/skills.h"
#include "player/starting_kit.h"
#include "player/weapon_skills.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

// Nonzero after a visit to the list of saved games tells StartGame to show a message and go on to
// a new hero instead of returning.
int32_t NoSavedGames = 0;
// This flag and the next record that chance and not the player decided, so that the headings of
// later menus can say what was drawn.
int32_t SexChosenAtRandom = 0;
int32_t RaceChosenAtRandom = 0;
// Nonzero just while GiveStartingKit runs; StartGame raises it before the call and lowers it
// after.
int32_t StartingKitMode = 0;

namespace {

// Attribute indices for the event code below, in the same order as the columns of kPotentialDice
// and kClassModifiers. Reordering them would send the events' changes to the wrong attributes.
enum : int { St, Le, Wi, Dx, To, Ch, Ap, Ma, Pe };

// Added once to each attribute to give its potential at the end of creation.
const char* const kPotentialDice[kRaceCount][kAttributeCount] = {
    {"2d4", "3d4", "3d4", "2d3", "2d5", "2d4", "1d3", "4d3", "1d3"},
    {"5d5", "2d3", "2d3", "2d3", "5d5", "1d2", "1d2-1", "2d3", "2d5"},
    {"2d3", "5d5", "2d4", "4d5", "2d3", "4d2", "5d4", "5d3", "3d4"},
    {"2d2", "5d6", "2d3", "5d5", "2d2", "2d3", "5d5+5", "5d4", "4d4"},
    {"2d2", "6d5", "2d4", "6d5", "1d4", "1d4", "3d5", "5d6", "4d4"},
    {"4d4", "3d3", "5d4", "2d3", "5d5", "2d3", "2d3", "2d3", "2d3"},
    {"2d4", "5d3", "3d3", "4d3", "3d3", "4d2", "2d3", "5d5", "4d3"},
    {"2d3", "4d3", "2d4", "5d5", "4d4", "3d4", "3d3", "2d4", "4d3"},
    {"4d4", "3d3", "5d2", "3d3", "5d4", "2d2", "1d2", "2d3", "2d3"},
    {"3d3", "3d3", "3d3", "4d3", "5d4", "2d3", "2d4", "2d3", "3d3"},
};

// One row for each class, indexed by Player.pcc, one column for each attribute. RollAgeAndBody
// adds the row once, after the story events; a zero leaves the attribute alone.
const int kClassModifiers[kClassCount][kAttributeCount] = {
    {3, -2, 1, 0, 1, 0, 0, -3, 0},   {2, 1, 2, -1, 0, 4, 2, 1, 0},    {2, -1, 0, 1, 2, -1, 0, 0, 3},
    {0, 0, 0, 3, 0, 1, 2, 0, 3},     {1, 1, 0, 2, 1, -2, 0, 0, 2},    {-2, 3, 3, 1, -1, 2, 0, 3, 1},
    {0, 2, 4, -1, 0, 1, 0, 3, 0},    {0, 2, 1, 2, 1, 3, 3, 1, 1},     {2, 1, 3, 2, 1, -3, -1, -1, 2},
    {-1, 1, 3, 1, 4, 1, 0, 1, 1},    {2, -1, 1, 1, 3, 0, 0, 1, 1},    {1, 0, 0, 4, 0, 0, 1, 0, 3},
    {0, 1, 2, 1, 0, 3, 1, 0, 1},     {2, -2, 0, 0, 1, -1, -1, 0, 1},  {-3, 2, 4, 1, -1, 0, 0, 1, 1},
    {5, -2, 2, 1, 3, -1, -1, -4, 1}, {0, 1, 0, 0, 2, 0, 0, 2, 1},     {-1, 2, 2, 0, 1, -4, -3, 3, 0},
    {-1, 2, 1, 1, 0, -2, -1, 2, 0},  {4, -1, -1, 4, 4, -2, -1, -2, 2},
};

// Each age is a fixed base plus a dice roll: the start age from the first pair, the age of death
// from the second.
struct AgeDice {
    int startBase;
    const char* startRoll;
    int maxBase;
    const char* maxRoll;
};
// The first row gives a start of 12 + 4d6 = 16..36 and an end of 40 + 10d8 = 50..120. In every row
// the highest start stays below the lowest end; keep it so when changing numbers, as
// InitializePlayerState relies on it.
const AgeDice kAgeDice[kRaceCount] = {
    {12, "4d6", 40, "10d8"},     {8, "1d10", 35, "12d4"},    {150, "10d10", 1500, "10d40"},
    {200, "20d10", 2000, "20d40"}, {100, "10d6", 1200, "10d10"}, {50, "5d4", 400, "10d10"},
    {75, "10d6", 600, "10d20"},  {25, "2d10", 80, "10d4"},   {10, "2d4", 35, "3d4"},
    {20, "1d6", 60, "8d4"},
};

// Height in centimetres, weight in kilograms.
const char* const kBodyDice[kRaceCount][2] = {
    {"20d3+150", "15d3+45"}, {"30d3+215", "30d5+150"}, {"15d3+170", "10d4+40"},
    {"17d3+170", "13d3+40"}, {"10d3+160", "10d3+35"},  {"5d4+110", "20d3+40"},
    {"6d4+90", "20d2+25"},   {"7d4+75", "10d3+15"},    {"7d4+165", "15d4+50"},
    {"7d4+155", "10d2+60"},
};

// One of the seven entries is drawn evenly, so a repeated colour is a likelier one: in the fourth
// row 13 stands four times and comes up 4 times in 7. The row length must match the Random(7) in
// RollAppearance.
const int kHairColours[kRaceCount][7] = {
    {0, 2, 8, 9, 12, 10, 11},  {0, 0, 0, 2, 2, 12, 1},     {5, 13, 0, 0, 0, 13, 2},
    {13, 13, 13, 1, 5, 1, 13}, {1, 1, 1, 1, 1, 1, 13},     {0, 0, 0, 2, 2, 2, 12},
    {10, 0, 2, 10, 0, 2, 1},   {2, 2, 2, 0, 0, 9, 9},      {0, 0, 0, 0, 2, 2, 11},
    {11, 11, 11, 11, 11, 11, 11},
};
// Weighted by repetition like the hair, with six entries for the Random(6) in RollAppearance.
const int kEyeColours[kRaceCount][6] = {
    {3, 4, 2, 2, 4, 14}, {0, 0, 0, 2, 2, 3},   {6, 6, 14, 3, 5, 7}, {6, 14, 3, 5, 7, 7},
    {0, 0, 6, 6, 14, 14}, {2, 4, 2, 0, 2, 2},  {2, 3, 14, 2, 4, 4}, {2, 14, 14, 4, 4, 3},
    {0, 0, 0, 2, 2, 2},  {3, 3, 14, 14, 14, 6},
};
// Five entries for the Random(5) in RollAppearance; a row of equal entries gives the race a single
// colour.
const int kSkinColours[kRaceCount][5] = {
    {19, 16, 19, 16, 18}, {2, 17, 16, 16, 20}, {19, 19, 18, 18, 19}, {19, 19, 18, 18, 19},
    {0, 0, 0, 0, 0},      {16, 17, 16, 2, 16}, {19, 16, 17, 2, 16},  {19, 19, 19, 16, 16},
    {0, 2, 10, 16, 2},    {4, 15, 14, 3, 4},
};

// Base interval by race, from which an eighth of toughness is taken; a smaller result means a
// shorter interval.
const int kHitPointRegenBase[kRaceCount] = {50, 20, 60, 65, 70, 45, 48, 50, 40, 30};
// Base interval by race for power, shortened by an eighth of mana.
const int kPowerRegenBase[kRaceCount] = {50, 100, 40, 25, 30, 90, 40, 60, 55, 50};
// By class: starting power is mana / d + willpower / (2 * d), so a large divisor means little
// power. With mana 12 and willpower 14, a divisor of 1 gives 12 + 7 = 19 and one of 5 gives 2 + 1
// = 3. No entry may be 0.
const int kPowerDivisor[kClassCount] = {5, 3, 4, 4, 4, 1, 1, 2, 3, 2, 2, 4, 4, 4, 2, 8, 1, 1, 1, 5};

// Draws that must avoid an excluded event get this many tries before a scan
// takes the first event that is allowed.
constexpr int kDrawTries = 1000;
// Passes of the name prompt before giving up on a keyboard that sends nothing.
constexpr int kNamePasses = 100;

// The one-shot exclusions of the background steps; -1 is none.
int childhoodExclusion[2] = {-1, -1};
int youthExclusion = -1;
// Set to 5 by childhood event 3 and read when TellProfessionChoice draws.
int professionExclusion = -1;

// An option that is absent and one that is set but empty both come back as nullptr, so callers
// need a single test.
const char* OptionValue(const char* id) {
    const char* v = GetConfigValue(id);
    return v != nullptr && v[0] != 0 ? v : nullptr;
}

void Change(int attribute, int n) { ChangeAttribute(attribute, n); }

// Draws anew for every attribute: each moves by 0..range-1 in the direction of sign. With range 3
// and sign -1 each one loses 0, 1 or 2.
void ChangeAll(int range, int sign) {
    for (int i = 0; i < kAttributeCount; ++i) {
        const int n = Random(range);
        ChangeAttribute(i, sign * n);
    }
}

bool IsBarbarian() { return Player.pcc == kBarbarian; }

const char* SexWord() { return Player.PlayerGender == kFemale ? "female" : "male"; }

void PutTextAt(int x, int y, const char* text) {
    MoveCursor(x, y);
    WindowPutString(text, 0);
}

// The key sets are written in capitals while the menus show small letters, so the echo is lowered
// to match the screen; '*' passes through unchanged.
void EchoKey(int key) { PutCharRefresh(std::tolower(key)); }

// The line of the prompt sits below the menu; the key is read and echoed there.
int ReadMenuKey(int x, int y, const char* set) {
    PutTextAt(x, y, GameMenuText(kMenuChoicePrompt));
    RefreshScreen();
    const int key = GetKeyFromSet(set);
    EchoKey(key);
    return key;
}

// Story text may leave the cursor in the middle of a line. Testing the column avoids an empty line
// when the last text already ended with a newline.
void StartLineIfNeeded() {
    if (CursorColumn() != 0) PrintFormatted("\n");
}

// Draws an event 0..count-1 that is none of the excluded ones.
template <class Allowed>
int DrawEvent(int count, Allowed allowed) {
    // Drawing again after a refused event keeps the allowed ones equally likely. The limit
    // guarantees an end whatever the random numbers do.
    for (int tries = 0; tries < kDrawTries; ++tries) {
        const int e = Random(count);
        if (allowed(e)) return e;
    }
    // The fallback takes the lowest allowed event and makes no further draw.
    for (int e = 0; e < count; ++e)
        if (allowed(e)) return e;
    // Reached when the test refuses every event. The callers here bar at most two of eight, so for
    // them the scan finds one.
    return 0;
}

// Barbarians have a story of their own with two events in each step, the other classes eight. The
// later steps use the same counts.
int EventCount() { return IsBarbarian() ? 2 : 8; }

// Changes the attributes for birth event e. Barbarians return early and so never set an exclusion,
// which is why their later steps can draw without checking any.
void ApplyBirthEvent(int e) {
    if (IsBarbarian()) {
        if (e == 0) {
            Change(St, 2); Change(Dx, 1); Change(To, 1); Change(Pe, 1); Change(Le, -1); Change(Ch, -1);
        } else {
            Change(St, -1); Change(Le, 2); Change(Ch, -1); Change(Wi, 1);
        }
        return;
    }
    switch (e) {
        case 0:
            Change(St, -1); Change(To, 1); Change(Le, -1); Change(Ap, -1);
            // After this birth neither childhood event 3 nor 0 may follow, which leaves six of the
            // eight to draw from.
            childhoodExclusion[0] = 3;
            childhoodExclusion[1] = 0;
            break;
        case 1:
            Change(St, 1); Change(To, 1); Change(Le, -2); Change(Ma, 1);
            childhoodExclusion[0] = 3;
            break;
        case 2: break;
        case 3:
        // Events 3 and 4 differ in their story alone: both give each attribute 0 or 1.
        case 4: ChangeAll(2, 1); break;
        case 5: Change(St, 1); Change(Dx, 1); Change(Le, 1); Change(Ch, -2); Change(Ap, -2); break;
        case 6: Change(Dx, 2); Change(Le, 2); Change(To, -1); Change(Ma, -2); break;
        case 7:
            // An even chance decides between a loss and a gain of 2; the changes below apply
            // either way.
            Change(Ch, Random(2) != 0 ? -2 : 2);
            Change(Ma, 3); Change(St, -2); Change(To, -1); Change(Le, 1);
            break;
    }
}

// Changes the attributes for childhood event e, with barbarians again handled apart. For the other
// classes it can also bar one of the events in the profession step.
void ApplyChildhoodEvent(int e) {
    if (IsBarbarian()) {
        if (e == 0) {
            Change(Le, 1); Change(Ch, -2);
        } else {
            ChangeAll(2, 1);
        }
        return;
    }
    switch (e) {
        case 0: Change(Dx, 1); Change(Ch, -2); break;
        // Each attribute gains 0..2, while event 3 below takes away as much by the same dice.
        case 1: ChangeAll(3, 1); break;
        case 2: {
            const int learning = 1 + Random(3);
            Change(Le, learning);
            const int toughness = Random(3);
            Change(To, -toughness);
            Change(Ch, 1);
            break;
        }
        case 3:
            ChangeAll(3, -1);
            // Keeps profession event 5 from following this childhood; RollAppearance lifts the bar
            // for the next hero.
            professionExclusion = 5;
            break;
        case 4:
            // The three picks are independent, so one attribute can be picked more than once and
            // gain up to 3.
            for (int k = 0; k < 3; ++k) {
                const int i = Random(kAttributeCount);
                Change(i, 1);
            }
            break;
        case 5: Change(To, 1); Change(St, 1); Change(Le, -2); break;
        case 6: Change(Ch, 2); Change(Ap, 1); break;
        case 7: Change(Le, 2); Change(Ma, 1); break;
    }
}

// Changes the attributes for youth event e; nothing here bars a later event.
void ApplyYouthEvent(int e) {
    if (IsBarbarian()) {
        if (e == 0) {
            Change(Le, 1); Change(To, 2); Change(Ch, 2);
        } else {
            // Each of these four gains 1 or 2 by its own roll, paid for by the losses that follow.
            for (int i : {St, Dx, To, Pe}) {
                const int n = 1 + Random(2);
                Change(i, n);
            }
            Change(Ma, -3);
            const int charisma = Random(3);
            Change(Ch, -charisma);
            const int learning = Random(3);
            Change(Le, -learning);
        }
        return;
    }
    switch (e) {
        case 0: Change(St, 1); Change(Le, -1); Change(Dx, 1); Change(To, 1); break;
        case 1: Change(Le, 2); Change(Ch, -2); Change(To, 1); Change(Wi, Random(2)); break;
        case 2:
            // Each attribute has an even chance of being spared and otherwise loses 1..5. Low
            // scores can sink far here; InitializePlayerState later lifts whatever is at or below
            // 0 to 1.
            for (int i = 0; i < kAttributeCount; ++i) {
                if (Random(2) != 0) continue;
                const int loss = 1 + Random(5);
                Change(i, -loss);
            }
            break;
        case 3: {
            const int charisma = 1 + Random(4);
            Change(Ch, charisma);
            const int willpower = Random(2);
            Change(Wi, willpower);
            const int strength = Random(2);
            Change(St, strength);
            const int learning = Random(3);
            Change(Le, -learning);
            break;
        }
        case 4: Change(St, 1); Change(Wi, 1); Change(Dx, 1); Change(To, 1); Change(Le, -1); Change(Ch, -2); break;
        case 5: Change(Le, -2); break;
        case 6: Change(Le, 1); Change(Ma, 1); break;
        case 7: Change(Ch, 2); Change(Le, 1); break;
    }
}

// Changes the attributes for profession event e, the last of the four story steps. The class's own
// modifiers are not added here but in RollAgeAndBody.
void ApplyProfessionEvent(int e) {
    if (IsBarbarian()) {
        if (e == 0) {
            Change(Wi, 1 + Random(3));
        } else {
            Change(Ch, -3); Change(St, 1); Change(To, 2);
        }
        return;
    }
    switch (e) {
        case 0: {
            const int learning = Random(2);
            Change(Le, -learning);
            const int willpower = Random(2);
            Change(Wi, willpower);
            break;
        }
        case 1: ChangeAll(2, 1); break;
        case 2: {
            const int strength = Random(2);
            Change(St, strength);
            const int learning = 1 + Random(4);
            Change(Le, learning);
            Change(To, 1);
            break;
        }
        // The last change is a loss of 1..4, since the roll 0..3 is taken from -1.
        case 3: Change(Wi, 1); Change(To, 3); Change(Ch, -1 - Random(4)); break;
        case 4: Change(Wi, 3); break;
        case 5: Change(Le, 1); break;
        case 6:
            // An even chance decides which of the two attributes gains the point that the other
            // loses; the change after it applies both ways.
            if (Random(2) != 0) {
                Change(St, -1); Change(Le, 1);
            } else {
                Change(St, 1); Change(Le, -1);
            }
            Change(To, 1);
            break;
        case 7: Change(Dx, 1); Change(Ma, 1); Change(Le, 2); break;
    }
}

// What fate decided is told in the heading of the next menu.
std::string SexDrawnPhrase() {
    // Empty when the sex came from the menu or an option, so the heading then stays as it is.
    if (!SexChosenAtRandom) return std::string();
    return FormatString(" Fate has made you %s.", Player.PlayerGender == kFemale ? "a woman" : "a man");
}

std::string HeroSoFarPhrase() {
    // One random choice of the two is enough to show the phrase, which then names both sex and
    // race.
    if (!SexChosenAtRandom && !RaceChosenAtRandom) return std::string();
    return FormatString(" You are a %s %s.", SexWord(), RaceAdjectiveOf(Player.pcr));
}

// Lists the races under letters and stores the choice in Player.pcr. Letter and race number go
// together: 'A' is race 0, 'J' race 9.
void ShowRaceMenu() {
    const int column = ScreenWidth / 5;
    std::string heading = GameMenuText(kMenuRaceHeading);
    heading += SexDrawnPhrase();
    PutTextAt(0, 1, heading.c_str());
    for (int r = 0; r < kRaceCount; ++r)
        PutTextAt(column, 3 + r, FormatText("[%c] %s", 'a' + r, RaceName(r)));
    PutTextAt(column, 4 + kRaceCount, GameMenuText(kMenuRandomChoice));
    // The set must hold one letter for each race listed above; a race without its letter would be
    // shown but could not be picked.
    const int key = ReadMenuKey(column, 6 + kRaceCount, "ABCDEFGHIJ*");
    if (key == '*') {
        Player.pcr = ChooseRandomRace();
        // Recorded for the heading of the class menu, which tells the player what was drawn.
        RaceChosenAtRandom = 1;
    } else {
        Player.pcr = key - 'A';
    }
}

// Draws the sex as fate wills it.
void DrawSex() { Player.PlayerGender = Random(2) == 0 ? 1 : 0; }

// Gives fixed starting values to the parts of the record that depend on neither race, class nor
// dice. It runs after the story steps, so it must not touch what they produced: attributes, ages,
// appearance and BackgroundChoices.
void ResetPlainDefaults() {
    PlayerRecord& p = Player;
    p.mdl = 4;
    p.sdl = 1;
    std::memset(p.LevelVisited, 0, sizeof p.LevelVisited);
    std::memset(p.kol, 0, sizeof p.kol);
    p.LifeSavedCount = 0;
    p.CompanionsLost = 0;
    p.MaxHitPointsBonus = 0;
    std::memset(p.HitPointRolls, 0, sizeof p.HitPointRolls);
    p.ReservedB[0] = p.ReservedB[1] = 0;
    p.ArrivalX = p.ArrivalY = -1;
    p.CasinoWinnings = p.ShopPurchases = p.CasinoStakes = 0;
    std::memset(p.AttributeTraining, 0, sizeof p.AttributeTraining);
    std::memset(p.ConditionTimers, 0, sizeof p.ConditionTimers);
    p.InPit = p.InWeb = p.EarsPlugged = p.DarknessWarned = p.RedoView = 0;
    p.PlayerEnergyCharged = p.PlayerEnergy = 0;
    p.GameEndCode = kGameGoesOn;
    std::memset(p.PowerPointRolls, 0, sizeof p.PowerPointRolls);
    p.AlcoholLevel = 0;
    p.PoisonInterval = p.PoisonStrength = 0;
    p.IntrinsicBits = 0;
    p.PrayerEffectTimer = 0;
    p.BleedingAmount = 0;
    p.LastDamage = 0;
    p.SightRedrawRadius = 0;
    p.WorldSaved = 0;
    p.UniqueGuardianPlaced = p.UniqueItemPlaced = 0;
    p.PietyReserve = 300;
    p.FlaggedKills = 0;
    std::memset(p.RecallText, 0, sizeof p.RecallText);
    p.ActionTookTime = 0;
    p.LivingForestLevel = -1;
    p.GameStatusFlags = 0;

    p.ElderQuest = -1;
    p.ElderQuestTarget = 0;
    p.ElderQuestSpare = 0;
    p.ElderQuestVariant = -1;
    p.ElderQuestSolved = p.ElderQuestRewarded = 0;
    p.MissileCodeFlag = p.DwarfElderTalkFlag = p.SageSaved = p.GhostPriestCursed = 0;
    p.GuildDebt = 0;
    for (int32_t& w : p.WaterDragonWords) w = 0;
    p.DragonGiftCountdown = -1;
    p.DragonKillFlag = 0;
    p.AssassinErrand = 0;
    p.OldWomanQuest = -1;
    p.ArenaFightsWon = -1;
    p.InArenaFight = 0;
    p.HeadmanQuest = p.HeadmanQuestMonster = 0;
    p.DruidQuest = p.DruidQuestMonster = 0;
    p.ShopPriceFlag = p.HeadmanRewardFlag = 0;
    p.InventorQuest = 0;
    p.InventorFlags[0] = p.InventorFlags[1] = 0;
    p.HealerTeachingFlag = 0;
    p.HealsLeft = 7;
    p.BarbarianQuestKind = -1;
    p.BarbarianKillCount = 0;
    p.BarbarianTargetKind = -1;
    p.PortalOpened = 0;
    p.UnicornQuest = -1;
    p.ThievesGuildState = p.ThievesGuildTest = p.ThievesGuildMember = 0;
    p.DwarfDiggingFlag = p.SpiritQuestState = p.SpiritQuestLevel = p.GraveBlessed = 0;
    p.QuestMonstersKilled[0] = p.QuestMonstersKilled[1] = 0;
    p.PuppyQuest = 0;
    p.GangQuest = -1;
    p.MafiaQuests[0] = p.MafiaQuests[1] = -1;
    p.SpecialEventFlag = p.SheriffSecondQuest = 0;
    p.GiftItemGiven = p.GuardianKilled = p.EternalGuardianMet = p.LifeSummaryDeed = 0;
    p.StairCommandFlag = 0;
    p.KarmaWyrmQuest = 0;
    p.TeleportAllowance = 50;
    p.ArtifactsWanted = 1000;
    p.SaveCount = 0;
    p.Crowned = p.FallenFromGrace = p.SacrificeFlag = p.SearchFlag = p.SageDeed = 0;

    p.pcs = p.pcp = p.Scars = 0;
    p.ChaosCounter = 0;
    p.SuperStrengthTimer = p.FarSightTimer = 0;
    for (int32_t& c : p.GameClock) c = 0;
    p.LastSatiationState = kNormalSatiationState;
    p.LastTarget = -1;
    p.pcil = p.pcmil = -1;
    p.StairWord = p.PeaceOfferFlag = p.AttackFlag = 0;
    p.HeatCounter = p.SpeedBonusTimer = p.LastActionCost = 0;
    p.PowerAttackRequest = p.NextBlowDouble = p.NextBlowTriple = 0;
    for (int16_t& c : p.ClassPowerCooldowns) c = 0;
    p.StatusPage = 1;

    p.MoveFlag = p.BadDeedDone = p.StairDeedFlag = 0;
    p.LibrarianWords[0] = 0;
    p.LibrarianWords[1] = 1;
    p.LibrarianByte = 255;
    for (int32_t& w : p.SchedulerWords) w = 0;
    p.DeedMessageShown = p.EndScreenFlag = p.InterruptActivity = 0;
    p.UseStandardKeymap = 0;
    p.ActivityEnded = p.ItemUpkeepSuspended = 0;
    for (int32_t& w : p.SacrificeVaultTrapFlags) w = 0;
    p.FastMoreFlag = 0;
    p.ReservedDamageSource = 0;
    p.AutoPickupOn = 1;
    p.LastingActivity = p.CommandRepeatActive = 0;
    p.PreviousX = p.PreviousY = -1;
    p.LastKey = 0;
    p.KillBookkeeping = 0;
    // The whole array is cleared first, then the entries that start with another value are set;
    // the other way round they would be lost.
    for (int32_t& w : p.FurtherFlags) w = 0;
    p.FurtherFlags[0] = 1;  // monsters may teleport
    p.FurtherFlags[1] = 1;  // armour fully worn
    p.FurtherFlags[kTickCounterIndex] = -1;
}

// Takes the item classes 15..18 that InitializePlayerState can draw for a merchant; 18 is served
// by the default.
const char* SpecialisationWord(int itemClass) {
    switch (itemClass) {
        case 15: return "rings";
        case 16: return "wands";
        case 17: return "potions";
        default: return "scrolls";
    }
}

// The name step reads a line after the prompt; the remark stands one row above.
constexpr int kNamePromptRow = 2;

// The name counts as missing when its first character is the terminator, as it may be after
// cleaning or an empty line.
bool HasName() { return Player.PlayerName[0] != 0; }

}  // namespace

// Compares without regard to case and returns the race's number. A value that matches no race ends
// in FatalError, which must not return, as there is no result to give after it.
int RaceFromOption(const char* value) {
    for (int r = 0; r < kRaceCount; ++r)
        if (strcasecmp(value, RaceName(r)) == 0) return r;
    FatalError("Invalid value for 'Race': '%s'.", value);
}

// Works as RaceFromOption does, over the class names.
int ClassFromOption(const char* value) {
    for (int c = 0; c < kClassCount; ++c)
        if (strcasecmp(value, ClassName(c)) == 0) return c;
    FatalError("Invalid value for 'Class': '%s'.", value);
}

int SexFromOption(const char* value) {
    if (strcasecmp(value, "male") == 0) return 0;
    if (strcasecmp(value, "female") == 0) return 1;
    FatalError("Invalid value for 'Sex': '%s'", value);
}

// An option settles the sex without a menu and leaves SexChosenAtRandom alone, so later headings
// do not present it as fate's work.
void ChooseSex() {
    if (const char* value = OptionValue("Sex")) {
        Player.PlayerGender = SexFromOption(value);
        return;
    }
    ClearScreen();
    const int column = ScreenWidth / 5;
    PutTextAt(0, 1, GameMenuText(kMenuSexHeading));
    PutTextAt(column, 3, GameMenuText(kMenuSexMale));
    PutTextAt(column, 4, GameMenuText(kMenuSexFemale));
    PutTextAt(column, 6, GameMenuText(kMenuRandomChoice));
    const int key = ReadMenuKey(column, 8, "MF*");
    if (key == '*') {
        DrawSex();
        SexChosenAtRandom = 1;
    } else {
        Player.PlayerGender = key == 'F' ? 1 : 0;
    }
}

// Draws on the screen as it stands; StartGame clears it before the call.
void ChooseRace() {
    if (const char* value = OptionValue("Race")) {
        Player.pcr = RaceFromOption(value);
        return;
    }
    ShowRaceMenu();
}

// Comes after sex and race, since its heading may tell both.
void ChooseClass() {
    ClearScreen();
    if (const char* value = OptionValue("Class")) {
        Player.pcc = ClassFromOption(value);
        return;
    }
    std::string heading = GameMenuText(kMenuClassHeading);
    heading += HeroSoFarPhrase();
    PutTextAt(0, 1, heading.c_str());
    const int left = ScreenWidth / 5;
    // On a screen 80 wide the columns start at 16 and 38.
    const int right = 2 * ScreenWidth / 5 + 6;
    // Letters run across and then down: row 0 holds a and b, row 9 holds s and t. Class c thus
    // stands in row c / 2, on the left when c is even.
    for (int r = 0; r < kClassCount / 2; ++r) {
        PutTextAt(left, 3 + r, FormatText("[%c] %s", 'a' + 2 * r, ClassName(2 * r)));
        PutTextAt(right, 3 + r, FormatText("[%c] %s", 'a' + 2 * r + 1, ClassName(2 * r + 1)));
    }
    PutTextAt(left, 4 + kClassCount / 2, GameMenuText(kMenuRandomChoice));
    const int key = ReadMenuKey(left, 6 + kClassCount / 2, "ABCDEFGHIJKLMNOPQRST*");
    // A drawn class needs no flag like those for sex and race, as no later menu has to report it.
    Player.pcc = key == '*' ? ChooseRandomClass() : key - 'A';
}

// Rolls looks, body and attributes, then tells the first story step. It also starts the exclusions
// afresh, so it has to run before the other Tell steps.
void RollAppearance() {
    // The clamp keeps the table lookups inside their rows even if the record holds a race out of
    // range.
    const int race = std::clamp(static_cast<int>(Player.pcr), 0, kRaceCount - 1);
    Player.HairColour = kHairColours[race][Random(7)];
    Player.EyeColour = kEyeColours[race][Random(6)];
    Player.SkinColour = kSkinColours[race][Random(5)];
    int weight = RollDice("%s", kBodyDice[race][1]);
    int height = RollDice("%s", kBodyDice[race][0]);
    if (Player.PlayerGender == kFemale) {
        // Whole-number arithmetic rounds down: a roll of 75 kg becomes 67 and one of 190 cm
        // becomes 180.
        weight = weight * 9 / 10;
        height = height * 19 / 20;
    }
    // The weight is stored in 16 bits without sign, so it is held to that range first.
    Player.BodyWeight = static_cast<uint16_t>(std::clamp(weight, 0, 65535));
    Player.BodyHeight = height;
    // The bald entry of the hair table needs a sentence of its own, since it is no colour of hair.
    if (Player.HairColour == kColourBald)
        PrintFormatted("You are %d cm tall and weigh %d kg. You are bald and have %s eyes and %s skin.\n",
                       height, weight, ColourWord(Player.EyeColour), ColourWord(Player.SkinColour));
    else
        PrintFormatted("You are %d cm tall and weigh %d kg. You have %s hair, %s eyes and %s skin.\n",
                       height, weight, ColourWord(Player.HairColour), ColourWord(Player.EyeColour),
                       ColourWord(Player.SkinColour));
    // Sets the base values outright. This must come before the first event, whose changes would
    // otherwise be overwritten.
    for (int i = 0; i < kAttributeCount; ++i) SetAttribute(i, RollAttribute(race, i));

    // Clears what an earlier hero's events barred. It has to precede ApplyBirthEvent, which may
    // set the childhood exclusions for this one.
    childhoodExclusion[0] = childhoodExclusion[1] = -1;
    youthExclusion = -1;
    professionExclusion = -1;
    const int e = Random(EventCount());
    // Entries 0..3 keep the event of birth, childhood, youth and profession in turn.
    Player.BackgroundChoices[0] = e;
    PrintFormatted("%s\n", BirthStoryText(e));
    ApplyBirthEvent(e);
}

// Draws around the events barred at birth, tells the result and applies it. Applying comes last
// and may bar an event for TellProfessionChoice.
void TellChildhood() {
    const int e = IsBarbarian() ? Random(2)
                                : DrawEvent(8, [](int c) {
                                      return c != childhoodExclusion[0] && c != childhoodExclusion[1];
                                  });
    Player.BackgroundChoices[1] = e;
    StartLineIfNeeded();
    PrintFormatted("%s\n", ChildhoodStoryText(e));
    ApplyChildhoodEvent(e);
}

void TellYouth() {
    const int e = IsBarbarian() ? Random(2) : DrawEvent(8, [](int c) { return c != youthExclusion; });
    Player.BackgroundChoices[2] = e;
    StartLineIfNeeded();
    PrintFormatted("%s\n", YouthStoryText(e));
    ApplyYouthEvent(e);
}

// Needs the class to be settled, for a paladin never gets event 3. With childhood event 3 as well,
// 3 and 5 are both barred and six events remain.
void TellProfessionChoice() {
    const bool paladin = Player.pcc == kPaladin;
    const int e = IsBarbarian() ? Random(2) : DrawEvent(8, [paladin](int c) {
        return c != professionExclusion && !(paladin && c == 3);
    });
    Player.BackgroundChoices[3] = e;
    StartLineIfNeeded();
    PrintFormatted("%s\n", ProfessionStoryText(e));
    // The search ends in a choice, which the story then names.
    if (e == 0 && !IsBarbarian())
        PrintFormatted("In the end you decided to become %s %s.\n",
                       StartsWithVowel(PlayerClassName()) ? "an" : "a", PlayerClassName());
    ApplyProfessionEvent(e);
}

// Rolls the ages, tells the end of the training and then adds the class modifiers. It must run
// before InitializePlayerState, which works out regeneration and power from the changed attributes
// and applies the effects of age.
void RollAgeAndBody() {
    StartLineIfNeeded();
    const AgeDice& dice = kAgeDice[std::clamp(static_cast<int>(Player.pcr), 0, kRaceCount - 1)];
    const int start = dice.startBase + RollDice("%s", dice.startRoll);
    const int maximum = dice.maxBase + RollDice("%s", dice.maxRoll);
    Player.BaseAge = start;
    Player.DepartureAge = start;
    Player.MaximumAge = maximum;
    Player.AddedYears = 0;
    if (IsBarbarian())
        PrintFormatted("At the age of %d you left your tribe to seek your fortune.\n", start);
    else
        PrintFormatted("At the age of %d your training ended, and now you are %s %s.\n", start,
                       StartsWithVowel(PlayerClassName()) ? "an" : "a", PlayerClassName());
    const int cls = std::clamp(static_cast<int>(Player.pcc), 0, kClassCount - 1);
    for (int i = 0; i < kAttributeCount; ++i)
        if (kClassModifiers[cls][i] != 0) ChangeAttribute(i, kClassModifiers[cls][i]);
}

// Completes the record once story, age and class modifiers are in place. Inside it the order
// counts as well: attributes are settled first, then the values derived from them, and the effects
// of age come later still.
void InitializePlayerState() {
    ResetPlainDefaults();
    std::memset(Player.SpareBlock, 0, sizeof Player.SpareBlock);
    // A woman gains a point of dexterity, a man a point of strength.
    ChangeAttribute(Player.PlayerGender == kFemale ? kDexterity : kStrength, 1);
    Player.ExperiencePoints = 0;
    Player.ExperienceAfterMax = 0;
    Player.BonusPoints = 0;
    Player.pcmov = 0;
    Player.pcmovl = 0;
    Player.PersonalNameIndex = Random(64);
    // Story and class losses may have pushed an attribute to 0 or below. It is lifted to 1, and
    // the temporary modifiers are cleared, before effective values are read below.
    for (int i = 0; i < kAttributeCount; ++i) {
        if (Player.CurrentAttributes[i] <= 0) Player.CurrentAttributes[i] = 1;
        Player.TemporaryAttributeModifiers[i] = 0;
    }
    Player.BaseSpeed = 100;
    const int race = std::clamp(static_cast<int>(Player.pcr), 0, kRaceCount - 1);
    // With a base of 50 and toughness 16 this gives 50 - 2 = 48. A healer's interval is then
    // halved to 24.
    Player.HitPointRegenInterval = kHitPointRegenBase[race] - EffectiveAttribute(kToughness) / 8;
    if (Player.pcc == kHealer) Player.HitPointRegenInterval /= 2;
    Player.PowerRegenInterval = kPowerRegenBase[race] - EffectiveAttribute(kMana) / 8;

    Player.SageFlags &= ~1;
    // One chance in six for everybody; a dwarf who misses it gets a second roll of one in three,
    // together 1/6 + 5/6 * 1/3 = 4/9. The bit is cleared first so that no old value survives.
    if (Random(6) == 0 || (Player.pcr == kDwarf && Random(3) == 0)) Player.SageFlags |= 1;

    // Cleared beforehand so that the word is empty when the option is missing; the copy is limited
    // to the size of the field.
    std::memset(Player.UncursedWord, 0, sizeof Player.UncursedWord);
    if (const char* word = GetConfigValue("Uncursed_String"))
        FormatInto(Player.UncursedWord, sizeof Player.UncursedWord, "%s", word);

    Player.pcdv = 5 + Random(10);
    Player.ShopkeeperNameSeed = Random(100);
    Player.SkillTrainingCountdown = kFirstSkillTraining;
    // Falls in 1000..1999.
    Player.AttributeTrainingCountdown = 1000 + Random(1000);

    // Both quotients round down, so a low mana with a high divisor can give a starting power of 0.
    const int d = kPowerDivisor[std::clamp(static_cast<int>(Player.pcc), 0, kClassCount - 1)];
    const int power = EffectiveAttribute(kMana) / d + EffectiveAttribute(kWillpower) / (2 * d);
    Player.PlayerPowerPoints = power;
    Player.MaxPowerPointsBonus = power;

    Player.TacticSetting = 3;
    // Toughness 12, for example, gives 1000 + 96 = 1096.
    Player.pcst = 1000 + 8 * EffectiveAttribute(kToughness);

    ResetMentalPowers();
    NumberNewGame();

    // The race sets the start at -2000, 0 or 2000 and two classes then adjust it. A troll
    // necromancer begins at -2000 - 1500 = -3500, a dwarf necromancer at 2000 - 1500 = 500.
    switch (Player.pcr) {
        case kTroll: case kDarkElf: case kOrc: Player.pcms = -2000; break;
        case kHighElf: case kDwarf: case kHurthling: Player.pcms = 2000; break;
        default: Player.pcms = 0; break;
    }
    if (Player.pcc == kNecromancer) Player.pcms -= 1500;
    // Stands after the race's value so that a druid begins at 0 whatever the race.
    if (Player.pcc == kDruid) Player.pcms = 0;

    for (int b = 0; b < 3; ++b) Player.Piety[b] = 0;
    // One of the three entries starts at 200 and the others at 0. The floors below are copied from
    // them, so they must be set afterwards.
    Player.Piety[std::clamp(AlignmentBand(), 0, 2)] = 200;
    for (int b = 0; b < 3; ++b) Player.PietyFloors[b] = Player.Piety[b];

    // A starting age is always below the race's age of death, so the last
    // category, which would kill, is never applied here.
    const int category = std::min(AgeCategory(), static_cast<int>(kAgeVenerable));
    // The effects add up: a hero who starts in category 2 receives those of 0, 1 and 2 in turn.
    for (int c = 0; c <= category; ++c) AgeCategoryEffects(c, 1);

    if (Player.pcc == kMerchant) {
        const int roll = Random(10);
        // Of ten rolls, 0..2 give potions, 3..5 scrolls, 6..7 wands and 8..9 rings, so the first
        // two are likelier at 3 in 10 each.
        Player.ItemSpecialisation = roll <= 2 ? 17 : roll <= 5 ? 18 : roll <= 7 ? 16 : 15;
        StartLineIfNeeded();
        PrintFormatted("As a merchant you have made %s your speciality.\n",
                       SpecialisationWord(Player.ItemSpecialisation));
    } else {
        // Classes other than the merchant have no speciality, marked by -1.
        Player.ItemSpecialisation = -1;
    }

    ResetWeather();
    RefreshScreen();
}

void DefaultName() { SetPlayerName(DefaultNameOf(Player.pcr, Player.PlayerGender)); }

// Takes the name from the option, the list of saved games or the keyboard, in that order. A new
// hero's typed name is refused while a saved game bears it. An option or default name is not
// tested here, so StartGame checks again afterwards.
void EnterName(NameEntry entry) {
    const bool load = entry == NameEntry::LoadFromList;
    ClearScreen();
    const char* prompt = GameMenuText(kMenuNamePrompt);
    PutTextAt(0, kNamePromptRow, prompt);
    RefreshScreen();
    const char* option = OptionValue("Name");
    // At most 13 characters of the option are used, as in StartGame, so both look for the same
    // saved game.
    if (option != nullptr) SetPlayerName(std::string_view(option).substr(0, 13));
    if (option != nullptr && HasName()) {
        // The option named the hero. One that cleans to nothing would leave the
        // saved game without a name, so the prompt asks instead.
    } else if (load) {
        ChooseSavedGame();
        SanitizeName();
    } else {
        const bool defaultsAllowed = IsConfigTrue("Allow_Default_Names");
        bool done = false;
        for (int pass = 0; pass < kNamePasses && !done; ++pass) {
            if (pass > 0) {
                MoveCursor(0, kNamePromptRow - 1);
                ClearToEndOfLine();
                // The remark tells the two failures apart: a name still in the record was refused
                // as taken, an empty one was missing.
                WindowPutString(GameMenuText(HasName() ? kMenuNameTaken : kMenuNameNeeded), 0);
                // Puts the cursor back behind the prompt and wipes the refused name before the
                // next line is read.
                MoveCursor(static_cast<int>(std::strlen(prompt)), kNamePromptRow);
                ClearToEndOfLine();
            }
            SetPlayerName(ReadLine(kMaxNameLength));
            if (!HasName()) {
                // Without leave to use default names an empty entry costs a pass and the prompt
                // comes again.
                if (!defaultsAllowed) continue;
                DefaultName();
                done = true;
            } else {
                done = load || !SavedGameExists();
            }
        }
        // Ends the program when 100 passes brought no accepted name, so a dead keyboard cannot
        // hold it here for ever.
        if (!done) AbortExternalProblem("No usable name for the hero could be read from the keyboard.");
    }
    ClearScreen();
    if (load && HasName() && SavedGameExists()) RestoreSavedGame();
}

// Leaves quit code 1 when no game was restored. StartGame takes that back if it goes on to a new
// hero.
void ListSavedGamesToLoad() {
    EnterName(NameEntry::LoadFromList);
    if (!GameWasRestored()) SetQuitCode(1);
}

// Must run after the starting kit is handed out: a hero who is burdened by it gains strength point
// by point until the load is borne. Hit points come last, so they start at the maximum for the
// final attributes.
void RollStartingHitPoints() {
    // Strength stops at 99, so the kit cannot keep the loop going for ever.
    for (int n = 0; n < 99 && BurdenState() > 0 && Player.CurrentAttributes[kStrength] < 99; ++n)
        ChangeAttribute(kStrength, 1);
    std::memset(Player.HitPointRolls, 0, sizeof Player.HitPointRolls);
    Player.MaxHitPointsBonus = 0;
    SetHitPoints(MaxHitPoints());
}

// Ends with a restored game, a finished new hero or a reason to stop. The quit code is 0 for a new
// hero, 1 when no saved game was loaded and 2 when the player quits from the menu.
void StartGame() {
    ClearScreen();
    if (CommandLineName[0] != 0) {
        Player.PlayerName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Player.PlayerName[0])));
        // The name is tried as given and then once more after cleaning. If neither has a saved
        // game, the program is to stop; no new hero is made under a name from the command line.
        if (!SavedGameExists()) {
            SanitizeName();
            if (!SavedGameExists()) {
                SetQuitCode(1);
                return;
            }
        }
        RestoreSavedGame();
        return;
    }
    if (const char* value = OptionValue("Name")) {
        SetPlayerName(std::string_view(value).substr(0, 13));
        // Without a saved game of that name the menu follows, and EnterName later takes the same
        // option for the new hero.
        if (HasName() && SavedGameExists()) {
            RestoreSavedGame();
            return;
        }
    }

    // Only the manual leads back to the menu. A new hero breaks out of the loop; quitting and a
    // normal visit to the saved games return.
    for (;;) {
        ClearScreen();
        const int column = ScreenWidth / 5;
        const char* welcome = GameMenuText(kMenuWelcome);
        PutTextAt(std::max(0, (ScreenWidth - static_cast<int>(std::strlen(welcome))) / 2), 2, welcome);
        PutTextAt(column, 5, GameMenuText(kMenuNewHero));
        PutTextAt(column, 6, GameMenuText(kMenuLoadGame));
        PutTextAt(column, 7, GameMenuText(kMenuManual));
        PutTextAt(column, 8, GameMenuText(kMenuQuit));
        const int key = ReadMenuKey(column, 10, "GRMQ");
        if (key == 'M') {
            ShowManual();
            continue;
        }
        if (key == 'Q') {
            SetQuitCode(2);
            return;
        }
        if (key == 'R') {
            ListSavedGamesToLoad();
            // An empty list is no reason to stop: the flag and the quit code are taken back, the
            // player is told, and the creation of a new hero follows.
            if (!NoSavedGames) return;
            NoSavedGames = 0;
            SetQuitCode(0);
            ClearScreen();
            PutTextAt(0, 1, GameMenuText(kMenuNoSavedGames));
            PressSpacePrompt();
            ClearScreen();
        }
        break;
    }

    // A list of saved games may have been read into the record; a new hero
    // starts from the clean record of a fresh program.
    ClearPlayerRecord();
    SexChosenAtRandom = 0;
    RaceChosenAtRandom = 0;
    ChooseBirthday();

    const bool randomPc = IsConfigTrue("Random_PC");
    // An option that is set but not true leads to the branch where sex, race and class are settled
    // one by one.
    const bool randomPcOther = OptionValue("Random_PC") != nullptr && !randomPc;
    int mode = 0;
    bool modeAsked = false;
    if (randomPc) {
        // With both race and class given nothing is left to draw for them, so the choosing branch
        // reads the two options; otherwise fate decides.
        mode = OptionValue("Race") != nullptr && OptionValue("Class") != nullptr ? 'S' : 'F';
    } else {
        ClearScreen();
        const int column = ScreenWidth / 5;
        PutTextAt(0, 1, GameMenuText(kMenuModeHeading));
        PutTextAt(column, 3, GameMenuText(kMenuModeChoose));
        PutTextAt(column, 4, GameMenuText(kMenuModeFate));
        MoveCursor(column, 6);
        WindowPutString(GameMenuText(kMenuChoicePrompt), 1);
        mode = GetKeyFromSet("SF");
        modeAsked = true;
    }
    const bool fatedGender = IsConfigTrue("Fated_Gender");
    if (randomPcOther || mode == 'S') {
        if (modeAsked) EchoKey(mode);
        ClearScreen();
        if (fatedGender) {
            DrawSex();
            SexChosenAtRandom = 1;
        } else {
            ChooseSex();
        }
        ClearScreen();
        ChooseRace();
        ClearScreen();
        ChooseClass();
    } else {
        if (modeAsked) EchoKey(mode);
        if (fatedGender) {
            DrawSex();
        } else {
            ClearScreen();
            ChooseSex();
        }
        const char* race = OptionValue("Race");
        // Full random creation overrides a race or class given alone. If the player picked fate at
        // the prompt, the given ones are kept and the rest is drawn.
        Player.pcr = race == nullptr || randomPc ? ChooseRandomRace() : RaceFromOption(race);
        if (OptionValue("Class") == nullptr || randomPc)
            Player.pcc = ChooseRandomClass();
        else
            ChooseClass();
    }

    ClearScreen();
    PrintFormatted("Your hero is a %s %s.\n\n", Player.PlayerGender == kFemale ? "FEMALE" : "MALE",
                   CapitalisedRaceName());
    Player.pcl = 1;
    Player.HitPointDivisor = 1;

    // Automatic paging is on while the story and the state messages are printed; the player's own
    // setting is put back afterwards.
    const int autoPage = AutoPage;
    SetAutoPage(1);
    RollAppearance();
    TellChildhood();
    TellYouth();
    TellProfessionChoice();
    RollAgeAndBody();
    InitializePlayerState();
    SetAutoPage(autoPage);
    PressSpacePrompt();

    EnterName(NameEntry::NewHero);
    // EnterName can accept an option or default name that belongs to a saved game. That game is
    // then restored in place of the hero just rolled.
    if (HasName() && SavedGameExists()) {
        RestoreSavedGame();
        return;
    }

    InitializeDungeon();
    StartingKitMode = 1;
    GiveStartingKit();
    StartingKitMode = 0;
    UncurseAndKnowCarried();
    GiveStartingWeaponSkills();
    RollStartingHitPoints();
    ApplyStarSignEffects();
    InitializeSkills();
    AdjustWeaponSkillThresholds();
    // Clears the record of changes after the last adjustments of creation, so that it starts at
    // zero for play.
    for (int i = 0; i < kAttributeCount; ++i) Player.AttributeChanges[i] = 0;
    const int race = std::clamp(static_cast<int>(Player.pcr), 0, kRaceCount - 1);
    for (int i = 0; i < kAttributeCount; ++i) {
        // The potential is the present value plus a roll: an effective 12 with 2d4 gives 14..20.
        // It must follow the kit and the hit points, because RollStartingHitPoints may still raise
        // strength.
        const int effective = EffectiveAttribute(i);
        Player.MaxAttributes[i] = effective + RollDice("%s", kPotentialDice[race][i]);
    }
    ComputeExperienceTable();
    InitializeRecipes();
    // Book rarity is set up for these five classes alone.
    switch (Player.pcc) {
        case kPaladin: case kWizard: case kPriest: case kDruid: case kNecromancer: SetSpellBookRarity(); break;
        default: break;
    }
    ChooseReservedArtifacts();
    PressSpacePrompt();
    SetQuitCode(0);
}

// Puts the variables of this module back to their values at program start, so that a second game
// is not marked by the first.
void ResetCreationState() {
    NoSavedGames = 0;
    SexChosenAtRandom = 0;
    RaceChosenAtRandom = 0;
    StartingKitMode = 0;
    childhoodExclusion[0] = childhoodExclusion[1] = -1;
    youthExclusion = -1;
    professionExclusion = -1;
}

namespace {
// Registers the reset above with the player stage, so nothing here has to call it directly.
const ResetRegistration kCreationReset{ResetStage::kPlayer, "character creation", ResetCreationState};
}  // namespace

}  // namespace varn
