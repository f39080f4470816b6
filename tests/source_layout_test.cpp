// The include rule of the source folders: core/ is the ground floor and
// includes only core/; shell/ is the top floor and no other folder includes
// it. The rule is checked on the sources themselves, so that a new include
// that breaks it fails the tests instead of slowly tangling the folders.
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

// Why the file (a path below src/) may not include the header, or "" when it may.
std::string LayerViolation(const std::string& file, const std::string& included) {
    const std::string from = FolderOf(file);
    const std::string to = FolderOf(included);
    if (from == "core" && to != "core") return "core/ includes only core/";
    if (to == "shell" && from != "shell" && file != "main.cpp") return "only shell/ and main.cpp include shell/";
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
