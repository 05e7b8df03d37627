// The tests mirror the source: every folder of src/ that holds C++ has its
// folder under tests/, and a test named for a source file lies in the mirror
// of that file's folder, so a reader finds a module's tests where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kRoot = JEX_SOURCE_DIR;

bool IsCpp(const fs::path& p) { return p.extension() == ".cpp" || p.extension() == ".h"; }

TEST(TestLayout, EveryFolderOfTheSourceHasItsMirrorUnderTests) {
    std::set<std::string> folders;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "src")) {
        if (e.is_regular_file() && IsCpp(e.path()))
            folders.insert(fs::relative(e.path().parent_path(), kRoot / "src").generic_string());
    }
    ASSERT_FALSE(folders.empty());
    for (const std::string& folder : folders) {
        EXPECT_TRUE(fs::is_directory(kRoot / "tests" / folder)) << "src/" << folder << " has no tests/" << folder;
    }
}

TEST(TestLayout, ATestNamedForASourceFileLiesInTheMirrorOfItsFolder) {
    std::map<std::string, std::set<std::string>> foldersOf;  // source file stem -> its folders
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "src")) {
        if (!e.is_regular_file() || !IsCpp(e.path())) continue;
        foldersOf[e.path().stem().string()].insert(
            fs::relative(e.path().parent_path(), kRoot / "src").generic_string());
    }
    const std::string suffix = "_test";
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "tests")) {
        std::string stem = e.path().stem().string();
        if (!e.is_regular_file() || e.path().extension() != ".cpp" || stem.size() <= suffix.size() ||
            stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        auto it = foldersOf.find(stem.substr(0, stem.size() - suffix.size()));
        if (it == foldersOf.end()) continue;  // a test of behaviour, not of one file
        std::string folder = fs::relative(e.path().parent_path(), kRoot / "tests").generic_string();
        EXPECT_TRUE(it->second.count(folder))
            << "tests/" << folder << "/" << e.path().filename().string() << " tests src/" << *it->second.begin()
            << "/" << it->first << " and belongs in tests/" << *it->second.begin() << "/";
    }
}

}  // namespace
