/*
 * Runs the game from its first set-up to its epilogue, one pass of the loop after another. Each
 * pass first plays out the time the previous action cost, then reads or repeats a command and
 * sends it through the table to its handler. The parts talk through shared state:
 * Player.ActionTookTime says whether time passes, CurrentCommand and Player.CommandRepeatActive
 * carry a repetition from pass to pass, and Player.GameEndCode stops the loop.
 * ResetCommandLoopState must put these back before another game is played, as the loop itself does
 * not clear them at its start.
 */
#include "shell/command_loop.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "core/checksum_io.h"
#include "core/resets.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "shell/map_display.h"
#include "dungeon/visibility.h"
#include "dungeon/weather.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_menus.h"
#include "items/pick_up_drop.h"
#include "magic/casting.h"
#include "magic/dipping.h"
#include "magic/eating.h"
#include "magic/keys.h"
#include "magic/reading.h"
#include "magic/potions.h"
#include "magic/spells.h"
#include "magic/use_command.h"
#include "magic/wands.h"
#include "monsters/monster_generation.h"
#include "monsters/monsters.h"
#include "player/firing.h"
#include "player/value_lines.h"
#include "player/attributes.h"
#include "player/alignment.h"
#include "player/calendar.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "player/upkeep.h"
#include "player/weapon_skills.h"
#include "core/command_table.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "player/end_of_game.h"
#include "player/hero_information.h"
#include "shell/character_logs.h"
#include "shell/doors.h"
#include "core/helpers.h"
#include "shell/hero_move.h"
#include "shell/hero_turn.h"
#include "shell/info_screens.h"
#include "shell/look_help.h"
#include "core/keymap.h"
#include "core/message_history.h"
#include "core/print.h"
#include "shell/running.h"
#include "shell/save_file.h"
#include "shell/stairs.h"
#include "shell/startup.h"
#include "shell/status_rows.h"
#include "core/system.h"
#include "monsters/monster_types.h"
#include "world/chat.h"

namespace varn {

// Keeps its value between passes: while a repetition is active no key is read and this same
// command is dispatched again.
CommandNumber CurrentCommand = 0;
// Counts the repeated passes since the last key was read; HandleCommandRepeat compares it with the
// limit.
int32_t CommandRepeatCount = 0;
// Set to 1 just before the loop reads a command and back to 0 straight after.
int32_t AwaitingCommand = 0;
int32_t RepeatTurnFree = 0;
int32_t ForceViewUpdate = 0;
int32_t DescribeSquareOnRestore = 0;
bool DescribingRestoredSquare() { return DescribeSquareOnRestore != 0; }
int32_t DescribeSquareOnNewGame = 0;

namespace {

constexpr int DefaultRepeatLimit = 50;

// The step command each walk repeats: WM1..WM9 in keypad order, WM5 waits.
constexpr CommandNumber WalkStepCommand[9] = {CMD_MSW, CMD_MOS, CMD_MSE, CMD_MOW, CMD_WAT,
                                              CMD_MOE, CMD_MNW, CMD_MON, CMD_MNE};

// Experience steps of the endless dungeon's danger; step 49 is 0.
constexpr uint32_t DangerSteps[49] = {
    200,     400,     800,      1600,     2400,     3000,     4500,     6000,     10000,
    15000,   25000,   35000,    50000,    70000,    100000,   150000,   250000,   350000,
    475000,  600000,  750000,   900000,   1075000,  1250000,  1500000,  1800000,  2100000,
    2400000, 2800000, 3200000,  3800000,  4500000,  5300000,  6200000,  7000000,  7800000,
    8600000, 9400000, 10200000, 11000000, 11800000, 12600000, 13400000, 14200000, 15000000,
    16000000, 17000000, 18500000, 0};

bool OnWildernessMap() { return CurrentLevelType() == kLevelTypeWilderness; }

// Either corruption ends the loop in PlayGame and keeps RunCommandPass from taking commands, even
// while GameEndCode still says that the game goes on.
bool LostToChaos() { return HasCorruption(kCorruptionCreatureOfChaos) || HasCorruption(kCorruptionAbsorbedByChaos); }

// A command whose handler is still to come: it says so, costs no time and ends
// any repetition, so a walk into it cannot loop or leave the clock stopped.
void CommandNotAvailable(CommandNumber command) {
    PrintMessage("%s: this command is not available yet.",
                 CommandEntryForNumber(command)->description);
    Player.ActionTookTime = 0;
    Player.CommandRepeatActive = 0;
    RepeatTurnFree = 0;
}

// These three give UseCommand its arguments, so that the rows can name them through Call, which
// takes functions without parameters.
void UseFromBackpack() { UseCommand(0, -1); }
void UseTool() { UseCommand(1, kSlotTool); }
void UseWornItem() { UseCommand(1, -1); }

// DispatchCommand returns right after this, before a row's free flag is looked at, so the refusal
// has to clear the time itself.
void RefuseInWilderness() {
    PrintMessage("That cannot be done in the wilderness.");
    Player.ActionTookTime = 0;
}

// A skill of 0 or less is illiterate, 1 to 79 reads a little, and 80 or more is literate.
void CheckLiteracy() {
    const int literacy = SkillValue(kSkillLiteracy);
    if (literacy <= 0) {
        PrintYouMessage("are illiterate.");
    } else if (literacy < 80) {
        PrintYouMessage("are able to read a little.");
    } else {
        PrintYouMessage("are literate.");
    }
}

// The quit row is not free, so a player who declines must have the time cleared here. After a yes
// the end code stops the loop once the current pass is finished.
void QuitCommand() {
    if (!AskReallyYesNo("leave the game", 0)) {
        Player.ActionTookTime = 0;
        CurrentCommand = NoRepeatCommand;
        return;
    }
    SetDeathCause("quit the game");
    Player.GameEndCode = kGameEndQuit;
}

// Saving ends the game; a dead hero has nothing left to save. A save that
// cannot be written leaves the game going on, and the player learns why.
void SaveCommand() {
    // Cleared before any of the returns below, so a declined or failed save costs no time either.
    Player.ActionTookTime = 0;
    if (!AskReallyYesNo("save the game", 0)) return;
    if (Player.GameEndCode == kGameEndDeath) return;
    SaveGame();
    // One string serves both outcomes: after a good save it tells of levels left out, after a bad
    // one the reason for the failure. An empty string means there is nothing to tell.
    const char* told = LastSaveSucceeded() ? LevelsLeftOutOfSave() : SaveFailure();
    if (told[0] != '\0') {
        RestoreScreenAfterMenu();
        PrintMessage("%c%s%c", KeepTogetherByte, told, KeepTogetherByte);  // names keep their underscores
        // After a good save the game ends at once, so the player must be given time to read. After
        // a failure play goes on with the message on the screen.
        if (LastSaveSucceeded()) MorePrompt();
    }
    // This code ends the loop and also makes RunCommandPass skip FinishHeroAction, so the hero's
    // action is not finished after the state was written.
    if (LastSaveSucceeded()) Player.GameEndCode = kGameEndSaved;
}

// Only arms the repetition. The pass that calls this does not run the repeated command; the next
// one finds CommandRepeatActive set, skips the key read and dispatches it.
void StartRepeat(CommandNumber repeated) {
    CurrentCommand = repeated;
    Player.CommandRepeatActive = 1;
    RepeatTurnFree = 1;
}

// The handlers the command rows name. Call<F> is the row's handler where the
// component's own function needs no command number.
template <void (*Run)()>
void Call(CommandNumber) {
    Run();
}

void RepaintScreen(CommandNumber) {
    RepaintWholeTerminal();
    RestoreScreenAfterMenu();
}

// Looking needs sight; told so, the blind hero loses no time (both are free).
bool BlindToLook() {
    if (!IsBlind()) return false;
    PrintYouMessage("cannot see anything while you are blind.");
    return true;
}

void Look(CommandNumber) {
    if (!BlindToLook()) LookCommand();
}

void ExamineEnvironment(CommandNumber) {
    if (!BlindToLook()) LookAround();
}

void WalkOn(CommandNumber command) {
    // The subtraction needs WM1 to WM9 to have consecutive numbers. WM5 gives index 4, CMD_WAT, so
    // that walk waits in place; WM7 gives index 6, CMD_MNW. If CheckCanRun refuses, no repetition
    // starts.
    if (CheckCanRun(command)) StartRepeat(WalkStepCommand[command - CMD_WM1]);
}

// Repeats CMD_SEA rather than itself, so CheckCanRun is asked once at the start and
// HandleCommandRepeat can recognise the search and limit it.
void SearchOn(CommandNumber command) {
    if (CheckCanRun(command)) StartRepeat(CMD_SEA);
}

// The seven tactic commands must be numbered in a row: ST0 gives tactic 0 and ST6 gives tactic 6.
void SetTacticOf(CommandNumber command) { SetTactic(command - CMD_ST0); }

// One command serves both cases; in an encounter area going up means leaving it, and AscendCommand
// is not called at all.
void AscendOrLeave(CommandNumber) {
    if (CurrentLevelType() == kLevelTypeEncounterArea) {
        LeaveEncounterArea();
    } else {
        AscendCommand();
    }
}

void ExtendedDrop(CommandNumber) {
    PrintMessage("Dropping items.");
    DropMenuCommand();
}

void PickUpEachItem(CommandNumber) { PickUpItems(Player.pcx, Player.pcy, PickUpWay::EachItem); }
void PickUpOneAtATime(CommandNumber) { PickUpItems(Player.pcx, Player.pcy, PickUpWay::OneAtATime); }
void PickUpFromMenu(CommandNumber) { PickUpItems(Player.pcx, Player.pcy, PickUpWay::Menu); }

void ShowIdentifiedItems(CommandNumber) {
    ShowKnownItems();
    RestoreScreenAfterMenu();
}

void ShowMiscellaneousEquipment(CommandNumber) {
    // The item menu serves purely as a display here: nothing is done with a choice, and the empty
    // prompt asks for none.
    ChooseItemFromBackpack("", kFilterAll);
    RestoreScreenAfterMenu();
}

// Only a mindcrafter is told of the wilderness; anyone else, that he cannot.
void InvokeMindcraft(CommandNumber command) {
    // The class is tested before the place. The row therefore carries no wilderness flag, for with
    // it DispatchCommand would refuse everyone before this test was reached.
    if (Player.pcc != kMindcrafter) {
        PrintMessage("Only a mindcrafter can invoke mental powers.");
        Player.ActionTookTime = 0;
        return;
    }
    if (OnWildernessMap()) {
        RefuseInWilderness();
        return;
    }
    // Pending: the mental powers come with mindcraft.
    CommandNotAvailable(command);
}

void SetUpNewGame() {
    // The -1 stands for "not found": if FindTile leaves it alone, the test below keeps the hero
    // where he is.
    int x = -1;
    int y = -1;
    FindTile(kTileMapEdge, x, y);
    // Without the edge tile, or with it in the first column, the square the
    // builder chose stays.
    if (x >= 1) {
        // The hero is put one column to the left of the edge tile. An edge at x = 0 would give -1,
        // which is why the test asks for at least 1.
        Player.pcx = x - 1;
        Player.pcy = y;
    }
    // A square at most one step away in both directions, diagonals included, is taken as the
    // hero's own. With pcx 10 and LastPlayerX 11 the hero moves to 11, provided the rows are as
    // close; with LastPlayerX 12 he stays and LastPlayerY becomes -1.
    if (std::abs(Player.pcx - Player.LastPlayerX) <= 1 &&
        std::abs(Player.pcy - Player.LastPlayerY) <= 1) {
        Player.pcx = Player.LastPlayerX;
        Player.pcy = Player.LastPlayerY;
    } else {
        Player.LastPlayerY = -1;
    }
    // Pets and monsters come only after the hero's square is settled above, so that later moves of
    // the hero cannot upset their placing.
    if (Player.pcc == kBard || Player.pcc == kFarmer) CreateStartingPet();
    if (CurrentLevelType() == kLevelTypeOrdinary) PopulateLevel(CurrentDepth());
    DescribeSquareOnNewGame = 1;
}

// Prepares a new or a restored game for the first pass. Only a new game has its hero placed and
// its level populated; a restored one keeps what the save brought. The drawing below relies on the
// hero's square, so this choice comes first.
void SetUpPlay() {
    FirstSpellBookPending = 0;
    ForceViewUpdate = 0;
    if (GameRestored == 0) {
        SetUpNewGame();
    } else {
        // A restored hero starts with his previous square equal to his present one, as if he had
        // just stood still.
        Player.PreviousX = Player.pcx;
        Player.PreviousY = Player.pcy;
        DescribeSquareOnRestore = 1;
    }
    ClearScreenRefresh();
    StatusAllDirty = 1;
    // The view is worked out before the map is redrawn, from the square settled above.
    UpdateFieldOfView();
    RedrawMap();
    ShowLevelFeeling();
    // Both numbers index LevelVisited, so a level outside the table is left unmarked instead of
    // writing beyond the array.
    if (Player.mdl >= 0 && Player.mdl < kDungeonLevels && Player.sdl >= 0 &&
        Player.sdl < kDungeonBranches) {
        Player.LevelVisited[Player.mdl][Player.sdl] = 1;
    }
    if (GameRestored == 0) SpecialDateGreeting();
    SortSkills();
    Player.FastMoreFlag = IsConfigTrue("Fast_More") ? 1 : 0;
    GameRunning = 1;
    ShowWeatherOnArrival();
    // RunCommandPass adds ChecksumFailedOnLoad to these flags at the end of each pass. This test
    // runs before the first pass, so it sees what the flags held when play was set up.
    if (Player.GameStatusFlags != 0) {
        PrintYouMessage("feel that luck has left you.");
        CurseCarriedItems();
    }
}

// Messages of an ending, each to be read before the next.
void EndingMessages(std::initializer_list<const char*> lines) {
    for (const char* line : lines) {
        PrintMessage("%s", line);
        MorePrompt();
    }
}

// Runs once after the loop, whatever ended it. The corruption is tested before the end code, so a
// creature of chaos gets this ending even if another code was set. Quitting, saving and an
// ordinary death match no case and pass through without messages or bonus.
void PlayEpilogue() {
    UpdateStatusLinesRefresh();
    if (HasCorruption(kCorruptionCreatureOfChaos)) {
        KillHero("became a creature of chaos");
        Player.GameEndCode = kGameEndDeath;
        PrintYouMessage("turn into a creature of chaos and forget all about your past life.");
        MorePrompt();
        // The bonus needs both: the hero must be crowned and his alignment must lie in the chaotic
        // band at this moment.
        if (Player.Crowned && AlignmentBand() == kAlignmentChaotic) EndingBonus = 100000;
    } else {
        switch (Player.GameEndCode) {
            case kGameEndGodOfChaos:
            case kGameEndGodOfChaosArmed:
                SetDeathCause("became the supreme god of chaos");
                EndingMessages({"The death of Kharvos releases enormous energy.",
                                "It bursts into your body and transforms you."});
                PrintYouMessage("have become the new god of chaos!");
                // The armed ending adds its own messages and gives a bonus of 20000000 instead of
                // 5000000. The earlier line still needs a prompt here, because PrintYouMessage
                // does not go through EndingMessages.
                if (Player.GameEndCode == kGameEndGodOfChaosArmed) {
                    MorePrompt();
                    EndingMessages({"Your mighty weapon absorbs the energy spilled around and "
                                    "increases your powers even further."});
                    PrintMessage("Such might was beyond even the dreams of Kharvos.");
                    EndingBonus = 20000000;
                    // std::min only ever lowers the value: 1000 becomes -50000, while -60000 stays
                    // as it is. The unarmed ending does the same with -20000.
                    Player.pcms = std::min(Player.pcms, -50000);
                } else {
                    EndingBonus = 5000000;
                    Player.pcms = std::min(Player.pcms, -20000);
                }
                // Two prompts surround the refresh: the first lets the last message be read, the
                // second holds the screen so that the changed status lines can be seen.
                MorePrompt();
                UpdateStatusLinesRefresh();
                MorePrompt();
                break;
            case kGameEndWorldSavedNeutral:
            case kGameEndWorldSavedLawful:
                SetDeathCause("became a miserable servant of chaos");
                EndingMessages({"The death of Kharvos releases enormous energy.",
                                "It bursts into your body and tries to transform you.",
                                "Though you withstood it, you lack the strength to resist the "
                                "furious attack of chaos for long."});
                PrintYouMessage("are doomed to wander the twisted world forever.");
                MorePrompt();
                EndingMessages({"But you know that the world was saved."});
                EndingBonus = 1000000;
                break;
            case kGameEndAvatarOfBalance:
            case kGameEndAvatarOfOrder:
                // Both avatar endings share their messages and clear pcp and pcs; they differ in
                // the recorded cause and in the bonus, 20000000 for Balance and 5000000 for Order.
                SetDeathCause(Player.GameEndCode == kGameEndAvatarOfBalance ? "became the avatar of Balance"
                                                                     : "became the avatar of Order");
                EndingMessages({"The death of Kharvos releases enormous energy.",
                                "It bursts into your body and tries to transform you.",
                                "But your mighty weapon reflects and transforms the streams of "
                                "chaos.",
                                "The streams of twisted reality turn into rays of pure energy "
                                "that cleanse your body and soul of chaos.",
                                "You return to the world."});
                Player.pcp = 0;
                Player.pcs = 0;
                EndingBonus = Player.GameEndCode == kGameEndAvatarOfBalance ? 20000000 : 5000000;
                break;
            default:
                break;
        }
    }
    SetCursorVisible(1);
}

}  // namespace

// Short names for the rules a row sets, so that each row stays one line.
constexpr CommandFlags kNotInWilderness{.refusedInWilderness = true};
constexpr CommandFlags kFree{.free = true};
constexpr CommandFlags kFreeNotInWilderness{.refusedInWilderness = true, .free = true};
constexpr CommandFlags kView{.updatesView = true};
constexpr CommandFlags kViewNotInWilderness{.refusedInWilderness = true, .updatesView = true};

// Rows that name CommandNotAvailable wait for the components that carry their
// matter: items and magic, companions, people, quests, gods and shops, and the
// character's powers and skills.
const CommandRow CommandRows[CommandCount] = {
    {CMD_RED, RepaintScreen, kFree},
    {CMD_MWS, Call<MonsterWoundsCommand>, kFree},
    {CMD_EDR, ExtendedDrop, kNotInWilderness},
    {CMD_EPA, CommandNotAvailable, kNotInWilderness},
    {CMD_EUS, Call<UseFromBackpack>, {}},
    {CMD_LOK, Look, kFree},
    {CMD_LIT, Call<CheckLiteracy>, kFree},
    {CMD_RCP, CommandNotAvailable, kFree},
    {CMD_IDI, ShowIdentifiedItems, kFree},
    {CMD_CHP, Call<CorruptionsCommand>, kFree},
    {CMD_PRA, CommandNotAvailable, kViewNotInWilderness},
    {CMD_BIL, Call<DebtsCommand>, kFreeNotInWilderness},
    {CMD_PAY, CommandNotAvailable, kNotInWilderness},
    {CMD_TLK, Call<ChatWithMonster>, kNotInWilderness},
    {CMD_BKG, Call<BiographyCommand>, kFree},
    {CMD_WST, Call<ShowMeleeValues>, kFree},
    {CMD_BAP, Call<NameMonsterCommand>, kFreeNotInWilderness},
    {CMD_DRO, Call<DropItem>, kNotInWilderness},
    {CMD_CLE, Call<CleanEarsCommand>, {}},
    {CMD_WIF, Call<WipeFaceCommand>, kView},
    {CMD_UTO, Call<UseTool>, kView},
    {CMD_USE, Call<UseWornItem>, {}},
    {CMD_SHT, Call<FireMissile>, kNotInWilderness},
    {CMD_HDL, Call<HandleFeature>, kViewNotInWilderness},
    {CMD_SPA, CommandNotAvailable, kNotInWilderness},
    {CMD_QST, CommandNotAvailable, kFree},
    {CMD_EAT, Call<EatCommand>, {}},
    {CMD_ZAP, Call<ZapCommand>, kViewNotInWilderness},
    {CMD_CST, Call<CastCommand>, kViewNotInWilderness},
    {CMD_REA, Call<ReadCommand>, kViewNotInWilderness},
    {CMD_MNY, Call<MoneyCommand>, kFree},
    {CMD_DRK, Call<QuaffCommand>, kNotInWilderness},
    {CMD_DSC, Call<DescendCommand>, {}},
    {CMD_ASC, AscendOrLeave, {}},
    {CMD_PPK, PickUpEachItem, kNotInWilderness},
    {CMD_PCK, PickUpOneAtATime, kNotInWilderness},
    {CMD_EXP, Call<ShowExperienceNeeded>, kFree},
    {CMD_HIL, Call<HighlightModeCommand>, kFree},
    {CMD_ASK, CommandNotAvailable, {}},
    {CMD_DSK, Call<ShowSkillsCommand>, kFree},
    {CMD_STF, ShowMiscellaneousEquipment, kFree},
    {CMD_INV, Call<ShowEquipmentCommand>, {}},
    {CMD_VER, Call<ShowVersion>, kFree},
    {CMD_TAC, Call<TacticsMenu>, kFree},
    {CMD_MSG, Call<ShowMessageHistory>, kFree},
    {CMD_CFG, Call<ShowConfiguration>, kFree},
    {CMD_DIP, Call<DipItem>, kNotInWilderness},
    {CMD_MSW, Call<StepSouthWest>, {}},
    {CMD_MOS, Call<StepSouth>, {}},
    {CMD_MSE, Call<StepSouthEast>, {}},
    {CMD_MOW, Call<StepWest>, {}},
    {CMD_MOE, Call<StepEast>, {}},
    {CMD_MNW, Call<StepNorthWest>, {}},
    {CMD_MON, Call<StepNorth>, {}},
    {CMD_MNE, Call<StepNorthEast>, {}},
    {CMD_OPN, Call<OpenDoorCommand>, kViewNotInWilderness},
    {CMD_SAC, CommandNotAvailable, kViewNotInWilderness},
    {CMD_CLO, Call<CloseDoorCommand>, kViewNotInWilderness},
    {CMD_HLP, Call<ShowHelpMenu>, kFree},
    {CMD_QIT, Call<QuitCommand>, {}},
    {CMD_SAV, Call<SaveCommand>, kFree},
    {CMD_WAT, Call<WaitCommand>, {}},
    {CMD_SEA, Call<SearchCommand>, kView},
    {CMD_KCK, Call<KickCommand>, kViewNotInWilderness},
    {CMD_WM1, WalkOn, {}},
    {CMD_WM2, WalkOn, {}},
    {CMD_WM3, WalkOn, {}},
    {CMD_WM4, WalkOn, {}},
    {CMD_WM5, WalkOn, {}},
    {CMD_WM6, WalkOn, {}},
    {CMD_WM7, WalkOn, {}},
    {CMD_WM8, WalkOn, {}},
    {CMD_WM9, WalkOn, {}},
    {CMD_DRC, Call<DropItemFromMenu>, kNotInWilderness},
    {CMD_CPC, PickUpFromMenu, kNotInWilderness},
    {CMD_KST, Call<ShowKickValues>, kFree},
    {CMD_ACT, Call<ActivateTrapCommand>, kNotInWilderness},
    {CMD_CMK, Call<ToggleMoreKey>, kFree},
    {CMD_CAP, Call<ToggleAutoPickup>, kFree},
    {CMD_DET, Call<ShowGameTime>, kFree},
    {CMD_DCO, CommandNotAvailable, kFree},
    {CMD_DMS, Call<ShowMissileValues>, kFree},
    {CMD_UMP, CommandNotAvailable, kNotInWilderness},
    {CMD_DBL, Call<ShowBurdenLevels>, kFree},
    {CMD_CSE, SearchOn, {}},
    {CMD_EXE, ExamineEnvironment, kFree},
    {CMD_DWS, Call<ShowWeaponSkills>, kFree},
    {CMD_DID, CommandNotAvailable, kFree},
    {CMD_CSL, Call<ShortLogCommand>, kFree},
    {CMD_CVL, Call<VerboseLogCommand>, kFree},
    {CMD_CSS, Call<ScreenshotCommand>, kFree},
    {CMD_DKM, CommandNotAvailable, kFree},
    {CMD_SEV, Call<EnterConfigurationLine>, kFree},
    {CMD_GIV, Call<GiveItemCommand>, kNotInWilderness},
    {CMD_SWA, Call<SwapPlacesCommand>, {}},
    {CMD_DCI, Call<ShowPlayerInformation>, kFree},
    {CMD_DEW, Call<DescribeWeather>, kFree},
    {CMD_ISO, CommandNotAvailable, kNotInWilderness},
    {CMD_ULD, Call<UnlockDoorCommand>, kFree},
    {CMD_RMM, Call<RecallMonsterCommand>, kFree},
    {CMD_STS, Call<ToggleDynamicDisplay>, kFree},
    {CMD_INM, InvokeMindcraft, {}},
    {CMD_ST0, SetTacticOf, kFree},
    {CMD_ST1, SetTacticOf, kFree},
    {CMD_ST2, SetTacticOf, kFree},
    {CMD_ST3, SetTacticOf, kFree},
    {CMD_ST4, SetTacticOf, kFree},
    {CMD_ST5, SetTacticOf, kFree},
    {CMD_ST6, SetTacticOf, kFree},
};

// The number is checked first because it indexes CommandRows directly. The number written in a row
// is not compared with it, so the rows must stand in the order of the command numbers; a row out
// of place would run another command's handler.
void DispatchCommand(CommandNumber command) {
    if (command < 0 || command >= CommandCount) {
        PrintMessage("The command '%s' does not exist.", KeyDisplayText(LastKeys()));
        Player.ActionTookTime = 0;
        return;
    }
    const CommandRow& row = CommandRows[command];
    // A refusal happens before the handler runs and also skips the flags below, so the view is not
    // marked for an update.
    if (row.flags.refusedInWilderness && OnWildernessMap()) {
        RefuseInWilderness();
        return;
    }
    row.handler(command);
    // Applied after the handler, so a free row costs no time whatever the handler left in
    // ActionTookTime.
    if (row.flags.free) Player.ActionTookTime = 0;
    // Set even if the handler cleared ActionTookTime, so a command that was broken off still has
    // the view updated.
    if (row.flags.updatesView) ForceViewUpdate = 1;
}

// ActionTookTime is read at the top for the action of the previous pass and then set afresh for
// the coming one. Swapping these steps would charge time for free commands.
void RunCommandPass() {
    HandleTerminationRequest();
    UncoverGameViewAfterMenu();
    RedrawForTurn();
    if (Player.ActionTookTime) {
        RunTurnAfterAction();
    } else {
        PlaceCursorForTurn();
    }
    // Time passes by default: a handler or its row must clear this to make a command free. It also
    // stays 1 for a helpless hero, whose turns go on without commands, so that sleep or paralysis
    // can run its course.
    Player.ActionTookTime = 1;
    UpdateLevelDangerByExperience();

    const bool helpless = IsParalysed() || IsAsleep() || HeroIsDead() || LostToChaos();
    if (!helpless) {
        // Comes before the test of CommandRepeatActive, so a repetition that has reached its limit
        // stops and a key is read in this same pass.
        HandleCommandRepeat();
        // Cleared before the command is dispatched, so that whatever the flags say afterwards
        // belongs to the new action.
        Player.InterruptActivity = 0;
        Player.ActivityEnded = 0;
        if (Player.CommandRepeatActive == 0) {
            CommandRepeatCount = 0;
            ResetSkipMore();
            AwaitingCommand = 1;
            CurrentCommand = ReadBoundCommand(0);
            AwaitingCommand = 0;
            // Messages are cleared only after the key has come, so those of the last turn stay
            // readable while the player decides.
            ClearMessages();
        } else {
            ++CommandRepeatCount;
        }
        DispatchCommand(CurrentCommand);
    }

    // A free command does not finish an action, and neither does a pass that has just saved the
    // game.
    if (Player.GameEndCode != kGameEndSaved && Player.ActionTookTime) FinishHeroAction();
    // Joined with OR, so a bit once set stays set for the passes that follow.
    Player.GameStatusFlags |= ChecksumFailedOnLoad;
}

// The test stands at the end, so at least one pass runs before the end code is looked at.
void PlayGame() {
    SetUpPlay();
    do { RunCommandPass(); } while (Player.GameEndCode == kGameGoesOn && !LostToChaos());
    PlayEpilogue();
}

// Death is settled before the rest of the move. AfterPlayerMove runs for a dead hero too, and the
// end code set here stops the loop after the pass.
void FinishHeroAction() {
    CheckHeroDeath();
    if (HeroIsDead()) Player.GameEndCode = kGameEndDeath;
    AfterPlayerMove(1);
}

// Applies to the small cave alone and is worked out anew in each pass, so the depth follows the
// experience down as well as up.
void UpdateLevelDangerByExperience() {
    if (CurrentLevelType() != kLevelTypeSmallCave) return;
    const uint32_t experience = Player.ExperiencePoints;
    for (int k = 1; k <= 49; ++k) {
        // The first step not below the experience gives the depth: 200 points give 1, 201 give 2,
        // and 1000 pass 200, 400 and 800 to stop at 1600, which gives 4. Above 18500000 no step
        // matches and the depth stays unchanged.
        if (DangerSteps[k - 1] >= experience) {
            CurrentLevelRecord().depth = k;
            return;
        }
    }
}

// Ends a repeated search or wait at its limit. WM5 repeats CMD_WAT, so waiting by that walk is
// limited here too, by the Recovery option.
void HandleCommandRepeat() {
    if (!Player.CommandRepeatActive) return;
    int limit = 0;
    const ConfigNumberValue* option = nullptr;
    if (CurrentCommand == CMD_SEA) {
        option = &ConfigNumberOf(ConfigNumber::Persistence);
    } else if (CurrentCommand == CMD_WAT) {
        option = &ConfigNumberOf(ConfigNumber::Recovery);
    } else {
        return;  // walking has no count limit here
    }
    if (option->set && !option->empty) {
        // Values outside the range are pulled to its ends: 5 becomes 10 and 900 becomes 500. An
        // option that is unset or empty gives 50.
        limit = static_cast<int>(std::clamp(option->number, 10L, 500L));
    } else {
        limit = DefaultRepeatLimit;
    }
    // The count is compared before RunCommandPass raises it. With a limit of 50 the repeated
    // passes arrive here with 0 to 49 and run, which makes 50 of them; the next arrives with 50
    // and reads a key instead.
    if (CommandRepeatCount == limit) Player.CommandRepeatActive = 0;
}

void ResetCommandLoopState() {
    CurrentCommand = 0;
    CommandRepeatCount = 0;
    AwaitingCommand = 0;
    RepeatTurnFree = 0;
    ForceViewUpdate = 0;
    DescribeSquareOnRestore = 0;
    DescribeSquareOnNewGame = 0;
    EndingBonus = 0;
    // A code left over from the last game would end the new one after a single pass.
    Player.GameEndCode = kGameGoesOn;
    // With 0 here the first pass runs no turn before the player has given a command.
    Player.ActionTookTime = 0;
    Player.CommandRepeatActive = 0;
}

namespace {
// Nothing here calls ResetCommandLoopState directly; this entry names it as the command loop's
// reset for the shell stage.
const ResetRegistration kCommandLoopReset{ResetStage::kShell, "command loop", ResetCommandLoopState};
}  // namespace

}  // namespace varn
