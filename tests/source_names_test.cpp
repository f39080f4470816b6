// Rules compare against the names their owners give to level types and
// corruptions, never against bare numbers. The sources are searched for the
// forms that slipped in before, so that a new one fails the tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace varn {
namespace {

namespace fs = std::filesystem;

// A level type or a corruption written as a number.
const std::regex& BareNumberRule() {
    static const std::regex rule(R"re(CurrentLevelType\(\) *[!=]= *-?[0-9]|HasCorruption\( *[0-9])re");
    return rule;
}

TEST(SourceNamesTest, ThePatternTellsNumbersFromNames) {
    struct Case {
        const char* line;
        bool bare;
    };
    const Case cases[] = {
        {"if (CurrentLevelType() == 79 && Random(10) == 0)", true},
        {"return CurrentLevelType() != 24;", true},
        {"if (CurrentLevelType()==-1) PopulateLevel(d);", true},
        {"if (HasCorruption(18) || HasCorruption(19))", true},
        {"if (HasCorruption( 9)) w /= 2;", true},
        {"if (CurrentLevelType() == kLevelTypeKharvosPalace)", false},
        {"if (HasCorruption(kCorruptionVeryThin)) w /= 2;", false},
        {"const int type = CurrentLevelType();", false},
    };
    for (const Case& c : cases) EXPECT_EQ(std::regex_search(c.line, BareNumberRule()), c.bare) << c.line;
}

TEST(SourceNamesTest, NoRuleComparesALevelTypeOrACorruptionWithANumber) {
    const fs::path root = fs::path(VARN_SOURCE_DIR) / "src";
    int files = 0;
    std::string found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string extension = entry.path().extension().string();
        if (extension != ".h" && extension != ".cpp") continue;
        ++files;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, BareNumberRule()))
                found += "  " + entry.path().lexically_relative(root).generic_string() + ":" +
                         std::to_string(number) + ": " + line + "\n";
    }
    ASSERT_GT(files, 100) << "the sources were not found under " << VARN_SOURCE_DIR;
    EXPECT_TRUE(found.empty()) << "numbers where a name belongs:\n" << found;
}

}  // namespace
}  // namespace varn
