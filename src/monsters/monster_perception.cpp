/*
 * Works out whether monsters and the player can see each other, turns a sighting into a change of
 * attitude, spreads alarms, and moves monsters across the level. The monsters' sight tests build
 * on one another: MonsterSeesTarget picks the test for the target, and those tests end in
 * MonsterHasPathTowards, which walks a straight line. Noticing and alarms write attitude, goal,
 * tactic and flags, and IsMonsterFriendly reads the first three back. Teleporting picks a square,
 * then goes through RelocateMonster, which may lose the record, so the monster is looked up again
 * by id afterwards.
 */
#include "monsters/monster_perception.h"

#include <algorithm>
#include <cstdlib>

#include "core/fatal.h"
#include "core/helpers.h"
#include "core/print.h"
#include "core/resets.h"
#include "dungeon/arena.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/line_walker.h"
#include "dungeon/monster_pits.h"
#include "dungeon/rooms.h"
#include "dungeon/traps.h"
#include "dungeon/chaos_gate.h"
#include "dungeon/visibility.h"
#include "items/item_lists.h"
#include "items/item_types.h"
#include "monsters/monster_conditions.h"
#include "monsters/monster_list.h"
#include "monsters/monster_memory.h"
#include "monsters/monster_names.h"
#include "monsters/monster_spells.h"
#include "monsters/monster_turn.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "player/player.h"
#include "player/skills.h"
#include "world/shops.h"

namespace varn {

// MonsterNoticesPlayer rolls for stealth only while this is 1. AllMonstersNoticePlayer sets it to
// 0 for its sweep and back to 1 at the end.
int32_t StealthCheckActive = 1;
// Read by TeleportMonsterAt: blinking enters the monster memory only when this is set and
// TeleportByWandOrTrap is not.
int32_t TeleportBySpell = 0;
int32_t TeleportByWandOrTrap = 0;

namespace {

void ResetPerception() {
    StealthCheckActive = 1;
    TeleportBySpell = 0;
    TeleportByWandOrTrap = 0;
}

const ResetRegistration kPerceptionReset{ResetStage::kMonsters, "perception", ResetPerception};

// An empty range gives 0 without a call to Random, so map sizes can be passed unchecked.
int Roll(int n) { return n >= 1 ? Random(n) : 0; }

bool LitOrTorchLit(int x, int y) { return IsLit(x, y) || IsTorchLit(x, y); }

// The outline timer cancels both kinds of invisibility, the timed one and the stalker's own.
bool IsInvisibleMonster(const Monster* m) {
    return (m->invisibleTimer != 0 || m->type == kMonsterInvisibleStalker) && m->outlineTimer == 0;
}

bool SeesInvisible(const Monster* m) { return MonsterSpecialDefense(m, kDefenseSeesInvisible) != 0; }
bool SeesInDark(const Monster* m) { return MonsterSpecialDefense(m, kDefenseSeesInDark) != 0; }

// Reads the map live, column by column, so a visitor that moved a monster to a later square would
// meet it a second time.
template <class Visit>
void ForEachMonsterOnMap(Visit visit) {
    for (int x = 0; x < MapWidth(); ++x)
        for (int y = 0; y < MapHeight(); ++y)
            if (Monster* p = MonsterMapAt(x, y)) visit(p);
}

// A line across the map is never longer than its width and height together.
int LineLimit() { return 2 * (MapWidth() + MapHeight()) + 2; }

constexpr int kWildernessSightColumns = 30;

}  // namespace

bool PlayerSeesInvisible() { return HasProperty(kSeeInvisible); }

// Light is needed even by a player who sees invisible: that property lifts only the last test. The
// null and map tests come first because the others use the monster's coordinates.
bool IsMonsterVisible(const Monster* m) {
    if (m == nullptr || !IsOnMap(m->x, m->y)) return false;
    if (IsBlind() || !IsInView(m->x, m->y)) return false;
    if (!LitOrTorchLit(m->x, m->y)) return false;
    if (IsInvisibleMonster(m) && !PlayerSeesInvisible()) return false;
    return true;
}

// The first matching kind sets the base, a dragon adds 8, and a longer spell range replaces the
// sum before doubling. A plain monster with spell range 5 gets 2 * max(8, 5) = 16; a dragon of
// kKindRange12 with the same spells gets 2 * (14 + 8) = 44. MonsterSeesPlayer compares the result
// directly with Distance.
int MonsterPerceptionRange(const Monster* m) {
    int base = MonsterIsOfKind(m, kKindRange10) ? 12 : MonsterIsOfKind(m, kKindRange12) ? 14 : 8;
    if (MonsterIsOfKind(m, kKindDragon)) base += 8;
    return 2 * std::max(base, MonsterSpellRange(m));
}

// The answer depends on the monster as well as the map: a square on the line must be one it can
// enter, or water, and must be lit unless it sees in the dark.
bool MonsterHasPathTowards(const Monster* m, int x, int y) {
    if (m->blindTimer != 0) return false;
    const bool dark = SeesInDark(m);
    bool reached = false;
    const Line line{.x = m->x, .y = m->y, .targetX = x, .targetY = y, .range = LineLimit(), .aim = LineAim::Line};
    const LineEnd end = WalkLine(line, [&](const LineStep& at) {
        // Water does not block the line, even for a monster that cannot enter it.
        if (!CanMonsterEnter(m, at.x, at.y) && TileAt(at.x, at.y) != kTileWater) return false;
        if (!dark && !LitOrTorchLit(at.x, at.y)) return false;
        reached = at.x == x && at.y == y;
        // Returning false stops the walk on arrival; reached tells that stop from one made by an
        // obstacle or darkness.
        return !reached;
    });
    return reached || end == LineEnd::Target;
}

bool MonsterSeesPlayer(const Monster* m) {
    if (m->blindTimer != 0) return false;
    if (IsInvisible() && !SeesInvisible(m) && !(m->flags & (kMonsterSeesInvisible | kMonsterSeesInvisiblePlayer)))
        return false;
    const int px = Player.pcx, py = Player.pcy;
    if (Distance(m->x, m->y, px, py) > MonsterPerceptionRange(m)) {
        // In an encounter area, distance along the columns alone can replace the range test; the
        // rows do not count.
        const bool wilderness = CurrentLevelType() == kLevelTypeEncounterArea && std::abs(m->x - px) <= kWildernessSightColumns;
        if (!wilderness) return false;
    }
    // The player's field of view settles the matter without light or path tests, so a monster in
    // view and in range sees him even in the dark.
    if (IsInView(m->x, m->y)) return true;
    // Checks the two ends first, which spares the walk when either is dark. The walk then tests
    // the light of the squares between.
    if (!SeesInDark(m) && (!LitOrTorchLit(m->x, m->y) || !LitOrTorchLit(px, py))) return false;
    return MonsterHasPathTowards(m, px, py);
}

// Has neither the range limit nor the field-of-view shortcut of MonsterSeesPlayer. A null other
// gives false, which MonsterSeesTarget relies on when no monster stands at the target's position.
bool MonsterSeesMonster(const Monster* m, const Monster* other) {
    if (other == nullptr || m->blindTimer != 0) return false;
    if (!SeesInDark(m) && (!LitOrTorchLit(m->x, m->y) || !LitOrTorchLit(other->x, other->y))) return false;
    if (!MonsterHasPathTowards(m, other->x, other->y)) return false;
    return !IsInvisibleMonster(other) || SeesInvisible(m);
}

bool MonsterSeesTarget(const Monster* m) {
    const int32_t target = m->tacticTarget;
    if (target == kTargetPlayer) return MonsterSeesPlayer(m);
    // Of the negative targets other than the player, only a square on the map can be seen. What
    // remains is taken as a monster id.
    if (target < 0) {
        if (target != kTargetSquare || !IsOnMap(m->targetX, m->targetY)) return false;
        return MonsterHasPathTowards(m, m->targetX, m->targetY);
    }
    int x = -1, y = -1;
    GetTargetPosition(m, target, x, y, false);
    return MonsterSeesMonster(m, MonsterMapAt(x, y));
}

// A mild attitude is not enough: a goal or tactic of attacking the player overrides it.
// RouseMonsterAgainst with kTargetPlayer therefore makes a peaceful monster hostile without
// touching its attitude.
bool IsMonsterFriendly(const Monster* m) {
    const int a = m->attitude;
    if (a != kAttitudePeaceful && a != kAttitudeStandard && a != kAttitudeFriendly) return false;
    if (m->goal == kGoalAttack && m->goalTarget == kTargetPlayer) return false;
    return !(m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer);
}

bool IsMonsterHostile(const Monster* m) { return !IsMonsterFriendly(m); }

// ---- Noticing ----

namespace {

// These types get past both early exits of MonsterNoticesPlayer, so invisibility, a peaceful
// attitude or stealth does not suppress their special reactions.
bool NoticesEvenWhenSpared(int32_t type) {
    return type == kMonsterDwarfElder || type == kMonsterDwarfTrainer || type == kMonsterMummyKing;
}

void TreasuryGuardNotices(const Monster* m) {
    if (TestLevelFlag(kLevelHasTreasureRoom)) ClearLevelFlag(kLevelHasTreasureRoom);
    const bool deaf = IsDeaf();
    if (IsMonsterVisible(m)) {
        if (deaf) PrintMessage("%s approaches you, shouting angrily, but you hear nothing.", MonsterNameCapitalised(m));
        else PrintMessage("%s approaches you angrily.", MonsterNameCapitalised(m));
    } else if (!deaf) {
        PrintYouMessage("hear someone coming.");
    }
    if (!deaf) PrintQuotedMessage("You are accused of burglary! Die, thief!");
    MorePrompt();
}

// Undoes the aggravated attitude MonsterNoticesPlayer has just set, which also keeps its last line
// from marking the monster provoked.
void ElderOrTrainerNotices(Monster* m) {
    m->attitude = kAttitudePeaceful;
    if (m->flags & kMonsterNamed) return;
    if (IsDeaf()) {
        if (IsMonsterVisible(m)) PrintMessage("%s looks at you attentively.", MonsterNameCapitalised(m));
        return;
    }
    if (!MonsterSeesPlayer(m)) return;
    const char* name = IntroductionName(m->type);
    if (m->type == kMonsterDwarfElder) {
        PrintQuotedMessage("Greetings, %s! I am %s, the elder of this village.", GetPlayerName(), name);
    } else {
        PrintMessage("%s %s: \"Welcome to my training hall!\"", MonsterNameCapitalised(m), MonsterSoundVerb(m));
    }
    // Name and flag are set together, after the greeting. The returns for a deaf player or one not
    // seen leave both alone, so the introduction can still come at a later meeting.
    FormatInto(m->personalName, sizeof m->personalName, "%s", name);
    m->flags |= kMonsterNamed;
}

void MummyKingNotices(const Monster* m) {
    if (IsMonsterVisible(m)) PrintMessage("%s speaks in a creaking voice:", MonsterNameCapitalised(m));
    else PrintMessage("A creaking voice speaks:");
    PrintQuotedMessage("Greetings, %s.", Player.PlayerGender == 1 ? "heroine" : "hero");
    MorePrompt();
    PrintQuotedMessage("Welcome to our dwelling.");
    MorePrompt();
    PrintQuotedMessage("We have long awaited your coming.");
    MorePrompt();
    PrintQuotedMessage("Your skin will be our new garment.");
    MorePrompt();
    PrintQuotedMessage("Prepare to give it up!");
    MorePrompt();
    // The king is already aggravated by the caller, so this reaches only others still in ambush.
    WakeAmbushers();
}

}  // namespace

void MonsterNoticesPlayer(int x, int y, Monster* m) {
    const Room* room = IsOnMap(x, y) ? RoomAt(x, y) : nullptr;
    // In a pit room the announcement replaces the personal reaction: the function returns before
    // the attitude is changed here.
    if (room != nullptr && room->pit_type >= 0) {
        ClearLevelFlag(kLevelHasPit);
        AnnouncePit();
        return;
    }
    // An invisible player is still noticed when Random(30) gives 0. The roll is made only if he is
    // invisible and the monster lacks the defence that sees through it.
    const bool spared = (IsInvisible() && !SeesInvisible(m) && Random(30) != 0) ||
                        m->attitude == kAttitudePeaceful || m->type == kMonsterThievesLeader;
    if (spared && !NoticesEvenWhenSpared(m->type)) return;
    // The flag is tested first, so a sweep with stealth off makes no roll. The check is against 3
    // * depth + 100, for example 130 at depth 10.
    if (StealthCheckActive == 1 && SkillCheckAgainst(kSkillStealth, 3 * CurrentDepth() + 100) &&
        !NoticesEvenWhenSpared(m->type))
        return;
    // Set before the switch because a handler may change it again, as ElderOrTrainerNotices does.
    m->attitude = kAttitudeAggravated;
    m->replan = 1;
    if (GetMapFlag(x, y, kMapFlagHalfMap | kMapFlagVault)) {
        WakeGuardiansNear(m->type, x, y);
        return;
    }
    switch (m->type) {
        case kMonsterRoyalGuard: TreasuryGuardNotices(m); break;
        case kMonsterDwarfElder:
        case kMonsterDwarfTrainer: ElderOrTrainerNotices(m); break;
        case kMonsterMummyKing: MummyKingNotices(m); break;
        default: break;
    }
    // Tested again since the handler may have made the monster peaceful.
    if (m->attitude == kAttitudeAggravated) m->flags |= kMonsterProvoked;
}

void AllMonstersNoticePlayer() {
    StealthCheckActive = 0;
    // Outside pit rooms, a peaceful monster passes this filter to effect only if
    // NoticesEvenWhenSpared accepts its type; MonsterNoticesPlayer turns the others away.
    ForEachMonsterOnMap([](Monster* p) {
        if ((p->attitude == kAttitudeAmbushing || p->attitude == kAttitudePeaceful) && IsVisible(p->x, p->y))
            MonsterNoticesPlayer(p->x, p->y, p);
    });
    StealthCheckActive = 1;
}

// ---- Alarms ----

void RouseMonsterAgainst(Monster* m, int32_t target) {
    // Leaves the attitude alone; a caller that wants it raised must do so itself, as SoundAlarmAt
    // does.
    m->goal = kGoalAttack;
    m->tactic = kTacticAttack;
    m->goalTimer = m->tacticTimer = -1;
    m->goalTarget = m->tacticTarget = target;
}

void ProvokeMonster(Monster* m) {
    m->attitude = kAttitudeAggravated;
    m->flags |= kMonsterProvoked;
    m->replan = 1;
}

void WakeMonstersNear(int x, int y) {
    for (int i = x - 2; i <= x + 2; ++i)
        for (int j = y - 2; j <= y + 2; ++j) {
            Monster* p = MonsterMapAt(i, j);
            if (p != nullptr && p->attitude == kAttitudeAmbushing) ProvokeMonster(p);
        }
}

// Covers 21 by 21 squares. An alarm at the player's square provokes monsters against him; one at a
// monster's square turns the others on that monster; one at any other square changes nothing.
void SoundAlarmAt(int x, int y) {
    const bool atPlayer = x == Player.pcx && y == Player.pcy;
    const Monster* source = MonsterMapAt(x, y);
    const int32_t sourceId = source != nullptr ? source->id : -1;
    for (int i = x - 10; i <= x + 10; ++i)
        for (int j = y - 10; j <= y + 10; ++j) {
            Monster* p = MonsterMapAt(i, j);
            if (p == nullptr) continue;
            const int a = p->attitude;
            // Attitudes that count as hostile answer on one roll in two. Of the rest, standard and
            // ambushing ones answer every time and others ignore the alarm.
            if (IsHostileAttitude(a)) {
                if (Random(2) != 0) continue;
            } else if (a != kAttitudeStandard && a != kAttitudeAmbushing) {
                continue;
            }
            if (atPlayer) {
                ProvokeMonster(p);
            } else if (sourceId >= 0 && p->id != sourceId) {
                if (a == kAttitudeStandard || a == kAttitudeSlightlyAggravated || a == kAttitudeAmbushing)
                    p->attitude = kAttitudeAggravated;
                RouseMonsterAgainst(p, sourceId);
            }
        }
}

void WakeAmbushers() {
    ForEachMonsterOnMap([](Monster* p) {
        if (p->attitude != kAttitudeAmbushing) return;
        p->attitude = kAttitudeAggravated;
        p->flags |= kMonsterProvoked;
    });
}

void MonsterRousesLevel(Monster* m) {
    m->flags |= kMonsterDeedDone;
    if (IsMonsterVisible(m)) {
        PrintMessage("%s %s evilly.", MonsterNameCapitalised(m), IsDeaf() ? "grins" : "laughs");
    } else if (!IsDeaf()) {
        PrintYouMessage("hear evil laughter.");
    }
    WakeAmbushers();
}

void EnrageMonstersOnLevel() {
    ForEachMonsterOnMap([](Monster* p) {
        const bool calm = p->attitude == kAttitudePeaceful || p->attitude == kAttitudeCompanion;
        // The bouncer skips both the calm test and the roll; other monsters that are not calm are
        // enraged half the time.
        if (p->type != kMonsterBouncer && (calm || Random(2) != 0)) return;
        p->attitude = kAttitudeAggravated;
        p->flags |= kMonsterProvoked;
    });
}

void EnrageMonstersOfType(int32_t type) {
    ForEachMonsterOnMap([type](Monster* p) {
        if (p->type != type || p->attitude == kAttitudePeaceful || p->attitude == kAttitudeCompanion) return;
        // Monsters already marked are passed over, so the berserk message below is not repeated
        // for the same one while its flags last.
        if ((p->flags & (kMonsterEnraged | kMonsterProvoked)) || !MonsterSeesPlayer(p)) return;
        if (IsHostileAttitude(p->attitude)) {
            p->flags |= kMonsterEnraged | kMonsterProvoked;
            if (IsInView(p->x, p->y)) PrintMessage("%s looks at you and goes berserk!", MonsterNameCapitalised(p));
        }
        p->attitude = kAttitudeAggravated;
        p->replan = 1;
    });
}

// Changes the tactic but not the goal, unlike RouseMonsterAgainst, and does not divert a monster
// already attacking the player.
void SetMonsterTarget(Monster* m, const Monster* other) {
    if (other == nullptr) return;
    if (m->tactic == kTacticAttack && m->tacticTarget == kTargetPlayer) return;
    if (m->attitude == kAttitudeAmbushing) m->attitude = kAttitudeAggravated;
    m->tactic = kTacticAttack;
    m->tacticTarget = other->id;
    m->tacticTimer = -1;
}

// ---- Moving ----

void RelocateMonster(int fromX, int fromY, int toX, int toY, Monster* m) {
    RemoveMonsterAt(fromX, fromY);  // redraws the old square
    // Receives the address of the local pointer and may clear it. The caller's own pointer does
    // not follow, which is why TeleportMonsterAt searches by id afterwards.
    PutMonsterAt(toX, toY, &m);
    // A square it may not stand on takes the record (the map repairs itself).
    if (m == nullptr) return;

    // A monster in sight needs no listening check; it is rolled only for an unseen one.
    if (MonsterIsOfKind(m, kKindHeavy) && !IsDeaf() &&
        (IsMonsterVisible(m) || SkillCheckAgainst(kSkillListening, 110)))
        PrintMessage("The ground shakes under heavy steps.");

    const bool kin = MonsterIsOfKind(m, kKindDragon | kKindHumanoid | kKindDemon) != 0;
    const bool calm = m->attitude == kAttitudePeaceful || m->attitude == kAttitudeCompanion;
    // Only the top item counts, and the corpse must be of the monster's exact type, not merely of
    // the same kind.
    if ((IsLit(toX, toY) || IsVisible(toX, toY)) && TopItemTypeAt(toX, toY) == kItemCorpse &&
        TopItemSpecialAt(toX, toY) == m->type && !calm && !(m->flags & (kMonsterEnraged | kMonsterProvoked)) && kin) {
        // Must come before the attitude is overwritten below. A monster that was not hostile
        // becomes aggravated without these flags, so another corpse can still enrage it.
        if (IsHostileAttitude(m->attitude)) m->flags |= kMonsterEnraged | kMonsterProvoked;
        if (IsVisible(toX, toY))
            PrintMessage("%s %s the corpse of its kin and flies into a rage!", MonsterNameCapitalised(m),
                         MonsterIsOfKind(m, kKindHumanoid) ? "steps on" : "passes over");
        m->attitude = kAttitudeAggravated;
        m->replan = 1;
    }

    // Applies only to the step that takes a shopkeeper who is not peaceful out of the shop. The
    // square he left becomes a trapped door, so the door test for the message has to precede
    // PlaceTile, and the field of view is recomputed after it.
    if (m->type == kMonsterShopkeeper && m->attitude != kAttitudePeaceful && IsShopAt(fromX, fromY) &&
        !IsShopAt(toX, toY)) {
        RearrangeShopGoods();
        if (IsInView(fromX, fromY)) {
            if (IsDoorTile(fromX, fromY))
                PrintMessage("%s locks the shop door and hangs a sign on it.", MonsterNameCapitalised(m));
            else
                PrintMessage("%s waves his hand and a door with a sign appears.", MonsterNameCapitalised(m));
        }
        PlaceTile(fromX, fromY, kTileTrappedDoor);
        UpdateFieldOfView();
    }
    m->inventoryFlags &= ~1;
}

namespace {

// A negative fx means there are no stairs to avoid. Otherwise the stairs and their eight
// neighbours are barred: stairs at (40, 12) rule out columns 39 to 41 in rows 11 to 13.
bool HardRejected(int x, int y, int fx, int fy) {
    if (IsArenaSquare(x, y) || !IsPassable(x, y) || TileAt(x, y) == kTileMapEdge) return true;
    return fx >= 0 && std::abs(x - fx) <= 1 && std::abs(y - fy) <= 1;
}

// Barring the starting square (ox, oy) lets a target equal to the start mean that nothing was
// found.
bool SoftRejected(int x, int y, int ox, int oy) {
    return IsNotFreeFloorAt(x, y) || (x == ox && y == oy) || (x == Player.pcx && y == Player.pcy) ||
           TileAt(x, y) == kTileWater;
}

}  // namespace

void RandomTeleportTarget(int x, int y, int& tx, int& ty) {
    int fx = -1, fy = -1;
    if (CurrentLevelType() == kLevelTypeUnrealLevel) FindFeature(kFeatureStairsDown, fx, fy);
    // The start is the answer on failure; TeleportMonsterAt compares against it and then leaves
    // the monster where it is.
    tx = x;
    ty = y;
    bool drewPlayer = false, found = false;
    const int w = MapWidth(), h = MapHeight();
    for (int i = 0; i < kTeleportTries && !found; ++i) {
        const int cx = Roll(w), cy = Roll(h);
        // Only the random draws are watched for the player's square, not the scan below. The
        // dizziness is reported even when a later draw succeeds.
        if (cx == Player.pcx && cy == Player.pcy) drewPlayer = true;
        if (HardRejected(cx, cy, fx, fy) || SoftRejected(cx, cy, x, y)) continue;
        tx = cx;
        ty = cy;
        found = true;
    }
    // A crowded level: the first fitting square from a random start, in map order.
    if (!found && w > 0 && h > 0) {
        // Wrapping round tries each square at most once. On an 80 by 25 map a start of 1990 is
        // square (70, 24), and ten steps later the index wraps to (0, 0).
        const int start = Roll(w * h);
        for (int k = 0; k < w * h && !found; ++k) {
            const int i = (start + k) % (w * h);
            const int cx = i % w, cy = i / w;
            if (HardRejected(cx, cy, fx, fy) || SoftRejected(cx, cy, x, y)) continue;
            tx = cx;
            ty = cy;
            found = true;
        }
    }
    if (drewPlayer) PrintYouMessage("feel dizzy.");
}

void TeleportMonsterAt(int x, int y) {
    Monster* m = MonsterMapAt(x, y);
    if (m == nullptr) FatalError("Trying to teleport a non-existent monster at (%d, %d).", x, y);
    int tx = x, ty = y;
    RandomTeleportTarget(x, y, tx, ty);
    if (tx == x && ty == y) return;
    const bool learns = TeleportBySpell && !TeleportByWandOrTrap;
    // Taken before the move, since the arrival message depends on whether the old square was in
    // view.
    const bool oldInView = IsInView(x, y);
    const bool wasSeen = IsMonsterVisible(m);
    if (oldInView) {
        if (wasSeen) {
            PrintMessage("%s disappears!", MonsterNameCapitalised(m));
            if (learns) RecordMonsterAttackFlag(m, kAttackBlinks);
        } else if (!IsDeaf()) {
            PrintYouMessage("hear a pop.");
        }
    }
    // Comes before the move because RelocateMonster reads the shopkeeper's attitude when he leaves
    // the shop.
    if (m->type == kMonsterShopkeeper) ShopkeeperTurnsHostile();
    const int32_t id = m->id;
    RelocateMonster(x, y, tx, ty, m);
    m = FindMonsterById(id);
    // A record that was lost or ended up elsewhere gets no arrival message and no trap check.
    if (m == nullptr || m->x != tx || m->y != ty) return;
    if (IsInView(tx, ty)) {
        if (IsBlind() || IsUnseenInvisibleMonsterAt(tx, ty)) {
            if (!IsDeaf()) PrintYouMessage(oldInView ? "at once hear another pop." : "suddenly hear a pop.");
        } else {
            PrintMessage("Suddenly %s appears!", MonsterNameIndefinite(m));
            if (learns) RecordMonsterAttackFlag(m, kAttackBlinks);
        }
    }
    // Comes last, so nothing here uses m after the trap has acted.
    CheckMonsterTrapAt(tx, ty);
}

}  // namespace varn
