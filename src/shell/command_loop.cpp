#include "shell/command_loop.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "core/checksum_io.h"
#include "dungeon/dungeon_services.h"
#include "dungeon/level_events.h"
#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "dungeon/map_display.h"
#include "dungeon/visibility.h"
#include "dungeon/weather.h"
#include "items/equipment.h"
#include "items/inventory.h"
#include "items/item_menus.h"
#include "items/pick_up_drop.h"
#include "magic/keys.h"
#include "magic/spells.h"
#include "monsters/monster_generation.h"
#include "monsters/monsters.h"
#include "player/firing.h"
#include "player/value_lines.h"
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

CommandNumber CurrentCommand = 0;
int32_t CommandRepeatCount = 0;
int32_t AwaitingCommand = 0;
int32_t RepeatTurnFree = 0;
int32_t ForceViewUpdate = 0;
int32_t DescribeSquareOnRestore = 0;
bool DescribingRestoredSquare() { return DescribeSquareOnRestore != 0; }
int32_t DescribeSquareOnNewGame = 0;

namespace {

constexpr int DefaultRepeatLimit = 50;

// Per command: refused on the wilderness map, never takes time, forces a view update.
struct CommandFlags {
    bool wilderness = false;
    bool free = false;
    bool view = false;
};

constexpr CommandFlags FlagsOf(CommandNumber c) {
    switch (c) {
        case CMD_EDR:
        case CMD_EPA:
        case CMD_PAY:
        case CMD_TLK:
        case CMD_DRO:
        case CMD_SHT:
        case CMD_SPA:
        case CMD_DRK:
        case CMD_PPK:
        case CMD_PCK:
        case CMD_DIP:
        case CMD_DRC:
        case CMD_CPC:
        case CMD_ACT:
        case CMD_UMP:
        case CMD_GIV:
        case CMD_ISO: return {.wilderness = true};
        case CMD_BIL:
        case CMD_BAP: return {.wilderness = true, .free = true};
        case CMD_PRA:
        case CMD_HDL:
        case CMD_ZAP:
        case CMD_CST:
        case CMD_REA:
        case CMD_OPN:
        case CMD_SAC:
        case CMD_CLO:
        case CMD_KCK: return {.wilderness = true, .view = true};
        case CMD_WIF:
        case CMD_UTO:
        case CMD_SEA: return {.view = true};
        case CMD_RED:
        case CMD_MWS:
        case CMD_LOK:
        case CMD_LIT:
        case CMD_RCP:
        case CMD_IDI:
        case CMD_CHP:
        case CMD_BKG:
        case CMD_WST:
        case CMD_QST:
        case CMD_MNY:
        case CMD_EXP:
        case CMD_HIL:
        case CMD_DSK:
        case CMD_STF:
        case CMD_VER:
        case CMD_TAC:
        case CMD_MSG:
        case CMD_CFG:
        case CMD_HLP:
        case CMD_SAV:
        case CMD_KST:
        case CMD_CMK:
        case CMD_CAP:
        case CMD_DET:
        case CMD_DCO:
        case CMD_DMS:
        case CMD_DBL:
        case CMD_EXE:
        case CMD_DWS:
        case CMD_DID:
        case CMD_CSL:
        case CMD_CVL:
        case CMD_CSS:
        case CMD_DKM:
        case CMD_SEV:
        case CMD_DCI:
        case CMD_DEW:
        case CMD_ULD:
        case CMD_RMM:
        case CMD_STS:
        case CMD_ST0:
        case CMD_ST1:
        case CMD_ST2:
        case CMD_ST3:
        case CMD_ST4:
        case CMD_ST5:
        case CMD_ST6: return {.free = true};
        default:
            return {};
    }
}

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

void RefuseInWilderness() {
    PrintMessage("That cannot be done in the wilderness.");
    Player.ActionTookTime = 0;
}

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
    Player.ActionTookTime = 0;
    if (!AskReallyYesNo("save the game", 0)) return;
    if (Player.GameEndCode == kGameEndDeath) return;
    SaveGame();
    const char* told = LastSaveSucceeded() ? LevelsLeftOutOfSave() : SaveFailure();
    if (told[0] != '\0') {
        RestoreScreenAfterMenu();
        PrintMessage("%c%s%c", KeepTogetherByte, told, KeepTogetherByte);  // names keep their underscores
        if (LastSaveSucceeded()) MorePrompt();
    }
    if (LastSaveSucceeded()) Player.GameEndCode = kGameEndSaved;
}

void StartRepeat(CommandNumber repeated) {
    CurrentCommand = repeated;
    Player.CommandRepeatActive = 1;
    RepeatTurnFree = 1;
}

// The handler of each command. Entries that name CommandNotAvailable wait for the
// components that carry their matter.
void RunHandler(CommandNumber command) {
    switch (command) {
        case CMD_RED:
            RepaintWholeTerminal();
            RestoreScreenAfterMenu();
            break;
        case CMD_LOK:
        case CMD_EXE:
            if (IsBlind()) {
                PrintYouMessage("cannot see anything while you are blind.");
            } else if (command == CMD_LOK) {
                LookCommand();
            } else {
                LookAround();
            }
            break;
        case CMD_LIT:
            CheckLiteracy();
            break;
        case CMD_QIT:
            QuitCommand();
            break;
        case CMD_SAV:
            SaveCommand();
            break;
        case CMD_WM1: case CMD_WM2: case CMD_WM3: case CMD_WM4: case CMD_WM5: case CMD_WM6:
        case CMD_WM7: case CMD_WM8: case CMD_WM9:
            if (CheckCanRun(command)) StartRepeat(WalkStepCommand[command - CMD_WM1]);
            break;
        case CMD_CSE:
            if (CheckCanRun(command)) StartRepeat(CMD_SEA);
            break;
        case CMD_ST0: case CMD_ST1: case CMD_ST2: case CMD_ST3: case CMD_ST4: case CMD_ST5:
        case CMD_ST6:
            SetTactic(command - CMD_ST0);
            break;
        case CMD_CFG:
            ShowConfiguration();
            break;
        case CMD_SEV:
            EnterConfigurationLine();
            break;
        case CMD_MSG:
            ShowMessageHistory();
            break;
        case CMD_MSW: StepSouthWest(); break;
        case CMD_MOS: StepSouth(); break;
        case CMD_MSE: StepSouthEast(); break;
        case CMD_MOW: StepWest(); break;
        case CMD_MOE: StepEast(); break;
        case CMD_MNW: StepNorthWest(); break;
        case CMD_MON: StepNorth(); break;
        case CMD_MNE: StepNorthEast(); break;
        case CMD_WAT: WaitCommand(); break;
        case CMD_SEA: SearchCommand(); break;
        case CMD_OPN: OpenDoorCommand(); break;
        case CMD_CLO: CloseDoorCommand(); break;
        case CMD_KCK: KickCommand(); break;
        case CMD_ULD: UnlockDoorCommand(); break;
        case CMD_DSC: DescendCommand(); break;
        case CMD_ASC:
            if (CurrentLevelType() == kLevelTypeEncounterArea) {
                LeaveEncounterArea();
            } else {
                AscendCommand();
            }
            break;

        case CMD_EDR:
            if (OnWildernessMap()) {
                RefuseInWilderness();
            } else {
                PrintMessage("Dropping items.");
                DropMenuCommand();
            }
            break;
        case CMD_DEW:
            DescribeWeather();
            Player.ActionTookTime = 0;
            break;
        case CMD_IDI:
            ShowKnownItems();
            RestoreScreenAfterMenu();
            Player.ActionTookTime = 0;
            break;
        case CMD_DRO: case CMD_DRC: case CMD_PPK: case CMD_PCK: case CMD_CPC:
            if (OnWildernessMap()) {
                RefuseInWilderness();
            } else if (command == CMD_DRO) {
                DropItem();
            } else if (command == CMD_DRC) {
                DropItemFromMenu();
            } else {
                PickUpItems(Player.pcx, Player.pcy,
                            command == CMD_PPK   ? PickUpWay::EachItem
                            : command == CMD_PCK ? PickUpWay::OneAtATime
                                                 : PickUpWay::Menu);
            }
            break;
        case CMD_STF:
            ChooseItemFromBackpack("", kFilterAll);
            RestoreScreenAfterMenu();
            Player.ActionTookTime = 0;
            break;
        case CMD_INV:
            ShowEquipmentCommand();
            break;
        case CMD_DSK:
            ShowSkillsCommand();
            break;
        case CMD_DWS: ShowWeaponSkills(); break;
        case CMD_WST: ShowMeleeValues(); break;
        case CMD_KST: ShowKickValues(); break;
        case CMD_DMS: ShowMissileValues(); break;
        case CMD_SHT: FireMissile(); break;
        case CMD_CSL: ShortLogCommand(); break;
        case CMD_CVL: VerboseLogCommand(); break;
        case CMD_CSS: ScreenshotCommand(); break;
        case CMD_DCI: ShowPlayerInformation(); break;
        case CMD_BKG: BiographyCommand(); break;
        case CMD_HDL: HandleFeature(); break;
        case CMD_CHP: CorruptionsCommand(); break;
        case CMD_MWS: MonsterWoundsCommand(); break;
        case CMD_BIL: DebtsCommand(); break;
        case CMD_BAP: NameMonsterCommand(); break;
        case CMD_CLE: CleanEarsCommand(); break;
        case CMD_WIF: WipeFaceCommand(); break;
        case CMD_MNY: MoneyCommand(); break;
        case CMD_EXP: ShowExperienceNeeded(); break;
        case CMD_HIL: HighlightModeCommand(); break;
        case CMD_VER: ShowVersion(); break;
        case CMD_TAC: TacticsMenu(); break;
        case CMD_HLP: ShowHelpMenu(); break;
        case CMD_ACT: ActivateTrapCommand(); break;
        case CMD_CMK: ToggleMoreKey(); break;
        case CMD_CAP: ToggleAutoPickup(); break;
        case CMD_DET: ShowGameTime(); break;
        case CMD_DBL: ShowBurdenLevels(); break;
        case CMD_GIV: GiveItemCommand(); break;
        case CMD_TLK: ChatWithMonster(); break;
        case CMD_SWA: SwapPlacesCommand(); break;
        case CMD_RMM: RecallMonsterCommand(); break;
        case CMD_STS: ToggleDynamicDisplay(); break;

        // Pending below: each group waits for the component that carries its matter.
        // Items and the inventory.
        case CMD_RCP:
        // Using items and magic.
        case CMD_EUS: case CMD_UTO: case CMD_USE: case CMD_EAT: case CMD_ZAP:
        case CMD_CST: case CMD_REA: case CMD_DRK: case CMD_DIP:
        // Monsters, companions and fighting.
        case CMD_DCO: case CMD_DKM:
        // People, quests, gods and shops.
        case CMD_EPA: case CMD_PRA: case CMD_PAY: case CMD_QST: case CMD_SAC:
        case CMD_DID:
        // The character's powers and skills.
        case CMD_SPA: case CMD_ASK: case CMD_UMP:
        case CMD_ISO:
        default:
            CommandNotAvailable(command);
            break;
    }
}

void SetUpNewGame() {
    int x = -1;
    int y = -1;
    FindTile(kTileMapEdge, x, y);
    // Without the edge tile, or with it in the first column, the square the
    // builder chose stays.
    if (x >= 1) {
        Player.pcx = x - 1;
        Player.pcy = y;
    }
    if (std::abs(Player.pcx - Player.LastPlayerX) <= 1 &&
        std::abs(Player.pcy - Player.LastPlayerY) <= 1) {
        Player.pcx = Player.LastPlayerX;
        Player.pcy = Player.LastPlayerY;
    } else {
        Player.LastPlayerY = -1;
    }
    if (Player.pcc == kBard || Player.pcc == kFarmer) CreateStartingPet();
    if (CurrentLevelType() == kLevelTypeOrdinary) PopulateLevel(CurrentDepth());
    DescribeSquareOnNewGame = 1;
}

void SetUpPlay() {
    FirstSpellBookPending = 0;
    ForceViewUpdate = 0;
    if (GameRestored == 0) {
        SetUpNewGame();
    } else {
        Player.PreviousX = Player.pcx;
        Player.PreviousY = Player.pcy;
        DescribeSquareOnRestore = 1;
    }
    ClearScreenRefresh();
    StatusAllDirty = 1;
    UpdateFieldOfView();
    RedrawMap();
    ShowLevelFeeling();
    if (Player.mdl >= 0 && Player.mdl < kDungeonLevels && Player.sdl >= 0 &&
        Player.sdl < kDungeonBranches) {
        Player.LevelVisited[Player.mdl][Player.sdl] = 1;
    }
    if (GameRestored == 0) SpecialDateGreeting();
    SortSkills();
    Player.FastMoreFlag = IsConfigTrue("Fast_More") ? 1 : 0;
    GameRunning = 1;
    ShowWeatherOnArrival();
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

void PlayEpilogue() {
    UpdateStatusLinesRefresh();
    if (HasCorruption(kCorruptionCreatureOfChaos)) {
        SetDeathCause("became a creature of chaos");
        Player.PlayerHitPoints = 0;
        Player.GameEndCode = kGameEndDeath;
        PrintYouMessage("turn into a creature of chaos and forget all about your past life.");
        MorePrompt();
        if (Player.Crowned && AlignmentBand() == kAlignmentChaotic) EndingBonus = 100000;
    } else {
        switch (Player.GameEndCode) {
            case kGameEndGodOfChaos:
            case kGameEndGodOfChaosArmed:
                SetDeathCause("became the supreme god of chaos");
                EndingMessages({"The death of Kharvos releases enormous energy.",
                                "It bursts into your body and transforms you."});
                PrintYouMessage("have become the new god of chaos!");
                if (Player.GameEndCode == kGameEndGodOfChaosArmed) {
                    MorePrompt();
                    EndingMessages({"Your mighty weapon absorbs the energy spilled around and "
                                    "increases your powers even further."});
                    PrintMessage("Such might was beyond even the dreams of Kharvos.");
                    EndingBonus = 20000000;
                    Player.pcms = std::min(Player.pcms, -50000);
                } else {
                    EndingBonus = 5000000;
                    Player.pcms = std::min(Player.pcms, -20000);
                }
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

void DispatchCommand(CommandNumber command) {
    if (command < 0 || command >= CommandCount) {
        PrintMessage("The command '%s' does not exist.", KeyDisplayText(LastKeys()));
        Player.ActionTookTime = 0;
        return;
    }
    const CommandFlags flags = FlagsOf(command);
    if (command == CMD_INM) {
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
        return;
    }
    if (flags.wilderness && OnWildernessMap()) {
        RefuseInWilderness();
        return;
    }
    RunHandler(command);
    if (flags.free) Player.ActionTookTime = 0;
    if (flags.view) ForceViewUpdate = 1;
}

void RunCommandPass() {
    HandleTerminationRequest();
    UncoverGameViewAfterMenu();
    RedrawForTurn();
    if (Player.ActionTookTime) {
        RunTurnAfterAction();
    } else {
        PlaceCursorForTurn();
    }
    Player.ActionTookTime = 1;
    UpdateLevelDangerByExperience();

    const bool helpless = IsParalysed() || IsAsleep() || Player.PlayerHitPoints <= 0 || LostToChaos();
    if (!helpless) {
        HandleCommandRepeat();
        Player.InterruptActivity = 0;
        Player.ActivityEnded = 0;
        if (Player.CommandRepeatActive == 0) {
            CommandRepeatCount = 0;
            ResetSkipMore();
            AwaitingCommand = 1;
            CurrentCommand = ReadBoundCommand(0);
            AwaitingCommand = 0;
            ClearMessages();
        } else {
            ++CommandRepeatCount;
        }
        DispatchCommand(CurrentCommand);
    }

    if (Player.GameEndCode != kGameEndSaved && Player.ActionTookTime) FinishHeroAction();
    Player.GameStatusFlags |= ChecksumFailedOnLoad;
}

void PlayGame() {
    SetUpPlay();
    do { RunCommandPass(); } while (Player.GameEndCode == kGameGoesOn && !LostToChaos());
    PlayEpilogue();
}

void FinishHeroAction() {
    CheckHeroDeath();
    if (Player.PlayerHitPoints <= 0) Player.GameEndCode = kGameEndDeath;
    AfterPlayerMove(1);
}

void UpdateLevelDangerByExperience() {
    if (CurrentLevelType() != kLevelTypeSmallCave) return;
    const uint32_t experience = Player.ExperiencePoints;
    for (int k = 1; k <= 49; ++k) {
        if (DangerSteps[k - 1] >= experience) {
            CurrentLevelRecord().depth = k;
            return;
        }
    }
}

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
        limit = static_cast<int>(std::clamp(option->number, 10L, 500L));
    } else {
        limit = DefaultRepeatLimit;
    }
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
    Player.GameEndCode = kGameGoesOn;
    Player.ActionTookTime = 0;
    Player.CommandRepeatActive = 0;
}

}  // namespace varn
