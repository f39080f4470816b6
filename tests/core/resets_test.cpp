// The resets of the game's state: each component registers one, they run in
// stages (monsters before the floor they drop things on, the game before the
// program's own set-up), and together they take away whatever a test left in
// the globals, so that the tests pass in any order in one process. The sources
// are searched for a global declared in a header whose source registers no
// reset, so that a new one cannot be forgotten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/checksum_io.h"
#include "core/config.h"
#include "core/fatal.h"
#include "core/logging.h"
#include "core/message_history.h"
#include "core/resets.h"
#include "core/status_flags.h"
#include "dungeon/level_builder.h"
#include "dungeon/level_map.h"
#include "dungeon/traps.h"
#include "dungeon/wilderness_encounters.h"
#include "items/inventory.h"
#include "items/item_lists.h"
#include "items/items.h"
#include "monsters/monster_list.h"
#include "monsters/monster_melee.h"
#include "monsters/monster_names.h"
#include "monsters/monster_perception.h"
#include "monsters/monster_stats.h"
#include "monsters/monsters.h"
#include "player/alignment.h"
#include "player/attributes.h"
#include "player/combat.h"
#include "player/conditions.h"
#include "player/corruptions.h"
#include "player/derived.h"
#include "player/player.h"
#include "player/skills.h"
#include "shell/hero_move.h"
#include "shell/look_help.h"
#include "shell/process_control.h"
#include "shell/startup.h"
#include "dungeon/dungeon_fixture.h"
#include "support/game_world.h"

namespace varn {
namespace {

namespace fs = std::filesystem;

// Checks the resets from two sides. At run time the registered names are compared, and many
// globals are changed, reset through test::ResetGameWorld and looked at again; two searches that
// keep a shuffled order are run twice from the same start. At source level DeclaredGlobals reads
// the headers, GlobalsDefinedBy reads the .cpp files line by line, and the last test joins both by
// name to find the source that owns each global. Both readers are plain regular expressions on
// single lines, so each has a small test fixing the forms it recognises.
TEST(ResetsTest, EachComponentRegistersOnceAndTheStagesRunInOrder) {
    const std::vector<std::string> names = RegisteredResetNames();
    // A set drops duplicates, so the two sizes differ as soon as one name is registered twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name stands twice";
    // The position in the list stands for the moment a reset runs. A missing name is reported and
    // then gets names.size(), a position behind all the others, so the comparison below can still
    // go on.
    const auto place = [&](const char* name) {
        const auto it = std::find(names.begin(), names.end(), name);
        EXPECT_NE(it, names.end()) << name << " is not registered";
        return it - names.begin();
    };
    // A monster that goes may still drop what it carries; the level is
    // emptied once nothing stands or lies on it; the program's own set-up goes
    // last.
    const char* const order[] = {"monster list", "floor items", "player record", "level map", "command loop",
                                 "configuration", "random numbers"};
    // Comparing neighbours is enough, because the order carries over: seven names need six
    // comparisons. The condition i + 1 < size keeps order[i + 1] inside the array.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_LT(place(order[i]), place(order[i + 1])) << order[i] << " runs before " << order[i + 1];
}

// What a test may leave in the globals, and whether it is gone again.
struct Leftover {
    // Begins both failure messages, so it reads as a subject: "a full message history is still
    // there".
    const char* what;
    std::function<void()> leave;
    // Has to be false right after leave() and true after the reset, so it compares with the value
    // a new program starts with, which is not zero for all of them: StealthCheckActive is 1 and
    // NextItemId is -1.
    std::function<bool()> gone;
};

using ResetGameWorldTest = test::DungeonTest;

// All the leftovers are put in place before a single reset, so each component's reset has to work
// in a world where the others are changed too. A new global is covered by adding a row.
TEST_F(ResetGameWorldTest, TakesAwayWhatAnEarlierTestLeftBehind) {
    const Leftover leftovers[] = {
        {"a monster on the map",
         [] {
             // The square becomes floor before the monster is put on it. The check asks both the
             // count and the map, since a monster could leave one and stay in the other.
             PlaceTile(3, 3, kTileRoomFloor);
             Monster* m = CreateMonster(0);
             PutMonsterAt(3, 3, &m);
         },
         [] { return MonsterCount() == 0 && MonsterMapAt(3, 3) == nullptr; }},
        {"the blows the hero took this turn", [] { AttacksReceived = 4; }, [] { return AttacksReceived == 0; }},
        {"monsters named plainly", [] { PlainMonsterNamesFlag = 1; }, [] { return PlainMonsterNamesFlag == 0; }},
        {"stealth checks off", [] { StealthCheckActive = 0; }, [] { return StealthCheckActive == 1; }},
        {"a shield's block", [] { ShieldBlocked = 1; }, [] { return ShieldBlocked == 0; }},
        {"a vault being filled", [] { VaultFillingActive = 1; }, [] { return VaultFillingActive == 0; }},
        {"an item on the floor", [] { PlaceItemAt(2, 2, CreateItem(0)); }, [] { return !HasItemsAt(2, 2); }},
        {"an item in the pack", [] { AddItemToBackpack(CreateItem(0)); }, [] { return BackpackIsEmpty(); }},
        {"item ids given out", [] { NextItemId = 40; }, [] { return NextItemId == -1; }},
        {"the hero's name", [] { std::strcpy(Player.PlayerName, "Bo"); },
         [] { return Player.PlayerName[0] == '\0'; }},
        {"a name from the command line", [] { std::strcpy(CommandLineName, "Bo"); },
         [] { return CommandLineName[0] == '\0'; }},
        {"a part of an experience point", [] { ExperienceRemainder = 999; }, [] { return ExperienceRemainder == 0; }},
        {"a learned skill", [] { LearnSkill(kSkillAlertness, 30); }, [] { return SkillSlot(kSkillAlertness) < 0; }},
        {"a shuffled corruption order", [] { std::swap(CorruptionGainOrder[0], CorruptionGainOrder[1]); },
         [] { return CorruptionGainOrder[0] == 0 && CorruptionGainOrder[1] == 1; }},
        {"a companion's blows counted", [] { CompanionAttackCount = 3; }, [] { return CompanionAttackCount == 0; }},
        {"hunger stopped", [] { SetHungerActive(0); }, [] { return HungerActive == 1; }},
        {"the law kept quiet", [] { SetLawMessagesEnabled(0); }, [] { return LawMessagesEnabled == 1; }},
        {"a level being built", [] { BuildingLevel = 1; }, [] { return BuildingLevel == 0; }},
        {"encounters held back", [] { EncountersSuspended = 1; }, [] { return EncountersSuspended == 0; }},
        {"a trap walked into on purpose", [] { DeliberateTrapUse = 1; }, [] { return DeliberateTrapUse == 0; }},
        {"a wall on the map", [] { PlaceTile(4, 4, kTileRoomWall); }, [] { return TileAt(4, 4) == kTileRock; }},
        {"a swap told", [] { SwapAnnounced = 1; }, [] { return SwapAnnounced == 0; }},
        {"a monster to recall", [] { LookRecallMonster = 7; }, [] { return LookRecallMonster == -1; }},
        {"a game running", [] { GameRunning = 1; }, [] { return GameRunning == 0; }},
        {"the process lock", [] { ProcessLockOwned = 1; }, [] { return ProcessLockOwned == 0; }},
        {"a full message history",
         [] {
             // The loop includes the capacity itself, so it stores one line more than the history
             // holds: with room for 10 lines, 11 would be stored. The reset therefore meets a
             // history filled past its limit.
             for (int i = 0; i <= MessageHistoryCapacity(); ++i) StoreMessage(("line " + std::to_string(i)).c_str());
         },
         [] { return MessageHistoryCount() == 0; }},
        {"a line in the text log", [] { LogText("a line"); }, [] { return LogLineCount == 0; }},
        {"an option", [] { SetConfigValue("Name", "Bo", 1); }, [] { return GetConfigValue("Name") == nullptr; }},
        {"a marked status field", [] { StatusHitPointsDirty = 1; }, [] { return StatusHitPointsDirty == 0; }},
        {"a save under way", [] { SaveInProgress = 1; }, [] { return SaveInProgress == 0; }},
        {"a failed checksum", [] { ChecksumFailedOnLoad = 1; }, [] { return ChecksumFailedOnLoad == 0; }},
        {"an error told", [] { std::strcpy(FirstErrorText, "lost"); }, [] { return FirstErrorText[0] == '\0'; }},
    };
    // Without this first check a row whose leave() changed nothing would pass after the reset and
    // prove nothing.
    for (const Leftover& l : leftovers) {
        l.leave();
        EXPECT_FALSE(l.gone()) << l.what << " could not be left behind";
    }
    test::ResetGameWorld();
    for (const Leftover& l : leftovers) EXPECT_TRUE(l.gone()) << l.what << " is still there";
}

// The searches around a square that shuffle their order of directions and
// keep it for the next search: after a reset they choose as in a new program,
// whatever searches ran before.
TEST_F(ResetGameWorldTest, TheSearchesAroundASquareStartFromTheirFirstOrder) {
    // Each search gives its result as one int, so that the same comparison of vectors serves for a
    // direction and for a square.
    const struct {
        const char* search;
        std::function<int()> choose;
    } searches[] = {
        {"passable neighbour",
         [] {
             int x = 0, y = 0, d = 0;
             FindPassableNeighbour(x, y, d);
             return d;
         }},
        {"free square near",
         [] {
             int x = 0, y = 0;
             FindFreeSquareNear(5, 5, x, y);
             // Packs the square into one number that differs for each square of the map, as x
             // stays below kMaxMapWidth.
             return y * kMaxMapWidth + x;
         }},
    };
    for (const auto& s : searches) {
        // Plays one whole run from a reset world. Everything a search could depend on is set up
        // again here, so only an order kept from earlier searches can make two runs differ.
        const auto choices = [&] {
            test::ResetGameWorld(5);
            // Floor from 3 to 7 both ways gives 25 squares, so (5, 5) has floor on all eight
            // sides. With several answers open, the order of directions decides which one is
            // chosen.
            for (int x = 3; x <= 7; ++x)
                for (int y = 3; y <= 7; ++y) PlaceTile(x, y, kTileRoomFloor);
            Player.pcx = Player.pcy = 5;
            std::vector<int> chosen;
            // There is no reset between the eight calls, so each one goes on from the order the
            // previous one left.
            for (int i = 0; i < 8; ++i) chosen.push_back(s.choose());
            return chosen;
        };
        const std::vector<int> fresh = choices();
        // The second run starts after the eight searches of the first, so a shuffled order that
        // outlived the reset would show here.
        EXPECT_EQ(choices(), fresh) << "the " << s.search << " search goes on in the order the last one left";
    }
}

// The globals a header declares: its extern variables that are not constant.
std::vector<std::string> DeclaredGlobals(const std::string& header) {
    // The declaration has to begin in the first column. The part after extern is captured up to
    // the last semicolon, and the lookahead turns away extern "C".
    static const std::regex declaration(R"re(^extern\s+(?!"C")(.*);)re");
    static const std::regex pointerToFunction(R"re(\(\s*\*\s*(\w+)\s*\))re");
    // Tied to the end of the text, so it takes the last word before any array brackets or
    // initialiser: "int32_t Table[kCount]" gives Table.
    static const std::regex lastName(R"re((\w+)\s*(\[[^\]]*\]\s*)*(=.*)?$)re");
    std::vector<std::string> names;
    std::smatch m;
    std::string line;
    std::ifstream in(header);
    while (std::getline(in, line)) {
        // The comment goes before the search, because the greedy capture would otherwise run on to
        // a semicolon inside it. Without a comment find() gives npos and the whole line stays.
        line = line.substr(0, line.find("//"));
        if (!std::regex_search(line, m, declaration)) continue;
        // Copied out of the match, since m is used again for the next search and its parts only
        // point into the string that was searched.
        const std::string body = m[1];
        // The word boundaries keep a name such as constant from being taken for the keyword.
        if (std::regex_search(body, std::regex(R"re(\bconst(expr)?\b)re"))) continue;
        // Has to come before the split at commas, as the parameter list of a function pointer may
        // hold commas of its own.
        if (std::regex_search(body, m, pointerToFunction)) {
            names.push_back(m[1]);
            continue;
        }
        // One declaration may name several variables: "int VaultX, VaultY" is cut into "int
        // VaultX" and " VaultY", and the last word of each part is its name.
        size_t start = 0;
        for (;;) {
            const size_t comma = body.find(',', start);
            const std::string part = body.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            std::smatch n;
            if (std::regex_search(part, n, lastName)) names.push_back(n[1]);
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    return names;
}

// The expected vector also fixes the order, which is that of the lines. The last three lines must
// give nothing: a constant, a C function and a line without extern.
TEST(ResetsTest, TheDeclarationsOfAHeaderAreFound) {
    const fs::path file = fs::temp_directory_path() / "varn_resets_test_header.h";
    {
        // The inner block closes the stream, so the text is on disk before DeclaredGlobals opens
        // the file.
        std::ofstream out(file);
        out << "extern int32_t Plain;  // a comment\n"
               "extern int32_t Table[kCount];\n"
               "extern int VaultX, VaultY;\n"
               "extern void (*Hook)(int waits);\n"
               "extern volatile std::sig_atomic_t Signal;\n"
               "extern const char* const kNames[3];\n"
               "extern \"C\" int CFunction();\n"
               "int32_t& NotAVariable();\n";
    }
    EXPECT_EQ(DeclaredGlobals(file.string()),
              (std::vector<std::string>{"Plain", "Table", "VaultX", "VaultY", "Hook", "Signal"}));
    fs::remove(file);
}

// The globals a line of a source defines at namespace scope (with a few
// numbers and constants among them, which no header declares as globals).
std::set<std::string> GlobalsDefinedBy(const std::string& line) {
    static const std::regex pointerToFunction(R"re(\(\s*\*\s*(\w+)\s*\)\s*\()re");
    // A name needs a blank, star, ampersand or comma before it and =, ;, a comma or { after it,
    // with array brackets allowed between. "int VaultX = 0, VaultY = 0;" gives VaultX, VaultY and
    // also 0.
    static const std::regex definedName(R"re([\s*&,](\w+)\s*(\[[^\]]*\]\s*)*(=|;|,|\{))re");
    std::set<std::string> names;
    // Definitions at namespace scope start in the first column, so an indented line is taken for
    // the inside of a body. The cast is needed because std::isspace is undefined for negative char
    // values.
    if (line.empty() || std::isspace(static_cast<unsigned char>(line[0])) || line.rfind("extern", 0) == 0 ||
        line[0] == '#' || line[0] == '/')
        return names;
    std::smatch m;
    if (std::regex_search(line, m, pointerToFunction)) {
        names.insert(m[1]);
        return names;
    }
    // A bracket before the first sign of a variable opens a function's parameters.
    const size_t paren = line.find('(');
    // In "void SetPlain(int v) { Plain = v; }" the bracket at 13 comes before the { at 21, so
    // nothing is defined. In "ByteGenerator generator = MakeInitialGenerator();" the = comes first
    // and the bracket belongs to the initialiser.
    const size_t variable = line.find_first_of("={;");
    if (paren != std::string::npos && (variable == std::string::npos || paren < variable)) return names;
    for (std::sregex_iterator it(line.begin(), line.end(), definedName), end; it != end; ++it) names.insert((*it)[1]);
    return names;
}

// The lines that must not count are an assignment in a body, a function, a declaration and a
// longer name that merely begins with Plain.
TEST(ResetsTest, ADefinitionIsToldFromAUse) {
    const struct {
        const char* line;
        const char* name;
        bool defines;
    } cases[] = {
        {"int32_t Plain = 0;", "Plain", true},
        {"int VaultX = 0, VaultY = 0;", "VaultY", true},
        {"Monster* Slots[kSlots] = {};", "Slots", true},
        {"ByteGenerator generator = MakeInitialGenerator();", "generator", true},
        {"void (*Hook)(int waits) = nullptr;", "Hook", true},
        {"    Plain = 0;", "Plain", false},
        {"void SetPlain(int v) { Plain = v; }", "Plain", false},
        {"extern int32_t Plain;", "Plain", false},
        {"int32_t PlainOther = 0;", "Plain", false},
    };
    for (const auto& c : cases) EXPECT_EQ(GlobalsDefinedBy(c.line).count(c.name) != 0, c.defines) << c.line;
}

// Sources whose globals need no reset of the game: the terminal is opened and
// closed by the program and by the tests' screen fixture.
const std::set<std::string>& SourcesWithoutReset() {
    // Paths are written relative to src, the form the last test builds with fs::relative before it
    // looks them up.
    static const std::set<std::string> sources = {"core/curses_layer.cpp"};
    return sources;
}

TEST(ResetsTest, EverySourceThatDefinesAGlobalRegistersItsReset) {
    const fs::path root = fs::path(VARN_SOURCE_DIR) / "src";
    std::vector<std::string> headers;
    std::vector<fs::path> sources;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        if (entry.path().extension() == ".h") headers.push_back(entry.path().string());
        if (entry.path().extension() == ".cpp") sources.push_back(entry.path());
    }
    // A directory is walked in no fixed order. Sorting keeps the order of the failures, and the
    // source found first for a name, the same on each run.
    std::sort(headers.begin(), headers.end());
    std::sort(sources.begin(), sources.end());
    // Both vectors run parallel to sources: entry s of each belongs to sources[s].
    std::vector<std::set<std::string>> defined;
    std::vector<bool> registers;
    for (const fs::path& source : sources) {
        std::ifstream in(source);
        std::set<std::string> names;
        bool found = false;
        for (std::string line; std::getline(in, line);) {
            // Once true it stays true for the rest of the source; the registration may stand
            // before or after the globals.
            found = found || line.find("ResetRegistration") != std::string::npos;
            names.merge(GlobalsDefinedBy(line));
        }
        defined.push_back(std::move(names));
        registers.push_back(found);
    }
    size_t globals = 0;
    for (const std::string& header : headers)
        for (const std::string& name : DeclaredGlobals(header)) {
            ++globals;
            size_t s = 0;
            while (s < sources.size() && defined[s].count(name) == 0) ++s;
            // ADD_FAILURE does not leave the test, so the continue is needed: s is one past the
            // end here and must not be used as an index.
            if (s == sources.size()) {
                ADD_FAILURE() << name << " of " << header << " is defined nowhere";
                continue;
            }
            const std::string source = fs::relative(sources[s], root).string();
            EXPECT_TRUE(registers[s] || SourcesWithoutReset().count(source) != 0)
                << name << " (" << source << ") has no reset registered in its source";
        }
    // If the path or the expressions stopped matching, the loops above would find nothing and
    // pass. This lower limit turns that into a failure.
    EXPECT_GT(globals, 100u) << "the headers' globals were not found";
}

}  // namespace
}  // namespace varn
