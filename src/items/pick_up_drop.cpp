/*
 * Moves items between the floor, the backpack and the readied missiles, and settles what happens
 * on the way: shop sales and theft, altars, spoiling hands, weight limits and the harvest of
 * bushes. Items taken from the floor all pass through PickUpItem, and the drop commands all pass
 * through DropBackpackEntry. Both may free the item or entry they are given, so callers gather
 * pointers before the first move. A square's list head must go once its last item is taken, so the
 * pick-up paths finish with DropEmptyHead or TidySquare. Commands that are cancelled at their menu
 * clear Player.ActionTookTime.
 */
#include "items/pick_up_drop.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_menus.h"
#include "items/items.h"
#include "magic/wands.h"
#include "monsters/game_clock.h"
#include "monsters/monster_list.h"
#include "monsters/monster_stats.h"
#include "player/alignment.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "monsters/monster_types.h"
#include "world/religion.h"
#include "world/shops.h"

namespace varn {

namespace {

// Bounds the one-at-a-time menu. An item that proves too heavy stays on the square and can be
// chosen again, so the loop has no natural end of its own.
constexpr int kMaxMenuPasses = 1000;

// A square keeps its list head after its last item is taken.
bool ItemsLieAt(int x, int y) { return CountItemsAt(x, y) > 0; }

bool IsBushFeature(int f) { return f >= kFeatureFloweringBush && f <= kFeatureBush3; }

bool InOpenShop(int x, int y) { return IsShopAt(x, y) && IsShopOpen(); }

// The alignment lost by a theft is the item's value times its quantity, at most 50: a value of 12
// costs 36 for three pieces and 50 for ten. The product is formed in 64 bits, so a huge stack
// reaches the cap instead of overflowing, and a quantity below 1 counts as 1.
int32_t AlignmentLoss(const Item* item) {
    const int64_t v = static_cast<int64_t>(ItemValue(item)) * std::max(item->quantity, 1);
    return static_cast<int32_t>(std::min<int64_t>(50, v));
}

void RedrawSquare(int x, int y) {
    if (IsVisible(x, y)) MarkSquare(x, y);
}

// Harvest from the bush on (x, y).
void HarvestHerbs(int x, int y) {
    const int32_t type = HerbTypeAt(x, y);
    const bool farmer = ClassRuleHolds(ClassRule::FarmerHerbs);
    Item* herb = CreateItem(type);
    herb->quantity = 1;
    // The herb starts out cursed. Passing the check against 110 makes it uncursed, and only then
    // is a second, harder check against 140 made for a blessed one.
    int32_t status = kStatusCursed;
    if (SkillCheckAgainst(kSkillHerbalism, 110)) {
        status = kStatusUncursed;
        if (SkillCheckAgainst(kSkillHerbalism, 140)) status = kStatusBlessed;
    }
    // A farmer gets a second chance on a cursed herb. Of the herbs that reach this point half stay
    // cursed, a quarter become uncursed and a quarter blessed.
    if (farmer && status == kStatusCursed && Random(2) == 0) {
        status = kStatusUncursed;
        if (Random(2) == 0) status = kStatusBlessed;
    }
    herb->status = status;
    if (IsTypeIdentified(type) && !herb->known) {
        PrintMessage("*** A herb of a known kind was not known; it is now.");
        herb->known = 1;
    }
    // Read once, before the bush changes: the same value decides whether the herb comes identified
    // and what the bush turns into below.
    const int feature = FeatureAt(x, y);
    if (feature == kFeatureFloweringBush || feature == kFeatureLushBush || feature == kFeatureDryBush)
        IdentifyItem(herb);
    PrintYouMessage("harvest %s.", DescribeItemWithArticle(herb));
    AddItemToBackpack(herb);
    // A very good check leaves the bush as it was. Otherwise it goes one stage down one of two
    // chains: flowering, lush, dry, gone; or kFeatureBush1, kFeatureBush2, kFeatureBush3, gone.
    // The last stage of both chains falls to the default case.
    if (SkillCheckAgainst(kSkillHerbalism, 160)) return;
    switch (feature) {
        case kFeatureFloweringBush: PlaceFeature(x, y, kFeatureLushBush); break;
        case kFeatureLushBush: PlaceFeature(x, y, kFeatureDryBush); break;
        case kFeatureBush1: PlaceFeature(x, y, kFeatureBush2); break;
        case kFeatureBush2: PlaceFeature(x, y, kFeatureBush3); break;
        default:
            PlaceFeature(x, y, kFeatureNone);
            PrintMessage("The bush withers away.");
            break;
    }
}

// A square has items exactly when it has a list head: once the last entry is
// taken, the head goes too.
void DropEmptyHead(int x, int y) {
    if (HasItemsAt(x, y) && !ItemsLieAt(x, y)) DeleteItemsAt(x, y);
}

// After taking from a square: an emptied square loses its head; the square is
// redrawn.
void TidySquare(int x, int y) {
    if (ItemsLieAt(x, y)) {
        ResortItemsAt(x, y);
    } else if (HasItemsAt(x, y)) {
        DeleteItemsAt(x, y);
    }
    RedrawSquare(x, y);
}

// The keeper of the open shop the square lies in; nullptr anywhere else.
Monster* KeeperOfSquare(int x, int y) {
    if (!InOpenShop(x, y)) return nullptr;
    int kx = 0;
    int ky = 0;
    return FindShopkeeper(kx, ky);
}

// The keeper's introduction before his words.
void IntroduceKeeper() {
    int kx = 0;
    int ky = 0;
    const Monster* keeper = FindShopkeeper(kx, ky);
    if (keeper != nullptr && IsVisible(kx, ky) && !IsDeaf()) {
        PrintMessage("%s says:", ShopkeeperName());
    } else {
        PrintMessage("You hear a voice:");
    }
}

// The sale part of a drop; returns the money offered and accepted (0 none), and
// sets `stop` when the keeper can pay nothing more.
int32_t OfferToKeeper(const Item* item, bool& refused, bool& stop) {
    // Starts as a refusal, so that each early return below counts as one without saying so. Only
    // an accepted sale at the very end clears it.
    refused = true;
    stop = false;
    IntroduceKeeper();
    const LevelRecord& level = CurrentLevelRecord();
    if (ItemClass(item) == kClassMoney) {
        PrintQuotedMessage(CurrentLevelType() == kLevelTypeCasino ? "Keep your coins, stranger."
                                                                  : "I do not buy money.");
        return 0;
    }
    // The first test takes the orbs as one run of ids, so kItemOrbOfWater to kItemOrbOfEarth must
    // stay contiguous with nothing else numbered between them. The orb of mana lies outside the
    // run and is named on its own.
    if ((item->id >= kItemOrbOfWater && item->id <= kItemOrbOfEarth) || item->id == kItemOrbOfMana) {
        PrintQuotedMessage("I will not touch that.");
        return 0;
    }
    if (CurrentLevelType() == kLevelTypeCasino) {
        PrintQuotedMessage(Player.PlayerGender == kFemale ? "I buy nothing, madam." : "I buy nothing, sir.");
        stop = true;
        return 0;
    }
    if (level.st != kFilterAll && ItemClass(item) != level.st) {
        PrintQuotedMessage("I do not deal in such things.");
        return 0;
    }
    const int32_t price = SellPrice(item);
    int32_t offer = price;
    // The keeper's remaining money caps the offer: for a price of 80 with 50 left, the hero is
    // asked whether he sells for 50. With nothing left there is no offer, and `stop` spares him
    // the same answer for each further item.
    if (level.sp < price) {
        if (level.sp <= 0) {
            PrintQuotedMessage("I have no money left.");
            stop = true;
            return 0;
        }
        offer = level.sp;
    }
    if (!AskYesNo("sell %s for %d gold pieces", 1, DescribeItemWithArticle(item), static_cast<int>(offer))) {
        PrintQuotedMessage("As you wish.");
        return 0;
    }
    refused = false;
    // An accepted sale returns at least 1, because the caller reads 0 as no sale.
    return std::max(offer, 1);
}

// Steps 2-7 of a drop for one backpack entry. Returns false when the walk over
// several items should stop; `consumed` tells that an altar took the item.
struct DropOutcome {
    // True once the amount has left the backpack, even when an altar then consumed it. It stays
    // false when the hero or the keeper declined.
    bool dropped = false;
    // Set only together with a refusal, so an entry that stops the walk was not itself dropped.
    bool stop = false;
    bool consumed = false;
    // What the keeper paid for this entry. With payAtOnce the coins are in the backpack already,
    // and the caller must not pay them out again.
    int32_t money = 0;
};

// Works on a copy of the entry. Every refusal deletes the copy and leaves the backpack untouched;
// after the last question the amount is taken from the entry, and the copy becomes the item on the
// floor. With payAtOnce false the caller has to add up the returned money and pay it itself.
DropOutcome DropBackpackEntry(Item* entry, bool askQuantity, bool payAtOnce) {
    DropOutcome out;
    const int x = Player.pcx;
    const int y = Player.pcy;
    Item* dropped = CopyItem(entry);
    if (askQuantity && entry->quantity > 1) {
        PrintMessage("Drop how many (of %d)? ", static_cast<int>(entry->quantity));
        const int n = ReadNumber(entry->quantity);
        // A number below 1 cancels the drop. The entry has not been touched yet, so deleting the
        // copy is all the undoing needed.
        if (n < 1) {
            DeleteItem(dropped);
            return out;
        }
        dropped->quantity = std::min(n, static_cast<int>(entry->quantity));
    }
    int32_t money = 0;
    // Only the hero's own goods are offered for sale. An unpaid ware is simply put back, and no
    // money changes hands.
    if (InOpenShop(x, y) && !dropped->unpaid) {
        bool refused = false;
        money = OfferToKeeper(dropped, refused, out.stop);
        if (refused) {
            DeleteItem(dropped);
            return out;
        }
    }
    PrintYouMessage("drop %s.", DescribeItemWithArticle(dropped));
    TakeFromBackpackEntry(entry, dropped->quantity);  // `entry` may be gone from here on
    AbsorbWandMana(dropped);
    out.dropped = true;
    if (FeatureAt(x, y) == kFeatureAltar) {
        // On an altar of the hero's own alignment, water is blessed when his piety level is above
        // 1, and anything else just lies there. On any other altar DropOnAltarReaction decides;
        // when it returns true the item is gone, so the copy is deleted and never placed.
        if (AltarAlignment() == AlignmentBand()) {
            if (PietyLevel() > 1 && dropped->id == kItemPotionOfWater && dropped->status != kStatusBlessed) {
                dropped->status = kStatusBlessed;
                if (IsVisible(x, y) || AlignmentBand() != kAlignmentChaotic)
                    PrintMessage("The %s glows in the colour of your faith.", DescribeItem(dropped));
                else if (!IsDeaf())
                    PrintMessage("You hear a hiss.");
            }
        } else if (DropOnAltarReaction(dropped)) {
            DeleteItem(dropped);
            out.consumed = true;
            return out;
        }
    }
    if (money > 0) {
        LevelRecord& level = CurrentLevelRecord();
        // Limits the payment to what the keeper still has, so that the subtraction cannot take him
        // below zero even where the offer was raised to 1.
        money = std::min(money, level.sp);
        level.sp -= money;
        // The sold item now belongs to the shop, so the hero would have to pay to get it back.
        dropped->unpaid = 1;
        if (payAtOnce) {
            Item* coins = CreateItem(kItemGold);
            coins->quantity = money;
            coins->status = kStatusUncursed;
            AddItemToBackpack(coins);
        }
        out.money = money;
    }
    PlaceItemAt(x, y, dropped);
    return out;
}

// Called once after a whole batch, so the square is sorted and redrawn only when everything
// already lies on it.
void FinishDrops() {
    ResortItemsAt(Player.pcx, Player.pcy);
    RedrawSquare(Player.pcx, Player.pcy);
    RevealItemsOnAltar();
    StatusAllDirty = 1;
}

}  // namespace

// The square picks a group of herbs and chance picks within the group, so the same bush keeps
// giving the same one or two types. For (3, 2) the sum is 21 + 26 = 47, which leaves 5 when
// divided by 7, and the bush yields type 194 each time.
int32_t HerbTypeAt(int x, int y) {
    // The second addition and remainder keep k within 0 to 6 even for negative coordinates, where
    // % alone would give a negative result.
    const int k = ((7 * x + 13 * y) % 7 + 7) % 7;
    const bool c = Random(2) != 0;
    // A farmer has a second toss that can only favour the first type of a pair, so he gets it
    // three times in four where others get it every other time. Types 192 to 194 have no partner,
    // and neither toss matters to them.
    const bool f = ClassRuleHolds(ClassRule::FarmerHerbs) && Random(2) == 0;
    switch (k) {
        case 0: return (c || f) ? 177 : 180;
        case 1: return (!c || f) ? 183 : 184;
        case 2: return (!c || f) ? 179 : 181;
        case 3: return 192;
        case 4: return 193;
        case 5: return 194;
        default: return (c || f) ? 182 : 178;
    }
}

void SpoilByPoisonHands(Item* item) {
    const int32_t itemClass = ItemClass(item);
    // Thick gloves stop the spoiling altogether. Gauntlets with poison protection, tested below,
    // still let it through one time in eight.
    if (!HasCorruption(kCorruptionPoisonHands) || TypeAtBodyPart(kSlotGauntlets) == kItemThickGloves) return;
    if (IsArtifact(item) || (itemClass != kClassFood && itemClass != kClassPotion)) return;
    const bool shielded = WornItemProtectsAgainst(kSlotGauntlets, kProtPoison);
    if (shielded && Random(8) != 0) return;
    const bool charged = item->unpaid && IsShopOpen();
    // The price has to be read before the item changes, because ItemPrice later tells the price of
    // the spoiled ware. Only the difference is charged: 40 before and 5 after adds 35 to the debt.
    const int32_t before = charged ? ItemPrice(item) : 0;
    PrintMessage("The %s suddenly glows with a sickly green light.", DescribeItem(item));
    if (itemClass == kClassFood) {
        item->status = kStatusCursed;
    } else {
        item->id = kItemPotionOfPoison;
    }
    if (!charged) return;
    int kx = -1;
    int ky = -1;
    if (FindShopkeeper(kx, ky) == nullptr) FatalError("The shopkeeper vanished while his ware was spoiled.");
    ShopkeeperGrowls("You will pay for the damage!");
    // Added up in 64 bits and capped at INT32_MAX, so a large debt cannot wrap round to a negative
    // one. A spoiled ware that is worth more than before adds nothing.
    const int64_t debt = static_cast<int64_t>(Player.GuildDebt) + std::max(0, before - ItemPrice(item));
    Player.GuildDebt = static_cast<int32_t>(std::min<int64_t>(debt, INT32_MAX));
}

// Settles ownership first, then spoiling, then weight, and only then takes the item off the list.
// Until TakeFromListEntry runs, `taken` is a private copy, and each early return deletes it. A
// null keeper is allowed: the theft question is then not asked.
int PickUpItem(Monster* keeper, int x, int y, ItemListNode* list, Item* item) {
    const bool openShop = InOpenShop(x, y);
    if (item->unpaid && openShop && ClassRuleHolds(ClassRule::ThiefRobsShops) && keeper != nullptr &&
        AskYesNo("steal %s", 0, DescribeItemWithArticle(item))) {
        // The roll runs from 1 to 100, and the theft succeeds when the chance is at least the
        // roll. A theft chance of 60 against a keeper of power level 30 leaves 60 - 10 = 50, so
        // rolls of 1 to 50 succeed. A thief who is caught still goes on to pick the item up, but
        // it stays unpaid.
        const int r = 1 + Random(100);
        const int chance = ShopTheftChance() - MonsterPowerLevel(keeper) / 3;
        if (chance < r) {
            PrintMessage("%s catches you stealing!", ShopkeeperName());
            ShopkeeperTurnsHostile();
        } else {
            item->unpaid = 0;
            AddThieveryPoints(2);
            PrintYouMessage("steal %s.", DescribeItemWithArticle(item));
            ChangeAlignment(-AlignmentLoss(item));
        }
    } else if (item->unpaid && openShop && IsInvisible() && ShopkeeperOverlooksPlayer()) {
        // When the keeper overlooks an invisible hero there is no question and no roll: taking the
        // ware is a theft by itself, with the same points and alignment loss.
        item->unpaid = 0;
        AddThieveryPoints(2);
        ChangeAlignment(-AlignmentLoss(item));
    } else if (item->unpaid && !openShop) {
        // Away from an open shop nobody can ask for payment, so the mark is dropped.
        item->unpaid = 0;
    }
    const int32_t c = ItemClass(item);
    if (HasCorruption(kCorruptionPoisonHands) && !IsArtifact(item) && (c == kClassFood || c == kClassPotion) &&
        TypeAtBodyPart(kSlotGauntlets) != kItemThickGloves) {
        // Poison protection on any worn item counts here, whereas SpoilByPoisonHands looks at the
        // gauntlets alone.
        const bool shielded = CountWornWithProtection(kProtPoison) > 0;
        if (!shielded || Random(8) == 0) {
            // The stack on the floor itself is spoiled, before it is copied or weighed. If the
            // hero then cannot or will not carry it, it stays behind spoiled.
            const int32_t before = item->unpaid && openShop ? ItemPrice(item) : 0;
            PrintMessage("The %s spoils at your touch.", DescribeItem(item));
            if (c == kClassFood) {
                item->status = 0;
            } else {
                item->id = kItemPotionOfPoison;
            }
            if (item->unpaid && openShop) {
                if (keeper == nullptr) FatalError("A spoiled ware in a shop without its keeper.");
                IntroduceKeeper();
                PrintQuotedMessage("You will pay for that!");
                Player.GuildDebt += std::max(0, before - ItemPrice(item));
            }
        }
    }
    AbsorbWandMana(item);
    Item* taken = CopyItem(item);
    // In the hero's hands the floor's marks mean nothing; kept, they would
    // keep a fetched arrow out of the quiver it was shot from.
    ClearItemFlag(taken, kItemFlagHandled | kItemFlagPlaced);
    const int64_t room = RemainingCapacity();
    // The weight of a single piece: a stack of 10 weighing 250 gives 25 each, so room for 120 lets
    // 4 pieces fit. The quantity is raised to 1 to avoid a division by zero.
    const int32_t oneWeight = std::max(ItemWeight(taken) / std::max(taken->quantity, 1), 0);
    if (room > 0 && ItemWeight(taken) > room) {
        // Money is reckoned at a hundred coins to a unit of room, so room for 3 fits 300 coins.
        // Other pieces that weigh nothing all fit, which also keeps the division away from zero.
        const int64_t fits = c == kClassMoney ? room * 100 : (oneWeight > 0 ? room / oneWeight : taken->quantity);
        if (taken->quantity <= 1 || fits < 1) {
            PrintMessage("The %s %s too heavy for you.", DescribeItem(taken), ItemNameIsPlural(taken) ? "are" : "is");
            DeleteItem(taken);
            return 0;
        }
        PrintMessage("You can carry %d of them. How many do you take? ", static_cast<int>(fits));
        const int n = ReadNumber(static_cast<int>(std::min<int64_t>(fits, INT32_MAX)));
        // The room may allow more pieces than the stack holds, so the answer is capped by the
        // stack too. An answer below 1 is caught by the next test and takes nothing.
        taken->quantity = std::min(n, static_cast<int>(item->quantity));
    }
    if (taken->quantity < 1) {
        DeleteItem(taken);
        return 0;
    }
    // Must be worked out before TakeFromListEntry, after which `item` may no longer be read.
    const bool whole = taken->quantity >= item->quantity;
    PrintYouMessage("pick up %s.", DescribeItemWithArticle(taken));
    TakeFromListEntry(list, item, taken->quantity);  // `item` may be gone from here on
    if (taken->unpaid && openShop) {
        IntroduceKeeper();
        PrintQuotedMessage("That will cost you %d gold pieces.", static_cast<int>(ItemPrice(taken)));
    }
    // `taken` ends in one of three places: merged into a matching readied stack and deleted, put
    // into the empty missile slot if the hero agrees, or added to the backpack. It must not be
    // used after this chain.
    Item* ready = BodyPartItems[kSlotMissiles];
    if (ready != nullptr && ItemsCanStack(ready, taken)) {
        ready->quantity += taken->quantity;
        PrintMessage("You add them to your readied missiles.");
        DeleteItem(taken);
    } else if (ready == nullptr && (ItemClass(taken) == kClassMissile ||
                                    (taken->known && ItemHasProperty(taken, kPropReturns))) &&
               !taken->unpaid && IsConfigTrue("Fast_Missile_Readying") &&
               AskYesNo("ready %s", 1, DescribeItemWithArticle(taken))) {
        PutItemAtBodyPart(kSlotMissiles, taken);
    } else {
        AddItemToBackpack(taken);
        MergeBackpackStacks();
    }
    StatusAllDirty = 1;
    // A partial pick-up also returns 0. Callers read that as something having been left behind,
    // and most of them stop there.
    return whole ? 1 : 0;
}

namespace {
// A square with one stack needs no choosing: it is taken at once (and the
// square's emptied list goes with it).
bool TakeOnlyItem(Monster* keeper, int x, int y) {
    if (CountItemsAt(x, y) != 1) return false;
    ItemListNode* list = ItemsAt(x, y);
    // The result is ignored on purpose: a refused or partial pick-up still counts as handled, so
    // the caller does not offer the same single item again.
    PickUpItem(keeper, x, y, list, ListItem(list, 0));
    DropEmptyHead(x, y);
    return true;
}
}  // namespace

void AskPickUpEachItem(int x, int y) {
    Monster* keeper = KeeperOfSquare(x, y);
    if (TakeOnlyItem(keeper, x, y)) return;
    ItemListNode* list = ItemsAt(x, y);
    bool all = false;
    int32_t n = 0;
    while (n < CountListItems(list)) {
        Item* item = ListItem(list, n);
        int answer = 'y';
        if (!all) {
            PrintMessage("Pick up %s? [Yynq] ", DescribeItemWithArticle(item));
            answer = GetRawKeyFromSet("Yynq");
        }
        if (answer == 'q') break;
        if (answer == 'n') {
            ++n;
            continue;
        }
        if (answer == 'Y') all = true;
        // After a whole pick-up n stays put, because the list closes up: with A, B, C and A taken,
        // B is now at index 0. An item left in place is stepped over, but once 'Y' was answered
        // the first such item ends the walk.
        if (!PickUpItem(keeper, x, y, list, item)) {
            if (all) break;
            ++n;
        }
        if (n < CountListItems(list)) MorePrompt();
    }
    DropEmptyHead(x, y);
}

void PickUpFromMenu(int x, int y) {
    Monster* keeper = KeeperOfSquare(x, y);
    if (TakeOnlyItem(keeper, x, y)) return;
    ItemListNode* list = ItemsAt(x, y);
    InitializeNiceItemChoosing(list);
    ChooseSeveralItems(list, "Pick up which items?");
    // The choices are kept as pointers, since the indexes would shift with the first item taken.
    // They have to be read before DoneNiceItemChoosing ends the choosing.
    std::vector<Item*> chosen;
    for (int32_t n = 0; n < CountListItems(list); ++n)
        if (NiceItemChosen(n)) chosen.push_back(ListItem(list, n));
    DoneNiceItemChoosing();
    RestoreScreenAfterMenu();
    if (chosen.empty()) {
        Player.ActionTookTime = 0;
        return;
    }
    // Goes from the last choice to the first and gives up at the first item that was not taken
    // whole.
    for (size_t i = chosen.size(); i-- > 0;) {
        if (!PickUpItem(keeper, x, y, list, chosen[i])) break;
        if (i > 0) MorePrompt();
    }
    DropEmptyHead(x, y);
}

void PickUpItems(int x, int y, PickUpWay way) {
    if (BurdenState() > 3) {
        PrintYouMessage("carry too much to pick up anything.");
        Player.ActionTookTime = 0;
        return;
    }
    if (ItemsLieAt(x, y)) ResortItemsAt(x, y);
    const int feature = FeatureAt(x, y);
    // A bush on a bare square is harvested without a question. When items lie there too the hero
    // is asked, and the default answer leads on to the items.
    if (IsBushFeature(feature) &&
        (!ItemsLieAt(x, y) || AskYesNo("harvest the bush instead", 0))) {
        HarvestHerbs(x, y);
        return;
    }
    if (!ItemsLieAt(x, y)) {
        if (feature == kFeatureForge) {
            PrintMessage(IsVisible(x, y) ? "The forge is far too heavy to lift." : "Something here is far too heavy to lift.");
        } else {
            PrintMessage("There is nothing here to pick up.");
        }
        Player.ActionTookTime = 0;
        return;
    }
    if (way == PickUpWay::Menu) {
        PickUpFromMenu(x, y);
    } else if (way == PickUpWay::OneAtATime) {
        Monster* keeper = KeeperOfSquare(x, y);
        if (!TakeOnlyItem(keeper, x, y)) {
            for (int pass = 0; pass < kMaxMenuPasses && ItemsLieAt(x, y); ++pass) {
                // Fetched anew on each pass, since the previous one may have changed the list.
                ItemListNode* list = ItemsAt(x, y);
                const int32_t n = ChooseItemFromList(list, "Pick up what?", kFilterAll);
                RestoreScreenAfterMenu();
                if (n < 0) {
                    // Leaving the menu is free only on the first pass; later on an earlier choice
                    // has already been acted on.
                    if (pass == 0) Player.ActionTookTime = 0;
                    break;
                }
                PickUpItem(keeper, x, y, list, ListItem(list, n));
                if (ItemsLieAt(x, y)) MorePrompt();
            }
        }
    } else {
        AskPickUpEachItem(x, y);
    }
    // The ways above may have deleted the list head already. TidySquare tests for that, so here it
    // only redraws in that case.
    TidySquare(x, y);
}

void AutoPickup() {
    const char* option = GetConfigValue("Auto_Pickup");
    const int x = Player.pcx;
    const int y = Player.pcy;
    if (option == nullptr || option[0] == '\0' || !Player.AutoPickupOn || !ItemsLieAt(x, y)) return;
    if (PlayerHasMoved()) Player.CommandRepeatActive = 0;
    ItemListNode* list = ItemsAt(x, y);
    std::vector<Item*> marked;
    // The walk starts at list->next because the head itself holds no item. Matching items are
    // marked before any is taken, as PickUpItem unlinks nodes that this loop would still need. An
    // item matches when its type's glyph occurs in the option's text.
    for (ItemListNode* node = list->next; node != nullptr; node = node->next)
        if (std::strchr(option, TypeGlyph(node->item->id)) != nullptr) marked.push_back(node->item);
    if (marked.empty()) return;
    Monster* keeper = KeeperOfSquare(x, y);
    bool took = false;
    for (size_t i = marked.size(); i-- > 0;) {
        const int before = CountItemsAt(x, y);
        const int whole = PickUpItem(keeper, x, y, list, marked[i]);
        if (whole || CountItemsAt(x, y) != before) took = true;
        if (!whole) break;
    }
    // The cost is added once however many items were taken, and not at all when none was.
    if (took) AddActionCost(2000);
    TidySquare(x, y);
}

void DropItem() {
    if (BackpackIsEmpty()) {
        PrintMessage("Your backpack is empty.");
        Player.ActionTookTime = 0;
        return;
    }
    const int32_t n = ChooseItemFromBackpack("Drop what?", kFilterAll);
    RestoreScreenAfterMenu();
    if (n < 0) {
        Player.ActionTookTime = 0;
        return;
    }
    const DropOutcome out = DropBackpackEntry(BackpackItem(n), true, true);
    // A refused sale or a quantity below 1 left everything in the backpack, so the command costs
    // no time.
    if (!out.dropped) {
        Player.ActionTookTime = 0;
        return;
    }
    FinishDrops();
}

// A filter from 0 to NUM_ITEM_CLASSES - 1 names an item class; the kFilter values name groups.
// `ask` governs only the question of quantity: even when it is 0, a shopkeeper still asks about
// each sale.
void DropItemsOfFilter(int32_t filter, int ask) {
    std::vector<Item*> entries;
    for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next) {
        const Item* item = node->item;
        // Cursed items match only when their status is known to the hero; otherwise the command
        // would give hidden curses away.
        const bool passes = (filter >= 0 && filter < NUM_ITEM_CLASSES && ItemClass(item) == filter) ||
                            filter == kFilterAll || (filter == kFilterUnpaid && item->unpaid) ||
                            (filter == kFilterCursed && item->status_known && item->status == kStatusCursed) ||
                            (filter == kFilterStatusUnknown && !item->status_known);
        if (passes) entries.push_back(node->item);
    }
    // Proceeds are gathered here and paid after the loop, so no new coins enter the backpack while
    // entries still wait their turn. The payment is made even when the walk breaks off early.
    int64_t money = 0;
    for (Item* entry : entries) {
        // Each pointer is looked up again: an earlier drop may have merged or freed stacks.
        bool present = false;
        // Only the address is compared. `entry` may point to a freed item and must not be read
        // until it is found in the backpack.
        for (ItemListNode* node = Backpack->next; node != nullptr; node = node->next)
            if (node->item == entry) present = true;
        if (!present) continue;
        const DropOutcome out = DropBackpackEntry(entry, ask != 0, false);
        money += out.money;
        if (out.dropped) MorePrompt();
        if (out.stop) break;
        if (out.consumed && !AskYesNo("go on dropping", 0)) break;
    }
    if (money > 0) {
        Item* coins = CreateItem(kItemGold);
        coins->quantity = static_cast<int32_t>(std::min<int64_t>(money, INT32_MAX));
        coins->status = kStatusUncursed;
        AddItemToBackpack(coins);
    }
    FinishDrops();
}

void DropItemFromMenu() {
    if (BackpackIsEmpty()) {
        PrintMessage("Your backpack is empty.");
        Player.ActionTookTime = 0;
        return;
    }
    InitializeBackpackChoosing();
    ChooseSeveralFromBackpack("Drop which items?");
    std::vector<Item*> chosen;
    for (int32_t n = 0; n < CountBackpackItems(); ++n)
        if (NiceItemChosen(n)) chosen.push_back(BackpackItem(n));
    DoneNiceItemChoosing();
    RestoreScreenAfterMenu();
    if (chosen.empty()) {
        Player.ActionTookTime = 0;
        return;
    }
    for (size_t i = chosen.size(); i-- > 0;) {
        // Each entry asks for its own quantity and is paid at once. A refusal goes on to the next
        // one, unless the keeper can buy nothing more.
        const DropOutcome out = DropBackpackEntry(chosen[i], true, true);
        if (out.stop) break;
        if (out.consumed && !AskYesNo("go on dropping", 0)) break;
    }
    FinishDrops();
}

void DropMenuCommand() {
    static const char* const kEntries[] = {
        "A headgear", "B body armour", "C shields", "D gloves", "E cloaks", "F girdles",
        "G boots", "H necklaces", "I bracers", "J one-handed weapons", "K two-handed weapons",
        "L missile weapons", "M missiles", "N tools", "O musical instruments", "P rings",
        "Q wands", "R potions", "S scrolls", "T books", "U food", "V money", "W gems",
        "X everything", "Y unpaid items", "! cursed items", "* gems",
        "$ unidentified items without confirmation", "% unidentified items",
        "+ absolutely everything without confirmation", "Z cancel",
    };
    ClearScreen();
    SetColor(6);
    SetColourMode(IsConfigTrue("Colored_Menus") ? 1 : 0);
    constexpr int kCount = static_cast<int>(sizeof kEntries / sizeof kEntries[0]);
    const int half = (kCount + 1) / 2;
    // The right column stands at 40 where the screen allows it; on a narrower
    // screen it moves left so that its longest entry still ends inside the
    // last column but one, but never into the left column.
    int leftWidth = 0;
    int rightWidth = 0;
    for (int i = 0; i < kCount; ++i) {
        int& widest = i < half ? leftWidth : rightWidth;
        widest = std::max(widest, static_cast<int>(std::strlen(kEntries[i])));
    }
    constexpr int kLeftColumn = 2;
    // With these entries the left column is 21 wide and the right one 44. On 80 columns the right
    // column starts at 80 - 1 - 44 = 35 and ends in column 78; from 85 columns on it stands at 40.
    // It never starts before 2 + 21 + 2 = 25.
    const int rightColumn = std::max(kLeftColumn + leftWidth + 2, std::min(40, ScreenColumns() - 1 - rightWidth));
    for (int i = 0; i < kCount; ++i) {
        MoveCursor(i < half ? kLeftColumn : rightColumn, 2 + (i < half ? i : i - half));
        WindowPutString(kEntries[i], 0);
    }
    SetColor(7);
    MoveCursor(2, 3 + half);
    WindowPutString("Drop which kind of items?", 1);
    const int key = GetKeyFromSet("ABCDEFGHIJKLMNOPQRSTUVWXYZ*!+$% ");
    RestoreScreenAfterMenu();
    // Stays -1 for 'Z' and the space key, which cancels the command below.
    int32_t filter = -1;
    int confirm = 1;
    if (key >= 'A' && key <= 'W') {
        // The letter is used directly as the class number, 'A' for 0 and 'D' for 3, so the entries
        // A to W must keep the order of the item classes.
        filter = key - 'A';
    } else {
        switch (key) {
            case '*': filter = kClassGem; break;
            case 'X': filter = kFilterAll; break;
            case '+': filter = kFilterAll; confirm = 0; break;
            case 'Y': filter = kFilterUnpaid; break;
            case '!': filter = kFilterCursed; break;
            case '%': filter = kFilterStatusUnknown; break;
            case '$': filter = kFilterStatusUnknown; confirm = 0; break;
            default: break;
        }
    }
    if (filter < 0) {
        Player.ActionTookTime = 0;
        return;
    }
    DropItemsOfFilter(filter, confirm);
}

// Not built yet: kicked items; the stack stays where it lies.
void KickItems(int, int, int) { PrintMessage("The items do not move."); }
// Not built yet: rubble; broken rock leaves nothing.
void CreateRubbleItems(int, int) {}
// Not built yet: scattering; the player keeps what he carries.
void ScatterCarriedItems() {}

}  // namespace varn
