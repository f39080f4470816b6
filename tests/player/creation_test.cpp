// Character creation and the start menu, driven through the virtual terminal
// with a fixed seed: the title menu, every creation screen, the option values
// that skip menus, the name step and the rules of the background events.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "dungeon/level_table.h"
#include "items/item_generation.h"
#include "items/items.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "player/attributes.h"
#include "player/creation.h"
#include "player/player.h"
#include "player/skills.h"
#include "core/config.h"
#include "core/curses_layer.h"
#include "core/exit.h"
#include "core/fatal.h"
#include "core/print.h"
#include "shell/process_control.h"
#include "core/random.h"
#include "shell/startup.h"
#include "core/system.h"
#include "core/virtual_terminal.h"
#include "support/temp_directory.h"
#include "support/virtual_screen.h"

namespace varn {
namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Row n of the terminal becomes element n, so a menu test can index by screen row. An empty
// snapshot gives an empty vector, which is why callers assert the size before indexing.
std::vector<std::string> Lines(const std::string& screen) {
    std::vector<std::string> lines;
    std::istringstream in(screen);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs the whole start-up path against a virtual screen and a queue of keys. Configuration, player
// record, skills, inventory and random state are process-wide, so SetUp and TearDown both reset
// them and no test inherits a hero or an option. A test queues its keys first, then calls
// RunStartGame, then reads Player, QuitCode and the key snapshots.
class CreationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Remembered before the redirect in the next statement; TearDown could not restore the
        // path otherwise.
        savedDataPath_ = DirectoryPath(DataDirectory);
        SetDirectoryPath(DataDirectory, dir_.str().c_str());
        ResetFatalState();
        ResetProcessControlState();
        test::OpenVirtualScreen(25, 80);
        // Console text is collected in console_, so a failed start can print its reason and the
        // fatal-option test can search it.
        SetConsoleOutput(&console_);
        DoneConfiguration();
        ClearPlayerRecord();
        EmptySkillSlots();
        ResetCreationState();
        // A name left over from another test would make StartGame look for that hero's saved game
        // instead of showing the title menu.
        std::memset(CommandLineName, 0, sizeof CommandLineName);
        QuitCode = 0;
        GameRestored = 0;
        GameRunning = 0;
        // The starting kit draws items, as after the start-up initialisers.
        InitializeItemList();
        // The inventory is emptied before it is initialised again, so items left by an earlier
        // test do not reach the new hero.
        DoneInventory();
        InitializeInventory();
        ResetRandomIndices();
        // Seeding comes last, so nothing drawn during the set-up can shift the sequence a test
        // sees. The repeat run in SameSeedGivesTheSameHero uses the same 4711.
        SeedRandomState(4711);
    }
    void TearDown() override {
        DoneInventory();
        ClearItemMap();
        // console_ dies with the fixture object, so the global pointer to it has to be dropped
        // here.
        SetConsoleOutput(nullptr);
        // A run that ended in a fatal error may have closed the screen already, hence the check
        // before closing it.
        if (IsScreenActive()) test::CloseVirtualScreen();
        DoneConfiguration();
        ClearPlayerRecord();
        EmptySkillSlots();
        ResetCreationState();
        ResetFatalState();
        std::memset(CommandLineName, 0, sizeof CommandLineName);
        QuitCode = 0;
        GameRestored = 0;
        // The redirected path names the temporary directory, which does not outlive this fixture.
        SetDirectoryPath(DataDirectory, savedDataPath_.c_str());
    }

    // Loops over several cases call DoneConfiguration before this, since otherwise an option of
    // the previous case would still be set.
    static void Option(const char* id, const char* value) { SetConfigValue(id, value, 1); }

    // Runs StartGame; returns the exit status when the program ended, else -1.
    int RunStartGame() {
        // ProgramExit is how an ending program surfaces under test. A plain return gives -1
        // whether a hero was made or the player quit, so callers check QuitCode as well.
        try {
            StartGame();
        } catch (const ProgramExit& e) {
            return e.status;
        }
        return -1;
    }

    // The screen as it stood when the first key was read whose screen shows `part`.
    static std::string ScreenShowing(const std::string& part) {
        // One snapshot exists per key read, in reading order, and the earliest match wins. An
        // empty result means the text was on no screen that waited for a key; text drawn and wiped
        // between two reads goes unnoticed.
        for (const std::string& s : VirtualKeySnapshots())
            if (Has(s, part)) return s;
        return std::string();
    }

    // Gives every test a data directory of its own, so the game counter starts afresh and the
    // first hero gets number 1.
    test::TempDirectory dir_;
    // Kept as a string of its own because the stored path is changed right after it is read.
    std::string savedDataPath_;
    // Streamed into failed assertions and searched for the messages of fatal errors.
    std::string console_;
};

// Quitting is an ordinary return with quit code 2, not a ProgramExit. The single queued key shows
// that no confirmation follows: a second read would run out of keys and end with another status.
TEST_F(CreationTest, QuitFromTheTitleMenuAsksNothingElse) {
    QueueKeys("q");
    EXPECT_EQ(RunStartGame(), -1);
    EXPECT_EQ(QuitCode, 2);
    EXPECT_EQ(GameRestored, 0);
    // With one key read, the last snapshot is the title menu as it stood when q was pressed.
    const std::string title = VirtualLastKeySnapshot();
    for (const char* line : {"Welcome to Varnmarch", "[g] - create a new hero", "[r] - load a saved game",
                             "[m] - read the manual", "[q] - quit the game"})
        EXPECT_TRUE(Has(title, line)) << line << "\n" << title;
    EXPECT_EQ(PendingKeyCount(), 0u);
    // The counter file appears once a hero is created, as ChosenHeroThroughEveryScreen checks, so
    // its absence shows that creation never began.
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "varn.cnt")) << "no game was counted";
}

TEST_F(CreationTest, ManualReturnsToTheTitleMenuAndLowerOrUpperCaseKeysWork) {
    // The manual's chooser is left with Z or SPACE.
    QueueKeys("mZM\\SQ");
    EXPECT_EQ(RunStartGame(), -1);
    EXPECT_EQ(QuitCode, 2);
    // Five reads: m at the title, Z in the manual, M at the title, SPACE in the manual, Q at the
    // title. Snapshot 1 is therefore the manual and the last one the title menu again.
    EXPECT_EQ(VirtualKeySnapshots().size(), 5u);
    EXPECT_TRUE(Has(VirtualKeySnapshots()[1], "Online Manual")) << VirtualKeySnapshots()[1];
    EXPECT_TRUE(Has(VirtualLastKeySnapshot(), "[q] - quit the game"));
}

TEST_F(CreationTest, NothingChosenEndsWithQuitCodeOne) {
    // A command-line name without a saved game ends quietly, without a menu.
    SetNameFromCommandLine("nobody");
    // No key is queued, so a menu of any kind would end the run with the exhausted status instead
    // of -1.
    EXPECT_EQ(RunStartGame(), -1);
    EXPECT_EQ(QuitCode, 1);
    EXPECT_EQ(GameRestored, 0);
    EXPECT_TRUE(VirtualKeySnapshots().empty());
    // The name is cleaned on its way in from the command line as well: "nobody" gains its capital.
    EXPECT_STREQ(Player.PlayerName, "Nobody");

    // Asking for the list of saved games and loading none leaves quit code 1.
    QuitCode = 0;
    // Called directly and not through StartGame, so the flag it raises is still set here; the next
    // test shows StartGame clearing it.
    ListSavedGamesToLoad();
    EXPECT_EQ(QuitCode, 1);
    EXPECT_EQ(NoSavedGames, 1);
}

// An empty list of saved games must not strand the player: r leads on into creation, and the run
// stops merely because the queue is empty.
TEST_F(CreationTest, LoadingWithNoSavedGamesGoesOnToANewHero) {
    QueueKeys("r ");  // the keys run out at the mode question
    EXPECT_EQ(RunStartGame(), VirtualKeysExhaustedStatus);
    EXPECT_FALSE(ScreenShowing("There are no saved games to load").empty());
    EXPECT_EQ(NoSavedGames, 0) << "StartGame clears the flag it read";
    // The direct call in the test above leaves quit code 1, but the same empty list reached from
    // the title menu must leave 0, as a new hero follows.
    EXPECT_EQ(QuitCode, 0);
    EXPECT_FALSE(ScreenShowing("You were born on day").empty()) << "creation began with the birthday";
    EXPECT_FALSE(ScreenShowing("[s] - choose race and profession yourself").empty());
}

// Follows one hero with every choice made by hand, first through the screens in the order shown
// and then through the finished record.
TEST_F(CreationTest, ChosenHeroThroughEveryScreen) {
    // Title g, birth screen, mode s, sex m, race c (High Elf), class f (Wizard),
    // the background, then the name.
    QueueKeyList({"g", "\\S", "s", "m", "c", "f", "\\S"});
    // The trailing \Cm is the Enter key that ends the name line.
    QueueKeys("Thalion\\Cm");
    // An assertion that stops the test, since all checks below read screens and fields that exist
    // only after a completed creation.
    ASSERT_EQ(RunStartGame(), -1) << console_;
    EXPECT_EQ(QuitCode, 0);
    EXPECT_EQ(GameRestored, 0);
    // Together with the plain return this pins the number of key reads: an extra prompt would run
    // out of keys, and a missing one would leave a key pending.
    EXPECT_EQ(PendingKeyCount(), 0u);

    EXPECT_FALSE(ScreenShowing("You were born on day").empty());
    EXPECT_FALSE(ScreenShowing("[f] - let fate choose race and profession").empty());
    const std::string sexMenu = ScreenShowing("Is your hero a man or a woman?");
    EXPECT_TRUE(Has(sexMenu, "[m] - a man") && Has(sexMenu, "[f] - a woman") && Has(sexMenu, "[*] - leave it to fate"))
        << sexMenu;

    // Entries start at row 3, one race to a row, so entry i stands at row 3 + i: c is 2 and lands
    // on row 5, j is 9 and lands on row 12. That is why at least 13 rows are required. The exact
    // comparisons also rely on rows without trailing blanks.
    const std::vector<std::string> race = Lines(ScreenShowing("Which people was your hero born to?"));
    ASSERT_GE(race.size(), 13u);
    EXPECT_EQ(race[3], std::string(16, ' ') + "[a] Human");
    EXPECT_EQ(race[5], std::string(16, ' ') + "[c] High Elf");
    EXPECT_EQ(race[12], std::string(16, ' ') + "[j] Drakeling");
    EXPECT_FALSE(Has(race[1], "Fate")) << "the sex was chosen, not drawn";

    // Twenty classes in two columns: even ones at 80/5, odd ones at 2*80/5+6.
    const std::vector<std::string> classes = Lines(ScreenShowing("Which profession has your hero learned?"));
    ASSERT_GE(classes.size(), 13u);
    // The second column starts at 38. "[a] Fighter" takes 11 characters from column 16 on, which
    // leaves 38 - 16 - 11 = 11 blanks before "[b] Paladin".
    EXPECT_EQ(classes[3], std::string(16, ' ') + "[a] Fighter" + std::string(38 - 16 - 11, ' ') + "[b] Paladin");
    // Two classes share a row, so class i stands at row 3 + i / 2. Wizard is 5 and lands on row 5;
    // Beastfighter is 19 and lands on row 12.
    EXPECT_EQ(classes[5].substr(16), "[e] Assassin          [f] Wizard");
    EXPECT_EQ(classes[12].substr(16), "[s] Elementalist      [t] Beastfighter");

    const std::string story = ScreenShowing("Your hero is a MALE HIGH ELF.");
    ASSERT_FALSE(story.empty());
    EXPECT_TRUE(Has(story, " cm tall and weigh ")) << story;
    EXPECT_TRUE(Has(story, "your training ended, and now you are a Wizard.")) << story;
    // All four background steps store an index below 8 for a Wizard; a Barbarian draws from
    // smaller tables, see BackgroundEventsKeepTheirExclusions.
    for (int step = 0; step < 4; ++step) EXPECT_TRUE(Player.BackgroundChoices[step] >= 0 && Player.BackgroundChoices[step] < 8);
    // The expected sentence is looked up through the stored choice, so the check ties record and
    // screen together without depending on what the seed draws.
    EXPECT_TRUE(Has(story, BirthStoryText(Player.BackgroundChoices[0]))) << story;
    EXPECT_TRUE(Has(story, YouthStoryText(Player.BackgroundChoices[2]))) << story;
    // The whole name is first visible at the read of the Enter key, when the question is still on
    // the screen.
    EXPECT_TRUE(Has(ScreenShowing("Thalion"), "What is the name of your hero?"));

    EXPECT_STREQ(Player.PlayerName, "Thalion");
    EXPECT_EQ(Player.pcr, kHighElf);
    EXPECT_EQ(Player.pcc, kWizard);
    EXPECT_EQ(Player.PlayerGender, 0);
    EXPECT_EQ(Player.pcl, 1);
    EXPECT_EQ(Player.mdl, 4);
    EXPECT_EQ(Player.sdl, 1);
    EXPECT_EQ(Player.TacticSetting, 3);
    EXPECT_EQ(Player.BaseSpeed, 100);
    // The temporary directory held no counter before this run, so counting starts at 1.
    EXPECT_EQ(Player.GameNumber, 1);
    EXPECT_TRUE(std::filesystem::exists(dir_.path() / "varn.cnt"));
    // Ages are rolled, so the bounds of a High Elf are checked and not one value. No time has
    // passed yet, which makes the departure age equal to the age at the start.
    EXPECT_GE(Player.BaseAge, 160);
    EXPECT_LE(Player.BaseAge, 250);
    EXPECT_EQ(Player.DepartureAge, Player.BaseAge);
    EXPECT_GE(Player.MaximumAge, 1510);
    EXPECT_EQ(Player.pcms, 2000);
    // An alignment of 2000 belongs to the third band, so the starting piety of 200 sits at index
    // 2. NewCharacterDefaults covers the other bands.
    EXPECT_EQ(Player.Piety[2], 200);
    EXPECT_EQ(Player.ItemSpecialisation, -1);
    EXPECT_GT(Player.PlayerHitPoints, 0);
    // The hero starts unhurt: current hit points equal the computed maximum.
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
    EXPECT_EQ(Player.LevelTable[4][1].linfo, 24) << "the dungeon was laid out";
    EXPECT_EQ(SkillValue(kSkillLiteracy), 100) << "a wizard's skills were set up";
    EXPECT_GT(Player.ExperienceThresholds[0], 0u);
    for (int i = 0; i < kAttributeCount; ++i) {
        EXPECT_EQ(Player.AttributeChanges[i], 0) << i;
        EXPECT_GT(Player.MaxAttributes[i], EffectiveAttribute(i)) << "every potential die adds at least 1: " << i;
    }
}

// On the fate path neither race nor class is asked, so six keys are enough. The drawn values are
// not written down here; the checks derive the expected texts from the record.
TEST_F(CreationTest, RandomHeroWithADefaultName) {
    Option("Allow_Default_Names", "true");
    // Title g, birth screen, mode f, sex left to fate, the background, an empty name.
    QueueKeyList({"g", "\\S", "f", "*", "\\S", "\\Cm"});
    ASSERT_EQ(RunStartGame(), -1) << console_;
    EXPECT_EQ(QuitCode, 0);
    EXPECT_EQ(PendingKeyCount(), 0u);
    EXPECT_TRUE(ScreenShowing("Which people was your hero born to?").empty()) << "no race menu";
    EXPECT_TRUE(ScreenShowing("Which profession has your hero learned?").empty()) << "no class menu";

    // The range checks stop the test on failure because race and class are used for lookups right
    // below.
    ASSERT_GE(Player.pcr, 0);
    ASSERT_LT(Player.pcr, kRaceCount);
    ASSERT_GE(Player.pcc, 0);
    ASSERT_LT(Player.pcc, kClassCount);
    const std::string result = FormatString("Your hero is a %s %s.", Player.PlayerGender == 1 ? "FEMALE" : "MALE",
                                            CapitalisedRaceName());
    EXPECT_FALSE(ScreenShowing(result).empty()) << result;
    // The default name depends on race and sex, so it has to be looked up with the values drawn in
    // this run.
    EXPECT_STREQ(Player.PlayerName, DefaultNameOf(Player.pcr, Player.PlayerGender));
    EXPECT_TRUE(IsSanitizedName(Player.PlayerName));
    EXPECT_EQ(Player.PlayerHitPoints, MaxHitPoints());
}

// Guards reproducibility: a random draw added, dropped or fed by leftover state between the two
// runs would show up as a differing record.
TEST_F(CreationTest, SameSeedGivesTheSameHero) {
    QueueKeyList({"g", "\\S", "f", "*", "\\S"});
    QueueKeys("Ana\\Cm");
    ASSERT_EQ(RunStartGame(), -1);
    // A full copy, because the second run overwrites the global record.
    const PlayerRecord first = Player;

    // Everything that feeds creation is rewound before the second run. State missed here, such as
    // the item id counter, could change the second hero even with an equal seed.
    ClearPlayerRecord();
    ResetCreationState();
    // The kit of the first hero goes too: item ids and knowledge start again.
    DoneInventory();
    ClearItemMap();
    ResetItemGeneration();
    NextItemId = -1;
    InitializeItemList();
    InitializeInventory();
    ResetRandomIndices();
    // Seeded after the initialisers, in the same order as in SetUp, so both runs enter StartGame
    // with the same random state.
    SeedRandomState(4711);
    QueueKeyList({"g", "\\S", "f", "*", "\\S"});
    QueueKeys("Ana\\Cm");
    ASSERT_EQ(RunStartGame(), -1);
    // The game counter moved on; everything else is the same draw for draw.
    Player.GameNumber = first.GameNumber;
    // Comparing raw bytes covers every field, including ones added later, and padding too. A
    // pointer stored in the record would break the comparison, as its value may change between
    // runs.
    const auto* a = reinterpret_cast<const unsigned char*>(&first);
    const auto* b = reinterpret_cast<const unsigned char*>(&Player);
    // Ends as the index of the first differing byte, or as the size of the record if there is
    // none; the bound is tested first, so neither array is read past its end.
    size_t differs = 0;
    while (differs < sizeof Player && a[differs] == b[differs]) ++differs;
    EXPECT_EQ(differs, sizeof Player) << "the records differ first at byte " << differs;
}

// One run with a set of options. The keys are exactly those the run should read, so a menu that
// fails to be skipped uses up a key meant for a later screen or runs out of them.
struct OptionCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> options;
    std::vector<std::string> keys;
    int race, cls, sex;  // -1: drawn, any value
    // Tells whether the question about fate or free choice should have appeared.
    bool modeAsked;
};

TEST_F(CreationTest, OptionValuesSkipTheirMenus) {
    // The keys show which questions remain. With all four options set, s answers the mode question
    // and the two \S leave the birth and background screens. In the fourth case the mode is
    // answered with f, yet Orc and Thief must still come out, because a Random_PC value other than
    // true takes the choosing path whatever the answer.
    const std::vector<OptionCase> cases = {
        {"all three options, case ignored",
         {{"Race", "high elf"}, {"Class", "WIZARD"}, {"Sex", "Female"}, {"Name", "Elwen"}},
         {"g", "\\S", "s", "\\S"}, kHighElf, kWizard, 1, true},
        {"Random_PC with race and class takes the choosing path without asking",
         {{"Random_PC", "true"}, {"Race", "Dwarf"}, {"Class", "Priest"}, {"Sex", "female"}, {"Name", "Borin"}},
         {"g", "\\S", "\\S"}, kDwarf, kPriest, 1, false},
        {"Random_PC without a class draws both, whatever Race says",
         {{"Random_PC", "true"}, {"Race", "Dwarf"}, {"Sex", "male"}, {"Name", "Borin"}},
         {"g", "\\S", "\\S"}, -1, -1, 0, false},
        {"Random_PC other than true always takes the choosing path",
         {{"Random_PC", "no"}, {"Race", "Orc"}, {"Class", "Thief"}, {"Sex", "male"}, {"Name", "Grub"}},
         {"g", "\\S", "f", "\\S"}, kOrc, kThief, 0, true},
        {"the fate path keeps an option class",
         {{"Class", "Monk"}, {"Sex", "female"}, {"Name", "Ila"}},
         {"g", "\\S", "f", "\\S"}, -1, kMonk, 1, true},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the earlier options matters: the third case must not see the Class that the
        // second one set.
        DoneConfiguration();
        for (const auto& [id, value] : c.options) Option(id, value);
        ClearPlayerRecord();
        ResetCreationState();
        // Snapshots have to start afresh with each case too: the second case expects no mode
        // question although the first has just shown it.
        ClearKeyQueue();
        QueueKeyList(c.keys);
        ASSERT_EQ(RunStartGame(), -1) << console_;
        EXPECT_EQ(QuitCode, 0);
        EXPECT_EQ(PendingKeyCount(), 0u);
        // A drawn race or class is marked -1 and not compared, as its value depends on the random
        // state left by the cases before.
        if (c.race >= 0) {
            EXPECT_EQ(Player.pcr, c.race);
        }
        if (c.cls >= 0) {
            EXPECT_EQ(Player.pcc, c.cls);
        }
        EXPECT_EQ(Player.PlayerGender, c.sex);
        // Both sides are negated: an empty result has to coincide with a question that was not
        // asked.
        EXPECT_EQ(ScreenShowing("How shall your hero come into the world?").empty(), !c.modeAsked);
        // All cases set Sex, and race and class come from an option or from fate, so none of the
        // three menus may appear.
        EXPECT_TRUE(ScreenShowing("Is your hero a man or a woman?").empty());
        EXPECT_TRUE(ScreenShowing("Which people was your hero born to?").empty());
        EXPECT_TRUE(ScreenShowing("Which profession has your hero learned?").empty());
    }
}

TEST_F(CreationTest, InvalidOptionValuesAreFatalAndNameTheOption) {
    struct Case {
        const char* id;
        const char* value;
        const char* message;
    };
    // "Elf" ends the valid name "High Elf" but is refused, so a value has to match a whole name,
    // though case does not matter.
    const Case cases[] = {
        {"Sex", "other", "Invalid value for 'Sex': 'other'"},
        {"Race", "Elf", "Invalid value for 'Race': 'Elf'."},
        {"Class", "Sorcerer", "Invalid value for 'Class': 'Sorcerer'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The fatal end of the previous case may have closed the screen, and the next run needs
        // one to draw on.
        if (!IsScreenActive()) test::OpenVirtualScreen(25, 80);
        SetConsoleOutput(&console_);
        // Emptied so that a message printed by the previous case cannot satisfy this one.
        console_.clear();
        ResetFatalState();
        DoneConfiguration();
        // Three valid values go in first and the bad one then replaces its own, so exactly one
        // option is wrong and the message must name that one.
        Option("Sex", "male");
        Option("Race", "Human");
        Option("Class", "Fighter");
        Option(c.id, c.value);
        ClearKeyQueue();
        // Mode s leads to the path on which sex, race and class are all taken from their options.
        QueueKeyList({"g", "\\S", "s"});
        EXPECT_EQ(RunStartGame(), 1);
        EXPECT_TRUE(Has(console_, c.message)) << console_;
    }
}

// A value drawn by fate is not seen in the menu that drew it, so the next menu has to tell it. The
// keys end at the class menu; the read that finds the queue empty still takes a snapshot, which is
// how that menu can be searched.
TEST_F(CreationTest, SexAndRaceLeftToFateAreToldInTheNextMenus) {
    // Sex and race drawn, then the class menu.
    QueueKeyList({"g", "\\S", "s", "*", "*"});
    EXPECT_EQ(RunStartGame(), VirtualKeysExhaustedStatus);
    // The wording follows the record, so the test holds whichever sex the seed gives.
    const std::string word = Player.PlayerGender == 1 ? "a woman" : "a man";
    EXPECT_TRUE(Has(ScreenShowing("Which people was your hero born to?"), "Fate has made you " + word + "."));
    EXPECT_EQ(RaceChosenAtRandom, 1);
    const std::string phrase =
        FormatString("You are a %s %s.", Player.PlayerGender == 1 ? "female" : "male", RaceAdjectiveOf(Player.pcr));
    EXPECT_TRUE(Has(ScreenShowing("Which profession has your hero learned?"), phrase)) << phrase;
}

// The name step: every way a name comes in is cleaned, an empty name is asked
// again unless default names are allowed, and a keyboard that never gives a
// name does not keep the prompt open for ever.
TEST_F(CreationTest, NamesAreCleanedAndEmptyNamesAskedAgain) {
    // One way of giving a name: an option, typed lines or both. The last field tells whether the
    // remark about an empty name must appear.
    struct Case {
        const char* name;
        const char* option;
        bool defaults;
        std::vector<std::string> lines;
        const char* expected;
        bool remarked;
    };
    // Bad characters turn into blanks and the ends are trimmed: "../x/.y" keeps the two blanks
    // between x and y and gives "X  y". The first 13 characters of "../../etc/passwd" are
    // "../../etc/pas", hence "Etc pas". An option that cleans to nothing counts as no name, so the
    // prompt still comes and its empty line brings the default.
    const Case cases[] = {
        {"typed name", nullptr, false, {"gimli"}, "Gimli", false},
        {"typed path", nullptr, false, {"../x/.y"}, "X  y", false},
        {"option path, cut to 13 before cleaning", "../../etc/passwd", false, {}, "Etc pas", false},
        {"option that cleans to nothing", "....", true, {""}, "Durgan", false},
        {"empty, then a name", nullptr, false, {"", "Bard"}, "Bard", true},
        {"only bad characters, then a name", nullptr, false, {"./%", "Kel"}, "Kel", true},
        {"empty with default names", nullptr, true, {""}, "Durgan", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DoneConfiguration();
        if (c.option) Option("Name", c.option);
        if (c.defaults) Option("Allow_Default_Names", "true");
        ClearKeyQueue();
        for (const std::string& line : c.lines) QueueKeys(line + "\\Cm");
        // Race and sex select the default name, here Durgan for a male dwarf. They are set by hand
        // because EnterName is called without the screens before it.
        Player.pcr = kDwarf;
        Player.PlayerGender = 0;
        EnterName(NameEntry::NewHero);
        EXPECT_STREQ(Player.PlayerName, c.expected);
        EXPECT_TRUE(IsSanitizedName(Player.PlayerName));
        // Checked apart from IsSanitizedName, so a fault in that function cannot hide a path or
        // format character in the name.
        EXPECT_EQ(std::strpbrk(Player.PlayerName, "./\\%") == nullptr, true);
        EXPECT_EQ(!ScreenShowing("Every hero needs a name.").empty(), c.remarked);
        EXPECT_EQ(PendingKeyCount(), 0u);
    }

    // Without options there is neither a ready name nor a default, and the queue is empty.
    // EnterName must leave by ProgramExit with status 1.
    DoneConfiguration();
    ClearKeyQueue();
    try {
        EnterName(NameEntry::NewHero);
        // Reached only if EnterName returns normally, which would mean a nameless hero was
        // accepted.
        ADD_FAILURE() << "an endless run of empty names must end";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
}

// The background steps over many seeds: the exclusions hold, a Paladin never
// serves a cruel master, and a Barbarian keeps to his own two-event tables.
TEST_F(CreationTest, BackgroundEventsKeepTheirExclusions) {
    // The Fighter stands for the classes without a rule of their own, beside the two that have
    // one.
    for (int cls : {kPaladin, kBarbarian, kFighter}) {
        for (int seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE(testing::Message() << "class " << cls << " seed " << seed);
            ClearPlayerRecord();
            ResetCreationState();
            // The background steps are called without StartGame, so the fields that the menus
            // would fill are set by hand.
            Player.pcr = kHuman;
            Player.pcc = cls;
            Player.pcl = 1;
            Player.HitPointDivisor = 1;
            SeedRandomState(seed);
            // The screen is searched below, so the story of the previous seed must be gone.
            ClearScreen();
            // The steps run in the order of the story, because later events depend on earlier
            // ones: the second is limited by the first, and the last by the second.
            RollAppearance();
            TellChildhood();
            TellYouth();
            TellProfessionChoice();
            const int32_t* e = Player.BackgroundChoices;
            const int limit = cls == kBarbarian ? 2 : 8;
            for (int step = 0; step < 4; ++step) ASSERT_TRUE(e[step] >= 0 && e[step] < limit) << step;
            // The pairs are indices into the eight-event tables. A Barbarian's two-event tables
            // hold other events, so a first and second choice of 0 and 0 is legal there.
            if (cls != kBarbarian) {
                EXPECT_FALSE(e[0] == 0 && (e[1] == 0 || e[1] == 3));
                EXPECT_FALSE(e[0] == 1 && e[1] == 3);
                EXPECT_FALSE(e[1] == 3 && e[3] == 5);
            }
            EXPECT_FALSE(cls == kPaladin && e[3] == 3);
            const std::string screen = VirtualScreenText();
            // The sentence belongs to event 0 of the last step, so it must appear with that event
            // and be absent otherwise, and a Barbarian never gets it.
            EXPECT_EQ(Has(screen, "In the end you decided to become"), cls != kBarbarian && e[3] == 0);
            // Events may change attributes, but whatever the combination none may end below 1.
            for (int i = 0; i < kAttributeCount; ++i) EXPECT_GE(Player.CurrentAttributes[i], 1);
        }
    }
}

// Calls InitializePlayerState on a record filled by hand and checks the state it sets up: starting
// values, alignment, piety and counters.
TEST_F(CreationTest, NewCharacterDefaults) {
    struct Case {
        int race, cls, sex;
        int alignment;
        // Index of the one piety entry that starts at 200; the other two stay 0.
        int band;
    };
    // Race and class both shape the alignment: a Necromancer starts at 500 as a High Elf but at
    // -1500 as a Human. In these cases -2000 and -1500 give band 0, 0 and 500 give band 1, and
    // 2000 gives band 2.
    const Case cases[] = {
        {kTroll, kFighter, 0, -2000, 0},       {kHighElf, kNecromancer, 1, 500, 1},
        {kOrc, kDruid, 0, 0, 1},               {kHuman, kNecromancer, 0, -1500, 0},
        {kHurthling, kHealer, 1, 2000, 2},     {kGnome, kMerchant, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "race " << c.race << " class " << c.cls);
        ClearPlayerRecord();
        Player.pcr = c.race;
        Player.pcc = c.cls;
        Player.PlayerGender = c.sex;
        Player.pcl = 1;
        Player.HitPointDivisor = 1;
        Player.BaseAge = 30;  // an adult of every race but the long-lived ones
        Player.MaximumAge = 3000;
        for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = 16;
        // Set below the legal minimum on purpose; the initialisation has to lift it to at least 1.
        Player.CurrentAttributes[kAppearance] = 0;
        // This timer and the spare byte below are planted leftovers that the initialisation must
        // wipe.
        Player.ConditionTimers[kTimerBlind] = 5;
        Player.SpareBlock[7] = 'x';
        InitializePlayerState();
        EXPECT_EQ(Player.pcms, c.alignment);
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(Player.Piety[b], b == c.band ? 200 : 0);
            EXPECT_EQ(Player.PietyFloors[b], Player.Piety[b]);
        }
        EXPECT_GE(Player.CurrentAttributes[kAppearance], 1);
        EXPECT_EQ(Player.ConditionTimers[kTimerBlind], 0);
        EXPECT_EQ(Player.SpareBlock[7], 0);
        EXPECT_EQ(Player.mdl, 4);
        EXPECT_EQ(Player.sdl, 1);
        // These fields must be set explicitly to -1, as merely zeroing the record would leave 0 in
        // them.
        EXPECT_EQ(Player.ElderQuest, -1);
        EXPECT_EQ(Player.pcil, -1);
        EXPECT_EQ(Player.pcmil, -1);
        EXPECT_EQ(Player.FurtherFlags[kTickCounterIndex], -1);
        EXPECT_EQ(Player.TacticSetting, 3);
        EXPECT_EQ(Player.BaseSpeed, 100);
        EXPECT_EQ(Player.HealsLeft, 7);
        EXPECT_EQ(Player.AutoPickupOn, 1);
        EXPECT_EQ(Player.PietyReserve, 300);
        // A rolled value, checked by its limits: 5 to 14 inclusive. The training countdown below
        // runs from 1000 to 1999.
        EXPECT_GE(Player.pcdv, 5);
        EXPECT_LE(Player.pcdv, 14);
        EXPECT_GE(Player.AttributeTrainingCountdown, 1000);
        EXPECT_LT(Player.AttributeTrainingCountdown, 2000);
        // A merchant draws one of the item kinds 15 to 18 and is told so. He comes last in the
        // list, so the sentence cannot be a leftover from an earlier case.
        if (c.cls == kMerchant) {
            EXPECT_TRUE(Player.ItemSpecialisation >= 15 && Player.ItemSpecialisation <= 18);
            EXPECT_TRUE(Has(VirtualScreenText(), "As a merchant you have made"));
        } else {
            EXPECT_EQ(Player.ItemSpecialisation, -1);
        }
    }
    // A Healer regains hit points twice as often: (50 - To/8) / 2 for a Hurthling.
    ClearPlayerRecord();
    Player.pcr = kHurthling;
    Player.pcc = kHealer;
    Player.PlayerGender = 0;
    Player.BaseAge = 40;
    Player.MaximumAge = 100;
    for (int i = 0; i < kAttributeCount; ++i) Player.CurrentAttributes[i] = 16;
    InitializePlayerState();
    // With Toughness 16 this is (50 - 2) / 2 = 24. The integer division makes 17 / 8 equal 2 as
    // well, so the later age effect does not matter here.
    EXPECT_EQ(Player.HitPointRegenInterval, (50 - 16 / 8) / 2);
    EXPECT_EQ(Player.PowerRegenInterval, 60 - 16 / 8);
    // Power points: Mana / 2 + Willpower / 4 for a Healer, as both current and bonus.
    EXPECT_EQ(Player.PlayerPowerPoints, EffectiveAttribute(kMana) / 2 + EffectiveAttribute(kWillpower) / 4);
    EXPECT_EQ(Player.MaxPowerPointsBonus, Player.PlayerPowerPoints);
    // Satiation reads Toughness before the adult's age effects add to it.
    EXPECT_EQ(Player.pcst, 1000 + 8 * 16);
    EXPECT_EQ(EffectiveAttribute(kToughness), 17);
}

}  // namespace
}  // namespace varn
