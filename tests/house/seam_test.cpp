// The house rules of the seam: the game logic and the tools must not depend
// on SDL (only the window host may include it), and no header hands a
// namespace to the files that include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

TEST(Seam, OnlyTheWindowHostIncludesSdl) {
    const fs::path root = JEX_SOURCE_DIR;
    const fs::path allowed = root / "src" / "hosts" / "sdl";
    const std::regex include(R"(^\s*#\s*include\s*[<"]SDL)");
    int checked = 0;
    for (const char* top : {"src", "tools"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension().string();
            if (ext != ".cpp" && ext != ".h") continue;
            auto rel = fs::relative(entry.path(), allowed).string();
            if (rel.rfind("..", 0) != 0) continue;  // inside hosts/sdl
            ++checked;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                EXPECT_FALSE(std::regex_search(line, include))
                    << entry.path().string() << ":" << number << " includes SDL";
            }
        }
    }
    EXPECT_GT(checked, 10);
}

// A header never brings a namespace into the files that include it: only
// .cpp files of tools/, tests/, bench/ and fuzz/ say "using namespace".
TEST(Seam, NoHeaderAndNoFileOfTheGameSaysUsingNamespace) {
    const fs::path root = JEX_SOURCE_DIR;
    const std::regex directive(R"(^\s*using\s+namespace\s)");
    int checked = 0;
    for (const char* top : {"src", "tools", "tests", "bench", "fuzz"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            if (!entry.is_regular_file()) continue;
            auto ext = entry.path().extension().string();
            bool header = ext == ".h";
            bool gameSource = ext == ".cpp" && std::string(top) == "src";
            if (!header && !gameSource) continue;
            ++checked;
            std::ifstream in(entry.path());
            std::string line;
            int number = 0;
            while (std::getline(in, line)) {
                ++number;
                EXPECT_FALSE(std::regex_search(line, directive))
                    << fs::relative(entry.path(), root).string() << ":" << number << " says using namespace";
            }
        }
    }
    EXPECT_GT(checked, 100);
}
