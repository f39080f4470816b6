#include "dungeon/dungeon_services.h"

#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/player.h"
#include "shell/curses_layer.h"
#include "shell/print.h"

namespace varn {

namespace {
constexpr int kItemTorch = 283;
constexpr int kItemEverburningTorch = 59;
constexpr int kItemAmuletOfLight = 349;
constexpr int kItemNecklaceOfSight = 235;
constexpr uint32_t kPropertySeeInvisible = 1u << 17;
constexpr uint32_t kPropertyDoomed = 512;
}  // namespace

bool PlayerIsBlind() { return IsBlind(); }

bool PlayerShownOnMap() {
    return (!IsInvisible() || HasProperty(kPropertySeeInvisible)) && !IsBlind();
}

char PlayerSymbol() { return HasCorruption(18) ? 'j' : '@'; }

// Not built yet: the player's colour by race comes with the map colours.
int PlayerSymbolColour() { return 15; }

int32_t CarriedLightOverride = -1;

bool PlayerCarriesLight() {
    if (CarriedLightOverride >= 0) return CarriedLightOverride != 0;
    // Not built yet: the lit field of a worn torch is not readable until the
    // item records exist, so a torch in hand counts as burning.
    const int slots[3] = {kSlotRightHand, kSlotLeftHand, kSlotTool};
    for (int s : slots) {
        const int t = TypeAtBodyPart(s);
        if (t == kItemTorch || t == kItemEverburningTorch) return true;
    }
    return TypeAtBodyPart(kSlotNeck) == kItemAmuletOfLight;
}

bool PlayerWearsBlessedSightNecklace() {
    return TypeAtBodyPart(kSlotNeck) == kItemNecklaceOfSight && StatusAtBodyPart(kSlotNeck) == 2;
}

// Not built yet: the sight radius of the senses; a clear-sighted default.
int PlayerSightRange() { return 14; }

bool PlayerIsDoomed() { return HasProperty(kPropertyDoomed); }

// Not built yet: skill checks; searching finds nothing without the skill.
bool DetectTrapsCheck(int /*against*/) { return false; }

// Not built yet: the saved-game handler's flag.
bool FileOperationRunning() { return false; }

// Not built yet: the map colours; remembered squares show in normal text.
int MapColorAtSquare(int x, int y) { return IsOnMap(x, y) ? 7 : 12; }

int FixedColorAtSquare(int x, int y) { return (13 * x + 7 * y) % 15 + 1; }

void SetMapHighlight(bool on) { SetHighlightBackground(on ? 1 : 0); }

void ResetMapDrawingColours() {
    SetHighlightBackground(0);
    SetColor(7);
}

// Not built yet: the floor item map; no square holds items.
bool SquareHasItems(int, int) { return false; }
char TopItemGlyph(int, int) { return '?'; }
void ClearFloorItems() {}
void PlaceNewItem(int, int, int) {}
void PlaceMoneyAt(int, int, int32_t) {}
bool ArtifactsLeft() { return false; }
void PlaceRandomArtifactAt(int, int) {}

// Not built yet: the monster map; no square holds a monster.
MonsterLook MonsterLookAt(int, int) { return MonsterLook{}; }
bool MonsterOnSquare(int, int) { return false; }
void RemoveAllMonsters() {}
int32_t CreateMonsterOn(int, int, int, int) { return -1; }
void SetMonsterFlagsOf(int32_t, uint32_t) {}
void AddMonsterHitPoints(int32_t, int) {}
void RaiseMonsterLevel(int32_t, int) {}
void NameMonster(int32_t, const char*) {}
void AddMonsterSpeed(int32_t, int) {}
void SetVaultFilling(bool) {}
void BurnGremlinWithLight(int, int) {}
void MarkMonstersThatHuntThePlayer() {}

}  // namespace varn
