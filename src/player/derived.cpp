/*
 * Works out the player's speed, sight, carrying capacity, scores and chances from the live Player
 * state, and looks for squares next to the player. The figures are recomputed on each call from
 * attributes, worn items, class rules, corruptions and the current level, so a change in any of
 * them shows at the next call. Steps within a sum depend on their order: additions come before the
 * halving or multiplying that should cover them, and the lower limit comes last. The neighbour
 * searches answer through reference parameters and draw random numbers; passableOrder is the one
 * variable here that lasts between calls. SensesUpkeep and AmbientSquareMessages instead act on
 * the map and the message output.
 */
#include "player/derived.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "monsters/game_clock.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"

namespace varn {

// Heat speeds a Drakeling up by a twentieth and cold slows him by a tenth, at least 1 either way:
// 100 gives +5, -100 gives -10, and 3 still gives +1. Other races get 0.
int HeatSpeedModifier() {
    if (Player.pcr != kDrakeling) return 0;
    const int heat = Player.HeatCounter;
    if (heat > 0) return std::max(1, heat / 20);
    if (heat < 0) return -std::max(1, -heat / 10);
    return 0;
}

int WorkOutPlayerSpeed() {
    int s = Player.BaseSpeed + Player.SpeedBonusTimer;
    if (Player.pcc == kMonk || Player.pcc == kBeastfighter) s += Player.pcl / 2;
    const int burden = WorkOutBurdenState();
    // The penalty doubles with each burden state: 5, 10, 20 and so on. State 0 must stay out,
    // since it would shift by -1.
    if (burden > 0) s -= 5 << (burden - 1);
    const int dx = EffectiveAttribute(kDexterity);
    if (dx < 8) s += dx - 8;
    else if (dx > 15) s += (dx - 15) / 4 + 1;
    const int sat = SatiationState();
    if (sat == kSatiationStuffed) s -= 10;
    else if (sat == kSatiationSatiated || sat == kSatiationWeak) s -= 5;
    if (IsDrunk()) s -= 5;
    s += WornItemSpeedModifier();
    if (Player.pcr == kDrakeling) {
        s += HeatSpeedModifier();
        const int type = CurrentLevelType();
        if (type == kLevelTypeTowerFirstFloor || type == kLevelTypeTowerSecondFloor ||
            type == kLevelTypeTowerThirdFloor)
            s += 100;
        else if (type == kLevelTypeTowerTop)
            s += 50;
        else if (type == kLevelTypeIceCorridors)
            s -= 50;
    }
    if (BirthStarSign() == kSignRaven) s += 10;
    const int athletics = SkillValue(kSkillAthletics);
    if (athletics >= 100) s += 8;
    else if (athletics >= 70) s += (athletics - 70) / 5 + 1;
    if (ClassRuleHolds(ClassRule::ThiefSpeed)) s += 20;
    if (HasCorruption(kCorruptionVeryLight)) s += 20;
    // Halves the whole sum, so it has to follow every bonus and penalty. The floor of 10 comes
    // after it and also catches sums that went negative.
    if (IsSlowed()) s /= 2;
    return std::max(10, s);
}

// The limits are inclusive and tested in rising order, so each word covers what the one before
// left over: 96 to 104 is average.
const char* SpeedWord(int speed) {
    if (speed <= 30) return "extremely slow";
    if (speed <= 65) return "slow";
    if (speed <= 95) return "a little slow";
    if (speed <= 104) return "average";
    if (speed <= 149) return "fast";
    if (speed <= 199) return "very fast";
    return "lightning fast";
}

int MonkMovementCost() {
    // The faster stride is tested first, because a level that reaches it may reach the other limit
    // too. Only the level is looked at, not the class.
    if (Player.pcl >= ClassRuleLevel(ClassRule::MonkFastStride)) return 600;
    if (Player.pcl >= ClassRuleLevel(ClassRule::MonkStride)) return 800;
    return 1000;
}

int SightRange() {
    const int type = CurrentLevelType();
    // The base range is two thirds of Perception, held between 1 and 8, so Perception above 12
    // adds nothing here.
    int r = std::min(8, std::max(1, 2 * EffectiveAttribute(kPerception) / 3));
    if (type != kLevelTypeWilderness) r += 4 * CountWornWithProperty(kPropLight);
    if (TypeAtBodyPart(kSlotNeck) == kItemNecklaceOfSight) {
        switch (StatusAtBodyPart(kSlotNeck)) {
            case kStatusCursed: r -= 2; break;
            case kStatusBlessed: r += 4; break;
            default: r += 2; break;
        }
    }
    // The pit halves what eyes, light and necklace gave; far sight is added afterwards and keeps
    // its full value.
    if (Player.InPit) r /= 2;
    if (Player.FarSightTimer > 0) r += EffectiveAttribute(kMana) / 3 + 1;
    // The level type scales r and sets its own minimum, which also covers an r pushed below zero
    // by a cursed necklace. With r = 8, a village gives 24, the wilderness 6 and an ordinary level
    // 12.
    switch (type) {
        case kLevelTypeVillage: case kLevelTypePark: case kLevelTypeBanditTown: case kLevelTypeHermitClearing:
        case kLevelTypeClearing:
            return std::max(6, 3 * r);
        case kLevelTypePiranhaCave: case kLevelTypeDwarvenTown: case kLevelTypeChaosDragonRealm: return std::max(6, 2 * r);
        case kLevelTypeWilderness: return std::max(3, 3 * r / 4);
        case kLevelTypeUnderwaterCave: return std::max(3, r / 2);
        case kLevelTypePyramidLast: return 50;
        case kLevelTypeEncounterArea:
            // A tile without a case here ends in FatalError, so a new kind of encounter area needs
            // its own range.
            switch (Player.EncounterArea) {
                case kTileForest: case kTileMountains: return std::max(8, 3 * r);
                case kTilePlain: return std::max(8, 5 * r);
                case kTileRoad: return std::max(10, 6 * r);
                case kTileHills: return std::max(8, 3 * r) + 2;
                case kTileOverlandSwamp: return std::max(4, 5 * r / 2);
                default: FatalError("Illegal sight range for encounter area %d.", Player.EncounterArea);
            }
        default: return std::max(4, r + r / 2);
    }
}

// Strength 10 is the base of 1000. Each point below costs 40, and points above are worth more the
// higher they lie: 18 gives 1000 + 5 * 100 + 3 * 150 = 1950. Very low Strength can give a negative
// result, which CarryingCapacity clamps.
int StrengthCapacity(int st) {
    int c = 1000;
    if (st < 10) return c - 40 * (10 - st);
    for (int point = 11; point <= st; ++point) {
        if (point <= 15) c += 100;
        else if (point <= 20) c += 150;
        else if (point <= 25) c += 225;
        else c += 300;
    }
    return c;
}

int32_t CarryingCapacity() {
    const int st = EffectiveAttribute(kStrength);
    // Summed in 64 bits so that gold, mana and the class factors cannot overflow before the final
    // clamp.
    int64_t c = StrengthCapacity(st);
    const int girdle = TypeAtBodyPart(kSlotGirdle);
    if (girdle == kItemGirdleOfGreed) {
        const int64_t gold = CarriedGoldWeight();
        switch (StatusAtBodyPart(kSlotGirdle)) {
            case kStatusCursed: c -= 4 * gold; break;
            case kStatusBlessed: c += gold; break;
            default: c += gold / 2; break;
        }
    } else if (girdle == kItemGirdleOfCarrying) {
        // With Strength 18 a cursed girdle halves 1950 to 975, and a blessed one raises it to
        // 3750.
        switch (StatusAtBodyPart(kSlotGirdle)) {
            case kStatusCursed: c /= 2; break;
            case kStatusBlessed: c += 100 * st; break;
            default: c += 50 * st; break;
        }
    }
    if (TypeAtBodyPart(kSlotGauntlets) == kItemGauntletsOfCarrying) {
        const int64_t w = WeightAtBodyPart(kSlotRightHand) + WeightAtBodyPart(kSlotLeftHand);
        switch (StatusAtBodyPart(kSlotGauntlets)) {
            case kStatusCursed: c -= 3 * w; break;
            case kStatusBlessed: c += w - w / 10; break;
            default: c += w / 2; break;
        }
    }
    if (Player.SuperStrengthTimer > 0) c += 1000 * static_cast<int64_t>(EffectiveAttribute(kMana));
    // The factor comes last and so multiplies the item and spell bonuses too. Master packing is
    // asked before plain packing, so a merchant with both gets 3 and not 2.
    if (ClassRuleHolds(ClassRule::FarmerCarries)) c *= 2;
    else if (ClassRuleHolds(ClassRule::MerchantMasterPacking)) c *= 3;
    else if (ClassRuleHolds(ClassRule::MerchantPacking)) c *= 2;
    return static_cast<int32_t>(std::clamp<int64_t>(c, 10, INT32_MAX));
}

int TotalExplorationScore() {
    int64_t sum = 0;
    for (int l = 1; l <= 50; ++l)
        for (int b = 0; b < kDungeonBranches; ++b)
            if (Player.LevelVisited[l][b]) sum += Player.LevelTable[l][b].depth;
    // Adds 1, 2, 3 and so on for the steps before pcmil, each worth at most 45; a pcmil of 4 adds
    // 6.
    for (int j = 1; j <= Player.pcmil - 1; ++j) sum += std::min(45, j);
    return static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
}

int TotalKills() {
    int64_t sum = 0;
    for (int l = 1; l <= 49; ++l)
        for (int b = 0; b < kDungeonBranches; ++b) sum += Player.kol[l][b];
    return static_cast<int>(std::min<int64_t>(sum, INT32_MAX));
}

int CountVisitedLevels() {
    int n = 0;
    for (int l = 0; l <= 49; ++l)
        for (int b = 0; b < kDungeonBranches; ++b)
            if (Player.LevelVisited[l][b]) ++n;
    // However large pcmil is, it counts as one more level.
    return n + (Player.pcmil > 0 ? 1 : 0);
}

int PlayerBodyWeight(int metric) {
    // Without metric, 70 becomes 700000 / 4536 = 154. Both corruptions can apply in turn, 154 to
    // 77 to 7, and the result is at least 1.
    int w = metric ? Player.BodyWeight : static_cast<uint16_t>(Player.BodyWeight * 10000 / 4536);
    if (HasCorruption(kCorruptionVeryThin)) w /= 2;
    if (HasCorruption(kCorruptionVeryLight)) w /= 10;
    return std::max(1, w);
}

int ShopTheftChance() {
    if (!ClassRuleHolds(ClassRule::ThiefRobsShops)) return 0;
    // Level 10 with Dexterity 20 gives 70; invisibility would make it 100, which the cap holds at
    // 95.
    return std::min(95, Player.pcl + 40 + EffectiveAttribute(kDexterity) + (IsInvisible() ? 30 : 0));
}

int SpecialAttributeModifier(int i) {
    if (i < 0 || i >= kAttributeCount) return 0;
    const int saved = Player.TemporaryAttributeModifiers[i];
    // Zeroed only while EffectiveAttribute reads it, so the temporary modifier drops out of the
    // difference. The saved value must go back before any return.
    Player.TemporaryAttributeModifiers[i] = 0;
    const int v = EffectiveAttribute(i) - Player.CurrentAttributes[i];
    Player.TemporaryAttributeModifiers[i] = saved;
    return v;
}

bool PlayerHasMoved() { return Player.pcx != Player.LastPlayerX || Player.pcy != Player.LastPlayerY; }

bool LuckyRoll() {
    int64_t luck = static_cast<int64_t>(LuckRoll()) - BadLuckRoll();
    for (int slot : {kSlotRightRing, kSlotLeftRing}) {
        if (TypeAtBodyPart(slot) != kItemRingOfLuck) continue;
        switch (StatusAtBodyPart(slot)) {
            case kStatusCursed: luck += 60; break;
            case kStatusBlessed: luck += 100; break;
            default: luck += 80; break;
        }
    }
    // The roll is 1 to 100, so luck of 0 or less fails and 100 or more succeeds. Two rings add up.
    return Random(100) + 1 <= luck;
}

bool WearsNothing() {
    for (int slot = 0; slot < kBodyPartCount; ++slot)
        if (PVModAtBodyPart(slot) > 0) return false;
    return true;
}

int32_t CarriedGold() { return MoneyInBackpack(); }

namespace {

// Says nothing about walls or monsters; the callers test those themselves.
bool IsOuterNeighbour(int x, int y) {
    const int tile = TileAt(x, y);
    return IsOnMap(x, y) && tile != kTileWater && tile != kTileMapEdge &&
           (x != Player.pcx || y != Player.pcy);
}

// Directions for the passable-neighbour search; the order carries over from
// call to call so that repeated searches spread out.
constexpr int kFirstPassableOrder[8] = {0, 1, 2, 3, 4, 5, 6, 7};
// Changed only by swaps, so it stays a permutation and a search still tries each direction once.
int passableOrder[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// A new program searches in the first order again.
void ResetPassableOrder() { std::copy(std::begin(kFirstPassableOrder), std::end(kFirstPassableOrder), passableOrder); }

const ResetRegistration kPassableOrderReset{ResetStage::kPlayer, "neighbour search", ResetPassableOrder};

// Draws two numbers per swap even when they are equal, so the count of random draws depends only
// on swaps.
void SwapRandomDirections(int* order, int swaps) {
    for (int i = 0; i < swaps; ++i) {
        const int a = Random(8);
        const int b = Random(8);
        if (a != b) std::swap(order[a], order[b]);
    }
}

}  // namespace

// Has three outcomes: a free square with blocked 0; failing that, a passable square holding a
// monster, with blocked still 1; or -1, -1 with blocked 1. Blocked alone does not tell the last
// two apart.
void FindFreeNeighbour(int& x, int& y, int& blocked) {
    int order[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    SwapRandomDirections(order, 20);
    x = -1;
    y = -1;
    blocked = 1;
    for (int d : order) {
        const int nx = Player.pcx + DirectionDx[d];
        const int ny = Player.pcy + DirectionDy[d];
        if (IsOuterNeighbour(nx, ny) && !IsNotFreeFloorAt(nx, ny)) {
            x = nx;
            y = ny;
            blocked = 0;
            return;
        }
    }
    for (int d : order) {
        const int nx = Player.pcx + DirectionDx[d];
        const int ny = Player.pcy + DirectionDy[d];
        if (IsOuterNeighbour(nx, ny) && IsPassable(nx, ny) && MonsterIdAt(nx, ny) >= 0) {
            x = nx;
            y = ny;
            return;
        }
    }
}

// Accepts only a free square; one found behind a monster is turned back into -1, -1.
bool FindFreeNeighbour(int& x, int& y) {
    int blocked = 1;
    FindFreeNeighbour(x, y, blocked);
    if (blocked == 0) return true;
    x = -1;
    y = -1;
    return false;
}

// Monsters are not looked at, so the square may be occupied. On failure all three results are -1,
// and direction must not be used as an index then.
void FindPassableNeighbour(int& x, int& y, int& direction) {
    SwapRandomDirections(passableOrder, 10);
    for (int d : passableOrder) {
        const int nx = Player.pcx + DirectionDx[d];
        const int ny = Player.pcy + DirectionDy[d];
        if (IsOnMap(nx, ny) && IsPassable(nx, ny) && TileAt(nx, ny) != kTileMapEdge) {
            x = nx;
            y = ny;
            direction = d;
            return;
        }
    }
    x = -1;
    y = -1;
    direction = -1;
}

void SensesUpkeep() {
    if (!HasCorruption(kCorruptionAntennae) || Random(250) != 0 || CurrentLevelType() == kLevelTypeWilderness) return;
    // The reach is 16 plus one for each bit set in pcp: a pcp of 7 gives 19, and squares at
    // distance 18 or less are revealed. The cast is needed because std::popcount takes only
    // unsigned types.
    const int reach = std::popcount(static_cast<uint32_t>(Player.pcp)) + 16;
    bool revealed = false;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if (DistanceFromPc(x, y) >= reach) continue;
            // Has to be asked before MakePlaceKnown, after which the square would no longer count
            // as new.
            if (!IsPlaceKnown(x, y) && IsPassableOrDoor(x, y)) revealed = true;
            MakePlaceKnown(x, y, 1, DetectMode::On);
            MarkSquare(x, y);
        }
    if (revealed) PrintMessage("Suddenly you can see through the walls around you!");
    UpdateFieldOfView();
}

void AmbientSquareMessages() {
    // The number checked against grows by 30 per square of distance, so 5 gives 450. The clamp
    // keeps the product within int for very large distances.
    if (DangerSensed() &&
        SkillCheckAgainst(kSkillAlertness, 30 * std::clamp(NearestDangerDistance(), 0, 100000) + 300)) {
        if (CurrentLevelType() == kLevelTypeUnderwaterCave)
            PrintYouMessage("notice a faint movement in the water nearby.");
        else PrintYouMessage("notice a faint movement nearby.");
    }
    if (VortexHeard()) PrintYouMessage("hear the howling of wind.");
}

}  // namespace varn
