/*
 * Turns keys in door locks and answers the command that handles the feature under the hero. A key
 * passes from UseKey, which asks for a direction, to UseKeyOnLock, which refuses what cannot work,
 * and on to TurnKeyInLock, which changes the door's tile and rolls for harm to the key. The
 * returned 1 travels back the same way and tells the caller that the key is used up. HandleFeature
 * stands apart from the keys: its levers change the map feature and the flags WorldSaved and
 * PortalOpened of the hero.
 */
#include "magic/keys.h"

#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/casino.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/traps.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn {

namespace {

// Whether the key opens the lock of the door at (x, y): the silver key opens
// every lock, each other key the locks of its own shape.
bool KeyFitsLock(const Item* key, int x, int y) {
    if (key->id == kItemMasterKey) return true;
    // The key types must follow one another from the hexagonal key in the order of the lock
    // shapes: shape 2 is opened by the type two after it. Reordering either list would make keys
    // fit the wrong doors.
    return key->id == kItemHexagonalKey + DoorLockShapeAt(x, y);
}

// How likely a turn of the key harms it, out of 100: a cursed key suffers
// most, and rust makes any key brittle.
int KeyBreakChance(const Item* key) {
    // With rust the three chances become 60 for a cursed, 28 for an uncursed and 21 for a blessed
    // key.
    int chance = key->status == kStatusCursed ? 40 : key->status == kStatusUncursed ? 8 : 1;
    if (key->rusty) chance += 20;
    return chance;
}

}  // namespace

int UseKey(Item* key) {
    PrintMessage("Which door do you want to try the key on?");
    const int d = GetDirection(0);
    // Only 0 to 7 index the direction tables, so this test also keeps the two reads below in
    // range.
    if (d < 0 || d > 7) {
        Player.ActionTookTime = 0;
        return 0;
    }
    return UseKeyOnLock(key, Player.pcx + DirectionDx[d], Player.pcy + DirectionDy[d]);
}

int UseKeyOnLock(Item* key, int x, int y) {
    // The refusals run from the key to the square to the shape, and the first that holds gives the
    // message. They return 0 without touching ActionTookTime, unlike a cancelled direction.
    if (key->broken) {
        PrintMessage("Your %s is broken and useless.", DescribeItem(key));
        return 0;
    }
    const int tile = TileAt(x, y);
    if (!IsDoorTile(x, y) || tile == kTileSecretDoor || tile == kTileBrokenDoor) {
        PrintYouMessage("see no suitable lock there.");
        return 0;
    }
    if (tile == kTileOpenDoor) {
        PrintMessage("The door is open. What did you want to do with the key?");
        return 0;
    }
    if (!KeyFitsLock(key, x, y)) {
        PrintMessage("Your %s does not fit into this lock.", DescribeItem(key));
        return 0;
    }
    return TurnKeyInLock(key, x, y);
}

// Tests the tile again because it can be called without UseKeyOnLock. It does not test whether the
// key is broken or fits the shape; those are left to the caller.
int TurnKeyInLock(Item* key, int x, int y) {
    const int tile = TileAt(x, y);
    if (!IsDoorTile(x, y) || tile == kTileSecretDoor || tile == kTileBrokenDoor || tile == kTileOpenDoor) {
        PrintYouMessage("see no suitable lock there.");
        return 0;
    }
    // Taken before the door changes, so the key's blessing and rust at the start of the turn
    // decide.
    const int chance = KeyBreakChance(key);
    PrintMessage("Your %s fits the lock.", DescribeItem(key));
    if (tile == kTileClosedDoor) {
        PrintYouMessage("lock the door.");
        ChangeTile(x, y, kTileLockedDoor);
    } else {
        PrintYouMessage("unlock the door.");
        // Only a cursed key springs the trap. With any other key a trapped door becomes a plain
        // closed one, and so loses its trap, with a click for those who can hear.
        if (tile == kTileTrappedDoor && key->status == kStatusCursed) {
            ExecuteDoorTrap(x, y);
            // The trap may have destroyed the door; only one that still stands is left closed.
            const int after = TileAt(x, y);
            if (after == kTileLockedDoor || after == kTileTrappedDoor) ChangeTile(x, y, kTileClosedDoor);
        } else {
            if (tile != kTileLockedDoor && !IsDeaf()) PrintYouMessage("hear a click.");
            ChangeTile(x, y, kTileClosedDoor);
        }
    }
    // Leaves before the rolls, so the silver key draws no random numbers.
    if (key->id == kItemMasterKey) return 0;
    // The rolls are drawn in this order so that a seed replays the same game.
    const int64_t roll = Random(100);
    const int64_t luck = LuckRoll();
    const int64_t badLuck = BadLuckRoll();
    // With equal luck rolls this is 1 to 100, and each point of difference shifts it by 5. An
    // uncursed key without rust has chance 8: 1 to 4 crumbles it, 5 to 8 breaks it. A blessed one
    // has chance 1, half of which is 0, so it breaks on a 1 and crumbles only when bad luck pulls
    // the sum to 0 or below.
    const int64_t harm = roll + 5 * (luck - badLuck) + 1;
    if (harm <= chance / 2) {
        PrintMessage("Your %s crumbles to dust!", DescribeItem(key));
        return 1;
    }
    if (harm <= chance) {
        PrintMessage("Your %s breaks!", DescribeItem(key));
        key->broken = 1;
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

// A declined question sets ActionTookTime to 0; the other ways through leave it alone.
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
            if (AskYesNo("play for %d gold %s a game", 0, stake, stake >= 2 ? "pieces" : "piece")) {
                PlaySlotMachine();
            } else {
                PrintMessage("Luck might have smiled on you...");
                Player.ActionTookTime = 0;
            }
            break;
        }
        case kFeatureStoneColumn:
        case kFeatureClotOfFire:
        case kFeatureWhirlwind:
        case kFeatureSparklingPool:
            PrintYouMessage("do not know how to handle it.");
            break;
        case kFeatureLeverUp:
            if (!AskYesNo("switch the lever off", 0)) {
                Player.ActionTookTime = 0;
                break;
            }
            PlaceFeature(x, y, kFeatureLeverThrown);
            if (town) {
                PullTownLever(0);
            } else {
                PrintMessage("The energy of the lever dissipates.");
                // Away from the town, switching off one lever is enough to clear the flag, even
                // when it had been set.
                Player.WorldSaved = 0;
            }
            break;
        case kFeatureLeverThrown: {
            if (!AskYesNo("switch the lever on", 0)) {
                Player.ActionTookTime = 0;
                break;
            }
            // The lever is replaced before the search below, or the search would find this very
            // lever as one still thrown.
            PlaceFeature(x, y, kFeatureLeverUp);
            if (town) {
                PullTownLever(1);
                break;
            }
            PrintMessage("The lever fills with magic energy.");
            // The start value -1 stands for no thrown lever found. WorldSaved is set only when
            // this was the last one on the level.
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
