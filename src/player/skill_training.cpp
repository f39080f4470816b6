/*
 * Spends the training and reserve points held in SkillSlots on higher skill values, and moves the
 * growth rank that helps to decide which advancement dice a skill rolls. Periodic training and the
 * increase screen both limit a gain to the points at hand and to what is missing up to 100, then
 * pay for it through ModifySkill. The increase screen lends bonus training first and takes back
 * the unspent part at its end. Ratings fall as values climb, so the dice shrink unless growth
 * rises too.
 */
#include "player/skill_training.h"

#include <algorithm>
#include <string>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/player.h"
#include "player/skills.h"

namespace varn {

namespace {

constexpr int kTrainingBase = 650;
constexpr int kTrainingSpread = 100;
constexpr int kTrainingPerLearning = 5;
constexpr int kGrowthChance = 1000;
constexpr int kHighestRating = 9;
constexpr int kBaseIncreases = 3;
constexpr int kLearningForIncreases = 10;
constexpr int kLearningPerIncrease = 5;
constexpr int kBardIncreases = 2;
constexpr int kFalconRatingBonus = 2;
constexpr int kFirstSkillRow = 3;
constexpr int kMaxLinesPerPage = 25;
// Draws of a random skill before the slots are searched in order.
constexpr int kRandomSkillDraws = 1000;

void Paint(int colour) { SetColor(ColourEnabled ? colour : kColorGrey); }

void PutAt(int x, int y, const std::string& text) {
    MoveCursor(x, y);
    WindowPutString(text.c_str(), 0);
}

// Centres the title in one column less than the screen: on 80 columns "Done" fills 6 with its
// blanks, with 36 dashes before and 37 after. The clamps keep a title that is too wide from asking
// for a negative number of dashes.
std::string BetweenDashes(const std::string& title) {
    const int width = std::max(0, static_cast<int>(ScreenWidth) - 1);
    const std::string inner = " " + title + " ";
    const int before = std::max(0, (width - static_cast<int>(inner.size())) / 2);
    const int after = std::max(0, width - before - static_cast<int>(inner.size()));
    return std::string(static_cast<size_t>(before), '-') + inner + std::string(static_cast<size_t>(after), '-');
}

// The better of two rolls of the skill's advancement dice.
int BetterOfTwoRolls(int id) {
    const char* dice = SkillAdvancementScheme(id);
    const int first = RollDice("%s", dice);
    return std::max(first, RollDice("%s", dice));
}

// A screen of 24 rows gives 18 skills on rows 3 to 20, leaving row 21 for the lower "more" line
// and 22 for the help. The limit of 25 keeps the choices within single letters.
int IncreaseLinesPerPage() {
    return std::max(1, std::min({kMaxLinesPerPage, static_cast<int>(ScreenHeight) - 6, kSkillCount}));
}

void DrawIncreasePage(int offset, int lines, int count, int increase, int increases) {
    ClearScreen();
    Paint(kColorBrown);
    PutAt(0, 0, BetweenDashes(FormatString("Which skill do you want to improve? (%d of %d)", increase, increases)));
    Paint(kColorYellow);
    if (offset > 0) PutAt(0, kFirstSkillRow - 1, "(more skills above)");
    const int shown = std::min(lines, count - offset);
    for (int i = 0; i < shown; ++i) ShowSkillLine(kFirstSkillRow + i, i, NthLearnedSkill(offset + i), 1);
    Paint(kColorYellow);
    if (offset + shown < count) PutAt(0, kFirstSkillRow + shown, "(more skills below)");
    Paint(kColorGrey);
    std::string help = FormatString("[A-%c] improve a skill", 'A' + std::max(0, shown - 1));
    if (count > lines) help += ", [+] down, [-] up";
    PutAt(std::max(0, (static_cast<int>(ScreenWidth) - static_cast<int>(help.size())) / 2),
          static_cast<int>(ScreenHeight) - 2, help);
    RefreshScreen();
}

}  // namespace

void TrainSkillsPeriodically() {
    if (--Player.SkillTrainingCountdown > 0) return;
    // Learning 10 gives 600 to 699 turns until the next training, and each further point takes off
    // 5.
    Player.SkillTrainingCountdown =
        Random(kTrainingSpread) + kTrainingBase - kTrainingPerLearning * EffectiveAttribute(kLearning);
    for (int slot = 0; slot < kSkillCount; ++slot) {
        const SkillSlotRecord& s = SkillSlots[slot];
        if (!s.learned) continue;
        const int id = s.id;
        const int value = s.value;
        // The higher the value, the rarer a gain, since only the ten highest results beat it:
        // value 40 passes 10 times in 50, value 90 10 times in 100.
        const int roll = Random(value + 10) + 1;
        if (roll <= value || !CanAdvanceSkill(id) || s.training <= 0) continue;
        // The first limit keeps the gain within training alone, so the payment in ModifySkill does
        // not reach the reserve.
        const int gain = std::min({Random(s.training) + 1, RollDice("%s", SkillAdvancementScheme(id)), 100 - value});
        if (gain <= 0) continue;
        ModifySkill(id, gain, 1);
        PrintMessage("Your skill in %s improves (%+d) to %d.", SkillName(id), gain, SkillValue(id));
    }
}

void LevelUpSkillGrowth() {
    for (int slot = 0; slot < kSkillCount; ++slot) {
        SkillSlotRecord& s = SkillSlots[slot];
        if (!s.learned) continue;
        const int64_t points = static_cast<int64_t>(s.training) + s.reserve;
        // Points are chances in 1000: 250 give one in four, 1000 or more are certain, and a debt
        // never passes.
        if (Random(kGrowthChance) >= points || !CanAdvanceSkill(s.id) || SkillRating(slot) > kHighestRating - 1)
            continue;
        const std::string before = SkillAdvancementScheme(s.id);
        ++s.growth;
        const std::string after = SkillAdvancementScheme(s.id);
        // Growth can rise without better dice, as when the class's lower bound in SkillRating
        // still decides; then nothing is said.
        if (before != after)
            PrintMessage("Your skill in %s can now grow faster (%s instead of %s).", SkillName(s.id), after.c_str(),
                         before.c_str());
    }
}

void AddLevelUpSkillReserve() {
    for (int slot = 0; slot < kSkillCount; ++slot) {
        SkillSlotRecord& s = SkillSlots[slot];
        // Halving rounds down, so a better roll of 5 adds 2 and a roll of 1 adds nothing.
        if (s.learned && SkillRating(slot) > 0) s.reserve += BetterOfTwoRolls(s.id) / 2;
    }
}

int SkillIncreasesPerLevel() {
    // Learning 22 gives (22 - 10) / 5 = 2 on top of the base, 5 in all; below 15 the base stands
    // alone.
    int increases = std::max(0, EffectiveAttribute(kLearning) - kLearningForIncreases) / kLearningPerIncrease + kBaseIncreases;
    if (Player.pcc == kBard) {
        increases += kBardIncreases;
        if (ClassRuleHolds(ClassRule::BardSkillIncrease)) ++increases;
    }
    const int sign = BirthStarSign();
    if (sign == kSignBook || (sign == kSignCup && Player.pcl % 2 == 0)) ++increases;
    return increases;
}

void SkillIncreaseScreen() {
    const int increases = SkillIncreasesPerLevel();
    // Kept by slot index so that the last loop can take the bonus back; the slots must not be
    // sorted while the screen is open.
    int bonus[kSkillCount] = {};
    for (int slot = 0; slot < kSkillCount; ++slot) {
        SkillSlotRecord& s = SkillSlots[slot];
        if (!s.learned || SkillRating(slot) == 0) continue;
        bonus[slot] = Random(4) + BetterOfTwoRolls(s.id) / 2;
        s.training += bonus[slot];
    }
    SetColourMode(IsConfigTrue("Colored_Menus"));
    const int count = CountLearnedSkills();
    const int lines = IncreaseLinesPerPage();
    int offset = 0;
    int spent = 0;
    while (spent < increases && !AllSkillsMaxed() && count > 0) {
        DrawIncreasePage(offset, lines, count, spent + 1, increases);
        const int shown = std::min(lines, count - offset);
        std::string keys;
        for (int i = 0; i < shown; ++i) keys += static_cast<char>('A' + i);
        if (count > lines) keys += "+-";
        const int key = GetKeyFromSet(keys.c_str());
        if (key == '+') {
            // Stops where the last page is still full: 30 skills on 18 lines move the offset from
            // 0 to 12, not 18.
            offset = std::min(offset + lines, count - lines);
            continue;
        }
        if (key == '-') {
            offset = std::max(0, offset - (lines - 1));
            continue;
        }
        const int id = NthLearnedSkill(offset + (key - 'A'));
        // A refused choice costs no increase. The loop still ends, because AllSkillsMaxed is asked
        // again before the next choice.
        if (!CanAdvanceSkill(id)) continue;
        const SkillSlotRecord& s = SkillSlots[SkillSlot(id)];
        const int64_t available = static_cast<int64_t>(s.training) + s.reserve;
        const int roll = RollDice("%s", SkillAdvancementScheme(id));
        // The smallest of the three keeps ModifySkill from its fatal error: roll 6 with 4 points
        // at hand and value 98 gives 2.
        const int gain = static_cast<int>(std::min<int64_t>({roll, available, 100 - s.value}));
        if (gain > 0) ModifySkill(id, gain, 1);
        ++spent;
    }
    Paint(kColorBrown);
    MoveCursor(0, 0);
    ClearToEndOfLineNoRefresh();
    PutAt(0, 0, BetweenDashes("Done"));
    Paint(kColorGrey);
    RefreshScreen();
    PressSpacePrompt();
    SetColourMode(0);
    RestoreScreenAfterMenu();
    // Training 10 plus bonus 4, less 6 spent, is 8 and becomes (8 - 4) * 3 >> 2 = 3. With 12 spent
    // it is 2, and -6 >> 2 gives -2. The shift rounds down, so a debt of 1 stays 1.
    for (int slot = 0; slot < kSkillCount; ++slot) {
        SkillSlotRecord& s = SkillSlots[slot];
        if (!s.learned) continue;
        // The unspent bonus goes; what is left is kept at three quarters (a
        // debt stays a small debt) and the reserve at seven eighths.
        s.training = ((s.training - bonus[slot]) * 3) >> 2;
        s.reserve = (s.reserve * 7) >> 3;
    }
}

void AdvanceSkillGrowth(int id) {
    const int slot = SkillSlot(id);
    if (slot < 0) return;
    // A rating of 9 counts as a caller's mistake and leaves the slot as it was; an unlearned skill
    // is passed over silently.
    if (SkillRating(slot) >= kHighestRating) {
        Beep();
        PrintMessage("*** Internal error: trying to advance a maxed-out skill (%d).", id);
        MorePrompt();
        Beep();
        PrintMessage("*** Please report what you did to the game's maintainers.");
        MorePrompt();
        return;
    }
    SkillSlotRecord& s = SkillSlots[slot];
    if (s.growth < kHighestSkillGrowth) ++s.growth;
}

int SkillTrainingRating(int id) {
    const int slot = SkillSlot(id);
    if (slot < 0) return -1;
    const int rating = SkillRating(slot);
    return std::min(kHighestRating, BirthStarSign() == kSignFalcon ? rating + kFalconRatingBonus : rating);
}

int RandomSkillPossible() {
    for (int slot = 0; slot < kSkillCount; ++slot)
        if (SkillSlots[slot].learned && SkillSlots[slot].value <= 99 && SkillRating(slot) <= kHighestRating - 1) return 1;
    return 0;
}

int RaiseRandomSkillGrowth(int n) {
    const int count = CountLearnedSkills();
    if (count == 0) return -1;
    auto growable = [](int id) {
        const int slot = SkillSlot(id);
        return SkillRating(slot) != kHighestRating && SkillSlots[slot].value != 100;
    };
    // This first draw stands when no skill can grow, and its growth is then changed all the same.
    int id = NthLearnedSkill(Random(count));
    if (RandomSkillPossible()) {
        int draws = 0;
        while (!growable(id) && ++draws < kRandomSkillDraws) id = NthLearnedSkill(Random(count));
        // Searches only if 1000 draws, the first included, found nothing. RandomSkillPossible
        // tests the same two limits as growable, so a fitting skill is there to be found.
        for (int k = 0; k < count && !growable(id); ++k) id = NthLearnedSkill(k);
    }
    SkillSlotRecord& s = SkillSlots[SkillSlot(id)];
    s.growth = static_cast<uint8_t>(std::min(static_cast<int>(kMaxSkillGrowth), std::max(0, s.growth + n)));
    return id;
}

}  // namespace varn
