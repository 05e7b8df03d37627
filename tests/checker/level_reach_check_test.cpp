// jextool check on what the hero can reach: an end tile out of reach, a
// screen with no way out, a switched tile named through the neighbouring
// screen's side of a shared border column; and no report where a jump, a
// spring, a lift, flying, a blast, a switch or a teleport opens the way.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "support/game_run.h"

namespace {

using Cells = std::map<std::tuple<int, int, int>, char>;  // band, map column, row

// Bands of empty rows over a floor of walls (row 15); the hero starts at
// column 2 of row 14 on screen 1 unless a link says otherwise.
std::string Level(int bands, const Cells& cells, const std::vector<std::string>& links) {
    std::string s = "bands " + std::to_string(bands) + "\n";
    for (int b = 0; b < bands; ++b) {
        s += "band " + std::to_string(b) + "\n";
        for (int row = 0; row < 16; ++row) {
            std::string line(121, row == 15 ? '1' : '.');
            for (const auto& [pos, c] : cells) {
                if (std::get<0>(pos) == b && std::get<2>(pos) == row) line[std::get<1>(pos)] = c;
            }
            s += line + "\n";
        }
    }
    s += "links\n0 0 1 0 -> 2 14 1 0\n";
    for (const auto& l : links) s += l + "\n";
    return s;
}

// A wall down map column `column` from `top` to row 14.
Cells Wall(int band, int column, int top = 0, char tile = '1') {
    Cells c;
    for (int row = top; row < 15; ++row) c[{band, column, row}] = tile;
    return c;
}

Cells With(Cells a, const Cells& b) {
    for (const auto& [at, c] : b) a[at] = c;
    return a;
}

RunResult Check(const ScratchDir& dir, const std::string& name, const std::string& source) {
    dir.Write(name + ".lvl", source);
    RunResult built = RunTool(dir, {"map", "build", name + ".lvl", "-o", name + ".map"});
    if (built.ExitCode != 0) return built;
    return RunTool(dir, {"check", name + ".map"});
}

constexpr const char* kOutOfReach = "no end-of-level tile can be reached";
constexpr const char* kNoWayOut = "has no way out";
constexpr const char* kBorder = "a border column it shares with";

struct Case {
    const char* Name;
    std::string Source;
    const char* Says;  // nullptr: nothing to report
};

template <std::size_t N>
void RunCases(const Case (&cases)[N]) {
    ScratchDir dir(false);
    for (const Case& c : cases) {
        std::string name = c.Name;
        for (char& ch : name) ch = ch == ' ' ? '_' : ch;
        RunResult r = Check(dir, name, c.Source);
        if (c.Says) {
            EXPECT_EQ(r.ExitCode, 1) << c.Name << ": " << r.Output;
            EXPECT_NE(r.Output.find(c.Says), std::string::npos) << c.Name << ": " << r.Output;
        } else {
            EXPECT_EQ(r.ExitCode, 0) << c.Name << ": " << r.Output;
        }
    }
}

TEST(LevelReachCheck, ReportsWhatTheHeroCannotReachOrLeaveAndNothingElse) {
    // The end beyond a wall as high as the screen; on a shelf whose top is
    // four cells above the floor's, in a jump's reach; or ten cells up, in
    // reach of a spring's jump, a lift or flight only.
    const Cells beyond = With(Wall(0, 50), {{{0, 60, 14}, 'E'}});
    Cells shelf;
    for (int c = 30; c <= 45; ++c) shelf[{0, c, 11}] = '1';
    shelf[{0, 40, 10}] = 'E';
    Cells high;
    for (int c = 30; c <= 45; ++c) high[{0, c, 5}] = '1';
    high[{0, 40, 4}] = 'E';
    const Case cases[] = {
        {"beyond", Level(1, beyond, {}), kOutOfReach},
        // A block any shot breaks before the wall: its blast opens the wall.
        {"gate", Level(1, With(beyond, {{{0, 49, 14}, 'x'}}), {}), nullptr},
        // A switch takes a wall's tile away (and a lock would as well).
        {"switched", Level(1, With(beyond, {{{0, 20, 14}, 'S'}}), {"20 14 1 0 -> 20 14 2 0"}), nullptr},
        // A teleport on this side leads beyond it.
        {"teleport", Level(1, With(beyond, {{{0, 20, 14}, 'T'}}), {"20 14 1 0 -> 10 14 3 0"}), nullptr},
        {"shelf", Level(1, shelf, {}), nullptr},
        {"high", Level(1, high, {}), kOutOfReach},
        {"spring", Level(1, With(high, {{{0, 28, 14}, 'p'}}), {}), nullptr},
        {"lift", Level(1, With(high, {{{0, 29, 14}, 'v'}}), {}), nullptr},
        {"flying", Level(1, With(high, {{{0, 20, 14}, 'F'}}), {}), nullptr},
        // A hole in the floor of screen 1 drops the hero into band 1, whose
        // first screen is walled off on the right and too deep to climb out
        // of: a trap, though the end on band 0 is within reach.
        {"pit", Level(4, With(Wall(1, 30), {{{0, 10, 15}, '.'}, {{0, 11, 15}, '.'}, {{0, 40, 14}, 'E'}}), {}),
         kNoWayOut},
        // The same pit with a way on to the right.
        {"way on",
         Level(4,
               With(Wall(1, 30, 0),
                    {{{0, 10, 15}, '.'}, {{0, 11, 15}, '.'}, {{0, 40, 14}, 'E'}, {{1, 30, 14}, '.'}}),
               {}),
         nullptr},
        // A switch on screen 1 changes map column 30, which screen 1 shows
        // as its column 30; named as column 0 of screen 2 it is never drawn.
        {"border", Level(1, {{{0, 5, 14}, 'S'}, {{0, 40, 14}, 'E'}}, {"5 14 1 0 -> 0 10 2 0"}), kBorder},
        {"border left", Level(1, {{{0, 40, 14}, 'S'}, {{0, 50, 14}, 'E'}}, {"10 14 2 0 -> 30 10 1 0"}), kBorder},
        {"border named", Level(1, {{{0, 5, 14}, 'S'}, {{0, 40, 14}, 'E'}}, {"5 14 1 0 -> 30 10 1 0"}), nullptr},
    };
    RunCases(cases);
}

constexpr const char* kNoBolts =
    "only lightning breaks at column 19 row 14 screen 2 band 0 stands on every way "
    "to the end, and no lightning-bolt supply can be reached before it";
constexpr const char* kNoGrenades =
    "only grenades break at column 29 row 14 screen 1 band 0 stands on every way "
    "to the end, and no grenade supply can be reached before it";
constexpr const char* kBoltsSpent =
    "only lightning breaks at column 19 row 14 screen 2 band 0 stands on every "
    "way to the end: a player who spends the bolts";
constexpr const char* kSecondBoltsSpent = "only lightning breaks at column 29 row 14 screen 2 band 0";
constexpr const char* kGrenadesSpent =
    "only grenades break at column 19 row 14 screen 2 band 0 stands on every "
    "way to the end: a player who spends the grenades";

TEST(LevelReachCheck, ReportsABlockOnlyOneAmmunitionBreaksWhereItsSupplyIsMissingOrMayBeSpent) {
    // The wall of map column 50 with a block in front of it (column 49,
    // which screen 2 shows as its column 19): its blast opens the wall.
    const Cells beyond = With(Wall(0, 50), {{{0, 60, 14}, 'E'}});
    const Cells boltGate = With(beyond, {{{0, 49, 14}, 'L'}});
    const Cells grenadeGate = With(beyond, {{{0, 49, 14}, 'G'}});
    // A second wall at map column 30 with a grenade gate, and the only
    // bolts behind it.
    const Cells twoGates = With(boltGate, With(Wall(0, 30), {{{0, 29, 14}, 'G'}, {{0, 40, 14}, 'l'}}));
    // Two bolt gates, the bolts beside the first; the second at column 60.
    const Cells twoBoltGates =
        With(With(Wall(0, 50), Wall(0, 60)),
             {{{0, 49, 14}, 'L'}, {{0, 59, 14}, 'L'}, {{0, 47, 14}, 'l'}, {{0, 70, 14}, 'E'}});
    // Treasure in a room that the bolt gate walls off, the end in the open.
    Cells treasure = With(Wall(0, 50, 10), {{{0, 49, 14}, 'L'}, {{0, 55, 14}, '$'}, {{0, 80, 14}, 'E'}});
    for (int c = 50; c <= 60; ++c) treasure[{0, c, 10}] = '1';
    treasure = With(treasure, Wall(0, 60, 10));
    // A wall with a lightning block in the one-cell gap under it, and no
    // bolts anywhere: the hero is one cell tall and walks through any
    // block (only walls stop it), so the block gates nothing.
    const Cells gapBlock = With(Wall(0, 5, 2), {{{0, 5, 14}, 'L'}, {{0, 20, 14}, 'E'}});
    const Case cases[] = {
        {"bolt gate", Level(1, boltGate, {}), kNoBolts},
        {"block in a gap", Level(1, gapBlock, {}), nullptr},
        // The same wall down to the floor with the block before it: a gate.
        {"block before a wall", Level(1, With(Wall(0, 5, 2), {{{0, 4, 14}, 'L'}, {{0, 20, 14}, 'E'}}), {}),
         "only lightning breaks at column 4 row 14 screen 1 band 0"},
        {"bolts before", Level(1, With(boltGate, {{{0, 10, 14}, 'l'}}), {}), kBoltsSpent},
        {"grenades before", Level(1, With(grenadeGate, {{{0, 10, 14}, 'g'}}), {}), kGrenadesSpent},
        // Bolts for the wrong block.
        {"grenades wanted", Level(1, With(grenadeGate, {{{0, 10, 14}, 'l'}}), {}), "only grenades break"},
        // Taken beside the block, facing it: the supply is kept for it.
        {"bolts beside", Level(1, With(boltGate, {{{0, 47, 14}, 'l'}}), {}), nullptr},
        {"grenades beside", Level(1, With(grenadeGate, {{{0, 48, 14}, 'g'}}), {}), nullptr},
        // A teleport round the wall as well.
        {"way round",
         Level(1, With(boltGate, {{{0, 10, 14}, 'l'}, {{0, 20, 14}, 'T'}}), {"20 14 1 0 -> 10 14 3 0"}), nullptr},
        {"treasure gate", Level(1, With(treasure, {{{0, 10, 14}, 'l'}}), {}), nullptr},
        // Any shot breaks a block joined to one only lightning breaks.
        {"cracked gate", Level(1, With(boltGate, {{{0, 49, 13}, 'x'}}), {}), nullptr},
        {"bolts behind", Level(1, twoGates, {}), kNoGrenades},
        {"second gate", Level(1, twoBoltGates, {}), kSecondBoltsSpent},
    };
    RunCases(cases);
}
TEST(LevelReachCheck, NamesTheBorderCellAsTheKeysScreenShowsIt) {
    ScratchDir dir(false);
    RunResult r =
        Check(dir, "border", Level(1, {{{0, 5, 14}, 'S'}, {{0, 40, 14}, 'E'}}, {"5 14 1 0 -> 0 10 2 0"}));
    EXPECT_NE(r.Output.find("changes column 0 row 10 screen 2 band 0, a border column it shares with "
                            "screen 1 of band 0: the map changes there but the screen is never redrawn; "
                            "name it as column 30 of screen 1"),
              std::string::npos)
        << r.Output;
}

TEST(LevelReachCheck, NamesTheTrappedScreenAndTheShareOfScreensReached) {
    ScratchDir dir(false);
    RunResult r = Check(dir, "beyond", Level(1, With(Wall(0, 50), {{{0, 60, 14}, 'E'}}), {}));
    EXPECT_NE(r.Output.find("(the hero gets to 2 of its 4 screens)"), std::string::npos) << r.Output;
    r = Check(dir, "pit",
              Level(4, With(Wall(1, 30), {{{0, 10, 15}, '.'}, {{0, 11, 15}, '.'}, {{0, 40, 14}, 'E'}}), {}));
    EXPECT_NE(r.Output.find("pit.map: screen 1 of band 1 has no way out"), std::string::npos) << r.Output;
}

}  // namespace
