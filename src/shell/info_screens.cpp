/*
 * Runs the commands that answer the player's questions, switch display options, and deal with a
 * monster or trap close by. Most take what they need from Player and the map and answer in the
 * message rows; those that draw a whole page restore the screen afterwards. Commands that act on a
 * monster ask for a direction or a position, and treat one the player cannot see like an empty
 * square. Where a refused or cancelled action should cost no turn, the command clears
 * Player.ActionTookTime. Giving and swapping look the monster up again by its id after steps that
 * may change the monster list.
 */
#include "shell/info_screens.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/command_table.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/status_flags.h"
#include "core/system.h"
#include "core/version.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "shell/map_display.h"
#include "dungeon/rooms.h"
#include "dungeon/traps.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/pick_up_drop.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/hero_information.h"
#include "player/player.h"
#include "player/tactics.h"
#include "shell/look_help.h"
#include "shell/save_file.h"
#include "world/gifts.h"
#include "world/shops.h"

namespace varn {

namespace {

constexpr int kRecallTextLength = 50;
constexpr int kStatusPages = 5;
constexpr int kMonsterNameLength = 29;
// Chances in 1000 that a pushed monster takes it badly.
constexpr int kPushedFriendOdds = 3;
constexpr int kPushedOthersOdds = 25;
constexpr int kExperienceFirstRow = 3;
constexpr int kBurdenTooHeavyToSwap = 3;

// Zero and negative numbers take the "s" as well.
const char* Plural(long n) { return n == 1 ? "" : "s"; }

void Paint(int colour) { SetColor(ColourEnabled ? colour : kColorGrey); }

void PutAt(int x, int y, const char* text) {
    MoveCursor(x, y);
    WindowPutString(text, 0);
}

// x and y receive the square even when nobody stands there; the callers use them for their own
// tests of view and passability.
Monster* MonsterInDirection(int d, int& x, int& y) {
    StepInDirection(Player.pcx, Player.pcy, x, y, d);
    return MonsterMapAt(x, y);
}

bool SeesMonster(const Monster* m) { return m != nullptr && IsMonsterVisible(m); }

void RenameSelf() {
    PrintMessage("\"%s\"? That sounds like the name of a vile monster!", GetPlayerName());
    MorePrompt();
    if (!AskYesNo("change your name", 0)) return;
    // The new name is written straight into Player, so the old one is kept here for the comparison
    // and for taking the change back.
    char old[sizeof Player.PlayerName];
    std::memcpy(old, Player.PlayerName, sizeof old);
    PrintMessage("What is your new name? ");
    SetPlayerName(ReadLine(kMaxNameLength));
    ClearMessages();
    // Compares what SetPlayerName stored, not what was typed.
    const bool same = std::strncmp(old, Player.PlayerName, sizeof old) == 0;
    if (Player.PlayerName[0] == '\0') {
        std::memcpy(Player.PlayerName, old, sizeof old);
        PrintMessage("That name is too short.");
    } else if (!same && SaveFileExists()) {
        std::memcpy(Player.PlayerName, old, sizeof old);
        PrintMessage("Another character already goes by that name.");
    } else if (same) {
        PrintYouMessage("already have that name.");
    } else {
        PrintMessage("From now on you shall be known as %s.", GetPlayerName());
    }
    StatusAllDirty = 1;
}

void NameMonsterAt(int x, int y) {
    if (!IsInView(x, y)) {
        PrintYouMessage("cannot see that place now.");
        return;
    }
    Monster* m = MonsterMapAt(x, y);
    // An invisible monster gets the same answer as an empty square, so the question does not give
    // it away.
    if (m == nullptr || IsUnseenInvisibleMonsterAt(x, y)) {
        PrintMessage("There is nobody to name there.");
        return;
    }
    switch (m->type) {
        case kMonsterDwarfElder:
        case kMonsterDwarfTrainer:
        case kMonsterBard:
            PrintMessage("%s laughs at you.", MonsterNameCapitalised(m));
            return;
        case kMonsterDwarfMystic:
            // A deaf hero is not told who spoke: "Someone" and "he" take the place of the
            // monster's name and pronoun.
            PrintMessage("%s mumbles that %s needs no name any more.",
                         IsDeaf() ? "Someone" : MonsterNameBesidePronounCapitalised(m),
                         IsDeaf() ? "he" : MonsterPronoun(m));
            return;
        default:
            break;
    }
    // The flag is set at the end of this function, so a monster can be named once by the player. A
    // personal name without the flag may still be replaced, and the question then says "now".
    if (MonsterHasFlag(m, kMonsterNamed)) {
        PrintMessage("%s already has a name.", MonsterNameCapitalised(m));
        return;
    }
    const bool renamed = m->personalName[0] != '\0';
    PrintMessage("What do you want to call %s%s? ", MonsterName(m), renamed ? " now" : "");
    const std::string name = SanitizeNameText(ReadLine(kMonsterNameLength), kMonsterNameLength, NameUse::ShownOnly);
    ClearMessages();
    // An empty answer leaves the old name and the flag as they were.
    if (name.empty()) return;
    // Clearing the field and copying at most its size less one keeps the name terminated, also
    // when it replaces a longer one.
    std::memset(m->personalName, 0, sizeof m->personalName);
    std::memcpy(m->personalName, name.data(), std::min(name.size(), sizeof m->personalName - 1));
    SetMonsterFlag(m, kMonsterNamed);
}

// The silent part of the refusal: it prints nothing, and SwapPlacesCommand reports a plain
// "resists".
bool ResistsSwap(const Monster* m, int mx, int my) {
    // Either a goal or a current tactic aimed at the player counts, even when the attitude is not
    // hostile.
    const bool attacksPlayer = (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer) ||
                               (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer);
    // These class rules lift just the test for hostility in the next line; the tests after it hold
    // for those classes too.
    const bool tamer = ClassRuleHolds(ClassRule::MonkSwaps) || ClassRuleHolds(ClassRule::BeastfighterSwaps);
    if ((IsHostileAttitude(m->attitude) || attacksPlayer) && !tamer) return true;
    if (m->type == kMonsterKarmaWyrm) return true;
    if (MonsterSpecialDefense(m, kDefenseUnique) && m->attitude != kAttitudeCompanion) return true;
    // SwapPlacesCommand has already turned away a hero standing in water, so for that caller the
    // monster's square decides.
    if (TileAt(mx, my) == kTileWater || TileAt(Player.pcx, Player.pcy) == kTileWater) return true;
    return !IsPassable(mx, my);
}

// A refusal by the monster itself; true when it refused.
bool RefusesSwap(Monster* m) {
    // Each refusal prints its own text, and the caller returns without another one.
    switch (m->type) {
        case kMonsterLivingTree:
            PrintMessage("%s is rooted too firmly.", MonsterNameCapitalised(m));
            return true;
        case kMonsterMafiaBoss:
        case kMonsterBouncer:
            PrintMessage("%s does not like being pushed.", MonsterNameCapitalised(m));
            return true;
        case kMonsterCasinoDoorman:
            PrintMessage("%s looks at you threateningly.", MonsterNameCapitalised(m));
            return true;
        case kMonsterShopkeeper:
            // The shopkeeper refuses everywhere; being at work in his open shop just changes the
            // words. A deaf hero gets a description in place of the spoken line.
            if (IsShopOpen() && IsShopAt(m->x, m->y)) {
                if (IsDeaf()) PrintMessage("%s does not want to jostle in his shop.", MonsterNameCapitalised(m));
                else PrintQuotedMessage("Do not push me around in my shop!");
            } else if (IsDeaf()) {
                PrintMessage("%s looks at you with contempt.", MonsterNameCapitalised(m));
            } else {
                PrintQuotedMessage("Keep your hands off me, %s!", Player.PlayerGender == kFemale ? "lady" : "fellow");
            }
            return true;
        default:
            return false;
    }
}

// Decides how the monster takes a swap that has already happened. A companion does not mind it.
void AfterSwap(Monster* m) {
    if (m->attitude == kAttitudeCompanion) return;
    // An ambusher has been found out: it turns aggravated without a roll, is marked as seeing an
    // invisible player, and plans anew.
    if (m->attitude == kAttitudeAmbushing) {
        m->attitude = kAttitudeAggravated;
        m->replan = 1;
        SetMonsterFlag(m, kMonsterSeesInvisiblePlayer);
        PrintMessage("%s seems to notice you only now.", MonsterNameCapitalised(m));
        return;
    }
    const bool gentle = m->attitude == kAttitudeFriendly || m->attitude == kAttitudePeaceful;
    // The monster minds when the roll, raised by one, lies below the odds: 1 or 2 for a friendly
    // or peaceful one, 1 to 24 for the others.
    if (Random(1000) + 1 >= (gentle ? kPushedFriendOdds : kPushedOthersOdds)) return;
    PrintMessage("%s does not like being pushed.", MonsterNameCapitalised(m));
    // A gentle monster gets an attack tactic but keeps its attitude. The others become aggravated
    // and replan.
    if (gentle) {
        m->tactic = kTacticAttack;
        m->tacticTarget = kTargetPlayer;
        m->tacticTimer = -1;
    } else {
        m->attitude = kAttitudeAggravated;
        m->replan = 1;
    }
}

}  // namespace

void BiographyCommand() {
    ShowBiography();
    RestoreScreenAfterMenu();
}

void MoneyCommand() {
    const long gold = MoneyInBackpack();
    if (gold <= 0) {
        PrintYouMessage("have no money.");
    } else {
        PrintYouMessage("have %ld gold piece%s.", gold, Plural(gold));
    }
}

void DebtsCommand() {
    // Shop goods and guild debt are added in 64 bits and capped at INT32_MAX, so that two large
    // debts cannot overflow a 32-bit long and come out as none.
    const long debt = static_cast<long>(std::min<int64_t>(static_cast<int64_t>(UnpaidValue()) + Player.GuildDebt, INT32_MAX));
    if (debt > 0) {
        PrintYouMessage("owe %ld gold piece%s.", debt, debt < 2 ? "" : "s");
    } else {
        PrintYouMessage("have no debts.");
    }
}

// A height of 25 gives 19 rows, 3 to 21 on the screen, with three free above and three below. A
// very low screen still gets one row.
int ExperienceColumnRows(int screenHeight) { return std::max(1, screenHeight - 6); }

void ShowExperienceNeeded() {
    const int level = Player.pcl;
    // The highest level has no next threshold, so the table must not be read for it.
    if (level >= kMaxPlayerLevel) {
        PrintYouMessage("have reached the highest level.");
        return;
    }
    ClearScreen();
    SetColourMode(IsConfigTrue("Colored_Menus"));
    Paint(kColorBrown);
    const uint32_t* thr = Player.ExperienceThresholds;
    // A level of 0 is treated as 1, which keeps the index below from going negative.
    const int current = std::max(1, level);
    // Entry n - 1 of the table holds the points for level n + 1: at level 5, entry 4 is the goal
    // for level 6. Both values are made signed first, as the unsigned difference would wrap once
    // the points pass the threshold; the display then shows 0.
    const long needed = static_cast<long>(thr[current - 1]) - static_cast<long>(Player.ExperiencePoints);
    PutAt(0, 0, current == 1 ? "You are still at level 1." : FormatText("You have reached level %d.", current));
    PutAt(0, 1, FormatString("You %sneed %ld more experience point%s for the next level.", current > 1 ? "still " : "",
                             std::max(0L, needed), Plural(needed))
                    .c_str());
    const int rows = ExperienceColumnRows(ScreenHeight);
    // Two columns are all the page has, so levels beyond them are left out on a low screen.
    const int shown = std::min(kMaxPlayerLevel - current, 2 * rows);
    for (int i = 0; i < shown; ++i) {
        const int next = current + 1 + i;
        // With 19 rows the first 19 levels fill the left column and the 20th starts the right one
        // in the same first row.
        const int column = i < rows ? 0 : static_cast<int>(ScreenWidth) / 2;
        MoveCursor(column, kExperienceFirstRow + (i < rows ? i : i - rows));
        Paint(kColorBrown);
        WindowPutString("Level ", 0);
        Paint(kColorYellow);
        WindowPutString(FormatText("%2d", next), 0);
        Paint(kColorBrown);
        WindowPutString(": ", 0);
        Paint(kColorYellow);
        // The same table seen from the level to reach: for the first line, next - 2 equals current
        // - 1.
        WindowPutString(FormatText("%10ld", static_cast<long>(thr[next - 2])), 0);
        Paint(kColorBrown);
        WindowPutString(" points", 0);
    }
    Paint(kColorGrey);
    RefreshScreen();
    PressSpacePrompt();
    // The colour mode is for this page alone and ends before the game view is drawn again.
    SetColourMode(0);
    RestoreScreenAfterMenu();
}

void ShowBurdenLevels() {
    // Held in 64 bits so that the multiplications by 3, 6 and 7 do not overflow.
    const int64_t c = CarryingCapacity();
    const long w = CarriedWeight();
    // The limits are 3/4, 1, 3/2 and 7/4 of the capacity, rounded down, with 6 times the capacity
    // as the end. A capacity of 1000 prints 751-1000, 1001-1500, 1501-1750 and 1751-6000.
    const long burdened = static_cast<long>((3 * c) >> 2);
    const long strained = static_cast<long>(c);
    const long veryStrained = static_cast<long>((3 * c) >> 1);
    const long overburdened = static_cast<long>((7 * c) >> 2);
    PrintMessage(
        "You carry %ld stone%s. Burdened: %ld-%ld, strained: %ld-%ld, very strained: %ld-%ld, overburdened: %ld-%ld stones.",
        w, Plural(w), burdened + 1, strained, strained + 1, veryStrained, veryStrained + 1, overburdened, overburdened + 1,
        static_cast<long>(6 * c));
}

void ShowGameTime() {
    // The clock runs from seconds in entry 0 to years in entry 4, so the message reads it
    // backwards.
    const int32_t* clock = Player.GameClock;
    PrintYouMessage("have been playing for %d year%s, %d day%s, %d hour%s, %d minute%s and %d second%s.", clock[4],
                    Plural(clock[4]), clock[3], Plural(clock[3]), clock[2], Plural(clock[2]), clock[1], Plural(clock[1]),
                    clock[0], Plural(clock[0]));
    // Days are counted from 0 and shown from 1, hence the additions in the message.
    const int day = ShiftDayOfYear(clock[3]);
    PrintMessage("Today is day %d of the month of the %s, in its %s; it is day %d of the year.", DayOfMonth(day) + 1,
                 StarSignName(day), MoonPhaseName(day), day + 1);
}

void ShowVersion() {
    PrintMessage("This is Varnmarch %s.", VersionText);
    PrintMessage("Gamma test release %d.", static_cast<int>(GammaNumber));
}

void HighlightModeCommand() {
    ToggleHighlightMode();
    RestoreScreenAfterMenu();
}

void MonsterWoundsCommand() {
    PrintMessage("Whose wounds do you want to look at?");
    const int d = GetDirection(0);
    if (d < 0) {
        ClearMessages();
        return;
    }
    int x = 0;
    int y = 0;
    const Monster* m = MonsterInDirection(d, x, y);
    // An empty square, an invisible monster and a square out of view share one answer, so that the
    // answer betrays nothing.
    if (m == nullptr || IsUnseenInvisibleMonsterAt(x, y) || !IsInView(x, y)) {
        PrintYouMessage("see nothing there.");
        return;
    }
    // Undead and constructs are called "damaged", the others "wounded".
    const bool damaged = MonsterIsOfKind(m, kKindUndead | kKindConstruct) != 0;
    // The wound word is an adverb and "wounded": the adverb stays, the noun
    // fits the monster.
    std::string how = WoundWord(m->hitPoints, m->maxHitPoints);
    // Cuts at the first blank and keeps a single word whole: "heavily wounded" would become
    // "heavily", and an undead then "is heavily damaged".
    how.resize(how.find(' ') == std::string::npos ? how.size() : how.find(' '));
    PrintMessage("%s %s %s.", MonsterNameCapitalised(m), FormatText("is %s", how.c_str()), damaged ? "damaged" : "wounded");
}

void RecallMonsterCommand() {
    ClearMessages();
    if (Player.RecallText[0] != '\0') {
        PrintMessage("Which monster do you want to recall [%s]? ", Player.RecallText);
    } else {
        PrintMessage("Which monster do you want to recall? ");
    }
    const char* typed = ReadLine(kRecallTextLength);
    // An empty answer keeps the text of the last recall, which the question offered in brackets.
    if (typed[0] != '\0') {
        std::memset(Player.RecallText, 0, sizeof Player.RecallText);
        std::memcpy(Player.RecallText, typed, std::min(std::strlen(typed), sizeof Player.RecallText - 1));
    }
    const char* text = Player.RecallText;
    ClearMessages();
    int found = -1;
    // Exact names are searched through all types first, so that a merely similar name earlier in
    // the table cannot win over them.
    for (int t = 0; t < NUM_MONSTER_TYPES && found < 0; ++t)
        if (std::strcmp(MonsterTypeName(t), text) == 0 || std::strcmp(MonsterTypePluralName(t), text) == 0) found = t;
    // The first type with a similarity above 70 is taken, not the closest one.
    for (int t = 0; t < NUM_MONSTER_TYPES && found < 0; ++t)
        if (NameSimilarity(MonsterTypeName(t), text) > 70 || NameSimilarity(MonsterTypePluralName(t), text) > 70)
            found = t;
    if (found >= 0) {
        // A type that was matched but is not known yet falls through to "know nothing". People are
        // searched just when no type matched.
        if (IsMonsterKnown(found)) {
            ShowMonsterRecall(found, -1, -1);
            return;
        }
    } else if (ShowPersonRecall(text)) {
        return;
    }
    PrintYouMessage("know nothing about %s.", text[0] != '\0' ? text : "it");
}

void CorruptionsCommand() {
    if (CorruptionCount() > 0) {
        ShowCorruptions();
    } else if (Player.pcs != 0) {
        PrintYouMessage("are not yet so twisted by chaos.");
    } else {
        PrintYouMessage("are not yet twisted by chaos.");
    }
}

void ToggleMoreKey() {
    Player.FastMoreFlag = (Player.FastMoreFlag + 1) % 2;
    if (Player.FastMoreFlag) {
        PrintMessage("[The game will now accept any key at the (more) prompt.]");
    } else {
        PrintMessage("[The game will now accept only SPACE and ENTER at the (more) prompt.]");
    }
}

void ToggleAutoPickup() {
    const char* value = GetConfigValue("Auto_Pickup");
    // The option must have a value in the configuration, whatever it says. The toggle then flips
    // the flag in Player and leaves the configuration alone.
    if (value == nullptr || value[0] == '\0') {
        // The option's name and the path are shown as they are written, their
        // underscores too (the message rows take a bare one for a blank).
        PrintMessage("[You need to define '%cAuto_Pickup%c' in the file '%c%s%c%s%c'.]", KeepTogetherByte,
                     KeepTogetherByte, KeepTogetherByte, DirectoryPath(DataDirectory), '/', "varn.cfg",
                     KeepTogetherByte);
        return;
    }
    Player.AutoPickupOn = (Player.AutoPickupOn + 1) % 2;
    PrintMessage("[The '%cAuto_Pickup%c' feature now is turned %s.]", KeepTogetherByte, KeepTogetherByte,
                 Player.AutoPickupOn ? "on" : "off");
}

void ToggleDynamicDisplay() {
    // Indexed by Player.StatusPage, so the order here must follow the pages and the number of
    // texts must stay kStatusPages. After the last page the count returns to 0.
    static const char* const kShown[kStatusPages] = {
        "the turns since the start of the game", "your speed", "the energy an action costs you", "your gold",
        "the missiles in your missile slot"};
    Player.StatusPage = static_cast<uint8_t>((Player.StatusPage + 1) % kStatusPages);
    PrintMessage("The dynamic display now shows %s.", kShown[Player.StatusPage]);
    StatusAllDirty = 1;
}

void TacticsMenu() {
    ShiftTactic(0);
    // -1 makes the first pass show the keys. Later passes repeat them after a real change of
    // tactic, not when a key left it as it was.
    int announced = -1;
    for (;;) {
        if (CurrentTactic() != announced) {
            PrintMessage("[+-, Z = EXIT]");
            announced = CurrentTactic();
        }
        const int key = GetKeyFromSet("+-Z ");
        if (key == 'Z' || key == ' ') break;
        // Plus moves down in the numbering of the tactics, minus moves up.
        ShiftTactic(key == '+' ? -1 : 1);
    }
    ClearMessages();
    StatusAllDirty = 1;
}

void LookCommand() {
    if (!IsInView(Player.pcx, Player.pcy)) {
        PrintYouMessage("see nothing.");
        return;
    }
    PrintMessage("Look at what?");
    const int d = GetDirection(1);
    // Just this value cancels. Any other negative answer means the hero's own square, which x and
    // y hold from the start.
    if (d == DirectionCancelled) return;
    int x = Player.pcx;
    int y = Player.pcy;
    if (d >= 0) StepInDirection(Player.pcx, Player.pcy, x, y, d);
    if (!IsInView(x, y)) {
        PrintYouMessage("cannot see that place.");
        return;
    }
    DescribeSquare(x, y, 1, 1);
}

void CleanEarsCommand() {
    if (!Player.EarsPlugged) {
        PrintMessage("Your ears are clean already.");
        return;
    }
    PrintYouMessage("clean your ears.");
    Player.EarsPlugged = 0;
    // The plugs are out by now, so deafness found here has another cause and the condition display
    // has nothing new to show.
    if (IsDeaf()) {
        PrintMessage("Strangely, your hearing did not improve.");
    } else {
        StatusConditionsDirty = 1;
    }
}

void WipeFaceCommand() {
    PrintYouMessage("wipe your face.");
    MorePrompt();
}

void ActivateTrapCommand() {
    // On any other feature the answer is the same and costs no turn, so trying this on a square
    // does not reveal more.
    const int feature = FeatureAt(Player.pcx, Player.pcy);
    if (feature != kFeatureKnownTrap && feature != kFeaturePit) {
        PrintMessage("Which trap do you want to set off?");
        Player.ActionTookTime = 0;
        return;
    }
    if (feature == kFeaturePit && Player.InPit) {
        PrintYouMessage("already sit in the pit.");
        Player.ActionTookTime = 0;
        return;
    }
    // Raised just around the call: left set, it would make later traps count as set off on purpose
    // too.
    DeliberateTrapUse = 1;
    ExecuteTrap(Player.pcx, Player.pcy);
    DeliberateTrapUse = 0;
}

void NameMonsterCommand() {
    int x = 0;
    int y = 0;
    if (!ChooseMapPosition(x, y)) return;
    if (x == Player.pcx && y == Player.pcy) {
        RenameSelf();
    } else {
        NameMonsterAt(x, y);
    }
}

void GiveItemCommand() {
    // A direction is asked for when this search finds nobody.
    Monster* m = FindAdjacentMonsterOfType(-1);
    if (m == nullptr) {
        const int d = GetDirection(0);
        if (d < 0) {
            Player.ActionTookTime = 0;
            return;
        }
        int x = 0;
        int y = 0;
        m = MonsterInDirection(d, x, y);
        if (!SeesMonster(m)) {
            PrintYouMessage("see nobody there.");
            Player.ActionTookTime = 0;
            return;
        }
    }
    // The id outlives the menu; the pointer is looked up again afterwards and may then be null.
    const int32_t id = m->id;
    const int32_t entry = ChooseItemFromBackpack("What do you want to give?", kFilterAll);
    RestoreScreenAfterMenu();
    Item* item = entry >= 0 ? BackpackItem(entry) : nullptr;
    m = FindMonsterById(id);
    if (item == nullptr || m == nullptr) {
        Player.ActionTookTime = 0;
        return;
    }
    // Comes before the copy, so that the gift carries whatever this does to the item.
    SpoilByPoisonHands(item);
    // The gift is a copy, so its number can be changed while the backpack stays untouched. Until
    // it is handed over, each way out has to delete it.
    Item* gift = CopyItem(item);
    if (item->quantity > 1) {
        PrintMessage("How many do you want to give? [ENTER = all] ");
        // With 5 in the pack and an answer of 3, the copy is set to 3 before it is taken out of
        // the backpack. A number outside 1 to 5 gives nothing away.
        const int count = ReadNumber(item->quantity);
        ClearMessages();
        if (count <= 0 || count > item->quantity) {
            DeleteItem(gift);
            return;
        }
        gift->quantity = count;
    }
    // Checked before anything leaves the backpack, so a refused gift needs no putting back.
    if (gift->unpaid && IsShopOpen()) {
        ShopkeeperGrowls("Do not give away other people's things!");
        DeleteItem(gift);
        return;
    }
    RemoveFromBackpack(gift);
    // What the receiver does not keep comes back to the giver's hands.
    Item* left = InteractWithMonster(m, gift, 0);
    if (left == nullptr) return;
    // The monster may be gone after the meeting; the item returns to the backpack all the same,
    // with or without the message.
    m = FindMonsterById(id);
    if (m != nullptr) PrintMessage("%s does not take it.", MonsterNameCapitalised(m));
    AddItemToBackpack(left);
}

void SwapPlacesCommand() {
    if (CurrentLevelType() == kLevelTypeIceCorridors) {
        PrintMessage("The floor is too slippery.");
        Player.ActionTookTime = 0;
        return;
    }
    if (TileAt(Player.pcx, Player.pcy) == kTileWater) {
        PrintYouMessage("are swimming.");
        Player.ActionTookTime = 0;
        return;
    }
    if (Player.InWeb) {
        PrintYouMessage("must first get free of the web.");
        Player.ActionTookTime = 0;
        return;
    }
    // Unlike the refusals before it, this one leaves Player.ActionTookTime alone, as do the
    // monster's own refusals further down.
    if (BurdenState() > kBurdenTooHeavyToSwap) {
        PrintYouMessage("carry too much.");
        return;
    }
    const int d = GetDirection(0);
    if (d < 0) {
        Player.ActionTookTime = 0;
        return;
    }
    int x = 0;
    int y = 0;
    Monster* m = MonsterInDirection(d, x, y);
    if (!SeesMonster(m)) {
        PrintYouMessage("see no monster in that direction.");
        Player.ActionTookTime = 0;
        return;
    }
    if (!IsPassable(x, y)) {
        PrintYouMessage("cannot enter that square.");
        Player.ActionTookTime = 0;
        return;
    }
    // The monster's own refusal comes before the web and the test of strength, so its special text
    // wins over the plain ones.
    if (RefusesSwap(m)) return;
    if (m->webTimer != 0) {
        PrintMessage("%s is stuck in the web.", MonsterNameCapitalised(m));
        Player.ActionTookTime = 0;
        return;
    }
    // These two types give way just when peaceful or a companion; a merely friendly one resists as
    // well.
    if ((m->type == kMonsterWarRabbit || m->type == kMonsterMutantWarRabbit) && m->attitude != kAttitudePeaceful &&
        m->attitude != kAttitudeCompanion) {
        PrintMessage("%s resists furiously!", MonsterNameCapitalised(m));
        return;
    }
    if (ResistsSwap(m, x, y)) {
        PrintMessage("%s resists.", MonsterNameCapitalised(m));
        return;
    }
    PrintYouMessage("swap places with %s.", MonsterName(m));
    const int32_t id = m->id;
    // The hero's square must be noted before the move: it is the monster's target and is redrawn
    // afterwards.
    const int px = Player.pcx;
    const int py = Player.pcy;
    // The monster moves first, while Player still holds the old position; then the hero takes the
    // square it left.
    RelocateMonster(x, y, px, py, m);
    Player.pcx = x;
    Player.pcy = y;
    // Runs after the hero's coordinates have changed, so it works on the new square.
    AutoPickup();
    DrawCell(px, py);
    DrawCell(x, y);
    UpdateFieldOfView();
    // Looked up anew, since the pointer may no longer hold after the moves; a monster that is gone
    // has no reaction.
    m = FindMonsterById(id);
    if (m != nullptr) AfterSwap(m);
}

}  // namespace varn
