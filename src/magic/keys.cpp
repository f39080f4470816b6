#include "magic/keys.h"

#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/casino.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "player/player.h"

namespace varn {

// Not built yet: choosing the door; the key is tried on the lock in the
// direction the player names.
int UseKey(Item* key) {
    const int d = GetDirection(0);
    if (d < 0) {
        Player.ActionTookTime = 0;
        return 0;
    }
    int x = 0, y = 0;
    StepInDirection(Player.pcx, Player.pcy, x, y, d);
    if (!IsOnMap(x, y)) {
        PrintYouMessage("see no lock there.");
        return 0;
    }
    return UseKeyOnLock(key, x, y);
}

// Not built yet: the lock mechanics (broken and cursed keys, traps set off by
// the key, wear). Any key unlocks a locked door and is never used up.
int UseKeyOnLock(Item*, int x, int y) {
    const int tile = TileAt(x, y);
    if (tile == kTileLockedDoor || tile == kTileTrappedDoor || tile == kTileFoundTrapDoor) {
        PrintYouMessage("unlock the door.");
        ChangeTile(x, y, tile == kTileLockedDoor ? kTileClosedDoor : tile);
    }
    return 0;
}

// Not built yet: the lock mechanics. Any key locks a closed door and never crumbles.
int TurnKeyInLock(Item*, int x, int y) {
    if (TileAt(x, y) == kTileClosedDoor) {
        PrintYouMessage("lock the door.");
        ChangeTile(x, y, kTileLockedDoor);
    }
    return 0;
}

namespace {

// The dwarves' lever moves their stone portal far below.
void PullTownLever(int32_t open) {
    PrintYouMessage("pull the lever.");
    MorePrompt();
    PrintYouMessage("hear a grinding sound deep below.");
    Player.PortalOpened = open;
}

}  // namespace

void HandleFeature() {
    const int x = Player.pcx, y = Player.pcy;
    const bool town = CurrentLevelType() == kLevelTypeDwarvenTown;
    switch (FeatureAt(x, y)) {
        case kFeatureChaosGate:
            PrintYouMessage("do not know what to do with it. Perhaps you might enter it.");
            break;
        case kFeatureSlotMachine:
        case kFeatureSlotMachine2: {
            const int32_t stake = SlotMachineStake(x, y);
            if (AskYesNo("play for %d gold %s a game", 0, stake, stake >= 2 ? "pieces" : "piece"))
                PlaySlotMachine();
            else
                PrintMessage("Luck might have smiled on you...");
            break;
        }
        case kFeatureStoneColumn:
        case kFeatureClotOfFire:
        case kFeatureWhirlwind:
        case kFeatureSparklingPool:
            PrintYouMessage("do not know how to handle it.");
            break;
        case kFeatureLeverUp:
            if (!AskYesNo("switch the lever off", 0)) break;
            PlaceFeature(x, y, kFeatureLeverThrown);
            if (town) {
                PullTownLever(0);
            } else {
                PrintMessage("The energy of the lever dissipates.");
                Player.WorldSaved = 0;
            }
            break;
        case kFeatureLeverThrown: {
            if (!AskYesNo("switch the lever on", 0)) break;
            PlaceFeature(x, y, kFeatureLeverUp);
            if (town) {
                PullTownLever(1);
                break;
            }
            PrintMessage("The lever fills with magic energy.");
            int lx = -1, ly = -1;
            FindFeature(kFeatureLeverThrown, lx, ly);
            if (lx < 0) {
                PrintYouMessage("hear an angry cry in the distance, and the streams of chaos energy vanish.");
                Player.WorldSaved = 1;
            }
            break;
        }
        default:
            PrintYouMessage("see nothing to take hold of.");
            break;
    }
}

}  // namespace varn
