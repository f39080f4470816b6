/*
 * Handles the gate into Chaos, the levers that close it, and a few related level events.
 * Player.WorldSaved is the shared state: while set, the gate is an empty arch, and resetting a
 * lever clears it so the gate can be entered again. The stairs, the stone circle portal and the
 * waking of guardians are separate checks on counters, the clock and monster attitudes.
 */
#include "dungeon/chaos_gate.h"

#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/visibility.h"
#include "monsters/monster_list.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_types.h"
#include "monsters/monsters.h"
#include "player/calendar.h"
#include "player/chaos_realm.h"
#include "player/conditions.h"
#include "player/player.h"

namespace varn {

namespace {

bool SeesOwnSquare() { return IsInView(Player.pcx, Player.pcy); }

// The guardian who goes to reset a lever: the first lever keeper, else the
// balor; a companion does not.
Monster* FetchGuardian() {
    Monster* keeper = FindMonsterOfType(kMonsterLeverKeeper);
    if (keeper != nullptr && keeper->attitude != kAttitudeCompanion) return keeper;
    Monster* balor = FindMonsterOfType(kMonsterBalor);
    if (balor != nullptr && balor->attitude != kAttitudeCompanion) return balor;
    return nullptr;
}

// Resets the pulled lever at (x, y) when its guardian can get there.
bool ResetLever(int x, int y) {
    Monster* standing = MonsterMapAt(x, y);
    if (standing != nullptr) {
        // A guardian already on the lever resets it without moving; any other monster there blocks
        // it.
        if (standing->type != kMonsterLeverKeeper && standing->type != kMonsterBalor) return false;
    } else {
        Monster* guardian = FetchGuardian();
        if (guardian == nullptr) return false;
        // Visibility is checked before the move, while the guardian is still where the player
        // might see him leave.
        if (IsMonsterVisible(guardian)) PrintMessage("%s hastily vanishes!", MonsterNameCapitalised(guardian));
        MoveMonsterTo(guardian->id, x, y, 0);
    }
    PlaceFeature(x, y, kFeatureLeverThrown);
    Player.WorldSaved = 0;
    return true;
}

}  // namespace

void PressAtPrompt() {
    PrintMessage("[Press @]");
    // The number of wrong keys is bounded, so the prompt gives up instead of waiting forever for
    // the right one.
    for (int stray = 0; stray < kAtPromptPatience; ++stray)
        if (ReadKey() == '@') break;
    ClearMessages();
}

void StepOntoChaosGate() {
    const bool sees = SeesOwnSquare();
    if (Player.WorldSaved) {
        if (sees)
            PrintYouMessage("see an empty arch.");
        else
            PrintYouMessage("bump into some kind of arch.");
        return;
    }
    if (sees) {
        PrintYouMessage("see the gate leading into Chaos. A wild riot of colours invades your mind!");
        if (Player.Crowned) {
            PrintYouMessage("easily resist the confusing sight.");
        } else {
            PrintYouMessage("no longer manage to think clearly.");
            // Lasts 1 or 2, and strikes before the question below, so declining to enter does not
            // avoid it.
            AddConfusionTimer(Random(2) + 1);
        }
    } else {
        PrintYouMessage("stumble against some kind of opening.");
    }
    if (AskYesNo("enter it", 0)) EnterChaosRealm();
}

void ReopenChaosGate() {
    // WorldSaved must be set, or there is nothing to reopen.
    if (CurrentLevelType() != kLevelTypeGreatVault || !Player.WorldSaved || Player.pcx < kGateLeverColumns) return;
    int lx = -1, ly = -1;
    FindFeature(kFeatureLeverThrown, lx, ly);
    // A single lever already in the thrown state ends the attempt; coordinates left at -1 mean
    // none was found.
    if (lx >= 0) return;
    bool reset = false;
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y) {
            if (FeatureAt(x, y) != kFeatureLeverUp) continue;
            // Levers in view or under the player are left alone, so he does not watch one change.
            if (IsInView(x, y) || (x == Player.pcx && y == Player.pcy)) continue;
            // The guardian is fetched afresh for each lever, so one guardian can reset several in
            // a single scan, ending on the last.
            if (ResetLever(x, y)) reset = true;
        }
    if (!reset) return;
    ResetSkipMore();
    Beep();
    PrintYouMessage("suddenly feel a wave of distortion rolling over the level.");
    PressAtPrompt();
    PrintMessage("It is as if someone or something had opened the Gate again.");
    PressAtPrompt();
}

void ChaosTremorStairs() {
    // Stopping at INT8_MAX keeps the counter from wrapping to negative and climbing to the trigger
    // number a second time.
    if (Player.ChaosCounter < INT8_MAX) ++Player.ChaosCounter;
    // The match is exact, so counts past the number change nothing.
    if (Player.ChaosCounter != kElementalFeatures) return;
    if (IsDeaf())
        PrintYouMessage("feel a slight tremor of the ground.");
    else
        PrintYouMessage("hear a grinding noise in the distance.");
    int x = -1, y = -1;
    FindFeature(kFeatureStairsUp, x, y);
    if (x >= 0) PlaceFeature(x, y, kFeatureStairsDown);
}

bool IsStoneCirclePortalOpen() {
    const int32_t hour = Player.GameClock[2];
    const int32_t day = Player.GameClock[3];
    // The second remainder keeps the result in 0 to kDaysPerYear - 1 even for a negative sum: -1
    // becomes kDaysPerYear - 1. The portal then opens on one day in each kDaysPerMonth.
    const int32_t shifted = ((day + kPortalDayShift) % kDaysPerYear + kDaysPerYear) % kDaysPerYear;
    return hour == kPortalHour && Player.ArtifactsWanted <= 0 && shifted % kDaysPerMonth == 0;
}

void WakeGuardiansNear(int type, int x, int y) {
    for (int cx = x - kWakeColumns; cx <= x + kWakeColumns; ++cx)
        for (int cy = y - kWakeRows; cy <= y + kWakeRows; ++cy) {
            Monster* m = MonsterMapAt(cx, cy);
            // Only ambushers of the given type are roused; those already in another attitude,
            // companions included, keep it.
            if (m == nullptr || m->type != type || m->attitude != kAttitudeAmbushing) continue;
            m->attitude = kAttitudeAggravated;
            SetMonsterFlag(m, kMonsterProvoked);
            // Asks for a new plan, as the old one was made while lying in ambush.
            m->replan = 1;
        }
}

}  // namespace varn
