/*
 * Keeps what the hero knows of each spell in the shared SpellKnowledge arrays, and from them draws
 * spells for books, names and prices them, works out casting costs, trains them, lists them and
 * stores them in saved games. Start-up resets the arrays and shuffles the book looks.
 * PrepareSpellList must then run once the hero's class is settled, because names, order and
 * training marks depend on it; the menu and the log list follow the order it builds. In a restored
 * game it only sorts, so the loaded training survives. Class gains and readers alike reach the
 * memory through AddSpellMemory, which keeps it in range.
 */
#include "magic/spells.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/game_colors.h"
#include "core/helpers.h"
#include "core/logging.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/version.h"
#include "dungeon/rooms.h"
#include "items/identification.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/player_services.h"
#include "world/religion.h"

namespace varn {

namespace {

// Nothing known and every book with its own looks: the knowledge before
// start-up shuffles the looks, and after a reset.
constexpr SpellKnowledgeArrays NothingKnown() {
    SpellKnowledgeArrays k{};
    // The three arrays start as identity permutations, so each look belongs to one spell, and
    // sortedOrder and sortPosition are inverses of each other from the outset. Everything else
    // stays zero from the braces.
    for (int32_t s = 0; s < kSpellCount; ++s) k.tomeType[s] = k.sortedOrder[s] = k.sortPosition[s] = s;
    return k;
}

}  // namespace

// constinit has the value computed at compile time, so code that runs during static initialization
// already finds the identity permutations here and not zeros.
constinit SpellKnowledgeArrays SpellKnowledge = NothingKnown();
int32_t SpellBooksMayRepeat = 1;
int32_t FirstSpellBookPending = 1;

namespace {

// Spells whose cost the Salamander lowers, and those the Dragon lowers.
constexpr int32_t kFireSpells[] = {kFireBallSpell, kFireBoltSpell, kImprovedFireballSpell, kBurningHandsSpell};
constexpr int32_t kAttackSpells[] = {kMagicMissileSpell, kFireBallSpell, kDestroyUndeadSpell,
                                     kFrostBoltSpell,    kAcidBoltSpell, kFireBoltSpell,
                                     kImprovedFireballSpell, kDeathRaySpell, kBurningHandsSpell};
// An Elementalist's own spells cost their base however little he knows them.
constexpr int32_t kElementalistSpells[] = {kFireBallSpell, kEarthquakeSpell, kFrostBoltSpell,
                                           kFireBoltSpell, kImprovedFireballSpell, kBurningHandsSpell};
// A Wizard's first book, when his star gives him none.
constexpr int32_t kFirstWizardSpells[] = {kMagicMissileSpell, kAcidBoltSpell, kFireBoltSpell, kFrostBoltSpell,
                                          kLightningBoltSpell};

// The shuffle of the book looks at start-up: this many swaps.
constexpr int kTomeSwaps = 2 * kSpellCount;
// A draw that cannot find its spell is tried again this often before the
// game gives up on it.
constexpr int kSpellDrawAttempts = 10;
// The day of the month whose silver night changes what spells cost.
constexpr int kSilverNight = 15;
// The spell menu shows at most this many lines a page, so that its letters
// never reach Z.
constexpr int kMostSpellMenuLines = 25;

// The percent off a class's costs: `percent` up to `upTo`, the last row beyond.
struct CostBonusStep {
    int32_t upTo;
    int32_t percent;
};
// Rows must stand in rising order of upTo, since CostBonus takes the first row that reaches the
// level. A level 12 Wizard passes 5 and 11, stops at 17 and gets 20 percent.
constexpr CostBonusStep kWizardCostBonus[] = {{5, 0}, {11, 10}, {17, 20}, {kMaxPlayerLevel, 40}};
constexpr CostBonusStep kPriestCostBonus[] = {{11, 0}, {17, 10}, {24, 25}, {kMaxPlayerLevel, 50}};
// A Priest's piety must stand above this for his bonus.
constexpr int kPriestBonusPiety = 1;

// What an Elementalist's level gives a spell: min(most, level x times / per
// + plus) for the levels from..to.
struct ElementalistGain {
    int32_t spell = 0;
    int32_t from = 1;
    int32_t to = kMaxPlayerLevel;
    int32_t times = 1;
    int32_t per = 1;
    int32_t plus = 0;
    int32_t most = kMaxSpellMemory;
};
// A spell may have several rows, but their level ranges must not overlap, or
// GrantElementalistSpells would add both gains at one level. Fields left out keep their defaults:
// from level 1, up to the highest level, one point a level.
constexpr ElementalistGain kElementalistGains[] = {
    {.spell = kBurningHandsSpell, .to = 4, .times = 5, .plus = 50},
    {.spell = kBurningHandsSpell, .from = 5, .to = 14, .times = 4, .plus = 35},
    {.spell = kBurningHandsSpell, .from = 15, .times = 3, .plus = 25},
    {.spell = kFireBoltSpell, .from = 5, .to = 14, .times = 5, .plus = 15},
    {.spell = kFireBoltSpell, .from = 15, .times = 5, .plus = 25},
    {.spell = kFrostBoltSpell, .to = 4, .times = 2, .plus = 15},
    {.spell = kFrostBoltSpell, .from = 5, .times = 4, .plus = 50},
    {.spell = kFireBallSpell, .from = 5, .per = 3, .most = 10},
    {.spell = kEarthquakeSpell, .from = 10, .per = 2, .most = 5},
    {.spell = kImprovedFireballSpell, .from = 15, .per = 4, .most = 5},
    {.spell = kLightningBallSpell, .from = 20, .per = 4, .most = 5},
    {.spell = kIceBallSpell, .from = 25, .per = 4, .most = 5},
};

template <size_t N>
bool InGroup(const int32_t (&group)[N], int32_t spell) {
    return std::find(std::begin(group), std::end(group), spell) != std::end(group);
}

// Guards the functions that index the tables straight afterwards, so it relies on FatalError not
// returning. Lookups that can give a harmless answer test IsSpellNumber themselves instead.
void RefuseSpellNumber(int32_t spell) {
    if (!IsSpellNumber(spell)) FatalError("Invalid spell number (%d).", static_cast<int>(spell));
}

// A Paladin is in this group but not in the next: he reads the divine names, yet his books are
// drawn by the arcane weights.
bool UsesDivineNames() { return Player.pcc == kPaladin || Player.pcc == kPriest || Player.pcc == kDruid; }
bool DrawsByDivineRarity() { return Player.pcc == kPriest || Player.pcc == kDruid; }

bool IsArcaneCaster() { return Player.pcc == kWizard || Player.pcc == kNecromancer || Player.pcc == kElementalist; }
bool IsDivineCaster() { return Player.pcc == kPriest || Player.pcc == kDruid; }

// How many times a class casts for an effectivity point: the first point
// takes this many castings, each later one the old effectivity + 2 times as
// many. Once for a caster's own kind of spell, twice for a Paladin's divine
// spell or a caster's other kind, three times for everybody else.
int32_t TrainingFactor(int32_t spell) {
    // A Paladin's spell that is not divine matches none of the later groups either and ends at 3.
    // For a spell with equal rarities both kind tests hold, so a Wizard and a Priest each train it
    // at 1.
    if (Player.pcc == kPaladin && IsDivineSpell(spell)) return 2;
    if (IsArcaneCaster()) return IsArcaneSpell(spell) ? 1 : 2;
    if (IsDivineCaster()) return IsDivineSpell(spell) ? 1 : 2;
    return 3;
}

int32_t CostBonus(const CostBonusStep* steps, size_t count) {
    for (size_t k = 0; k < count; ++k)
        if (Player.pcl <= steps[k].upTo) return steps[k].percent;
    return steps[count - 1].percent;
}

// c less a tenth or a fifth, but at least 1 less.
int64_t LessAPart(int64_t c, int64_t part) { return c - std::max<int64_t>(1, c / part); }

// The rarity columns serve as weights, so a larger number means a commoner spell. The totals in
// DrawSpell must come from the same column as this, or the walk there would not match its range.
int32_t Weight(int32_t spell) {
    return DrawsByDivineRarity() ? SpellTable[spell].divineRarity : SpellTable[spell].arcaneRarity;
}

// The class's fixed first book, or -1 for a class that draws it like any other.
int32_t FirstBookSpell() {
    switch (Player.pcc) {
        case kWizard:
            if (BirthStarSign() == kSignSalamander) return kFireBoltSpell;
            return kFirstWizardSpells[Random(static_cast<int>(std::size(kFirstWizardSpells)))];
        case kNecromancer: return kFrostBoltSpell;
        case kDruid: return kLightningBoltSpell;
        default: return -1;
    }
}

void ReportWithMore(const char* text) {
    Beep();
    PrintMessage("%s", text);
    MorePrompt();
}

// One draw by the weights of the spells that take part; kSpellCount when
// the walk ended beyond the last spell.
int32_t DrawSpell() {
    bool everyOne = SpellBooksMayRepeat != 0;
    int64_t total = 0;
    if (!everyOne) {
        for (int32_t s = 0; s < kSpellCount; ++s)
            if (!SpellKnowledge.generated[s]) total += Weight(s);
        // The total also reaches 0 when the only spells left have weight 0 for this class, so such
        // spells cannot hold up the new round. This draw then uses the full sum, as the marks have
        // just been cleared.
        if (total == 0) {
            // Every spell has had its book: they may all come again.
            std::fill(std::begin(SpellKnowledge.generated), std::end(SpellKnowledge.generated), 0);
            everyOne = true;
        }
    }
    if (everyOne) total = DrawsByDivineRarity() ? DivineRaritySum : ArcaneRaritySum;
    // Stops before Random is asked for a number out of an empty range; the caller treats
    // kSpellCount as a failed draw.
    if (total <= 0) return kSpellCount;
    int64_t r = Random(static_cast<int>(total));
    for (int32_t s = 0; s < kSpellCount; ++s) {
        if (!everyOne && SpellKnowledge.generated[s]) continue;
        r -= Weight(s);
        if (r <= 0) return s;
    }
    return kSpellCount;
}

std::string PaddedName(int32_t spell, size_t width) {
    std::string name = GetSpellName(spell);
    if (name.size() < width) name.append(width - name.size(), ' ');
    return name;
}

// The known spells in name order.
int KnownSpellsInOrder(int32_t (&spells)[kSpellCount]) {
    int count = 0;
    for (int32_t p = 0; p < kSpellCount; ++p) {
        const int32_t s = SpellKnowledge.sortedOrder[p];
        if (IsSpellNumber(s) && SpellKnowledge.memory[s] > 0) spells[count++] = s;
    }
    return count;
}

size_t LongestName(const int32_t* spells, int count) {
    size_t longest = 0;
    for (int k = 0; k < count; ++k) longest = std::max(longest, std::strlen(GetSpellName(spells[k])));
    return longest;
}

}  // namespace

bool IsSpellNumber(int32_t spell) { return spell >= 0 && spell < kSpellCount; }

// The reset must come first, as it would undo the shuffle. Swapping keeps tomeType a permutation
// whatever pairs come up, even when a equals b, and RestoreSpellKnowledge insists on that
// property.
void InitializeSpellSystem() {
    ResetSpellKnowledge();
    for (int k = 0; k < kTomeSwaps; ++k) {
        const int a = Random(kSpellCount);
        const int b = Random(kSpellCount);
        std::swap(SpellKnowledge.tomeType[a], SpellKnowledge.tomeType[b]);
    }
}

void DoneSpellSystem() {}

void ResetSpellKnowledge() {
    SpellKnowledge = NothingKnown();
    SpellBooksMayRepeat = 1;
    FirstSpellBookPending = 1;
}

namespace {
// Registers the reset for the player stage, so that a reset of the player's state also brings back
// unshuffled looks, repeating books and a pending first book.
const ResetRegistration kSpellKnowledgeReset{ResetStage::kPlayer, "spell knowledge", ResetSpellKnowledge};
}  // namespace

// Sorts sortedOrder by the names the hero's class uses, then fills sortPosition as its inverse: if
// spell 7 stands at place 2, sortPosition[7] is 2. It needs the class to be known, and calling it
// again for a new game wipes the effectivity gained so far.
void PrepareSpellList() {
    int32_t* order = SpellKnowledge.sortedOrder;
    for (int pass = 0; pass < kSpellCount - 1; ++pass)
        for (int k = 0; k < kSpellCount - 1 - pass; ++k)
            if (std::strcmp(GetSpellName(order[k]), GetSpellName(order[k + 1])) > 0) std::swap(order[k], order[k + 1]);
    for (int32_t p = 0; p < kSpellCount; ++p) SpellKnowledge.sortPosition[order[p]] = p;
    // A restored game has already loaded its effectivity and marks, and the loop below would
    // overwrite them. The order is not part of the saved record, so the sorting above is still
    // needed.
    if (GameWasRestored()) return;
    for (int32_t s = 0; s < kSpellCount; ++s) {
        SpellKnowledge.effectivity[s] = 0;
        SpellKnowledge.marks[s] = static_cast<int16_t>(TrainingFactor(s));
    }
}

int32_t ChooseRandomSpell() {
    // The flag is cleared only for a class with a fixed first book; for the others FirstBookSpell
    // gives -1 and the ordinary draw follows. The fixed book returns before the generated mark is
    // set, so it does not count as drawn.
    if (FirstSpellBookPending) {
        const int32_t first = FirstBookSpell();
        if (first >= 0) {
            FirstSpellBookPending = 0;
            return first;
        }
    }
    for (int attempt = 0; attempt < kSpellDrawAttempts; ++attempt) {
        const int32_t spell = DrawSpell();
        if (IsSpellNumber(spell)) {
            if (!SpellBooksMayRepeat) SpellKnowledge.generated[spell] = 1;
            return spell;
        }
        ResetSkipMore();
        ReportWithMore(FormatText("*** An illegal spell was generated (%d).", static_cast<int>(spell)));
        ReportWithMore("*** Please note this number and report the problem to the maintainers of the game.");
        ReportWithMore("We'll just pretend that this did not happen and try again.");
        ReportWithMore("Cross your fingers and hope the best.");
    }
    FatalError("No spell could be drawn for a new spell book in 'ChooseRandomSpell' (%d tries).", kSpellDrawAttempts);
}

bool IsSpellIdentified(int32_t spell) { return IsSpellNumber(spell) && SpellKnowledge.identified[spell] != 0; }

// Goes through SyncSpellBookKnowledge so that what is known of the book items follows the spell's
// mark; setting the array directly would skip that step. A number outside the table is ignored.
void MarkSpellIdentified(int32_t spell) {
    if (!IsSpellNumber(spell)) return;
    SpellKnowledge.identified[spell] = 1;
    SyncSpellBookKnowledge();
}

void ClearSpellIdentification() {
    std::fill(std::begin(SpellKnowledge.identified), std::end(SpellKnowledge.identified), 0);
}

const char* GetSpellName(int32_t spell) {
    RefuseSpellNumber(spell);
    const SpellTableEntry& row = SpellTable[spell];
    // A spell without a divine name shows its arcane one even to the divine classes, so sorting
    // and menus have a name from one of the two columns for every spell.
    return UsesDivineNames() && row.divineName[0] != '\0' ? row.divineName : row.arcaneName;
}

const char* GetSpellBookAppearance(int32_t spell) {
    if (!IsSpellNumber(spell)) return "";
    // The look comes from another row through the shuffle: a spell whose tomeType is 7 shows the
    // adjective of row 7, while its price and name still come from its own row.
    const int32_t tome = SpellKnowledge.tomeType[spell];
    if (!IsSpellNumber(tome)) return "";
    return FormatText("%s %s", SpellTable[tome].bookAdjective, SpellBookNoun);
}

int32_t GetSpellBookPrice(int32_t spell) { return IsSpellNumber(spell) ? SpellTable[spell].bookPrice : 0; }

int32_t GetSortedSpell(int32_t position) {
    return IsSpellNumber(position) ? SpellKnowledge.sortedOrder[position] : 0;
}

int32_t GetSpellSortPosition(int32_t spell) {
    // A bad number gets a place behind every real spell, so a comparison by position puts it last.
    return IsSpellNumber(spell) ? SpellKnowledge.sortPosition[spell] : kSpellCount;
}

// Clears the generated marks whichever way the flag is set, so a switch to books that do not
// repeat starts with every spell still to come.
void SetSpellBookRepeats(int32_t flag) {
    std::fill(std::begin(SpellKnowledge.generated), std::end(SpellKnowledge.generated), 0);
    SpellBooksMayRepeat = flag ? 1 : 0;
}

bool IsFireSpell(int32_t spell) { return InGroup(kFireSpells, spell); }
bool IsAttackSpell(int32_t spell) { return InGroup(kAttackSpells, spell); }
// Equal rarities make a spell both arcane and divine, so this is not the opposite of
// IsDivineSpell.
bool IsArcaneSpell(int32_t spell) {
    return IsSpellNumber(spell) && SpellTable[spell].arcaneRarity >= SpellTable[spell].divineRarity;
}
bool IsDivineSpell(int32_t spell) {
    return IsSpellNumber(spell) && SpellTable[spell].divineRarity >= SpellTable[spell].arcaneRarity;
}

int32_t GetSpellMemory(int32_t spell) { return IsSpellNumber(spell) ? SpellKnowledge.memory[spell] : 0; }

void AddSpellMemory(int32_t spell, int32_t amount) {
    RefuseSpellNumber(spell);
    // The sum is made in 64 bits so that a large amount cannot overflow before the clamp. A
    // negative amount takes memory away and stops at 0; with 30 points, an amount of -50 leaves 0.
    const int64_t memory = static_cast<int64_t>(SpellKnowledge.memory[spell]) + amount;
    SpellKnowledge.memory[spell] = static_cast<int32_t>(std::clamp<int64_t>(memory, 0, kMaxSpellMemory));
}

bool KnowsAnySpell() {
    return std::any_of(std::begin(SpellKnowledge.memory), std::end(SpellKnowledge.memory),
                       [](int32_t m) { return m > 0; });
}

// A forgotten spell counts as having no effectivity, but the stored value stays, so relearning the
// spell brings the old figure back.
int32_t GetSpellEffectivity(int32_t spell) {
    return GetSpellMemory(spell) > 0 ? SpellKnowledge.effectivity[spell] : 0;
}

int32_t WizardCostBonus() { return CostBonus(kWizardCostBonus, std::size(kWizardCostBonus)); }
int32_t PriestCostBonus() { return CostBonus(kPriestCostBonus, std::size(kPriestCostBonus)); }

// Works in whole numbers, so the order of the steps affects the rounding. With base 20 and 40
// memory points the cost is 20 x 160 / 100 = 32; an effectivity of 12 takes off 2, giving 30, and
// itching air a fifth more, giving 24. A spell with no memory starts at double its base.
int32_t GetSpellCost(int32_t spell) {
    RefuseSpellNumber(spell);
    const int64_t base = SpellTable[spell].baseCost;
    int64_t c = base;
    // A barely known spell costs nearly double; from 100 points on its base.
    if (!(Player.pcc == kElementalist && InGroup(kElementalistSpells, spell)))
        c = c * (200 - std::min<int64_t>(100, GetSpellMemory(spell))) / 100;
    // The silver night favours the lawful and burdens the chaotic; the dark
    // night of day 0 changes nothing.
    if (DayOfMonth(ShiftDayOfYear(Player.GameClock[3])) == kSilverNight) {
        if (AlignmentBand() == kAlignmentLawful) c /= 2;
        else if (AlignmentBand() == kAlignmentChaotic) c *= 2;
    }
    if (HasCorruption(kCorruptionManaBattery)) c = LessAPart(c, 5);
    const int sign = BirthStarSign();
    if (sign == kSignWand && AlignmentBand() == kAlignmentNeutral) c = LessAPart(c, 10);
    else if (sign == kSignSalamander && IsFireSpell(spell)) c = LessAPart(c, 5);
    else if (sign == kSignDragon && IsAttackSpell(spell)) c = LessAPart(c, 10);
    // The wish spell gets neither class discount. For the rest the percentage is taken from the
    // cost as it stands after the star sign: at 20 percent, 30 becomes 24.
    if (spell != kWishSpell) {
        if (Player.pcc == kWizard) c -= c * WizardCostBonus() / 100;
        else if (Player.pcc == kPriest && PietyLevel() > kPriestBonusPiety) c -= c * PriestCostBonus() / 100;
    }
    c -= GetSpellEffectivity(spell) / 5;
    const int room = RoomFeatureAtPc();
    if (room == kRoomFeatureItchingAir) c -= c / 5;
    else if (room == kRoomFeatureHeavyAir) c *= 3;
    // The lower limit comes last, so no pile of discounts gets below half the base, or below 1 for
    // the cheapest spells. There is no upper limit, and heavy air keeps its full tripling.
    return static_cast<int32_t>(std::max<int64_t>(1, std::max(base / 2, c)));
}

// Counts marks down by one for each call and raises the effectivity when they run out. With a
// training factor of 3 the first point takes 3 calls, the second (0 + 2) x 3 = 6 and the third 9.
// A spell with no memory does not train.
void TrainSpellEffectivity(int32_t spell) {
    RefuseSpellNumber(spell);
    if (SpellKnowledge.memory[spell] <= 0) return;
    int16_t& effectivity = SpellKnowledge.effectivity[spell];
    int16_t& marks = SpellKnowledge.marks[spell];
    // At twice the Learning attribute the marks stop falling: with Learning 10, a spell at +20
    // makes no more progress until Learning rises. The marks already worked off are kept.
    if (effectivity < 2 * EffectiveAttribute(kLearning) && marks > 0) --marks;
    if (marks > 0) return;
    // Copied first because effectivity is a reference into the table and changes on the next line,
    // while the new marks are reckoned from the value before the raise.
    const int32_t old = effectivity;
    effectivity = static_cast<int16_t>(std::min(old + 1, kMaxSpellEffectivity));
    marks = static_cast<int16_t>(std::min((old + 2) * TrainingFactor(spell), kMaxSpellMarks));
    MorePrompt();
    PrintYouMessage("have become more effective with %s (%+d).", GetSpellName(spell), static_cast<int>(effectivity));
    MorePrompt();
}

namespace {

void PaintIf(bool colours, int colour) { SetColor(colours ? colour : kColorGrey); }

// One column at the right edge stays free. On 80 columns " Your spells " takes 13 of 79 and gets
// 33 dashes on each side; when the rest is odd, the right side has the extra dash.
void PutCentredInDashes(int row, const char* title, bool colours) {
    const int width = std::max(0, ScreenColumns() - 1);
    const std::string core = FormatString(" %s ", title);
    const int side = std::max(0, (width - static_cast<int>(core.size())) / 2);
    std::string line(static_cast<size_t>(side), '-');
    line += core;
    line.append(static_cast<size_t>(std::max(0, width - static_cast<int>(line.size()))), '-');
    MoveCursor(0, row);
    PaintIf(colours, kColorBrown);
    WindowPutString(line.c_str(), 0);
    PaintIf(colours, kColorGrey);
}

void PutCentred(int row, const std::string& text) {
    const int column = std::max(0, (ScreenColumns() - static_cast<int>(text.size())) / 2);
    MoveCursor(column, row);
    WindowPutString(text.c_str(), 0);
}

constexpr int kSpellMenuFirstRow = 2;

void DrawSpellPage(const int32_t* spells, int count, int top, int page, size_t width, bool colours) {
    for (int k = 0; k < page; ++k) {
        MoveCursor(0, kSpellMenuFirstRow + k);
        ClearToEndOfLineNoRefresh();
        if (top + k >= count) continue;
        const int32_t s = spells[top + k];
        PaintIf(colours, kColorGrey);
        WindowPutString(FormatString("%c - %s: ", 'A' + k, PaddedName(s, width).c_str()).c_str(), 0);
        PaintIf(colours, kColorYellow);
        WindowPutString(FormatString("%5d", static_cast<int>(GetSpellMemory(s))).c_str(), 0);
        PaintIf(colours, kColorGrey);
        WindowPutString(", ", 0);
        PaintIf(colours, kColorYellow);
        WindowPutString(FormatString("%3d", static_cast<int>(GetSpellCost(s))).c_str(), 0);
        PaintIf(colours, kColorGrey);
        WindowPutString(" PP (", 0);
        PaintIf(colours, kColorYellow);
        WindowPutString(FormatString("%+d", static_cast<int>(GetSpellEffectivity(s))).c_str(), 0);
        PaintIf(colours, kColorGrey);
        WindowPutString(")", 0);
    }
    RefreshScreen();
}

}  // namespace

// Returns the spell chosen, or -1 when none is known, when the list is only shown, or when the
// hero leaves with Z or space. Each of these ways out restores the screen first.
int32_t DisplaySpells(int choose) {
    int32_t spells[kSpellCount];
    const int count = KnownSpellsInOrder(spells);
    const bool colours = IsConfigTrue("Colored_Menus");
    ClearScreen();
    PutCentredInDashes(0, choose ? "Choose a spell" : "Your spells", colours);
    if (count == 0) {
        MoveCursor(0, kSpellMenuFirstRow);
        WindowPutString("You know no spells.", 0);
        RefreshScreen();
        PressSpacePrompt();
        RestoreScreenAfterMenu();
        return -1;
    }
    const size_t width = LongestName(spells, count) + 2;
    // Five lines are kept back for the title, the gaps and the key line: on 24 lines the page has
    // at most 19 spells in rows 2 to 20, with the keys in row 22. The outer max keeps one line on
    // a very low screen.
    const int page = std::max(1, std::min({count, ScreenLines() - 5, kMostSpellMenuLines}));
    int top = 0;
    DrawSpellPage(spells, count, top, page, width, colours);
    if (!choose) {
        PressSpacePrompt();
        RestoreScreenAfterMenu();
        return -1;
    }
    const std::string range = page == 1 ? std::string("A") : FormatString("A-%c", 'A' + page - 1);
    PutCentred(ScreenLines() - 2, FormatString("[%s] choose  [+] down  [-] up  [Z] exit", range.c_str()));
    std::string keys(" Z+-");
    for (int k = 0; k < page; ++k) keys += static_cast<char>('A' + k);
    int32_t chosen = -1;
    for (;;) {
        RefreshScreen();
        const int key = GetKeyFromSet(keys.c_str());
        if (key == 'Z' || key == ' ') break;
        int next = top;
        if (key == '-') {
            // Paging keeps one line of overlap and never runs past either end. With 30 spells and
            // a page of 25, + goes from 0 to min(5, 24) = 5, and - from there to max(-19, 0) = 0.
            // The letters always count from the top of the page.
            next = std::max(top - page + 1, 0);
        } else if (key == '+') {
            next = std::max(0, std::min(count - page, top + page - 1));
        } else if (top + (key - 'A') < count) {
            chosen = spells[top + (key - 'A')];
            break;
        }
        if (next != top) {
            top = next;
            DrawSpellPage(spells, count, top, page, width, colours);
        }
    }
    RestoreScreenAfterMenu();
    return chosen;
}

void WriteSpellList() {
    int32_t spells[kSpellCount];
    const int count = KnownSpellsInOrder(spells);
    if (count == 0) return;
    const size_t width = LongestName(spells, count) + 3;
    LogFramedTitle("Spells");
    std::string header = "Spell";
    header.append(width - header.size(), ' ');
    LogText((header + ": memory, cost (effectivity)").c_str());
    for (int k = 0; k < count; ++k) {
        const int32_t s = spells[k];
        LogText(FormatString("%s: %5ld, %3d PP (%+d)", PaddedName(s, width).c_str(), static_cast<long>(GetSpellMemory(s)),
                             static_cast<int>(GetSpellCost(s)), static_cast<int>(GetSpellEffectivity(s)))
                    .c_str());
    }
    LogText("");
}

// ---- The saved game's record ----

namespace {

// One spell in the file, field by field as the file holds it.
struct SpellEntry {
    int32_t identified;
    int32_t tomeType;
    int32_t memory;
    int16_t effectivity;
    int16_t marks;
};

// What need not end a load: a memory out of its range is cut to it, any
// identification mark counts as one.
const char* MendSpellEntry(void* record) {
    // Changes the record in place and returns nullptr, as it has no complaint of its own. Memory
    // has no range in the field table because this cut takes care of it.
    SpellEntry& e = *static_cast<SpellEntry*>(record);
    e.memory = std::clamp(e.memory, 0, kMaxSpellMemory);
    e.identified = e.identified != 0 ? 1 : 0;
    return nullptr;
}

// The order here is the order in the file and must match SpellEntry, which the assertions below
// check: three fields of 4 bytes and two of 2 make 16.
constexpr FieldSpec kSpellEntryFields[] = {
    RECORD_FIELD(SpellEntry, identified).Named("identifier"),
    RECORD_FIELD(SpellEntry, tomeType).Named("tome type").Range(0, kSpellCount - 1),
    RECORD_FIELD(SpellEntry, memory),
    RECORD_FIELD(SpellEntry, effectivity).Range(0, kMaxSpellEffectivity),
    RECORD_FIELD(SpellEntry, marks).Range(0, kMaxSpellMarks),
};
constexpr RecordLayout kSpellEntryRecord = MakeLayout("spell data", kSpellEntryFields, MendSpellEntry);
static_assert(kSpellEntryRecord.bytes == 16);
static_assert(LayoutMirrorsStructure(kSpellEntryRecord));

// A count above the table is a game of a later version and gets its own message.
constexpr FieldSpec kSpellLimit = ValueField<int32_t>("the spell limit").Range(0, INT32_MAX);

}  // namespace

// Writes the number of spells first, so that a build with a longer table can still read the
// record. The generated marks and the name order are not in it.
void SaveSpellKnowledge(RecordStream& out) {
    WriteValue(out, kSpellLimit, kSpellCount);
    for (int32_t s = 0; s < kSpellCount; ++s) {
        const SpellEntry e{SpellKnowledge.identified[s], SpellKnowledge.tomeType[s], SpellKnowledge.memory[s],
                           SpellKnowledge.effectivity[s], SpellKnowledge.marks[s]};
        WriteRecord(out, kSpellEntryRecord, &e, s);
    }
}

// Everything is read into local entries and copied to SpellKnowledge only at the end, so a return
// on a failed read leaves the present knowledge untouched. The hero's class must be restored
// before this when the record is short, because the missing spells take their marks from
// TrainingFactor.
void RestoreSpellKnowledge(RecordStream& in) {
    int32_t count = 0;
    if (!ReadValue(in, kSpellLimit, count)) return;
    if (count > kSpellCount)
        AbortExternalProblem("VARN %s provides only %d of the requested %d spells.", VersionText, kSpellCount,
                             static_cast<int>(count));
    SpellEntry entries[kSpellCount];
    bool used[kSpellCount] = {};
    for (int32_t s = 0; s < count; ++s) {
        if (!ReadRecord(in, kSpellEntryRecord, &entries[s], s)) return;
        // Two spells with one look would make a book tell another's spell.
        if (used[entries[s].tomeType]) {
            FailRecordRule(in, kSpellEntryRecord.name, "the tome types are not a permutation", s);
            return;
        }
        used[entries[s].tomeType] = true;
    }
    // The spells the record does not hold are unknown and keep their own
    // looks, or, where a stored spell took those, the first looks left.
    for (int32_t s = count; s < kSpellCount; ++s) {
        entries[s] = SpellEntry{0, -1, 0, 0, static_cast<int16_t>(TrainingFactor(s))};
        if (!used[s]) {
            entries[s].tomeType = s;
            used[s] = true;
        }
    }
    // For example, with 5 spells and three stored looks 0, 3 and 1, spell 4 keeps look 4, but
    // spell 3 finds its own taken and gets 2, the first one free. The search cannot run off the
    // end, since there are as many looks as spells and each is given once.
    int32_t free = 0;
    for (int32_t s = count; s < kSpellCount; ++s) {
        if (entries[s].tomeType >= 0) continue;
        while (used[free]) ++free;
        entries[s].tomeType = free;
        used[free] = true;
    }
    for (int32_t s = 0; s < kSpellCount; ++s) {
        SpellKnowledge.identified[s] = entries[s].identified;
        SpellKnowledge.tomeType[s] = entries[s].tomeType;
        SpellKnowledge.memory[s] = entries[s].memory;
        SpellKnowledge.effectivity[s] = entries[s].effectivity;
        SpellKnowledge.marks[s] = entries[s].marks;
    }
}

// ---- Class gains ----

void GrantElementalistSpells() {
    const int32_t level = Player.pcl;
    // Each row that covers the level adds its gain to what is already known. At level 15 Burning
    // Hands gets 15 x 3 + 25 = 70, Fire Bolt 100, and Improved Fireball min(5, 15 / 4) = 3.
    for (const ElementalistGain& g : kElementalistGains)
        if (level >= g.from && level <= g.to) AddSpellMemory(g.spell, std::min(g.most, level * g.times / g.per + g.plus));
}

void WizardLearnsRandomSpell() {
    const int32_t level = Player.pcl;
    // The level of mastery brings every spell instead.
    if (!ClassRuleHolds(ClassRule::WizardSpellGrowth) || ClassRuleHolds(ClassRule::WizardMastery)) return;
    // Uses the same draw as new books, so it can take the pending first book and, when books may
    // not repeat, marks the spell as generated.
    const int32_t spell = ChooseRandomSpell();
    // The old memory must be looked at before AddSpellMemory, or a newly learned spell would be
    // announced as one that grows.
    if (GetSpellMemory(spell) > 0)
        PrintMessage("Your knowledge of %s grows.", GetSpellName(spell));
    else
        PrintMessage("Your studies reveal the secret of %s to you.", GetSpellName(spell));
    AddSpellMemory(spell, RollDiceSum(level, 3));
}

void WizardMastersAllSpells() {
    const int learning = EffectiveAttribute(kLearning);
    // Adds a separate roll to each spell on top of its present memory, so known spells gain as
    // well. The wish spell is left out, and has to be learned another way.
    for (int32_t s = 0; s < kSpellCount; ++s)
        if (s != kWishSpell) AddSpellMemory(s, RollDiceSum(learning, 4));
}

}  // namespace varn
