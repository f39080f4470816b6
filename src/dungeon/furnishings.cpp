/*
 * Adds the extras to a level whose ground is already laid: hive, altar, forge, pool, floor items,
 * treasure room, river and two once-per-game finds. The builders read the level type, the depth
 * and the hero from global state, look for a fitting square by bounded search and leave without a
 * word when none turns up. What they place is noted in the current level record and the level
 * flags, and sounds or feelings go into the arrival message. The order of calls matters: PlacePool
 * tests the flags that the altar and forge builders set, and the river is kept off squares already
 * in use, so it is dug after the rest.
 */
#include "dungeon/furnishings.h"

#include <algorithm>
#include <climits>

#include "core/helpers.h"
#include "dungeon/hives.h"
#include "dungeon/inhabitants.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/item_generation.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/religion.h"

namespace varn {

namespace {

int W() { return MapWidth(); }
int H() { return MapHeight(); }


// A random inner square, drawn as (Random(W - 2) + 1, Random(H - 2) + 1).
template <class Fits>
bool FindInnerSquare(Fits fits, int& x, int& y) {
    // The outermost ring is left out because SealLevelBorder later turns its open squares into
    // permanent rock and wipes their features.
    return FindSquareIn(1, 1, W() - 2, H() - 2, fits, x, y);
}

bool IsFreeRoomFloor(int x, int y) {
    return TileAt(x, y) == kTileRoomFloor && !HasFeature(x, y) && !IsShopAt(x, y);
}

// Whether the hero hears something on arrival: never when deaf, else with
// chance Perception in `range` or by a Listening check.
bool Hears(int range) {
    if (IsDeaf()) return false;
    // The Listening check is made only when the Perception roll fails. With Perception 20 and a
    // range of 50 the rolls 0 to 19 succeed, which is 40 in 100 before the second chance.
    return Random(range) < EffectiveAttribute(kPerception) ||
           SkillCheckAgainst(kSkillListening, kHearingDifficulty) != 0;
}

// The seekers who look more carefully for a square to put an item on.
bool IsCarefulSeeker() {
    const int32_t c = Player.pcc;
    return c == kWizard || c == kBard || c == kThief || c == kHealer || c == kWeaponsmith || c == kMerchant ||
           Player.pcr == kHurthling;
}

// The caller adds in 64 bits and narrows here, so a huge sum stops at the limit and does not wrap
// to a negative value.
int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// The strong guardian that stands on an artifact lying on the floor.
void GuardArtifact(int32_t itemLevel, int x, int y) {
    const int32_t depth = CurrentDepth();
    // At depth 12 with a hero of level 10, g is 12 + 7 = 19. The guardian then gains 3 * 19 + 8 *
    // 12 = 153 hit points, 38 levels and 6 extra levels.
    const int32_t g = std::max(depth, Player.pcl) + kArtifactGuardianBonus;
    Monster* m = CreateMonsterNearDanger(itemLevel + kArtifactGuardianDanger);
    if (m == nullptr) return;
    int gx = x, gy = y;
    // The artifact's own square is tried first, then a square within distance 2. The monster has
    // to exist before the search because where it may stand depends on its kind; if nothing fits
    // it is deleted and the artifact lies unguarded.
    if (!CanStandOn(m, gx, gy) && !FindStandingSquare(m, [x, y](int sx, int sy) {
            return Distance(sx, sy, x, y) <= 2;
        }, gx, gy)) {
        DeleteMonster(&m);
        return;
    }
    m->maxHitPoints = Saturate(static_cast<int64_t>(m->maxHitPoints) + 3 * g + 8 * static_cast<int64_t>(depth));
    m->hitPoints = m->maxHitPoints;
    m->level = SaturatingAdd(m->level, 2 * g);
    m->extraLevels = SaturatingAdd(m->extraLevels, g / 3);
    NameInhabitant(m, NextPersonalName());
    SetDownMonster(m, gx, gy, kAttitudeAmbushing);
    AppendLevelMessage("You feel a surge of energy. ");
}

bool IsRiverSquare(int x, int y) {
    // Rock and walls count as ground, so a river cuts through them and through rooms alike.
    // Features, items, monsters, shops and pit rooms interrupt the water, which keeps stairs and
    // goods from being flooded.
    const int t = TileAt(x, y);
    const bool ground = t == kTileCorridor || t == kTileRoomFloor || IsDoorTile(x, y) || t == kTileRock ||
                        t == kTileRoomWall || t == kTileMazeWall;
    return IsOnMap(x, y) && ground && !HasFeature(x, y) && !HasItemsAt(x, y) && !MonsterAt(x, y) && !IsShopAt(x, y) &&
           !IsPitRoomAt(x, y);
}

void FloodSquare(int x, int y) {
    if (IsRiverSquare(x, y)) PlaceTile(x, y, kTileWater);
}

}  // namespace

int32_t RandomInRange(int32_t least, int32_t bound) {
    return bound > least ? least + Random(bound - least) : least;
}

void CreateHive() {
    LevelRecord& rec = CurrentLevelRecord();
    const int32_t type = rec.ht;
    int x = -1, y = -1;
    // Without a square the record keeps its old position and population. UpdateHive compares the
    // feature on the recorded square before it sends anything out.
    if (!FindInnerSquare([](int sx, int sy) { return IsCorridorOrRoomFloor(sx, sy) && !HasFeature(sx, sy); }, x, y))
        return;
    PlaceFeature(x, y, HiveFeature(type));
    rec.hx = x;
    rec.hy = y;
    rec.ha = 0;
    // Ants start with 10 to 39 creatures, bees with 20 to 99, since the upper value is excluded.
    rec.hp = static_cast<uint16_t>(RandomInRange(HiveMinPopulation(type), HiveMaxPopulation(type)));
    if (Hears(kHearHiveRange))
        AppendLevelMessage(type == kHiveAnts ? "You hear the pitter-patter of many little feet. "
                                             : "You hear a buzzing. ");
}

void PlaceAltar() {
    if (CurrentLevelType() == kLevelTypeIceCorridors) return;
    if (Player.mdl == kAltarlessLevel && Player.sdl == kBranchMain) return;
    if (Random(kAltarChance) != 0) return;
    int x = -1, y = -1;
    if (!FindInnerSquare(IsFreeRoomFloor, x, y)) return;
    PlaceFeature(x, y, kFeatureAltar);
    // PlacePool reads this flag later in the same build.
    SetLevelFlag(kLevelHasAltar);
    CurrentLevelRecord().ala = RandomAltarValue();
}

void PlaceForge() {
    if (CurrentLevelType() != kLevelTypeOrdinary || CurrentDepth() < kForgeFromDepth) return;
    if (Random(kForgeChance) != 0) return;
    int x = -1, y = -1;
    if (!FindInnerSquare(IsFreeRoomFloor, x, y)) return;
    PlaceFeature(x, y, kFeatureForge);
    SetLevelFlag(kLevelHasForge);
}

void PlacePool() {
    if (CurrentLevelType() != kLevelTypeOrdinary) return;
    if (TestLevelFlag(kLevelHasAltar | kLevelHasForge | kLevelHasBushes)) return;
    if (Random(kPoolChance) != 0) return;
    // Unlike the altar and the forge, the pool has no scan to fall back on: after 200 misses the
    // level goes without one, even if a fitting square exists.
    for (int k = 0; k < kPoolSquareTries; ++k) {
        const int x = Random(W() - 2) + 1, y = Random(H() - 2) + 1;
        if (TileAt(x, y) == kTileRoomFloor && !HasFeature(x, y)) {
            PlaceFeature(x, y, kFeaturePool);
            SetLevelFlag(kLevelHasPool);
            return;
        }
    }
}

void PlaceLevelItems() {
    const int t = CurrentLevelType();
    const int32_t c = Player.pcc;
    const bool finder = c == kThief || c == kAssassin || c == kBard || c == kHealer || c == kMerchant || c == kFarmer;
    // The endless caves give 2 to 6 items, 4 being the likeliest, to a hero who is not one of the
    // finders; otherwise the count is an even draw from 1 to 6.
    const int count = t == kLevelTypeEndlessCaves && !finder ? Random(3) + Random(3) + 2 : std::max(1, Random(6) + 1);
    const bool noArtifacts = (t >= kLevelTypeVillageCavesFirst && t <= kLevelTypeVillageCavesLast) ||
                             t == kLevelTypeEndlessCaves;
    const bool noLeather = t == kLevelTypeTowerTop || (t >= kLevelTypeTowerFirstFloor && t <= kLevelTypeTowerThirdFloor);
    // These bans hold until they are lifted below the loop, so the loop must not return early.
    if (noArtifacts) ForbidArtifacts();
    if (noLeather) ForbidLeatherAndPaper();
    const int tries = IsCarefulSeeker() ? kSeekerItemSquareTries : kItemSquareTries;
    for (int k = 0; k < count; ++k) {
        int x = -1, y = -1;
        // The first draws accept open squares only; the last ten also accept solid rock. A careful
        // seeker thus gets 200 + 10 draws, others 50 + 10.
        for (int draw = 0; draw < tries + kItemRockTries && x < 0; ++draw) {
            const int sx = Random(W()), sy = Random(H());
            const bool open = IsPassable(sx, sy) && TileAt(sx, sy) != kTileWater && !MonsterAt(sx, sy);
            const bool rock = draw >= tries && TileAt(sx, sy) == kTileRock;
            if (open || rock) {
                x = sx;
                y = sy;
            }
        }
        // An item without a square is dropped, so count is an upper limit.
        if (x < 0) continue;
        if (TileAt(x, y) == kTileRock) PlaceTile(x, y, kTileCorridor);
        Item* item = t == kLevelTypeDistortedClearing ? CreatePlacedItem(kItemBone) : CreateRandomItem();
        // Both facts are read before the item is placed, since it may merge into a stack on the
        // square and the pointer should not be used after that.
        const bool artifact = IsArtifact(item);
        const int32_t level = ItemLevel(item);
        PlaceItemAt(x, y, item);
        if (artifact) GuardArtifact(level, x, y);
    }
    if (noLeather) AllowLeatherAndPaper();
    if (noArtifacts) AllowArtifacts();
}

void BuildTreasureRoom() {
    if (CurrentLevelType() != kLevelTypeOrdinary || Random(kTreasureRoomChance) != 0) return;
    for (int k = 0; k < kTreasureRoomTries; ++k) {
        const int x = Random(W()), y = Random(H());
        // The outer size is 5 to 9 by 5 to 7, walls included, which leaves 3 to 7 by 3 to 5
        // squares of floor.
        const int w = 5 + Random(3) + Random(3), h = 5 + Random(3);
        if (!IsSolidRock(x, y, w, h)) continue;
        // BuildRoom draws an unbroken ring of wall and no tunnel is dug here, so the room stays
        // sealed.
        BuildRoom(x, y, w, h);
        if (Hears(kHearCoinsRange)) AppendLevelMessage("You hear the sound of falling coins. ");
        for (int i = x + 1; i <= x + w - 2; ++i)
            for (int j = y + 1; j <= y + h - 2; ++j) {
                // Three to six heaps go on each floor square; the smallest room, with 9 squares,
                // gets 27 to 54.
                const int heaps = Random(4) + 3;
                for (int n = 0; n < heaps; ++n) LayItem(kItemGold, i, j);
            }
        Monster* guard = CreateMonster(kMonsterRoyalGuard);
        if (guard != nullptr) SetDownMonster(guard, x + std::max(1, w / 2), y + std::max(1, h / 2), guard->attitude);
        SetLevelFlag(kLevelHasTreasureRoom);
        return;
    }
}

void DigRiverBand() {
    const int w = W(), h = H();
    SetLevelFlag(kLevelHasRiver);
    const int b = Random(3) + 1;
    if (Random(2) == 0) {
        // The band is b + 1 rows thick, 2 to 4. In one column out of three it shifts by a row, up
        // or down with equal chance. With 20 rows r starts at 7 to 12 and drifts between 2 and 15,
        // so even the thickest band ends at row 18, inside the border.
        int r = h / 2 - 3 + Random(6);
        for (int x = 1; x <= w - 2; ++x) {
            for (int y = r; y <= r + b; ++y) FloodSquare(x, y);
            if (Random(3) == 0) {
                if (Random(2) == 0) {
                    if (r < h - 5) ++r;
                } else if (r > 2) {
                    --r;
                }
            }
        }
    } else {
        // The upright river is b + 2 columns thick, 3 to 5, and bends more often, in every second
        // row on average. With 80 columns c drifts between 1 and 74, and the last wet column is at
        // most 78.
        int c = w / 2 - 4 + Random(8);
        for (int y = 1; y <= h - 2; ++y) {
            for (int x = c; x <= c + b + 1; ++x) FloodSquare(x, y);
            if (Random(2) == 0) {
                if (Random(2) == 0) {
                    if (c < w - 6) ++c;
                } else if (c > 1) {
                    --c;
                }
            }
        }
    }
}

void PlaceUniqueGuardian() {
    if (Player.UniqueGuardianPlaced || CurrentLevelType() != kLevelTypeOrdinary) return;
    // The roll is 1 to 100 and must lie below the product. At depth 10 the product is 0 and
    // nothing comes; at depth 15 it is 50, so 49 rolls in 100 succeed; from depth 21 on success is
    // certain.
    if (Random(100) + 1 >= (CurrentDepth() - kUniqueGuardianDepth) * kUniqueGuardianRate) return;
    // The flag is set before the golem is made, so the one chance of the game is spent even when
    // no square is found.
    Player.UniqueGuardianPlaced = 1;
    Monster* golem = NewMonsterWhere(kMonsterStoneGolem, kAttitudeAmbushing, [](int x, int y) { return !HasFeature(x, y); });
    if (golem != nullptr) LayItem(kItemChaosScythe, golem->x, golem->y);
}

void PlaceUniqueItem() {
    if (Player.UniqueItemPlaced || CurrentLevelType() == kLevelTypeLivingForest) return;
    // At depth 10 the product is 5 * 4 = 20, so 19 rolls in 100 succeed; from depth 31 on success
    // is certain.
    if (Random(100) + 1 >= (CurrentDepth() - kUniqueItemDepth) * kUniqueItemRate) return;
    Player.UniqueItemPlaced = 1;
    int x = -1, y = -1;
    if (FindSquareWhere(IsFeaturelessPassable, x, y)) LayItem(kItemClimbingKit, x, y);
}

}  // namespace varn
