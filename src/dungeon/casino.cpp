/*
 * Plays slot machines for gold and posts the doorman according to how far the player is ahead.
 * Each pull takes a stake from the backpack, draws three reels and drops any winnings on the
 * player's square. Two sets of totals run side by side: those of the visit decide whether the
 * machine changes its kind, while Player.CasinoStakes and Player.CasinoWinnings outlast it and,
 * with Player.ShopPurchases, decide where the doorman stands.
 */
#include "dungeon/casino.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "core/curses_layer.h"
#include "core/format.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/player.h"
#include "world/shops.h"

namespace varn {

namespace {

constexpr const char* kSymbols[kSlotSymbolCount] = {
    "kobold", "goblin",        "hobgoblin", "gnoll",      "ogre",     "sorcerer", "walking tree", "giant", "knight",
    "treasure chest", "magic wand", "ring", "magic sword", "chain mail", "artifact", "king", "dragon", "ancient dragon",
};
constexpr int kCheersForTriple = 10;
constexpr int kCheersForPair = 5;
constexpr int kReelPause = 3;

bool IsTriple(int r1, int r2, int r3) { return r1 == r2 && r2 == r3; }
bool IsPair(int r1, int r2, int r3) { return r1 == r2 || r2 == r3 || r1 == r3; }
// Needs a real pair. If the second reel matches neither neighbour, the pair must be the first and
// third, so r1 is the symbol.
int PairedSymbol(int r1, int r2, int r3) { return r2 == r1 || r2 == r3 ? r2 : r1; }

int32_t Saturate(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

void Spin(int& r1, int& r2, int& r3) {
    r1 = Random(kSlotSymbolCount);
    r2 = Random(kSlotSymbolCount);
    r3 = Random(kSlotSymbolCount);
}

}  // namespace

// The price depends on position alone, so a machine keeps its stake: (10, 3) gives 107 % 25 = 7. A
// remainder of 0 is raised to 1, so no pull is free.
int32_t SlotMachineStake(int x, int y) {
    const int64_t v = (5 * static_cast<int64_t>(x) + 19 * static_cast<int64_t>(y)) % kSlotStakeModulus;
    return std::max<int32_t>(1, static_cast<int32_t>(v < 0 ? v + kSlotStakeModulus : v));
}

const char* SlotSymbolName(int i) {
    // One buffer serves all calls, so a name must be used before the next is requested; the reels
    // are printed in separate calls for that reason.
    static char buffer[40];
    const char* name = kSymbols[std::clamp(i, 0, kSlotSymbolCount - 1)];
    const bool vowel = std::string_view("aeiou").find(name[0]) != std::string_view::npos;
    FormatInto(buffer, sizeof buffer, "%s %s", vowel ? "an" : "a", name);
    return buffer;
}

int32_t SlotPayout(int r1, int r2, int r3, int32_t stake) {
    // Three equal reels also satisfy IsPair, so the triple has to be tested first. Symbol 4 at
    // stake 7 pays 125 * 7 = 875 as a triple and 25 * 7 = 175 as a pair.
    if (IsTriple(r1, r2, r3)) {
        const int64_t s = r1 + 1;
        return Saturate(s * s * s * stake);
    }
    if (IsPair(r1, r2, r3)) {
        const int64_t s = PairedSymbol(r1, r2, r3) + 1;
        return Saturate(s * s * stake);
    }
    return 0;
}

void PlaySlotMachine() {
    const int px = Player.pcx, py = Player.pcy;
    const int32_t stake = SlotMachineStake(px, py);
    int64_t visitStakes = 0, visitWinnings = 0;
    for (;;) {
        ClearMessages();
        // Looked up anew each round, since the last stake came out of this stack.
        Item* money = MoneyStackInBackpack();
        if (money == nullptr || money->quantity < stake) {
            PrintMessage("You do not have enough money to put into the machine.");
            break;
        }
        TakeFromBackpackEntry(money, stake);
        visitStakes += stake;
        Player.CasinoStakes = Saturate(static_cast<int64_t>(Player.CasinoStakes) + stake);

        int r1 = 0, r2 = 0, r3 = 0;
        Spin(r1, r2, r3);
        const bool generousMachine = FeatureAt(px, py) == kFeatureSlotMachine2;
        const bool bigWin = IsTriple(r1, r2, r3) || (IsPair(r1, r2, r3) && PairedSymbol(r1, r2, r3) > kSlotModestSymbol);
        // The second draw is final: it replaces the first before anything is shown, and may win as
        // well.
        if (generousMachine && bigWin && Random(kSlotRespinChance) == 0) Spin(r1, r2, r3);

        PrintYouMessage("pull the lever on the right side of the machine.");
        MorePrompt();
        PrintMessage("The reels begin to turn...");
        MorePrompt();
        PrintMessage("%s...", CapitalizeFirst(SlotSymbolName(r1)));
        Delay(kReelPause);
        PrintMessage("%s...", SlotSymbolName(r2));
        Delay(kReelPause);
        PrintMessage("%s!", SlotSymbolName(r3));
        MorePrompt();

        const int32_t gold = SlotPayout(r1, r2, r3, stake);
        if (gold > 0) {
            const int cheers = IsTriple(r1, r2, r3) ? kCheersForTriple : kCheersForPair;
            for (int k = 0; k < cheers; ++k) PrintMessage("*DING*");
            MorePrompt();
            PrintYouMessage("won %d gold %s!", gold, gold == 1 ? "piece" : "pieces");
            Player.CasinoWinnings = Saturate(static_cast<int64_t>(Player.CasinoWinnings) + gold);
            visitWinnings += gold;
            // The win has just raised the net gain, so the doorman is posted before the player can
            // walk off with it.
            MoveCasinoDoorman();
            Item* heap = CreateMarkedItem(kItemGold);
            heap->quantity = gold;
            // Winnings land on the floor, not in the backpack the stakes are taken from.
            PlaceItemAt(px, py, heap);
        } else {
            PrintMessage("The machine blinks merrily in bright colours.");
        }
        if (visitWinnings > visitStakes && FeatureAt(px, py) == kFeatureSlotMachine &&
            Random(kSlotTurnsGenerousChance) == 0)
            PlaceFeature(px, py, kFeatureSlotMachine2);
        if (!AskYesNo("play again", 1)) break;
    }
    // Stakes lost since the last win may have reduced the net gain, so his place is decided again.
    MoveCasinoDoorman();
}

void MoveCasinoDoorman() {
    // At width 80, a is 36: the goods are sought in columns 43 to 78, the post is (42, 1) and the
    // doorway (40, 2).
    const int a = (ScreenWidth - 8) / 2;
    int64_t lowest = kNoPrizePrice;
    for (int x = a + 7; x <= 2 * a + 6; ++x)
        for (int y = 3; y <= ScreenHeight - 7; ++y) {
            if (!IsOnMap(x, y)) continue;
            // The first node of a square's list is skipped; the items start at the one after it.
            for (const ItemListNode* node = ItemsAt(x, y) ? ItemsAt(x, y)->next : nullptr; node != nullptr;
                 node = node->next)
                if (node->item != nullptr) lowest = std::min<int64_t>(lowest, ItemPrice(node->item));
        }
    const int64_t net = static_cast<int64_t>(Player.CasinoWinnings) - Player.CasinoStakes;
    const int postX = a + 6, postY = 1, doorX = a + 4, doorY = 2;
    Monster* atPost = MonsterMapAt(postX, postY);
    Monster* inDoor = MonsterMapAt(doorX, doorY);
    // Winnings of 900 on stakes of 300 leave a net of 600. If the cheapest prize costs 400, he
    // blocks the door until purchases reach 300. With no prizes, the huge default price keeps him
    // out of it.
    if (Player.ShopPurchases < net / 2 && net >= lowest && net > 0) {
        // He moves only onto a free square without the player on it; otherwise he stays put until
        // a later call.
        if (atPost != nullptr && atPost->type == kMonsterCasinoDoorman && !IsNotFreeFloorAt(doorX, doorY) &&
            !(Player.pcx == doorX && Player.pcy == doorY))
            MoveMonsterTo(atPost->id, doorX, doorY, 0);
    } else if (inDoor != nullptr && inDoor->type == kMonsterCasinoDoorman && !IsNotFreeFloorAt(postX, postY) &&
               !(Player.pcx == postX && Player.pcy == postY)) {
        MoveMonsterTo(inDoor->id, postX, postY, 0);
    }
}

}  // namespace varn
