/*
 * Checks the hero's literacy, then carries out what the scroll does and settles two questions: is
 * the scroll used up, and is its kind now identified. ReadScroll passes a scroll that was
 * understood to ScrollEffect, which picks a handler by item id; the handler's Reading brings both
 * answers back, and ReadScroll acts on the second and returns the first. Handlers change the hero,
 * the level record or the carried items directly, or fill an EffectContext and give it to
 * ApplyEffect. Where a change can spoil an unpaid shop ware, its price is taken before the change
 * and the loss is added to the hero's guild debt afterwards.
 */
#include "magic/scrolls.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "core/fatal.h"
#include "core/game_colors.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/random.h"
#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/map_colors.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "magic/effects.h"
#include "magic/item_lore.h"
#include "magic/magic_services.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/shops.h"

namespace varn {

namespace {

// Reading a scroll is an easy check of Literacy; a failure costs the scroll
// one time in this many.
constexpr int kLiteracyDifficulty = -20;
constexpr int kLostUnreadChance = 4;
// A carried item is drawn at most this often before the draw takes the first
// that a scroll of destroy item may take.
constexpr int kDestroyDraws = 100;
// Worn items and backpack entries are counted together; with three or fewer the scroll of destroy
// item takes nothing.
constexpr int32_t kFewestItemsToDestroy = 4;
// The depths the scrolls of danger and peace keep to.
constexpr int32_t kDangerUntouchedAbove = 44;
// The result is capped here, so a level at depth 44 rises by one at most, whatever the dice say.
constexpr int32_t kDeepestDanger = 45;
constexpr int32_t kPeaceUntouchedBelow = 2;
constexpr int32_t kShallowestPeace = 1;
// A summoned companion: the draws of its kind, and how much deeper or
// shallower than the level it may come.
constexpr int32_t kCompanionDraws = 250;
constexpr int32_t kRavenCompanionDraws = 500;
constexpr int32_t kCompanionDangerStep = 6;
constexpr int32_t kRavenCompanionDanger = 5;
constexpr int32_t kDeepestCompanion = 50;
// The scales of balance: at most so many stones a bowl, a heap from this many
// on, and how far the weights may differ for a bowl to be only slightly heavier.
constexpr int32_t kMostStones = 10000;
constexpr int32_t kHeapOfStones = 50;
constexpr int32_t kSlightlyHeavierBy = 150;
// Two draws below this are subtracted from each other, so the shift lies between -749 and 749 and
// small shifts are the likeliest.
constexpr int32_t kCursedScalesShift = 750;
constexpr int kTrollRoughScales = 11;
constexpr int kRoughScales = 8;
// A point of enchantment takes below 100 less this many a point of the
// modifier already there, and else one time in kLuckyEnchantment.
constexpr int kHitAndDVHardening = 10;
// Larger than the hardening of to-hit and DV, so damage and PV become hard to raise sooner: at a
// modifier of +5 the limit is 40 here and 50 there.
constexpr int kDamageAndPVHardening = 12;
constexpr int kLuckyEnchantment = 50;
// The least radius the light and darkness of an item reach.
constexpr int kLeastLightRadius = 3;

// The armour a scroll of protection or armour looks for, in this order.
constexpr int kArmourSlots[] = {kSlotBody, kSlotHead, kSlotCloak, kSlotBoots, kSlotGauntlets, kSlotGirdle, kSlotBracers};

// Three values chosen by the blessing of the scroll.
template <typename T>
T ByStatus(const Item* scroll, T cursed, T uncursed, T blessed) {
    // Any status that is neither cursed nor blessed counts as uncursed.
    if (scroll->status == kStatusCursed) return cursed;
    return scroll->status == kStatusBlessed ? blessed : uncursed;
}

// Picks the verb and pronoun in messages: a single pair of boots may be plural by name, and a
// stack is plural by its quantity.
bool Plural(const Item* item) { return ItemNameIsPlural(item) || item->quantity > 1; }

// Decides in several handlers whether the hero sees what the scroll does, and with that whether
// the scroll is identified.
bool HeroSeesHimself() { return IsInView(Player.pcx, Player.pcy); }

bool HeroSquareBright() { return IsLit(Player.pcx, Player.pcy) || IsTorchLit(Player.pcx, Player.pcy); }

// The hero is the source and the scroll the item; handlers add only the dice, target or monster
// type that their effect needs.
EffectContext FromScroll(const Item* scroll) { return {.source = Source::Hero(), .item = EffectItem::Of(*scroll)}; }

// The notes that a failed reading never costs: the goal's distance, the
// pyramid's invitation, the warning, the leaflet and the torn drawing.
bool NeverLostUnread(int32_t type) {
    return type == kItemScrollOfInformation || type == kItemPapyrusScroll || type == kItemScrollOfWarning ||
           type == kItemRatlingLeaflet || type == kItemTornScroll;
}

// What became of a scroll once it was read.
struct Reading {
    // The two answers are independent: a scroll may be used up without telling what it was, or be
    // kept and still become identified.
    bool usedUp = true;
    bool identify = true;
};
constexpr Reading kUsedUp = {};
// Also the answer for functions that identify the scroll themselves when the hero notices
// something, so that ReadScroll does not identify it regardless.
constexpr Reading kUsedUpNoId = {.usedUp = true, .identify = false};
constexpr Reading kKept = {.usedUp = false, .identify = true};
constexpr Reading kKeptNoId = {.usedUp = false, .identify = false};

// A ware of the open shop that a scroll spoiled or destroyed is the guild's
// loss: the carrier owes what it lost of its price.
void ChargeLostWare(const Item* item, int64_t lost) {
    // A paid item, a closed shop or a change that did not lower the price costs nothing.
    if (item->unpaid == 0 || !IsShopOpen() || lost <= 0) return;
    // The sum is made in 64 bits because lost is 64 bits wide, and then capped, so a huge debt
    // stays at INT32_MAX instead of wrapping to a negative one.
    Player.GuildDebt = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, Player.GuildDebt + lost));
}

// Must be called after the change, with the price taken before it. A ware worth 300 that is now
// worth 120 adds 180 to the debt; one that gained value gives a negative loss, which
// ChargeLostWare ignores.
void ChargeSpoiledWare(const Item* item, int32_t priceBefore) {
    ChargeLostWare(item, static_cast<int64_t>(priceBefore) - ItemPrice(item));
}

// Null means either that nothing is carried or that no item was chosen; callers that treat the two
// differently test CarriesAnyItem first. The slot of the choice is not passed on.
Item* ChooseCarriedItem(const char* prompt) {
    int slot = -1;
    return CarriesAnyItem() ? ChooseWornItem(prompt, slot) : nullptr;
}

// The detections' picture, kept between readings so that it costs no
// allocation once it has grown to what a level holds.
std::vector<SensedGlyph>& SensedPicture() {
    // There is one shared vector, and each call empties it but keeps its memory. A reference from
    // an earlier call therefore sees its contents vanish, so only one picture can be in use at a
    // time.
    static std::vector<SensedGlyph> picture;
    picture.clear();
    return picture;
}

void Sense(std::vector<SensedGlyph>& picture, int x, int y, char glyph, int colour) {
    picture.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), glyph, static_cast<uint8_t>(colour)});
}

// After the (more) the map is drawn as it is again.
void EndPicture() {
    // The prompt has to come before the redraw, or the sensed glyphs would be gone before the
    // player had looked at them.
    MorePrompt();
    MarkWholeMap();
}

// Scrolls that change what the hero knows.

Reading Identify(Item* scroll) {
    // A blessed scroll makes everything carried known, an uncursed one the chosen item and
    // whatever carried item shares its glyph, a cursed one the chosen item alone. An item declared
    // in the third condition stays in scope for the branches after it, where it is known not to be
    // null.
    if (!CarriesAnyItem()) {
        PrintMessage("The scroll crumbles to dust.");
    } else if (scroll->status == kStatusBlessed) {
        MakeCarriedItemsKnown();
        PrintYouMessage("know everything you carry.");
    } else if (Item* item = ChooseCarriedItem("Which item do you want to identify?"); item == nullptr) {
        // Declining to choose still uses up the scroll and identifies it, since all paths reach
        // the same return.
        if (scroll->status == kStatusCursed) PrintMessage("The scroll crumbles to dust.");
    } else if (scroll->status == kStatusCursed) {
        if (item->known) {
            PrintMessage("The scroll was wasted on your %s.", DescribeItem(item));
        } else {
            PrintYouMessage("learn what the item is.");
            // The item is marked and its kind identified before the message, so that the
            // description printed next already uses what was learned.
            item->known = 1;
            IdentifyItem(item);
            PrintMessage("%s %s %s.", Plural(item) ? "They" : "It", Plural(item) ? "are" : "is",
                         DescribeItemWithArticle(item));
        }
    } else {
        item->known = 1;
        IdentifyCarriedByGlyph(ItemGlyph(item));
        PrintYouMessage("understand your %s and everything you carry that looks like %s.", DescribeItem(item),
                        Plural(item) ? "them" : "it");
    }
    // Entries that differed only in what the hero knew of them can now be alike. Merging waits
    // until here because the messages above still use the item pointer.
    MergeBackpackStacks();
    return kUsedUp;
}

Reading Amnesia(const Item* scroll) {
    // A cursed scroll wipes the whole map and all identification, an uncursed one a quarter of the
    // map and some identification; a blessed one takes two quarter steps from the map but leaves
    // the hero's knowledge of items alone.
    switch (scroll->status) {
        case kStatusCursed:
            ForgetMap();
            ClearIdentification();
            ForgetCarriedItems();
            PrintMessage("Your mind goes blank!");
            break;
        case kStatusBlessed:
            ChangeMapKnowledge(MapKnowledgeChange::ForgetQuarter);
            ChangeMapKnowledge(MapKnowledgeChange::ForgetQuarter);
            PrintMessage("Your memory of this place fades.");
            break;
        default:
            ChangeMapKnowledge(MapKnowledgeChange::ForgetQuarter);
            ForgetIdentifications();
            PrintYouMessage("feel your memory slip away.");
            break;
    }
    // The map around the hero has just been forgotten too, so the field of view is worked out
    // again before the redraw; otherwise squares in plain sight could stay blank.
    UpdateFieldOfView();
    MarkWholeMap();
    return kUsedUpNoId;
}

Reading MagicMapping(const Item* scroll) {
    const MapKnowledgeChange change = ByStatus(scroll, MapKnowledgeChange::ForgetQuarter,
                                               MapKnowledgeChange::LearnQuarter, MapKnowledgeChange::LearnAll);
    // False when there was nothing to learn or to forget. The hero then sees only dust and the
    // scroll stays unidentified, though it is used up all the same.
    const bool changed = ChangeMapKnowledge(change);
    UpdateFieldOfView();
    MarkWholeMap();
    if (!changed) {
        PrintMessage("The scroll turns into %s dust.", ByStatus(scroll, "black", "grey", "white"));
        return kUsedUpNoId;
    }
    PrintMessage("%s", ByStatus(scroll, "Parts of your surroundings slip from your memory.",
                                "A map of your surroundings forms in your mind.",
                                "The whole of this place lies open before your mind's eye."));
    return kUsedUp;
}

Reading GreaterIdentify(const Item* scroll) {
    Item* item = ChooseCarriedItem("Which item do you want to know all about?");
    // Unlike the plain scroll of identify, a missing choice leaves this scroll unidentified.
    if (item == nullptr) {
        PrintYouMessage("feel a terrible loss.");
        return kUsedUpNoId;
    }
    // The blessing counts only through the chance passed on here; the item itself was chosen in
    // the same way for all three.
    DescribeItemLore(item, GreaterIdentifyScrollChance(scroll->status));
    return kUsedUp;
}

// The scales of balance show the hero's alignment as black and white stones.
void ShowBowl(const char* side, int32_t stones, const char* colour) {
    // Gives only a rough amount: 49 stones are still "a few", 50 are "a heap".
    if (stones == 0) {
        PrintMessage("The %s bowl holds no %s stones.", side, colour);
    } else if (stones < kHeapOfStones) {
        PrintMessage("The %s bowl holds a few %s stones.", side, colour);
    } else {
        PrintMessage("The %s bowl holds a heap of %s stones.", side, colour);
    }
}

Reading Balance(const Item* scroll) {
    // Held in 64 bits so that neither the shift nor the negation below can overflow, whatever the
    // alignment is.
    int64_t a = Player.pcms;
    if (scroll->status == kStatusCursed) {
        // The two draws stand in separate statements because C++ does not fix the order in which
        // the operands of a subtraction are evaluated; in one expression the same random numbers
        // could give a different result.
        const int up = Random(kCursedScalesShift);
        a += up - Random(kCursedScalesShift);
    }
    // Negative alignment becomes black stones and positive alignment white ones, so at least one
    // bowl is empty. An alignment of -1200 shows 1200 black and 0 white; anything beyond 10000
    // shows as 10000.
    const int32_t black = static_cast<int32_t>(std::clamp<int64_t>(-a, 0, kMostStones));
    const int32_t white = static_cast<int32_t>(std::clamp<int64_t>(a, 0, kMostStones));
    PrintYouMessage("have a vision of huge scales.");
    const int learning = EffectiveAttribute(kLearning);
    // A hero of low Learning gets vague amounts and is not told which bowl is heavier. The limit
    // is a Learning of 11 for trolls and 8 for everyone else.
    const bool rough = learning <= (Player.pcr == kTroll ? kTrollRoughScales : kRoughScales);
    if (rough) {
        ShowBowl("one", black, "black");
        ShowBowl("other", white, "white");
    } else {
        PrintMessage("The left bowl holds %d black stone%s, the right bowl %d white stone%s.", black,
                     black == 1 ? "" : "s", white, white == 1 ? "" : "s");
    }
    // As one bowl is always empty, this holds only when both are, that is, at an alignment of
    // exactly 0 after any cursed shift.
    if (black == white) {
        PrintMessage("The scales are in perfect balance.");
        return kUsedUp;
    }
    // With one bowl empty the difference is simply the stones in the other: 150 is still slightly
    // heavier, 151 is heavier.
    const char* how = std::abs(black - white) <= kSlightlyHeavierBy ? "slightly heavier" : "heavier";
    if (rough) {
        PrintMessage("One bowl is %s than the other.", how);
    } else {
        PrintMessage("The %s bowl is %s.", black > white ? "left" : "right", how);
    }
    return kUsedUp;
}

Reading DarkProphecies() {
    PrintMessage("The scroll foretells that %d%% of your soul belongs to chaos.", CorruptionPercent());
    return kUsedUp;
}

// Scrolls that work on the hero himself.

Reading ChaosResistance(const Item* scroll) {
    EffectContext c = FromScroll(scroll);
    if (scroll->status == kStatusCursed) {
        // In all three cases the message comes before the effect, so whatever the effect itself
        // prints follows it. The scroll stays unidentified whichever way it goes.
        PrintYouMessage("feel chaos seep into your soul!");
        c.dice = {100, 5};
        ApplyEffect(Effect::Corruption, c);
    } else if (scroll->status == kStatusBlessed) {
        PrintYouMessage("feel cleansed of chaos.");
        c.dice = {100, 30};
        ApplyEffect(Effect::Purify, c);
    } else {
        PrintYouMessage("feel the chaos within you recede.");
        c.dice = {100, 10};
        ApplyEffect(Effect::Purify, c);
    }
    return kUsedUpNoId;
}

Reading BewilderingLogic(const Item* scroll) {
    PrintMessage("The scroll is covered with boxes and arrows: IF YOU READ THIS, GO BACK TO THE TOP OF THE SCROLL.");
    MorePrompt();
    PrintYouMessage("follow the arrows round and round until your thoughts are tied in a hopeless knot!");
    EffectContext c = FromScroll(scroll);
    c.dice = Dice::Fixed(-1);
    // The blessing makes no difference to the strength set here; it reaches the effect only
    // through the item in the context.
    ApplyEffect(Effect::Confusion, c);
    return kUsedUpNoId;
}

Reading Satiation(const Item* scroll) {
    // A cursed scroll gives no nourishment, yet it is identified like the others.
    if (scroll->status == kStatusCursed) {
        PrintMessage("Your stomach rumbles.");
        return kUsedUp;
    }
    const bool blessed = scroll->status == kStatusBlessed;
    EffectContext c = FromScroll(scroll);
    c.dice = Dice::Fixed(blessed ? 2000 : 1000);
    ApplyEffect(Effect::Nourish, c);
    PrintYouMessage("%s", blessed ? "feel sated." : "feel slightly sated.");
    return kUsedUp;
}

Reading CureBlindness(const Item* scroll) {
    // Blindness must be asked about before the effect is applied; afterwards the cure would
    // already have changed the answer.
    PrintMessage("%s", IsBlind() ? "Your eyes clear, and you can see again!" : "Your eyes tingle for a moment.");
    ApplyEffect(Effect::CureBlindness, FromScroll(scroll));
    return kUsedUp;
}

Reading Luck(const Item* scroll) {
    // Each reading moves the hero one step up: the curse goes first, then luck comes, then fate. A
    // cursed scroll can still lift a curse or grant luck, but it never grants fate.
    if (HasIntrinsic(kCursed)) {
        RevokeIntrinsic(kCursed);
        PrintYouMessage("feel less unlucky.");
    } else if (!HasIntrinsic(kLucky)) {
        GrantIntrinsic(kLucky);
        PrintYouMessage("feel lucky.");
    } else if (!HasIntrinsic(kFated) && scroll->status != kStatusCursed) {
        GrantIntrinsic(kFated);
        PrintYouMessage("feel that fate smiles upon you.");
    } else {
        PrintMessage("The scroll turns to dust.");
        return kUsedUpNoId;
    }
    return kUsedUp;
}

Reading Misfortune(const Item* scroll) {
    // The way down, again one step a reading. A cursed scroll takes fate first; any other takes
    // luck first, so a hero who is both lucky and fated loses only luck to an uncursed scroll and
    // keeps fate.
    if (HasIntrinsic(kFated) && scroll->status == kStatusCursed) {
        RevokeIntrinsic(kFated);
        PrintYouMessage("feel that fate has turned away from you.");
    } else if (HasIntrinsic(kLucky)) {
        RevokeIntrinsic(kLucky);
        PrintYouMessage("feel less lucky.");
    } else if (!HasIntrinsic(kCursed)) {
        GrantIntrinsic(kCursed);
        PrintYouMessage("feel unlucky.");
    } else {
        PrintMessage("The scroll turns to dust.");
        return kUsedUpNoId;
    }
    return kUsedUp;
}

Reading Teleportation(const Item* scroll) {
    // Tested before anything is applied, so on such a level the hero stays put and gets no hint of
    // what the scroll was.
    if (CurrentLevelRecord().LevelFlags & kLevelNoTeleport) {
        PrintMessage("The scroll crumbles to dust.");
        return kUsedUpNoId;
    }
    // Taken before the move, as the old square can't be asked about later. Seeing himself at
    // either end is enough for the hero to understand what happened.
    const bool seenBefore = HeroSeesHimself();
    ApplyEffect(Effect::Teleport, FromScroll(scroll));
    if (seenBefore || HeroSeesHimself()) {
        PrintYouMessage("find yourself elsewhere.");
        return kUsedUp;
    }
    PrintYouMessage("feel a displacement.");
    return kUsedUpNoId;
}

// Scrolls that work on the level and its monsters.

Reading SummonMonster(const Item* scroll) {
    int x = -1, y = -1;
    // Fills x and y with the square for the companion. Without a free neighbour there is nowhere
    // to put it, and the scroll is spent for nothing.
    const bool free = FindFreeNeighbour(x, y);
    if (!free || CurrentLevelType() == kLevelTypeIceCorridors) {
        PrintYouMessage("feel as if you had lost a good friend.");
        return kUsedUpNoId;
    }
    const int32_t depth = CurrentDepth();
    // At depth 10 a cursed scroll aims at 4, an uncursed one at 10 and a blessed one at 16. The
    // bounds matter near the ends: a cursed scroll at depth 3 gives 1, a blessed one at depth 48
    // gives 50.
    int32_t danger = ByStatus(scroll, std::max(1, depth - kCompanionDangerStep), depth,
                              std::min(kDeepestCompanion, depth + kCompanionDangerStep));
    int32_t draws = kCompanionDraws;
    if (BirthStarSign() == kSignRaven) {
        // The star sign's bonus comes on top of the blessing's step and is capped once more: a
        // blessed scroll at depth 47 has already reached 50 and stays there.
        danger = std::min(kDeepestCompanion, danger + kRavenCompanionDanger);
        draws = kRavenCompanionDraws;
    }
    EffectContext c = FromScroll(scroll);
    c.target = EffectTarget::Square(x, y);
    c.monsterType = RandomMonsterTypeNearLevel(draws, danger);
    ApplyEffect(Effect::CallCompanion, c);
    // The square is looked up again instead of trusting that the effect put a monster there. An
    // empty square and an unseen companion give the same message.
    const Monster* m = MonsterMapAt(x, y);
    if (m != nullptr && IsMonsterVisible(m)) {
        PrintMessage("%s arrives to stand by you.", CapitalizeFirst(MonsterNameIndefinite(m)));
    } else {
        PrintYouMessage("feel the presence of a friend.");
    }
    return kUsedUp;
}

Reading AggravateMonsters(const Item* scroll) {
    PrintYouMessage("feel that you have done something foolish.");
    EffectContext c = FromScroll(scroll);
    // Only the third number depends on the blessing; it is ten times as high for a cursed scroll
    // as for a blessed one.
    c.dice = {10, 10, ByStatus(scroll, 500, 150, 50)};
    ApplyEffect(Effect::Aggravate, c);
    return kUsedUpNoId;
}

Reading Danger(const Item* scroll) {
    // Two-sided dice: 3 to 6 for a cursed scroll, 2 to 4 for an uncursed one and 1 to 2 for a
    // blessed one.
    const int n = RollDiceSum(ByStatus(scroll, 3, 2, 1), 2);
    PrintYouMessage("feel that this place has become more dangerous.");
    // A reference into the level's own record, so the new depth stays with the level, and whatever
    // reads it later, such as SummonMonster, works from the changed value.
    int32_t& depth = CurrentLevelRecord().depth;
    // Depth 42 with a roll of 5 becomes 45, not 47. From 45 on the depth is left alone, because
    // the cap would otherwise pull deeper levels up; the message and the identification come all
    // the same.
    if (depth <= kDangerUntouchedAbove) depth = std::min(kDeepestDanger, depth + n);
    return kUsedUp;
}

Reading Peace(const Item* scroll) {
    // The reverse of the scroll of danger: here the blessed scroll rolls 3 to 6 and the cursed one
    // only 1 to 2.
    const int n = RollDiceSum(ByStatus(scroll, 1, 2, 3), 2);
    PrintYouMessage("feel that this place has become safer.");
    int32_t& depth = CurrentLevelRecord().depth;
    // Depth 3 with a roll of 5 becomes 1. A level already at 1 or less is left out, as the lower
    // bound could otherwise raise it.
    if (depth >= kPeaceUntouchedBelow) depth = std::max(kShallowestPeace, depth - n);
    return kUsedUp;
}

Reading BreedingControl(const Item* scroll) {
    const int type = CurrentLevelType();
    if (type == kLevelTypeTwoRooms || type == kLevelTypeGremlinCave) {
        PrintMessage("The scroll explodes into a huge cloud of greasy green smoke!");
        return kUsedUpNoId;
    }
    // A reference to the level's 16-bit counter. A cursed scroll sets it to zero, the others add
    // to it, so repeated readings build up.
    int16_t& counter = CurrentLevelRecord().bp;
    if (scroll->status == kStatusCursed) {
        if (counter != 0) {
            PrintYouMessage("feel that the creatures here are free to multiply again.");
            counter = 0;
        } else {
            PrintYouMessage("feel a strong itch.");
        }
        return kUsedUpNoId;
    }
    // 150 to 600 for a blessed scroll, 70 to 250 for an uncursed one.
    const int more = scroll->status == kStatusBlessed ? RollDiceSum(50, 10) + 100 : RollDiceSum(20, 10) + 50;
    // The sum is capped as an int before it is narrowed; without that, enough readings would wrap
    // the counter to a negative number.
    counter = static_cast<int16_t>(std::min<int32_t>(INT16_MAX, counter + more));
    PrintYouMessage("no longer feel the animals around you multiplying.");
    return kUsedUp;
}

// Scrolls that make, mend or destroy things.

Reading Treasure(const Item* scroll) {
    // Starts as unidentified and changes only if the hero sees the gold fall. Hearing coins is not
    // enough, and a deaf hero who can't see gets no message at all.
    Reading result = kUsedUpNoId;
    if (HeroSeesHimself()) {
        PrintMessage("Gold pieces fall from the scroll!");
        result = kUsedUp;
    } else if (!IsDeaf()) {
        PrintYouMessage("hear the jingle of coins.");
    }
    Item* money = CreateItem(kItemGold);
    // 3 to 12 gold pieces from a cursed scroll, 20 to 400 from an uncursed one and 100 to 5000
    // from a blessed one.
    const int count = ByStatus(scroll, 3, 20, 100), sides = ByStatus(scroll, 4, 20, 50);
    money->quantity = std::max(1, RollDiceSum(count, sides));
    PlaceItemAt(Player.pcx, Player.pcy, money);
    return result;
}

Reading CreateItemAtFeet(const Item* scroll) {
    Reading result = kUsedUpNoId;
    Item* item = CreateRandomItem();
    // The scroll's blessing replaces whatever status the new item was made with. It is set before
    // the message, so the description fits the item that ends up on the floor.
    item->status = scroll->status;
    if (HeroSeesHimself()) {
        PrintMessage("%s %s at your feet.", CapitalizeFirst(DescribeItemWithArticle(item)),
                     Plural(item) ? "materialise" : "materialises");
        result = kUsedUp;
    } else if (!IsDeaf()) {
        PrintYouMessage("hear something fall at your feet.");
    }
    PlaceItemAt(Player.pcx, Player.pcy, item);
    return result;
}

// Takes null as well, so that empty body parts and an empty draw can be passed in without a test
// of their own.
bool MayBeDestroyed(const Item* item) { return item != nullptr && item->id != kItemScrollOfDestroyItem; }

// A random carried item that is no scroll of destroy item; the draw is
// bounded, and then the first such item in the order of the draw is taken.
Item* ItemToDestroy(int& slot) {
    // Drawing at random keeps the choice fair, but a hero who carries almost nothing except these
    // scrolls could make it go on for long; hence the bound and the ordered search after it.
    for (int draw = 0; draw < kDestroyDraws; ++draw) {
        Item* item = RandomCarriedItem(slot);
        if (MayBeDestroyed(item)) return item;
    }
    // The loop counts in the caller's slot itself, so on a hit it already names the body part. The
    // backpack search sets it to kSlotBackpack for the same reason: DestroyItem deletes by that
    // slot.
    for (slot = 0; slot < kBodyPartCount; ++slot)
        if (MayBeDestroyed(ItemAtBodyPart(slot))) return ItemAtBodyPart(slot);
    slot = kSlotBackpack;
    for (int32_t n = 0; n < CountBackpackItems(); ++n)
        if (MayBeDestroyed(BackpackItem(n))) return BackpackItem(n);
    slot = -1;
    return nullptr;
}

Reading DestroyItem() {
    int slot = -1;
    Item* item = CountWornItems() + CountBackpackItems() < kFewestItemsToDestroy ? nullptr : ItemToDestroy(slot);
    if (item == nullptr) {
        PrintMessage("The scroll turns to dust.");
        return kUsedUpNoId;
    }
    // An artifact survives but ends up cursed. That can still lower the price of an unpaid one, so
    // the price is taken before the status changes.
    if (IsArtifact(item)) {
        PrintMessage("Your %s %s with a black light!", DescribeItem(item), Plural(item) ? "flash" : "flashes");
        const int32_t price = ItemPrice(item);
        item->status = kStatusCursed;
        ChargeSpoiledWare(item, price);
        return kUsedUpNoId;
    }
    PrintMessage("Your %s %s to dust!", DescribeItem(item), Plural(item) ? "turn" : "turns");
    // The whole price is owed. It has to be charged, and the message printed, before the deletion,
    // while the item can still be read.
    ChargeLostWare(item, ItemPrice(item));
    if (slot == kSlotBackpack) {
        DeleteFromBackpack(item);
    } else {
        DeleteItemAtBodyPart(slot);
    }
    return kUsedUp;
}

Reading Recharging(const Item* scroll) {
    // With no wand in the backpack the scroll burns its reader for 4 to 16 points. The cause of
    // death is set before the damage, because the damage may kill.
    if (!ListHasClass(kClassWand, Backpack)) {
        PrintMessage("The scroll bursts into flames!");
        SetDeathCause("was burnt by a scroll of recharging");
        HurtPlayerByElement(RollDiceSum(4, 4), Element::Fire);
        return kUsedUpNoId;
    }
    const int32_t n = ChooseItemFromBackpack("Which wand do you want to recharge?", kClassWand);
    Item* entry = n < 0 ? nullptr : BackpackItem(n);
    // Covers a cancelled choice, and also a chosen entry that is not a wand.
    if (entry == nullptr || ItemClass(entry) != kClassWand) return kUsedUpNoId;
    // Only one wand of a stack is recharged: a copy of one is taken out, changed and added back at
    // the end. From here on the work is done on the copy, since taking the last one may leave no
    // entry behind.
    Item* wand = CopyItem(entry);
    wand->quantity = 1;
    TakeFromBackpackEntry(entry, 1);
    const bool wishing = wand->id == kItemWandOfWishing;
    // A wand of wishing gets neither charges nor the recharged mark, but the scroll is spent on it
    // as on any other wand.
    if (!wishing) {
        // 1 to 3 charges from a cursed scroll, 2 to 6 from an uncursed one and 3 to 9 from a
        // blessed one.
        const int more = RollDiceSum(ByStatus(scroll, 1, 2, 3), 3);
        // Within what a saved game may hold of charges, so that the wand is read back.
        wand->charges = std::min(kMaxItemSpecial, wand->charges + more);
        SetItemFlag(wand, kItemFlagRecharged);
    }
    Reading result = kUsedUpNoId;
    if (HeroSeesHimself()) {
        PrintMessage("Your %s glows with a %s light.", DescribeItem(wand), ByStatus(scroll, "dim", "bright", "very bright"));
        if (wishing) PrintMessage("The light flickers and quickly fades.");
        result = kUsedUp;
    } else if (!IsDeaf()) {
        PrintYouMessage("%s", wishing ? "hear a soft plop." : "hear a buzzing sound.");
    }
    AddItemToBackpack(wand);
    return result;
}

Reading Repair(const Item* scroll) {
    Item* item = ChooseCarriedItem("Which item do you want to repair?");
    if (item == nullptr) return kUsedUpNoId;
    const bool cursed = scroll->status == kStatusCursed;
    // A cursed scroll works only on whole items, the others only on broken ones. The test is true
    // when the item is already in the state that the scroll would bring about.
    if ((item->broken != 0) == cursed) {
        PrintMessage("Nothing happens.");
        return kUsedUpNoId;
    }
    if (IsArtifact(item)) {
        PrintMessage("Nothing happens to your %s.", DescribeItem(item));
        return kUsedUpNoId;
    }
    if (cursed) {
        const int32_t price = ItemPrice(item);
        item->broken = 1;
        ChargeSpoiledWare(item, price);
        PrintMessage("Your %s %s!", DescribeItem(item), Plural(item) ? "break" : "breaks");
        StatusAllDirty = 1;
        return kUsedUpNoId;
    }
    item->broken = 0;
    // A blessed scroll also lifts the item's status by one step, but never past blessed.
    if (scroll->status == kStatusBlessed && item->status < kStatusBlessed) ++item->status;
    PrintMessage("Your %s %s whole again.", DescribeItem(item), Plural(item) ? "are" : "is");
    StatusAllDirty = 1;
    // A mended item may now match another entry. The message is printed first, as the item might
    // not survive the merge as an entry of its own.
    MergeBackpackStacks();
    return kUsedUp;
}

Reading RemoveCurse(const Item* scroll) {
    if (!CarriesAnyItem()) {
        PrintMessage("The scroll's magic finds nothing to work on.");
        return kUsedUpNoId;
    }
    // A blessed scroll works on everything carried, so it asks for no choice.
    if (scroll->status == kStatusBlessed) {
        UncurseCarriedItems();
        if (HeroSeesHimself()) {
            PrintYouMessage("glow with a silver light.");
        } else {
            PrintYouMessage("feel strange.");
        }
        return kUsedUp;
    }
    Item* item = ChooseCarriedItem("Which item do you want to free of its curse?");
    if (item == nullptr) {
        PrintMessage("The scroll was wasted.");
        return kUsedUpNoId;
    }
    // The prompt was the same as for an uncursed scroll; the hero learns only now that the chosen
    // item has been cursed instead.
    if (scroll->status == kStatusCursed) {
        const int32_t price = ItemPrice(item);
        item->status = kStatusCursed;
        ChargeSpoiledWare(item, price);
        PrintMessage("A black aura surrounds your %s.", DescribeItem(item));
    } else {
        PrintMessage("Your %s %s with a silver light.", DescribeItem(item), Plural(item) ? "flash" : "flashes");
        // Only a cursed item changes, so a blessed one is not brought down to uncursed. The flash
        // appears in either case and does not tell whether there was a curse.
        if (item->status == kStatusCursed) item->status = kStatusUncursed;
    }
    MergeBackpackStacks();
    return kUsedUp;
}

// Notes and texts.

Reading Information(const Item* scroll) {
    // Read anywhere but in the small cave, this note is used up, although a failed literacy check
    // never costs it. The scroll of warning is kept in the same situation.
    if (CurrentLevelType() != kLevelTypeSmallCave) {
        PrintMessage("The runes on the scroll have faded.");
        return kUsedUpNoId;
    }
    PrintMessage("The scroll reads: \"What you seek lies %d step%s away.\"", scroll->special,
                 scroll->special == 1 ? "" : "s");
    return kKept;
}

Reading Warning() {
    if (CurrentLevelType() != kLevelTypeSmallCave) {
        PrintMessage("There is nothing written on the scroll.");
        return kKeptNoId;
    }
    PrintMessage("The scroll reads: \"Time is working against you!\"");
    return kKept;
}

// The prompt also follows the last line, so a caller can print on without asking for another.
void SayWithPrompts(const char* const* lines, int count, bool quoted) {
    for (int i = 0; i < count; ++i) {
        if (quoted) {
            PrintQuotedMessage("%s", lines[i]);
        } else {
            PrintMessage("%s", lines[i]);
        }
        MorePrompt();
    }
}

Reading Papyrus() {
    PrintMessage("The scroll bears strange hieroglyphs.");
    MorePrompt();
    PrintYouMessage("read:");
    MorePrompt();
    PrintQuotedMessage("Brave %s, you are awaited!", Player.PlayerGender == kFemale ? "heroine" : "hero");
    MorePrompt();
    static const char* const kInvitation[] = {
        "Come to the pyramid, for a meeting of great importance awaits you there.",
        "Hurry, for the sands do not wait!",
    };
    SayWithPrompts(kInvitation, static_cast<int>(std::size(kInvitation)), true);
    PrintMessage("At the bottom a scarab is sealed beside a name: Neferhet, Keeper of the Sands.");
    return kKept;
}

Reading StrangeMessage() {
    PrintMessage("The scroll holds a strange message:");
    MorePrompt();
    static const char* const kLines[] = {
        "When the seventh moon drowns in the well of stars,",
        "the gate of the north will open for the one who walks alone.",
        "Bring neither sword nor shield, for they will melt like wax,",
        "but carry the song your mother sang before you had a name.",
        "Three will ask, and the third must not be answered.",
        "What is broken there cannot be mended here;",
        "what is mended there was never broken at all.",
    };
    SayWithPrompts(kLines, static_cast<int>(std::size(kLines)), true);
    return kKept;
}

Reading RatlingLeaflet(const Item* scroll) {
    static const char* const kTexts[] = {
        "Ratlings against cruelty to animals -- stop the senseless slaughter!",
        "Don't kill innocent creatures -- join RAPS! (Ratling Animal Protection Society)",
        "No more animal slaughter -- stop animal handlers!",
        "Down with gladiatorial games -- read a book!",
    };
    constexpr int kCount = static_cast<int>(std::size(kTexts));
    // The text hangs on the item's own id, so the same leaflet reads the same each time. The
    // remainder of a negative number is negative in C++: with four texts an id of -3 gives -3, and
    // adding 4 turns it into the valid index 1.
    PrintMessage("The leaflet reads: \"%s\"", kTexts[((scroll->unique_id % kCount) + kCount) % kCount]);
    return kKept;
}

Reading TornScroll() {
    PrintMessage("The scroll shows a trident of shimmering black steel, drawn with great care.");
    MorePrompt();
    PrintMessage("In the background, half torn away, a red rooster is drawn.");
    return kKept;
}

Reading BlankScroll() {
    PrintMessage("The scroll is blank.");
    return kKept;
}

Reading ScrollEffect(Item* scroll) {
    // Handlers that return a Reading decide both answers themselves. The functions shared with
    // other items return nothing, so their answers are set here: the light, darkness, power and
    // enchanting functions identify the scroll on their own, and the detections do not.
    switch (scroll->id) {
        case kItemScrollOfIdentify: return Identify(scroll);
        case kItemScrollOfAmnesia: return Amnesia(scroll);
        case kItemScrollOfMagicMapping: return MagicMapping(scroll);
        case kItemScrollOfMagic: RestorePowerByItem(scroll); return kUsedUpNoId;
        case kItemScrollOfSummonMonster: return SummonMonster(scroll);
        // False leaves the lifeless in the picture, so this scroll shows every monster on the map
        // that is in the speed list.
        case kItemScrollOfMonsterDetection: DetectMonsters(false); return kUsedUp;
        case kItemScrollOfGoldDetection: DetectGold(); return kUsedUp;
        case kItemScrollOfItemDetection: DetectItems(); return kUsedUp;
        case kItemScrollOfAggravateMonsters: return AggravateMonsters(scroll);
        case kItemScrollOfBalance: return Balance(scroll);
        case kItemScrollOfBewilderingLogic: return BewilderingLogic(scroll);
        case kItemScrollOfRemoveCurse: return RemoveCurse(scroll);
        case kItemScrollOfDarkProphecies: return DarkProphecies();
        case kItemScrollOfChaosResistance: return ChaosResistance(scroll);
        case kItemScrollOfGreaterIdentify: return GreaterIdentify(scroll);
        case kItemScrollOfLight: LightArea(scroll); return kUsedUpNoId;
        case kItemScrollOfDarkness: DarkenArea(scroll); return kUsedUpNoId;
        case kItemScrollOfTeleportation: return Teleportation(scroll);
        case kItemScrollOfSatiation: return Satiation(scroll);
        case kItemScrollOfLuck: return Luck(scroll);
        case kItemScrollOfMisfortune: return Misfortune(scroll);
        case kItemScrollOfTreasure: return Treasure(scroll);
        case kItemScrollOfCreateItem: return CreateItemAtFeet(scroll);
        case kItemScrollOfDanger: return Danger(scroll);
        case kItemScrollOfPeace: return Peace(scroll);
        case kItemScrollOfDestroyItem: return DestroyItem();
        case kItemScrollOfRecharging: return Recharging(scroll);
        case kItemScrollOfInformation: return Information(scroll);
        case kItemPapyrusScroll: return Papyrus();
        case kItemScrollOfAccuracy: EnchantWieldedWeapon(scroll, true); return kUsedUpNoId;
        case kItemScrollOfSharpness: EnchantWieldedWeapon(scroll, false); return kUsedUpNoId;
        case kItemScrollOfProtection: EnchantWornArmour(scroll, true); return kUsedUpNoId;
        case kItemScrollOfArmour: EnchantWornArmour(scroll, false); return kUsedUpNoId;
        case kItemScrollOfRepair: return Repair(scroll);
        case kItemScrollOfBreedingControl: return BreedingControl(scroll);
        case kItemStrangeMessage: return StrangeMessage();
        case kItemScrollOfWarning: return Warning();
        case kItemRatlingLeaflet: return RatlingLeaflet(scroll);
        case kItemTornScroll: return TornScroll();
        case kItemBlankScroll: return BlankScroll();
        case kItemScrollOfCureBlindness: return CureBlindness(scroll);
        default: FatalError("Trying to read an unknown item (%d)", scroll->id);
    }
}

// Enchanting.

int EnchantmentPoints(const Item* scroll) {
    // Blessed gives 2 or 3 points, cursed -1 or -2, anything else exactly 1. It is never 0, so
    // ApplyEnchantment always has a direction to go in.
    if (scroll->status == kStatusBlessed) return 2 + Random(2);
    if (scroll->status == kStatusCursed) return -1 - Random(2);
    return 1;
}

// Each point takes or not; a point that takes moves the modifier by its sign,
// never past what a saved game may hold. The change that came of the points.
int ApplyEnchantment(int32_t& modifier, int points, int hardening) {
    const int sign = points > 0 ? 1 : -1;
    int change = 0;
    for (int i = 0; i < std::abs(points); ++i) {
        // At a modifier of +3 and a hardening of 10 the roll must be below 70, which 69 of 100
        // are; at +10 only the lucky draw is left. A modifier below 0 lets every point take. The
        // modifier changes inside the loop, so the second point of a blessed scroll is harder than
        // the first, and cursed points are held back by a high modifier too.
        const bool takes = Random(100) + 1 < 100 - hardening * modifier || Random(kLuckyEnchantment) == 0;
        // The limit is tested on the value that would result, so an item at its limit can still be
        // moved back towards zero.
        if (!takes || std::abs(modifier + sign) > kMaxItemModifier) continue;
        modifier += sign;
        change += sign;
    }
    return change;
}

// The flash that tells what the points did, or the ash that tells they did nothing.
void ShowEnchantment(Item* scroll, const Item* item, int change, const char* const colours[4]) {
    if (item == nullptr || change == 0) {
        PrintMessage("The scroll turns into grey ash.");
        return;
    }
    // A change of 1 takes the first colour, more the second, -1 the third, less the fourth. The
    // colour follows what really took, so a blessed scroll with one successful point flashes like
    // an uncursed one.
    const char* colour = change == 1 ? colours[0] : change > 1 ? colours[1] : change == -1 ? colours[2] : colours[3];
    PrintMessage("Your %s %s with %s light.", DescribeItem(item), Plural(item) ? "flash" : "flashes", colour);
    StatusAllDirty = 1;
    // Only a visible change gives the scroll away; the ash above returns before this and leaves it
    // unidentified.
    IdentifyItem(scroll);
}

Item* MeleeWeaponInHand() {
    // With a weapon in each hand either one is equally likely. With one weapon it is found
    // whichever hand comes first, and anything else held, such as a shield, is passed over.
    const int first = Random(2) == 0 ? kSlotRightHand : kSlotLeftHand;
    const int second = first == kSlotRightHand ? kSlotLeftHand : kSlotRightHand;
    for (int slot : {first, second})
        if (MergedClassAtBodyPart(slot) == kClassWeapon) return ItemAtBodyPart(slot);
    return nullptr;
}

Item* FirstWornArmour() {
    // No chance is involved: body armour takes every such scroll while it is worn, and a helmet
    // gets one only without it.
    for (int slot : kArmourSlots)
        if (Item* item = ItemAtBodyPart(slot)) return item;
    return nullptr;
}

// The points go to one modifier of the item when there is one and it is no
// artifact; the flash or the ash tells the hero what came of them.
void Enchant(Item* scroll, Item* item, int points, int32_t Item::*modifier, int hardening,
             const char* const colours[4]) {
    int change = 0;
    // For an empty hand, a bare body or an artifact the change stays 0, and the hero sees the same
    // ash as when every point failed.
    if (item != nullptr && !IsArtifact(item)) {
        // Needed before the points are applied: a cursed scroll may lower the price of an unpaid
        // ware, and only the difference is owed.
        const int32_t price = ItemPrice(item);
        change = ApplyEnchantment(item->*modifier, points, hardening);
        ChargeSpoiledWare(item, price);
    }
    ShowEnchantment(scroll, item, change, colours);
}

}  // namespace

bool ReadScroll(Item* scroll) {
    if (scroll == nullptr) FatalError("Trying to read a NULL item.");
    // Checked before the effect is looked up, so a failed reading reveals nothing of the scroll's
    // kind.
    if (!SkillCheckAgainst(kSkillLiteracy, kLiteracyDifficulty)) {
        PrintYouMessage("cannot make anything of the writing.");
        // The notes are tested first, so no random number is drawn for them. Other scrolls are
        // lost in one failure out of four, and otherwise kept for another try.
        if (!NeverLostUnread(scroll->id) && Random(kLostUnreadChance) == 0) {
            PrintMessage("The scroll vanishes.");
            return true;
        }
        return false;
    }
    const Reading reading = ScrollEffect(scroll);
    // Must happen before returning true, as the caller may then delete the scroll.
    if (reading.identify) IdentifyItem(scroll);
    return reading.usedUp;
}

void DetectGold() {
    PrintYouMessage("sense the presence of gold.");
    std::vector<SensedGlyph>& picture = SensedPicture();
    // A square with money gives one glyph, however much lies there, and HasItemsAt is asked first
    // so that the money test runs only on squares that hold something.
    const int w = MapWidth(), h = MapHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (HasItemsAt(x, y) && MoneyLiesAt(x, y)) Sense(picture, x, y, '$', kColorYellow);
    ShowSensedGlyphs(picture.data(), static_cast<int>(picture.size()));
    if (picture.empty()) PrintMessage("Or perhaps not.");
    EndPicture();
}

void DetectMonsters(bool skipLifeless) {
    std::vector<SensedGlyph>& picture = SensedPicture();
    ForEachInSpeedList([&picture, skipLifeless](Monster* m) {
        // The list may hold monsters that stand on no square of the map; they could not be drawn
        // and are left out of the count as well.
        if (!IsOnMap(m->x, m->y)) return;
        // Leaves out the lifeless kinds and also monsters with the kMindIntel0 flag; either one is
        // enough.
        if (skipLifeless && (MonsterIsOfKind(m, kKindLifelessMask) || MonsterHasMindFlag(m, kMindIntel0))) return;
        Sense(picture, m->x, m->y, static_cast<char>(MonsterSymbol(m)), MonsterTypeColour(m->type));
    });
    ShowSensedGlyphs(picture.data(), static_cast<int>(picture.size()));
    // Counts what was put in the picture, so monsters left out above are not announced either.
    const size_t count = picture.size();
    if (count == 0) {
        PrintYouMessage("sense no monsters.");
    } else if (count == 1) {
        PrintYouMessage("sense the presence of a monster.");
    } else {
        PrintYouMessage("sense the presence of %d monsters.", static_cast<int>(count));
    }
    EndPicture();
}

void DetectItems() {
    std::vector<SensedGlyph>& picture = SensedPicture();
    const int w = MapWidth(), h = MapHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!HasItemsAt(x, y)) continue;
            // The list starts with a head that holds no item, so the first item is in the node
            // after it. That node exists only because HasItemsAt was tested before.
            const Item* first = ItemsAt(x, y)->next->item;
            Sense(picture, x, y, ItemGlyph(first), ColorOfItem(first->id, first->special));
        }
    ShowSensedGlyphs(picture.data(), static_cast<int>(picture.size()));
    if (picture.empty()) {
        // The picture has one glyph a square, showing the first item there. Three items in a
        // single pile are therefore announced as one.
        PrintYouMessage("sense the absence of items.");
    } else if (picture.size() == 1) {
        PrintYouMessage("sense the presence of an item.");
    } else {
        PrintYouMessage("sense the presence of items.");
    }
    EndPicture();
}

void LightArea(Item* item) {
    // The message describes the square as it was before the effect: already bright, it only grows
    // a little lighter.
    if (IsBlind()) {
        PrintYouMessage("blink.");
    } else if (HeroSquareBright()) {
        PrintMessage("It grows a little lighter around you.");
    } else {
        PrintMessage("It becomes bright around you.");
    }
    EffectContext c = FromScroll(item);
    // A quarter of Willpower, rounded down, but at least 3: a Willpower of 8 gives 3, one of 20
    // gives 5.
    c.dice = Dice::Fixed(std::max(kLeastLightRadius, EffectiveAttribute(kWillpower) / 4));
    ApplyEffect(Effect::Light, c);
    // Asked again after the effect, since only light that reached the hero's square and that he
    // can see tells him what the item was.
    if (HeroSquareBright() && !IsBlind()) {
        item->known = 1;
        IdentifyItem(item);
    }
}

void DarkenArea(Item* item) {
    const int x = Player.pcx, y = Player.pcy;
    // Asked before the effect, while the square is still lit. By torchlight the hero notices no
    // change, so he is told that nothing happens and the item stays unknown.
    if (IsLit(x, y) && !IsTorchLit(x, y) && !IsBlind()) {
        PrintMessage("It grows dark around you.");
        item->known = 1;
        IdentifyItem(item);
    } else {
        PrintMessage("Nothing happens.");
    }
    // The darkness is applied even when the message said that nothing happens; only what the hero
    // notices differs.
    EffectContext c = FromScroll(item);
    c.dice = Dice::Fixed(std::max(kLeastLightRadius, EffectiveAttribute(kWillpower) / 4));
    ApplyEffect(Effect::Darkness, c);
}

void RestorePowerByItem(Item* item) {
    EffectContext c = FromScroll(item);
    // Taken before any change to the maximum, as the blessed case below depends on whether there
    // was room beforehand.
    const bool full = CurrentPowerPoints() >= MaxPowerPoints();
    if (item->status == kStatusCursed) {
        // With no power left there is nothing to drain: no loss of the maximum is risked and the
        // item is not identified.
        if (CurrentPowerPoints() <= 0) {
            PrintYouMessage("feel empty.");
            return;
        }
        c.dice = {4, 12};
        ApplyEffect(Effect::DrainPower, c);
        const int luck = LuckRoll();
        const int badLuck = BadLuckRoll();
        // With equal rolls the maximum falls in one case out of four. Luck ahead by 5 makes that
        // one in nine, and bad luck ahead by 2 or more makes it one in two, the worst it can be.
        // The loss is 2 to 4 points.
        if (Random(std::max(2, luck - badLuck + 4)) == 0) AddMaxPowerPointsBonus(-RollDiceSum(2, 2));
        PrintYouMessage("feel your magical power drain away.");
        IdentifyItem(item);
        return;
    }
    if (item->status == kStatusBlessed) {
        const int badLuck = BadLuckRoll();
        const int luck = LuckRoll();
        // With equal rolls one reading in twelve raises the maximum. Better luck shortens the
        // odds, down to one in four when it is ahead by 8 or more.
        const int r = Random(std::max(4, badLuck - luck + 12));
        if (r == 0) {
            IdentifyItem(item);
            AddMaxPowerPointsBonus(RollDiceSum(2, 2));
        } else if (full) {
            PrintMessage("Power flows through your body.");
            return;
        }
        c.dice = {6, 16};
        ApplyEffect(Effect::RestorePower, c);
        PrintYouMessage("feel your magical power surge.");
        IdentifyItem(item);
        return;
    }
    // A full hero gains nothing from an uncursed item and does not learn what it is.
    if (full) {
        PrintYouMessage("blink.");
        return;
    }
    c.dice = {3, 8};
    ApplyEffect(Effect::RestorePower, c);
    PrintYouMessage("feel your magical power return.");
    IdentifyItem(item);
}

void EnchantWieldedWeapon(Item* scroll, bool toHit) {
    static const char* const kColours[4] = {"a bright red", "a red", "a grey", "a black"};
    // Drawn in its own statement, before the hand is drawn. As arguments of one call the two draws
    // could come in either order and give other results for the same random numbers.
    const int points = EnchantmentPoints(scroll);
    Item* weapon = MeleeWeaponInHand();
    // The member pointer tells Enchant which modifier to change; the hardening passed with it must
    // match that modifier.
    Enchant(scroll, weapon, points, toHit ? &Item::me_attack_mod : &Item::me_damage_mod,
            toHit ? kHitAndDVHardening : kDamageAndPVHardening, kColours);
}

void EnchantWornArmour(Item* scroll, bool dv) {
    // In the order ShowEnchantment reads them: up by one, up by more, down by one, down by more.
    static const char* const kColours[4] = {"a bright blue", "a blue", "an unhealthy brown", "an unhealthy lilac"};
    const int points = EnchantmentPoints(scroll);
    Enchant(scroll, FirstWornArmour(), points, dv ? &Item::dv_mod : &Item::pv_mod,
            dv ? kHitAndDVHardening : kDamageAndPVHardening, kColours);
}

}  // namespace varn
