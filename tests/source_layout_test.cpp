// The include rule of the source folders: core/ is the ground floor and
// includes only core/; shell/ is the top floor and no other folder includes
// it. In between, the headers of the world's state (maps, records, lists,
// type tables) are a floor of their own: they include only core/ and each
// other, so that any rule may include them without pulling in other rules.
// The rule is checked on the sources themselves, so that a new include that
// breaks it fails the tests instead of slowly tangling the folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace varn {
namespace {

namespace fs = std::filesystem;

// The folder of a path below src/ ("core/print.h" -> "core"); "" for a file
// directly in src/ (main.cpp) or for an include without a folder.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The state headers of the middle folders. world/ has none: its state lives
// in the player record.
constexpr const char* kStateHeaders[] = {
    "dungeon/level_map.h",   "dungeon/level_table.h", "dungeon/level_profiles.h", "dungeon/square_marks.h",
    "items/item_types.h",    "items/items.h",         "items/item_lists.h",       "items/inventory.h",
    "monsters/monster_types.h", "monsters/monsters.h", "monsters/monster_list.h",
    "player/player.h",       "player/skills.h",       "player/weapon_skills.h",   "player/corruptions.h",
    "player/class_rules.h",
    "magic/spells.h",
};

bool IsStateHeader(const std::string& path) {
    for (const char* header : kStateHeaders)
        if (path == header) return true;
    return false;
}

// Why the file (a path below src/) may not include the header, or "" when it may.
std::string LayerViolation(const std::string& file, const std::string& included) {
    const std::string from = FolderOf(file);
    const std::string to = FolderOf(included);
    if (from == "core" && to != "core") return "core/ includes only core/";
    if (to == "shell" && from != "shell" && file != "main.cpp") return "only shell/ and main.cpp include shell/";
    if (IsStateHeader(file) && to != "core" && !IsStateHeader(included))
        return "a state header includes only core/ and other state headers";
    return "";
}

TEST(SourceLayoutTest, TheRuleSeesWhichArrowsPointUp) {
    struct Case {
        const char* file;
        const char* included;
        bool allowed;
    };
    const Case cases[] = {
        {"core/print.cpp", "core/curses_layer.h", true},
        {"core/fatal.cpp", "shell/save_file.h", false},
        {"core/helpers.cpp", "dungeon/rooms.h", false},
        {"core/config.cpp", "player/player.h", false},
        {"dungeon/traps.cpp", "core/print.h", true},
        {"dungeon/traps.cpp", "monsters/monsters.h", true},
        {"dungeon/level_map.cpp", "shell/startup.h", false},
        {"player/creation.h", "shell/command_loop.h", false},
        {"data/item_table.cpp", "shell/stairs.h", false},
        {"shell/stairs.cpp", "shell/command_loop.h", true},
        {"shell/stairs.cpp", "world/quests.h", true},
        {"main.cpp", "shell/startup.h", true},
        {"monsters/monsters.h", "core/record_codec.h", true},
        {"monsters/monsters.h", "dungeon/level_table.h", true},
        {"magic/spells.h", "player/player.h", true},
        {"items/inventory.h", "player/conditions.h", false},
        {"player/player.h", "monsters/monster_turn.h", false},
        {"dungeon/level_map.h", "dungeon/visibility.h", false},
        {"dungeon/level_map.cpp", "monsters/monster_list.h", true},  // its source is a rule
        {"player/combat.h", "monsters/monster_turn.h", true},        // a rule header
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayerViolation(c.file, c.included).empty(), c.allowed) << c.file << " -> " << c.included;
}

struct Include {
    std::string file;  // below src/
    std::string included;
};

// The header a line includes in quotes, or "" when it is no such line.
std::string QuotedInclude(const std::string& line) {
    size_t i = line.find_first_not_of(" \t");
    if (i == std::string::npos || line[i] != '#') return "";
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return "";
    i = line.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || line[i] != '"') return "";
    const size_t end = line.find('"', i + 1);
    return end == std::string::npos ? "" : line.substr(i + 1, end - i - 1);
}

std::vector<Include> ProjectIncludes() {
    const fs::path root = fs::path(VARN_SOURCE_DIR) / "src";
    std::vector<Include> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        const std::string file = entry.path().lexically_relative(root).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line)) {
            const std::string included = QuotedInclude(line);
            if (!included.empty()) found.push_back({file, included});
        }
    }
    return found;
}

TEST(SourceLayoutTest, EveryStateHeaderNamedIsInTheSources) {
    const fs::path root = fs::path(VARN_SOURCE_DIR) / "src";
    for (const char* header : kStateHeaders) EXPECT_TRUE(fs::is_regular_file(root / header)) << header;
}

TEST(SourceLayoutTest, EveryIncludeOfTheSourcesKeepsTheRule) {
    const std::vector<Include> includes = ProjectIncludes();
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << VARN_SOURCE_DIR;
    std::string broken;
    for (const Include& i : includes) {
        const std::string why = LayerViolation(i.file, i.included);
        if (!why.empty()) broken += "  " + i.file + " includes " + i.included + " (" + why + ")\n";
    }
    EXPECT_TRUE(broken.empty()) << "includes against the layering rule:\n" << broken;
}

}  // namespace
}  // namespace varn
