/*
 * Takes a dip from the menus to its result. The command lifts the dipped part out of the hero's
 * belongings, splits one potion off its stack, and either lets a chaos item spoil that potion or
 * hands both to the effect switch. The switch picks a function by the potion's id, and its answer
 * decides who owns the part afterwards: 1 means the command deletes it, 0 means it goes back where
 * it came from. Effects that replace an item make a new object and answer 1; the others change the
 * dipped part in place.
 */
#include "magic/dipping.h"

#include <algorithm>
#include <vector>

#include "core/helpers.h"
#include "core/print.h"
#include "core/source.h"
#include "core/status_flags.h"
#include "dungeon/level_map.h"
#include "dungeon/rooms.h"
#include "dungeon/visibility.h"
#include "items/descriptions.h"
#include "items/equipment.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_decay.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "magic/bolts.h"
#include "monsters/monster_damage.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_placement.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/weapon_skills.h"
#include "world/shops.h"

namespace varn {

namespace {

// Draws for a random item type that fits: enough that a fitting one is all
// but certain, and never endless.
constexpr int kTypeDraws = 1000;

// The scythe is matched by its id, other items by their property. DipItem turns such an item aside
// before DipEffect, unless the potion is an artifact.
bool IsChaosItem(const Item* item) { return item->id == kItemChaosScythe || ItemHasProperty(item, kPropChaos); }

bool IsImmuneToWater(const Item* item) { return ItemHasProperty2(item, kProp2Rustproof); }

// The protection flag is left out here on purpose of the callers: plain water tests it separately,
// while cursed anti-rust oil does not and so rusts a protected item too.
bool CanRust(const Item* item) {
    return MaterialCanRust(ItemTypes[item->id].material) && !item->rusty && !IsArtifact(item) && !IsImmuneToWater(item);
}

// How many of the stack go into the potion together: light missiles by the
// handful, small blades by the few, anything else by its weight.
int32_t DipCount(const Item* item) {
    // The count is a weight budget divided by the weight of one piece. A missile of weight 4 gives
    // 80 / 4 = 20 pieces, a dagger of weight 10 gives 40 / 10 = 4, another item of weight 5 gives
    // 19 / 5 = 3.
    const int32_t type = item->id;
    // Relies on the ids from Strength to Mana being one unbroken run; a kind put between them
    // would be dipped singly too.
    if (type == kItemPotionOfGainAttributes || (type >= kItemPotionOfStrength && type <= kItemPotionOfMana)) return 1;
    // A weightless item counts as weight 1, which keeps the division below from dividing by zero.
    const int32_t weight = std::max(1, ItemTypes[type].weight);
    const int32_t skill = ItemTypes[type].weapon_skill;
    int32_t budget = 19;
    if (ItemClass(item) == kClassMissile && ItemTypes[type].weight <= 4) {
        budget = 80;
    } else if (ItemClassWeaponsMerged(item) == kClassWeapon &&
               (skill == kWeaponSkillDaggers || skill == kWeaponSkillThrownDaggers || skill == kWeaponSkillBoomerangs)) {
        budget = 40;
    }
    // From weight 20 up the plain budget gives 19 / 20 = 0, so the result is raised to one piece.
    // It never asks for more than a stack of one or more holds.
    return std::max(1, std::min(item->quantity, budget / weight));
}

// The keeper of the open shop the hero stands in will not have his wares used
// before they are paid for.
bool KeeperForbidsDipping(const Item* potion) {
    // All three must hold for a refusal: the potion is unpaid, the hero stands in a shop, and that
    // shop is open.
    if (!potion->unpaid || !IsShopAt(Player.pcx, Player.pcy) || !IsShopOpen()) return false;
    int kx = -1, ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    // Whether the keeper is found, seen and heard changes the wording alone; the dip is forbidden
    // either way.
    if (keeper != nullptr && IsInView(kx, ky) && !IsDeaf()) {
        PrintMessage("%s roars:", ShopkeeperName());
    } else {
        PrintYouMessage("hear a shout:");
    }
    PrintQuotedMessage("Don't you dare use unpaid potions!");
    return true;
}

// A chaos item spoils the potion instead of taking its effect; the item stays
// as it was.
void ChaosSpoilsPotion(Item* potion) {
    // The potion must be described before its id changes, or the message would name the new kind.
    PrintMessage("The %s suddenly changes!", DescribeItem(potion));
    potion->id = kItemPotionOfChaos;
    // Ownership of the potion passes to the backpack here, so the caller must not delete it on
    // this path.
    AddItemToBackpack(potion);
    const int dex = EffectiveAttribute(kDexterity);
    // The chance of a spill is 10 in dex + 10. With dexterity 10 the roll is 1 to 20 and spills
    // above 10, half the time; with dexterity 20 it is 10 in 30.
    if (dex < Random(dex + 10) + 1) {
        PrintMessage("A few drops fall on your hands.");
        MorePrompt();
        PrintYouMessage("feel the chaos corrupting you!");
        AddCorruptionPoints(RollDice("%dd50", 2));
    }
}

// A random type of the item's class, artifacts aside, that `fits`; -1 when
// none was drawn.
template <class Fits>
int32_t DrawTypeOfClass(int32_t itemClass, Fits fits) {
    // The ban on artifacts is a global switch, so it has to be lifted again below. A return from
    // inside the loop would leave artifacts forbidden for later item generation.
    ForbidArtifacts();
    int32_t found = -1;
    for (int k = 0; k < kTypeDraws && found < 0; ++k) {
        const int32_t type = ChooseRandomItemTypeOfClass(itemClass);
        // The range is tested before `fits` is called, so a predicate may use the type as an index
        // without checking it.
        if (type >= 0 && type < NUM_ITEM_TYPES && fits(type)) found = type;
    }
    AllowArtifacts();
    return found;
}

// Turns the item into a random cursed one of its class. Returns 1 when the item is used up, by the
// blast or by the change, and 0 when it stays.
int DipIntoChaos(Item* item) {
    if (IsArtifact(item) || item->id == kItemGold) {
        PrintMessage("Nothing happens.");
        return 0;
    }
    if (item->id == kItemScrollOfChaosResistance) {
        PrintMessage("A terrible explosion destroys the liquid and the scroll!");
        SetDeathCause("torn apart while mixing order and chaos");
        ExplodeBall(Player.pcx, Player.pcy, kBallByNobody, 5, RollDice("13d13"), 1, Element::Fire, Source::Hero());
        // The ball names its own cause for the hero it engulfs; his death,
        // judged after the command, is the mixing's.
        SetDeathCause("torn apart while mixing order and chaos");
        return 1;
    }
    // The item's own type is not excluded here, as it is in DipIntoChange: drawing it is what sets
    // off the blast below.
    const int32_t type = DrawTypeOfClass(ItemClass(item), [](int32_t t) {
        return t != kItemWandOfWishing && t != kItemRingOfDjinniSummoning;
    });
    if (type < 0) {
        PrintMessage("The %s shimmers for a moment.", DescribeItem(item));
        return 0;
    }
    Item* made = CreateItem(type);
    // The new item is cursed whatever the old one was, and it keeps the quantity CreateItem gave
    // it; the size of the dipped stack is not carried over.
    made->status = kStatusCursed;
    if (type == item->id) {
        PrintMessage("The %s flashes lilac!", DescribeItem(item));
        MorePrompt();
        PrintMessage("It vanishes in a blinding blast!");
        // The new item was never handed to anyone, so it is freed here. The dipped one is left to
        // the caller, which deletes it on the answer 1.
        DeleteItem(made);
        // The cause has to stand before the damage, since the 10d30 points (10 to 300) may kill.
        SetDeathCause("died believing the promises of chaos");
        HurtPlayer(RollDice("10d30"));
        AddCorruptionPoints(RollDice("100d100"));
        return 1;
    }
    PrintMessage("The %s %s into %s!", DescribeItem(item), item->quantity > 1 ? "turn" : "turns",
                 DescribeItemWithArticle(made));
    // The new item goes to the backpack even when the old one was worn, so the body part it came
    // from stays empty.
    AddItemToBackpack(made);
    return 1;
}

// Liquid magic recharges wands: the dice by the potion and its blessing.
int DipIntoEnergy(Item* item, const Item* potion) {
    // The potion is spent on other kinds of items as well; DipItem disposes of it whatever the
    // answer here.
    if (ItemClass(item) != kClassWand) {
        PrintMessage("Nothing special happens.");
        return 0;
    }
    PrintMessage("The %s absorbs the liquid.", DescribeItem(item));
    // A wand of wishing loses a charge instead of gaining any, and an empty one stays at zero
    // rather than going below.
    if (item->id == kItemWandOfWishing) {
        if (item->charges > 0) --item->charges;
        return 0;
    }
    static const char* const kBooze[3] = {"1d2", "1d3", "2d2"};
    static const char* const kPower[3] = {"1d3", "2d3", "3d3"};
    static const char* const kMana[3] = {"1d4", "2d4", "3d4"};
    // The status serves as the index into the three dice tables, so it is clamped to keep an odd
    // value from reading outside them.
    const int s = std::clamp(potion->status, 0, 2);
    const char* dice = potion->id == kItemBooze ? kBooze[s] : potion->id == kItemPotionOfPower ? kPower[s] : kMana[s];
    MorePrompt();
    PrintMessage("The %s flashes brightly.", DescribeItem(item));
    // The sum is made in 64 bits and capped, so a wand close to the largest count stops there
    // instead of wrapping to a negative number of charges.
    item->charges = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(item->charges) + RollDice("%s", dice), INT32_MAX));
    return 0;
}

// The oil keeps rust away, unless it cannot hold on the item.
void OilAgainstRust(Item* item) {
    // The only caller has already ruled out a protected item, so in practice it is artifacts and
    // rustproof items that make the oil vanish.
    if (IsArtifact(item) || IsImmuneToWater(item) || (item->flags & kItemFlagProtected)) {
        PrintMessage("The oil quickly vanishes.");
        return;
    }
    item->flags |= kItemFlagProtected;
    PrintMessage("The %s is now protected against rust.", DescribeItem(item));
}

void DipIntoLampOil(Item* item, const Item* potion) {
    PrintYouMessage("cover the %s with oil.", DescribeItem(item));
    const int d = potion->status == kStatusBlessed ? 1 : potion->status == kStatusUncursed ? 2 : 6;
    if (IsArtifact(item) || IsImmuneToWater(item) || (item->flags & kItemFlagProtected) || Random(d) == 0) {
        PrintMessage("The oil quickly vanishes.");
    } else {
        item->flags |= kItemFlagProtected;
    }
    // The hero learns what lamp oil is from the attempt itself, whether or not the oil held.
    IdentifyType(kItemLampOil);
}

// The branches exclude each other, so one dip does one thing: cursed oil harms, otherwise rust is
// removed first, and protection comes last and from blessed oil alone.
void DipIntoAntiRustOil(Item* item, const Item* potion) {
    if (potion->status == kStatusCursed) {
        // An item that cannot rust, or is rusty already, just gets sticky; that is a message and
        // leaves no mark on the item.
        if (CanRust(item)) {
            PrintMessage("The %s rusts!", DescribeItem(item));
            item->rusty = 1;
        } else {
            PrintMessage("The %s becomes sticky.", DescribeItem(item));
        }
    } else if (item->rusty) {
        PrintMessage("The %s loses its rust.", DescribeItem(item));
        // Blessed oil stops here as well when there was rust to remove. Protecting the same item
        // takes a second blessed dip.
        item->rusty = 0;
    } else if (potion->status == kStatusBlessed && !(item->flags & kItemFlagProtected)) {
        PrintYouMessage("cover the %s with oil.", DescribeItem(item));
        OilAgainstRust(item);
    } else {
        PrintMessage("Nothing special happens.");
    }
}

// The order of the tests matters: balls burst in any water, then blessed or cursed water passes on
// its status, and just plain water goes on to wash scrolls and rust metal.
int DipIntoWater(Item* item, Item* water) {
    if (item->id == kItemFluffyBall) {
        DipExplosion(item, water);
        return 1;
    }
    if (water->status != kStatusUncursed) {
        // This returns before the tests below, so holy or unholy water neither blanks a scroll nor
        // rusts a blade.
        item->status = water->status;
        if (water->status_known) {
            item->status_known = 1;
        } else if (item->status_known) {
            water->status_known = 1;
        }
        PrintMessage("The %s glows %s for a moment.", DescribeItem(item),
                     water->status == kStatusBlessed ? "in a soft blue light" : "darkly");
        return 0;
    }
    if (ItemClass(item) == kClassScroll && item->id != kItemBlankScroll) {
        PrintMessage("The runes of the %s wash off.", DescribeItem(item));
        // The scroll is changed in place and goes back as a blank one. The merge at the end of
        // DipItem can then join it with other blank scrolls.
        item->id = kItemBlankScroll;
        return 0;
    }
    if (CanRust(item) && !(item->flags & kItemFlagProtected)) {
        PrintMessage("The %s rusts!", DescribeItem(item));
        item->rusty = 1;
        return 0;
    }
    PrintMessage("The %s gets wet.", DescribeItem(item));
    return 0;
}

// Changes nothing on the item; DipIntoPoison also uses it for the items that poison does not cling
// to.
void DipIntoCureCorruption(const Item* item) {
    if (IsChaosItem(item)) {
        PrintMessage("The liquid touches the %s, and a sharp smell rises.", DescribeItem(item));
    } else {
        PrintMessage("Nothing happens.");
    }
}

void DipIntoPoison(Item* item, const Item* potion) {
    // Cursed poison gives 1, uncursed 2d2 (2 to 4), blessed 4d2 (4 to 8). The amount is rolled
    // once and shared by the whole dipped part.
    const int amount = potion->status == kStatusCursed ? 1 : RollDice(potion->status == kStatusBlessed ? "4d2" : "2d2");
    const int32_t c = ItemClassWeaponsMerged(item);
    if (c == kClassWeapon || c == kClassMissile) {
        // Poison adds up over dips: 3 left on a blade and a roll of 4 make 7, capped at the
        // largest 32-bit value.
        item->is_poisoned = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(item->is_poisoned) + amount, INT32_MAX));
        PrintMessage("The %s %s covered with poison.", DescribeItem(item), item->quantity > 1 ? "are" : "is");
    } else if (c == kClassFood) {
        // Food carries a plain mark rather than an amount, since EatFood asks no more than whether
        // the value is nonzero.
        item->is_poisoned = 1;
        PrintMessage("The %s %s poisoned.", DescribeItem(item), item->quantity > 1 ? "are" : "is");
    } else {
        DipIntoCureCorruption(item);
    }
}

int DipIntoChange(Item* item, const Item* potion) {
    if (IsArtifact(item)) {
        PrintMessage("Nothing happens.");
        return 0;
    }
    // Any status but blessed ends here, with the item unchanged and the potion spent.
    if (potion->status != kStatusBlessed) {
        PrintMessage("For a split second the %s turns into something else.", DescribeItem(item));
        return 0;
    }
    // Another type never stacks with the old item.
    const int32_t type =
        DrawTypeOfClass(ItemClass(item), [item](int32_t t) { return t != item->id && !IsArtifactType(t); });
    if (type < 0) {
        PrintMessage("For a split second the %s turns into something else.", DescribeItem(item));
        return 0;
    }
    PrintMessage("The %s suddenly turns into something else!", DescribeItem(item));
    MorePrompt();
    Item* made = CreateItem(type);
    // Unlike the change by chaos, the quantity carries over: five dipped pieces become five of the
    // new type.
    made->quantity = item->quantity;
    made->flags |= kItemFlagHandled;
    PrintMessage("It slips out of your hands.");
    // The result lands on the hero's square instead of in the backpack, and the answer 1 makes the
    // caller delete the old item.
    PlaceItemAt(Player.pcx, Player.pcy, made);
    return 1;
}

// The free squares around the hero where a creature may jump out of a ball:
// empty, passable, dry, inside the map's edge, and in his line of sight.
bool FreeForCreature(int x, int y) {
    // The map bounds come first, so the tests after them are not asked about a square off the map.
    if (!IsOnMap(x, y) || (x == Player.pcx && y == Player.pcy) || MonsterAt(x, y) || !IsPassable(x, y)) return false;
    const int tile = TileAt(x, y);
    return tile != kTileWater && tile != kTileMapEdge && IsClearLine(x, y, Player.pcx, Player.pcy);
}

}  // namespace

// Neither item is freed here. On the dipping path DipIntoWater answers 1 afterwards and DipItem
// deletes the balls.
void DipExplosion(Item* balls, Item* water) {
    const int32_t q = std::max(1, balls->quantity);
    // The reach is two squares for each ball, so 3 balls search a window of up to 13 by 13.
    // Working in 64 bits keeps a huge stack from overflowing before the cap applies.
    const int r = static_cast<int>(std::min<int64_t>(2 * static_cast<int64_t>(q), 2 * kMaxMapWidth));
    const int x0 = std::max(0, Player.pcx - r), x1 = std::min(MapWidth() - 1, Player.pcx + r);
    const int y0 = std::max(0, Player.pcy - r), y1 = std::min(MapHeight() - 1, Player.pcy + r);
    // Whether each square of the window is free, found once and only when
    // asked: a creature placed later only takes its own square and blocks no
    // line of sight. 0 not asked yet, 1 free, 2 not.
    const int w = x1 - x0 + 1;
    std::vector<uint8_t> known(static_cast<size_t>(w) * static_cast<size_t>(std::max(0, y1 - y0 + 1)), 0);
    auto isFree = [&](int x, int y) {
        uint8_t& k = known[static_cast<size_t>(y - y0) * w + (x - x0)];
        if (k == 0) k = FreeForCreature(x, y) ? 1 : 2;
        return k == 1;
    };
    // No more creatures can jump out than the most the water may call for,
    // so the count stops there.
    const int64_t most = (5 * static_cast<int64_t>(q) + 3) * 2;
    int64_t freeSquares = 0;
    for (int y = y0; y <= y1 && freeSquares < most; ++y)
        for (int x = x0; x <= x1 && freeSquares < most; ++x) freeSquares += isFree(x, y);
    // The window test must come before isFree, which would index outside the table otherwise.
    // MonsterAt is asked anew because the table does not know of creatures placed since.
    auto stillFree = [&](int x, int y) {
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && !MonsterAt(x, y) && isFree(x, y);
    };
    if (freeSquares == 0) {
        PrintMessage("The %s explode and spray acid!", DescribeItem(balls));
        // The acid may kill: the monsters are found again by id, one by one.
        std::vector<int32_t> caught;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (MonsterAt(x, y)) caught.push_back(MonsterMapAt(x, y)->id);
        for (const int32_t id : caught) {
            const Monster* m = FindMonsterById(id);
            // An earlier blast may have killed this monster or left it without a place on the map;
            // it is skipped then.
            if (m == nullptr || m->x < 0) continue;
            // One ball deals 4d8 + 1 to each monster, 5 to 33 points before resistances; the
            // hero's own share below is 5d10 + 3, which is 8 to 53.
            ElementalDamageMonsterIgnoringPV(m->x, m->y, Element::Acid, RollDice("%dd8", q + 3) + q, Source::Hero());
        }
        SetDeathCause("killed by an exploding fluffy ball");
        HurtPlayerByElement(RollDice("%dd10", q + 4) + q + 2, Element::Acid);
        return;
    }
    // With 2 balls this gives 3 to 13 creatures; cursed water halves that to 1 to 6, blessed
    // doubles it to 6 to 26. The result is then held between 1 and the number of free squares.
    int64_t n = static_cast<int64_t>(Random(6)) * q + 3;
    if (water->status == kStatusCursed) n /= 2;
    if (water->status == kStatusBlessed) n *= 2;
    n = std::max<int64_t>(1, std::min(freeSquares, n));
    int placed = 0, seen = 0;
    for (int64_t k = 0; k < n; ++k) {
        // Both offsets are at least 1, so squares in the hero's own row or column are not drawn.
        // The limit on tries ends the search when no other free square is left.
        for (int tries = 0; tries < 1000; ++tries) {
            const int dx = (Random(r) + 1) * (Random(2) == 0 ? 1 : -1);
            const int dy = (Random(r) + 1) * (Random(2) == 0 ? 1 : -1);
            const int x = Player.pcx + dx, y = Player.pcy + dy;
            if (!stillFree(x, y)) continue;
            const int32_t id = CreateMonsterOnSquare(kMonsterGremlin, x, y, kAttitudeAggravated);
            // A failed creation gives up this one creature; the outer loop goes on with the next.
            if (id < 0) break;
            ++placed;
            const Monster* m = FindMonsterById(id);
            if (m != nullptr && IsInView(x, y) && IsMonsterVisible(m)) ++seen;
            break;
        }
    }
    // The wording follows what the hero saw, not how many were placed: with 3 placed and 1 in view
    // he sees one and hears the others.
    if (seen >= 2) {
        PrintMessage("Many small ugly creatures jump out of the ball!");
    } else if (seen == 1) {
        PrintMessage("A small ugly monster jumps out of the ball!");
        if (placed > 1 && !IsDeaf()) PrintYouMessage("hear more pops.");
    } else if (placed > 0 && !IsDeaf()) {
        PrintYouMessage(placed == 1 ? "hear a pop and an evil giggle." : "hear a series of pops.");
    }
    PrintMessage("The %s turn into sticky slime in your hands.", DescribeItem(balls));
}

// Frees neither argument, whatever it returns; an effect may still alter both.
int DipEffect(Item* item, Item* potion) {
    PrintYouMessage("dip the %s into the %s.", DescribeItem(item), DescribeItem(potion));
    switch (potion->id) {
        case kItemPotionOfChaos:
            return DipIntoChaos(item);
        case kItemBooze:
        case kItemPotionOfPower:
        case kItemPotionOfMana:
            return DipIntoEnergy(item, potion);
        case kItemLampOil:
            DipIntoLampOil(item, potion);
            return 0;
        case kItemAntiRustOil:
            DipIntoAntiRustOil(item, potion);
            return 0;
        case kItemPotionOfWater:
            return DipIntoWater(item, potion);
        case kItemPotionOfPoison:
            DipIntoPoison(item, potion);
            return 0;
        case kItemPotionOfCureCorruption:
            DipIntoCureCorruption(item);
            return 0;
        case kItemPotionOfChange:
            return DipIntoChange(item, potion);
        default:
            if (IsArtifact(potion)) {
                PrintMessage("Nothing special happens.");
                return 0;
            }
            PrintMessage("The potion is wasted.");
            // Potions without a case of their own still ruin paper items. For other materials the
            // waste of the potion is all that happens.
            if (ItemTypes[item->id].material == kMaterialPaper) {
                PrintMessage("The %s %s destroyed.", DescribeItem(item), item->quantity > 1 ? "are" : "is");
                return 1;
            }
            return 0;
    }
}

void DipItem() {
    if (BackpackHasNoPotion()) {
        PrintMessage("There are no potions to dip things into.");
        Player.ActionTookTime = 0;
        return;
    }
    if (IsStunned()) {
        PrintMessage("Your hands shake too much.");
        return;
    }
    if (IsBlind()) {
        PrintYouMessage("see nothing.");
        return;
    }
    if (IsConfused()) {
        PrintMessage("What did you want to do?");
        return;
    }
    int slot = -1;
    Item* chosen = ChooseWornItem("What do you want to dip?", slot);
    RestoreScreenAfterMenu();
    if (chosen == nullptr) {
        Player.ActionTookTime = 0;
        return;
    }
    // A ring under gauntlets cannot be reached, so this is checked before anything is taken off.
    if ((slot == kSlotRightRing || slot == kSlotLeftRing) && BodyPartItems[kSlotGauntlets] != nullptr) {
        PrintYouMessage("must take off your gauntlets first.");
        return;
    }
    // From here on the part belongs to this function, so each way out must return it or delete it.
    // `chosen` is not used again, as the whole stack may have been taken.
    Item* part = TakeCarriedPart(chosen, slot, DipCount(chosen));
    const int32_t entry = ChooseItemFromBackpack("Into which potion do you want to dip it?", kClassPotion);
    RestoreScreenAfterMenu();
    Item* stack = entry >= 0 ? BackpackItem(entry) : nullptr;
    if (stack == nullptr || ItemClass(stack) != kClassPotion) {
        // The menu lets the player look at other kinds of items and pick one.
        if (stack != nullptr) PrintYouMessage("cannot dip anything into that.");
        ReturnCarriedPart(part, slot);
        // Cancelling costs no time, but picking something that is not a potion leaves the turn
        // spent.
        if (stack == nullptr) Player.ActionTookTime = 0;
        return;
    }
    if (KeeperForbidsDipping(stack)) {
        ReturnCarriedPart(part, slot);
        return;
    }
    // The single potion is copied before the stack is reduced, because taking the last one may
    // remove the entry `stack` points to.
    Item* potion = CopyItem(stack);
    potion->quantity = 1;
    TakeFromBackpackEntry(stack, 1);
    // An artifact potion cannot be spoiled, so with one a chaos item goes through the ordinary
    // effect instead.
    if (IsChaosItem(part) && !IsArtifact(potion)) {
        ChaosSpoilsPotion(potion);
        ReturnCarriedPart(part, slot);
    } else {
        if (DipEffect(part, potion)) {
            DeleteItem(part);
        } else {
            ReturnCarriedPart(part, slot);
        }
        // An artifact potion survives its use and returns to the backpack; any other is used up,
        // even when it did nothing.
        if (IsArtifact(potion)) {
            AddItemToBackpack(potion);
        } else {
            DeleteItem(potion);
        }
    }
    // Dips change ids, statuses and flags, so pieces split off earlier may now match another
    // stack.
    MergeBackpackStacks();
    StatusAllDirty = 1;
}

}  // namespace varn
