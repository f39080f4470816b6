#include "world/religion.h"

#include "core/fatal.h"
#include "core/print.h"
#include "core/version.h"
#include "player/alignment.h"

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

}  // namespace

// Not built yet: the prayer request counters. The record keeps its place
// holding none; the counters of a game that kept them are read past.
void SaveReligion(RecordStream& out) { WriteValue(out, kRequestLimit, 0); }

void RestoreReligion(RecordStream& in) {
    int32_t count = 0;
    if (!ReadValue(in, kRequestLimit, count)) return;
    if (count > kPrayerRequestKinds)
        AbortExternalProblem("VARN %s provides only %d of the %d requested prayer counters.", VersionText,
                             kPrayerRequestKinds, count);
    SkipRecords(in, kRequestEntryRecord, count);
}

// Not built yet: the gods' names by race; the god is named by its band.
const char* PlayerDeityName() {
    static const char* const gods[3] = {"the god of Chaos", "the god of Balance", "the god of Law"};
    const int band = AlignmentBand();
    return gods[band >= 0 && band < 3 ? band : 1];
}

// Not built yet: prayer; nobody has asked for help.
int TotalPrayerRequests() { return 0; }
bool AnyPrayerRequests() { return TotalPrayerRequests() > 0; }

// Not built yet: altars; every altar reads as neutral.
int AltarAlignment() { return 1; }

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

}  // namespace varn
