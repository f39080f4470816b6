/*
 * Puts items into words, from the bare name of a type to a whole sentence about something on the
 * floor. DescribeItem does the main work: it strings together count, condition, name, numbers and
 * remarks in a Line, and the functions for articles and sentences wrap its result. What the player
 * has not identified is described by its appearance. Three switches shape the text for every
 * caller. Results lie in static buffers used in rotation, so a text must be copied if it is to
 * outlast a few more calls.
 */
#include "items/descriptions.h"

#include <cctype>
#include <cstdarg>
#include <cstring>

#include "core/resets.h"
#include "items/identification.h"
#include "items/inventory.h"
#include "items/item_feelings.h"
#include "items/item_lists.h"
#include "magic/spells.h"
#include "monsters/monster_types.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/creation.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"
#include "world/shops.h"

namespace varn {

namespace {

// Four results may be in use at once, for instance as arguments of one message. The fourth
// description after a given one overwrites it, and calls made by the article functions count as
// well.
constexpr int kDescriptionBuffers = 4;
constexpr size_t kDescriptionSize = 320;

char DescriptionBuffers[kDescriptionBuffers][kDescriptionSize];
int NextDescriptionBuffer = 0;
// "an " and a whole description fit.
char ArticleBuffers[kDescriptionBuffers][kDescriptionSize + 3];
int NextArticleBuffer = 0;

// These switches hold until they are changed or reset, so a caller who needs another form for one
// text has to set it back.
int32_t PlayerNamesShown = 1;
int32_t LongCountFormOn = 1;
int32_t WeightShown = 0;

// The status itself is the index, so cursed, uncursed and blessed must stay 0, 1 and 2. The last
// word serves any other value.
const char* const kStatusWords[4] = {"cursed", "uncursed", "blessed", "strange"};

// A line that is filled piece by piece and never runs past its buffer. Fixed
// pieces follow the comma rule: '~' becomes a comma unless the clause ends
// there; typed text (a player's name for an item) is copied as it is.
struct Line {
    // The buffer belongs to the caller and must hold kDescriptionSize bytes, whatever its real
    // size, since the methods test against that constant. After each method the text ends in a
    // zero at length, so it can be read at any stage.
    char* text;
    size_t length = 0;

    explicit Line(char* buffer) : text(buffer) { text[0] = '\0'; }

    // Excess text is cut off silently. Neither '%' nor '~' has a meaning here, which makes this
    // the way to add words typed by the player.
    void Raw(const char* s) {
        while (*s != '\0' && length + 1 < kDescriptionSize) text[length++] = *s++;
        text[length] = '\0';
    }

    // The piece is formatted on its own first, because the comma rule has to look at what follows
    // the '~' once the values are filled in. A lit torch with 40 turns gives "40 turns of fuel,
    // burning"; when unlit, the closing bracket follows the mark directly.
    void Piece(const char* format, ...) VARN_PRINTF(2, 3) {
        char piece[kDescriptionSize];
        va_list args;
        va_start(args, format);
        FormatIntoV(piece, sizeof piece, format, args);
        va_end(args);
        for (size_t k = 0; piece[k] != '\0' && length + 1 < kDescriptionSize; ++k) {
            if (piece[k] == '~') {
                if (!IsEndOfClause(piece + k + 1)) text[length++] = ',';
            } else {
                text[length++] = piece[k];
            }
        }
        text[length] = '\0';
    }

    void Clear() {
        length = 0;
        text[0] = '\0';
    }
};

// The player's own word replaces the standard one for uncursed items alone. A status out of range,
// such as the -1 passed for a missing item, gives "strange".
const char* StatusWord(int32_t status) {
    if (status == kStatusUncursed && Player.UncursedWord[0] != '\0') return Player.UncursedWord;
    return kStatusWords[(status >= kStatusCursed && status <= kStatusBlessed) ? status : 3];
}

const char* MonsterNameOf(int32_t type) {
    return IsValidMonsterType(type) ? MonsterTypeName(type) : "unknown creature";
}

// The dice are derived from the damage range: the minimum is the number of dice, the maximum
// divided by it their sides. A range of 2 to 12 reads 2d6, with a bonus of 3 "2d6+3". Taking at
// least one die also avoids a division by zero.
void WeaponNumbers(Line& line, const Item* item) {
    const ItemType& row = ItemTypeRow(item->id);
    const int32_t n = row.memin_damage < 1 ? 1 : row.memin_damage;
    line.Piece(" (%+d, %dd%d", item->me_attack_mod, n, row.memax_damage / n);
    if (item->me_damage_mod != 0) line.Piece("%+d", item->me_damage_mod);
    line.Raw(")");
}

void MissileNumbers(Line& line, const Item* item) {
    const ItemType& row = ItemTypeRow(item->id);
    const int32_t n = row.mimin_damage < 1 ? 1 : row.mimin_damage;
    line.Piece(" (%+d, %dd%d", item->mi_attack_mod, n, row.mimax_damage / n);
    if (item->mi_damage_mod != 0) line.Piece("%+d", item->mi_damage_mod);
    line.Raw(")");
}

void DefenceNumbers(Line& line, const Item* item) { line.Piece(" [%+d, %+d]", item->dv_mod, item->pv_mod); }

// Called for identified items only, as the numbers would give the others away. Each class but
// money needs a case, even an empty one like that of the gems, because the default ends the game.
void ClassNumbers(Line& line, const Item* item, int32_t itemClass) {
    const int32_t t = item->id;
    switch (itemClass) {
        case kClassHelmet: case kClassBodyArmour: case kClassGloves: case kClassCloak:
        case kClassGirdle: case kClassBoots:
            // Attack bonuses are rare on armour and appear only when one is set; the defence pair
            // is always shown. For weapons below it is the other way round.
            if (item->me_attack_mod != 0 || item->mi_attack_mod != 0)
                line.Piece(" (%+d, %+d)", item->me_attack_mod, item->mi_attack_mod);
            DefenceNumbers(line, item);
            if (t == kItemSpikedGloves) line.Piece(" {%+d damage}", item->special);
            break;
        case kClassShield:
            if (item->me_attack_mod != 0) line.Piece(" (%+d)", item->me_attack_mod);
            DefenceNumbers(line, item);
            break;
        case kClassBracers:
            DefenceNumbers(line, item);
            break;
        case kClassOneHanded: case kClassTwoHanded:
            WeaponNumbers(line, item);
            if (item->dv_mod != 0 || item->pv_mod != 0) DefenceNumbers(line, item);
            break;
        case kClassMissileWeapon:
            line.Piece(" (%+d, %+d)", item->mi_attack_mod, item->mi_damage_mod);
            if (item->dv_mod != 0 || item->pv_mod != 0) DefenceNumbers(line, item);
            break;
        case kClassMissile:
            MissileNumbers(line, item);
            break;
        case kClassWand:
            // The charges must have been found out, and the hero needs a Learning above 5 to be
            // told them.
            if (ItemHasFlag(item, kItemFlagChargesKnown) && EffectiveAttribute(kLearning) > 5)
                line.Piece(" (%d charge%s)", item->charges, item->charges == 1 ? "" : "s");
            break;
        case kClassFood:
            // The status of food doubles as its freshness, 0 being rotting. The remark is dropped
            // once the status word itself is shown, which would say the same value twice.
            if (item->rot_noticed && !item->status_known) {
                static const char* const kFreshness[3] = {" (rotting)", " (starting to rot)", " (fresh)"};
                if (item->status >= 0 && item->status <= 2) line.Raw(kFreshness[item->status]);
            }
            break;
        case kClassGem:
            break;
        case kClassAmulet: case kClassTool: case kClassInstrument: case kClassRing:
        case kClassPotion: case kClassScroll: case kClassBook:
            // The first match ends the chain, so a type named here keeps its own form even if it
            // also has the property tested further down.
            if (t == 311) {
                line.Piece(" {%+d/%+d damage}", item->me_damage_mod, item->mi_damage_mod);
            } else if (t == kItemRingOfProtection || t == 168) {
                line.Piece(" %+d", item->dv_mod);
            } else if (t == kItemRingOfArmour || t == 167) {
                line.Piece(" %+d", item->pv_mod);
            } else if (t == 263 || t == 579 ||
                       (ItemTypeRow(t).properties & kPropEnchantArmour) == kPropEnchantArmour) {
                DefenceNumbers(line, item);
            } else if (t == kItemSpellBook) {
                line.Raw(" ");
                // Added raw, so the name is taken over letter by letter.
                line.Raw(GetSpellName(item->special));
            } else if (t == kItemTorch && item->special > 0) {
                line.Piece(" (%d turn%s of fuel~%s)", item->special, item->special == 1 ? "" : "s",
                           item->lit ? " burning" : "");
            } else if (t == kItemEverburningTorch) {
                line.Raw(" (everburning)");
            } else if (t == kItemFlint || t == kItemTinderbox || t == kItemFletcherySet || t == kItemWritingKit) {
                line.Piece(" (%ld)", static_cast<long>(item->charges));
            }
            break;
        default:
            FatalError("Unknown item type (id: %d/type: %d)", t, itemClass);
    }
}

}  // namespace

void ShowPlayerItemNames() { PlayerNamesShown = 1; }
void HidePlayerItemNames() { PlayerNamesShown = 0; }
void SetLongCountForm(int on) { LongCountFormOn = on ? 1 : 0; }
int LongCountForm() { return LongCountFormOn; }
void SetDescribeWithWeight(int on) { WeightShown = on ? 1 : 0; }

void ResetDescriptionSwitches() {
    PlayerNamesShown = 1;
    LongCountFormOn = 1;
    WeightShown = 0;
    // Rewinding the buffers means that texts handed out before the reset are the next to be
    // overwritten.
    NextDescriptionBuffer = 0;
    NextArticleBuffer = 0;
}

namespace {
const ResetRegistration kDescriptionsReset{ResetStage::kItems, "item descriptions", ResetDescriptionSwitches};
}  // namespace

const char* DescribeItem(const Item* item) {
    char* buffer = DescriptionBuffers[NextDescriptionBuffer];
    NextDescriptionBuffer = (NextDescriptionBuffer + 1) % kDescriptionBuffers;
    Line line(buffer);
    if (item == nullptr) {
        line.Raw("-");
        return buffer;
    }
    const int32_t t = item->id;
    const int32_t itemClass = ItemClass(item);
    const bool money = itemClass == kClassMoney;

    // Money is left out because it states its amount in its own form. In the long form arrows come
    // as a "bundle of 20", stones and boulders as a "heap"; the short form gives the number alone.
    if (item->quantity >= 2 && !money) {
        if (LongCountFormOn) {
            const bool bundle = itemClass == kClassMissile && t != kItemStone && t != kItemBoulder;
            line.Piece("%s of %d ", bundle ? "bundle" : "heap", item->quantity);
        } else {
            line.Piece("%d ", item->quantity);
        }
    }
    // Artifacts and types that are rustproof by nature get no word, since the protection is
    // nothing added to them.
    if (ItemHasFlag(item, kItemFlagProtected) && !IsArtifact(item) && !ItemHasProperty2(item, kProp2Rustproof))
        line.Raw(IsMetalMaterial(ItemMaterial(item)) ? "rustproof " : "waterproof ");
    // For water a known curse or blessing is part of the name, "unholy water" or "holy water", so
    // the word is not put in front as well.
    if (item->status_known && (t != kItemPotionOfWater || item->status == kStatusUncursed)) {
        line.Raw(StatusWord(item->status));
        line.Raw(" ");
    }
    if (itemClass == kClassFood && item->known && item->is_poisoned) line.Raw("poisoned ");
    if (item->broken) line.Raw("broken ");
    if (item->rusty) line.Raw("rusty ");

    if (money) {
        // Drops whatever the conditions above have written, so that coins never read as broken or
        // rusty.
        line.Clear();
        line.Piece("%d gold piece%s", item->quantity, item->quantity == 1 ? "" : "s");
    } else if (!item->known) {
        // An unidentified item stops at its appearance: the player's name for it and its numbers
        // belong to the other branch.
        line.Raw(ItemAppearanceName(item));
    } else {
        if (t == kItemPotionOfWater && item->status_known && item->status != kStatusUncursed) {
            line.Piece("%s of %s water", item->quantity > 1 ? "bottles" : "bottle",
                       item->status == kStatusBlessed ? "holy" : "unholy");
        } else {
            if (item->cooked) line.Raw("cooked ");
            // The monster's name goes first, as the player says it: "a kobold corpse".
            if (t == kItemCorpse || t == kItemStatue || t == kItemStatuette) {
                line.Raw(MonsterNameOf(item->special));
                line.Raw(" ");
            }
            line.Raw(ItemRealName(item));
        }
        // A name the player gave is held back while the item is unpaid.
        if (item->cname[0] != '\0' && !item->unpaid) {
            if (PlayerNamesShown) {
                // The stored name may fill all its bytes without a closing zero, so it is copied
                // to a buffer one byte longer and ended there.
                char name[kItemNameBytes + 1];
                std::memcpy(name, item->cname, kItemNameBytes);
                name[kItemNameBytes] = '\0';
                line.Raw(t == kItemStatue ? " called \"" : " \"");
                line.Raw(name);
                line.Raw("\"");
            } else {
                line.Raw(" {named}");
            }
        }
        if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES)
            FatalError("Unknown item type (id: %d/type: %d)", t, itemClass);
        ClassNumbers(line, item, itemClass);
        // Here special picks the attribute and special2 is the amount. The range is tested because
        // special serves other purposes on other items.
        if (ItemHasProperty(item, kPropAttribute)) {
            const char* label = (item->special >= 0 && item->special < kAttributeCount)
                                    ? GameMenuText(kMenuAttributeLabels + item->special)
                                    : "??";
            line.Piece(" {%s%+d}", label, item->special2);
        }
        if (ItemHasProperty2(item, kProp2Speed)) line.Piece(" {speed %+d}", item->special2);
    }

    if (item->unpaid) line.Piece(" (unpaid~ %ld gold)", static_cast<long>(ItemPrice(item)));
    // Food is excluded because its poison is named in front, and there only once the food is
    // identified.
    if (item->is_poisoned && itemClass != kClassFood) line.Raw(" (poisoned)");
    if (ClassRuleHolds(ClassRule::WeaponsmithMetalSense) && IsMetalMaterial(ItemMaterial(item))) {
        const char* material = MaterialName(ItemMaterial(item));
        // The material is added only if the text so far does not contain it: an "iron" item whose
        // name says iron needs no remark. The search covers the whole line, a name given by the
        // player included.
        if (std::strstr(line.text, material) == nullptr) line.Piece(" {%s}", material);
    }
    // Identified weapons already have their numbers, so this branch cannot repeat them. A
    // weaponsmith sees them on unknown weapons too.
    if (!item->known && !money) {
        if (item->feeling_given) line.Piece(" {%s}", ItemFeelingWord(item));
        if (ClassRuleHolds(ClassRule::WeaponsmithWeaponSense) && TypeWeaponSkill(t) >= 0) WeaponNumbers(line, item);
    }
    if (WeightShown) line.Piece(" (%d)", ItemWeight(item));
    return buffer;
}

const char* ItemArticle(const Item* item) {
    const char* d = DescribeItem(item);
    // The first letter of the whole description decides, so an "uncursed" sword takes "an" and a
    // "heap" takes "a". strchr also finds the closing zero, hence the separate test for an empty
    // text.
    return std::strchr("aeiou", d[0]) != nullptr && d[0] != '\0' ? "an" : "a";
}

const char* DescribeItemWithArticle(const Item* item) {
    const char* d = DescribeItem(item);
    // A second set of buffers is needed because the description being copied still lies in the
    // first.
    char* out = ArticleBuffers[NextArticleBuffer];
    NextArticleBuffer = (NextArticleBuffer + 1) % kDescriptionBuffers;
    // Money counts its coins, a plural name takes none, and a count in plain
    // form ("3 arrows") is no noun an article could stand before.
    const bool bare = item == nullptr || ItemClass(item) == kClassMoney || ItemNameIsPlural(item) ||
                      (item->quantity >= 2 && !LongCountFormOn);
    if (bare) {
        FormatInto(out, sizeof ArticleBuffers[0], "%s", d);
    } else {
        const bool vowel = d[0] != '\0' && std::strchr("aeiou", d[0]) != nullptr;
        FormatInto(out, sizeof ArticleBuffers[0], "%s %s", vowel ? "an" : "a", d);
    }
    return out;
}

// There is one buffer for all sentences, so the next call overwrites the last result. The item
// must not be null.
const char* FloorItemSentence(const Item* item, const char* place) {
    static char sentence[kDescriptionSize + 32];
    // A heap or bundle takes the singular verb, as the heap is what lies there; several coins take
    // the plural.
    const bool plural = ItemNameIsPlural(item) || (ItemClass(item) == kClassMoney && item->quantity > 1);
    const char* verb = item->id == kItemStatue ? (plural ? "stand" : "stands") : (plural ? "lie" : "lies");
    FormatInto(sentence, sizeof sentence, "%s %s %s.", DescribeItemWithArticle(item), verb, place);
    // The cast matters because toupper is undefined for negative values, which a char beyond plain
    // ASCII can have.
    sentence[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(sentence[0])));
    return sentence;
}

const char* ItemArticleCapital(const Item* item) {
    return ItemArticle(item)[1] == 'n' ? "An" : "A";
}

bool ItemNameIsPlural(const Item* item) {
    if (item == nullptr) return false;
    if (item->id == kItemGold) return item->quantity > 1;
    // Counts as plural only for a single piece whose name is plural by itself. A stack is
    // introduced by its heap or bundle, which is singular.
    return item->quantity == 1 && ItemTypeRow(item->id).name_is_plural != 0;
}

const char* ItemStatusName(const Item* item) { return StatusWord(item == nullptr ? -1 : item->status); }

const char* ItemRealName(const Item* item) {
    if (item == nullptr) return "-";
    const ItemType& row = ItemTypeRow(item->id);
    return (item->quantity > 1 && row.plural_name[0] != '\0') ? row.plural_name : row.name;
}

const char* ItemAppearanceName(const Item* item) {
    if (item == nullptr) return "-";
    // A spell book looks like its spell, not like its type, so the spell is asked first; without
    // an answer the general rule below applies.
    if (item->id == kItemSpellBook) {
        const char* book = GetSpellBookAppearance(item->special);
        if (book != nullptr && book[0] != '\0') return book;
    }
    // The mask names the type whose appearance this one wears. An invalid mask falls back on the
    // item's own row, and a row without an appearance on the real name.
    const int32_t mask = ItemMasks[IsValidItemType(item->id) ? item->id : 0];
    const ItemType& row = ItemTypeRow(IsValidItemType(mask) ? mask : item->id);
    if (row.appearance[0] == '\0') return ItemRealName(item);
    if (item->quantity > 1 && row.appearance_plural[0] != '\0') return row.appearance_plural;
    return row.appearance;
}

const char* TypeName(int32_t type) { return ItemTypeRow(type).name; }

const char* TypePluralName(int32_t type) { return ItemTypeRow(type).plural_name; }

const char* TypeAppearance(int32_t type) {
    if (!IsValidItemType(type)) return "";
    const int32_t mask = ItemMasks[type];
    return ItemTypeRow(IsValidItemType(mask) ? mask : type).appearance;
}

const char* TypeAppearanceForWish(int32_t type) { return TypeAppearance(type); }

const char* TypeUnknownName(int32_t type) {
    const char* appearance = TypeAppearance(type);
    return appearance[0] != '\0' ? appearance : TypeName(type);
}

// Unlike the singular form above, this returns an empty text when the row has no plural
// appearance, and leaves the substitute to the caller.
const char* TypeUnknownPluralName(int32_t type) {
    if (!IsValidItemType(type)) return "";
    const int32_t mask = ItemMasks[type];
    return ItemTypeRow(IsValidItemType(mask) ? mask : type).appearance_plural;
}

int32_t TypeByNameOrder(int32_t position) {
    if (position < 0 || position >= NUM_ITEM_TYPES) return -1;
    return ItemTypesByName()[position];
}

// Speaks of worn items alone: without one the phrase is empty, even if the hero has the protection
// himself. If he has both, the items enhance it, else it comes from them.
const char* IntrinsicSourcePhrase(uint32_t protection) {
    const int n = CountWornWithProtection(protection);
    if (n == 0) return "";
    if (HasIntrinsic(protection))
        return n == 1 ? " (enhanced by a worn item)" : " (enhanced by worn items)";
    return n == 1 ? " (from a worn item)" : " (from worn items)";
}

}  // namespace varn
