#include "checker/level_reach.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "creatures/monster_kinds.h"
#include "play/hero.h"
#include "play/level_start.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::checker {

namespace {

constexpr int kScreenWidth = world::kScreenTileColumns - 1;  // screens overlap by their border column
constexpr int kLastColumn = world::kBandColumns - 1;
constexpr int kCellSize = 10;  // pixels a side

bool Solid(uint8_t code) { return code >= world::kTileWallFirst && code <= world::kTileWallLast; }

// The most whole cells a rise of the given jump counter can climb: every
// frame rises at most the counter's value in pixels, and one more cell for
// where the hero stood within its cell.
int RiseCells(int16_t counter) {
    int pixels = counter * (counter + 1) / 2;
    return (pixels + kCellSize - 1) / kCellSize + 1;
}

struct Cell {
    int Column = 0;  // 0..120 across the band
    int Row = 0;     // down through every band
};

class Search {
public:
    Search()
        : bands_(world::Map.TallLevel ? world::Map.BandCount : 1),
          rows_(bands_ * world::kScreenTileRows),
          jump_(RiseCells(play::kJumpRise)),
          spring_(RiseCells(creatures::kSpringJump)) {
        std::size_t cells = static_cast<std::size_t>(world::kBandColumns) * rows_;
        code_.resize(cells);
        mayOpen_.assign(cells, false);
        mayHold_.assign(cells, false);
        springy_.assign(cells, false);
        lifted_.assign(cells, false);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < world::kBandColumns; ++c) {
                uint8_t code = At(c, r);
                code_[Index(c, r)] = code;
                mayOpen_[Index(c, r)] = !Solid(code);
                mayHold_[Index(c, r)] = Solid(code) || code == world::kTileLedge;
            }
        }
        MarkChangingCells();
        MarkMonsterHelp();
    }

    // Best jump left at each cell, flying or not; -1 where never reached.
    using Reach = std::vector<int>;

    Reach Run(const std::vector<std::pair<Cell, int>>& seeds, bool flying,
              const std::function<bool(const Cell&)>& stopAt, bool* stopped) {
        Reach best(code_.size() * 2, -1);
        std::deque<std::pair<std::size_t, int>> queue;  // state, jump left
        auto visit = [&](Cell c, bool fly, int left) {
            if (c.Column < 0 || c.Column > kLastColumn || c.Row < 0 || c.Row >= rows_) return;
            std::size_t i = Index(c.Column, c.Row);
            if (!mayOpen_[i]) return;
            uint8_t code = code_[i];
            if (code == world::kTileStartFlying) fly = true;
            if (code == world::kTileStopFlying) fly = false;
            if (Standing(c)) left = std::max(left, jump_);
            if (springy_[i]) left = std::max(left, spring_);
            std::size_t state = i * 2 + (fly ? 1 : 0);
            if (best[state] >= left) return;
            best[state] = left;
            queue.emplace_back(state, left);
        };
        for (const auto& [cell, left] : seeds) visit(cell, flying, left);
        *stopped = false;
        while (!queue.empty()) {
            auto [state, left] = queue.front();
            queue.pop_front();
            if (best[state] != left) continue;  // bettered since
            bool fly = state % 2 == 1;
            Cell c{static_cast<int>(state / 2 % world::kBandColumns),
                   static_cast<int>(state / 2 / world::kBandColumns)};
            if (stopAt(c)) {
                *stopped = true;
                return best;
            }
            visit({c.Column - 1, c.Row}, fly, left);
            visit({c.Column + 1, c.Row}, fly, left);
            if (fly || left > 0) visit({c.Column, c.Row - 1}, fly, fly ? left : left - 1);
            visit({c.Column, c.Row + 1}, fly, 0);
            if (code_[Index(c.Column, c.Row)] == world::kTileTeleport) {
                for (const world::MapPosition& key : Views(c)) {
                    world::MapPosition target;
                    if (world::FindLink(key, &target) && Inside(target)) visit(Global(target), fly, jump_);
                }
            }
        }
        return best;
    }

    int Rows() const { return rows_; }
    int Bands() const { return bands_; }
    bool IsEnd(const Cell& c) const { return code_[Index(c.Column, c.Row)] == world::kTileLevelEnd; }

    static Cell Global(const world::MapPosition& p) {
        return {(p.ScreenColumn - 1) * kScreenWidth + p.Column, p.Band * world::kScreenTileRows + p.Row};
    }
    static bool Inside(const world::MapPosition& p) {
        return p.Column < world::kScreenTileColumns && p.Row < world::kScreenTileRows && p.ScreenColumn >= 1 &&
               p.ScreenColumn <= world::kScreensPerBand &&
               p.Band < (world::Map.TallLevel ? world::Map.BandCount : 1);
    }

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * world::kBandColumns + static_cast<std::size_t>(column);
    }

    // The screen positions that show a cell: two on a shared border column.
    static std::vector<world::MapPosition> Views(const Cell& c) {
        std::vector<world::MapPosition> views;
        auto band = static_cast<uint8_t>(c.Row / world::kScreenTileRows);
        auto row = static_cast<uint8_t>(c.Row % world::kScreenTileRows);
        for (int s = 1; s <= world::kScreensPerBand; ++s) {
            int column = c.Column - (s - 1) * kScreenWidth;
            if (column >= 0 && column < world::kScreenTileColumns) {
                views.push_back({static_cast<uint8_t>(column), row, static_cast<uint8_t>(s), band});
            }
        }
        return views;
    }

    uint8_t At(int column, int row) const {
        world::MapPosition p = Views({column, row}).front();
        return world::TileAt(p.Column, p.Row, p.ScreenColumn, p.Band);
    }

    // The screen's bottom edge stops a fall as a floor would, and so does a
    // cell that may be solid.
    bool Standing(const Cell& c) const {
        if (c.Row % world::kScreenTileRows == world::kScreenTileRows - 1) return true;
        return mayHold_[Index(c.Column, c.Row + 1)] || lifted_[Index(c.Column, c.Row)];
    }

    // A link's target may be toggled by a switch, a lock or a monster's
    // death; a blast clears the cells around a breakable block, and through
    // the next block on.
    void MarkChangingCells() {
        const world::MapPosition startKey{0, 0, play::kStartKeyScreenColumn, 0};
        for (int i = 0; i < world::Map.LinkCount; ++i) {
            const world::Link& l = world::Map.Links[i];
            if (l.Key == startKey || !Inside(l.Target)) continue;
            Cell t = Global(l.Target);
            mayOpen_[Index(t.Column, t.Row)] = true;
            mayHold_[Index(t.Column, t.Row)] = true;
        }
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < world::kBandColumns; ++c) {
                uint8_t code = code_[Index(c, r)];
                if (code != world::kTileBlockAnyShot && code != world::kTileBlockLightning &&
                    code != world::kTileBlockGrenade)
                    continue;
                const Cell around[] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
                for (const Cell& n : around) {
                    if (n.Column < 0 || n.Column > kLastColumn || n.Row < 0 || n.Row >= rows_) continue;
                    // The switch block stands every blast.
                    if (code_[Index(n.Column, n.Row)] != world::kTileSwitchBlock)
                        mayOpen_[Index(n.Column, n.Row)] = true;
                }
            }
        }
    }

    // A spring throws the hero higher than a jump; a lift carries it up and
    // down the open shaft it stands in, and the hero may step off anywhere.
    void MarkMonsterHelp() {
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < world::kBandColumns; ++c) {
                uint8_t code = code_[Index(c, r)];
                if (code == creatures::kSpringKind) {
                    for (int d = -1; d <= 1; ++d) {
                        if (c + d >= 0 && c + d <= kLastColumn) springy_[Index(c + d, r)] = true;
                    }
                }
                if (code != creatures::kLiftKind) continue;
                int top = r, bottom = r;
                while (top > 0 && mayOpen_[Index(c, top - 1)]) --top;
                while (bottom < rows_ - 1 && mayOpen_[Index(c, bottom + 1)]) ++bottom;
                for (int y = top; y <= bottom; ++y) {
                    for (int d = -1; d <= 1; ++d) {
                        if (c + d >= 0 && c + d <= kLastColumn) lifted_[Index(c + d, y)] = true;
                    }
                }
            }
        }
    }

    int bands_;
    int rows_;
    int jump_;
    int spring_;
    std::vector<uint8_t> code_;
    std::vector<bool> mayOpen_;
    std::vector<bool> mayHold_;
    std::vector<bool> springy_;
    std::vector<bool> lifted_;
};

}  // namespace

LevelReach SearchLevelReach() {
    Search search;
    LevelReach result;
    result.Screens = search.Bands() * world::kScreensPerBand;

    const world::MapPosition startKey{0, 0, play::kStartKeyScreenColumn, 0};
    world::MapPosition start = startKey;
    world::FindLink(startKey, &start);
    if (!Search::Inside(start)) return result;  // reported on its own
    bool stopped = false;
    Search::Reach reach = search.Run(
        {{Search::Global(start), 0}}, false, [&](const Cell& c) { return search.IsEnd(c); }, &stopped);
    result.EndReached = stopped;
    if (stopped) {
        // Ended early: run once more for the screens, never stopping.
        reach = search.Run(
            {{Search::Global(start), 0}}, false, [](const Cell&) { return false; }, &stopped);
    }

    // Per screen: the states reached on it, from which the hero must get off
    // it or to an end tile.
    for (int band = 0; band < search.Bands(); ++band) {
        for (int s = 1; s <= world::kScreensPerBand; ++s) {
            const int left = (s - 1) * kScreenWidth;
            const int right = left + kScreenWidth;
            const int top = band * world::kScreenTileRows;
            const int bottom = top + world::kScreenTileRows - 1;
            for (int fly = 0; fly <= 1; ++fly) {
                std::vector<std::pair<Cell, int>> seeds;
                for (int r = top; r <= bottom; ++r) {
                    for (int c = left; c <= right; ++c) {
                        std::size_t state = (static_cast<std::size_t>(r) * world::kBandColumns + c) * 2 + fly;
                        if (reach[state] >= 0) seeds.push_back({{c, r}, reach[state]});
                    }
                }
                if (seeds.empty()) continue;
                bool out = false;
                search.Run(
                    seeds, fly == 1,
                    [&](const Cell& c) {
                        return c.Column < left || c.Column > right || c.Row < top || c.Row > bottom ||
                               search.IsEnd(c);
                    },
                    &out);
                if (!out) {
                    ScreenPlace trap{s, band};
                    bool listed = std::any_of(result.Traps.begin(), result.Traps.end(), [&](const ScreenPlace& t) {
                        return t.ScreenColumn == s && t.Band == band;
                    });
                    if (!listed) result.Traps.push_back(trap);
                }
            }
        }
    }
    for (int band = 0; band < search.Bands(); ++band) {
        for (int s = 1; s <= world::kScreensPerBand; ++s) {
            bool any = false;
            for (int r = band * world::kScreenTileRows; r < (band + 1) * world::kScreenTileRows && !any; ++r) {
                for (int c = (s - 1) * kScreenWidth; c <= s * kScreenWidth && !any; ++c) {
                    std::size_t i = static_cast<std::size_t>(r) * world::kBandColumns + c;
                    any = reach[i * 2] >= 0 || reach[i * 2 + 1] >= 0;
                }
            }
            if (any) ++result.ScreensReached;
        }
    }
    return result;
}

}  // namespace jex::checker
