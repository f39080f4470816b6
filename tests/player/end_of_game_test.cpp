// The end of the game: the score in its ordered steps (in 64 bits and kept to
// the highscore's field), the death causes and epilogues by end code, the
// summary with its highscore entry, the saved game's farewell and the monument.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/logging.h"
#include "core/system.h"
#include "core/text_pages.h"
#include "core/virtual_terminal.h"
#include "monsters/monster_list.h"
#include "monsters/monster_types.h"
#include "player/conditions.h"
#include "player/end_of_game.h"
#include "player/player.h"
#include "player/skills.h"
#include "items/identification.h"
#include "player_fixture.h"
#include "shell/highscore.h"
#include "support/game_world.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Puts a plain dwarf Fighter on level 3 and drives the end-of-game code through global state: a
// test sets fields of Player, CarriedValueAtEnd, EndingBonus or the end code, then looks at the
// score, the death cause, the summary log or the highscore file. Score() recomputes the total,
// SummaryText() rebuilds the log as one string, and List() decodes the list from disk. Because
// that state outlives a test, it is reset both before and after. Tests that go through
// WriteGameSummary must queue their keys first, and InitializeHighscore must run before the list
// is read.
class EndOfGameTest : public PlayerTest {
protected:
    void SetUp() override {
        test::ResetGameWorld();
        PlayerTest::SetUp();
        test::OpenVirtualScreen(25, 80);
        ResetEndOfGameState();
        ResetHighscoreState();
        ResetSystemState();
        // The highscore list and the full log both land in the temporary directory, so a test
        // reads only files written during its own run.
        SetDirectoryPath(HighscoreDirectory, dir_.str().c_str());
        SetDirectoryPath(StartDirectory, dir_.str().c_str());
        // Copies two letters and no terminator, so the byte after them must already be zero for
        // the name to read as "Bo" in the texts and in the file name Bo.flg.
        std::memcpy(Player.PlayerName, "Bo", 2);
        Player.pcr = kDwarf;
        Player.pcc = kFighter;
        // The place "on level 3 of the caves of chaos" that the highscore tests expect rests on
        // this position.
        Player.mdl = 3;
        Player.sdl = 0;
        Player.LevelTable[3][0].linfo = -1;
        ClearLog(1);
    }
    void TearDown() override {
        ClearLog(1);
        SetTextPagesStart(-1);
        DoneConfiguration();
        ResetEndOfGameState();
        ResetHighscoreState();
        ResetSystemState();
        test::CloseVirtualScreen();
        PlayerTest::TearDown();
        test::ResetGameWorld();
    }
    // Returns the signed 64-bit sum rather than FinalScore, which is held to 0 and UINT32_MAX.
    // Penalties and differences below zero would be lost in the clamped value.
    static int64_t Score() {
        ComputeFinalScore();
        return RawScore;
    }
    // Clears the log first, so a phrase can only be found if this call wrote it; whatever a test
    // had logged before is gone afterwards.
    static std::string SummaryText() {
        ClearLog(1);
        WriteSummaryLog();
        // Lines joined by blanks: a phrase may wrap onto the next line.
        std::string text;
        for (int i = 0; i < LogLineCount; ++i) text += std::string(LogLine(i)) + " ";
        return text;
    }
    // Reads the file anew at each call, so a check sees what was really saved and not a copy held
    // in memory.
    std::vector<HighscoreEntry> List() const {
        const std::string bytes = test::ReadWholeFile(dir_.path() / kHighscoreFileName);
        return DecodeHighscoreList(std::vector<uint8_t>(bytes.begin(), bytes.end()));
    }

    test::TempDirectory dir_;
};

// Each rule is measured as the difference from the plain character's score, which cancels whatever
// that character already counts.
TEST_F(EndOfGameTest, EachRuleAddsItsPointsToTheScore) {
    const int64_t base = Score();
    const struct {
        const char* what;
        // A plain function pointer takes only lambdas without captures, so a rule can change
        // nothing but global state.
        void (*set)();
        // The difference from the base, not the rule's bare value. Piety 1200 counts 1000, but the
        // base at piety 0 stands at -200, so the row expects 1200; the capped row adds the same
        // 200 to 10,000,000. Bonus points give a tenth, rounded down: 1234 becomes 123.
        int64_t points;
    } rules[] = {
        {"a level", [] { Player.pcl = 2; }, 50},
        {"bonus points", [] { Player.BonusPoints = 1234; }, 123},
        {"carried value", [] { CarriedValueAtEnd = 5000; }, 100},
        {"carried value, capped", [] { CarriedValueAtEnd = INT64_MAX / 2; }, 20000000},
        {"piety of 200 and more", [] { Player.Piety[1] = 1200; }, 1200},
        {"piety, capped", [] { Player.Piety[1] = INT32_MAX; }, 10000000 + 200},
        {"fire resistance", [] { GrantIntrinsic(kResistFire); }, 500},
        {"teleport control alone", [] { GrantIntrinsic(kTeleportControl); }, 200},
        {"teleport control with teleportitis", [] { GrantIntrinsic(kTeleportControl | kTeleportitis); }, 5000 + 2000},
        {"see invisible", [] { GrantIntrinsic(kSeeInvisible); }, 8000},
        {"attribute changes", [] { Player.AttributeChanges[0] = 3; Player.AttributeChanges[4] = -1; }, 400},
        {"the minotaur emperor", [] { PlayerKillsByType[kMonsterMinotaurEmperor] = 1; }, 500000},
        {"the mummy king", [] { CountDeath(kMonsterMummyKing); }, 20000},
        {"the elder's quests", [] { Player.ElderQuest = 3; }, 20000},
        {"the sage", [] { Player.SageSaved = 1; }, 250000},
        {"the guild, member and head", [] { Player.ThievesGuildMember = 1; Player.ThievesGuildState = 3; }, 10000},
        {"the puppy", [] { Player.PuppyQuest = 3; }, 2000},
        {"crowned", [] { Player.Crowned = 1; }, 20000},
        {"fallen from grace", [] { Player.FallenFromGrace = 1; }, -10000},
        {"fallen but crowned", [] { Player.FallenFromGrace = 1; Player.Crowned = 1; }, 20000},
        {"corruption", [] { Player.pcs = 100; }, -500},
        {"chaos tremors", [] { Player.ChaosCounter = -2; }, -100000},
        {"the goal with clean hands", [] { Player.StairDeedFlag = 1; }, 1000000},
        {"the goal with clean hands, home", [] { Player.StairDeedFlag = 1; Player.GameEndCode = kGameEndWayHome; }, 2000000},
        {"the goal after a bad deed", [] { Player.StairDeedFlag = 1; Player.BadDeedDone = 1; }, 0},
        {"the ending's bonus", [] { EndingBonus = 5000000; }, 5000000},
    };
    for (const auto& r : rules) {
        SCOPED_TRACE(r.what);
        // Piety goes back to 0 before the rule runs, because two of the rules set it themselves;
        // doing it after r.set() would wipe out what they test.
        Player.Piety[1] = 0;
        r.set();
        EXPECT_EQ(Score() - base, r.points);
        // Back to the plain character.
        Player.pcl = 1;
        Player.BonusPoints = 0;
        CarriedValueAtEnd = 0;
        Player.IntrinsicBits = 0;
        for (int32_t& change : Player.AttributeChanges) change = 0;
        PlayerKillsByType[kMonsterMinotaurEmperor] = 0;
        // Takes back what the lines above don't name, such as Crowned or SageSaved. A field left
        // set would be counted again in the next row's difference.
        test::ResetGameWorld();
        PlayerTest::SetUp();
        // Name and race are set after the resets, which could otherwise overwrite them.
        std::memcpy(Player.PlayerName, "Bo", 2);
        Player.pcr = kDwarf;
        // Clears EndingBonus too; the last row's 5,000,000 would otherwise spoil the mindcrafter
        // check after the loop.
        ResetEndOfGameState();
    }
    EXPECT_EQ(base, -200) << "a plain character: piety 0 is 200 below the line";
    Player.pcc = kMindcrafter;  // has teleport control by his class
    // Control granted as an intrinsic together with teleportitis gave 7000 in the table. With
    // control from the class, only the 2000 remain.
    GrantIntrinsic(kTeleportitis);
    EXPECT_EQ(Score() - base, 2000) << "a mindcrafter's control counts nothing";
}

// Two games as they ended, step by step: a Wizard of level 1 who died after
// 18 turns with no experience scored 1049, above a Fighter of level 5 with
// 2636 experience points (873). Experience counts only through the level, 50
// points each above the first; every item kind known at the end counts 100,
// and the end makes every carried item known, so a Wizard's many kinds of
// potions, scrolls, wands and books outweigh four levels.
TEST_F(EndOfGameTest, TwoEndedGamesScoreStepByStep) {
    struct Step {
        const char* what;
        void (*wizard)();
        void (*fighter)();
        int64_t wizardPoints, fighterPoints;
    };
    // The steps pile up: nothing is reset between them, so a row's points are what it adds to the
    // sum of the rows before it. Reordering is harmless to the total, but removing a row changes
    // the final 1049 and 873.
    const Step steps[] = {
        {"piety at its starting 200", [] { Player.Piety[1] = 200; }, [] { Player.Piety[1] = 200; }, 200, 200},
        {"skills, a twentieth of their sum",
         [] { for (int id = 0; id < 5; ++id) LearnSkill(id, 96); },
         [] {
             // Six skills at 100 and one at 60 make 660, and a twentieth of that is 33; the
             // Wizard's five at 96 make 480, which gives 24.
             for (int id = 0; id < 6; ++id) LearnSkill(id, 100);
             LearnSkill(6, 60);
         },
         24, 33},
        {"levels above the first", [] {}, [] { Player.pcl = 5; }, 0, 200},
        {"experience points", [] { Player.ExperiencePoints = 0; }, [] { Player.ExperiencePoints = 2636; }, 0, 0},
        {"turns", [] { Player.pcmov = 18; }, [] { Player.pcmov = 4100; }, 0, 0},
        {"exploration, 30 a level of depth visited",
         [] { Player.LevelVisited[4][1] = 1; },
         [] { for (int l = 1; l <= 3; ++l) Player.LevelVisited[l][0] = 1; Player.LevelVisited[4][1] = 1; }, 90, 270},
        {"carried value, a fiftieth", [] { CarriedValueAtEnd = 1750; }, [] { CarriedValueAtEnd = 3500; }, 35, 70},
        {"item kinds known, 100 each",
         [] { for (int t = 0; t < 9; ++t) IdentifyType(t); },
         [] { for (int t = 0; t < 3; ++t) IdentifyType(t); }, 900, 300},
    };
    // Both games run through the same steps, each from a full reset, so that the second inherits
    // no skills, visits or known items from the first.
    for (const bool wizard : {true, false}) {
        SCOPED_TRACE(wizard ? "the Wizard" : "the Fighter");
        test::ResetGameWorld();
        PlayerTest::SetUp();
        ResetEndOfGameState();
        Player.pcc = wizard ? kWizard : kFighter;
        Player.pcl = 1;
        Player.GameEndCode = kGameEndDeath;
        // The depths must stand before the exploration step, which only marks levels as visited.
        // The Wizard's one level at depth 3 gives 3 * 30 = 90; the Fighter's depths 1 + 2 + 3 + 3
        // = 9 give 270.
        Player.LevelTable[4][1].depth = 3;
        for (int l = 1; l <= 3; ++l) Player.LevelTable[l][0].depth = l;
        // Starts at -200, since piety is still 0 here; the first step lifts the score to 0.
        int64_t before = Score();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            (wizard ? step.wizard : step.fighter)();
            const int64_t now = Score();
            EXPECT_EQ(now - before, wizard ? step.wizardPoints : step.fighterPoints);
            before = now;
        }
        // The Wizard's steps add up to 1249 and the Fighter's to 1073; less the 200 both start
        // below zero, that leaves 1049 and 873.
        EXPECT_EQ(FinalScore, wizard ? 1049u : 873u);
    }
}

TEST_F(EndOfGameTest, SavingTheWorldDoublesAroundTheTurnBonus) {
    Player.BonusPoints = 1000000;  // 100,000 points before the doublings
    Player.WorldSaved = 1;
    Player.GameEndCode = kGameEndDeath;
    // Serves as the unit for the rows below, so they need not spell out the points that saving the
    // world itself brings.
    const int64_t doubled = Score();  // the world saved, but no way home
    Player.GameEndCode = kGameEndWayHome;
    const struct {
        int32_t turns;
        int32_t saves;
        // The order of the steps shows in the formula: the turn bonus comes before the second
        // doubling, so 30,000,000 count as 60,000,000, while the bonus for few saves comes after
        // it and counts once. At 80000 turns the turn bonus is gone, and at 5 saves the other one
        // is.
        int64_t expected;
    } cases[] = {
        {20000, 0, (doubled + 30000000) * 2 + 50000},
        {20000, 1, (doubled + 30000000) * 2 + 10000000},
        {20000, 2, (doubled + 30000000) * 2 + 10000000},
        {20000, 4, (doubled + 30000000) * 2 + 1000000},
        {20000, 5, (doubled + 30000000) * 2},
        {80000, 0, doubled * 2 + 50000},
        {90000, 3, doubled * 2 + 1000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.turns);
        SCOPED_TRACE(c.saves);
        Player.pcmov = c.turns;
        Player.SaveCount = c.saves;
        // Score() starts from nothing at each call, so running it row after row on the same
        // character adds nothing up.
        EXPECT_EQ(Score(), c.expected);
    }
    // Crowned after saving the world: 520,000 (doubled once here), not 540,000.
    Player.GameEndCode = kGameEndDeath;
    // The turns and saves of the last row are still set, yet the difference is exact, because
    // those two bonuses count only on the way home.
    Player.Crowned = 1;
    EXPECT_EQ(Score() - doubled, 2 * 520000);
}

TEST_F(EndOfGameTest, ASacrificeDividesEverythingAndTheScoreKeepsToItsField) {
    // 2,000,000 bonus points give 200,000; with the ending's 1,000,000 and the -200 for piety the
    // whole is 1,199,800, and a twentieth of it is 59,990. The ending's bonus is thus divided
    // along with the rest.
    Player.BonusPoints = 2000000;
    EndingBonus = 1000000;
    Player.GameEndCode = kGameEndDeath;
    const int64_t whole = Score();
    Player.GameEndCode = kGameEndSacrificed;
    EXPECT_EQ(Score(), whole / 20);
    EXPECT_EQ(FinalScore, static_cast<uint32_t>(whole / 20));
    // Sums past 2^31 are computed in 64 bits and clamped to the 32 bits of the list.
    for (int32_t& change : Player.AttributeChanges) change = INT32_MAX;
    Player.GameEndCode = kGameEndDeath;
    EXPECT_GT(Score(), int64_t{1} << 40);
    EXPECT_EQ(FinalScore, UINT32_MAX);
    // The attribute changes go back to 0 first, or their huge positive sum would hide the penalty
    // tested next.
    for (int32_t& change : Player.AttributeChanges) change = 0;
    Player.pcs = INT32_MAX;
    // Corruption costs 5 points a unit, so INT32_MAX of it makes about -10.7 billion, below -2^33
    // (about -8.6 billion).
    EXPECT_LT(Score(), -(int64_t{1} << 33));
    // A negative sum ends as 0; a bare conversion to 32 unsigned bits would wrap round to some
    // large score.
    EXPECT_EQ(FinalScore, 0u);
}

TEST_F(EndOfGameTest, TheCauseAndTheEpilogueFollowTheEndCode) {
    const struct {
        const char* what;
        int32_t code;
        int32_t worldSaved;
        int32_t saves;
        // With 6000 the victory's cause drops the "great ruler" and the epilogue turns to
        // loneliness.
        int32_t corruption;
        const char* before;  // the cause the ending left, "" for none
        // Every phrase must occur somewhere in the summary, in any order; text beyond them is not
        // checked.
        std::vector<const char*> phrases;
    } cases[] = {
        {"death", kGameEndDeath, 0, 0, 0, "was killed by a rat", {"Bo, dwarf Fighter, was killed by a rat."}},
        {"death after the victory", kGameEndDeath, 1, 0, 0, "was killed by a rat",
         {"was killed by a rat after saving the world."}},
        {"way home", kGameEndWayHome, 0, 0, 0, "", {"left the Ostravel Chain never to come back."}},
        {"victory, never saved", kGameEndWayHome, 1, 0, 0, "",
         {"saved the world with his brave efforts and became a great ruler without even stopping to save himself.",
          "His further life:", "Ostravel Chain", "a great hero of the people"}},
        {"victory, saved once", kGameEndWayHome, 1, 1, 0, "", {"while saving himself but once."}},
        {"victory, saved often", kGameEndWayHome, 1, 3, 0, "", {"while saving himself 3 times."}},
        {"victory, tainted", kGameEndWayHome, 1, 0, 6000, "",
         {"saved the world with his brave efforts without", "loneliness"}},
        {"god of chaos", kGameEndGodOfChaos, 0, 0, 0, "", {"managed to become a ChAoS gOd", "Kharvos", "Velmoria",
                                                           "god of Chaos", "the incarnation of Chaos"}},
        {"the ultimate god", kGameEndGodOfChaosArmed, 0, 0, 0, "",
         {"managed to become the ultimate ChAoS gOd", "His further existence:", "...home..."}},
        {"a servant of Balance", kGameEndWorldSavedNeutral, 0, 0, 0, "became a miserable servant of chaos",
         {"became a miserable servant of chaos (after saving his world).", "scales of Balance", "a new hero?"}},
        {"the avatar of Order", kGameEndAvatarOfOrder, 0, 0, 0, "became the avatar of Order",
         {"became the avatar of Order.", "pillars of Order", "orderly and peaceful forever"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player.GameEndCode = c.code;
        Player.WorldSaved = c.worldSaved;
        Player.SaveCount = c.saves;
        Player.pcs = c.corruption;
        // The cause goes in as an argument of "%s" and not as the format itself, which also lets
        // an empty cause through.
        SetDeathCause("%s", c.before);
        // Must come before the summary is written: on the way home the ending leaves no cause, and
        // this call fills it in.
        SettleDeathCause();
        const std::string text = SummaryText();
        for (const char* phrase : c.phrases) EXPECT_NE(text.find(phrase), std::string::npos) << phrase << "\n" << text;
        // Keeps the log's lines to 76 characters, within the 80 columns of the screen the fixture
        // opens.
        for (int i = 0; i < LogLineCount; ++i) EXPECT_LE(std::strlen(LogLine(i)), 76u) << LogLine(i);
    }
    // A heroine waits for a new heroine.
    Player.PlayerGender = 1;
    Player.GameEndCode = kGameEndWorldSavedLawful;
    EXPECT_NE(SummaryText().find("a new heroine?"), std::string::npos);
}

TEST_F(EndOfGameTest, TheHighscoreTextsNameTheCharacterTheEndAndThePlace) {
    Player.pcl = 7;
    Player.ExperiencePoints = 4321;
    Player.pcmov = 999;
    Player.GameEndCode = kGameEndDeath;
    SetDeathCause("was killed by %s", "a giant rat");
    const std::string summary = HighscoreSummaryLine();
    // rfind with position 0 matches only at the start, so this is a test for a prefix; what
    // follows "died " is left open.
    EXPECT_EQ(summary.rfind("Bo. Level 7 dwarf Fighter (M), 4321 experience, 999 turns, died ", 0), 0u) << summary;
    EXPECT_EQ(HighscoreDescriptionLine(), "He was killed by a giant rat on level 3 of the caves of chaos.");
    // From here the word before the rest of the line changes with the ending: "died" for a death,
    // "left" for the way home, "won" once the world is saved as well.
    Player.GameEndCode = kGameEndWayHome;
    SettleDeathCause();
    EXPECT_EQ(HighscoreDescriptionLine(), "He left the Ostravel Chain never to come back.") << "no place on the way home";
    EXPECT_NE(HighscoreSummaryLine().find(", left "), std::string::npos);
    Player.WorldSaved = 1;
    EXPECT_NE(HighscoreSummaryLine().find(", won "), std::string::npos);
    // The cause is kept to its buffer, whatever a name brings.
    SetDeathCause("was killed by %s", std::string(500, 'x').c_str());
    // One byte less than the buffer, which leaves room for the terminating zero.
    EXPECT_EQ(std::strlen(DeathCause()), static_cast<size_t>(kDeathCauseSize - 1));
}

TEST_F(EndOfGameTest, ADeathEntersTheListAndAQuitOnlyWhenQuittersAreAllowed) {
    InitializeHighscore();
    // Makes 10,000 points, enough to lift the score above 0 so that it can enter the list.
    Player.BonusPoints = 100000;
    Player.GameEndCode = kGameEndDeath;
    SetDeathCause("was killed by a rat");
    QueueKeys("ZZ");  // the summary, then the list with the new entry
    WriteGameSummary();
    ASSERT_EQ(List()[0].summary.rfind("Bo. Level 1", 0), 0u) << List()[0].summary;
    EXPECT_EQ(List()[0].cause, "He was killed by a rat on level 3 of the caves of chaos.");
    EXPECT_EQ(List()[0].score, FinalScore);
    // Positions count from 0, so this is the top of the list.
    EXPECT_EQ(NewHighscorePosition, 0);

    Player.GameEndCode = kGameEndQuit;
    SetDeathCause("quit the game");
    // Z leaves the summary, and the blank answers the message that takes the place of the list.
    QueueKeys("Z ");
    WriteGameSummary();
    EXPECT_TRUE(List()[1].summary.empty()) << "a quitter is not recorded";
    EXPECT_NE(VirtualLastKeySnapshot().find("Quitters are not recorded"), std::string::npos);
    SetConfigValue("Quitters_Allowed", "true", 1);
    // The same quit as before, now with the setting on; a filled second slot shows that both games
    // are listed, whichever of them stands first.
    QueueKeys("ZZ");
    WriteGameSummary();
    EXPECT_FALSE(List()[1].summary.empty());

    // A score below the whole list is told what the list takes.
    std::vector<HighscoreEntry> full(100);
    for (HighscoreEntry& e : full) {
        // Far above this character's score, yet still within the 32 bits of an entry.
        e.score = 2000000000u;
        e.summary = "a legend";
    }
    const std::vector<uint8_t> bytes = EncodeHighscoreList(full);
    test::WriteWholeFile(dir_.path() / kHighscoreFileName, std::string(bytes.begin(), bytes.end()));
    Player.GameEndCode = kGameEndDeath;
    QueueKeys("Z ");
    WriteGameSummary();
    EXPECT_NE(VirtualLastKeySnapshot().find("did not reach the hall of fame"), std::string::npos)
        << VirtualLastKeySnapshot();
    // One point above the lowest entry: a score that merely equals it would not do.
    EXPECT_NE(VirtualLastKeySnapshot().find("(it takes 2000000001)"), std::string::npos) << VirtualLastKeySnapshot();
}

TEST_F(EndOfGameTest, ASavedGameOnlySaysTheRacesFarewell) {
    InitializeHighscore();
    const std::string before = test::ReadWholeFile(dir_.path() / kHighscoreFileName);
    Player.GameEndCode = kGameEndSaved;
    // A single key is queued, and the check for no pending keys below shows that the farewell
    // takes exactly that one.
    QueueKeys(" ");
    WriteGameSummary();
    EXPECT_NE(VirtualLastKeySnapshot().find(std::string(RaceFarewell(kDwarf)) + "!"), std::string::npos)
        << VirtualLastKeySnapshot();
    EXPECT_EQ(PendingKeyCount(), 0u);
    // Comparing the whole file byte for byte also catches a list rewritten without a new entry.
    EXPECT_EQ(test::ReadWholeFile(dir_.path() / kHighscoreFileName), before);
    EXPECT_EQ(LogLineCount, 0);
    // Nothing is asked at the end of a saved game.
    EndGameScreen();
    EXPECT_EQ(FullLogWanted, 0);
    for (int race = 0; race < kRaceCount; ++race) EXPECT_STRNE(RaceFarewell(race), "") << race;
}

TEST_F(EndOfGameTest, TheMonumentWritesTheSummaryIntoTheFullLogAndShowsItAgain) {
    InitializeHighscore();
    // 10,000 bonus points give 1000, less 200 for piety, which leaves 800; without them the -200
    // would be clamped to 0.
    Player.BonusPoints = 10000;  // a score of 0 would enter no list
    Player.GameEndCode = kGameEndDeath;
    SetDeathCause("was killed by a rat");
    ClearLog(1);
    // Stands in for the log already built when the monument is asked for; it has to come first in
    // the file, with the summary after it.
    LogText("the full character log");
    // Makes WriteGameSummary pass twice: once to put the summary into the file, then again to show
    // it and enter the list. The flag is cleared on the way, so a later call would not write the
    // file again.
    FullLogWanted = 1;
    QueueKeys("ZZ");
    WriteGameSummary();
    const std::string full = test::ReadWholeFile(dir_.path() / "Bo.flg");
    EXPECT_EQ(full.rfind("the full character log\n", 0), 0u) << full;
    EXPECT_NE(full.find("Bo, dwarf Fighter, was killed by a rat."), std::string::npos) << full;
    // Searches on from one character past the first hit, so finding nothing means there is no
    // second copy. The check before it makes sure that there is a first one.
    EXPECT_EQ(full.find("was killed by a rat.", full.find("killed by a rat.") + 1), std::string::npos)
        << "the summary stands in the file once";
    EXPECT_EQ(FullLogWanted, 0);
    EXPECT_FALSE(List()[0].summary.empty()) << "the second pass enters the list";
    EXPECT_TRUE(List()[1].summary.empty()) << "and only the second: " << List()[1].summary;
}

}  // namespace
}  // namespace varn
