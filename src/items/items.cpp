/*
 * Builds, compares, prices and stores item records. CreateItem takes a record from AllocateItem,
 * fills it from the type's row in ItemTypes, adjusts it by class and property, and then lets the
 * enchanting and artifact steps work on it; the marked, placed and known variants wrap that path.
 * Copies and restored records also come from AllocateItem, so they advance the shared NextItemId
 * counter but skip the creation rules. The meaning of `special` and `special2` depends on the
 * type, and the value, weight and restore code must agree with CreateItem about it. Saved records
 * pass through one field table, which gives layout and ranges, with MendRestoredItem for what a
 * range can't express.
 */
#include "items/items.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/resets.h"
#include "dungeon/level_table.h"
#include "items/identification.h"
#include "items/item_generation.h"
#include "magic/spells.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_types.h"
#include "player/calendar.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/checksum_io.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/record_codec.h"

namespace varn {

// Changing the size of Item changes what saved games hold, so the build stops here until
// kItemRecordBytes is changed as well.
static_assert(sizeof(Item) == kItemRecordBytes, "the item record is a file format");

int32_t NextItemId = -1;
int32_t AlignmentEverLowered = 0;

namespace {

void ResetItemRecords() {
    // AllocateItem advances the counter before using it, so -1 makes the first item of a new game
    // number 0.
    NextItemId = -1;
    AlignmentEverLowered = 0;
}

// Nothing here calls ResetItemRecords directly; constructing this object hands it over to be run
// at the item stage of a reset.
const ResetRegistration kItemRecordsReset{ResetStage::kItems, "item ids", ResetItemRecords};

// A fresh torch burns this many turns; the table gives torches no charges base.
constexpr int32_t kTorchFuel = 2000;
// Bounds the random search in StatueMonsterType, which falls back to a plain scan when all these
// draws fail.
constexpr int32_t kStatueMonsterDraws = 200;

// 0..n-1, and 0 for an empty range.
int32_t RandomOrZero(int32_t n) { return n >= 1 ? Random(n) : 0; }

// Weight, value and nutrition are worked out in 64 bits and come back through here, so a huge
// stack gives INT32_MAX instead of wrapping to a negative number.
int32_t ClampToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// The ores are tested as a range of ids, so every id between iron ore and eternium ore counts as
// one; the ingots are named singly and may lie anywhere.
bool IsIngotOrOre(int32_t t) {
    return t == kItemIronIngot || t == kItemMithrilIngot || t == kItemAdamantiumIngot ||
           t == kItemEterniumIngot || (t >= kItemIronOre && t <= kItemEterniumOre);
}

// A skill item without a skill of its own gets a random one, so two calls for the same type can
// differ. CreateItem calls this once and keeps the answer in `special`.
int32_t SkillOfSkillItem(int32_t t) {
    switch (t) {
        case kItemFryingPan: return kSkillCooking;
        case kItemFletcherySet: return kSkillFletchery;
        case kItemBookOfBridgeBuilding: return kSkillBridgeBuilding;
        case kItemClimbingKit: return kSkillClimbing;
        default: return Random(kSkillCount);
    }
}

// The first matching bit in table order wins, so a type carrying several attribute bits raises
// only the earliest one listed. A type with none of them gets a random attribute.
int32_t FixedAttributeOf(int32_t t) {
    static const struct {
        uint32_t bit;
        int32_t attribute;
    } kOrder[] = {
        {kPropAttrStrength, kStrength},     {kPropAttrLearning, kLearning},
        {kPropAttrWillpower, kWillpower},   {kPropAttrDexterity, kDexterity},
        {kPropAttrToughness, kToughness},   {kPropAttrCharisma, kCharisma},
        {kPropAttrMana, kMana},             {kPropAttrAppearance, kAppearance},
        {kPropAttrPerception, kPerception},
    };
    for (const auto& entry : kOrder)
        if (TypeHasProperty(t, entry.bit)) return entry.attribute;
    return Random(kAttributeCount);
}

// The missiles and sticks made in stacks of a size of their own: one draw
// below each number of the row, in order, and the sum plus the last column.
struct StackSize {
    // Random(n) gives 0..n-1, so arrows with {20, 6} and plus 1 come in stacks of 1 to 25 (0..19 +
    // 0..5 + 1). With {4, 4} and plus 2 the sum runs from 2 to 8, the same as 2d4. Columns left
    // out of a row are zero and draw nothing.
    int32_t type;
    int draws[3];  // 0: no draw
    int plus;
};
constexpr StackSize kStackSizes[] = {
    {kItemArrow, {20, 6}, 1},
    {kItemStone, {6}, 3},
    {kItemBolt, {10, 10}, 1},
    {kItemSteelTippedBolt, {5, 5}, 1},
    {kItemBlackArrow, {5, 5}, 1},
    {kItemDwarvenBolt, {3, 3}, 1},
    {kItemAdamantArrow, {3, 3}, 1},
    {kItemDarkElvenBolt, {4, 4}, 1},
    {kItemSmallBolt, {4, 4}, 1},
    {kItemMithrilBolt, {4, 4}, 1},
    {kItemMithrilArrow, {4, 4}, 1},
    {kItemDrakishScurgar, {3, 3, 3}, 1},
    {kItemScurgar, {3, 3, 3}, 1},
    {kItemHeavyScurgar, {3, 3, 3}, 1},
    {kItemBarbedScurgar, {3, 3, 3}, 1},
    {kItemMithrilScurgar, {3, 3, 3}, 1},
    {kItemAdamantScurgar, {3, 3, 3}, 1},
    {kItemHeavySlingBullet, {4, 4}, 2},  // 2d4
    {kItemWoodenStick, {3, 3}, 2},       // 2d3
};

int32_t StartingQuantity(int32_t t, int32_t danger) {
    if (t == kItemGold) {
        // At danger 10 this is 0..299 + 0..99 + 50, so 50 to 448 coins. At danger 0 every term is
        // 0 and the minimum of one coin below applies.
        const int32_t coins = RandomOrZero(30 * danger) + RandomOrZero(10 * danger) + 5 * danger;
        return std::max(1, coins);  // the village and the wilds have danger 0
    }
    // The table is searched before the property tests, so a listed arrow or bolt keeps its own
    // stack size and never reaches the general 2d6 or 3d4.
    for (const StackSize& row : kStackSizes) {
        if (row.type != t) continue;
        int32_t quantity = row.plus;
        for (int sides : row.draws)
            if (sides > 0) quantity += Random(sides);
        return quantity;
    }
    // Must come before the ammunition tests, or an artifact arrow would be created as a stack.
    if (IsArtifactType(t)) return 1;
    if (TypeHasProperty2(t, kProp2Arrow | kProp2Bolt)) return RollDice("2d6");
    if (TypeHasProperty2(t, kProp2SlingAmmo)) return RollDice("3d4");
    return 1;
}

// A type without a name counts as not being a statue.
bool NameHasStatueWord(int32_t monsterType) {
    const char* name = MonsterTypeName(monsterType);
    return name != nullptr && std::strstr(name, "statue") != nullptr;
}

// A monster for a statue to show; never a living statue's own kind.
int32_t StatueMonsterType(int32_t danger) {
    // The index given to RandomMonsterType is held to 0..49, however deep the danger level goes.
    const int32_t index = std::clamp(danger, 0, 49);
    for (int k = 0; k < kStatueMonsterDraws; ++k) {
        const int32_t m = RandomMonsterType(index);
        if (IsValidMonsterType(m) && !NameHasStatueWord(m)) return m;
    }
    // Reached only when every draw gave an invalid type or a statue; it takes the first type in
    // the table whose name lacks the word.
    for (int32_t m = 0; m < NUM_MONSTER_TYPES; ++m)
        if (!NameHasStatueWord(m)) return m;
    return 0;
}

// Weight of one attribute point in ItemValue, where it is multiplied by 8: a point of strength
// adds 32 to the price, a point of appearance 8.
int32_t AttributeValueFactor(int32_t attribute) {
    switch (attribute) {
        case kStrength: case kToughness: case kMana: return 4;
        case kLearning: return 3;
        case kAppearance: return 1;
        case kWillpower: case kDexterity: case kCharisma: case kPerception: return 2;
        default: return 1;
    }
}

// What a damaged record can have that need not end the game: an unterminated
// name, an empty stack, a blessing outside the three, a corpse of no kind. A
// special value that names an entry of a table where the kind says it does
// (the spell of a book, the attribute or the skill of an item that raises
// one, as CreateItem sets them) must name one.
const char* MendRestoredItem(void* record) {
    // Returns the name of the field at fault, or nullptr when the record can be used after
    // mending. Lack of a range in kItemFields for the name, quantity and status is made up for
    // here.
    Item& item = *static_cast<Item*>(record);
    item.cname[kItemNameBytes - 1] = '\0';
    if (item.quantity < 1) item.quantity = 1;
    if (item.status < kStatusCursed || item.status > kStatusBlessed) item.status = kStatusUncursed;
    // The weight and value rules look up a monster by `special` for these types, so an unknown one
    // becomes type 0 instead of failing the whole record.
    if ((item.id == kItemCorpse || item.id == kItemStatue || item.id == kItemStatuette) &&
        !IsValidMonsterType(item.special))
        item.special = 0;
    // The general range of `special` goes up to a million either way because it also holds fuel
    // and charges-like counts; where it is used as a table index, the tighter bound has to be
    // tested by type.
    const auto names = [&item](int32_t entries) { return item.special >= 0 && item.special < entries; };
    if (item.id == kItemSpellBook && !names(kSpellCount)) return "special";
    if (ItemHasProperty(&item, kPropAttribute) && !names(kAttributeCount)) return "special";
    if (ItemHasProperty(&item, kPropSkillItem) && !names(kSkillCount)) return "special";
    return nullptr;
}

// The three kinds of range most fields of an item take.
constexpr FieldSpec Flag(FieldSpec f) { return f.Range(0, 1); }
// Symmetric about zero, since modifiers may be penalties as well as bonuses.
constexpr FieldSpec Modifier(FieldSpec f) { return f.Range(-kMaxItemModifier, kMaxItemModifier); }
constexpr FieldSpec Dice(FieldSpec f) { return f.Range(1, kMaxItemDice); }

// Rows stand in the order of the members of Item. A new member needs a row at the same place, and
// it changes the saved format. The last turn, the flags and the unique id carry no range here and
// MendRestoredItem leaves them alone, so any value read is kept.
constexpr FieldSpec kItemFields[] = {
    RECORD_FIELD(Item, id).Range(0, NUM_ITEM_TYPES - 1),
    Flag(RECORD_FIELD(Item, known)),
    Flag(RECORD_FIELD(Item, status_known)),
    Flag(RECORD_FIELD(Item, rot_noticed)),
    Flag(RECORD_FIELD(Item, cooked)),
    RECORD_FIELD(Item, feeling_skill).Range(-1, kMaxItemSpecial),
    Flag(RECORD_FIELD(Item, feeling_given)),
    RECORD_FIELD(Item, status),
    RECORD_FIELD(Item, cname),
    Modifier(RECORD_FIELD(Item, pv_mod)),
    Modifier(RECORD_FIELD(Item, dv_mod)),
    Modifier(RECORD_FIELD(Item, me_attack_mod)),
    Modifier(RECORD_FIELD(Item, me_damage_mod)),
    Dice(RECORD_FIELD(Item, memin_damage)),
    Dice(RECORD_FIELD(Item, memax_damage)),
    Modifier(RECORD_FIELD(Item, mi_attack_mod)),
    Modifier(RECORD_FIELD(Item, mi_damage_mod)),
    Dice(RECORD_FIELD(Item, mimin_damage)),
    Dice(RECORD_FIELD(Item, mimax_damage)),
    RECORD_FIELD(Item, charges).Range(0, kMaxItemSpecial),
    RECORD_FIELD(Item, special).Range(-kMaxItemSpecial, kMaxItemSpecial),
    Modifier(RECORD_FIELD(Item, special2)),
    RECORD_FIELD(Item, quantity),
    Flag(RECORD_FIELD(Item, rusty)),
    Flag(RECORD_FIELD(Item, broken)),
    Flag(RECORD_FIELD(Item, unpaid)),
    Flag(RECORD_FIELD(Item, lit)),
    RECORD_FIELD(Item, is_poisoned).Range(0, kMaxItemSpecial),
    RECORD_FIELD(Item, last_turn),
    RECORD_FIELD(Item, flags),
    RECORD_FIELD(Item, unique_id),
};
// Ties the field table and the mending step together; every encode, decode, check and stream call
// below goes through this one layout, so reading and writing can't drift apart.
constexpr RecordLayout kItemRecord = MakeLayout("item", kItemFields, MendRestoredItem);
static_assert(kItemRecord.bytes == kItemRecordBytes);
static_assert(LayoutMirrorsStructure(kItemRecord));

// Compares the item's own numbers, not those of its type, so two swords of one type with different
// enchantments neither match nor stack.
bool SameCombatFields(const Item* a, const Item* b) {
    return a->pv_mod == b->pv_mod && a->dv_mod == b->dv_mod &&
           a->me_attack_mod == b->me_attack_mod && a->me_damage_mod == b->me_damage_mod &&
           a->memin_damage == b->memin_damage && a->memax_damage == b->memax_damage &&
           a->mi_attack_mod == b->mi_attack_mod && a->mi_damage_mod == b->mi_damage_mod &&
           a->mimin_damage == b->mimin_damage && a->mimax_damage == b->mimax_damage;
}

// Leaves out the quantity, the last turn, the two feeling fields and the unique id. Items
// differing only in those still count as equal here; flags are left to the callers, which treat
// them differently.
bool SameState(const Item* a, const Item* b) {
    return a->charges == b->charges && a->special == b->special && a->special2 == b->special2 &&
           a->rusty == b->rusty && a->broken == b->broken && a->unpaid == b->unpaid &&
           a->lit == b->lit && a->is_poisoned == b->is_poisoned && a->cooked == b->cooked;
}

// Turns a dice count and a maximum total into a roll: 2 and 12 give 2d6. The division rounds down,
// so 3 and 10 give 3d3 with a top of 9. A count or maximum below 1 is treated so that at least one
// die with one side is rolled.
int32_t RollTypeDice(int32_t count, int32_t maximum) {
    const int32_t n = std::max(1, count);
    const int32_t sides = std::max(1, maximum / n);
    return RollDiceSum(n, sides);
}

}  // namespace

// The record starts with every field zero and the caller owns it until DeleteItem. Running out of
// memory is fatal, so callers needn't test the result.
Item* AllocateItem() {
    Item* item = new (std::nothrow) Item{};
    if (item == nullptr) FatalError("Out of memory while creating an item.");
    // A counter read back at its very end gives its last id again rather than overflow.
    if (NextItemId < INT32_MAX) ++NextItemId;
    item->unique_id = NextItemId;
    return item;
}

int32_t RollItemStatus() {
    // r runs from 1 to 100: 1..10 is cursed, 91..100 blessed, and the 80 values between are
    // uncursed.
    const int r = Random(100) + 1;
    if (r <= 10) return kStatusCursed;
    if (r > 90) return kStatusBlessed;
    return kStatusUncursed;
}

// Later steps overwrite what earlier ones set, `known` and `special` above all, so the order
// matters. Many steps also draw random numbers, and moving one changes which draws the others get.
Item* CreateItem(int32_t t) {
    if (!IsValidItemType(t)) FatalError("Trying to create an illegal item (#%d).", t);
    const ItemType& row = ItemTypes[t];
    const int32_t danger = ItemDangerLevel();
    const int32_t itemClass = TypeClass(t);

    Item* item = AllocateItem();
    item->id = t;
    // A spell book is known by its spell, not by its type, and the spell isn't chosen until
    // further down; until then `known` stays 0 from the allocation. For other types the metallurgy
    // check is tried only on ingots and ores that aren't already known.
    if (t != kItemSpellBook) {
        item->known = (IsTypeIdentified(t) || itemClass == Player.ItemSpecialisation ||
                       (IsIngotOrOre(t) && SkillCheck(kSkillMetallurgy)))
                          ? 1
                          : 0;
    }
    item->rot_noticed = 0;
    item->status_known = SkillCheck(kSkillDetectItemStatus) ? 1 : 0;
    if (t == kItemDwarvenRuneAxe)
        item->status = kStatusBlessed;
    else if (t == kItemChaosScythe)
        item->status = kStatusUncursed;
    else
        item->status = RollItemStatus();

    item->cooked = 0;
    item->cname[0] = '\0';
    item->pv_mod = row.pv_mod;
    item->dv_mod = row.dv_mod;
    item->me_attack_mod = row.me_attack_mod;
    item->me_damage_mod = row.me_damage_mod;
    item->memin_damage = row.memin_damage;
    item->memax_damage = row.memax_damage;
    item->mi_attack_mod = row.mi_attack_mod;
    item->mi_damage_mod = row.mi_damage_mod;
    item->mimin_damage = row.mimin_damage;
    item->mimax_damage = row.mimax_damage;

    // The charges column also serves as the attribute amount, the critical chance and the speed
    // change further down. As charges, a base of 5 gives a wand 0 to 5, so it may start empty, and
    // anything else 1 to 5. The fletchery set ignores the column and gets 5 to 8.
    const int32_t c = row.charges;
    if (t == kItemFletcherySet)
        item->charges = RollDice("1d4+4");
    else if (c < 1)
        item->charges = 0;
    else if (itemClass == kClassWand)
        item->charges = Random(c + 1);
    else
        item->charges = Random(c) + 1;

    item->lit = 0;
    item->is_poisoned = 0;
    item->feeling_given = 0;
    item->special = 0;
    item->special2 = 0;
    item->flags = 0;
    // -1 marks an item no pseudo-identification has looked at yet; 0 would read as a skill level.
    item->feeling_skill = -1;
    // Has to follow the clearing of `special` above. The type branches below may still replace it.
    if (row.properties & kPropSkillItem) item->special = SkillOfSkillItem(t);

    item->quantity = StartingQuantity(t, danger);

    if (t == kItemSpellBook) {
        item->special = ChooseRandomSpell();
        // Readings left, from 2 to 6; ItemValue prices a book by this number.
        item->special2 = RollDice("2d3");
        item->known = IsSpellIdentified(item->special) ? 1 : 0;
    } else if (itemClass == kClassGem) {
        // Replaces the earlier answer, so for gems only an identified type or a gemology check
        // counts.
        item->known = (IsTypeIdentified(t) || SkillCheckAgainst(kSkillGemology, 120)) ? 1 : 0;
    } else if (t == kItemEverburningTorch) {
        item->special = 1;
    } else if (t == kItemTorch) {
        item->special = kTorchFuel;
    } else if (t == kItemCorpse) {
        item->special = RandomCorpseMonsterType();
        item->known = 1;
    } else if ((t >= kItemFirstHerb && t <= kItemLastHerb) || t == kItemMoss || t == kItemRoot) {
        // Replaces the general answer for herbs, moss and roots. The herbalism check runs only for
        // a type not yet identified, and success also passes the item to IdentifyItem.
        if (IsTypeIdentified(t)) {
            item->known = 1;
        } else if (SkillCheckAgainst(kSkillHerbalism, 120)) {
            item->known = 1;
            IdentifyItem(item);
        } else {
            item->known = 0;
        }
    } else if (row.properties & kPropAttribute) {
        // `special` holds which attribute and `special2` how much. Starting the amount at the
        // type's base means ItemValue adds nothing for it until the amount is changed.
        item->special = FixedAttributeOf(t);
        item->special2 = c;
    } else if (t == kItemSpikedGloves) {
        // The difference of two equal draws is centred on 0. Up to danger 19, k is 3 and the
        // result -2 to 2; at danger 40, k is 8 and it reaches -7 to 7.
        const int32_t k = std::max(danger / 5, 3);
        item->special = Random(k) - Random(k);
    } else if (row.properties2 & kProp2Critical) {
        item->special = c;
    }
    // Outside the chain above, so a type with the speed property gets this whatever branch it
    // took, replacing any earlier `special2`.
    if (row.properties2 & kProp2Speed) item->special2 = c;

    const bool artifact = IsArtifactType(t);
    const int32_t merged = (itemClass == kClassOneHanded || itemClass == kClassTwoHanded) ? kClassWeapon : itemClass;
    item->broken = 0;
    // One in a hundred iron or wooden weapons, launchers and missiles starts broken. The draw
    // comes last in the condition, so items that can't break don't use up a random number.
    if ((row.material == kMaterialIron || row.material == kMaterialWood) && !artifact &&
        (merged == kClassWeapon || itemClass == kClassMissileWeapon || itemClass == kClassMissile) &&
        Random(100) == 0)
        item->broken = 1;
    item->rusty = 0;
    if (row.material == kMaterialIron && !artifact && Random(50) == 0) item->rusty = 1;

    item->unpaid = 0;
    // Rotting and burning are counted from this turn, so a new item doesn't age for the time
    // before it existed.
    item->last_turn = Player.pcmov;

    // Only one in twenty of the scrolls that rolled blessed stays so, which with the 10% roll
    // makes about one in 200. CreateItemKnown can still set any status afterwards.
    if (t == kItemScrollOfRemoveCurse && item->status == kStatusBlessed && Random(20) != 0)
        item->status = kStatusUncursed;

    // Runs once the base modifiers, status and quantity are in place, so it works on a complete
    // ordinary item.
    EnchantNewItem(item);

    if (artifact) {
        SetItemAsArtifact(item);
        // The type's rarity drops to 0 as soon as one is made, and the rarities derived from it
        // must be recomputed at once to agree.
        if (IsAvailableArtifactType(t)) {
            SetItemTypeRarity(t, 0);
            RecomputeItemRarities();
        }
    }

    if (t == kItemStatue || t == kItemStatuette) {
        item->known = 1;
        item->special = StatueMonsterType(danger);
    }

    // Counts calls, not pieces: a stack of 20 arrows adds one. Copies and restored items don't
    // pass here and aren't counted.
    if (ItemStatistics[t] < INT32_MAX) ++ItemStatistics[t];
    return item;
}

Item* CreateItemKnown(int32_t type, int32_t known, int32_t statusKnown, int32_t status) {
    Item* item = CreateItem(type);
    // Can only add knowledge: passing 0 keeps what CreateItem found out. The status and whether it
    // is known are replaced outright, after enchanting has already happened.
    item->known |= known;
    item->status_known = statusKnown;
    item->status = status;
    return item;
}

Item* CreateMarkedItem(int32_t type) { return MarkItem64(CreateItem(type)); }

Item* CreatePlacedItem(int32_t type) {
    Item* item = CreateItem(type);
    SetItemFlag(item, kItemFlagPlaced);
    return item;
}

Item* MarkItem64(Item* item) {
    // Passes nullptr through, so it can be wrapped around any call that yields an item.
    if (item != nullptr) SetItemFlag(item, kItemFlagHandled);
    return item;
}

Item* CreateMarkedRandomItem() { return MarkItem64(CreateRandomItem()); }

// The whole record is copied, quantity included, so a caller splitting a stack must set the
// quantity of both halves.
Item* CopyItem(const Item* item) {
    if (item == nullptr) FatalError("Trying to copy a NULL item in 'CopyItem'.");
    Item* copy = AllocateItem();
    *copy = *item;
    return copy;
}

// Frees only the record. Whatever still points to the item has to let go of it first.
void DeleteItem(Item* item) {
    if (item == nullptr) FatalError("Trying to delete a NULL item in 'DeleteItem'.");
    delete item;
}

int32_t ItemClass(const Item* item) { return item == nullptr ? -1 : TypeClass(item->id); }

int32_t ItemClassWeaponsMerged(const Item* item) {
    const int32_t c = ItemClass(item);
    return (c == kClassOneHanded || c == kClassTwoHanded) ? kClassWeapon : c;
}

bool IsArtifact(const Item* item) { return item != nullptr && IsArtifactType(item->id); }

bool ItemHasProperty(const Item* item, uint32_t bits) {
    return item != nullptr && TypeHasProperty(item->id, bits);
}

bool ItemHasProperty2(const Item* item, uint32_t bits) {
    return item != nullptr && TypeHasProperty2(item->id, bits);
}

bool ItemProtectsAgainst(const Item* item, uint32_t bits) {
    return item != nullptr && TypeProtectsAgainst(item->id, bits);
}

// True when any one of the given bits is set, not only when all are.
bool ItemHasFlag(const Item* item, int32_t bits) { return item != nullptr && (item->flags & bits) != 0; }
void SetItemFlag(Item* item, int32_t bits) {
    if (item != nullptr) item->flags |= bits;
}
void ClearItemFlag(Item* item, int32_t bits) {
    if (item != nullptr) item->flags &= ~bits;
}

int32_t ItemMaterial(const Item* item) { return item == nullptr ? -1 : TypeMaterial(item->id); }
int32_t ItemLevel(const Item* item) { return item == nullptr ? 0 : TypeLevel(item->id); }

int32_t TypeColor(int32_t type) {
    // Under water the colour is drawn anew on each call, so the same type may change colour
    // between two calls.
    if (CurrentLevelType() == kLevelTypeUnderwaterCave) return Random(2) ? 9 : 1;
    // Tested before ItemMasks is indexed. A mask that isn't a valid type falls back to the type's
    // own colour.
    if (!IsValidItemType(type)) return ItemTypeRow(type).color;
    const int32_t mask = ItemMasks[type];
    return ItemTypeRow(IsValidItemType(mask) ? mask : type).color;
}

int32_t MeleeHitMod(const Item* item) {
    if (item == nullptr) FatalError("No weapon -- no melee hit mods.");
    // Once alignment has been lowered, this penalty replaces the girdle's stored modifier instead
    // of adding to it; MissileHitMod does the same.
    if (item->id == kItemPlatinumGirdle && AlignmentEverLowered) return -1000;
    return item->me_attack_mod;
}

int32_t MissileHitMod(const Item* item) {
    if (item == nullptr) FatalError("No weapon -- no missile hit mods.");
    if (item->id == kItemPlatinumGirdle && AlignmentEverLowered) return -1000;
    return item->mi_attack_mod;
}

int32_t MeleeDamageMod(const Item* item) {
    if (item == nullptr) FatalError("No item -- no melee damage mods.");
    return item->me_damage_mod;
}

int32_t MissileDamageMod(const Item* item) {
    if (item == nullptr) FatalError("No item -- no missile damage mods.");
    return item->mi_damage_mod;
}

int32_t RollMeleeDamage(const Item* item) {
    if (item == nullptr) FatalError("No item -- no melee damage.");
    const ItemType& row = ItemTypeRow(item->id);
    // The dice come from the type's row, not from the item's own dice fields, and the damage
    // modifier isn't included; callers get that from MeleeDamageMod.
    return RollTypeDice(row.memin_damage, row.memax_damage);
}

int32_t RollMissileDamage(const Item* item) {
    if (item == nullptr) FatalError("No item -- no missile damage.");
    const ItemType& row = ItemTypeRow(item->id);
    return RollTypeDice(row.mimin_damage, row.mimax_damage);
}

bool ItemsAreIdentical(const Item* a, const Item* b) {
    if (a == nullptr || b == nullptr || a->id != b->id) return false;
    // Coins match whatever is known of them or their blessing. Quantity isn't compared for any
    // type.
    if (a->id != kItemGold &&
        (a->known != b->known || a->status_known != b->status_known || a->status != b->status))
        return false;
    if (a->id == kItemRatlingLeaflet && a->unique_id != b->unique_id) return false;
    if (a->rot_noticed != b->rot_noticed) return false;
    if (std::strncmp(a->cname, b->cname, kItemNameBytes) != 0) return false;
    if (!SameCombatFields(a, b) || !SameState(a, b)) return false;
    // Whether the player handled an item or a vault laid it out doesn't make it a different item.
    // ItemsCanStack compares all flags, so two identical items may still refuse to stack.
    const int32_t ignored = kItemFlagHandled | kItemFlagPlaced;
    return (a->flags & ~ignored) == (b->flags & ~ignored);
}

// Gold joins gold with no further test. Wands and spell books never stack, as each keeps its own
// charges or readings, and a named item never does, even with one of the same name.
bool ItemsCanStack(const Item* a, const Item* b) {
    if (a == nullptr || b == nullptr) return false;
    if (a->id == kItemGold && b->id == kItemGold) return true;
    if (a->id != b->id) return false;
    if (TypeClass(a->id) == kClassWand || a->id == kItemSpellBook) return false;
    if (a->cname[0] != '\0' || b->cname[0] != '\0') return false;
    return a->known == b->known && a->status_known == b->status_known &&
           a->rot_noticed == b->rot_noticed && a->status == b->status && SameCombatFields(a, b) &&
           SameState(a, b) && a->flags == b->flags;
}

// Weight of the whole stack. A hundred coins weigh 1, so 250 weigh 2 and fewer than 100 weigh
// nothing.
int32_t ItemWeight(const Item* item) {
    if (item == nullptr) return 0;
    if (item->id == kItemGold) return item->quantity / 100;
    const int64_t base = TypeWeight(item->id);
    const int64_t q = item->quantity;
    int64_t w;
    if (item->id == kItemCorpse || item->id == kItemStatue) {
        const int64_t statue = item->id == kItemStatue ? 2 : 1;
        const int32_t size = MonsterTypeSize(item->special);
        // This one monster weighs 5000 as corpse or statue, whatever the quantity.
        if (item->special == kMonsterMolochEmperor)
            w = 5000;
        else if (size != 0)
            w = base * q * size * statue;
        else
            w = (base / 2) * q * statue;
    } else {
        w = base * q;
    }
    // Cooking takes off a twentieth, 100 becoming 95; below 20 the division gives 0 and nothing
    // changes.
    if (item->cooked) w -= w / 20;
    return ClampToInt32(w);
}

// Price of a single piece, at least 1, except for gold, where it is the number of coins. Each
// division truncates, so changing the order of the steps changes prices.
int32_t ItemValue(const Item* item) {
    if (item == nullptr) return 0;
    if (item->id == kItemGold) return item->quantity;
    const ItemType& row = ItemTypeRow(item->id);
    int64_t v = row.price;
    if (row.properties & kPropAttribute) {
        v += static_cast<int64_t>(AttributeValueFactor(item->special)) * 8 *
             (static_cast<int64_t>(item->special2) - row.charges);
    } else if (row.charges > 0) {
        // A negative charges base (one ring has -1) means no charges, so no scaling.
        v = v * (static_cast<int64_t>(item->charges) + 1) / (static_cast<int64_t>(row.charges) + 1);
    }
    // Only the difference from the type's own modifiers counts, a tenth of the price per point: +2
    // armour and +1 to hit make 8, so 100 becomes 180. However bad the modifiers, an eighth of the
    // price remains.
    const int64_t bonus = 3LL * (item->pv_mod - row.pv_mod) + 2LL * (item->dv_mod - row.dv_mod) +
                          2LL * (item->me_attack_mod - row.me_attack_mod) +
                          2LL * (item->me_damage_mod - row.me_damage_mod) +
                          2LL * (item->mi_attack_mod - row.mi_attack_mod) +
                          2LL * (item->mi_damage_mod - row.mi_damage_mod);
    int64_t w = v + v * bonus / 10;
    w = std::max(w, v / 8);
    if (item->id == kItemSpellBook)
        w = (w + GetSpellBookPrice(item->special)) * (static_cast<int64_t>(item->special2) + 6) / 12;
    // Five for each monster level above the first, so level 10 adds 45.
    if (item->id == kItemStatuette) w += 5LL * MonsterTypeLevel(item->special) - 5;
    if (item->rusty) w /= 2;
    if (item->broken) w /= 4;
    if (item->status == kStatusBlessed)
        w = w * 3 / 2;
    else if (item->status == kStatusCursed)
        w = w / 3 * 2;
    if (IsArtifactType(item->id)) w *= 4;
    return std::max<int32_t>(1, ClampToInt32(w));
}

// For one piece. With a base of 400, cooked and blessed gives 800 and then 1000; a birthday in
// month 10 makes it 1100, and a nonzero GameStatusFlags cuts that to 55.
int32_t ItemNutrition(const Item* item) {
    if (item == nullptr) return 0;
    int64_t n = ItemTypeRow(item->id).nutrition;
    if (item->cooked) n *= 2;
    if (item->status == kStatusBlessed)
        n += n / 4;
    else if (item->status == kStatusCursed)
        n /= 2;
    if (MonthOfDay(Player.Birthday) == 10) n += n / 10;
    if (Player.GameStatusFlags) n /= 20;
    return ClampToInt32(n);
}

void EncodeItem(const Item& item, uint8_t out[kItemRecordBytes]) { EncodeRecord(kItemRecord, &item, out); }

// Reports nothing back; CheckRestoredItem is what tells whether the record can be used.
void DecodeItem(const uint8_t in[kItemRecordBytes], Item& item) { DecodeRecord(kItemRecord, in, &item); }

const char* CheckRestoredItem(Item& item) {
    RecordError error;
    return CheckRecord(kItemRecord, &item, error) ? nullptr : error.field;
}

bool WriteItem(RecordStream& out, const Item& item, int32_t index) {
    return WriteRecord(out, kItemRecord, &item, index);
}

Item* RestoreItem(RecordStream& in, int32_t index) {
    // A stream that has already failed stops here, before an id is spent. Otherwise the counter
    // advances for each record although the id then comes from the file, so code that also
    // restores NextItemId must do that after reading items.
    if (!RecordsOk(in)) return nullptr;
    Item* item = AllocateItem();
    if (ReadRecord(in, kItemRecord, item, index)) return item;
    DeleteItem(item);
    return nullptr;
}

bool WriteItemRecord(std::FILE* file, const Item& item) {
    RecordStream out{file};
    return WriteItem(out, item);
}

// Never returns nullptr: FatalError ends the run. `failure` must be a real string, since its
// length is taken.
Item* RestoreItemRecord(std::FILE* file, const char* failure) {
    RecordStream in{file};
    if (Item* item = RestoreItem(in)) return item;
    char fault[256];
    FormatRecordFault(in.error, fault, sizeof fault);
    const size_t length = std::strlen(failure);
    // Drops a final full stop so the reason can follow: "Cannot read item." becomes "Cannot read
    // item (reason)."
    const int kept = static_cast<int>(length > 0 && failure[length - 1] == '.' ? length - 1 : length);
    FatalError("%.*s (%s).", kept, failure, fault);
}

}  // namespace varn
