/*
 * Shows the worn items, lets the player pick one, and moves items between the backpack and the
 * slots of BodyPartItems. EquipmentScreen draws the list, reads a key and calls TakeOffItemAt for
 * a filled slot or PutOnItemAt for an empty one, until the player leaves or the game ends. Both
 * run through their refusals before they move anything, and an interrupted armour change leaves
 * the piece where it started. PutOnChoseItem carries back to the screen whether an item was
 * picked, which decides if the visit costs the player's action.
 */
#include "items/equipment.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/descriptions.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_menus.h"
#include "items/items_services.h"
#include "player/derived.h"
#include "player/player.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "dungeon/visibility.h"
#include "core/print.h"
#include "world/shops.h"

namespace varn {

namespace {

// Slot names are padded to 14, two less than this, so the long head with its letter, spaces and
// colon takes 18 columns.
constexpr int kNameColumn = 16;

// Set by PutOnItemAt once the player has picked an item to put on.
bool PutOnChoseItem = false;

void ResetPutOn() { PutOnChoseItem = false; }
const ResetRegistration kEquipmentReset{ResetStage::kItems, "putting on", ResetPutOn};

bool IsTorch(const Item* item) { return item->id == kItemTorch || item->id == kItemEverburningTorch; }
bool IsHand(int slot) { return slot == kSlotRightHand || slot == kSlotLeftHand; }
int OtherHand(int slot) { return slot == kSlotRightHand ? kSlotLeftHand : kSlotRightHand; }
bool IsTwoHanded(const Item* item) { return ItemClass(item) == kClassTwoHanded; }

// The backpack filter of the menu for putting something into a slot.
int32_t SlotFilter(int slot) {
    // Both hands and anything unlisted fall to the default, since a hand may hold any item;
    // PutOnItemAt then asks or refuses. With no missile weapon worn, the missile slot offers the
    // whole backpack too.
    switch (slot) {
        case kSlotHead: return kClassHelmet;
        case kSlotNeck: return kClassAmulet;
        case kSlotBody: return kClassBodyArmour;
        case kSlotGirdle: return kClassGirdle;
        case kSlotCloak: return kClassCloak;
        case kSlotRightRing: case kSlotLeftRing: return kClassRing;
        case kSlotBracers: return kClassBracers;
        case kSlotGauntlets: return kClassGloves;
        case kSlotBoots: return kClassBoots;
        case kSlotMissileWeapon: return kClassMissileWeapon;
        case kSlotMissiles:
            return BodyPartItems[kSlotMissileWeapon] != nullptr ? static_cast<int32_t>(kClassMissile) : static_cast<int32_t>(kFilterAll);
        case kSlotTool: return kFilterActiveTools;
        default: return kFilterAll;
    }
}

void ShowCurseOf(Item* item) { item->status_known = 1; }

// The colour goes back to 7 after the text, so whatever is written next does not inherit it.
void PutText(int x, int y, const std::string& text, int colour) {
    MoveCursor(x, y);
    if (IsConfigTrue("Colored_Menus")) SetColor(colour);
    WindowPutString(text.c_str(), 0);
    if (IsConfigTrue("Colored_Menus")) SetColor(7);
}

// A curse or blessing shows in colour only once status_known is set; before that the item has the
// plain colour 7 and gives nothing away.
int ItemColourOf(const Item* item) {
    if (item == nullptr || !IsConfigTrue("Nice_Stuff") || !item->status_known ||
        ItemClass(item) == kClassMoney)
        return 7;
    if (item->status == kStatusCursed) return 4;
    if (item->status == kStatusBlessed) return 2;
    return 7;
}

// Body armour takes its turns; false when the change was interrupted.
bool SpendArmourTurns(const Item* armour, const char* start, const char* question, const char* done) {
    // In the wilderness the change costs no turns and prints neither message.
    if (CurrentLevelType() == kLevelTypeWilderness) return true;
    PrintMessage("%s", start);
    // The armour counts as not fully worn while the turns pass. The flag goes back to 1 on both
    // outcomes, so an interrupted change does not leave it off.
    SetArmourFullyWorn(0);
    Player.LastingActivity = 1;
    SpendActivityTurns(ArmourChangeTurns(armour), question);
    Player.LastingActivity = 0;
    SetArmourFullyWorn(1);
    // Must be read before InterruptActivity is cleared on the next line. The end of the game
    // during these turns counts as an interruption as well.
    const bool interrupted = Player.InterruptActivity || Player.ActivityEnded || Player.GameEndCode != kGameGoesOn;
    Player.InterruptActivity = 0;
    if (interrupted) return false;
    PrintMessage("%s", done);
    return true;
}

}  // namespace

void ShowEquipmentList(const char* title) {
    const int cols = ScreenColumns() - 1;
    WindowClear(0);
    const std::string core = FormatString(" %s ", title);
    // Centres the title: on an 80-column screen cols is 79, " Equipment " is 11 wide, so 34 dashes
    // stand before it and 34 more fill the line.
    const int side = std::max(0, (cols - static_cast<int>(core.size())) / 2);
    std::string line(static_cast<size_t>(side), '-');
    line += core;
    line.append(static_cast<size_t>(std::max(0, cols - static_cast<int>(line.size()))), '-');
    PutText(0, 0, line, 7);
    PutText(0, 1,
            FormatString("Carried weight: %d stones; carrying capacity: %d stones.", CarriedWeight(),
                         static_cast<int>(CarryingCapacity())),
            7);
    // Long descriptions switch to the two-letter names, then hide the player's
    // own item names.
    bool shortNames = false;
    bool hidden = false;
    // The first pass measures with long slot names, the second with short ones. With cols 79 a
    // description may have 52 characters at first (79 - 27), then 66 (79 - 13). After hiding the
    // names nothing is measured again; the cut below deals with what is still too long.
    for (int pass = 0; pass < 2; ++pass) {
        bool fits = true;
        for (int slot = 0; slot < kBodyPartCount; ++slot) {
            const Item* item = BodyPartItems[slot];
            if (item == nullptr) continue;
            const int used = (shortNames ? 5 : kNameColumn + 3) + 8;
            if (static_cast<int>(std::string(DescribeItem(item)).size()) + used > cols) fits = false;
        }
        if (fits) break;
        if (!shortNames) {
            shortNames = true;
        } else {
            HidePlayerItemNames();
            hidden = true;
        }
    }
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        const Item* item = BodyPartItems[slot];
        const std::string head = shortNames ? FormatString("%c %s: ", 'A' + slot, BodyPartShortName(slot))
                                            : FormatString("%c %-*s: ", 'A' + slot, kNameColumn - 2,
                                                           BodyPartName(slot));
        PutText(0, 3 + slot, head, 7);
        if (item == nullptr) continue;
        const std::string weight = FormatString("%d", ItemWeight(item));
        std::string text = DescribeItem(item);
        // Room is what remains between the head and the right-aligned weight, less one blank
        // column. A longer description is cut so that it cannot run into the weight.
        const int room = cols - static_cast<int>(head.size()) - static_cast<int>(weight.size()) - 1;
        if (static_cast<int>(text.size()) > room) text.resize(static_cast<size_t>(std::max(room, 0)));
        PutText(static_cast<int>(head.size()), 3 + slot, text, ItemColourOf(item));
        PutText(cols - static_cast<int>(weight.size()), 3 + slot, weight, 7);
    }
    // Hiding is a switch outside this function that affects later descriptions too, so a return
    // added above this line would leave the names hidden.
    if (hidden) ShowPlayerItemNames();
}

// Merging comes first because it can change the entries. The number returned belongs to the merged
// list, so turn it into an item with BackpackItem before the backpack changes again.
int32_t ChooseItemFromBackpack(const char* prompt, int32_t filter) {
    MergeBackpackStacks();
    return ChooseItemFromList(Backpack, prompt, filter);
}

void InitializeBackpackChoosing() { InitializeNiceItemChoosing(Backpack); }

void ChooseSeveralFromBackpack(const char* prompt) { ChooseSeveralItems(Backpack, prompt); }

Item* ChooseWornItem(const char* prompt, int& slot) {
    // Callers must make sure that something is carried; an empty-handed player is a fatal error
    // here, not a cancelled choice.
    if (!CarriesAnyItem()) FatalError("Trying to choose a worn item while carrying nothing.");
    // Only letters of filled slots join the keys, slot 2 as 'C' for example, so the item returned
    // for a slot letter is not null.
    std::string keys = "VZ ";
    for (int s = 0; s < kBodyPartCount; ++s)
        if (BodyPartItems[s] != nullptr) keys += static_cast<char>('A' + s);
    for (;;) {
        ShowEquipmentList(prompt);
        PutText(0, ScreenLines() - 2, "[A-O] choose a worn item  [V] the backpack  [Z] leave", 7);
        RefreshScreen();
        const int key = GetKeyFromSet(keys.c_str());
        if (key == 'Z' || key == ' ') {
            slot = -1;
            return nullptr;
        }
        if (key == 'V') {
            const int32_t n = ChooseItemFromBackpack(prompt, kFilterAll);
            // Cancelling the backpack menu leads back to the equipment list instead of ending the
            // choice.
            if (n < 0) continue;
            slot = kSlotBackpack;
            return BackpackItem(n);
        }
        slot = key - 'A';
        return BodyPartItems[slot];
    }
}

bool TakeOffItemAt(int slot) {
    Item* item = BodyPartItems[slot];
    if (item == nullptr) return false;
    // An uncursed burning torch must be put out first. A cursed one skips the question, as the
    // curse check below refuses it anyway.
    if (IsTorch(item) && item->status != kStatusCursed && item->lit) {
        if (AskYesNo("put out your %s", 0, DescribeItem(item))) {
            item->lit = 0;
        } else {
            PrintMessage("You cannot take off a burning torch.");
            return false;
        }
    }
    // The missile slot is exempt: cursed missiles can be taken off. Elsewhere the attempt reveals
    // the curse to the player.
    if (item->status == kStatusCursed && slot != kSlotMissiles) {
        ShowCurseOf(item);
        PrintYouMessage("cannot remove your %s: it is cursed!", DescribeItem(item));
        return false;
    }
    // A cursed girdle pins the armour beneath it, and its own curse becomes known by the attempt.
    if (slot == kSlotBody && BodyPartItems[kSlotGirdle] != nullptr &&
        BodyPartItems[kSlotGirdle]->status == kStatusCursed) {
        ShowCurseOf(BodyPartItems[kSlotGirdle]);
        PrintYouMessage("cannot take off your %s over a cursed girdle.", DescribeItem(item));
        return false;
    }
    if (slot == kSlotGauntlets) {
        for (int hand : {kSlotRightHand, kSlotLeftHand}) {
            const Item* held = BodyPartItems[hand];
            // A cursed shield does not hold the gloves on; any other cursed item in either hand
            // does.
            if (held != nullptr && held->status == kStatusCursed && ItemClass(held) != kClassShield) {
                PrintYouMessage("cannot take off your gloves while your hand clutches a cursed item.");
                return false;
            }
        }
    }
    if ((slot == kSlotRightRing || slot == kSlotLeftRing) && BodyPartItems[kSlotGauntlets] != nullptr) {
        PrintYouMessage("cannot reach your %s under your %s.", DescribeItem(item),
                        DescribeItem(BodyPartItems[kSlotGauntlets]));
        return false;
    }
    // This stands after the refusals because it spends game turns. When it is interrupted, the
    // armour is still in its slot.
    if (slot == kSlotBody &&
        !SpendArmourTurns(item, "You begin to take off your armour.", "go on taking off the armour",
                          "You have taken off your armour.")) {
        return false;
    }
    // The slot is emptied before the item joins the backpack, so the same item is never held in
    // two places. It must not be used after the merge, which can fold it into another stack.
    RemoveItemAtBodyPart(slot);
    AddItemToBackpack(item);
    MergeBackpackStacks();
    StatusAllDirty = 1;
    return true;
}

bool PutOnItemAt(int slot) {
    if (BackpackIsEmpty()) {
        PrintMessage("Your backpack is empty.");
        return false;
    }
    // These refusals depend on the slot alone, so they come before the menu and the player is not
    // asked to choose in vain.
    if ((slot == kSlotRightRing || slot == kSlotLeftRing) && BodyPartItems[kSlotGauntlets] != nullptr) {
        PrintYouMessage("cannot put on a ring while wearing gloves.");
        return false;
    }
    if (IsHand(slot) && BodyPartItems[OtherHand(slot)] != nullptr &&
        IsTwoHanded(BodyPartItems[OtherHand(slot)])) {
        PrintMessage("Your other hand holds a two-handed weapon.");
        return false;
    }
    const int32_t n = ChooseItemFromBackpack(FormatString("Put what on your %s?", BodyPartName(slot)).c_str(),
                                             SlotFilter(slot));
    if (n < 0) return false;
    // Set before the refusals below, so on the equipment screen a picked item that is then refused
    // still costs the action, while a cancelled menu does not.
    PutOnChoseItem = true;
    Item* chosen = BackpackItem(n);
    const int32_t c = ItemClass(chosen);
    if (chosen->unpaid && IsShopAt(Player.pcx, Player.pcy)) {
        PrintMessage("You have to pay for that first.");
        return false;
    }
    if (slot == kSlotBody && BodyPartItems[kSlotGirdle] != nullptr &&
        BodyPartItems[kSlotGirdle]->status == kStatusCursed) {
        ShowCurseOf(BodyPartItems[kSlotGirdle]);
        PrintYouMessage("cannot put on body armour over a cursed girdle.");
        return false;
    }
    const char* refusal = nullptr;
    if (slot == kSlotTool && !ItemHasProperty(chosen, kPropToolSlot)) refusal = "That is no tool to be used.";
    // The check before the menu covers a two-handed weapon in the other hand; this one covers
    // choosing such a weapon while the other hand holds anything at all.
    if (IsHand(slot) && IsTwoHanded(chosen) && BodyPartItems[OtherHand(slot)] != nullptr)
        refusal = "You need both hands free for that.";
    // Slots bound to one class. The hands and the missile slot have no row and take other classes,
    // and the tool slot is judged by kPropToolSlot above.
    const struct { int slot; int32_t cls; const char* text; } kFits[] = {
        {kSlotHead, kClassHelmet, "That is no helmet."},
        {kSlotNeck, kClassAmulet, "That is no amulet."},
        {kSlotBody, kClassBodyArmour, "That is no body armour."},
        {kSlotGirdle, kClassGirdle, "That is no girdle."},
        {kSlotCloak, kClassCloak, "That is no cloak."},
        {kSlotRightRing, kClassRing, "That is no ring."},
        {kSlotLeftRing, kClassRing, "That is no ring."},
        {kSlotBracers, kClassBracers, "Those are no bracers."},
        {kSlotGauntlets, kClassGloves, "Those are no gloves."},
        {kSlotBoots, kClassBoots, "Those are no boots."},
        {kSlotMissileWeapon, kClassMissileWeapon, "That is no missile weapon."},
    };
    for (const auto& fit : kFits)
        if (fit.slot == slot && c != fit.cls) refusal = fit.text;
    if (refusal != nullptr) {
        PrintMessage("%s", refusal);
        return false;
    }
    // Weapons, shields, torches and pick-axes go into a hand without a question; for other items
    // the player confirms, if the configuration asks for it.
    if (IsHand(slot) && c != kClassOneHanded && c != kClassTwoHanded && c != kClassShield &&
        !IsTorch(chosen) && chosen->id != kItemPickAxe && IsConfigTrue("Check_Item_In_Hand")) {
        if (!AskYesNo("hold %s in your hand", 0, DescribeItemWithArticle(chosen))) return false;
    }
    // Set on the backpack stack before it is copied, so the part that stays behind becomes known
    // together with the part put on.
    if ((IsHand(slot) && (c == kClassOneHanded || c == kClassTwoHanded || c == kClassShield)) ||
        slot == kSlotMissiles || c == kClassHelmet)
        chosen->known = 1;
    if (slot == kSlotGauntlets) {
        for (int hand : {kSlotLeftHand, kSlotRightHand}) {
            Item* held = BodyPartItems[hand];
            if (held != nullptr && held->status == kStatusCursed && ItemClass(held) != kClassShield) {
                ShowCurseOf(held);
                PrintYouMessage("cannot pull gloves over your %s.", DescribeItem(held));
                return false;
            }
        }
    }
    Item* moved = CopyItem(chosen);
    // Missiles, and herbs or bandages in the tool slot, move as a whole stack; otherwise one piece
    // is split off. Of 5 torches put in a hand, 1 moves and 4 stay, while 20 arrows in the missile
    // slot all move.
    const bool wholeStack = (slot == kSlotMissiles) ||
                            (slot == kSlotTool && (IsHerbType(chosen->id) || chosen->id == kItemBandage));
    if (!wholeStack) moved->quantity = 1;
    // The stack may be freed here; only `moved` is used from now on.
    TakeFromBackpackEntry(chosen, moved->quantity);
    // During these turns the armour is in neither the backpack nor the slot and only `moved`
    // refers to it, so an interruption has to hand it back to the backpack.
    if (slot == kSlotBody &&
        !SpendArmourTurns(moved, "You begin to put on your armour.", "go on putting on the armour",
                          "You are wearing your armour now.")) {
        AddItemToBackpack(moved);
        return false;
    }
    // Wearing reveals such an item only in a slot it fits; holding it in a hand, for instance,
    // need not.
    if (ItemHasProperty(moved, kPropKnownWhenWorn) && ItemFitsSlot(moved, slot)) {
        IdentifyItem(moved);
        moved->known = 1;
    }
    PutItemAtBodyPart(slot, moved);
    if (moved->id == kItemEverburningTorch && (IsHand(slot) || slot == kSlotTool))
        PrintMessage("The torch lights up.");
    // The curse takes hold once the item is in its slot, and from then on TakeOffItemAt refuses
    // it, except in the missile slot. Missiles already cursed are skipped and give no message.
    if (ItemHasProperty(moved, kPropEternalCurse) && !(slot == kSlotMissiles && moved->status == kStatusCursed)) {
        moved->status = kStatusCursed;
        PrintMessage("Your %s feels deathly cold.", DescribeItem(moved));
    }
    StatusAllDirty = 1;
    return true;
}

void EquipmentScreen(int allowChanges) {
    // Without changes the slot letters are not accepted, so the code below the backpack branch is
    // not reached.
    const char* keys = allowChanges ? "ABCDEFGHIJKLMNOVZ " : "VZ ";
    bool tookTime = false;
    for (;;) {
        ShowEquipmentList("Equipment");
        PutText(0, ScreenLines() - 2,
                allowChanges ? "[A-O] take off or put on  [V] view the backpack  [Z] leave"
                             : "[V] view the backpack  [Z] leave",
                7);
        RefreshScreen();
        const int key = GetKeyFromSet(keys);
        if (key == 'Z' || key == ' ') break;
        if (key == 'V') {
            // The choice is dropped, since this menu is just for looking.
            ChooseItemFromBackpack("+Backpack", kFilterAll);
            continue;
        }
        const int slot = key - 'A';
        if (BodyPartItems[slot] != nullptr) {
            // Body armour is left out because SpendArmourTurns has already spent its turns. For
            // other slots the attempt counts even when the item stays on.
            if (slot != kSlotBody) tookTime = true;
            TakeOffItemAt(slot);
        } else {
            if (BackpackIsEmpty()) {
                PrintMessage("Your backpack is empty.");
                continue;
            }
            // Cleared before each try, so a pick made earlier in the same visit is not counted for
            // this one.
            PutOnChoseItem = false;
            PutOnItemAt(slot);
            if (slot != kSlotBody && PutOnChoseItem) tookTime = true;
        }
        // The list is redrawn over the message rows: let the player read first.
        if (IsMessagePending()) MorePrompt();
        // Turns spent on armour can end the game, so the loop must not wait for another key.
        if (Player.GameEndCode != kGameGoesOn) break;
    }
    // The whole visit costs one action at most: three swaps of rings and boots still give 1, and
    // just looking gives 0.
    Player.ActionTookTime = tookTime ? 1 : 0;
}

void ShowEquipmentCommand() {
    EquipmentScreen(1);
    RestoreScreenAfterMenu();
    UpdateFieldOfView();
}

}  // namespace varn
