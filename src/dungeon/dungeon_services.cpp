#include "dungeon/dungeon_services.h"

#include "dungeon/level_map.h"
#include "items/inventory.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/curses_layer.h"
#include "shell/map_colors.h"
#include "shell/print.h"
#include "shell/save_file.h"

namespace varn {

namespace {
constexpr int kTorchType = 283;
constexpr int kEverburningTorchType = 59;
constexpr int kAmuletOfLightType = 349;
constexpr int kNecklaceOfSightType = 235;
constexpr uint32_t kPropertySeeInvisible = 1u << 17;
constexpr uint32_t kPropertyDoomed = 512;
}  // namespace

bool PlayerIsBlind() { return IsBlind(); }

bool PlayerShownOnMap() {
    return (!IsInvisible() || HasProperty(kPropertySeeInvisible)) && !IsBlind();
}

char PlayerSymbol() { return HasCorruption(18) ? 'j' : '@'; }

int PlayerSymbolColour() { return PCColor(); }

int32_t CarriedLightOverride = -1;

bool PlayerCarriesLight() {
    if (CarriedLightOverride >= 0) return CarriedLightOverride != 0;
    // Not built yet: the lit field of a worn torch is not readable until the
    // item records exist, so a torch in hand counts as burning.
    const int slots[3] = {kSlotRightHand, kSlotLeftHand, kSlotTool};
    for (int s : slots) {
        const int t = TypeAtBodyPart(s);
        if (t == kTorchType || t == kEverburningTorchType) return true;
    }
    return TypeAtBodyPart(kSlotNeck) == kAmuletOfLightType;
}

bool PlayerWearsBlessedSightNecklace() {
    return TypeAtBodyPart(kSlotNeck) == kNecklaceOfSightType && StatusAtBodyPart(kSlotNeck) == 2;
}

int PlayerSightRange() { return SightRange(); }

bool PlayerIsDoomed() { return HasProperty(kPropertyDoomed); }

bool DetectTrapsCheck(int extra) {
    constexpr int kDetectTraps = 12;
    return SkillCheckAgainst(kDetectTraps, SkillValue(kDetectTraps) + extra) != 0;
}

bool FileOperationRunning() { return FileOperationInProgress != 0; }

int MapColorAtSquare(int x, int y) { return MapColorAt(x, y); }

int FixedColorAtSquare(int x, int y) { return FixedColorAt(x, y); }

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
void PlaceRandomItemAt(int, int, bool) {}
int RandomItemTypeOfClass(int) { return -1; }
// Not built yet: the spell books' repeat switch.
void SetSpellBookRepeats(bool) {}

// Not built yet: the monster map; no square holds a monster.
MonsterLook MonsterLookAt(int, int) { return MonsterLook{}; }
bool MonsterOnSquare(int, int) { return false; }
void RemoveAllMonsters() {}
int32_t CreateMonsterOn(int, int, int, int) { return -1; }
void SetMonsterFlagsOf(int32_t, uint32_t) {}
void SetMonsterFlags2Of(int32_t, uint32_t) {}
int RandomMonsterTypeForLevelTypeOf(int) { return -1; }
int RandomMonsterTypeNearDepth(int, int) { return -1; }
int32_t CreateLevelGroupMonsterOn(int, int, int, int) { return -1; }
void AddMonsterHitPoints(int32_t, int) {}
void RaiseMonsterLevel(int32_t, int) {}
void NameMonster(int32_t, const char*) {}
void AddMonsterSpeed(int32_t, int) {}
void SetVaultFilling(bool) {}
void BurnGremlinWithLight(int, int) {}
void MarkMonstersThatHuntThePlayer() {}

}  // namespace varn
