/*
 * Item types are drawn here by weighted chance. RecomputeItemRarities adds up the rarity of the
 * types per class, per level and in total; a draw takes a random number up to such a sum and walks
 * the types, taking off each rarity until the number is used up. The sums are copies, so whoever
 * changes a rarity must have them recomputed before the next draw. The switches and
 * ItemStatistics, which tells what was already generated, veto types during a draw without
 * changing the sums, hence the bounded redraws and fallbacks. Setting an artifact's rarity to 0
 * takes it out of random generation, and EnchantNewItem varies the modifiers of an item that has
 * been made.
 */
#include "items/item_generation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "core/resets.h"
#include "dungeon/level_table.h"
#include "player/creation.h"
#include "player/player.h"
#include "core/fatal.h"
#include "core/format.h"
#include "core/helpers.h"

namespace varn {

int32_t ClassTypeCounts[NUM_ITEM_CLASSES];
int32_t ClassRarities[NUM_ITEM_CLASSES];
int32_t LevelRarities[kMaxItemLevel + 1];
int32_t CumulativeRarities[kMaxItemLevel + 1];
int32_t TotalRarity = 0;
int32_t ArtifactRarity = 0;
int32_t ItemStatistics[NUM_ITEM_TYPES];

// Any value but 0 lets the types through. The switches are read during a draw, so flipping one
// needs no new sums.
int32_t ArtifactsAllowed = 1;
int32_t RandomCorpsesAllowed = 1;
int32_t LeatherPaperAllowed = 1;
int32_t StartingKitExclusions = 0;

namespace {

// Kept out of DrawableArtifact only; the level and class draws don't look at it.
constexpr int32_t kNeverRandomArtifact = kItemAssassinsDagger;
// The weight an artifact gets on release when its rarity had been set to 0.
constexpr int32_t kReleasedArtifactRarity = 50;
// Both limits keep a draw from going on forever when the switches veto nearly everything; after
// them the callers take the first type that fits.
constexpr int kRandomItemDraws = 10000;
constexpr int kClassTypeAttempts = 1000;

// Spares Random a range below 1; for n of 1 or more the result lies in 0 to n - 1.
int32_t RandomOrZero(int32_t n) { return n >= 1 ? Random(n) : 0; }

// The type ids of each class in id order; the classes of the table never change.
const std::vector<int32_t>& TypesOfClass(int32_t itemClass) {
    // Built once, on the first call, so the returned references stay good for the whole run. A
    // type whose class number is out of range lands in no list.
    static const std::array<std::vector<int32_t>, NUM_ITEM_CLASSES> kTypes = [] {
        std::array<std::vector<int32_t>, NUM_ITEM_CLASSES> types;
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
            const int32_t c = TypeClass(t);
            if (c >= 0 && c < NUM_ITEM_CLASSES) types[c].push_back(t);
        }
        return types;
    }();
    // The index is not checked here; the callers test the class number first.
    return kTypes[itemClass];
}

// The rarities of each class summed up to each of its types, in id order:
// drawn from hundreds of times while the appearances are shuffled at
// start-up, and made again once a rarity changed.
const std::vector<int64_t>& RaritySumsOfClass(int32_t itemClass) {
    struct Sums {
        // Tells a class that was never summed from one summed at version 0.
        bool made = false;
        uint32_t version = 0;
        std::vector<int64_t> upTo;
    };
    static std::array<Sums, NUM_ITEM_CLASSES> sums;
    Sums& s = sums[itemClass];
    const uint32_t version = ItemTypeRarityVersion();
    if (!s.made || s.version != version) {
        const int32_t* rarity = ItemTypeRarityTable();
        s.upTo.clear();
        // Rarities 5, 0 and 10 give the sums 5, 5 and 15. The positions match those in
        // TypesOfClass, which SimpleIdOfType relies on to turn a position back into a type id.
        int64_t total = 0;
        for (const int32_t t : TypesOfClass(itemClass)) {
            total += rarity[t];
            s.upTo.push_back(total);
        }
        s.made = true;
        s.version = version;
    }
    return s.upTo;
}

bool IsLeatherOrPaper(int32_t t) {
    const int32_t m = TypeMaterial(t);
    return m == kMaterialLeather || m == kMaterialPaper;
}

// The veto of the level draw: an artifact goes through only while artifacts are allowed and it has
// not been generated yet.
bool RejectedForLevel(int32_t t) {
    if (IsArtifactType(t) && (WasTypeGenerated(t) || !ArtifactsAllowed)) return true;
    if (t == kItemCorpse && !RandomCorpsesAllowed) return true;
    return IsLeatherOrPaper(t) && !LeatherPaperAllowed;
}

// Types that may be hit by the class draw but not handed out. Hitting one uses up the attempt,
// whereas a type from SkippedInClassDraw is passed over during the walk.
bool ExcludedFromClassDraw(int32_t t) {
    if (StartingKitExclusions) {
        switch (t) {
            case kItemWeddingRing:
            case kItemBrassRing:
            case kItemBookOfSayings:
            case kItemChaoticTreatise:
            case kItemTreatiseOfBalance:
            case kItemLawfulTreatise: return true;
            default: break;
        }
    }
    if (IsLeatherOrPaper(t) && !LeatherPaperAllowed) return true;
    return IsArtifactType(t) && !ArtifactsAllowed;
}

// Leaves out artifacts that are reserved (rarity 0) or already generated. Their rarity is not
// taken off the number drawn, although ClassRarities may still contain it.
bool SkippedInClassDraw(int32_t t) {
    return IsArtifactType(t) && (ItemTypeRarity(t) <= 0 || WasTypeGenerated(t));
}

// The one test shared by the sum and the walk of ChooseRandomArtifact; the two must agree, or the
// walk could run past the last type.
bool DrawableArtifact(int32_t t) {
    return IsAvailableArtifactType(t) && !WasTypeGenerated(t) && t != kNeverRandomArtifact;
}

int32_t DrawableArtifactRarity() {
    int64_t sum = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (DrawableArtifact(t)) sum += ItemTypeRarity(t);
    return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Nine times in ten the result is 0 to 3; otherwise an open-ended roll whose second argument grows
// with the danger level's lead over the item level, a third of it at least. With d 20 and il 5
// that argument is at least 5. The starting kit is held to 0 to 3.
int32_t EnchantMagnitude(int32_t a, int32_t d, int32_t il) {
    int32_t m;
    if (Random(10) != 0)
        m = Random(4);
    else
        m = RollOpenEnded(3, std::max(RandomOrZero(a), (d - il) / 3));
    if (StartingKitMode) m = std::clamp(m, 0, 3);
    return m;
}

// One enchantment in five turns into a penalty, but none in the starting kit.
int32_t EnchantDirection(int32_t m) {
    if (StartingKitMode) return m;
    return Random(5) == 0 ? -m : m;
}

// The comparison is strict, so a threshold of 20 succeeds on 1 to 19, which is 19 percent. A
// threshold of 1 or less never succeeds, so callers may pass negative numbers.
bool PercentRoll(int32_t threshold) { return Random(100) + 1 < threshold; }

// The armour classes whose to-hit change applies to melee and missiles alike. Shields are missing
// because EnchantNewItem treats them as melee only.
bool IsArmourClassForHit(int32_t c) {
    return c == kClassHelmet || c == kClassBodyArmour || c == kClassGloves || c == kClassCloak ||
           c == kClassGirdle || c == kClassBoots;
}

struct ArtifactTitleEntry {
    int32_t type;
    const char* title;
};

// Keyed by type id; a type without a row simply has no title.
const ArtifactTitleEntry kArtifactTitles[] = {
    {196, "Thrainsbane"},        {199, "Harvester of Souls"}, {252, "Imperator"},
    {253, "Wall of Khazad"},     {261, "Whisperwind"},        {262, "Bloodthirst"},
    {281, "Last Sigh"},          {282, "Gorehewer"},          {289, "Lightbearer"},
    {298, "Vermin's End"},       {310, "Bastion Breaker"},    {312, "Dawnspike"},
    {313, "Stormcaller"},        {325, "Rootwarden"},         {326, "First Blood"},
    {344, "Glibwind"},           {348, "Gravemaul"},          {424, "Calm of Ages"},
    {427, "Morninglight"},       {428, "Nightfall"},          {548, "Greenmantle"},
    {549, "Deepward"},           {586, "Reaper of Sheaves"},  {587, "Final Harvest"},
    {613, "Widowmaker"},         {614, "Kingslayer"},         {626, "Titanfall"},
    {627, "Hunter's Grip"},      {628, "Nightsting"},         {632, "Verdant Rod"},
    {633, "Anvilheart"},         {634, "Mercy's Token"},      {636, "Stonebiter"},
    {642, "Ever Open Eye"},      {652, "Warden's Reach"},     {654, "Oathbinder"},
    {683, "Aegis of Old Kings"},
};

}  // namespace

// Must run after rarities change and before the next draw that uses the sums. A type whose level
// lies outside 1 to kMaxItemLevel still counts in its class and in the total, but in no level sum.
void RecomputeItemRarities() {
    int64_t classes[NUM_ITEM_CLASSES] = {};
    int64_t levels[kMaxItemLevel + 1] = {};
    int64_t total = 0;
    int64_t artifacts = 0;
    std::fill(std::begin(ClassTypeCounts), std::end(ClassTypeCounts), 0);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        const int32_t c = TypeClass(t);
        const int64_t r = ItemTypeRarity(t);
        if (c >= 0 && c < NUM_ITEM_CLASSES) {
            ++ClassTypeCounts[c];
            classes[c] += r;
        }
        total += r;
        // Reserved artifacts have rarity 0 and add nothing, while generated ones still count;
        // DrawableArtifactRarity leaves those out.
        if (IsAvailableArtifactType(t)) artifacts += r;
        const int32_t level = TypeLevel(t);
        if (level >= 1 && level <= kMaxItemLevel) levels[level] += r;
    }
    const auto kept = [](int64_t sum) { return static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)); };
    for (int c = 0; c < NUM_ITEM_CLASSES; ++c) ClassRarities[c] = kept(classes[c]);
    int64_t upTo = 0;
    // Index 0 stays 0, and each later entry adds its own level: level sums of 3 and 5 for levels 1
    // and 2 give cumulative sums of 3 and 8.
    LevelRarities[0] = CumulativeRarities[0] = 0;
    for (int level = 1; level <= kMaxItemLevel; ++level) {
        upTo += levels[level];
        LevelRarities[level] = kept(levels[level]);
        CumulativeRarities[level] = kept(upTo);
    }
    TotalRarity = kept(total);
    ArtifactRarity = kept(artifacts);
}

int32_t ItemDangerLevel() { return std::max(0, CurrentDepth()); }

// Draws among the types up to the current danger level, weighted by rarity. With types of rarity
// 10 and 30, the numbers 1 to 10 pick the first and 11 to 40 the second.
Item* CreateRandomItem() {
    // The clamp keeps the index within the sums: depth 0 draws as level 1, and depths beyond the
    // table as its last level.
    int32_t level = std::clamp(ItemDangerLevel(), 1, kMaxItemLevel);
    // Items here lag behind the depth: depth 30 draws as level 10, and depth 2 is lifted from 0 to
    // 1.
    if (CurrentLevelType() == kLevelTypeEndlessCaves) level = std::max(1, level / 3);
    const int32_t sum = CumulativeRarities[level];
    for (int draw = 0; draw < kRandomItemDraws && sum > 0; ++draw) {
        int64_t r = static_cast<int64_t>(Random(sum)) + 1;
        int32_t chosen = -1;
        for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
            if (TypeLevel(t) > level) continue;
            r -= ItemTypeRarity(t);
            if (r <= 0) {
                chosen = t;
                break;
            }
        }
        if (chosen < 0) {
            ReportGameError(1, "Items out of synch (%d:%d -> %ld.", level, sum, static_cast<long>(r));
            RecomputeItemRarities();
            continue;
        }
        // A vetoed type costs the whole draw. Going on to the next type instead would give that
        // neighbour the vetoed type's share.
        if (RejectedForLevel(chosen)) continue;
        return CreateItem(chosen);
    }
    // Nothing came by chance: the first type the level allows.
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (TypeLevel(t) <= level && ItemTypeRarity(t) > 0 && !RejectedForLevel(t)) return CreateItem(t);
    FatalError("No item type can be generated on danger level %d.", level);
}

// Returns a type id without making the item. Artifacts can come out of it, so a caller that wants
// none has to test the result, as CreateRandomItemOfClass does.
int32_t ChooseRandomItemTypeOfClass(int32_t itemClass) {
    if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES)
        FatalError("Illegal item type requested (%d/%d).", itemClass, NUM_ITEM_CLASSES);
    const std::vector<int32_t>& types = TypesOfClass(itemClass);
    const int32_t sum = ClassRarities[itemClass];
    const int32_t danger = ItemDangerLevel();
    // The sum covers the whole class, including types the walk skips, so a number may outlast the
    // walk; that attempt is then spent and a new number drawn.
    for (int attempt = 0; attempt < kClassTypeAttempts && sum > 0; ++attempt) {
        int64_t r = static_cast<int64_t>(Random(sum)) + 1;
        for (const int32_t t : types) {
            // The danger level binds only the first ten attempts. With rarities 10 at level 1 and
            // 30 at level 20 on danger level 5, the numbers 11 to 40 find nothing at first; from
            // the eleventh attempt on they give the level 20 type.
            if (attempt < 10 && TypeLevel(t) > danger) continue;
            if (SkippedInClassDraw(t)) continue;
            r -= ItemTypeRarity(t);
            if (r <= 0) {
                // Leaves the walk, not the attempt loop: the number is redrawn, so the next type
                // in id order gains no extra chance.
                if (ExcludedFromClassDraw(t)) break;
                return t;
            }
        }
    }
    // The switches leave little or nothing: the first type of the class they allow.
    for (const int32_t t : types)
        if (ItemTypeRarity(t) > 0 && !SkippedInClassDraw(t) && !ExcludedFromClassDraw(t)) return t;
    FatalError("Illegal item type requested (%d/%d).", itemClass, sum);
}

// A plain draw by rarity alone: danger level, switches and earlier generation play no part.
int32_t SimpleIdOfType(int32_t itemClass) {
    if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES || ClassRarities[itemClass] <= 0)
        FatalError("Illegal distribution in 'SimpleIdOfType'.");
    const int64_t r = static_cast<int64_t>(Random(ClassRarities[itemClass])) + 1;
    // The first type whose rarity brings the sum up to the number drawn, as a
    // walk that takes off each type's rarity in turn finds it. Rarities are
    // never below 0, so the sums only grow.
    const std::vector<int64_t>& upTo = RaritySumsOfClass(itemClass);
    // With the sums 5, 5 and 15, the number 5 finds the first type and 6 the third. The middle
    // one, of rarity 0, can't be hit, since lower_bound stops at the first of equal sums.
    const auto at = std::lower_bound(upTo.begin(), upTo.end(), r);
    // Happens when ClassRarities is larger than the current rarities add up to, as after a rarity
    // was lowered without RecomputeItemRarities.
    if (at == upTo.end()) FatalError("Illegal distribution in 'SimpleIdOfType'.");
    return TypesOfClass(itemClass)[static_cast<size_t>(at - upTo.begin())];
}

// The result is never an artifact: artifact types are drawn again, and the fallback passes over
// them too. A class that has nothing else to offer ends in the fatal error.
Item* CreateRandomItemOfClass(int32_t itemClass, int32_t known, int32_t statusKnown, int32_t status) {
    if (itemClass < 0 || itemClass >= NUM_ITEM_CLASSES || ClassTypeCounts[itemClass] <= 0)
        FatalError("Illegal item type requested (%d/%d).", itemClass,
                   itemClass >= 0 && itemClass < NUM_ITEM_CLASSES ? ClassTypeCounts[itemClass] : 0);
    for (int attempt = 0; attempt < kClassTypeAttempts; ++attempt) {
        const int32_t t = ChooseRandomItemTypeOfClass(itemClass);
        if (!IsArtifactType(t)) return CreateItemKnown(t, known, statusKnown, status);
    }
    for (const int32_t t : TypesOfClass(itemClass))
        if (!IsArtifactType(t) && ItemTypeRarity(t) > 0 && !ExcludedFromClassDraw(t))
            return CreateItemKnown(t, known, statusKnown, status);
    FatalError("Illegal item type requested (%d/%d).", itemClass, ClassRarities[itemClass]);
}

// Each property is rolled separately, so one item can gain several changes or none. The changes
// are added to what the item already has, so a second call would enchant it again. Artifacts keep
// their fixed values.
void EnchantNewItem(Item* item) {
    if (item == nullptr || IsArtifact(item)) return;
    const int32_t d = ItemDangerLevel();
    const int32_t il = ItemLevel(item);
    const int32_t c = ItemClass(item);
    const int32_t merged = ItemClassWeaponsMerged(item);
    const ItemType& row = ItemTypeRow(item->id);

    // An item above the danger level keeps the base chance, because the difference is cut off at
    // 0. Danger level 20 and item level 10 give the threshold 20.
    if (ItemHasProperty(item, kPropEnchantPV) && PercentRoll(std::max(0, d - il) / 2 + 15)) {
        const int32_t m = EnchantMagnitude(3, d, il);
        if (m != 0) item->pv_mod += EnchantDirection(m);
    }
    // Without a cut-off here, an item far above the danger level gets no change at all: danger
    // level 2 and item level 10 give the threshold 0.
    if (ItemHasProperty(item, kPropEnchantDV) && PercentRoll(d - il + 8)) {
        const int32_t m = EnchantMagnitude(4, d, il);
        if (m != 0) item->dv_mod += EnchantDirection(m);
    }
    if (ItemHasProperty(item, kPropAttribute) && PercentRoll(std::max(0, d - il) / 2 + 20)) {
        const int32_t m = EnchantMagnitude(4, d, il);
        if (m != 0) item->special2 += EnchantDirection(m);
        // An enchantment may weaken the attribute bonus but not turn it round. When special2 is 2
        // and the row says 2, a change of -3 would leave -1, so the row's 2 is put back.
        if (Sign(item->special2) != Sign(row.charges)) item->special2 = row.charges;
    }
    if (ItemHasProperty(item, kPropEnchantDamage) && PercentRoll(d - il + 20)) {
        const int32_t m = EnchantMagnitude(4, d, il);
        if (m != 0) {
            if (merged == kClassWeapon) {
                // Even the starting kit can hold a blunted weapon.
                item->me_damage_mod += Random(5) == 0 ? -m : m;
            } else if (c == kClassMissileWeapon || c == kClassMissile) {
                item->mi_damage_mod += EnchantDirection(m);
            } else if (c == kClassRing) {
                // A ring follows its type's row: one with a melee damage modifier there changes in
                // melee, any other in missile damage.
                if (row.me_damage_mod != 0)
                    item->me_damage_mod += EnchantDirection(m);
                else
                    item->mi_damage_mod += EnchantDirection(m);
            }
        }
    }
    if (ItemHasProperty(item, kPropEnchantHit) && PercentRoll(d - il + 20)) {
        int32_t m = EnchantMagnitude(4, d, il);
        const bool fighting = merged == kClassWeapon || c == kClassShield ||
                              c == kClassMissileWeapon || c == kClassMissile;
        // Armour and other gear gets no change half of the time and otherwise half the magnitude,
        // rounded down: 3 becomes 0 or 1, and 1 is always lost.
        if (!fighting) m = Random(2) * (m / 2);
        if (m != 0) {
            // Drawn once, so armour that receives both modifiers gets the same change in each.
            const int32_t delta = EnchantDirection(m);
            if (merged == kClassWeapon || c == kClassShield || IsArmourClassForHit(c))
                item->me_attack_mod += delta;
            if (c == kClassMissileWeapon || c == kClassMissile || IsArmourClassForHit(c))
                item->mi_attack_mod += delta;
        }
    }
}

// The switches don't nest: one Allow call undoes however many Forbid calls came before it.
void AllowArtifacts() { ArtifactsAllowed = 1; }
void ForbidArtifacts() { ArtifactsAllowed = 0; }
void AllowRandomCorpses() { RandomCorpsesAllowed = 1; }
void ForbidRandomCorpses() { RandomCorpsesAllowed = 0; }
void AllowLeatherAndPaper() { LeatherPaperAllowed = 1; }
void ForbidLeatherAndPaper() { LeatherPaperAllowed = 0; }

bool IsAvailableArtifactType(int32_t type) {
    return IsArtifactType(type) && ItemTypeRarity(type) > 0;
}

// Counts only what ChooseRandomArtifact can still draw, so a caller that asks
// first can never send the draw round in circles.
bool ArtifactsRemain() { return ArtifactRarity > 0 && DrawableArtifactRarity() > 0; }

// Looks at neither the danger level nor ArtifactsAllowed. Having nothing left to draw is fatal, so
// ask ArtifactsRemain first.
int32_t ChooseRandomArtifact() {
    const int32_t sum = DrawableArtifactRarity();
    if (ArtifactRarity <= 0 || sum <= 0)
        FatalError("Internal error in artifact handling (%ld)", static_cast<long>(ArtifactRarity));
    int64_t r = Random(sum);
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t) {
        if (!DrawableArtifact(t)) continue;
        r -= ItemTypeRarity(t);
        if (r <= 0) return t;
    }
    FatalError("Error in internal artifact generation (%ld/%ld).", static_cast<long>(r),
               static_cast<long>(sum));
}

// The id is checked before it is used as an index, so an invalid type counts as not generated.
bool WasTypeGenerated(int32_t type) { return IsValidItemType(type) && ItemStatistics[type] > 0; }

// Counts types, not copies: an artifact generated twice still adds 1.
int32_t CountGeneratedArtifacts() {
    int32_t n = 0;
    for (int32_t t = 0; t < NUM_ITEM_TYPES; ++t)
        if (IsArtifactType(t) && ItemStatistics[t] > 0) ++n;
    return n;
}

const char* ArtifactTitle(int32_t type) {
    for (const auto& entry : kArtifactTitles)
        if (entry.type == type) return entry.title;
    return "";
}

// Only a title that exists overwrites cname; an artifact without one keeps the name it has.
void SetItemAsArtifact(Item* item) {
    if (item == nullptr || !IsArtifact(item)) return;
    const char* title = ArtifactTitle(item->id);
    if (title[0] != '\0') FormatInto(item->cname, sizeof item->cname, "%s", title);
}

// Takes n of the candidates out of random generation by setting their rarity to 0. Candidates
// already at 0 neither count as available nor use up one of the n. The sums are left as they were,
// so the caller must run RecomputeItemRarities afterwards.
void SelectReservedArtifacts(const int32_t* candidates, int32_t count, int32_t n) {
    if (count < n) FatalError("Too few artifacts available for selection (%d/%d).", count, n);
    if (n <= 0) return;
    int32_t available = 0;
    for (int32_t k = 0; k < count; ++k)
        if (ItemTypeRarity(candidates[k]) > 0) ++available;
    if (available == 0) return;
    if (n < available) {
        for (int32_t k = 0; k < n; ++k) {
            int32_t pick = -1;
            for (int draw = 0; draw < 1000 && pick < 0; ++draw) {
                const int32_t c = candidates[Random(count)];
                if (ItemTypeRarity(c) > 0) pick = c;
            }
            // If the random draws found none, the first candidate left is taken. There is one,
            // because n is below the number available and each round removes just one.
            for (int32_t j = 0; j < count && pick < 0; ++j)
                if (ItemTypeRarity(candidates[j]) > 0) pick = candidates[j];
            SetItemTypeRarity(pick, 0);
        }
    } else {
        // With no more available than asked for, the whole group goes.
        for (int32_t k = 0; k < count; ++k) SetItemTypeRarity(candidates[k], 0);
    }
}

// Puts an artifact back into the draws. A rarity above 0 is kept. The count drops by one only, so
// a type generated twice still counts as generated.
void ReleaseArtifactType(int32_t type) {
    if (!IsArtifactType(type)) return;
    if (ItemTypeRarity(type) == 0) SetItemTypeRarity(type, kReleasedArtifactRarity);
    if (ItemStatistics[type] > 0) --ItemStatistics[type];
    RecomputeItemRarities();
}

void SetSpellBookRarity() {
    // Paladins find spell books at a quarter of the weight that applies to everyone else.
    SetItemTypeRarity(kItemSpellBook, Player.pcc == kPaladin ? 5000 : 20000);
    RecomputeItemRarities();
}

// Settles which artifacts this game keeps out of chance. It reads the player's race and class, so
// both must be set before the call.
void ChooseReservedArtifacts() {
    static const int32_t kGroup1[] = {281, 289, 298, 325, 326, 344, 348, 427, 586, 628, 632, 636, 653};
    static const int32_t kGroup2[] = {262, 282, 316, 542, 587, 630, 652};
    static const int32_t kGroup3[] = {261, 312, 313, 310, 626};
    static const int32_t kGroup4[] = {356, 649};
    static const int32_t kGroup5[] = {543, 548, 549, 588, 629, 633, 635};
    static const int32_t kGroup6[] = {263, 290, 407, 424, 428, 443, 540, 611, 631, 634, 642};
    // One row per class number, each of the six entries equally likely; an id listed twice in a
    // row, such as 289 in the second, has two chances in six.
    static const int32_t kRewards[kClassCount][6] = {
        {282, 427, 611, 262, 633, 587}, {543, 263, 344, 289, 542, 289},
        {261, 312, 548, 627, 540, 326}, {356, 298, 312, 626, 626, 443},
        {281, 310, 653, 262, 443, 628}, {407, 316, 629, 631, 630, 630},
        {542, 263, 588, 586, 289, 632}, {298, 316, 540, 344, 443, 626},
        {588, 540, 629, 424, 631, 290}, {588, 424, 629, 316, 407, 634},
        {542, 631, 586, 611, 633, 543}, {261, 310, 312, 313, 626, 540},
        {290, 540, 316, 344, 635, 424}, {587, 588, 542, 586, 548, 626},
        {629, 631, 290, 407, 316, 629}, {282, 282, 586, 586, 427, 262},
        {548, 627, 316, 626, 325, 632}, {281, 629, 631, 634, 282, 630},
        {548, 631, 316, 630, 407, 290}, {540, 627, 443, 634, 611, 627},
    };
    const int32_t race = Player.pcr;
    // Keeps the row index within kRewards whatever the class number is.
    const int32_t cls = std::clamp<int32_t>(Player.pcc, 0, kClassCount - 1);
    // Random(8) is reached only when race and class fit, so the number of random draws differs
    // between characters.
    if (race == kDwarf && cls != kMonk && cls != kBeastfighter && Random(8) == 0)
        Player.RewardArtifact = kItemDwarvenPick;
    else if ((race == kHighElf || race == kGrayElf) && cls != kBeastfighter && Random(8) == 0)
        Player.RewardArtifact = 261;
    else
        Player.RewardArtifact = kRewards[cls][Random(6)];
    // Has to come before the groups: the reward then no longer counts as available there and can't
    // take up one of the reserved places.
    SetItemTypeRarity(Player.RewardArtifact, 0);

    // The last argument is how many of the group are reserved. If all 13 here have a rarity, 8 go
    // and 5 can still turn up at random.
    SelectReservedArtifacts(kGroup1, std::size(kGroup1), 8);
    SelectReservedArtifacts(kGroup2, std::size(kGroup2), 3);
    SelectReservedArtifacts(kGroup3, std::size(kGroup3), 2);
    SelectReservedArtifacts(kGroup4, std::size(kGroup4), 1);
    SelectReservedArtifacts(kGroup5, std::size(kGroup5), 4);
    SelectReservedArtifacts(kGroup6, std::size(kGroup6), 7);
    // One recomputation serves the reward and all six groups, as no draw by rarity happens in
    // between.
    RecomputeItemRarities();
}

void ResetItemGeneration() {
    ArtifactsAllowed = 1;
    RandomCorpsesAllowed = 1;
    LeatherPaperAllowed = 1;
    StartingKitExclusions = 0;
    std::fill(std::begin(ItemStatistics), std::end(ItemStatistics), 0);
    // The rarities must be restored first, since the sums are made from them.
    ResetItemTypeRarities();
    RecomputeItemRarities();
}

namespace {
// Constructed at program start, which hands ResetItemGeneration over together with its stage and
// name.
const ResetRegistration kItemGenerationReset{ResetStage::kItems, "item generation", ResetItemGeneration};
}  // namespace

}  // namespace varn
