// Picking up and dropping: the floor of the player's square and the backpack,
// with the burden, the shop's rules, altars and harvesting herbs from bushes.
#pragma once

#include <cstdint>

#include "items/item_lists.h"

namespace varn {

struct Monster;

// How the items of a square are offered: one question per item, a choice
// of one item at a time until the player stops, or the menu of many.
enum class PickUpWay { EachItem, OneAtATime, Menu };
void PickUpItems(int x, int y, PickUpWay way);
void AskPickUpEachItem(int x, int y);
void PickUpFromMenu(int x, int y);
// 1 when the item was taken whole, 0 otherwise; `item` lies in `list` on (x, y).
int PickUpItem(Monster* keeper, int x, int y, ItemListNode* list, Item* item);
// Poisoned hands spoil the food or potion they take (cursed food, a potion of
// poison), unless thick gloves or, mostly, gauntlets against poison keep them
// off it; an unpaid ware so spoiled is charged to the guild.
void SpoilByPoisonHands(Item* item);
// The herb a bush on (x, y) yields.
int32_t HerbTypeAt(int x, int y);
// AutoPickup is declared in item_lists.h.

void DropItem();
void DropItemsOfFilter(int32_t filter, int ask);
void DropItemFromMenu();

// The extended drop command: a menu of classes and groups, then
// DropItemsOfFilter.
void DropMenuCommand();

// A kick against the items on (x, y), which fly in direction d or break.
void KickItems(int x, int y, int d);
// The stones, ores and gems freed from broken rock, put on (x, y).
void CreateRubbleItems(int x, int y);
// Every worn and carried item leaves the player for a random square.
void ScatterCarriedItems();

}  // namespace varn
