#include "world/shops.h"

#include <algorithm>

#include "core/curses_layer.h"
#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/fixed_maps.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "items/item_menus.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"

namespace varn {

namespace {

// The shop kinds: 21 rows, each naming the class of its goods.
constexpr int32_t kShopKindClasses[kShopKindCount] = {
    kClassPotion, kClassWand,  kClassScroll, kClassPotion, kClassScroll, kFilterAll, kClassBook,
    kClassPotion, kClassWand,  kClassPotion, kClassScroll, kClassScroll, kClassRing, kClassRing,
    kFilterAll,   kClassBook,  kFilterAll,   kClassRing,   kClassScroll, -1,         kClassFood,
};
// The kind every town sells, and the village's food shop.
constexpr int kTownShopKind = 5;
constexpr int kVillageShopKind = 20;
constexpr int kRandomShopKinds = 20;

// A shop room of an ordinary level: how often one comes, and its size.
constexpr int kMerchantShopChance = 4;
constexpr int kShopChance = 6;
constexpr int kShopRoomTries = 400;
constexpr int kShopMinHeight = 5;
constexpr int kShopHeightSpread = 4;
constexpr int kShopMinWidth = 6;
constexpr int kShopWidthSpread = 5;
// A draw of an odd or even value gives up after this many tries and takes
// the nearest value of the kind.
constexpr int kParityDraws = 1000;

// The keeper of a large room grows with it; on the casino's prize shop he is
// stronger still. The shop's gold grows with the depth.
constexpr int kKeeperBaseArea = 30;
constexpr int kCasinoKeeperHitPoints = 400;
constexpr int32_t kShopBaseGold = 1000;
constexpr int32_t kBanditShopGold = 20000;
// The walls stay soft only now and then on the first levels.
constexpr int kSoftWallChance = 3;
constexpr int kSoftWallDepth = 10;
// The price factor by Charisma: 100 at the middle value, within its bounds.
constexpr int kPriceFactorNormal = 100;
constexpr int kPriceFactorLowest = 70;
constexpr int kPriceFactorHighest = 140;
constexpr int kCharismaMiddle = 10;

int DrawOdd(int n) {
    for (int k = 0; k < kParityDraws; ++k) {
        const int v = Random(n);
        if (v % 2 == 1) return v;
    }
    return n > 1 ? 1 : 0;
}

int KeeperRace(int levelType) {
    switch (levelType) {
        case kLevelTypeDwarvenTown: return kDwarf;
        case kLevelTypeCasino:
        case kLevelTypeVillage: return kHuman;
        case kLevelTypeBanditTown: {
            const int32_t races[] = {kHuman, kOrc, kTroll, kGnome};
            return races[Random(4)];
        }
        case kLevelTypeMountainVillage: {
            const int32_t races[] = {kHuman, kTroll, kDwarf, kGnome};
            return races[Random(4)];
        }
        default: return -1;
    }
}

int PriceFactor() {
    const int c = EffectiveAttribute(kCharisma);
    if (c > kCharismaMiddle)
        return std::max(kPriceFactorLowest, kPriceFactorNormal - Random(5 * c - 5 * kCharismaMiddle));
    // A plain-spoken hero pays more, within the same bounds.
    if (c < kCharismaMiddle)
        return std::min(kPriceFactorHighest, kPriceFactorNormal + Random(5 * kCharismaMiddle - 5 * c));
    return kPriceFactorNormal;
}

bool IsShutDoor(int tile) {
    // A locked door is opened too: a shop must have a door its keeper can stand by.
    return tile == kTileClosedDoor || tile == kTileSecretDoor || tile == kTileTrappedDoor ||
           tile == kTileFoundTrapDoor || tile == kTileBrokenDoor || tile == kTileLockedDoor;
}

// Fills a freshly built shop room: its walls, its keeper and the level's shop
// fields. Not built yet: the wares; until shops trade, the room stays empty.
void StockShop(Room* room) {
    LevelRecord& rec = CurrentLevelRecord();
    const int t = CurrentLevelType();
    const int depth = CurrentDepth();
    const bool permanentWalls = !(Random(kSoftWallChance) == 0 && depth <= kSoftWallDepth);
    Monster* keeper = CreateMonster(kMonsterShopkeeper);
    const int race = KeeperRace(t);
    keeper->disguiseType = static_cast<int16_t>(race < 0 ? -1 : -(race + 2));
    const int w = room->x2 - room->x1 + 1, h = room->y2 - room->y1 + 1;
    const int area = w * h;
    if (area > kKeeperBaseArea && t != kLevelTypeCasino) {
        keeper->level = SaturatingAdd(keeper->level, area - kKeeperBaseArea);
        keeper->maxHitPoints = SaturatingAdd(keeper->maxHitPoints, 4 * area - 4 * kKeeperBaseArea);
        keeper->hitPoints = keeper->maxHitPoints;
    }
    SetRoomFlags(room, kRoomShop);
    rec.hv = static_cast<int16_t>(PriceFactor());
    int kind = Random(kRandomShopKinds);
    if (t == kLevelTypeDwarvenTown || t == kLevelTypeCasino || t == kLevelTypeBanditTown ||
        t == kLevelTypeMountainVillage)
        kind = kTownShopKind;
    else if (t == kLevelTypeVillage)
        kind = kVillageShopKind;
    rec.ShopKind = static_cast<int8_t>(kind);
    rec.st = kShopKindClasses[kind];
    int doorX = room->x1 + 1, doorY = room->y1;
    bool door = false;
    for (int x = room->x1; x <= room->x2; ++x)
        for (int y = room->y1; y <= room->y2; ++y) {
            if (IsShutDoor(TileAt(x, y))) PlaceTile(x, y, kTileOpenDoor);
            if (TileAt(x, y) == kTileOpenDoor) {
                doorX = x;
                doorY = y;
                door = true;
            }
        }
    if (!door) PlaceTile(doorX, doorY, kTileOpenDoor);
    int wx = -1, wy = -1, gx = -1, gy = -1;
    FindKeeperWaitSquare(doorX, doorY, wx, wy);
    FindKeeperGuardSquare(doorX, doorY, gx, gy);
    rec.KeeperWaitX = wx;
    rec.KeeperWaitY = wy;
    rec.sgx = gx;
    rec.sgy = gy;
    if (permanentWalls)
        for (int x = room->x1; x <= room->x2; ++x)
            for (int y = room->y1; y <= room->y2; ++y)
                if (TileAt(x, y) == kTileRoomWall) PlaceTile(x, y, kTilePermanentWall);
    keeper->attitude = kAttitudePeaceful;
    if (t == kLevelTypeCasino) {
        keeper->maxHitPoints = SaturatingAdd(keeper->maxHitPoints, kCasinoKeeperHitPoints);
        keeper->hitPoints = keeper->maxHitPoints;
    }
    if (MonsterAt(wx, wy)) {
        DeleteMonster(&keeper);
    } else {
        SetMonsterMapAt(wx, wy, keeper);
    }
    int64_t gold = kShopBaseGold;
    for (int d = 0; d < depth; ++d) gold += RollDice("10d200");
    if (t == kLevelTypeBanditTown) gold += kBanditShopGold;
    rec.sp = static_cast<int32_t>(std::min<int64_t>(gold, INT32_MAX));
}

// A fixed shop room with its door, stocked.
void FixedShop(int x, int y, int w, int h, int doorX, int doorY) {
    BuildRoom(x, y, w, h);
    PlaceTile(doorX, doorY, kTileOpenDoor);
    SetLevelFlag(kLevelHasShop);
    StockShop(RoomAt(x, y));
}

void RandomShop(int joinX, int joinY) {
    const int chance = Player.pcc == kMerchant ? kMerchantShopChance : kShopChance;
    if (Random(chance) != 0) return;
    const int columns = MapWidth(), rows = MapHeight() + 5;
    for (int tries = 0; tries < kShopRoomTries; ++tries) {
        int h = kShopMinHeight + Random(kShopHeightSpread);
        int w = kShopMinWidth + Random(kShopWidthSpread);
        if (h % 2 == 1) ++h;
        if (w % 2 == 1) ++w;
        const int x = DrawOdd(columns - w);
        const int y = DrawOdd(rows - h - 5);
        if (!IsSolidRock(x, y, w, h)) continue;
        int px = x + 1, py = y + 1;
        for (int k = 0; k < kParityDraws; ++k) {
            px = x + 1 + Random(w - 2);
            py = y + 1 + Random(h - 2);
            if (px % 2 == 0 && py % 2 == 0) break;
        }
        BuildRoom(x, y, w, h);
        if (IsOnMap(joinX, joinY)) {
            DigTunnel(px, py, joinX, joinY);
        } else {
            Beep();
            PrintMessage("*** VARN created an unconnectable shop (%d, %d: %d-%d/%d).", joinX, joinY,
                         CurrentLevelType(), Player.mdl, Player.sdl);
            MorePrompt();
            PrintMessage("*** Please report this problem to the maintainers of the game.");
            MorePrompt();
        }
        SetLevelFlag(kLevelHasShop);
        StockShop(RoomAt(px, py));
        return;
    }
}

}  // namespace

int32_t ShopKindClass(int kind) { return kind >= 0 && kind < kShopKindCount ? kShopKindClasses[kind] : -1; }

void CreateShop(int joinX, int joinY) {
    const int ox = MapOriginX(), oy = MapOriginY();
    switch (CurrentLevelType()) {
        case kLevelTypeDwarvenTown: {
            int x0 = 0;
            while (x0 < MapWidth() - 1 && !IsPassable(x0, 2)) ++x0;
            FixedShop(x0, 2, 8, 7, x0 + 2, 8);
            break;
        }
        case kLevelTypeCasino: {
            const int h = (MapWidth() - 8) / 2, rows = MapHeight() + 5;
            FixedShop(h + 6, 3, h, rows - 9, h + 6, (rows - 9) / 2 + 3);
            break;
        }
        case kLevelTypeVillage: FixedShop(ox + 49, oy + 10, 11, 5, ox + 55, oy + 10); break;
        case kLevelTypeBanditTown: FixedShop(ox + 17, oy + 11, 9, 5, ox + 23, oy + 11); break;
        case kLevelTypeMountainVillage: FixedShop(ox + 53, oy + 5, 13, 4, ox + 55, oy + 8); break;
        case kLevelTypeOrdinary: RandomShop(joinX, joinY); break;
        default: break;
    }
}

void FindKeeperWaitSquare(int doorX, int doorY, int& outX, int& outY) {
    const Room* room = RoomAt(doorX, doorY);
    if (room == nullptr) FatalError("No shop to wait in available.");
    int dx = -1, dy = -1;
    for (int x = room->x1; x <= room->x2; ++x)
        for (int y = room->y1; y <= room->y2; ++y)
            if (TileAt(x, y) == kTileOpenDoor) {
                dx = x;
                dy = y;
            }
    if (dx >= 0) {
        const int offsets[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
        for (const auto& o : offsets) {
            const int x = dx + o[0], y = dy + o[1];
            if (IsShopAt(x, y) && TileAt(x, y) == kTileRoomFloor) {
                outX = x;
                outY = y;
                return;
            }
        }
    }
    FatalError("Could not locate the waiting position for the shopkeeper.");
}

void FindKeeperGuardSquare(int doorX, int doorY, int& outX, int& outY) {
    const Room* room = RoomAt(doorX, doorY);
    if (room == nullptr) FatalError("No shop to guard available.");
    for (int x = room->x1; x <= room->x2; ++x)
        for (int y = room->y1; y <= room->y2; ++y)
            if (TileAt(x, y) == kTileOpenDoor) {
                outX = x;
                outY = y;
                return;
            }
    FatalError("Could not locate the waiting position for the shopkeeper.");
}

// Not built yet: the shops' price rules; the list value of the stack.
int32_t ItemPrice(const Item* item) {
    if (item == nullptr) return 0;
    const int64_t v = static_cast<int64_t>(ItemValue(item)) * (item->quantity > 0 ? item->quantity : 1);
    return v > 2000000000 ? 2000000000 : static_cast<int32_t>(v);
}

// Not built yet: the keepers' names by level; every keeper has one name.
const char* ShopkeeperName() { return "Brannoc"; }

// Not built yet: shops; no shop is open, so nobody turns hostile and no
// theft is counted.
bool IsShopOpen() { return false; }
void ShopkeeperTurnsHostile() {}
void AddThieveryPoints(int) {}

// Not built yet: shop stock; with no shop open nothing is restocked.
void RestockShop(Monster*, int, int) {}

// Not built yet: the keepers' buying rules; half the list value of the stack.
int32_t SellPrice(const Item* item) { return ItemPrice(item) / 2; }

// Not built yet: keepers always notice who takes their wares.
bool ShopkeeperOverlooksPlayer() { return false; }

// Not built yet: no shop has wares to lay out.
void RearrangeShopGoods() {}
void ShopkeeperRearrangesGoods(Monster*, int, int) {}

// Not built yet: the keepers keep their wares' secrets.
bool RevealShopWares() { return false; }

// Not built yet: the shops' titles; every shop is named after its keeper.
const char* ShopTitle() { return FormatText("%s's shop", ShopkeeperName()); }

void ShopkeeperGrowls(const char* words) {
    int kx = -1;
    int ky = -1;
    const Monster* keeper = FindShopkeeper(kx, ky);
    if (keeper != nullptr && IsMonsterVisible(keeper)) {
        PrintMessage("%s growls: \"%s\"", ShopkeeperName(), words);
    } else {
        PrintMessage("You hear an unhappy voice: \"%s\"", words);
    }
}

}  // namespace varn
