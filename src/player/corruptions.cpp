/*
 * Turns corruption points into corruptions and takes them back. Player.pcs holds the points,
 * Player.pcp one bit per corruption held, and CorruptionGainOrder decides which corruption each
 * step of points brings. Upkeep passes points to AddCorruptionPoints, which adjusts them, compares
 * the count before and after, and gains or loses the entries of the order between the two. The
 * order is therefore shuffled at start-up, mixed again after a loss only beyond the places
 * reached, and written and restored with the game.
 */
#include "player/corruptions.h"

#include <algorithm>
#include <string>

#include "core/command_table.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/keymap.h"
#include "core/logging.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "core/version.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/player.h"
#include "world/religion.h"

namespace varn {

// In their natural order until start-up shuffles them, so that the order is a
// permutation from the first moment on.
int32_t CorruptionGainOrder[kCorruptionCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
// A shorter list would still compile, with zeros in the remaining places, and corruption 0 would
// then stand in the order several times. A change of the count has to stop the build here.
static_assert(kCorruptionCount == 20, "the natural order lists every corruption");

namespace {

// Points count once per this many turns, by the depth band of the level.
constexpr int kUpkeepIntervals[5] = {20, 15, 10, 5, 2};
constexpr int kEndlessSpecialInterval = 20;
constexpr int kShallowestCorruptingDepth = 10;
constexpr int kDeepMainDungeon = 44;
constexpr int kEndlessDepthCap = 90;
constexpr int kPalacePoints = 100;
constexpr int kEmperorPoints = 33;
// From these days of the year the world's chaos grows.
constexpr int kSecondQuarterDay = 91;
constexpr int kThirdQuarterDay = 181;
constexpr int kLastQuarterDay = 271;
constexpr int kVeryLawful = 4999;
constexpr int kVeryChaotic = -5000;
constexpr int kExtremeCorruptions = 17;
constexpr int kShuffleRounds = 10;
constexpr int kShuffleDrawLimit = 100;
constexpr int kLogRuleWidth = 76;

struct CorruptionText {
    const char* description;
    const char* gain;
    const char* loss;
};

// Indexed by corruption number, which is also the bit number in Player.pcp. Moving an entry would
// give a corruption the wrong texts.
const CorruptionText kTexts[kCorruptionCount] = {
    {"You are linked to the warped astral plane and vanish without warning.",
     "The world flickers around you, and space feels thin as paper.",
     "Space settles around you and holds you fast again."},
    {"Your flesh knits together unnaturally fast, but it leaves scars.",
     "Your flesh crawls and begins to knit itself together.",
     "Your flesh calms down and heals at its old pace again."},
    {"Poison drips from your hands and spoils the food and drink you touch.",
     "A burning sweat breaks out on your palms: it is poison.",
     "Your hands are dry and clean again."},
    {"You can spit acid, and your breath offends everybody near you.",
     "Your throat burns as acid wells up in your mouth.",
     "The acid in your throat dries up."},
    {"Bony spikes grow from your arms and tear into whatever you hit.",
     "Sharp spikes burst out of your arms!",
     "The spikes on your arms wither and fall off."},
    {"Hard scales cover your skin; they turn blows but make you stiff.",
     "Your skin hardens and cracks into scales.",
     "Your scales peel away and leave soft skin behind."},
    {"A pair of horns grows from your forehead.",
     "Horns push out of your forehead!",
     "Your horns crumble to dust."},
    {"Antennae on your head feel everything that moves around you.",
     "Two antennae worm their way out of your head.",
     "Your antennae shrivel and drop off."},
    {"Twelve eyes look out of your face; no darkness can blind them all.",
     "Your face splits open into twelve staring eyes!",
     "Your extra eyes close and are gone."},
    {"You are thin as a rake and slip through the narrowest gaps.",
     "Your body wastes away to skin and bones.",
     "Your body fills out again."},
    {"An unholy aura surrounds you: blows glance off it, people shrink away.",
     "A dark aura settles around you like a cloak.",
     "The dark aura around you fades away."},
    {"You fight like a wild beast, heedless of your own defence.",
     "A feral hunger for blood takes hold of you.",
     "The beast within you falls silent."},
    {"Your feet have turned into hooves that kick with terrible force.",
     "Your feet harden and split into hooves!",
     "Your hooves soften and become feet again."},
    {"Your body is a battery of mana and soaks up the magic around you.",
     "You feel the magic of the world being sucked into your body.",
     "Magic no longer flows into your body."},
    {"Your skull has swollen to hold a bigger brain.",
     "Your skull swells to an enormous size!",
     "Your skull shrinks back to its old size."},
    {"Your body is light as a feather, fast, but frail.",
     "You suddenly feel as light as a feather.",
     "Your weight returns to you."},
    {"Your muscles are as hard as stone: strong, but slow to move.",
     "Your muscles stiffen and harden like stone.",
     "Your muscles soften again."},
    {"You look and think more like an ape than like a person.",
     "Coarse hair sprouts all over you, and your thoughts grow dim.",
     "You feel more like a person again."},
    {"You have become a creature of chaos.",
     "Chaos floods your body and your mind!",
     "The flood of chaos ebbs away from you."},
    {"You are absorbed by primal chaos.",
     "Primal chaos swallows you!",
     "Primal chaos lets go of you."},
};

bool ValidCorruption(int k) { return k >= 0 && k < kCorruptionCount; }

void SwapEntries(int p, int q) { std::swap(CorruptionGainOrder[p], CorruptionGainOrder[q]); }

// The band of the level's depth: 0..4, the shallowest first.
int DepthBand() {
    // The band picks the interval in CorruptionUpkeep, so a deeper level brings points more often.
    const int type = CurrentLevelType();
    // The endless caves use the level number instead of the depth, with 20 levels to a band: up to
    // 29 is band 0, 30 is band 1, and from 90 on it stays at 4.
    if (type == kLevelTypeEndlessCaves)
        return (std::max(0, std::min(kEndlessDepthCap, static_cast<int>(Player.pcil)) - 10)) / 20;
    const int d = CurrentDepth();
    // Depths 10 to 19 are band 0, 20 to 29 band 1 and 30 to 39 band 2. The shifted formula then
    // ends band 3 at 44 and starts band 4 at 45; the clamp holds what lies outside.
    return std::clamp(d <= 39 ? (d - 10) / 10 : (d - 5) / 10, 0, 4);
}

// The factors work one after another, each on the rounded result of the last. Ten points for a
// lawful hero above 4999 become 7, and the star sign makes that 6. For a very chaotic hero they
// become 13.
int AdjustedPoints(int n) {
    int64_t v = n;
    const bool lawful = AlignmentBand() == kAlignmentLawful;
    // The minimum of 1 keeps single points, the usual upkeep, from being rounded away. Without it
    // a lawful hero would never gain from them.
    if (v > 0 && lawful) v = std::max<int64_t>(1, Player.pcms > kVeryLawful ? 7 * v / 10 : 9 * v / 10);
    if (v > 0 && lawful && BirthStarSign() == kSignUnicorn) v = std::max<int64_t>(1, 9 * v / 10);
    if (v > 0 && Player.pcms <= kVeryChaotic) v = 13 * v / 10;
    // Masters of a few classes block a part of it; the paladin only while his god is with him.
    const bool blocksTenth = ClassRuleHolds(ClassRule::MonkBlocksCorruption) ||
                             ClassRuleHolds(ClassRule::DruidBlocksCorruption);
    // The tenth is rounded down before it is subtracted, so fewer than 10 points pass in full.
    if (blocksTenth && v > 0) v -= v / 10;
    if (ClassRuleHolds(ClassRule::FarmerBlocksCorruption) && v > 0) v -= 3 * v / 10;
    if (ClassRuleHolds(ClassRule::PaladinBlocksCorruption) && PietyLevel() > 1) v -= 3 * v / 10;
    // Twice the maximum is enough to cross the whole range in either direction, and it keeps the
    // result within an int.
    return static_cast<int>(std::clamp<int64_t>(v, -2 * kMaxCorruptionPoints, 2 * kMaxCorruptionPoints));
}

constexpr FieldSpec kChaosLimit = ValueField<int32_t>("chaos limit").Range(0, INT32_MAX);
// RestoreChaosPowers uses the entries as indexes, so this range has to match the corruption count.
constexpr FieldSpec kChaosEntry = ValueField<int32_t>("chaos power data").Range(0, kCorruptionCount - 1);

}  // namespace

bool HasCorruption(int k) {
    // A shift by 32 or more is undefined, so the bounds follow the width of the word and not the
    // number of corruptions.
    if (k < 0 || k > 31) return false;
    return (static_cast<uint32_t>(Player.pcp) >> k) & 1u;
}

void ResetCorruptionOrder() {
    for (int i = 0; i < kCorruptionCount; ++i) CorruptionGainOrder[i] = i;
}

namespace {
// The order is a global outside the Player record and would otherwise carry over into the next
// game.
const ResetRegistration kCorruptionsReset{ResetStage::kPlayer, "corruptions", ResetCorruptionOrder};
}  // namespace

void InitializeChaosPowers() {
    // Starts from the natural order, so the swaps below can only produce another permutation.
    ResetCorruptionOrder();
    // Gives 10 to 29 rounds. The last two corruptions take no part, as both places are drawn from
    // the shuffled ones.
    const int rounds = Random(kCorruptionCount) + kShuffleRounds;
    for (int r = 0; r < rounds; ++r) {
        const int p = Random(kShuffledCorruptions);
        int q = Random(kShuffledCorruptions);
        for (int draws = 0; q == p && draws < kShuffleDrawLimit; ++draws) q = Random(kShuffledCorruptions);
        // After too many equal draws the neighbouring place is taken, so the loop ends whatever
        // the random numbers are. The modulo turns the last shuffled place into the first.
        if (q == p) q = (p + 1) % kShuffledCorruptions;
        // The ape keeps his place among the first eighteen.
        if (CorruptionGainOrder[p] == kCorruptionApeLike || CorruptionGainOrder[q] == kCorruptionApeLike) continue;
        SwapEntries(p, q);
    }
}

// The cap lies one below the number of corruptions, so the points alone do not reach the last
// place of the order.
int CorruptionCount() { return std::min(kCorruptionCount - 1, Player.pcs / kCorruptionPointsEach); }
int CorruptionPercent() { return std::min(99, Player.pcs / 180); }
int CorruptionInOrder(int i) { return i >= 0 && i < kCorruptionCount ? CorruptionGainOrder[i] : -1; }

const char* CorruptionDescription(int k) { return ValidCorruption(k) ? kTexts[k].description : "unknown corruption"; }
const char* CorruptionGainMessage(int k) { return ValidCorruption(k) ? kTexts[k].gain : ""; }
const char* CorruptionLossMessage(int k) { return ValidCorruption(k) ? kTexts[k].loss : ""; }

// The count is taken on both sides of the change. A rise from 2 to 4 gains places 2 and 3 of the
// order, and a fall from 4 to 2 loses 3 and then 2, so the latest goes first. A change within one
// step alters the points alone.
void AddCorruptionPoints(int n) {
    const int before = CorruptionCount();
    const int v = AdjustedPoints(n);
    // Summed in 64 bits and clamped, so cleansing cannot push the points below zero.
    Player.pcs = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(Player.pcs) + v, 0, kMaxCorruptionPoints));
    const int after = CorruptionCount();
    if (after > before) {
        // Chooses the wording only, and only when the count lands on exactly this number.
        if (after == kExtremeCorruptions) {
            PrintYouMessage("feel an extreme corruption of chaos in your body!");
        } else {
            PrintYouMessage("feel the corruption of chaos in your body.");
        }
        MorePrompt();
        for (int i = before; i < after; ++i) GainCorruption(CorruptionGainOrder[i]);
    } else if (after < before) {
        PrintYouMessage("feel cleansed of corruption.");
        MorePrompt();
        for (int i = before - 1; i >= after; --i) LoseCorruption(CorruptionGainOrder[i]);
        // This must wait until the losses are done, because the loop above needs the order in
        // which the corruptions came. The lowered points already give the new count, so the places
        // just lost are mixed in again.
        ReshuffleCorruptionOrder();
    }
    StatusAllDirty = 1;
}

void GainCorruption(int k) {
    // A corruption already held is skipped, so its message and side effects do not come twice.
    if (!ValidCorruption(k) || HasCorruption(k)) return;
    // Tested before the bit is set, so the hint about the key appears for a hero who holds no
    // corruption yet.
    if (Player.pcp == 0) {
        const char* keys = KeyTextForCommand(CMD_CHP);
        if (keys != nullptr && keys[0] != '\0') {
            PrintMessage("[Press %s to review your state of corruption.]", KeyDisplayText(keys));
        } else {
            PrintMessage("[Sadly your keybindings are broken so that you can't review your state of corruption.]");
        }
        MorePrompt();
    }
    Player.pcp = static_cast<int32_t>(static_cast<uint32_t>(Player.pcp) | (1u << k));
    PrintMessage("%s", kTexts[k].gain);
    switch (k) {
        case kCorruptionSpikedArms:
            // The cause is set before the damage, since the spikes may kill the hero on the spot.
            SetDeathCause("was killed by the spikes grown from %s own arms", PossessivePronoun());
            HurtPlayer(RollDice("3d3"));
            break;
        case kCorruptionTwelveEyes:
            // Ends a permanent blindness too, and the view is worked out again because the hero
            // may see from this moment.
            Player.ConditionTimers[kTimerBlind] = 0;
            UpdateFieldOfView();
            break;
        case kCorruptionVeryThin:
            // The half is rounded down: a weight of 75 becomes 37, and LoseCorruption later brings
            // back 74.
            Player.BodyWeight = static_cast<uint16_t>(Player.BodyWeight / 2);
            break;
        default:
            break;
    }
    StatusAllDirty = 1;
}

void LoseCorruption(int k) {
    if (!ValidCorruption(k) || !HasCorruption(k)) return;
    Player.pcp = static_cast<int32_t>(static_cast<uint32_t>(Player.pcp) & ~(1u << k));
    PrintMessage("%s", kTexts[k].loss);
    if (k == kCorruptionVeryThin)
        Player.BodyWeight = static_cast<uint16_t>(std::min(2 * static_cast<int>(Player.BodyWeight), 0xFFFF));
    StatusAllDirty = 1;
}

// The places below the count belong to corruptions already gained and must stay, or a later
// cleansing would take away the wrong ones. With a count of 5 there are 26 rounds over places 5 to
// 17.
void ReshuffleCorruptionOrder() {
    const int c = CorruptionCount();
    // Only the places not yet reached move; with none left there is nothing to draw from.
    const int open = kShuffledCorruptions - c;
    // Also keeps Random from being called with zero or a negative number.
    if (open <= 0) return;
    for (int r = 0; r < 36 - 2 * c; ++r) {
        const int p = c + Random(open);
        SwapEntries(p, c + Random(open));
    }
}

void CorruptionUpkeep() {
    const int type = CurrentLevelType();
    // The two special levels add points on each call, without regard to interval, depth or season,
    // and return before those tests.
    if (type == kLevelTypeKharvosPalace) {
        AddCorruptionPoints(Random(kPalacePoints) + 1);
        return;
    }
    if (type == kLevelTypeMolochEmperor) {
        AddCorruptionPoints(Random(kEmperorPoints) + 1);
        return;
    }
    if ((CurrentLevelRecord().LevelFlags & kLevelOutdoorMap) || Player.WorldSaved) return;
    // The endless caves are exempt from the least depth, since their bands follow the level
    // number.
    if (type != kLevelTypeEndlessCaves && CurrentDepth() < kShallowestCorruptingDepth) return;
    const int interval = type == kLevelTypeEndlessSpecial ? kEndlessSpecialInterval : kUpkeepIntervals[DepthBand()];
    // Doom adds a second turn to each interval: at an interval of 10, turns 9 and 10, 19 and 20
    // count. At an interval of 2 this makes every turn count.
    const bool due = Player.pcmov % interval == 0 || (HasProperty(kDoomed) && (Player.pcmov + 1) % interval == 0);
    if (!due) return;
    AddCorruptionPoints(Player.sdl == kBranchMain && CurrentDepth() > kDeepMainDungeon ? 3 : 1);
    const int day = Player.GameClock[3];
    // The latest part of the year is tested first, so only one surcharge applies. It is added in a
    // call of its own and is adjusted and rounded apart from the points above: day 200 adds 1 and
    // then 2, not 3 at once.
    if (day >= kLastQuarterDay) AddCorruptionPoints(3);
    else if (day >= kThirdQuarterDay) AddCorruptionPoints(2);
    else if (day >= kSecondQuarterDay) AddCorruptionPoints(1);
}

void ShowCorruptions() {
    ClearScreen();
    // The heading is 23 characters long, so a width of 80 leaves 28 dashes on each side. The
    // maximum keeps a narrow screen from asking for a negative length.
    const int dashes = std::max(0, (static_cast<int>(ScreenWidth) - 23) / 2);
    const std::string rule(static_cast<size_t>(dashes), '-');
    MoveCursor(0, 0);
    WindowPutString((rule + " Effects of corruption " + rule).c_str(), 0);
    const int count = CorruptionCount();
    // Remembers what the first loop has listed, so that the second can add corruptions held
    // without the points for them and list none twice.
    uint32_t listed = 0;
    int row = 2;
    char letter = 'A';
    auto line = [&](int k) {
        MoveCursor(0, row++);
        WindowPutString(FormatString("%c - %s", letter++, CorruptionDescription(k)).c_str(), 0);
        listed |= 1u << k;
    };
    // Follows the order in which the points brought them, which is why the letters need not follow
    // the corruption numbers.
    for (int i = 0; i < count; ++i) line(CorruptionGainOrder[i]);
    for (int k = 0; k < kShuffledCorruptions; ++k)
        if (HasCorruption(k) && (listed & (1u << k)) == 0) line(k);
    RefreshScreen();
    PressSpacePrompt();
    RestoreScreenAfterMenu();
}

void LogCorruptions() {
    if (Player.pcp == 0) return;
    const std::string rule(kLogRuleWidth, '-');
    LogText(rule.c_str());
    LogText("Corruptions");
    LogText(rule.c_str());
    LogText("");
    // The cap leaves the two fixed places at the end of the order out of the log.
    const int count = std::min(CorruptionCount(), kShuffledCorruptions);
    for (int i = 0; i < count; ++i) LogText(CorruptionDescription(CorruptionGainOrder[i]));
    LogText("");
}

void SaveChaosPowers(RecordStream& out) {
    // The count goes first, so a reader can tell how many entries follow before it takes them.
    WriteValue(out, kChaosLimit, kCorruptionCount);
    WriteValues(out, kChaosEntry, CorruptionGainOrder, kCorruptionCount);
}

void RestoreChaosPowers(RecordStream& in) {
    int32_t count = 0;
    if (!ReadValue(in, kChaosLimit, count)) return;
    // Has to come before the entries are read, as the array below holds no more than
    // kCorruptionCount of them.
    if (count > kCorruptionCount)
        AbortExternalProblem("VARN %s provides only %d of the %d requested chaos powers.", VersionText,
                             static_cast<int>(kCorruptionCount), static_cast<int>(count));
    // Read into a local array first, so a failed read or a broken rule leaves the current order
    // untouched.
    int32_t order[kCorruptionCount];
    if (!ReadValues(in, kChaosEntry, order, count)) return;
    // Every corruption stands once, 18 and 19 only in their own places; an
    // order that a shorter record left open is completed with the missing
    // corruptions in their natural order.
    bool used[kCorruptionCount] = {};
    for (int i = 0; i < count; ++i) {
        const int k = order[i];
        // Both directions are tested: place 18 must hold 18, and 18 may stand nowhere else. An
        // entry of 18 at place 3 fails although it is not a duplicate.
        const bool fixedPlace = i >= kShuffledCorruptions || k >= kShuffledCorruptions;
        if (used[k] || (fixedPlace && k != i)) {
            FailRecordRule(in, kChaosEntry.name, "the order is not a permutation", i);
            return;
        }
        used[k] = true;
    }
    int next = 0;
    // A record with the three entries 4, 0, 2 is continued with 1, 3, 5 and so on. The search for
    // an unused number ends in time, because the shuffled places hold only numbers below
    // kShuffledCorruptions and at least one of those is free while such a place is open.
    for (int i = count; i < kCorruptionCount; ++i) {
        if (i >= kShuffledCorruptions) {
            order[i] = i;
            continue;
        }
        while (used[next]) ++next;
        order[i] = next;
        used[next] = true;
    }
    // The global order changes only here, once it is complete and checked.
    std::copy(order, order + kCorruptionCount, CorruptionGainOrder);
}

}  // namespace varn
