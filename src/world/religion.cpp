#include "world/religion.h"

#include <algorithm>
#include <climits>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/version.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/rooms.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/player.h"

namespace varn {

// Not built yet: the prayer request counters.
void InitializeReligion() {}

void DoneReligion() {}

namespace {

// The requests the prayer counters tell apart.
constexpr int32_t kPrayerRequestKinds = 20;

constexpr FieldSpec kRequestLimit = ValueField<int32_t>("the request limit").Range(0, INT32_MAX);
constexpr FieldSpec kRequestEntryFields[] = {PaddingField(4)};
constexpr RecordLayout kRequestEntryRecord = MakeLayout("religion data", kRequestEntryFields);

void TooManyPrayerCounters(int32_t count) {
    AbortExternalProblem("VARN %s provides only %d of the %d requested prayer counters.", VersionText,
                         kPrayerRequestKinds, count);
}

constexpr RecordsNotBuilt kPrayerCounters = {kRequestLimit, kRequestEntryRecord, kPrayerRequestKinds,
                                             TooManyPrayerCounters};

}  // namespace

// Not built yet: the prayer request counters. The record keeps its place
// holding none; the counters of a game that kept them are read past.
void SaveReligion(RecordStream& out) { SaveRecordsNotBuilt(out, kPrayerCounters); }
void RestoreReligion(RecordStream& in) { ReadPastRecordsNotBuilt(in, kPrayerCounters); }

// Not built yet: the gods' names by race; a god is named by its band.
const char* DeityName(int band) {
    static const char* const gods[3] = {"the god of Chaos", "the god of Balance", "the god of Law"};
    return gods[band >= 0 && band < 3 ? band : 1];
}

const char* PlayerDeityName() { return DeityName(AlignmentBand()); }

// Not built yet: prayer; nobody has asked for help.
int TotalPrayerRequests() { return 0; }
bool AnyPrayerRequests() { return TotalPrayerRequests() > 0; }

int AltarAlignment() {
    const int32_t a = CurrentLevelRecord().ala;
    if (a < kAltarChaoticBelow) return 0;
    if (a >= kAltarLawfulFrom) return 2;
    return 1;
}

int32_t RandomAltarValue() { return Random(2 * kAltarValueSpread + 1) - kAltarValueSpread; }

void CreateTempleAltar() {
    if (CurrentLevelType() != kLevelTypeDwarvenTown) return;
    const int rows = MapHeight();
    const int r = rows / 2 + 2;
    int x0 = 0;
    while (x0 < MapWidth() - 1 && !IsPassable(x0, r)) ++x0;
    SetLevelFlag(kLevelHasTemple | kLevelHasAltar);
    BuildRoom(x0 + 8, r, 7, rows / 2 - 4);
    SetRoomFlags(RoomAt(x0 + 8, r), kRoomTemple);
    PlaceTile(x0 + 11, r, kTileOpenDoor);
    const int ax = x0 + 11, ay = r + rows / 2 - 7;
    PlaceFeature(ax, ay, kFeatureAltar);
    const int32_t pcms = Player.pcms;
    CurrentLevelRecord().ala = AlignmentBand() == 1 ? std::max(0, pcms) : std::max(0, 2 * std::min(pcms, INT32_MAX / 2));
    Monster* priest = CreateMonster(kMonsterTemplePriest);
    priest->attitude = kAttitudePeaceful;
    SetMonsterFlag(priest, AltarAlignment() == 2 ? kMonsterCountsLawful : kMonsterCountsNeutral);
    if (MonsterAt(ax, ay))
        DeleteMonster(&priest);
    else
        SetMonsterMapAt(ax, ay, priest);
}

// Not built yet: piety; every player stands at the lowest level.
int PietyLevel() { return 0; }

// Not built yet: altar reactions; foreign gods ignore what is dropped.
bool DropOnAltarReaction(Item*) { return false; }

// Not built yet: the altar's shattering and the god's anger; the kick only hurts.
void KickAltar(int, int) { PrintMessage("Ouch!"); }

// Not built yet: the gods' names; the altar's god is named by his altar.
const char* AltarDeityName() { return "The god of this altar"; }
// Not built yet: the gods' reactions; the own god keeps silent.
void OwnGodReaction() {}
// Not built yet: the gods' reactions; every god keeps silent.
void DivineReaction(int, bool) {}

// Not built yet: piety; it stays where it stands.
void DecayPiety() {}

}  // namespace varn
