/*
 * Gives a new character the items its race and class begin with, then raises skill in the weapons
 * it holds. GiveStartingKit hands out what depends on race, runs one class kit, and settles curses
 * last. The helpers G, Rnd and N lead to the three public giving functions, which choose a status,
 * create the item and pass it to Place to be worn, packed or deleted. A worn slot belongs to the
 * first item that reaches it, so call order decides what is kept. Race, class and item
 * specialisation must be set beforehand, and GiveStartingWeaponSkills needs the kit already worn.
 */
#include "player/starting_kit.h"

#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_generation.h"
#include "items/items.h"
#include "magic/spells.h"
#include "player/player.h"
#include "player/weapon_skills.h"
#include "core/helpers.h"

namespace varn {

namespace {

// Short slot names keep one race's kit on a line or two. BP is the only one that accepts more than
// one item; in the others Place keeps the first arrival.
constexpr int HD = kSlotHead, NK = kSlotNeck, BD = kSlotBody, GD = kSlotGirdle, CL = kSlotCloak,
              RH = kSlotRightHand, LH = kSlotLeftHand, RR = kSlotRightRing, LR = kSlotLeftRing,
              BR = kSlotBracers, GT = kSlotGauntlets, BT = kSlotBoots, MW = kSlotMissileWeapon,
              MS = kSlotMissiles, TL = kSlotTool, BP = kSlotBackpack;

// Callers count on results from 0 to k - 1: kWeapons[R(3)] indexes a table of three, and R(3) + 1
// means one to three items. A bound of 0 or less yields 0 without drawing.
int R(int k) { return k > 0 ? static_cast<int>(Random(k)) : 0; }
bool Is(int race) { return Player.pcr == race; }

// The bare numbers in the kits are item types. With no slot named the item is packed, so G(0) goes
// to the backpack while G(0, LH) goes to the left hand, if that is still empty.
void G(int32_t type, int slot = BP) { GiveStartingItem(type, slot); }
void Rnd(int32_t itemClass, int slot = BP) { GiveRandomStartingItem(itemClass, slot); }
// The count comes first here but last in GiveStartingItems; both are integers, so a swapped pair
// still compiles. No kit names a slot with N: in a worn slot the first copy would stay and Place
// would delete the others.
void N(int n, int32_t type, int slot = BP) { GiveStartingItems(type, slot, n); }
// A random book, without the books of sayings and the treatises.
void RndChoice(int32_t itemClass) {
    // The flag is shared and goes back to 0, not to its earlier value. Called inside WizardKit,
    // which holds it at 1 throughout, this would end the exclusion too early for the items that
    // follow.
    StartingKitExclusions = 1;
    Rnd(itemClass);
    StartingKitExclusions = 0;
}

// The tests run in order: a paladin's item is blessed whatever its type, a priest's only when it
// is water, and otherwise the status is rolled. Only GiveStartingItem asks here; bundles and
// random items settle their status themselves, and Place may still replace it.
int32_t StatusFor(int32_t type) {
    if (Player.pcc == kPaladin) return kStatusBlessed;
    if (Player.pcc == kPriest && type == kItemPotionOfWater) return kStatusBlessed;
    return RollItemStatus();
}

// A slot that is taken keeps its item: the second weapon some class and race
// pairs would be given for the same hand is not handed out.
void Place(Item* item, int slot) {
    // The kit's items of one kind come from one batch: told apart by a
    // blessing nobody knows of, two stacks of them would never merge.
    int heldIn = -1;
    // Must happen before the item is packed, since stacks merge only when their status agrees. The
    // status chosen by the caller is lost when a sibling is found, so later copies of a bundle
    // follow the one already held, whatever they rolled themselves.
    if (const Item* sibling = FindBestWornItemOfType(item->id, heldIn)) item->status = sibling->status;
    item->rusty = 0;
    item->broken = 0;
    // No wand starts out empty: 0 charges become 1, while a wand created with more keeps what it
    // has.
    if (ItemClass(item) == kClassWand && item->charges < 1) item->charges = 1;
    bool own = true;
    if (slot == BP) {
        // After a zero return the item is not touched again, so the identifying step at the end is
        // skipped for it.
        own = AddItemToBackpack(item) != 0;
    } else if (slot >= 0 && slot < kBodyPartCount && ItemAtBodyPart(slot) == nullptr) {
        // Reached only for an empty slot from 0 to kBodyPartCount - 1. The range is tested before
        // the slot is looked up, and the backpack has been dealt with above.
        PutItemAtBodyPart(slot, item);
    } else {
        // The slot is taken or out of range, so the new item is destroyed. The return has to
        // follow, because the last line of the function reads item->known.
        DeleteItem(item);
        return;
    }
    if (own && item->known) IdentifyItem(item);
}

// Boots for the classes whose Gnomes wear gnomish boots and Hurthlings none.
void RaceBoots(int32_t others) {
    if (Is(kGnome)) {
        G(41, BT);
    } else if (!Is(kHurthling)) {
        G(others, BT);
    }
}

// The closing random pair of the mind and spell casters.
void CasterTriple() {
    // Each draw leaves one class out: 0 gives no wand, 1 no scroll, 2 no potion. WizardKit has its
    // own variant, whose last case gives a book where this one gives a wand.
    switch (R(3)) {
        case 0: Rnd(kClassScroll); Rnd(kClassPotion); break;
        case 1: Rnd(kClassPotion); Rnd(kClassWand); break;
        default: Rnd(kClassWand); Rnd(kClassScroll); break;
    }
}

// A troll falls to the default and receives nothing here; his body armour and right-hand item were
// already given by GiveStartingKit. The same holds in RangerKit.
void FighterKit() {
    switch (Player.pcr) {
        case kHuman: G(12, BD); G(17, LH); G(20, RH); G(27, BT); G(39, CL); break;
        case kHighElf: case kGrayElf: G(35, BD); G(16, LH); G(4, RH); G(49); G(40, BT); G(39, CL); break;
        case kDarkElf: G(35, BD); G(16, LH); G(2, RH); G(0); G(33, MW); G(34, MS); N(3, 34); G(40, BT); break;
        case kDwarf: G(12, BD); G(16, LH); G(5, RH); G(26, HD); G(27, BT); G(31, GT); break;
        case kGnome: G(10, BD); G(28, HD); G(41, BT); G(3, RH); G(16, LH); G(38, CL); break;
        case kHurthling:
            G(10, BD); G(16, LH); G(2, RH); G(28, HD);
            // One draw settles both slots, so type 50 always comes with 51 and type 52 with 53.
            // Two separate draws could mix the pairs.
            if (R(2) == 0) { G(50, MW); G(51, MS); } else { G(52, MW); G(53, MS); }
            break;
        case kOrc:
            G(43, BD); G(22); G(27, BT);
            switch (R(3)) {
                case 0: G(5, RH); G(17, LH); break;
                case 1: G(20, RH); G(17, LH); break;
                default: G(60, RH); G(0); G(0); G(54, HD); break;
            }
            break;
        case kDrakeling: G(11, BD); G(36, RH); G(17, LH); N(2, 22); break;
        default: break;
    }
}

// Single items are blessed through StatusFor and random ones by the same class test in
// GiveRandomStartingItem. Bundles from N are rolled instead, so a high elf's one to three items of
// type 56 may come out otherwise.
void PaladinKit() {
    G(91);
    switch (Player.pcr) {
        case kHuman: G(12, BD); G(54, HD); G(4, RH); G(17, LH); G(31, GT); G(40, BT); G(55); G(7); break;
        case kTroll: Rnd(kClassOneHanded); Rnd(kClassFood); break;
        case kHighElf: case kGrayElf: G(35, BD); G(4, RH); G(0, LH); G(54, HD); G(40, BT); N(R(3) + 1, 56); break;
        case kDarkElf: G(35, BD); G(2, RH); G(2, LH); G(33, MW); G(34, MS); N(R(3) + 1, 0); G(57); G(40, BT); break;
        case kDwarf:
            G(13, BD); G(26, HD); G(31, GT); G(58, BT);
            if (R(2) != 0) { G(5, RH); } else { G(42, RH); G(17, LH); }
            break;
        case kGnome: case kHurthling:
            G(12, BD); G(28, HD); G(2, RH); G(16, LH); Rnd(kClassPotion);
            if (Is(kGnome)) G(41, BT);
            break;
        case kOrc: G(12, BD); G(60, RH); G(59, LH); G(54, HD); G(58, BT); G(31, GT); break;
        case kDrakeling: G(11, BD); G(36, RH); G(17, LH); G(54, HD); for (int i = 0; i < 3; ++i) Rnd(kClassOneHanded); break;
        default: break;
    }
}

void RangerKit() {
    switch (Player.pcr) {
        case kHuman: G(4, RH); G(3, LH); G(10, BD); G(30, BT); G(50, MW); G(51, MS); break;
        case kHighElf: case kGrayElf: G(35, BD); G(2, RH); G(0, LH); G(39, CL); G(50, MW); G(51, MS); G(30, BT); break;
        case kDarkElf: G(35, BD); G(36, RH); G(36, LH); G(39, CL); G(30, BT); break;
        case kDwarf: G(10, BD); G(30, BT); G(28, HD); G(5, RH); G(1, LH); G(67, MW); G(68, MS); break;
        case kGnome: G(10, BD); G(41, BT); G(28, HD); G(3, RH); G(0, LH); G(50, MW); G(51, MS); break;
        case kHurthling: G(10, BD); G(39, CL); G(2, RH); G(0, LH); G(50, MW); G(51, MS); N(R(3) + 1, 51); break;
        case kOrc: G(43, BD); G(58, BT); G(66, GT); G(28, HD); G(5, RH); G(1, LH); G(67, MW); G(68, MS); break;
        // R(4) + R(3) + 1 packs one to six more of type 69 besides the one in the missile slot.
        // Adding two draws makes the middle counts likelier than 1 or 6.
        case kDrakeling: G(9, BD); G(14, BR); G(44, LR); G(36, RH); G(2, LH); G(69, MS); N(R(4) + R(3) + 1, 69); break;
        default: break;
    }
}

void ThiefKit() {
    G(23);
    switch (Player.pcr) {
        case kDarkElf: G(9, BD); G(39, CL); G(14, BR); G(30, BT); G(32, GT); G(2, RH); G(0, LH); G(33, MW); G(34, MS); G(34); break;
        case kOrc: G(43, BD); G(28, HD); G(30, BT); G(1, RH); G(0); break;
        case kDrakeling: G(9, BD); G(14, BR); G(39, CL); G(36, RH); G(0); G(69, MS); break;
        // This empty case is needed: the default below hands out a real kit, which a troll would
        // otherwise receive on top of his racial items.
        case kTroll: break;
        default:
            G(10, BD); G(28, HD); G(32, GT);
            RaceBoots(30);
            G(Is(kDwarf) ? 3 : 2, RH);
            N(R(3) + 1, 0);
            break;
    }
}

void AssassinKit() {
    // R(3) + 2 gives two to four of type 63, and R(4) + 6 gives six to nine of type 0. These go to
    // the backpack; the race cases below fill the hands.
    G(75, CL); N(R(3) + 2, 63); N(R(4) + 6, 0); G(32, GT); G(79, HD);
    if (Is(kGnome)) {
        G(41, BT);
    } else if (!Is(kHurthling)) {
        G(40, BT);
    }
    if (Is(kHurthling)) G(107);
    switch (Player.pcr) {
        case kHuman: G(4, RH); G(10, BD); G(0, LH); break;
        case kHighElf: case kGrayElf: case kDarkElf: G(35, BD); G(2, RH); G(2, LH); break;
        case kDwarf: G(3, RH); G(16, LH); G(43, BD); break;
        case kGnome: case kHurthling: G(10, BD); G(2, RH); G(0, LH); break;
        case kOrc: G(43, BD); G(5, RH); G(17, LH); break;
        case kDrakeling: G(9, BD); G(15, BR); G(36, RH); G(0, LH); G(69, MS); break;
        default: break;
    }
}

void WizardKit() {
    // Stays at 1 until the end of the kit, so every random item drawn here falls under it. An
    // early return added in between would leave it switched on for later draws.
    StartingKitExclusions = 1;
    G(8, BD);
    G(R(2) == 0 ? 6 : 0);
    if (Is(kGnome)) {
        G(41, BT);
    } else if (!Is(kHurthling)) {
        G(R(2) != 0 ? 40 : 80, BT);
    }
    Rnd(kClassRing); Rnd(kClassRing); Rnd(kClassPotion); Rnd(kClassPotion); Rnd(kClassWand);
    Rnd(kClassScroll); G(37); Rnd(kClassBook); Rnd(kClassBook);
    switch (R(3)) {
        case 0: Rnd(kClassScroll); Rnd(kClassPotion); break;
        case 1: Rnd(kClassPotion); Rnd(kClassWand); break;
        default: Rnd(kClassBook); Rnd(kClassScroll); break;
    }
    StartingKitExclusions = 0;
}

void PriestKit() {
    // Two to four potions of water, which the priest test in GiveStartingItems makes blessed
    // rather than rolled.
    G(91); N(R(3) + 2, kItemPotionOfWater); RndChoice(kClassBook); Rnd(kClassScroll); G(61);
    if (Is(kTroll) || Is(kDwarf) || Is(kOrc)) {
        // Drawn before the race switch, so for dwarves and orcs this weapon claims the right hand
        // and the one named in their case is deleted by Place. A troll already holds type 24 from
        // GiveStartingKit, so for him it is this weapon that goes.
        static const int32_t kWeapons[3] = {7, 92, 1};
        G(kWeapons[R(3)], RH);
    }
    switch (Player.pcr) {
        case kHuman:
            if (R(2) != 0) {
                G(8, BD); G(16, LH); G(80, BT); Rnd(kClassScroll); Rnd(kClassScroll);
                Rnd(kClassPotion); Rnd(kClassPotion); RndChoice(kClassBook); N(3, 21);
            } else {
                G(12, BD); G(17, LH); G(40, BT); G(39, CL);
            }
            break;
        case kHighElf: case kGrayElf:
            G(35, BD); G(76, MW); G(51, MS); G(40, BT); G(75, CL); Rnd(kClassScroll);
            RndChoice(kClassBook); Rnd(kClassInstrument);
            break;
        case kDarkElf:
            G(35, BD); G(75, CL); G(79, HD); G(40, BT); G(0, LH); RndChoice(kClassBook);
            RndChoice(kClassBook); N(R(2) + 1, 63);
            break;
        case kDwarf:
            G(R(2) != 0 ? 42 : 5, RH); G(12, BD); G(27, BT); G(54, HD); Rnd(kClassPotion);
            Rnd(kClassPotion); G(17, LH);
            break;
        case kGnome: G(10, BD); G(28, HD); G(41, BT); G(16, LH); RndChoice(kClassBook); Rnd(kClassScroll); break;
        case kHurthling: G(9, BD); G(97, HD); G(75, CL); G(16, LH); Rnd(kClassPotion); Rnd(kClassInstrument); G(49); break;
        case kOrc: G(12, BD); G(60, RH); G(59, LH); G(75, CL); G(27, BT); break;
        case kDrakeling: G(15, BR); G(9, BD); G(36, LH); Rnd(kClassScroll); Rnd(kClassScroll); break;
        default: break;
    }
}

void BardKit() {
    Rnd(kClassInstrument); Rnd(kClassInstrument); G(172);
    // These two draws are independent, so a bard ends with two, three or four random instruments
    // besides type 172.
    if (R(3) == 0) Rnd(kClassInstrument);
    if (R(6) == 0) Rnd(kClassInstrument);
    if (!Is(kTroll)) {
        if (Is(kGnome)) {
            G(41, BT);
        } else if (!Is(kHurthling)) {
            G(R(3) != 0 ? 40 : 80, BT);
        }
        G(9, BD);
        if (R(2) == 0) G(28, HD);
        G(0); G(37);
    }
    switch (Player.pcr) {
        case kHuman: case kHighElf: case kGrayElf: G(4, RH); break;
        case kDarkElf: G(2, RH); G(0, LH); break;
        case kDwarf: G(3, RH); break;
        case kGnome: case kHurthling: G(2, RH); break;
        case kOrc: G(5, RH); break;
        case kDrakeling: G(69, MS); G(36, RH); break;
        default: break;
    }
}

void HealerKit() {
    // R(3) + R(2) + 2 gives two to five of type 49, and 2d4 + 3 gives five to eleven of type 561.
    N(R(3) + R(2) + 2, 49); N(RollDice("2d4") + 3, 561); G(62); G(65, TL);
    switch (Player.pcr) {
        case kHuman: G(9, BD); G(39, CL); G(30, BT); break;
        case kHighElf: case kGrayElf: G(14, BR); G(9, BD); N(R(3) + 1, 61); G(30, BT); break;
        case kDarkElf: G(33, MW); G(34, MS); N(R(2) + 1, 34); N(R(3) + 1, 63); G(39, CL); G(9, BD); G(30, BT); break;
        case kDwarf: G(10, BD); G(42, RH); G(27, BT); N(R(2) + 1, 61); break;
        case kGnome: G(9, BD); G(39, CL); G(41, BT); N(R(3) + R(2) + 1, 64); break;
        case kHurthling: N(R(2) + R(4) + 1, 61); G(9, BD); G(39, CL); break;
        case kOrc: G(27, BT); G(66, GT); G(9, BD); G(1, RH); N(R(3) + 1, 63); break;
        case kDrakeling: G(9, BD); G(14, BR); G(39, CL); N(R(2) + 1, 61); G(80, BT); break;
        default: break;
    }
}

void WeaponsmithKit() {
    G(46, LR); G(72);
    switch (Player.pcr) {
        case kHuman: G(71, BD); G(27, BT); G(70, RH); N(R(4) + 2, 73); break;
        // The left hand is used because GiveStartingKit treats this pair specially: it packs type
        // 24 for a troll weaponsmith instead of putting it in his right hand.
        case kTroll: G(70, LH); N(R(12) + 2, 73); break;
        case kHighElf: case kGrayElf: case kDarkElf: G(35, BD); G(40, BT); G(4, RH); G(42, LH); N(R(3) + 2, 73); break;
        case kDwarf:
            G(71, BD); G(42, RH); G(42, LH);
            // With even draws nine dwarves in ten get one to eight of type 73, and the tenth gets
            // a single type 74 instead.
            if (R(10) < 9) { N(R(8) + 1, 73); } else { G(74); }
            G(27, BT);
            break;
        case kGnome: G(71, BD); G(42, RH); G(16, LH); G(41, BT); G(28, HD); N(R(5) + 1, 73); break;
        case kHurthling: G(71, BD); G(28, HD); G(42, RH); N(R(2) + 1, 73); break;
        case kOrc: G(43, BD); G(27, BT); G(42, RH); G(31, GT); N(R(3) + 1, 73); break;
        case kDrakeling: G(9, BD); G(36, RH); G(42, LH); G(69, MS); N(R(4) + 1, 73); break;
        default: break;
    }
}

void ArcherKit() {
    switch (Player.pcr) {
        case kHuman: case kHighElf: case kGrayElf:
            if (Is(kHuman)) { G(10, BD); G(28, HD); G(55); } else { G(35, BD); }
            G(40, BT); G(32, GT); G(76, MW); G(51, MS); N(3, 51); G(0, RH); G(468);
            break;
        // One goes in the missile slot and one to eleven more in the backpack, since each R(6)
        // adds 0 to 5.
        case kTroll: G(78, MS); N(R(6) + R(6) + 1, 78); break;
        case kDarkElf: G(35, BD); G(33, MW); G(34, MS); N(R(4) + 1, 34); G(40, BT); G(2, RH); G(39, CL); G(468); break;
        case kDwarf: G(12, BD); G(27, BT); G(77, MW); G(68, MS); N(3, 68); G(3, RH); G(39, CL); G(468); break;
        case kGnome: G(10, BD); G(41, BT); G(67, MW); G(68, MS); N(2, 68); G(0, RH); G(39, CL); G(468); break;
        case kHurthling: G(39, CL); G(9, BD); G(32, GT); G(52, MW); G(53, MS); N(3, 53); G(0, RH); break;
        case kOrc: G(43, BD); G(27, BT); G(67, MW); G(68, MS); G(68); G(1, RH); G(468); break;
        case kDrakeling: G(9, BD); G(69, MS); N(R(6) + 2, 69); G(2, RH); break;
        default: break;
    }
}

// Draws the bound afresh before every item, as a haggler stocks up.
void MerchantStock(int32_t itemClass, int boundRange, int boundBase) {
    // Because the bound changes at each test, small stocks are likelier than with a single draw.
    // For rings (range 3, base 6) the loop cannot stop before 6. At 6 it stops if the draw is 0,
    // at 7 if it is 0 or 1, and at 8 it must. With even draws that makes six rings 3 times in 9,
    // seven 4 times and eight twice.
    for (int count = 0; count < R(boundRange) + boundBase; ++count) Rnd(itemClass);
}

void MerchantKit() {
    // Adds to the single type 37 from GiveStartingKit, and the race cases may add more: a human
    // ends with 6, a dwarf with 1 + 5 + 20 = 26.
    N(5, 37);
    if (!Is(kGnome) && !Is(kHurthling) && !Is(kDrakeling)) G(40, BT);
    // The same field makes StartsIdentified return true for that class, so the stock is created
    // identified. A specialisation outside these four brings no extra stock.
    switch (Player.ItemSpecialisation) {
        case kClassRing: MerchantStock(kClassRing, 3, 6); break;
        case kClassWand: MerchantStock(kClassWand, 3, 4); break;
        case kClassPotion: MerchantStock(kClassPotion, 4, 10); break;
        case kClassScroll: MerchantStock(kClassScroll, 6, 10); break;
        default: break;
    }
    switch (Player.pcr) {
        case kHuman: G(9, BD); G(1, RH); Rnd(kClassRing, RR); Rnd(kClassRing, LR); break;
        case kHighElf: case kGrayElf: G(9, BD); N(10, 37); Rnd(kClassRing, LR); G(2, RH); break;
        case kDarkElf: G(9, BD); G(0); G(0); N(3, 37); G(33, MW); G(34, MS); G(34); break;
        case kDwarf: G(12, BD); G(42, RH); N(20, 37); break;
        case kGnome: G(10, BD); G(2, RH); G(28, HD); G(41, BT); N(5, 37); break;
        case kHurthling: G(9, BD); G(28, HD); G(1, RH); N(3, 37); break;
        case kOrc: G(43, BD); G(20, RH); G(0, LH); G(1); G(0); N(1, 37); break;
        case kDrakeling: G(9, BD); G(14, BR); G(2, RH); N(2, 37); break;
        default: break;
    }
}

void FarmerKit() {
    G(79, HD); N(R(4) + 3, 534); N(R(4) + 8, 535); G(468);
    if (!Is(kTroll)) {
        G(9, BD);
        RaceBoots(80);
        G(Is(kGnome) || Is(kHurthling) ? 455 : 456, RH);
    }
    // Hurthlings are left out because GiveStartingKit has already given them one of this type.
    if (!Is(kHurthling)) G(463);
    // Three to six, rolled once before the switch. The roll is made for gnomes too, though their
    // count comes from 5d4, five to twenty.
    const int plenty = RollDice("3d2");
    switch (Player.pcr) {
        case kHuman: N(plenty, 21); break;
        case kTroll: G(29, BD); N(plenty, 444); break;
        case kHighElf: case kGrayElf: N(plenty, 56); break;
        case kDarkElf: N(plenty, 57); break;
        case kDwarf: N(plenty, 457); break;
        case kGnome: N(RollDice("5d4"), 420); break;
        case kHurthling: N(plenty, 240); break;
        default: N(plenty, 458); break;
    }
}

void MindcrafterKit() {
    // A troll already wears type 25 from GiveStartingKit, so type 8 would only be created and
    // deleted again.
    if (!Is(kTroll)) G(8, BD);
    G(6);
    RaceBoots(80);
    Rnd(kClassRing); G(341); Rnd(kClassPotion); Rnd(kClassPotion); Rnd(kClassWand);
    Rnd(kClassScroll); G(37);
    CasterTriple();
}

void BarbarianKit() {
    switch (Player.pcr) {
        case kHuman: G(29, BD); G(190, RH); G(40, BT); G(0); N(2, 21); G(459, NK); break;
        case kTroll: N(RollDice("4d4"), 53); break;
        case kHighElf: case kGrayElf:
            // Either weapon is followed by type 51 in the missile slot, so that item does not
            // depend on the draw.
            G(75, CL); G(10, BD); G(40, BT); G(4, RH); G(R(2) != 0 ? 76 : 50, MW); G(51, MS);
            N(R(2) + 2, 458);
            break;
        case kDarkElf: G(75, CL); G(79, HD); G(9, BD); G(2, RH); G(2, LH); G(461, MS); G(30, BT); G(57); N(R(4) + 2, 63); break;
        case kDwarf:
            G(25, BD); G(460, HD); G(40, BT); G(5, RH); N(RollDice("2d2"), 78); N(R(2) + 1, 21);
            N(RollDice("5d2"), 64);
            break;
        case kGnome: G(79, HD); G(29, BD); G(30, BT); G(60, RH); G(52, MW); G(53, MS); N(R(3) + 3, 53); break;
        case kHurthling: G(29, BD); G(1, RH); G(50, MW); G(51, MS); N(R(3) + 3, 51); break;
        case kOrc: G(431, HD); G(43, BD); G(368, RH); G(27, BT); G(53, MS); break;
        case kDrakeling: G(462, RH); G(78, MS); break;
        default: break;
    }
}

void DruidKit() {
    G(55); G(421); G(474); Rnd(kClassPotion); Rnd(kClassPotion); G(88);
    switch (Player.pcr) {
        case kHuman: G(10, BD); G(39, CL); G(R(2) != 0 ? 6 : 324, RH); G(88); G(80, BT); break;
        // Only head and cloak are filled, since a troll druid comes here with body and right hand
        // already taken.
        case kTroll: G(79, HD); G(39, CL); break;
        case kHighElf: case kGrayElf: case kDarkElf: G(79, HD); G(10, BD); G(39, CL); G(36, RH); G(40, BT); break;
        case kDwarf: G(27, BT); G(75, CL); G(43, BD); G(475, RH); break;
        case kGnome: G(75, CL); G(10, BD); G(1, RH); break;
        case kHurthling: G(28, HD); G(10, BD); G(112, GD); G(75, CL); G(1, RH); break;
        case kOrc: G(6, RH); G(75, CL); G(43, BD); G(27, BT); G(112, GD); break;
        case kDrakeling: G(14, BR); G(8, BD); G(75, CL); G(R(2) != 0 ? 36 : 6, RH); G(112, GD); break;
        default: break;
    }
}

void CasterBoots() {
    // The draw between types 40 and 80 is made only for races that can receive either one; gnomes
    // have fixed boots and hurthlings none.
    if (Is(kGnome)) {
        G(41, BT);
    } else if (!Is(kHurthling)) {
        G(R(2) != 0 ? 40 : 80, BT);
    }
}

void NecromancerKit() {
    // Trolls of this class get no type 25 from GiveStartingKit, so the body slot is still free and
    // this item is worn by every race.
    G(469, BD);
    G(R(2) == 0 ? 471 : 470);
    CasterBoots();
    Rnd(kClassRing);
    for (int i = 0; i < 4; ++i) Rnd(kClassPotion);
    Rnd(kClassScroll); G(37); Rnd(kClassBook);
    CasterTriple();
}

void ElementalistKit() {
    // Unlike the other kits, this one grants spells as well as items, so running it has an effect
    // beyond the inventory.
    GrantElementalistSpells();
    G(8, BD);
    G(R(2) == 0 ? 6 : 0);
    CasterBoots();
    G(46); Rnd(kClassRing); Rnd(kClassPotion); Rnd(kClassPotion); Rnd(kClassWand); Rnd(kClassWand);
    Rnd(kClassScroll); G(37);
    CasterTriple();
}

void BeastfighterKit() {
    // The two races left out are covered elsewhere: a dark elf gets type 465 in the switch below,
    // and a troll already wears type 25.
    if (!Is(kDarkElf) && !Is(kTroll)) G(29, BD);
    N(R(4) + 5, 464); N(R(4) + 1, 55); N(R(3) + 1, 421);
    switch (Player.pcr) {
        case kHuman: G(40, BT); break;
        case kHighElf: case kGrayElf: G(40, BT); G(28, HD); break;
        case kDarkElf: G(465, BD); G(40, BT); break;
        case kDwarf: case kOrc: G(27, BT); break;
        case kGnome: G(41, BT); break;
        default: break;
    }
}

}  // namespace

// The specialisation is tested first and overrides the list, so a ring specialist's rings start
// identified although rings are listed as unknown. Potions depend on the class: known to a healer,
// unknown to others without that specialisation. A class not listed starts identified.
bool StartsIdentified(int32_t itemClass) {
    if (itemClass == Player.ItemSpecialisation) return true;
    switch (itemClass) {
        case kClassGloves: case kClassCloak: case kClassBoots: case kClassAmulet: case kClassTool:
        case kClassRing: case kClassWand: case kClassScroll:
            return false;
        case kClassPotion: return Player.pcc == kHealer;
        default: return true;
    }
}

// The two named types start identified even if the rule for their item class says otherwise.
bool TypeStartsIdentified(int32_t type) {
    return StartsIdentified(TypeClass(type)) || type == kItemSpellBook || type == kItemBoomerang;
}

void GiveStartingItem(int32_t type, int slot) {
    Item* item = CreateItemKnown(type, TypeStartsIdentified(type) ? 1 : 0, Player.pcc == kPriest ? 1 : 0,
                                 StatusFor(type));
    Place(item, slot);
}

void GiveRandomStartingItem(int32_t itemClass, int slot) {
    // StatusFor needs a type, and the type is not known until the item has been created, so only
    // the paladin's rule is applied here. A priest's random potion is rolled like any other.
    const int32_t status = Player.pcc == kPaladin ? kStatusBlessed : RollItemStatus();
    Item* item = CreateRandomItemOfClass(itemClass, StartsIdentified(itemClass) ? 1 : 0,
                                         Player.pcc == kPriest ? 1 : 0, status);
    Place(item, slot);
}

void GiveStartingItems(int32_t type, int slot, int n) {
    // Copies are created and placed one at a time, so Place can match each to those already held.
    // A count of 0 or less creates nothing.
    for (int i = 0; i < n; ++i) {
        const int32_t status = Player.pcc == kPriest && type == kItemPotionOfWater ? kStatusBlessed
                                                                                  : RollItemStatus();
        Item* item = CreateItemKnown(type, TypeStartsIdentified(type) ? 1 : 0,
                                     Player.pcc == kPriest ? 1 : 0, status);
        Place(item, slot);
    }
}

void GiveStartingKit() {
    // Stays in force until AllowArtifacts on the last line, so a return added anywhere between
    // would leave artifacts forbidden.
    ForbidArtifacts();
    const int race = Player.pcr;
    const int cls = Player.pcc;
    // Humans, gnomes and hurthlings qualify in any class, other races only as wizard or bard, and
    // dark elves not at all. The 2d2 roll gives two to four of type 283.
    if (race == kHuman || race == kGnome || race == kHurthling ||
        ((cls == kWizard || cls == kBard) && race != kDarkElf)) {
        N(RollDice("2d2"), 283);
        G(284);
        G(285);
    }
    // Given before the class kits, so these items win the body and right-hand slots. The three
    // classes left out wear the body item of their own kit instead, and a farmer skips only type
    // 25 because FarmerKit gives him type 29.
    if (race == kTroll && cls != kWizard && cls != kNecromancer && cls != kElementalist) {
        if (cls != kFarmer) G(25, BD);
        G(24, cls == kWeaponsmith ? BP : RH);
        G(21);
        G(22);
    }
    if (race == kTroll && cls == kNecromancer) G(473, RH);
    if (race == kHurthling) {
        Rnd(kClassRing, RR);
        G(21);
        G(463);
    }
    // The draw is made only for hurthlings. One in four, with even draws, gets type 56; the others
    // reach the last branch and so hold a second type 21 beside the one given above.
    if (race == kGrayElf || (race == kHurthling && R(4) == 0)) {
        G(56);
    } else if (race == kDarkElf) {
        G(57);
    } else {
        G(21);
    }
    if (cls != kMonk) G(37);
    switch (cls) {
        case kFighter: FighterKit(); break;
        case kPaladin: PaladinKit(); break;
        case kRanger: RangerKit(); break;
        case kThief: ThiefKit(); break;
        case kAssassin: AssassinKit(); break;
        case kWizard: WizardKit(); break;
        case kPriest: PriestKit(); break;
        case kBard: BardKit(); break;
        case kMonk:
            // A troll monk keeps just the racial items, as his body slot is already filled.
            if (race != kTroll) {
                G(8, BD);
                if (race != kHurthling) G(80, BT);
                G(6);
            }
            break;
        case kHealer: HealerKit(); break;
        case kWeaponsmith: WeaponsmithKit(); break;
        case kArcher: ArcherKit(); break;
        case kMerchant: MerchantKit(); break;
        case kFarmer: FarmerKit(); break;
        case kMindcrafter: MindcrafterKit(); break;
        case kBarbarian: BarbarianKit(); break;
        case kDruid: DruidKit(); break;
        case kNecromancer: NecromancerKit(); break;
        case kElementalist: ElementalistKit(); break;
        case kBeastfighter: BeastfighterKit(); break;
        default: break;
    }
    // Has to wait until everything has been handed out, since the kits' status rolls are done by
    // then, and has to precede the hurthling's ring below, which is meant to stay cursed.
    UncurseCarriedItems();
    for (int slot = 0; slot < kBodyPartCount; ++slot) {
        Item* item = ItemAtBodyPart(slot);
        // Checked once the worn set is final. Only the known flag is set here, whereas Place also
        // calls IdentifyItem for items created as known.
        if (item != nullptr && ItemHasProperty(item, kPropKnownWhenWorn)) item->known = 1;
    }
    // The ring was put there before the class kit ran, so no later item could displace it. Cursing
    // it any earlier would be undone by UncurseCarriedItems.
    if (race == kHurthling && ItemAtBodyPart(RR) != nullptr) ItemAtBodyPart(RR)->status = kStatusCursed;
    AllowArtifacts();
}

void GiveStartingWeaponSkills() {
    if (Player.pcc != kMonk) {
        // Only what is worn counts, not what is packed. A troll weaponsmith has type 24 in the
        // backpack and type 70 in the left hand, so he gains one level from the left hand and
        // nothing for the right.
        const struct { int slot; int levels; } kRaises[] = {{RH, 2}, {LH, 1}, {MW, 1}, {MS, 1}};
        for (const auto& r : kRaises)
            if (ItemAtBodyPart(r.slot) != nullptr) RaiseWeaponSkill(WeaponSkillAtBodyPart(r.slot), r.levels);
        if (Player.pcc == kAssassin) {
            // These levels come on top of those for the worn weapons and do not depend on what the
            // assassin holds.
            RaiseWeaponSkill(1, 4);
            RaiseWeaponSkill(14, 4);
        }
    }
    // Outside the monk test on purpose of the rule: a hurthling monk gets these four levels even
    // though the raises above are skipped for him.
    if (Player.pcr == kHurthling) RaiseWeaponSkill(15, 4);
}

}  // namespace varn
