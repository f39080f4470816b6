// The command loop: passes through the real loop on the virtual terminal, and
// the dispatch rules (wilderness refusals, free commands, repeats, limits).
#include <gtest/gtest.h>

#include <csignal>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dungeon/level_map.h"
#include "dungeon/level_table.h"
#include "player/player.h"
#include "player/skills.h"
#include "player/tactics.h"
#include "shell/command_loop.h"
#include "core/command_table.h"
#include "core/config.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/keymap.h"
#include "core/print.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/game_world.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

class CommandLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::OpenVirtualScreen();
        test::ResetGameWorld();
        ResetStartupState();
        ResetCommandLoopState();
        ResetSystemState();
        ResetFatalState();
        InitializeMapper();
        ClearLevel();  // not the level another test built
        Player.PlayerHitPoints = 10;
        SetLevelType(-1);
        Player.UseStandardKeymap = 1;
        InitializeKeymap();
    }

    void TearDown() override {
        DoneKeymap();
        DoneConfiguration();
        DoneMapper();
        ResetCommandLoopState();
        ResetStartupState();
        ResetSystemState();
        ResetFatalState();
        test::ResetGameWorld();
        test::CloseVirtualScreen();
    }

    static void SetLevelType(int type) { CurrentLevelRecord().linfo = type; }

    static std::string MessageRows() { return test::ScreenRow(0) + "\n" + test::ScreenRow(1); }

    // Runs one command as a pass would: time assumed, messages cleared first.
    static void Dispatch(CommandNumber command) {
        ClearMessages();
        Player.ActionTookTime = 1;
        DispatchCommand(command);
    }

    // PlayGame, with an exit of the program turned into its status (-1 when none).
    static int RunPlayGame() {
        try {
            PlayGame();
        } catch (const ProgramExit& exit) {
            return exit.status;
        }
        return -1;
    }
};

TEST_F(CommandLoopTest, UnboundKeysAreNamedAndTheLoopGoesOnUntilQuit) {
    // "w" starts the walk bindings, "wq" matches none; then quit and confirm.
    QueueKeys("wqQy");
    EXPECT_EQ(RunPlayGame(), -1);
    EXPECT_EQ(Player.GameEndCode, 3);
    EXPECT_STREQ(DeathCause(), "quit the game");
    const std::vector<std::string>& screens = VirtualKeySnapshots();
    ASSERT_GE(screens.size(), 3u);
    // When "Q" is read, the message of the pass before still stands.
    EXPECT_NE(screens[2].find("The command 'wq' does not exist."), std::string::npos) << screens[2];
    EXPECT_EQ(GameRunning, 1);
}

TEST_F(CommandLoopTest, NumbersOutsideTheTableTakeNoTime) {
    for (CommandNumber command : {UnboundCommand, NoRepeatCommand, -1}) {
        Dispatch(command);
        EXPECT_EQ(Player.ActionTookTime, 0) << command;
        EXPECT_NE(MessageRows().find("does not exist"), std::string::npos) << command;
    }
}

// The dispatch finds a command's row by its number: a number with no row, with
// two, or with its row out of place would run another command's handler.
TEST_F(CommandLoopTest, EveryCommandNumberHasExactlyOneRow) {
    std::map<CommandNumber, int> rows;
    for (const CommandRow& row : CommandRows) {
        ++rows[row.command];
        EXPECT_NE(row.handler, nullptr) << row.command;
    }
    for (CommandNumber c = 0; c < CommandCount; ++c) {
        const CommandEntry* keys = CommandEntryForNumber(c);
        ASSERT_NE(keys, nullptr) << c << " has no key row";
        EXPECT_EQ(rows[c], 1) << keys->code;
        EXPECT_EQ(CommandRows[c].command, c) << "the row of " << keys->code << " is out of place";
    }
    EXPECT_EQ(rows.size(), static_cast<size_t>(CommandCount)) << "a row for a number that is no command";
}

TEST_F(CommandLoopTest, ADeclinedQuitCostsNoTimeAndMatchesNoCommand) {
    QueueKeys("n");
    Dispatch(CMD_QIT);
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(CurrentCommand, NoRepeatCommand);
    EXPECT_EQ(Player.GameEndCode, 0);

    QueueKeys("y");
    Dispatch(CMD_QIT);
    EXPECT_EQ(Player.GameEndCode, 3);
    EXPECT_EQ(Player.ActionTookTime, 1) << "a confirmed quit runs FinishHeroAction";
}

// Commands that read answers of their own are left out of the sweep, and so are
// the repeats, whose start is checked by the running rules with refusals of their own.
bool ReadsKeys(CommandNumber c) {
    return c == CMD_QIT || c == CMD_CFG || c == CMD_SEV || (c >= CMD_WM1 && c <= CMD_WM9) ||
           c == CMD_CSE || c == CMD_DCI || c == CMD_BKG || c == CMD_CSL || c == CMD_CVL || c == CMD_CSS ||
           c == CMD_SAV || c == CMD_MWS || c == CMD_LOK || c == CMD_EXE || c == CMD_EXP || c == CMD_TAC ||
           c == CMD_HLP || c == CMD_RMM || c == CMD_SWA || c == CMD_WIF;
}

std::set<CommandNumber> RefusedInWilderness() {
    std::set<CommandNumber> refused;
    for (CommandNumber c = 0; c < CommandCount; ++c) {
        if (ReadsKeys(c)) continue;
        ClearMessages();
        // Commands that ask for a square or a direction are let off by Z, and
        // messages of two rows are read.
        ClearKeyQueue();
        QueueKeys("Z\\S\\S\\S\\S");
        Player.ActionTookTime = 1;
        DispatchCommand(c);
        const std::string rows = test::ScreenRow(0) + test::ScreenRow(1);
        if (rows.find("cannot be done in the wilderness") != std::string::npos) {
            refused.insert(c);
            EXPECT_EQ(Player.ActionTookTime, 0) << c;
        }
        Player.CommandRepeatActive = 0;
    }
    ClearKeyQueue();
    return refused;
}

TEST_F(CommandLoopTest, TheWildernessRefusesTheMarkedCommandsOnly) {
    const std::set<CommandNumber> expected = {
        CMD_EDR, CMD_EPA, CMD_PRA, CMD_BIL, CMD_PAY, CMD_TLK, CMD_BAP, CMD_DRO, CMD_SHT, CMD_HDL,
        CMD_SPA, CMD_ZAP, CMD_CST, CMD_REA, CMD_DRK, CMD_PPK, CMD_PCK, CMD_DIP, CMD_OPN, CMD_SAC,
        CMD_CLO, CMD_KCK, CMD_DRC, CMD_CPC, CMD_ACT, CMD_UMP, CMD_GIV, CMD_ISO};
    SetLevelType(24);
    EXPECT_EQ(RefusedInWilderness(), expected);

    // Invoking mindcraft is refused there only for a mindcrafter; anyone else
    // is told that only a mindcrafter can.
    Dispatch(CMD_INM);
    EXPECT_NE(MessageRows().find("Only a mindcrafter"), std::string::npos);
    EXPECT_EQ(Player.ActionTookTime, 0);
    Player.pcc = kMindcrafter;
    std::set<CommandNumber> withMindcraft = expected;
    withMindcraft.insert(CMD_INM);
    EXPECT_EQ(RefusedInWilderness(), withMindcraft);
    EXPECT_EQ(withMindcraft.size(), 29u);

    // Elsewhere nothing is refused for being in the wilderness.
    SetLevelType(-1);
    EXPECT_TRUE(RefusedInWilderness().empty());
}

TEST_F(CommandLoopTest, CommandsStillToComeSayItAndTakeNoTime) {
    Player.CommandRepeatActive = 1;
    Dispatch(CMD_SAC);
    EXPECT_NE(MessageRows().find("Sacrifice"), std::string::npos) << MessageRows();
    EXPECT_NE(MessageRows().find("not available yet"), std::string::npos) << MessageRows();
    EXPECT_EQ(Player.ActionTookTime, 0);
    EXPECT_EQ(Player.CommandRepeatActive, 0) << "a repeat into such a command must stop";
}

TEST_F(CommandLoopTest, TheSkillKeyShowsTheSkillList) {
    LearnSkill(kSkillDodge, 40);
    // "A" lists the skills; the list waits for its leave key, then quit and confirm.
    QueueKeys("AZQy");
    EXPECT_EQ(RunPlayGame(), -1);
    const std::vector<std::string>& screens = VirtualKeySnapshots();
    ASSERT_GE(screens.size(), 2u);
    EXPECT_NE(screens[1].find("- Skills -"), std::string::npos) << screens[1];
    EXPECT_NE(screens[1].find("A - Dodge"), std::string::npos) << screens[1];
    EXPECT_EQ(screens[2].find("not available"), std::string::npos) << screens[2];
}

TEST_F(CommandLoopTest, CommandsThatChangeTheViewAskForItsUpdate) {
    for (CommandNumber c : {CMD_PRA, CMD_WIF, CMD_UTO, CMD_HDL, CMD_ZAP, CMD_CST, CMD_REA, CMD_OPN,
                            CMD_SAC, CMD_CLO, CMD_SEA, CMD_KCK}) {
        ForceViewUpdate = 0;
        if (c == CMD_WIF) QueueKeys("\\S");  // wiping the face waits for the message to be read
        Dispatch(c);
        EXPECT_EQ(ForceViewUpdate, 1) << c;
    }
    ForceViewUpdate = 0;
    Dispatch(CMD_DRK);
    EXPECT_EQ(ForceViewUpdate, 0);
}

TEST_F(CommandLoopTest, LiteracyIsToldByTheSkillAndTakesNoTime) {
    struct Case {
        int value;
        const char* text;
    };
    for (const Case& c : {Case{0, "You are illiterate."}, Case{1, "able to read a little"},
                          Case{79, "able to read a little"}, Case{80, "You are literate."}}) {
        EmptySkillSlots();
        if (c.value > 0) LearnSkill(kSkillLiteracy, c.value);
        ASSERT_EQ(SkillValue(kSkillLiteracy), c.value);
        Dispatch(CMD_LIT);
        EXPECT_NE(MessageRows().find(c.text), std::string::npos) << c.value << ": " << MessageRows();
        EXPECT_EQ(Player.ActionTookTime, 0);
    }
}

TEST_F(CommandLoopTest, TacticCommandsSetTheTacticForFree) {
    for (int t = 0; t < 7; ++t) {
        Dispatch(CMD_ST0 + t);
        EXPECT_EQ(CurrentTactic(), t);
        EXPECT_EQ(Player.ActionTookTime, 0);
    }
}

TEST_F(CommandLoopTest, WalksAndContinuousSearchBecomeRepeatsOfTheirStep) {
    SetLit(Player.pcx, Player.pcy, true);  // nobody runs in the dark
    const CommandNumber steps[9] = {CMD_MSW, CMD_MOS, CMD_MSE, CMD_MOW, CMD_WAT,
                                    CMD_MOE, CMD_MNW, CMD_MON, CMD_MNE};
    for (int k = 0; k < 9; ++k) {
        ResetCommandLoopState();
        Dispatch(CMD_WM1 + k);
        EXPECT_EQ(CurrentCommand, steps[k]) << k;
        EXPECT_EQ(Player.CommandRepeatActive, 1);
        EXPECT_EQ(RepeatTurnFree, 1);
        EXPECT_EQ(Player.ActionTookTime, 1) << "the starting pass runs FinishHeroAction";
    }
    ResetCommandLoopState();
    Dispatch(CMD_CSE);
    EXPECT_EQ(CurrentCommand, CMD_SEA);
    EXPECT_EQ(Player.CommandRepeatActive, 1);
    EXPECT_EQ(RepeatTurnFree, 1);
}

TEST_F(CommandLoopTest, RepeatedSearchAndWaitStopAtTheirLimit) {
    struct Case {
        CommandNumber command;
        const char* option;  // nullptr: none set
        const char* value;
        int count;
        bool stillActive;
    };
    const Case cases[] = {
        {CMD_SEA, nullptr, nullptr, 49, true},
        {CMD_SEA, nullptr, nullptr, 50, false},
        {CMD_WAT, nullptr, nullptr, 50, false},
        {CMD_SEA, "Persistence", "3", 10, false},  // below 10 counts as 10
        {CMD_SEA, "Persistence", "3", 3, true},
        {CMD_SEA, "Persistence", "9999", 499, true},  // above 500 counts as 500
        {CMD_SEA, "Persistence", "9999", 500, false},
        {CMD_WAT, "Recovery", "20", 20, false},
        {CMD_WAT, "Persistence", "20", 20, true},  // the wait reads Recovery only
        {CMD_MSW, nullptr, nullptr, 5000, true},  // walking has no count limit
    };
    for (const Case& c : cases) {
        DoneConfiguration();
        if (c.option != nullptr) SetConfigValue(c.option, c.value, 1);
        CurrentCommand = c.command;
        Player.CommandRepeatActive = 1;
        CommandRepeatCount = c.count;
        HandleCommandRepeat();
        EXPECT_EQ(Player.CommandRepeatActive == 1, c.stillActive)
            << c.command << " " << (c.option ? c.option : "-") << " " << c.count;
    }
}

TEST_F(CommandLoopTest, TheEndlessDungeonsDangerFollowsExperience) {
    struct Case {
        int levelType;
        uint32_t experience;
        int depth;
    };
    const Case cases[] = {
        {49, 0, 1},        {49, 200, 1},       {49, 201, 2},      {49, 1600, 4},
        {49, 18500000, 48}, {49, 18500001, 7},  // no step is high enough: it stays
        {48, 5000, 7},      // other levels keep their danger
    };
    for (const Case& c : cases) {
        SetLevelType(c.levelType);
        CurrentLevelRecord().depth = 7;
        Player.ExperiencePoints = c.experience;
        UpdateLevelDangerByExperience();
        EXPECT_EQ(CurrentLevelRecord().depth, c.depth) << c.experience;
    }
}

// A new game starts left of the first edge square in column order, or on the
// square before the last move when that lies next to it.
TEST_F(CommandLoopTest, ANewGameStartsBesideTheMapEdge) {
    struct Case {
        int lastX, lastY;
        int x, y;
    };
    const Case cases[] = {
        {30, 30, 9, 3},  // far away: the edge rule alone
        {8, 4, 8, 4},    // diagonal neighbour: the old square
        {10, 2, 10, 2},
        {11, 3, 9, 3},   // two columns off
    };
    for (const Case& c : cases) {
        ResetCommandLoopState();
        ClearLevel();
        PlaceTile(10, 5, 26);
        PlaceTile(10, 3, 26);
        PlaceTile(12, 1, 26);
        Player.LastPlayerX = c.lastX;
        Player.LastPlayerY = c.lastY;
        GameRestored = 0;
        ClearKeyQueue();
        QueueKeys("Qy");  // quitting does not move the player
        EXPECT_EQ(RunPlayGame(), -1);
        EXPECT_EQ(Player.GameEndCode, 3);
        EXPECT_EQ(Player.pcx, c.x) << c.lastX << "," << c.lastY;
        EXPECT_EQ(Player.pcy, c.y) << c.lastX << "," << c.lastY;
        EXPECT_EQ(Player.LevelVisited[Player.mdl][Player.sdl], 1);
    }
}

TEST_F(CommandLoopTest, DeathEndsTheGameWithoutReadingACommand) {
    Player.PlayerHitPoints = 0;
    QueueKeys("\\S\\S\\S\\S\\S\\S");  // whatever the death messages wait for
    EXPECT_EQ(RunPlayGame(), -1);
    EXPECT_EQ(Player.GameEndCode, 2);
    EXPECT_EQ(CurrentCommand, 0) << "no key sequence was read as a command";
}

TEST_F(CommandLoopTest, CorruptionEighteenTurnsThePlayerIntoACreatureOfChaos) {
    Player.pcp = 1 << 18;
    QueueKeys("\\S\\S\\S");  // the (more) prompts of the epilogue
    EXPECT_EQ(RunPlayGame(), -1);
    EXPECT_EQ(Player.GameEndCode, 2);
    EXPECT_EQ(Player.PlayerHitPoints, 0);
    EXPECT_STREQ(DeathCause(), "became a creature of chaos");
}

TEST_F(CommandLoopTest, ATerminationSignalEndsTheLoop) {
    TerminationSignal = SIGTERM;
    EXPECT_NE(RunPlayGame(), -1);
    EXPECT_TRUE(VirtualKeySnapshots().empty());
}

}  // namespace
}  // namespace varn
