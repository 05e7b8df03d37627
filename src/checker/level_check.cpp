// Checks on a loaded level. Each finds a way a level designer's map would
// misbehave in the game (a level that cannot be finished, a teleport into
// the void, a switch that never stops toggling, monsters beyond the table).
#include "checker/level_check.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/records.h"
#include "checker/level_reach.h"
#include "play/level_start.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::checker {

namespace {

// The message for a level without this tile spells the number out as text, so the two have to
// change together.
constexpr uint8_t kEndTile = 21;

std::string Describe(const world::MapPosition& p) {
    return "column " + std::to_string(p.Column) + " row " + std::to_string(p.Row) + " screen " +
           std::to_string(p.ScreenColumn) + " band " + std::to_string(p.Band);
}

// Columns and rows count from 0, screens from 1. A level that isn't tall has band 0 alone,
// whatever BandCount holds. Links can name places off the map, so the checks here ask this before
// they read the tile at a link's position.
bool InsideLevel(const world::MapPosition& p) {
    return p.Column < world::kScreenTileColumns && p.Row < world::kScreenTileRows && p.ScreenColumn >= 1 &&
           p.ScreenColumn <= world::kScreensPerBand && p.Band < (world::Map.TallLevel ? world::Map.BandCount : 1);
}

// Packs a position into one number so that a std::set can hold it, one byte per field: column 3,
// row 2, screen 1, band 0 gives 3 + 2 * 256 + 1 * 65536 = 66051. Two positions stay distinct as
// long as each field fits its byte.
uint32_t KeyOf(const world::MapPosition& p) {
    return static_cast<uint32_t>(p.Column) | static_cast<uint32_t>(p.Row) << 8 |
           static_cast<uint32_t>(p.ScreenColumn) << 16 | static_cast<uint32_t>(p.Band) << 24;
}

// Has to agree with the band limit in InsideLevel, or the tile scan and the link checks would
// differ on how high the level is.
int Bands() { return world::Map.TallLevel ? world::Map.BandCount : 1; }

constexpr int kBorderColumn = world::kScreenTileColumns - 1;  // also column 0 of the next screen

std::string DescribeScreen(int screenColumn, int band) {
    return "screen " + std::to_string(screenColumn) + " of band " + std::to_string(band);
}

// The game draws a switched tile only when the target names the screen in
// view; a border cell named as the other screen's changes unseen.
void CheckBorderTargets(std::vector<std::string>& problems) {
    // The link under this key holds the hero's start point, so its target is not a tile that a
    // switch changes.
    const world::MapPosition startKey{0, 0, play::kStartKeyScreenColumn, 0};
    // Shared by all links: a border cell that several chains change is reported once, under the
    // first link that gets to it.
    std::set<uint32_t> reported;
    for (int i = 0; i < world::Map.LinkCount; ++i) {
        const world::MapPosition key = world::Map.Links[i].Key;
        if (key == startKey || !InsideLevel(key)) continue;
        if (world::TileAt(key.Column, key.Row, key.ScreenColumn, key.Band) == world::kTileTeleport) continue;
        // The chain as the game follows it, every target seen from the key's screen.
        std::set<uint32_t> followed{KeyOf(key)};
        world::MapPosition t;
        world::FindLink(key, &t);
        while (true) {
            bool sameBand = t.Band == key.Band;
            // The last column of one screen and column 0 of the next are the same cell. For a key
            // on screen 3, column 0 of screen 4 is its own right edge, and the last column of
            // screen 2 is its own left edge.
            bool fromRight = t.Column == 0 && t.ScreenColumn == key.ScreenColumn + 1;
            bool fromLeft = t.Column == kBorderColumn && t.ScreenColumn + 1 == key.ScreenColumn;
            // The insert stands last so that a cell is marked as reported only when it really is a
            // finding.
            if (sameBand && (fromRight || fromLeft) && reported.insert(KeyOf(t)).second) {
                int shown = fromRight ? kBorderColumn : 0;
                problems.push_back("the link from " + Describe(key) + " changes " + Describe(t) +
                                   ", a border column it shares with " +
                                   DescribeScreen(key.ScreenColumn, key.Band) +
                                   ": the map changes there but the screen is never redrawn; name it as column " +
                                   std::to_string(shown) + " of screen " + std::to_string(key.ScreenColumn));
            }
            // Tested after the target itself, so the last cell of a chain, which has no link of
            // its own, is checked too. The followed set ends a looping chain here without a
            // message; CheckLoadedLevel reports loops.
            if (!world::HasLink(t) || followed.count(KeyOf(t))) break;
            followed.insert(KeyOf(t));
            world::MapPosition next;
            world::FindLink(t, &next);
            t = next;
        }
    }
}

// Takes hasEnd so that a level with no end tile, already reported by the caller, doesn't also get
// the message that the end can't be reached.
void CheckReach(bool hasEnd, std::vector<std::string>& problems) {
    LevelReach reach = SearchLevelReach();
    if (hasEnd && !reach.EndReached && reach.ScreensReached > 0) {
        problems.push_back(
            "no end-of-level tile can be reached from the start point by walking, jumping, "
            "flying and the level's teleports (the hero gets to " +
            std::to_string(reach.ScreensReached) + " of its " + std::to_string(reach.Screens) + " screens)");
    }
    // A gate gets one of two messages: either no supply can be reached before the block, or there
    // is one but the player can use it up and be stuck.
    for (const AmmunitionGate& gate : reach.Gates) {
        bool bolts = gate.Kind == Ammunition::Lightning;
        std::string block = std::string("the block that only ") + (bolts ? "lightning" : "grenades") +
                            (bolts ? " breaks" : " break") + " at " + Describe(gate.Block) +
                            " stands on every way to the end";
        std::string supply = bolts ? "lightning-bolt supply" : "grenade supply";
        if (!gate.SupplyBefore) {
            problems.push_back(block + ", and no " + supply + " can be reached before it");
        } else {
            problems.push_back(block + ": a player who spends the " + (bolts ? "bolts" : "grenades") +
                               " of every " + supply +
                               " before it can neither pass nor fetch more (put a "
                               "supply beside the block, give the way a second way round, or let the block "
                               "guard only treasure)");
        }
    }
    for (const ScreenPlace& trap : reach.Traps) {
        problems.push_back(DescribeScreen(trap.ScreenColumn, trap.Band) +
                           " has no way out: the hero can get there but can neither leave it nor finish "
                           "the level on it");
    }
}

}  // namespace

bool IsMonsterFrameCode(uint8_t code) {
    static const std::set<int> frames = {29, 31, 33, 44, 46, 47, 48, 49, 50, 52, 53, 58, 59, 61,
                                         63, 65, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 78};
    return frames.count(code) > 0;
}

// Works on the level held in world::Map, which must be loaded first, and appends to problems
// without clearing it.
void CheckLoadedLevel(std::vector<std::string>& problems) {
    bool hasEnd = false;
    std::map<int, std::pair<int, world::MapPosition>> frameCodes;  // code -> count, first place
    for (int b = 0; b < Bands(); ++b) {
        for (int s = 1; s <= world::kScreensPerBand; ++s) {
            // Counted per screen, and a monster tile in a shared border column counts for both of
            // its screens, unlike the frame codes below.
            int monsters = 0;
            for (int row = 0; row < world::kScreenTileRows; ++row) {
                for (int column = 0; column < world::kScreenTileColumns; ++column) {
                    uint8_t code = world::TileAt(static_cast<int16_t>(column), static_cast<int16_t>(row),
                                                 static_cast<int16_t>(s), static_cast<int16_t>(b));
                    if (code == kEndTile) hasEnd = true;
                    if (world::IsMonsterTile(code)) ++monsters;
                    // A border column belongs to two screens; count it once.
                    if (IsMonsterFrameCode(code) && !(column == 0 && s > 1)) {
                        auto& entry = frameCodes[code];
                        // A new map entry starts with count 0, so the place is stored only at the
                        // first find, in the order band, screen, row, column.
                        if (entry.first++ == 0) {
                            entry.second =
                                world::MapPosition{static_cast<uint8_t>(column), static_cast<uint8_t>(row),
                                                   static_cast<uint8_t>(s), static_cast<uint8_t>(b)};
                        }
                    }
                }
            }
            if (monsters > game::kMaxMonsters) {
                problems.push_back("screen " + std::to_string(s) + " of band " + std::to_string(b) + " has " +
                                   std::to_string(monsters) + " monster tiles; only the first " +
                                   std::to_string(game::kMaxMonsters) + " come alive");
            }
        }
    }
    if (!hasEnd) problems.push_back("no end-of-level tile (21): the level cannot be finished");
    // One message per code, in ascending order, however many tiles carry it.
    for (const auto& [code, entry] : frameCodes) {
        problems.push_back("tile code " + std::to_string(code) + " (" + std::to_string(entry.first) +
                           " times, first at " + Describe(entry.second) +
                           ") is a monster code: used as scenery it comes alive as a monster");
    }

    for (int i = 0; i < world::Map.LinkCount; ++i) {
        const world::Link& l = world::Map.Links[i];
        if (!InsideLevel(l.Target)) {
            problems.push_back("link " + std::to_string(i + 1) + " from " + Describe(l.Key) + " leads to " +
                               Describe(l.Target) + ", outside the level");
        }
    }

    // Switch chains: from each key follow target after target while the
    // target is itself a key; coming back to a key already followed loops.
    std::set<uint32_t> reported;
    // Loops are reported by the cell where a chain comes back. With links A to B, B to A and D to
    // A, the chain from A returns to A and the one from B to B, which makes two messages; the one
    // from D returns to A again and adds none.
    for (int i = 0; i < world::Map.LinkCount; ++i) {
        world::MapPosition key = world::Map.Links[i].Key;
        std::set<uint32_t> followed{KeyOf(key)};
        world::MapPosition t;
        world::FindLink(key, &t);
        while (world::HasLink(t)) {
            if (followed.count(KeyOf(t))) {
                if (reported.insert(KeyOf(t)).second) {
                    problems.push_back("the switch chain from " + Describe(key) + " comes back to " + Describe(t) +
                                       " and would loop");
                }
                break;
            }
            followed.insert(KeyOf(t));
            world::MapPosition next;
            world::FindLink(t, &next);
            t = next;
        }
    }

    world::MapPosition startKey{0, 0, play::kStartKeyScreenColumn, 0};
    world::MapPosition start = startKey;
    world::FindLink(startKey, &start);
    bool startInSolid = false;
    // A start point outside the level has been reported by the link loop above, and there is no
    // tile to read for it.
    if (InsideLevel(start)) {
        uint8_t code = world::TileAt(start.Column, start.Row, start.ScreenColumn, start.Band);
        if (code >= world::kTileWallFirst && code <= world::kTileWallLast) {
            startInSolid = true;
            problems.push_back("the start point (" + Describe(start) + ") is inside a solid tile (" +
                               std::to_string(code) + ")");
        }
    }

    CheckBorderTargets(problems);
    // With the start inside a wall the search is left out, since its findings would rest on a
    // start that has to move anyway.
    if (!startInSolid) CheckReach(hasEnd, problems);
}

}  // namespace jex::checker
