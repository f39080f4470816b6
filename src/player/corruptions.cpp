#include "player/corruptions.h"

#include <bit>
#include <cstdint>

#include "core/fatal.h"
#include "core/logging.h"
#include "core/version.h"
#include "player/player.h"

namespace varn {

int CorruptionCount() { return std::popcount(static_cast<uint32_t>(Player.pcp)); }

bool HasCorruption(int k) {
    if (k < 0 || k > 31) return false;
    return (static_cast<uint32_t>(Player.pcp) >> k) & 1u;
}

// Not built yet: the corruption tables; nothing to prepare for now.
void InitializeChaosPowers() {}

namespace {

constexpr FieldSpec kChaosLimit = ValueField<int32_t>("the chaos limit").Range(0, INT32_MAX);
constexpr FieldSpec kChaosEntryFields[] = {PaddingField(4)};
constexpr RecordLayout kChaosEntryRecord = MakeLayout("chaos power data", kChaosEntryFields);

}  // namespace

// Not built yet: the corruption gain order. The record keeps its place
// holding no entries; the order of a game that kept it is read past.
void SaveChaosPowers(RecordStream& out) { WriteValue(out, kChaosLimit, 0); }

void RestoreChaosPowers(RecordStream& in) {
    int32_t count = 0;
    if (!ReadValue(in, kChaosLimit, count)) return;
    if (count > kCorruptionCount)
        AbortExternalProblem("VARN %s provides only %d of the %d requested chaos powers.", VersionText,
                             static_cast<int>(kCorruptionCount), count);
    SkipRecords(in, kChaosEntryRecord, count);
}

// Not built yet: the names of the corruptions; a corrupted hero's log says
// they are missing.
void LogCorruptions() {
    if (Player.pcp == 0) return;
    LogText("Corruptions: the corruptions of chaos are not described yet.");
}

// Not built yet: corruptions from accumulated points; the points are only counted.
void AddCorruptionPoints(int n) {
    if (n > 0) Player.pcs = Player.pcs > INT32_MAX - n ? INT32_MAX : Player.pcs + n;
}

}  // namespace varn
