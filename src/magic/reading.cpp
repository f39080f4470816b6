/*
 * Lets the hero read a text from the backpack and works out what the reading teaches him, costs
 * him or does to him. ReadCommand splits one copy off the chosen stack, ReadItem passes it to the
 * scroll code or to ReadBook, and ReadBook picks a reader by item id. The reader's answer says
 * whether the copy is used up, and ReadCommand then deletes it or puts it back. A spell book is
 * either cast from or studied, and a study ends in knowledge, plain failure or a mishap. Damage a
 * mishap does to the backpack waits in a global until the copy has been dealt with.
 */
#include "magic/reading.h"

#include <algorithm>

#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "dungeon/terrain.h"
#include "dungeon/visibility.h"
#include "items/equipment.h"
#include "items/fortune_cookies.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/items_services.h"
#include "magic/casting.h"
#include "magic/effects.h"
#include "magic/scrolls.h"
#include "magic/spells.h"
#include "monsters/game_clock.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

// The element, as an int, of a hit the backpack still has to take. The exploding book sets it in
// the middle of a reading, and ReadCommand clears it at the start and applies it at the end.
int32_t PendingInventoryElementHit = kNoPendingElementHit;
// CastFromBook raises it to 1 just before PayAndCastSpell and lowers it right after.
int32_t CastingFromBook = 0;

void ResetReadingState() {
    PendingInventoryElementHit = kNoPendingElementHit;
    CastingFromBook = 0;
}

namespace {

const ResetRegistration kReadingReset{ResetStage::kPlayer, "reading", ResetReadingState};

// What a reading does to the hero comes from the book in his hands.
constexpr Source kFromBook = Source::Of(SourceKind::Item);

// Study turns of a spell book: its spell's base cost and this, at least the
// minimum; walls of bookshelves halve them.
constexpr int32_t kStudyTurnsAdded = 3;
// Applied before the halving, so among bookshelves the shortest study takes 5 / 2 = 2 turns.
constexpr int32_t kMinStudyTurns = 5;
// The score of a study.
constexpr int32_t kKindBonus = 5;
// Negative because it is added in place of kKindBonus, which makes a swing of 20 points.
constexpr int32_t kOtherKindPenalty = -15;
constexpr int32_t kBlessingBonus = 20;
// Casters gain 2 points a level, so the limit takes hold at level 38.
constexpr int32_t kCasterLevelBonusLimit = 75;
constexpr int32_t kConcentrationShare = 5;
constexpr int32_t kLiteracyShare = 10;
constexpr int32_t kFirstSpellBonus = 40;
constexpr int32_t kBookSignBonus = 20;
// The black book's corruption: 20 points a turn of study, within these.
constexpr int32_t kForbiddenCorruptionPerTurn = 20;
// At 20 points a turn the minimum covers studies of up to 10 turns, and the maximum is reached
// from 334 turns on.
constexpr int32_t kMinForbiddenCorruption = 200;
constexpr int32_t kMaxForbiddenCorruption = 6666;
// A spell known this well is refreshed; one known less is learnt anew.
constexpr int32_t kWellKnownMemory = 30;
// Casting from the book takes three actions.
constexpr int32_t kBookCastingCost = 3000;

// The mishaps of a failed study, one in eleven each.
enum class Mishap : int32_t {
    // The order matters: for the black book SpellBookMishap replaces a mishap that takes the book
    // by the one listed after it. PowerDrains, Eyes and Ground are therefore twice as likely
    // there, two in eleven, and no mishap that takes the book may follow another.
    BookFlares, PowerDrains, Bearings, Runes, LifeEnergy, Explosion, Eyes, Elsewhere, LifeForce, BookVanishes, Ground,
    Count
};

// The days of study of the book of bridge building, and what it teaches.
constexpr int32_t kBridgeStudyTurns = 100;
// Also the Literacy and Music value that the weird tome asks for.
constexpr int32_t kSkillMastered = 100;
// The weird tome: the Willpower to bear it and the Learning to see its code.
constexpr int32_t kWeirdTomeWillpower = 50;
constexpr int32_t kWeirdTomeLearning = 60;
// The book of sayings turns to smoke one time in this many, by its blessing.
constexpr int32_t kSayingsSmokeChance[3] = {2, 4, 6};
// The treatises: the turns of one study at most.
constexpr const char* kTreatiseStudyDice = "20d10";
constexpr int32_t kTreatiseShortStudyFactor = 3;
constexpr int32_t kAngryGodPiety = -500;

bool IsSpellBookNumber(int32_t spell) { return spell >= 0 && spell < kSpellCount; }

// Sets the time of the action to zero, so that backing out of the menu, for example, costs the
// hero no turn.
void Free() { Player.ActionTookTime = 0; }

// The keeper of the open shop, or a voice from it, stops the reading of a ware.
void KeeperForbidsReading() {
    int kx = -1, ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    if (keeper != nullptr && IsMonsterVisible(keeper))
        PrintMessage("%s shouts: \"Pay first, then read!\"", MonsterNameCapitalised(keeper));
    else
        PrintMessage("Someone shouts: \"Pay first, then read!\"");
}

// The stack that an item was split off, found again by its unique id after
// the reading, which may have changed the backpack.
Item* StackOf(const Item* copy) {
    // The walk starts behind the head node, whose item is not looked at.
    for (ItemListNode* node = Backpack != nullptr ? Backpack->next : nullptr; node != nullptr; node = node->next)
        if (node->item->unique_id == copy->unique_id && node->item->id == copy->id) return node->item;
    // Null is a normal result, as the reading may have removed the rest of the stack. ReadCommand
    // then treats the copy as a single item.
    return nullptr;
}

// A lasting activity: true when its turns all passed, uninterrupted.
bool StudyFor(int32_t turns, const char* question, bool lasting) {
    if (lasting) Player.LastingActivity = 1;
    SpendActivityTurns(turns, question);
    if (lasting) Player.LastingActivity = 0;
    // Read before the interrupt flag is cleared below. The end of the activity or of the game
    // counts as an interruption too, so callers give no reward in those cases.
    const bool interrupted = Player.InterruptActivity || Player.ActivityEnded || Player.GameEndCode != kGameGoesOn;
    // Cleared here so that an interruption of this study does not also stop the next activity.
    Player.InterruptActivity = 0;
    return !interrupted;
}

bool IsPriestOrDruid() { return Player.pcc == kPriest || Player.pcc == kDruid; }
bool IsWizardOrNecromancer() { return Player.pcc == kWizard || Player.pcc == kNecromancer; }
// These classes get the doubled, capped level bonus in StudyScore. The elementalist is one of
// them, though neither kind penalty applies to him.
bool StudiesAsCaster() {
    switch (Player.pcc) {
        case kWizard: case kPriest: case kDruid: case kNecromancer: case kElementalist: return true;
        default: return false;
    }
}

// The score a study of the spell must roll under.
int32_t StudyScore(const Item* book, int32_t spell) {
    // Indexes the table unchecked, so callers must first test the number with IsSpellBookNumber.
    const SpellTableEntry& row = SpellTable[spell];
    const SpellLearningRow& cls = SpellLearning[std::clamp(static_cast<int>(Player.pcc), 0, kClassCount - 1)];
    const int32_t level = Player.pcl;
    // Multiplies before dividing to lose less to integer division: Learning 15 with multiplier 3
    // and divisor 2 gives 22, where dividing first would give 21.
    int32_t s = EffectiveAttribute(kLearning) * cls.multiplier / std::max(1, cls.divisor) + cls.bonus +
                row.learningModifier;
    // Both lines ask of the same spells: those more arcane than divine.
    const bool moreArcane = row.arcaneRarity > row.divineRarity;
    // This line and the next each add 5 or -15. Together they give +10, or -10 when a priest,
    // druid, wizard or necromancer studies a spell whose arcaneRarity is above its divineRarity.
    // Equal rarities bring no penalty.
    s += IsPriestOrDruid() && moreArcane ? kOtherKindPenalty : kKindBonus;
    s += IsWizardOrNecromancer() && row.divineRarity < row.arcaneRarity ? kOtherKindPenalty : kKindBonus;
    // Only drink beyond the hero's tolerance counts, and staying below it earns nothing.
    s -= std::max(0, Player.AlcoholLevel - AlcoholTolerance());
    if (book->status == kStatusCursed) s -= kBlessingBonus;
    if (book->status == kStatusBlessed) s += kBlessingBonus;
    // Outside the caster classes a level is worth one point, and nothing to mindcrafters and
    // trolls. A troll of a caster class still gets the caster's bonus.
    if (StudiesAsCaster())
        s += std::min(kCasterLevelBonusLimit, 2 * level);
    else if (Player.pcc != kMindcrafter && Player.pcr != kTroll)
        s += level;
    s += SkillValue(kSkillConcentration) / kConcentrationShare + SkillValue(kSkillLiteracy) / kLiteracyShare;
    if ((Player.pcc == kNecromancer && spell == kFrostBoltSpell) || (Player.pcc == kDruid && spell == kLightningBoltSpell))
        s += kFirstSpellBonus;
    if (BirthStarSign() == kSignBook) s += kBookSignBonus;
    // Not limited to a range: against a roll of 1 to 100, a score of 100 or more cannot fail and
    // one of 0 or less cannot succeed. ReadSpellBook counts a roll equal to the score as a
    // success.
    return s;
}

// A base cost of 12 gives 15 turns, or 7 among bookshelves.
int32_t StudyTurns(int32_t spell) {
    int32_t turns = std::max(kMinStudyTurns, SpellTable[spell].baseCost + kStudyTurnsAdded);
    if (RoomFeatureAtPc() == kRoomFeatureBookshelves) turns = std::max(1, turns / 2);
    return turns;
}

// The knowledge a successful study brings, by how far the roll stayed under
// the score and how much of the spell the hero already knew.
int32_t StudyGain(int32_t score, int32_t roll, int32_t memory) {
    // The sums are done in 64 bits so that the products below cannot overflow, and the result is
    // cut to the 32-bit range at the end.
    const int64_t learning = EffectiveAttribute(kLearning);
    int64_t g;
    if (memory > kWellKnownMemory) {
        // With score 80, roll 30 and Learning 20 this gives 50 * (20 / 8) = 100. A bare success
        // still gives 5.
        g = std::max<int64_t>(5, static_cast<int64_t>(score - roll) * std::max<int64_t>(1, learning / 8));
    } else {
        // Here the memory already held lowers the margin. With score 80, roll 30, memory 0 and
        // Learning 20 the gain is 50 * 5 = 250, below the cap of 4 * 20 + 200 = 280; with memory
        // 30 it is 20 * 5 = 100.
        g = std::min<int64_t>(4 * learning + 200,
                              std::max<int64_t>(20, std::max<int64_t>(5, static_cast<int64_t>(score) - roll - memory) *
                                                        std::max<int64_t>(1, learning / 4)));
    }
    // The percentage of the gain that is kept falls with memory and level, but not below 25.
    // Memory 200 at level 9 gives 100 - 3 * (4 + 3) = 79.
    const int64_t factor = std::min<int64_t>(100, std::max<int64_t>(25, 100 - 3 * (memory / 50 + Player.pcl / 3)));
    int64_t gain = std::max<int64_t>(1, g * factor / 100);
    if (BirthStarSign() == kSignCup) gain += gain / 5;
    return static_cast<int32_t>(std::min<int64_t>(gain, INT32_MAX));
}

// A known spell cast straight from its book: thrice its cost, three actions,
// no memory lost, nothing trained.
void CastFromBook(int32_t spell) {
    if (IsMute()) {
        PrintYouMessage("cannot say anything.");
        return;
    }
    if (IsConfused() || IsStunned()) {
        // With Willpower 15 the rolls from 16 to 99 fail, so the cast is refused 84 times in 100.
        // A pass trains Willpower.
        if (Random(100) > EffectiveAttribute(kWillpower)) {
            PrintYouMessage("cannot concentrate.");
            return;
        }
        AddAttributeTraining(kWillpower);
    }
    // Charged only after the checks above, so a refused cast does not pay for the three actions.
    AddActionCost(kBookCastingCost);
    CastingFromBook = 1;
    PayAndCastSpell(spell, true, true);
    CastingFromBook = 0;
    // Reached however the cast went, since its outcome is not checked here.
    MarkSpellIdentified(spell);
}

// Any answer but C leads on to the study.
bool WantsToCast() {
    PrintMessage("Do you want to [c]ast the spell or [l]earn it?");
    const int key = GetKeyFromSet("CL");
    ClearMessages();
    return key == 'C';
}

// The book of bridge building teaches its skill to a hero who takes the time.
bool ReadBridgeBuilding(Item* book) {
    PrintMessage("The book describes how to build bridges.");
    IdentifyItem(book);
    // A slot means the hero already has the skill, and then the book cannot raise it, whatever its
    // value. It teaches only the first step.
    if (SkillSlot(kSkillBridgeBuilding) >= 0) {
        if (SkillValue(kSkillBridgeBuilding) >= kSkillMastered)
            PrintMessage("It holds nothing new for you.");
        else
            PrintMessage("Some of its chapters still elude you.");
        return false;
    }
    if (!AskYesNo("read it now", 0)) return false;
    PrintYouMessage("immerse yourself in the book.");
    // The turns must pass in one sitting. An interrupted study keeps no progress, and the next one
    // starts again at the full number.
    if (!StudyFor(kBridgeStudyTurns, "continue reading the book", true)) return false;
    PrintYouMessage("have learned the basics of bridge building.");
    LearnSkill(kSkillBridgeBuilding, RollDice("5d5"));
    return false;
}

// The book of sayings opens at a saying of its sage, and may go up in smoke.
bool ReadSayings(Item* book) {
    // Must come before IdentifyItem, which would otherwise make the book known and suppress the
    // message.
    if (!book->known) PrintMessage("This book was written by the legendary sage Oromir.");
    PrintYouMessage("open the book at random and read: \"%s\" (Oromir)", RandomFortune());
    IdentifyItem(book);
    // The clamped status is the index into the table, so a cursed book burns one time in 2 and a
    // blessed one, one time in 6. Any roll but 0 keeps the book.
    if (Random(kSayingsSmokeChance[std::clamp<int32_t>(book->status, kStatusCursed, kStatusBlessed)]) != 0) return false;
    PrintMessage("The book turns to smoke.");
    return true;
}

// The tests run in order: Willpower, then Literacy, then being a bard with mastered Music.
// Learning only chooses between two closing messages. The tome is kept in each case, and only
// failing the Willpower test has an effect on the hero.
bool ReadWeirdTome() {
    PrintMessage("This book is filled with strange texts written in weird letters.");
    MorePrompt();
    PrintMessage("You have difficulties concentrating on the text.");
    MorePrompt();
    if (EffectiveAttribute(kWillpower) < kWeirdTomeWillpower) {
        PrintYouMessage("try for a while but finally surrender in a pretty confused state.");
        ApplyEffect(Effect::Confusion, {.source = kFromBook, .dice = {20, 100}});
        return false;
    }
    PrintMessage("After a while you manage to focus your sight on the text.");
    if (SkillValue(kSkillLiteracy) < kSkillMastered) {
        PrintMessage("Your understanding of the art of reading is too incomplete to understand the text.");
    } else if (Player.pcc == kBard && SkillValue(kSkillMusic) >= kSkillMastered) {
        PrintMessage("The text contains a strange collection of tunes, songs and instrumental pieces.");
        if (EffectiveAttribute(kLearning) >= kWeirdTomeLearning) {
            PrintMessage("It seems to be some kind of code, hinting at some ancient powerful magic, a scroll or "
                         "something like that...");
            PrintYouMessage("fail to decipher it.");
        } else {
            PrintYouMessage("have no idea, what all this means.");
        }
    } else {
        PrintMessage("The tome seems to contain strange tunes you don't understand.");
    }
    return false;
}

}  // namespace

void ReadCommand() {
    // Drops a hit left from earlier, so that only one caused by this reading is applied at the
    // end.
    PendingInventoryElementHit = kNoPendingElementHit;
    if (IsBlind()) {
        PrintYouMessage("cannot see anything.");
        return;
    }
    if (!IsLit(Player.pcx, Player.pcy) && !IsTorchLit(Player.pcx, Player.pcy)) {
        PrintYouMessage("cannot read in the dark.");
        return;
    }
    if (BackpackHasNoText()) {
        PrintYouMessage("have nothing to read.");
        Free();
        return;
    }
    if (SkillSlot(kSkillLiteracy) < 0) {
        PrintYouMessage("cannot read.");
        Free();
        return;
    }
    if (IsConfused()) {
        PrintYouMessage("are too confused to read.");
        Free();
        return;
    }
    if (IsStunned()) {
        PrintYouMessage("are too stunned to read.");
        Free();
        return;
    }
    const int32_t n = ChooseItemFromBackpack("What do you want to read?", kFilterText);
    RestoreScreenAfterMenu();
    Item* stack = n >= 0 ? BackpackItem(n) : nullptr;
    if (stack == nullptr) {
        Free();
        return;
    }
    // The menu lets the hero show other kinds of items and pick one.
    if (!ItemPassesFilter(stack, kFilterText)) {
        PrintYouMessage("cannot read that.");
        Free();
        return;
    }
    // The ban holds only inside an open shop, and an invisible hero whom the keeper overlooks may
    // read unpaid wares.
    if (stack->unpaid && IsShopAt(Player.pcx, Player.pcy) && IsShopOpen() &&
        !(IsInvisible() && ShopkeeperOverlooksPlayer())) {
        KeeperForbidsReading();
        return;
    }
    // One item is read, never the whole stack. StackOf later finds the stack by unique_id, so the
    // copy has to carry the same one.
    Item* copy = CopyItem(stack);
    copy->quantity = 1;
    // Noted before the removal, after which the stack must not be touched.
    const int32_t stackQuantity = stack->quantity;
    TakeFromBackpackEntry(stack, 1);  // `stack` may be gone from here on
    // From here the copy is outside the backpack and belongs to this function until it is deleted
    // or added back.
    const bool usedUp = ReadItem(copy);
    Item* rest = stackQuantity > 1 ? StackOf(copy) : nullptr;
    if (rest != nullptr) {
        // The copy rejoins its stack, and the stack's books count the same readings.
        copy->status = rest->status;
        // Knowledge gained by either side counts, so a book identified during the reading stays
        // known.
        copy->known = IsItemIdentified(copy) || rest->known ? 1 : 0;
        copy->status_known = rest->status_known;
        rest->special2 = copy->special2;
    } else {
        copy->known = IsItemIdentified(copy) ? 1 : 0;
    }
    if (usedUp)
        DeleteItem(copy);
    else
        AddItemToBackpack(copy);
    // Held back until the copy and the stack are no longer used, because damage to the backpack
    // may destroy items they point to.
    if (PendingInventoryElementHit != kNoPendingElementHit) {
        const auto element = static_cast<Element>(PendingInventoryElementHit);
        // Cleared before the effect runs, so that nothing called from it finds the old hit still
        // pending.
        PendingInventoryElementHit = kNoPendingElementHit;
        ApplyEffect(Effect::DamagePack, {.source = kFromBook, .dice = Dice::Fixed(-1), .element = element});
    }
}

// Whatever is not of the book class goes to ReadScroll.
bool ReadItem(Item* item) { return ItemClass(item) == kClassBook ? ReadBook(item) : ReadScroll(item); }

bool ReadBook(Item* book) {
    switch (book->id) {
        case kItemSpellBook:
        case kItemBlackBookOfForbiddenKnowledge: return ReadSpellBook(book);
        case kItemBookOfBridgeBuilding: return ReadBridgeBuilding(book);
        case kItemBookOfSayings: return ReadSayings(book);
        case kItemWeirdTome: return ReadWeirdTome();
        case kItemChaoticTreatise: return ReadTreatise(book, TreatiseKind::Chaotic);
        case kItemTreatiseOfBalance: return ReadTreatise(book, TreatiseKind::Balance);
        case kItemLawfulTreatise: return ReadTreatise(book, TreatiseKind::Lawful);
        // FatalError must not return, since no value is returned after it.
        default: FatalError("Trying to read an unknown book.");
    }
}

bool ReadSpellBook(Item* book) {
    const bool forbidden = book->id == kItemBlackBookOfForbiddenKnowledge;
    const int32_t roll = Random(100) + 1;
    // The black book draws a new spell at each reading, while an ordinary book holds its spell in
    // `special`.
    const int32_t spell = forbidden ? Random(kSpellCount) : book->special;
    // A book can only come to teach a spell of the table; one that does not
    // is read as nonsense rather than trusted.
    if (!IsSpellBookNumber(spell)) {
        PrintMessage("The writing in this book makes no sense.");
        return false;
    }
    const int32_t turns = StudyTurns(spell);
    // Score and memory are fixed before the turns pass, so changes to the hero during the study do
    // not affect its outcome.
    const int32_t score = StudyScore(book, spell);
    const int32_t memory = GetSpellMemory(spell);
    // Used only for the offer to cast. With the option set, a known spell can still be studied.
    const bool known = memory > 0 && !IsConfigTrue("No_Book_Spellcasting");
    if (known && !forbidden && WantsToCast()) {
        CastFromBook(spell);
        return false;
    }
    if (forbidden)
        PrintYouMessage("begin to read the ancient writings.");
    else
        PrintYouMessage("begin to read the book.");
    // An interrupted study teaches nothing, but it also causes no corruption or mishap and uses up
    // none of the book.
    if (!StudyFor(turns, "continue reading the book", false)) return false;
    // Comes before the Literacy check and the roll, so the black book corrupts even when the study
    // fails. A study of 15 turns costs 300 points.
    if (forbidden)
        ApplyEffect(Effect::Corruption,
                    {.source = kFromBook,
                     .dice = Dice::Fixed(std::clamp(kForbiddenCorruptionPerTurn * turns, kMinForbiddenCorruption,
                                                    kMaxForbiddenCorruption))});
    StatusAllDirty = 1;
    // Failing here ends the study without a mishap.
    if (!SkillCheck(kSkillLiteracy)) {
        PrintYouMessage("failed to make sense of the book.");
        return false;
    }
    if (roll > score) {
        // The band separates plain failure from disaster. With score 40 and a band of 20, rolls up
        // to 40 succeed, 41 to 59 merely fail, and 60 or more bring a mishap.
        if (roll < score + SpellLearning[std::clamp(static_cast<int>(Player.pcc), 0, kClassCount - 1)].failureBand) {
            if (memory > 0 && book->known)
                PrintYouMessage("cannot learn anything new from this book.");
            else
                PrintMessage("The text is beyond your understanding.");
            return false;
        }
        const bool lost = SpellBookMishap(book, spell);
        return lost && !forbidden;
    }
    const int32_t gain = StudyGain(score, roll, memory);
    const int32_t baseCost = SpellTable[spell].baseCost;
    // A spell with base cost 10 trains Learning by 20 when it is new and by 5 when it is already
    // known.
    AddAttributeTrainingBy(kLearning, memory == 0 ? 2 * baseCost : baseCost / 2);
    if (!IsItemIdentified(book)) PrintYouMessage("have made sense of the text.");
    if (memory == 0)
        PrintYouMessage("learn the spell %s.", GetSpellName(spell));
    else
        PrintYouMessage("improve your knowledge of the spell %s.", GetSpellName(spell));
    AddSpellMemory(spell, gain);
    bool usedUp = false;
    if (!forbidden) {
        // Counts the successful studies left in an ordinary book: one that holds 3 vanishes with
        // the third. Failures and casting from the book do not use it up.
        --book->special2;
        if (book->special2 <= 0) {
            PrintMessage("The book vanishes.");
            usedUp = true;
        }
    }
    MarkSpellIdentified(spell);
    return usedUp;
}

// Returns true when the book is lost, but does not delete it; that is left to ReadCommand.
bool SpellBookMishap(Item* book, int32_t spell) {
    const bool forbidden = book->id == kItemBlackBookOfForbiddenKnowledge;
    // The base cost scales most of the harm below. An invalid spell number counts as 1, so the
    // table is not read out of range.
    const int32_t k = IsSpellBookNumber(spell) ? SpellTable[spell].baseCost : 1;
    auto mishap = static_cast<Mishap>(Random(static_cast<int>(Mishap::Count)));
    // The black book is never lost: its mishaps that would take it do the next one.
    if (forbidden && (mishap == Mishap::BookFlares || mishap == Mishap::Explosion || mishap == Mishap::BookVanishes))
        mishap = static_cast<Mishap>(static_cast<int>(mishap) + 1);
    const int x = Player.pcx, y = Player.pcy;
    switch (mishap) {
        case Mishap::BookFlares:
            PrintMessage("The book flares up and vanishes!");
            return true;
        case Mishap::PowerDrains:
            if (CurrentPowerPoints() > 0) {
                PrintYouMessage("feel your magical power drain away.");
                AddPowerPoints(-2 * k);
            } else {
                PrintYouMessage("feel exhausted.");
            }
            return false;
        case Mishap::Bearings:
            PrintYouMessage("lose your bearings.");
            // The lower limit keeps a die of at least one side. A base cost of 12 gives 5d12 here,
            // 4d6 for the stun and 2d12 for blindness.
            ApplyEffect(Effect::Confusion, {.source = kFromBook, .dice = {5, std::max(1, k)}});
            return false;
        case Mishap::Runes:
            PrintMessage("The runes of the book stun you.");
            ApplyEffect(Effect::Stun, {.source = kFromBook, .dice = {4, std::max(1, k / 2)}});
            return false;
        case Mishap::LifeEnergy:
            PrintMessage("The spell drains your life energy.");
            // The cause is set before the damage, because the damage may kill.
            SetDeathCause("gave %s life to mighty charms", PossessivePronoun());
            HurtPlayer(1 + Random(std::max(1, k)));
            return false;
        case Mishap::Explosion:
            PrintMessage("The book explodes!");
            SetDeathCause("was torn apart by an exploding book");
            // Base costs below 20 give 4d4, and a cost of 40 gives 4d10.
            ElementDamageToPlayer(RollDice("4d%d", std::max(4, k / 4)), Element::Fire);
            // The backpack's share of the fire is only noted here, since the reading is still
            // under way.
            PendingInventoryElementHit = static_cast<int32_t>(Element::Fire);
            return true;
        case Mishap::Eyes:
            PrintMessage("Your eyes refuse to read any further.");
            ApplyEffect(Effect::Blind, {.source = kFromBook, .dice = {2, std::max(1, k)}});
            return false;
        case Mishap::Elsewhere:
            // Where the level forbids teleporting, the hero gets a short confusion instead.
            if (TestLevelFlag(kLevelNoTeleport)) {
                PrintYouMessage("feel dizzy and confused.");
                ApplyEffect(Effect::Confusion, {.source = kFromBook, .dice = {5, 5}});
            } else {
                ApplyEffect(Effect::Teleport, {.source = kFromBook});
                PrintYouMessage("find yourself elsewhere.");
            }
            return false;
        case Mishap::LifeForce:
            PrintMessage("The magic drains your life force.");
            ApplyEffect(Effect::LoseAttribute, {.source = kFromBook, .dice = Dice::Fixed(1), .attribute = kToughness});
            return false;
        case Mishap::BookVanishes:
            PrintMessage("The book vanishes!");
            return true;
        case Mishap::Ground:
            if (IsPlainFloor(x, y)) {
                PrintMessage("The ground opens beneath your feet!");
                SetDeathCause("broke %s neck in a magical hole", PossessivePronoun());
                HurtPlayerArmoured(RollDice("3d6"));
                // The grave has to be dug up while it is still on the square, before the pit takes
                // its place.
                if (FeatureAt(x, y) == kFeatureGrave) DigUpGrave(x, y);
                PlaceFeature(x, y, kFeaturePit);
                Player.InPit = 1;
            } else {
                PrintMessage("The ground shakes.");
            }
            return false;
        case Mishap::Count: break;
    }
    return false;
}

bool ReadTreatise(Item* book, TreatiseKind kind) {
    // The charges are the turns of study left in the treatise.
    if (book->charges <= 0) {
        PrintMessage("There is nothing left to study in this treatise.");
        return false;
    }
    // Never more than the charges left, so the last study is shortened to fit them.
    const int32_t planned = std::min(book->charges, RollDice("%s", kTreatiseStudyDice));
    IdentifyItem(book);
    // The kind doubles as the alignment band: it indexes the text tables and is compared with the
    // bands in the piety loop.
    const int band = static_cast<int>(kind);
    static const char* const kWritings[3] = {"sinister writings", "wise sayings", "holy writings"};
    PrintYouMessage("begin to study the %s of %s.", kWritings[band], DeityName(band));
    // Body armour is not fully worn while one bends over a book.
    SetArmourFullyWorn(0);
    // The time studied is measured on the hero's move counter, so it can differ from the planned
    // turns.
    const int32_t start = Player.pcmov;
    const bool studied = StudyFor(planned, "continue reading the religious texts", true);
    // Restored before the return below, so an interrupted study does not leave the armour loose.
    SetArmourFullyWorn(1);
    if (!studied || HeroIsDead()) return false;
    const int32_t t = std::max(0, Player.pcmov - start);
    // The chaotic god rewards any study in full; the others only one that
    // went as planned.
    const int32_t g = kind == TreatiseKind::Chaotic || t == planned ? 1 : kTreatiseShortStudyFactor;
    // The shift of alignment: 60 turns give 6, or 60 / 30 = 2 when the factor of 3 applies.
    const int32_t h = t / (10 * g);
    int32_t own = 0, others = 0, corruption = 0;
    switch (kind) {
        case TreatiseKind::Chaotic:
            PrintYouMessage("feel spiritually confused.");
            // With t = 60 the chaotic god gains 120, the other two lose 120 each, and corruption
            // rises by 60.
            own = 2 * t / g;
            others = 2 * t;
            corruption = t;
            break;
        case TreatiseKind::Balance:
            PrintYouMessage("understand the cosmic balance better.");
            // The other gods lose nothing and corruption stays at 0. A study off its plan reduces
            // only the drift toward neutral.
            own = t;
            break;
        case TreatiseKind::Lawful:
            PrintYouMessage("feel spiritually stronger.");
            // With t = 60 as planned, the lawful god gains 30, the others lose 30 and corruption
            // falls by 60. Off plan, the gain is 10 and the fall 20, but the others still lose 30.
            own = t / (2 * g);
            others = t / 2;
            corruption = -(t / g);
            break;
    }
    ApplyEffect(Effect::Corruption, {.source = kFromBook, .dice = Dice::Fixed(corruption)});
    for (int b = kAlignmentChaotic; b <= kAlignmentLawful; ++b) {
        if (b == band) {
            AdjustAllPiety(own);
            continue;
        }
        AdjustAllPiety(-others);
        // Tested after the loss, and only if there was one, so a treatise of balance provokes no
        // god.
        if (others > 0 && PietyOfBand(b) < kAngryGodPiety) DivineReaction(b, true);
    }
    switch (kind) {
        case TreatiseKind::Chaotic: ChangeAlignment(-h); break;
        case TreatiseKind::Balance: DriftAlignmentTowardNeutral(h); break;
        case TreatiseKind::Lawful: ChangeAlignment(h); break;
    }
    book->charges -= t;
    if (book->charges != 0) return false;
    static const char* const kVanishing[3] = {"in sulphurous smoke", "in a thick fog", "in a flash of light"};
    PrintMessage("As you finish the last page, the treatise vanishes %s.", kVanishing[band]);
    return true;
}

}  // namespace varn
