// Shops and shopkeepers: prices, debts and guards.
#pragma once

#include <cstdint>

namespace varn {

struct Item;
struct Monster;

// The level's shop: the fixed shop rooms of the towns (level types 3, 10, 25,
// 44, 78), now and then a random shop room on an ordinary level, tunnelled to
// the join square (joinX, joinY); the room gets its keeper and the level's
// shop fields. Other level types get none.
void CreateShop(int joinX, int joinY);
// The keeper's square inside the shop next to its door, and the door he
// guards; a shop without a room or a door there is an internal error.
void FindKeeperWaitSquare(int doorX, int doorY, int& outX, int& outY);
void FindKeeperGuardSquare(int doorX, int doorY, int& outX, int& outY);
// The class of goods of each shop kind (-1 the magic figurines, 25 anything).
int32_t ShopKindClass(int kind);

// What the shop asks for a stack of items.
int32_t ItemPrice(const Item* item);

// The personal name of the current level's shopkeeper.
const char* ShopkeeperName();

// Whether the level's shop is open for business.
bool IsShopOpen();
// Fills the current level's shop anew; the keeper stands at (x, y).
void RestockShop(Monster* keeper, int x, int y);
// The shopkeeper of the level turns on the player.
void ShopkeeperTurnsHostile();
// A thief's standing with the guild grows with every theft.
void AddThieveryPoints(int n);

// What the keeper pays for a stack the player sells.
int32_t SellPrice(const Item* item);
// Whether the keeper fails to notice an invisible player taking a ware.
bool ShopkeeperOverlooksPlayer();

struct Monster;
// The goods of the shop are laid out anew (the keeper has left it).
void RearrangeShopGoods();
// The keeper standing on (x, y) of his open shop tidies the wares there.
void ShopkeeperRearrangesGoods(Monster* keeper, int x, int y);
// The keeper makes the unpaid wares of his room known; true when any became known.
bool RevealShopWares();
// The shop's name for greetings (a static buffer).
const char* ShopTitle();
// The keeper of the open shop growls the words; an unseen one is only heard.
void ShopkeeperGrowls(const char* words);

}  // namespace varn
