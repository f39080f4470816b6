/*
 * Keeps the hero's alignment score in Player.pcms, reads it as one of three bands and holds a
 * separate piety for each band. ChangeAlignment scales and limits a change, stores it, refreshes
 * the status display and only then compares the band before with the band after. A new band costs
 * the old piety dearly and brings GodsWrath on a crowned hero. The drift towards neutral takes the
 * same path and meets the same penalties.
 */
#include "player/alignment.h"

#include <algorithm>
#include <cstdlib>

#include "core/core_services.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_table.h"
#include "items/inventory.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_types.h"
#include "player/attributes.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/helpers.h"
#include "core/print.h"

namespace varn {

int LawMessagesEnabled = 1;

namespace {

void ResetLawMessages() { LawMessagesEnabled = 1; }
const ResetRegistration kAlignmentReset{ResetStage::kPlayer, "law messages", ResetLawMessages};


int SignOf(int n) { return (n > 0) - (n < 0); }

// Runs when a crowned hero changes band. It clears Crowned, so a second change of band does not
// bring the wrath again.
void GodsWrath() {
    PrintMessage("A furious roar like thunder fills the air!");
    MorePrompt();
    PrintQuotedMessage("\"Mortal, thou darest to change thy ways after I have chosen thee? Thou shalt die!\"");
    MorePrompt();
    GrantIntrinsic(kDoomed | kCursed);
    Player.Crowned = 0;
    Player.FallenFromGrace = 1;
    PrintMessage("A stream of black light strikes you!");
    int extra = 0;
    if (HasProperty(kResistDeathRay)) {
        PrintYouMessage("are immune to this energy.");
        PrintMessage("You hear a voice swearing that you will pay for this.");
        // Immunity is paid for in spirits: the number passed to the summoning rises from 18-90 to
        // 48-120.
        extra = 30;
    } else {
        SetDeathCause("was blotted out by an angry god");
        HurtPlayer(RollDice("%dd8", std::max(15, CurrentDepth())));
        if (Player.PlayerHitPoints < 0) return;
    }
    SummonMonsterGroup(Player.pcx, Player.pcy, RollDice("18d5") + extra, kMonsterSpirit, 1, 0);
}

}  // namespace

int AlignmentBandOf(int score) {
    if (score >= 1000) return kAlignmentLawful;
    if (score < -999) return kAlignmentChaotic;
    return kAlignmentNeutral;
}

int AlignmentBand() { return AlignmentBandOf(Player.pcms); }

// The order of the tests matters, as each relies on those above it: 1000 gives LN, 999 gives NL,
// 749 gives N+ and 125 gives N=.
const char* AlignmentCodeOf(int s) {
    if (s > 4999) return "L+";
    if (s >= 1251) return "L";
    if (s >= 1000) return "LN";
    if (s < -4999) return "C-";
    if (s <= -1251) return "C";
    if (s <= -1000) return "CN";
    if (s >= 750) return "NL";
    if (s <= -750) return "NC";
    if (s >= -125 && s <= 125) return "N=";
    if (s > 125) return "N+";
    return "N-";
}

const char* AlignmentCode() { return AlignmentCodeOf(Player.pcms); }

void ChangeAlignment(int n) {
    const int before = AlignmentBand();
    switch (BirthStarSign()) {
        case kSignUnicorn:
            if (n < 0) n += n / 5;
            break;
        case kSignTree:
            n = SignOf(n) * std::max(1, std::abs(n) * 9 / 10);
            break;
        case kSignBook:
        case kSignWand:
            if (n < 0) n -= n / 10;
            break;
        default: break;
    }
    // Gains shrink with level: 100 points stay 100 at level 1, become 50 at level 26 and 2 at
    // level 50. Losses are not reduced here.
    if (n > 0) n = std::max(1, 51 - Player.pcl) * n / 50;
    if (before == kAlignmentNeutral && TypeAtBodyPart(kSlotNeck) == kItemAmuletOfBalance) {
        switch (StatusAtBodyPart(kSlotNeck)) {
            case kStatusCursed: n /= 2; break;
            case kStatusBlessed: n /= 8; break;
            default: n /= 4; break;
        }
    }
    const int score = Player.pcms;
    int depth;
    bool deep;
    if (before == kAlignmentChaotic) {
        depth = std::abs(score) - 1000;
        deep = score < -4999;
    } else if (before == kAlignmentNeutral) {
        depth = 2000 - 2 * score;
        deep = std::abs(score) <= 125;
    } else {
        depth = score - 1000;
        deep = depth > 4999;
    }
    if (depth > 1000) {
        // A chaotic hero at -3000 has depth 2000, so one change moves him 400 points at most, or
        // 200 when crowned.
        int cap = std::min(depth, 10000) / 5;
        if (Player.Crowned) cap /= 2;
        if (deep) cap = cap * 4 / 5;
        n = SignOf(n) * std::max(1, std::min(std::abs(n), cap));
    }
    // Larger deeds pass a lower number to the skill check: 139 for 11 points, 100 from 50 points
    // on. Deeds below 11 points are not announced.
    if (!Player.DeedMessageShown && SkillValue(kSkillLaw) > 0) {
        if (n < 0 && SkillCheckAgainst(kSkillLaw, std::max(100, n + 150)) && -n >= 11 && LawMessagesEnabled) {
            PrintYouMessage("feel that you have committed a bad deed.");
            Player.DeedMessageShown = 1;
        } else if (n > 0 && SkillCheckAgainst(kSkillLaw, std::max(100, 150 - n)) && n >= 11 &&
                   LawMessagesEnabled) {
            PrintYouMessage("feel that you have done a good deed.");
            Player.DeedMessageShown = 1;
        }
    }
    Player.pcms += n;
    if (n < 0) Player.BadDeedDone = 1;
    const int after = AlignmentBandOf(Player.pcms);
    // A change that leaps between bands 0 and 2 is stopped at 749 or -749. Both lie in the neutral
    // range, so the comparison below sees a move to neutral.
    if (before == 0 && after == 2) Player.pcms = 749;
    else if (before == 2 && after == 0) Player.pcms = -749;
    Player.pcms = std::clamp(Player.pcms, -10000, 6000);
    StatusAllDirty = 1;
    StatusRowsUrgent = 1;
    ShowMarkedChanges();
    const int now = AlignmentBand();
    if (now != before) {
        int32_t& old = Player.Piety[before];
        // The old piety falls to half or by 10000, whichever is lower: 30000 becomes 15000, 5000
        // becomes -5000.
        old = std::min(old / 2, old - 10000);
        Player.Piety[now] = std::max(-850, Player.Piety[now]);
        if (Player.Crowned) GodsWrath();
    }
}

void DriftAlignmentTowardNeutral(int n) {
    const int s = Player.pcms;
    if (s > 0) ChangeAlignment(-std::min(n, s));
    else if (s < 0) ChangeAlignment(std::min(n, -s));
}

int PietyOfBand(int band) { return band >= 0 && band < 3 ? Player.Piety[band] : 0; }
int PietyOfCurrentBand() { return PietyOfBand(AlignmentBand()); }
void AddPietyOfBand(int band, int n) {
    if (band >= 0 && band < 3) Player.Piety[band] += n;
}

void AdjustAllPiety(int n) {
    const int band = AlignmentBand();
    // A gain of 90 takes 3 from each other band and a loss of 90 gives them 3; amounts under 30
    // leave them alone.
    for (int b = 0; b < 3; ++b) Player.Piety[b] += b == band ? n : -(n / 30);
    if (n > 0) Player.PietyReserve = 300;
}

void SetLawMessagesEnabled(int v) { LawMessagesEnabled = v; }

}  // namespace varn
