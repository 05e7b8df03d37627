// Every seed of the fuzz corpus and every kept finding, run through the same
// entries as the fuzz targets in the normal build: a reader must refuse a bad
// file cleanly or read it, never crash or throw anything else, and a sound
// seed must be read. Findings stay here once fixed, so they stay fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <new>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "../../fuzz/fuzz_readers.h"
#include "support/game_run.h"

using namespace jex::platform;

namespace {

namespace fs = std::filesystem;

struct FuzzCase {
    const fuzz::FuzzReader* Reader;
    fs::path File;
    bool Finding;  // from fuzz/findings/ rather than the corpus
};

// Findings that are not fixed yet: file name -> what goes wrong. Their cases
// are skipped until the reader is mended; then the entry goes.
const std::map<std::string, std::string>& UnfixedFindings() {
    static const std::map<std::string, std::string> unfixed = {};
    return unfixed;
}

void PrintTo(const FuzzCase& c, std::ostream* os) { *os << c.Reader->Name << " " << c.File.string(); }

std::vector<FuzzCase> AllCases() {
    std::vector<FuzzCase> cases;
    const fs::path root = fs::path(JEX_SOURCE_DIR) / "fuzz";
    for (const fuzz::FuzzReader& reader : fuzz::kFuzzReaders) {
        for (const char* folder : {"corpus", "findings"}) {
            fs::path dir = root / folder / reader.Name;
            if (!fs::is_directory(dir)) continue;
            std::vector<fs::path> files;
            for (const fs::directory_entry& e : fs::directory_iterator(dir)) {
                if (e.is_regular_file()) files.push_back(e.path());
            }
            std::sort(files.begin(), files.end());
            for (const fs::path& f : files) cases.push_back({&reader, f, std::string(folder) == "findings"});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<FuzzCase>& info) {
    std::string name = std::string(info.param.Finding ? "finding_" : "") + info.param.Reader->Name + "_" +
                       info.param.File.filename().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name + "_" + std::to_string(info.index);
}

class FuzzRegression : public ::testing::TestWithParam<FuzzCase> {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(dir_.Path());
    }
    void TearDown() override {
        fs::current_path(old_);
        SetHost(nullptr);
    }
    ScratchDir dir_{false};
    fs::path old_;
};

TEST_P(FuzzRegression, IsReadOrRefusedCleanly) {
    const FuzzCase& c = GetParam();
    auto unfixed = UnfixedFindings().find(c.File.filename().string());
    if (unfixed != UnfixedFindings().end()) GTEST_SKIP() << unfixed->second;

    std::ifstream in(c.File, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::Outcome outcome = fuzz::Outcome::Refused;
    try {
        outcome = c.Reader->Run(bytes.data(), bytes.size());
    } catch (const fuzz::FuzzInconsistency& e) {
        FAIL() << c.File << ": " << e.What;
    }
    // Sound seeds are the corpus files not named "damaged_...".
    bool sound = !c.Finding && c.File.filename().string().rfind("damaged_", 0) != 0;
    if (sound) {
        EXPECT_EQ(outcome, fuzz::Outcome::Accepted) << c.File << " is a sound file and must be read";
    }
}

INSTANTIATE_TEST_SUITE_P(CorpusAndFindings, FuzzRegression, ::testing::ValuesIn(AllCases()), CaseName);

TEST(FuzzCorpus, HasSeedsForEveryReader) {
    for (const fuzz::FuzzReader& reader : fuzz::kFuzzReaders) {
        fs::path dir = fs::path(JEX_SOURCE_DIR) / "fuzz" / "corpus" / reader.Name;
        ASSERT_TRUE(fs::is_directory(dir)) << dir;
        EXPECT_GE(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << dir;
    }
}

// The entries count only the game's own refusals: anything else would abort
// the game, so it must reach the fuzzer as a finding.
TEST_F(FuzzRegression, AnExceptionTheGameDoesNotCatchIsNotARefusal) {
    EXPECT_EQ(fuzz::Guarded([] { RaiseRuntimeError(kReadFault, "x", "bad"); }), fuzz::Outcome::Refused);
    EXPECT_EQ(fuzz::Guarded([] { throw jex::world::SlotRefused{"save1.dat: bad"}; }), fuzz::Outcome::Refused);
    EXPECT_THROW(fuzz::Guarded([] { throw std::bad_alloc(); }), std::bad_alloc);
    EXPECT_THROW(fuzz::Guarded([] { throw std::out_of_range("x"); }), std::out_of_range);
    // The host's helpers are the exception: the entry point prints their errors.
    EXPECT_EQ(fuzz::Guarded([] { throw std::runtime_error("x"); }, fuzz::Refusals::AnyException),
              fuzz::Outcome::Refused);
}

TEST_F(FuzzRegression, TheSavedGameAndMapEntriesPlayOnAfterLoading) {
    std::ifstream in(fs::path(JEX_SOURCE_DIR) / "fuzz/corpus/saved_game/episode.dat", std::ios::binary);
    std::vector<uint8_t> slot((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fuzz::FramesPlayed = 0;
    EXPECT_EQ(fuzz::RunSavedGame(slot.data(), slot.size()), fuzz::Outcome::Accepted);
    EXPECT_EQ(fuzz::FramesPlayed, fuzz::kFramesAfterLoading);

    std::ifstream level(fs::path(JEX_SOURCE_DIR) / "fuzz/corpus/map_file/level1.map", std::ios::binary);
    std::vector<uint8_t> map((std::istreambuf_iterator<char>(level)), std::istreambuf_iterator<char>());
    fuzz::FramesPlayed = 0;
    EXPECT_EQ(fuzz::RunMapFile(map.data(), map.size()), fuzz::Outcome::Accepted);
    EXPECT_GT(fuzz::FramesPlayed, 0);
}

}  // namespace
