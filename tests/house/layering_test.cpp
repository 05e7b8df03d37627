// Every dependency of src/ points down: the table of src/README.md says which
// folders each folder may use, and this test holds every #include to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/layering.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error, so the callers also check how
// much they found.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kRoot = JEX_SOURCE_DIR;

}  // namespace

TEST(Layering, TheTableNamesEveryFolderOfTheSource) {
    LayerTable table = ParseLayerTable(ReadText(kRoot / "src" / "README.md"));
    // Stops here if the table was not read, as otherwise every source file would be reported as
    // lacking a folder.
    ASSERT_GT(table.size(), 10u);
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        // The generic form has forward slashes on every platform, which is how the table writes
        // its folders.
        std::string rel = fs::relative(entry.path(), kRoot / "src").generic_string();
        EXPECT_FALSE(FolderOf(table, rel).empty()) << rel << " lies in a folder the table of src/README.md lacks";
    }
}

TEST(Layering, EveryIncludeOfTheSourceIsOneTheTableAllows) {
    LayerTable table = ParseLayerTable(ReadText(kRoot / "src" / "README.md"));
    // Faults are gathered over the whole walk and reported at the end, so one run names every
    // forbidden include.
    std::vector<std::string> faults;
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
        if (!entry.is_regular_file()) continue;
        auto ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        std::string rel = fs::relative(entry.path(), kRoot / "src").generic_string();
        for (const std::string& fault : ForbiddenIncludes(table, rel, ReadText(entry.path())))
            faults.push_back(fault);
        ++checked;
    }
    // A walk that found no files would find no faults either; this keeps the test from passing on
    // nothing.
    EXPECT_GT(checked, 50);
    for (const std::string& f : faults) ADD_FAILURE() << f;
}

// The checker itself, on a small table: an upward include and an include of a
// sibling it may not use are named with the file; a same-folder include, a
// system header and a folder the table allows pass.
TEST(Layering, NamesTheFileAndTheIncludeThatGoUpward) {
    // The heading and the dashed line are not folders, so seven lines give five entries. One
    // folder lies inside another here, to test how nested rows are told apart.
    const std::string readme =
        "| folder | what it is | may use |\n"
        "|---|---|---|\n"
        "| `shell/` | top | everything |\n"
        "| `play/` | middle | `world/`, `platform/` |\n"
        "| `world/` | low | `platform/` |\n"
        "| `platform/` | bottom | `util/` |\n"
        "| `platform/host/` | helpers | `platform/` |\n";
    LayerTable table = ParseLayerTable(readme);
    ASSERT_EQ(table.size(), 5u);
    // Both `platform` and `platform/host` are prefixes of this path, and the deeper row must win.
    // A path that no row covers gives an empty string.
    EXPECT_EQ(FolderOf(table, "platform/host/x.cpp"), "platform/host");
    EXPECT_EQ(FolderOf(table, "platform/files.cpp"), "platform");
    EXPECT_EQ(FolderOf(table, "nowhere/files.cpp"), "");

    // Rights are neither inherited nor passed on. play/ may use platform/, yet platform/host/ and
    // util/ are each a fault for it, though platform/ itself may use util/. A nested folder may
    // use its parent when its row says so, but the parent may not use the nested one; "everything"
    // covers nested folders too.
    struct Case {
        const char* File;
        const char* Text;
        size_t Faults;
    } cases[] = {
        {"world/map.cpp", "#include \"world/map.h\"\n#include <vector>\n#include \"platform/files.h\"\n", 0},
        {"world/map.cpp", "#include \"play/hero.h\"\n", 1},
        {"world/map.h", "  #  include \"shell/main.h\"  // why not\n", 1},
        {"play/hero.cpp", "#include \"platform/host/options.h\"\n#include \"util/png.h\"\n", 2},
        {"shell/main.cpp", "#include \"play/hero.h\"\n#include \"platform/host/options.h\"\n", 0},
        {"platform/host/a.cpp", "#include \"platform/machine.h\"\n", 0},
        {"platform/files.cpp", "#include \"platform/host/a.h\"\n", 1},
    };
    for (const Case& c : cases) {
        auto faults = ForbiddenIncludes(table, c.File, c.Text);
        EXPECT_EQ(faults.size(), c.Faults) << c.File << ": " << c.Text;
    }
    // The allowed include on the first line shows that the number in the message is the line of
    // the fault, 2, and not a count of faults.
    auto faults = ForbiddenIncludes(table, "world/map.cpp", "#include \"world/a.h\"\n#include \"play/hero.h\"\n");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "world/map.cpp:2 includes \"play/hero.h\", but world/ may not use play/");
}
