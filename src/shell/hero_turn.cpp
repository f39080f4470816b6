/*
 * Runs what happens around a player's action: it redraws the view, describes the square, lets time
 * and hazards act, and settles death. RunTurnAfterAction does the turn itself and ends by placing
 * the cursor; PassTurnsInterruptibly repeats redraw, turn and death check, in that order, for
 * activities lasting several turns. The parts communicate through flags: RepeatTurnFree skips the
 * passing of time, CommandRepeatActive keeps a repeated command going, and ActivityEnded or
 * GameEndCode breaks off a long activity.
 */
#include "shell/hero_turn.h"

#include <algorithm>

#include "core/core_services.h"
#include "core/resets.h"
#include "dungeon/arena.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/square_marks.h"
#include "dungeon/visibility.h"
#include "dungeon/rooms.h"
#include "dungeon/terrain.h"
#include "items/descriptions.h"
#include "items/inventory.h"
#include "items/item_types.h"
#include "items/items.h"
#include "items/item_lists.h"
#include "items/items_services.h"
#include "monsters/game_clock.h"
#include "monsters/monster_generation.h"
#include "monsters/monster_list.h"
#include "monsters/monsters.h"
#include "player/attributes.h"
#include "player/class_rules.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/experience.h"
#include "player/player.h"
#include "world/quests.h"
#include "player/skills.h"
#include "player/upkeep.h"
#include "shell/command_loop.h"
#include "shell/map_display.h"
#include "core/curses_layer.h"
#include "core/helpers.h"
#include "core/print.h"
#include "shell/status_rows.h"
#include "world/shops.h"

namespace varn {

int32_t ActivityTurnsRunning = 0;
// Keeps the death message from being printed twice when CheckHeroDeath runs again; a rescue clears
// it for the next death.
int32_t DeathAnnounced = 0;
int32_t DeathUnavoidable = 0;

namespace {


bool SquareIsLit(int x, int y) { return IsLit(x, y) || IsTorchLit(x, y); }

bool IsResting() { return Player.CommandRepeatActive && CurrentCommand == CMD_WAT; }

// Illness and poison are not in this list; CheckHeroDeath has already cleared them when a rescue
// gets here.
void ClearCurableConditions() {
    for (int t : {kTimerMute, kTimerAsleep, kTimerParalysed, kTimerDeaf, kTimerBlind, kTimerConfused,
                  kTimerStunned}) {
        Player.ConditionTimers[t] = 0;
    }
    Player.BleedingAmount = 0;
}

void WaterHazard() {
    const int burden = BurdenState();
    const int s = SkillCheckAgainst(kSkillSwimming, 30 * burden + 100);
    bool drowned = false;
    if (!HasProperty(kWaterBreathing)) {
        // In the underwater cave the swimming check does not help, so water breathing or luck is
        // needed there.
        const bool saved = CurrentLevelType() != kLevelTypeUnderwaterCave && s;
        if (!saved && !LuckyRoll()) {
            // The cap is 18 to 36 percent of maximum hit points. A roll of 36 with burden 2 and
            // swimming 50 gives 36 * 200 / 150 = 48; with 100 maximum hit points and a cap of 27
            // percent it becomes 27.
            const int cap = RollDice("2d10+16") * MaxHitPoints() / 100;
            int damage = RollDice("8d8") * (50 * burden - SkillValue(kSkillSwimming) + 150) / 150;
            if (ClassRuleHolds(ClassRule::RangerSwimmer)) damage /= 3;
            damage = std::min(std::max(1, damage), std::max(1, cap));
            PrintYouMessage("are drowning!");
            SetDeathCause("drowned");
            HurtPlayer(damage);
            drowned = true;
        }
    }
    // A swimmer learns when the check succeeded and the lucky roll here fails; level 6 adds 3, and
    // from level 12 on the amount stays at 1.
    if (s && !drowned && !LuckyRoll() && !HasProperty(kWaterBreathing)) {
        AddSkillReserve(kSkillSwimming, std::max(1, 5 - Player.pcl / 3));
    }
    if (Random(2) == 0) DamageCarriedItems(Element::Water, -1);
    if (CurrentLevelType() == kLevelTypeWilderness && UnderwaterCaveFound() == 0 && Random(10) == 0) {
        PrintYouMessage("discover an underwater cave!");
        MorePrompt();
        ChangeTile(Player.pcx, Player.pcy, kTileUnderwaterCave);
        UnderwaterCaveFound() = 1;
    } else if (CurrentLevelType() == kLevelTypePiranhaCave && !HeroIsDead()) {
        MorePrompt();
        PrintMessage("A swarm of small red fish tears you apart!");
        SetDeathCause("was torn apart by chaos piranhas");
        HurtPlayer(RollDice("100d4"));
    }
}

void DarknessHazard() {
    if (SquareIsLit(Player.pcx, Player.pcy)) return;
    // A warning is good for one roll: the next dark turn either strikes a doomed player with
    // chance 1 in 50 or clears the flag. Lit squares return earlier and keep it. A step out of the
    // light may then set it again.
    if (Player.DarknessWarned) {
        if (HasProperty(kDoomed) && Random(50) == 0) {
            PrintMessage("The Dark Horror sinks its fangs into you!");
            KillHero("was eaten by the Dark Horror");
        }
        Player.DarknessWarned = 0;
    }
    const int px = Player.PreviousX;
    const int py = Player.PreviousY;
    const bool steppedFromLight = IsOnMap(px, py) && (px != Player.pcx || py != Player.pcy) &&
                                  SquareIsLit(px, py);
    if (!HeroIsDead() && !IsResting() && !IsBlind() && steppedFromLight &&
        Random(50) < EffectiveAttribute(kMana)) {
        PrintYouMessage("feel an inexplicable fear.");
        Player.DarknessWarned = 1;
    }
}

void SaveByAmulet() {
    IdentifyItemAtBodyPart(kSlotNeck);
    if (IsInView(Player.pcx, Player.pcy)) {
        PrintMessage("Your amulet flashes with silver light!");
    } else {
        PrintYouMessage("feel your body again.");
    }
    PrintYouMessage("rise from the dead!");
    const int maxHp = MaxHitPoints();
    // The status must be read before the amulet is deleted at the end. With 100 maximum hit points
    // a cursed one restores 25, a blessed one 100 and any other 50; maxHp dates from before the
    // loss of toughness.
    switch (StatusAtBodyPart(kSlotNeck)) {
        case kStatusCursed:
            if (EffectiveAttribute(kToughness) > 1) {
                PrintYouMessage("feel weakened.");
                ChangeAttribute(kToughness, -RollDice("2d2"));
            }
            SetHitPoints(maxHp / 4);
            break;
        case kStatusBlessed:
            ClearCurableConditions();
            SetHitPoints(maxHp);
            UpdateFieldOfView();
            break;
        default:
            SetHitPoints(maxHp / 2);
            break;
    }
    StatusAllDirty = 1;
    UpdateFieldOfView();
    PrintMessage("The amulet crumbles to dust.");
    DeleteItemAtBodyPart(kSlotNeck);
}

void SaveByDarkArts() {
    ResetSkipMore();
    MorePrompt();
    // CheckHeroDeath has already raised the count, so 1 means the first rescue of either kind.
    if (Player.LifeSavedCount == 1) {
        PrintMessage("At last you taste the sweetness of death.");
        MorePrompt();
        PrintMessage("It is beautiful and enchanting...");
        MorePrompt();
        PrintMessage("But by dark magic you resist its call.");
        MorePrompt();
    } else {
        PrintMessage("Once more you reject the call of death.");
    }
    MorePrompt();
    // Toughness and divisor change first, so that MaxHitPoints is asked after both losses. An
    // effective toughness of 18 is set to 9, short of the more than 9 that CheckHeroDeath requires
    // for another rescue by these arts. The divisor goes from 0 or 1 to 2, then to 4.
    SetAttribute(kToughness, EffectiveAttribute(kToughness) / 2);
    Player.HitPointDivisor = std::max(1, Player.HitPointDivisor) * 2;
    SetHitPoints(MaxHitPoints());
    StatusAllDirty = 1;
    ClearCurableConditions();
    UpdateFieldOfView();
}

}  // namespace

void RedrawGameView() {
    DrawAllCells();
    StatusAllDirty = 1;
    UpdateStatusLines();
    DrawPlayerCell();
    MoveCursorToMap(Player.pcx, Player.pcy);
}

bool ShowMarkedChanges() {
    if (!AnySquareMarked() && !StatusHitPointsUrgent && !StatusRowsUrgent) return false;
    // Drawing the hit points may sound the low hit-point alarm, whose wait
    // updates the terminal again.
    static bool showing = false;
    if (showing || !IsScreenActive()) return false;
    showing = true;
    const ScreenPen pen = CurrentScreenPen();
    // Under a menu nothing is drawn: uncovering the view draws it all.
    const bool drawn = !GameViewCovered();
    DrawMarkedSquares();
    if (StatusRowsUrgent) {
        UpdateStatusLines();
    } else if (StatusHitPointsUrgent) {
        DrawHitPoints();
    }
    StatusRowsUrgent = StatusHitPointsUrgent = 0;
    RestoreScreenPen(pen);
    showing = false;
    return drawn;
}

void UncoverGameViewAfterMenu() {
    if (!GameViewCovered() || !IsScreenActive()) return;
    constexpr int kFirstRowBelowMessages = 2;
    for (int row = IsMessagePending() ? kFirstRowBelowMessages : 0; row < ScreenLines(); ++row) {
        MoveCursor(0, row);
        ClearToEndOfLineNoRefresh();
    }
    RedrawGameView();
    RefreshScreen();
}

void RedrawForTurn() {
    const bool moved = PlayerHasMoved();
    if (moved || ForceViewUpdate) UpdateFieldOfView();
    ForceViewUpdate = 0;
    if (Player.PreviousX != -1 && Player.PreviousY != -1) DrawCell(Player.PreviousX, Player.PreviousY);
    DrawPlayerCell();
    if (moved || Player.pcmovl == 0 || DescribeSquareOnRestore) DescribeSquareContents();
}

void DescribeSquareContents() {
    const int x = Player.pcx;
    const int y = Player.pcy;
    const bool lit = SquareIsLit(x, y);
    if (!HeroIsDead() && !IsResting() && !IsBlind() && !lit) {
        const bool previousLit = IsOnMap(Player.PreviousX, Player.PreviousY) &&
                                 SquareIsLit(Player.PreviousX, Player.PreviousY);
        // On the first move, or coming from a dark square, the place is merely called dark;
        // entering the darkness takes a step from a lit square.
        if (Player.pcmov == 0 || !previousLit) {
            PrintMessage("It is dark here.");
        } else if (x != Player.PreviousX || y != Player.PreviousY) {
            PrintYouMessage("enter the darkness.");
        }
    }
    if (HasItemsAt(x, y)) {
        // Goods keep their unpaid mark only in a shop whose keeper is there.
        if (!(IsShopAt(x, y) && IsShopOpen())) {
            for (ItemListNode* node = ItemsAt(x, y)->next; node != nullptr; node = node->next) {
                if (node->item != nullptr) node->item->unpaid = 0;
            }
        }
        const ItemListNode* first = ItemsAt(x, y)->next;
        if (!lit || !IsInView(x, y)) {
            PrintMessage("Something is lying on the floor here.");
        } else if (CountItemsAt(x, y) > 1) {
            PrintMessage("Several items are lying on the floor here.");
        } else if (first != nullptr && first->item != nullptr) {
            PrintMessage("%s", FloorItemSentence(first->item, "here"));
        }
    }
    const bool describe = Player.ActionTookTime || DescribeSquareOnRestore || DescribeSquareOnNewGame;
    const int feature = FeatureAt(x, y);
    if (feature != kFeatureNone) {
        if (describe) DescribeFeatureAt(x, y);
        // On a free repeat turn the trap does not end the repeat.
        if ((feature == kFeatureHiddenTrap || feature == kFeatureKnownTrap) && !RepeatTurnFree) {
            Player.CommandRepeatActive = 0;
        }
    }
    if (describe) EnterTerrain(x, y);
    DescribeSquareOnNewGame = 0;
}

void PlaceCursorForTurn() {
    DescribeSquareOnRestore = 0;
    if (!IsInvisible() || HasProperty(kSeeInvisible)) DrawPlayerCell();
    UpdateStatusLinesRefresh();
    if (IsBlind()) {
        MoveCursor(ScreenWidth - 1, ScreenHeight - 1);
    } else {
        MoveCursorToMap(Player.pcx, Player.pcy);
    }
    RefreshScreen();
    Player.LastPlayerX = Player.pcx;
    Player.LastPlayerY = Player.pcy;
    if (!Player.CommandRepeatActive) return;
    const bool waiting = CurrentCommand == CMD_WAT;
    const bool searching = CurrentCommand == CMD_SEA;
    // Waiting goes on while blind and on top of items, searching on top of items; other repeats
    // stop there, though items do not stop a free turn. Paralysis, sleep, stunning and confusion
    // end them all.
    if (IsParalysed() || IsAsleep() || IsStunned() || IsConfused() || (IsBlind() && !waiting) ||
        (HasItemsAt(Player.pcx, Player.pcy) && !waiting && !searching && RepeatTurnFree == 0)) {
        Player.CommandRepeatActive = 0;
    }
}

void RunTurnAfterAction() {
    if (!HeroIsDead()) {
        EnterRoom();
        DarknessHazard();
    }
    EndOfTurnUpkeep();
    // Read after the upkeep, so the hazard goes by the square where the player stands then,
    // including ice that broke into water during the step.
    const int tile = TileAt(Player.pcx, Player.pcy);
    if (tile == kTileWater || tile == kTileUnderwaterCave || CurrentLevelType() == kLevelTypeUnderwaterCave) {
        WaterHazard();
    }
    FollowerArrives();
    // On a free repeat turn the clock is not advanced, and the experience, status and ambient
    // updates tied to it are skipped.
    if (!RepeatTurnFree) {
        UpdateStatusLinesRefresh();
        AdvanceTimeToPlayerTurn();
        UpdateStatusLinesRefresh();
        AdvanceExperienceLevels();
        UpdateStatusLinesRefresh();
        AmbientSquareMessages();
    }
    if (Player.InArenaFight && CurrentLevelType() == kLevelTypeArena) {
        // A fight is settled only while the player is still in the arena room.
        if (Player.pcx >= MapWidth() / 2 && IsRoomSquare(Player.pcx, Player.pcy)) {
            if (!IsArenaFightOn()) ArenaFightResult();
        } else {
            Player.InArenaFight = 0;
        }
    }
    GenerateRandomMonster();
    ShopRestockTick();
    PlaceCursorForTurn();
}

void ShopRestockTick() {
    LevelRecord& current = CurrentLevelRecord();
    // A restock is announced by a flag and done when the player is on that level with the shop
    // open. The flag is cleared even if the shop is closed or no keeper is found, so that chance
    // is lost.
    if (IsShopOpen() && current.RestockPending) {
        int x = -1;
        int y = -1;
        Monster* keeper = FindShopkeeper(x, y);
        if (keeper != nullptr) RestockShop(keeper, x, y);
    }
    current.RestockPending = 0;
    // On one turn in 500 each visited level has a chance of 1 in 10 to be flagged; if the current
    // one is, the next call acts on it.
    if (Random(500) != 0) return;
    for (int level = 0; level < kDungeonLevels; ++level)
        for (int branch = 0; branch < kDungeonBranches; ++branch)
            if (Player.LevelVisited[level][branch] && Random(10) == 0)
                LevelRecordAt(level, branch).RestockPending = 1;
}

void CheckHeroDeath() {
    if (!HeroIsDead()) return;
    Player.CommandRepeatActive = 0;
    if (!DeathAnnounced) PrintYouMessage("die...");
    DeathAnnounced = 1;
    Player.pcst = 1000;
    Player.PoisonInterval = 0;
    Player.PoisonStrength = 0;
    Player.ConditionTimers[kTimerIll] = 0;
    const bool amulet = TypeAtBodyPart(kSlotNeck) == kItemAmuletOfLifeSaving;
    const bool darkArts = ClassRuleHolds(ClassRule::NecromancerReturnsFromDeath) && EffectiveAttribute(kToughness) > 9;
    if (!(amulet || darkArts) || DeathUnavoidable) {
        MorePrompt();
        return;
    }
    // Old age defeats both means of rescue, and the player stays dead.
    if (Player.GameEndCode == kGameEndOldAge) {
        MorePrompt();
        PrintMessage(amulet ? "Your amulet flashes with silver light..."
                            : "For a moment dark magic flickers around you...");
        MorePrompt();
        PrintMessage("...but in vain: your time has come.");
        return;
    }
    DeathAnnounced = 0;
    ++Player.LifeSavedCount;
    // The fatal action is taken back from the move count and costs no time.
    --Player.pcmov;
    Player.ActionTookTime = 0;
    // The amulet is used up before the dark arts are called on, even when both could help.
    if (amulet) {
        SaveByAmulet();
    } else {
        SaveByDarkArts();
    }
}

void SpendActivityTurns(int32_t count, const char* question) { PassTurnsInterruptibly(count, question); }

// Passes count turns, and at least one even for a count of 0, since the test is at the end. If the
// player declines to go on, InterruptActivity stays set after the return so that a caller can
// tell; a completed, ended or single-turn activity leaves it 0.
void PassTurnsInterruptibly(int32_t count, const char* question) {
    Player.ItemUpkeepSuspended = 1;
    ActivityTurnsRunning = 1;
    Player.InterruptActivity = 0;
    Player.ActivityEnded = 0;
    int32_t n = count;
    do {
        RedrawForTurn();
        RunTurnAfterAction();
        PlaceCursorForTurn();
        bool stands = false;
        if (Player.InterruptActivity && !IsConfused() && !IsParalysed() && !IsAsleep() &&
            !HeroIsDead() && count > 1) {
            if (AskYesNo("%s", 0, question != nullptr ? question : "continue")) {
                Player.InterruptActivity = 0;
            } else {
                stands = true;
            }
        }
        if (HasCorruption(kCorruptionCreatureOfChaos) || HasCorruption(kCorruptionAbsorbedByChaos)) {
            Player.ActivityEnded = 1;
        } else {
            CheckHeroDeath();
            if (!stands) Player.InterruptActivity = 0;
            // Turns spent paralysed or asleep do not count, so the activity lasts that much
            // longer.
            if (!IsParalysed() && !IsAsleep()) --n;
            if (HeroIsDead()) Player.GameEndCode = kGameEndDeath;
            AfterPlayerMove(1);
        }
        if (stands) break;
    } while (n > 0 && !HeroIsDead() && Player.GameEndCode == kGameGoesOn && !Player.ActivityEnded);
    Player.ActionTookTime = 0;
    --Player.pcmovl;
    if (HeroIsDead()) {
        Player.InterruptActivity = 0;
        Player.ActivityEnded = 1;
    } else if (Player.ActivityEnded || count == 1) {
        Player.InterruptActivity = 0;
    }
    Player.ItemUpkeepSuspended = 0;
    ActivityTurnsRunning = 0;
}

// These flags live outside the player record, so they need a reset of their own.
void ResetHeroTurnState() {
    ActivityTurnsRunning = 0;
    DeathAnnounced = 0;
    DeathUnavoidable = 0;
}

namespace {
const ResetRegistration kHeroTurnReset{ResetStage::kShell, "hero's turn", ResetHeroTurnState};
}  // namespace

}  // namespace varn
