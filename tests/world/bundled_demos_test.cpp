// Every demo under assets/demos/ (EPISODE/LEVEL.txt for the level
// EPISODE/LEVEL.map) played headless from the game folder: at its "done"
// tick the state shows the level done. A demo that no longer finishes its
// level fails naming the level, the done tick and the last good point of the
// run, and leaves its states in build/demo-failures/EPISODE/LEVEL/. The last
// good point is the last of the demo's "track" points (the hero's place as
// recorded) that the run still matched; a demo written by hand, without
// them, gives the last state before the first life lost, or else where the
// hero last moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/input_script.h"
#include "shell/demo_header.h"
#include "support/game_run.h"

namespace fs = std::filesystem;

using namespace jex::hosts::common;
using namespace jex::shell;

namespace {

// A state every so many ticks shows where a failing run went off.
constexpr uint64_t kStateStep = 25;

struct BundledDemo {
    fs::path File;
    std::string Level;  // "EPISODE/LEVEL.map"
};

std::vector<BundledDemo> FindDemos() {
    std::vector<BundledDemo> demos;
    fs::path root = fs::path(JEX_SOURCE_DIR) / "assets" / "demos";
    if (!fs::is_directory(root)) return demos;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
        fs::path relative = fs::relative(entry.path(), root);
        demos.push_back({entry.path(), relative.replace_extension(".map").generic_string()});
    }
    std::sort(demos.begin(), demos.end(),
              [](const BundledDemo& a, const BundledDemo& b) { return a.Level < b.Level; });
    return demos;
}

struct Point {
    uint64_t Tick = 0;
    nlohmann::json State;
    std::string File;  // the --state file it was read from
};

std::string Where(const Point& p) {
    std::ostringstream out;
    out << "tick " << p.Tick << " (hero at " << p.State["HeroX"] << "," << p.State["HeroY"] << ", screen column "
        << p.State["ScreenColumn"] << " of band " << p.State["CurrentBand"] << ", lives " << p.State["Lives"]
        << ", health " << p.State["Health"] << ")";
    return out.str();
}

bool OnTrack(const DemoTrack& t, const nlohmann::json& s) {
    return s["HeroX"] == t.HeroX && s["HeroY"] == t.HeroY && s["ScreenColumn"] == t.ScreenColumn &&
           s["CurrentBand"] == t.Band;
}

// The last track point the run matched, and how the next one differed.
std::string LeftTrack(const std::vector<DemoTrack>& track, const ScratchDir& dir) {
    std::string last = "none (it went its own way before tick " + std::to_string(track.front().Tick) + ")";
    for (const DemoTrack& t : track) {
        std::string name = "t" + std::to_string(t.Tick) + ".json";
        if (!dir.Exists(name)) return "the last good point, the last track point matched: " + last;
        nlohmann::json s = nlohmann::json::parse(dir.Read(name));
        if (!OnTrack(t, s)) {
            std::ostringstream out;
            out << "the last good point, the last track point matched: " << last << "; at tick " << t.Tick
                << " the recorded run had the hero at " << t.HeroX << "," << t.HeroY << " on screen column "
                << t.ScreenColumn << " of band " << t.Band << ", this one " << Where({t.Tick, s});
            return out.str();
        }
        last = "tick " + std::to_string(t.Tick) + " (its state " + name + ")";
    }
    return "the last good point, the last track point matched: " + last + " (the last one)";
}

// Where a run that missed the end went off: the last state before the first
// life lost, or else before the hero stopped moving for good.
std::string LastGoodPoint(const std::vector<Point>& points) {
    if (points.empty()) return "no state was written";
    std::size_t good = points.size() - 1;
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].State["Lives"] < points[0].State["Lives"]) {
            good = i - 1;
            return "the last good point, before the first life lost: " + Where(points[good]) + " (its state " +
                   points[good].File + ")";
        }
    }
    auto at = [&](std::size_t i) { return std::make_pair(points[i].State["HeroX"], points[i].State["HeroY"]); };
    while (good > 0 && at(good - 1) == at(good)) --good;
    return "the last good point, where the hero last moved: " + Where(points[good]) + " (its state " +
           points[good].File + ")";
}

TEST(BundledDemos, EveryDemoFinishesItsLevelAtItsDoneTick) {
    std::vector<BundledDemo> demos = FindDemos();
    uint64_t totalTicks = 0;
    for (const BundledDemo& demo : demos) {
        SCOPED_TRACE(demo.File.string());
        ScratchDir dir;
        std::ifstream in(demo.File, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        DemoHeader header;
        try {
            InputScript script = InputScript::Parse(text, demo.File.string());
            header = ReadDemoHeader(script.Header(), demo.File.string());
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(header.Level, demo.Level) << "the demo of " << demo.Level << " names another level";
        if (!header.Done) {
            ADD_FAILURE() << demo.Level << ": the demo has no 'done' tick";
            continue;
        }
        ASSERT_TRUE(dir.Exists(demo.Level)) << demo.Level << " is not in the game folder";
        const uint64_t done = *header.Done;
        totalTicks += done;
        std::vector<std::string> args = {"--headless", "--play", demo.File.string(), "--state",
                                         std::to_string(done) + ":done.json"};
        for (uint64_t t = kStateStep; t < done; t += kStateStep) {
            args.push_back("--state");
            args.push_back(std::to_string(t) + ":s" + std::to_string(t) + ".json");
        }
        for (const DemoTrack& t : header.Tracks) {
            args.push_back("--state");
            args.push_back(std::to_string(t.Tick) + ":t" + std::to_string(t.Tick) + ".json");
        }
        RunResult r = RunGame(dir, args);
        ASSERT_EQ(r.ExitCode, 0) << demo.Level << ": the game failed\n" << r.Output;

        std::vector<Point> points;
        for (uint64_t t = kStateStep; t < done; t += kStateStep) {
            std::string name = "s" + std::to_string(t) + ".json";
            if (dir.Exists(name)) points.push_back({t, nlohmann::json::parse(dir.Read(name)), name});
        }
        bool finished = false;
        if (dir.Exists("done.json")) {
            points.push_back({done, nlohmann::json::parse(dir.Read("done.json")), "done.json"});
            finished = points.back().State["LevelDone"].get<bool>();
        }
        if (finished) continue;
        // Keep the states for whoever looks into it.
        fs::path kept = fs::path(JEX_GAME_DIR).parent_path() / "demo-failures" / demo.Level;
        kept.replace_extension();
        fs::remove_all(kept);
        fs::create_directories(kept);
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            if (entry.path().extension() == ".json") fs::copy(entry.path(), kept / entry.path().filename());
        }
        ADD_FAILURE() << demo.Level << ": the demo no longer finishes the level: at its done tick " << done
                      << " the level is not done; "
                      << (header.Tracks.empty() ? LastGoodPoint(points) : LeftTrack(header.Tracks, dir))
                      << ". The states are in " << kept.string();
    }
    std::printf("played %zu demos, %llu ticks in all\n", demos.size(),
                static_cast<unsigned long long>(totalTicks));
    // Said, not failed: levels come before their demos.
    std::string without;
    for (const auto& entry : fs::recursive_directory_iterator(JEX_GAME_DIR)) {
        if (entry.path().extension() != ".map") continue;
        std::string level = fs::relative(entry.path(), JEX_GAME_DIR).generic_string();
        bool covered =
            std::any_of(demos.begin(), demos.end(), [&](const BundledDemo& d) { return d.Level == level; });
        if (!covered) without += " " + level;
    }
    if (!without.empty()) std::printf("levels without a demo:%s\n", without.c_str());
}

}  // namespace
