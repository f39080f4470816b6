// Item records: one item or one stack of equal items of a type. The record is a
// file format (152 bytes in saved games and level files), written field by field
// through the record codec. Here also live creation with all its rules,
// copying, deleting, the identity and stacking tests and the numbers of an item.
#pragma once

#include <cstdint>
#include <cstdio>

#include "core/record_codec.h"
#include "items/item_types.h"

namespace varn {

constexpr int kItemRecordBytes = 152;
constexpr int kItemNameBytes = 32;

// The bounds of what an item read back from a file may hold: far beyond what
// the game makes of an item (modifiers and dice of a few dozen at most), and
// small enough that the sums and products the rules take of them, over every
// body part, stay well inside 32 bits.
constexpr int32_t kMaxItemModifier = 10000;   // armour, to-hit, damage and attribute modifiers, +-
constexpr int32_t kMaxItemDice = 10000;       // the dice counts and maxima, from 1
constexpr int32_t kMaxItemSpecial = 1000000;  // charges, fuel, counts and the other special values, +-

struct Item {
    int32_t id;            // type id 0..690
    int32_t known;         // the player knows what it is
    int32_t status_known;  // the player knows its blessing
    int32_t rot_noticed;   // food: the player has seen it begin to rot
    int32_t cooked;
    int32_t feeling_skill;  // skill at the last pseudo-identification, -1 new
    int32_t feeling_given;
    int32_t status;  // 0 cursed, 1 uncursed, 2 blessed; food: freshness
    char cname[kItemNameBytes];  // the player's name for it or an artifact's title
    int32_t pv_mod;
    int32_t dv_mod;
    int32_t me_attack_mod;
    int32_t me_damage_mod;
    int32_t memin_damage;
    int32_t memax_damage;
    int32_t mi_attack_mod;
    int32_t mi_damage_mod;
    int32_t mimin_damage;
    int32_t mimax_damage;
    int32_t charges;
    int32_t special;   // attribute, skill, spell, monster type, critical chance, fuel
    int32_t special2;  // attribute amount, speed change, readings left
    int32_t quantity;  // money: coins
    int32_t rusty;
    int32_t broken;
    int32_t unpaid;
    int32_t lit;
    int32_t is_poisoned;
    int32_t last_turn;  // game turn up to which rotting and burning were applied
    int32_t flags;      // kItemFlag* bits
    int32_t unique_id;
};

// Item flag bits.
enum : int32_t {
    kItemFlagProtected = 0x1,  // rustproof or waterproof
    kItemFlagGiftLawful = 0x2,
    kItemFlagGiftNeutral = 0x4,
    kItemFlagGiftChaotic = 0x8,
    kItemFlagChargesKnown = 0x10,
    kItemFlagRecharged = 0x20,
    kItemFlagHandled = 0x40,  // given to or handled by the player
    kItemFlagPlaced = 0x80,   // laid out by a vault or special place
};

// Blessing.
enum : int32_t { kStatusCursed = 0, kStatusUncursed = 1, kStatusBlessed = 2 };

// The unique-id counter, -1 at the start of a game; every allocation takes the
// next value.
extern int32_t NextItemId;

// Set once the player's alignment has ever been lowered (one artifact girdle
// refuses to help from then on).
extern int32_t AlignmentEverLowered;

Item* AllocateItem();
Item* CreateItem(int32_t type);
Item* CreateItemKnown(int32_t type, int32_t known, int32_t statusKnown, int32_t status);
Item* CreateMarkedItem(int32_t type);
Item* CreatePlacedItem(int32_t type);
Item* MarkItem64(Item* item);
Item* CreateMarkedRandomItem();
// A new record with the same 152 bytes, unique id included (the counter still advances).
Item* CopyItem(const Item* item);
void DeleteItem(Item* item);

int32_t RollItemStatus();

int32_t ItemClass(const Item* item);  // -1 for no item
int32_t ItemClassWeaponsMerged(const Item* item);
bool IsArtifact(const Item* item);
bool ItemHasProperty(const Item* item, uint32_t bits);
bool ItemHasProperty2(const Item* item, uint32_t bits);
bool ItemProtectsAgainst(const Item* item, uint32_t bits);
bool ItemHasFlag(const Item* item, int32_t bits);
void SetItemFlag(Item* item, int32_t bits);
void ClearItemFlag(Item* item, int32_t bits);
int32_t ItemMaterial(const Item* item);
int32_t ItemLevel(const Item* item);
// Colour of a type as the player sees it (through the appearance permutation).
int32_t TypeColor(int32_t type);

// Combat numbers; each is fatal for no item.
int32_t MeleeHitMod(const Item* item);
int32_t MissileHitMod(const Item* item);
int32_t MeleeDamageMod(const Item* item);
int32_t MissileDamageMod(const Item* item);
int32_t RollMeleeDamage(const Item* item);
int32_t RollMissileDamage(const Item* item);

bool ItemsAreIdentical(const Item* a, const Item* b);
bool ItemsCanStack(const Item* a, const Item* b);

int32_t ItemWeight(const Item* item);
int32_t ItemValue(const Item* item);
int32_t ItemNutrition(const Item* item);

// The file form: exactly kItemRecordBytes little-endian bytes.
void EncodeItem(const Item& item, uint8_t out[kItemRecordBytes]);
void DecodeItem(const uint8_t in[kItemRecordBytes], Item& item);
// Checks a record read from a file before anything indexes a table with it and
// mends what can be mended (an unterminated name, an empty stack). Returns
// nullptr when the record may be used, else the name of the field at fault.
const char* CheckRestoredItem(Item& item);
// One record on a record stream; `index` numbers it in its sequence for the
// messages. RestoreItem gives a new, checked item or nullptr once the stream failed.
bool WriteItem(RecordStream& out, const Item& item, int32_t index = -1);
Item* RestoreItem(RecordStream& in, int32_t index = -1);
// One record alone in a file; false on a short transfer.
bool WriteItemRecord(std::FILE* file, const Item& item);
// Reads one record into a freshly allocated item; a short read or a record that
// fails its checks is fatal with `failure` and the reason.
Item* RestoreItemRecord(std::FILE* file, const char* failure);

}  // namespace varn
