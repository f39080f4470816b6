/*
 * Shares out turns by energy: a tick adds speed to energy, and a creature holding 1000 or more may
 * act. AdvanceTimeToPlayerTurn returns once the hero reaches that mark; his action then states its
 * cost through AddActionCost, and the next call charges it before the monsters move. The state
 * lives in the player record, reached through the reference accessors, so a pass cut short by the
 * hero's turn is taken up again on the next call.
 */
#include "monsters/game_clock.h"

#include <algorithm>

#include "dungeon/chaos_gate.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/terrain.h"
#include "monsters/breeding.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monster_turn.h"
#include "player/attributes.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/helpers.h"

namespace varn {

namespace {

// Slots of the scheduler words of the player record.
enum SchedulerSlot {
    // The order is the layout of the saved words, so a new slot belongs at the end.
    kFastSum = 0,
    kSlowSum,
    kHasActed,
    kWalkCarefully,
    kVaultDwellers,
    kActingMonster,
    kSplitsLeft,
    kBirthsLeft,
    kDangerSensed,
    kNearestDanger,
    kVortexHeard,
    kLawMessage,
    kLibraryTurns,
    kLibrarySilence,
};
// Stops the build when an added slot would reach index 15.
static_assert(kLibrarySilence < 15);

// Sums are formed in 64 bits and held at the int32 limits here, so they saturate instead of
// wrapping.
int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }


}  // namespace

// The accessors return references into the player record: assigning through one changes the saved
// state at once.
int32_t& TickCounter() { return Player.FurtherFlags[kTickCounterIndex]; }
int32_t& PlayerEnergy() { return Player.PlayerEnergy; }
int32_t& PlayerHasActed() { return Player.SchedulerWords[kHasActed]; }
// Set once the hero has his energy for the pass, cleared after the monsters had theirs.
int32_t& PlayerTickGranted() { return Player.PlayerEnergyCharged; }
int32_t& ActionSlowSum() { return Player.SchedulerWords[kSlowSum]; }
int32_t& ActionFastSum() { return Player.SchedulerWords[kFastSum]; }
int32_t& WalkCarefullyActive() { return Player.SchedulerWords[kWalkCarefully]; }
int32_t& VaultDwellersSeen() { return Player.SchedulerWords[kVaultDwellers]; }
int32_t& ActingMonsterId() { return Player.SchedulerWords[kActingMonster]; }
int32_t& SplitsLeftThisAction() { return Player.SchedulerWords[kSplitsLeft]; }
int32_t& BirthsLeftThisAction() { return Player.SchedulerWords[kBirthsLeft]; }
int32_t& DangerSensed() { return Player.SchedulerWords[kDangerSensed]; }
int32_t& NearestDangerDistance() { return Player.SchedulerWords[kNearestDanger]; }
int32_t& VortexHeard() { return Player.SchedulerWords[kVortexHeard]; }
int32_t& LawMessageShown() { return Player.SchedulerWords[kLawMessage]; }
int32_t& LibraryVisitTurns() { return Player.SchedulerWords[kLibraryTurns]; }
int32_t& LibrarySilence() { return Player.SchedulerWords[kLibrarySilence]; }

void AddActionCost(int32_t cost) {
    // A cost of 0 or less would divide by zero; it states nothing.
    if (cost <= 0) return;
    // Slow and fast parts are summed apart, in hundredths: 2000 adds 100 to the slow sum, 500 adds
    // 100 to the fast one, and exactly 1000 adds nothing.
    if (cost > 1000) ActionSlowSum() = ClampToInt32(static_cast<int64_t>(ActionSlowSum()) + (cost - 1000) / 10);
    else if (cost < 1000) ActionFastSum() = ClampToInt32(static_cast<int64_t>(ActionFastSum()) + 100000 / cost - 100);
}

int32_t CurrentActionCost() {
    // The sums are never negative when every part was positive; a damaged
    // saved game is held to that too, so the divisor stays at least 100.
    const int64_t slow = std::max<int64_t>(0, ActionSlowSum());
    const int64_t fast = std::max<int64_t>(0, ActionFastSum());
    // With both sums at 100 this gives 200 * 1000 / 200 = 1000, so a cost of 2000 and one of 500
    // cancel out.
    const int64_t cost = (slow + 100) * 1000 / (fast + 100);
    return ClampToInt32(std::clamp<int64_t>(cost, 100, INT32_MAX / 4));
}

void AddMonsterEnergy(Monster* m, int32_t amount) {
    // Clamped before narrowing, since a wrapped 16-bit value would turn a large surplus into a
    // debt.
    const int32_t e = std::clamp<int32_t>(static_cast<int32_t>(m->energy) + amount, INT16_MIN, INT16_MAX);
    m->energy = static_cast<int16_t>(e);
}

void PerActionUpkeep() {
    const int depth = CurrentDepth();
    const int lt = CurrentLevelType();
    // Outside the two-room level the allowance grows by one every six levels: depth 1 gives 1,
    // depth 7 gives 2.
    SplitsLeftThisAction() = lt == kLevelTypeTwoRooms ? 100 : (depth + 5) / 6;
    BirthsLeftThisAction() = std::max(1, depth / 15);
    DangerSensed() = 0;
    NearestDangerDistance() = 1000;
    VortexHeard() = 0;
    LawMessageShown() = 0;
    if (lt == kLevelTypeAncientLibrary) {
        if (LibraryVisitTurns() < INT32_MAX) ++LibraryVisitTurns();
        // The silence lasts over several actions only while the hero is mute.
        if (!IsMute()) LibrarySilence() = 0;
    }
}

void GetTargetData(int32_t target, int32_t& speed, int32_t& energy) {
    if (target == kTargetPlayer) {
        speed = PlayerSpeed();
        energy = PlayerEnergy();
        return;
    }
    // The player's code was handled above, so any other negative target is a corrupt one.
    if (target < 0) FatalError("Invalid target in 'GetTargetData' (%ld).", static_cast<long>(target));
    const Monster* m = FindMonsterById(target);
    if (m == nullptr) FatalError("Monster target got lost.");
    speed = MonsterSpeed(m);
    energy = m->energy;
}

void FreeFromWeb(Monster* m) {
    if (m->webTimer != 0 && FeatureAt(m->x, m->y) != kFeatureWeb) m->webTimer = 0;
}

void StopRunningNearHostile(int32_t id) {
    if (!Player.CommandRepeatActive || !WalkCarefullyActive()) return;
    const Monster* m = FindMonsterById(id);
    if (m == nullptr || !IsMonsterVisible(m)) return;
    // A monster of peaceful attitude also stops the run when its present tactic or its longer goal
    // is to attack the hero.
    const bool hunts = (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer) ||
                       (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer);
    if (IsHostileAttitude(m->attitude) || hunts) Player.CommandRepeatActive = 0;
}

int32_t AdvanceTimeToPlayerTurn() {
    // The hero's speed walks his pack and worn items. It can change only
    // through what a tick runs besides the energy sums: his action's upkeep,
    // the clock's turn and the level's climate, or a monster's turn; until
    // one of those has run it is taken as it was.
    bool speedKnown = false;
    int heroSpeed = 0;
    for (;;) {
        if (TickCounter() < INT32_MAX) ++TickCounter();
        if (PlayerHasActed()) {
            // Must come before the cost is read, so that it counts towards the action being
            // charged.
            if (HasCorruption(kCorruptionHardenedMuscles)) AddActionCost(1500);
            const int32_t cost = CurrentActionCost();
            Player.LastActionCost = cost;
            // Energy may go below zero: 1050 less a cost of 2000 leaves -950, which takes 20 ticks
            // at speed 100 to bring back to 1000.
            PlayerEnergy() = ClampToInt32(static_cast<int64_t>(PlayerEnergy()) - cost);
            PerActionUpkeep();
            ReopenChaosGate();
            PlayerHasActed() = 0;
            speedKnown = false;
        }
        if (TickCounter() % 10 == 0 && Player.ActionTookTime) {
            AdvanceGameClock(0);
            if (CurrentLevelType() == kLevelTypeKharvosPalace && Random(10) == 0) ShiftTerrain();
            LevelClimateEffects();
            speedKnown = false;
        }
        // Still set from the call that returned for the hero's turn: he gets no second helping
        // before the monsters have had theirs.
        if (PlayerTickGranted()) {
            ResetAttacksReceived();
        } else {
            if (Player.InWeb && FeatureAt(Player.pcx, Player.pcy) != kFeatureWeb) Player.InWeb = 0;
            if (Player.InPit && FeatureAt(Player.pcx, Player.pcy) != kFeaturePit) Player.InPit = 0;
            PlayerTickGranted() = 1;
            if (!speedKnown) {
                heroSpeed = PlayerSpeed();
                speedKnown = true;
            }
            // At least 1 is added, so even a hero with no speed reaches 1000 in the end and the
            // loop returns.
            PlayerEnergy() = ClampToInt32(static_cast<int64_t>(PlayerEnergy()) + std::max(1, heroSpeed));
            if (PlayerEnergy() >= 1000) {
                PlayerHasActed() = 1;
                // Cleared when the turn is granted, not when it is charged, so costs stated during
                // the action survive until the next call.
                ActionSlowSum() = ActionFastSum() = 0;
                return PlayerEnergy();
            }
        }

        WalkCarefullyActive() = Player.CommandRepeatActive && ConfigSwitchOn(ConfigSwitch::WalkCarefully);
        VaultDwellersSeen() = 0;
        RewindSpeedList();
        while (!SpeedListAtEnd() && !HeroIsDead() && Player.GameEndCode == kGameGoesOn) {
            Monster* m = NextInSpeedList();
            // Noted before the energy test, so a dweller too slow to act this tick still counts.
            if (m->flags & kMonsterInVault) VaultDwellersSeen() = 1;
            AddMonsterEnergy(m, MonsterSpeed(m));
            if (m->energy < 1000) continue;
            if (IsMonsterVisible(m)) {
                RecordMonsterSpeed(m, MonsterSpeed(m));
                RememberMonsterForm(m);
                // Seen standing in a square that blocks sight, the monster gives away that it
                // passes walls.
                if (BlocksSight(m->x, m->y) && MonsterSpecialDefense(m, kDefensePassesWalls))
                    RecordMonsterResistance(m, kDefensePassesWalls);
                if (TileAt(m->x, m->y) == kTileWater && MonsterSpecialDefense(m, kDefenseCrossesWater))
                    RecordMonsterResistance(m, kDefenseCrossesWater);
            }
            ActingMonsterId() = m->id;
            FreeFromWeb(m);
            // The record may be gone after its turn: only its id is used below.
            ExecuteMonsterTurn(m);
            speedKnown = false;
            // The id is looked up afresh, and a monster that is gone is passed over.
            StopRunningNearHostile(ActingMonsterId());
        }
        if (!VaultDwellersSeen() && TestLevelFlag(kLevelHasVault)) ClearLevelFlag(kLevelHasVault);
        PlayerTickGranted() = 0;
    }
}

}  // namespace varn
