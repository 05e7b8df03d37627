#include "checker/level_reach.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>

#include "creatures/monster_kinds.h"
#include "play/hero.h"
#include "play/level_start.h"
#include "world/tile_codes.h"

namespace jex::checker {

namespace {

constexpr int kScreenWidth = world::kScreenTileColumns - 1;  // screens overlap by their border column
constexpr int kLastColumn = world::kBandColumns - 1;
// A supply this close to a block in its row is taken facing the block: a
// player who has it has come to use it there.
constexpr int kBesideColumns = 2;
// The most shut gates tried one by one for the way to the end.
constexpr std::size_t kMostGatesTried = 16;

bool Solid(uint8_t code) { return code >= world::kTileWallFirst && code <= world::kTileWallLast; }

bool Breakable(uint8_t code) {
    return code == world::kTileBlockAnyShot || code == world::kTileBlockLightning ||
           code == world::kTileBlockGrenade;
}

// The most whole cells a rise of the given jump counter can climb: every
// frame rises at most the counter's value in pixels, and one more cell for
// where the hero stood within its cell.
int RiseCells(int16_t counter) {
    int pixels = counter * (counter + 1) / 2;
    return (pixels + world::kCellPixels - 1) / world::kCellPixels + 1;
}

struct Cell {
    int Column = 0;  // 0..120 across the band
    int Row = 0;     // down through every band
};

// Joined breakable blocks: a blast that breaks one clears them all and the
// cells around them but the switch block.
struct BlockGroup {
    std::vector<Cell> Blocks;
    bool AnyShot = false;    // holds a block any shot breaks: bullets open it
    bool Lightning = false;  // holds a block lightning breaks
    bool Grenades = false;   // holds a block grenades break
};

class Search {
public:
    // Best jump left at each cell, flying or not; -1 where never reached.
    using Reach = std::vector<int>;

    Search()
        : bands_(world::Map.TallLevel ? world::Map.BandCount : 1),
          rows_(bands_ * world::kScreenTileRows),
          jump_(RiseCells(play::kJumpRise)),
          spring_(RiseCells(creatures::kSpringJump)) {
        std::size_t cells = static_cast<std::size_t>(world::kBandColumns) * rows_;
        code_.resize(cells);
        baseOpen_.assign(cells, false);
        mayHold_.assign(cells, false);
        springy_.assign(cells, false);
        lifted_.assign(cells, false);
        openers_.resize(cells);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < world::kBandColumns; ++c) {
                uint8_t code = At(c, r);
                code_[Index(c, r)] = code;
                baseOpen_[Index(c, r)] = !Solid(code);
                mayHold_[Index(c, r)] = Solid(code) || code == world::kTileLedge;
            }
        }
        MarkSwitchedCells();
        GroupBlocks();
        groupOpen_.assign(groups_.size(), 1);
        MarkMonsterHelp();
    }

    Reach Run(const std::vector<std::pair<Cell, int>>& seeds, bool flying,
              const std::function<bool(const Cell&)>& stopAt, bool* stopped) const {
        Reach best(code_.size() * 2, -1);
        std::deque<std::pair<std::size_t, int>> queue;  // state, jump left
        auto visit = [&](Cell c, bool fly, int left) {
            if (c.Column < 0 || c.Column > kLastColumn || c.Row < 0 || c.Row >= rows_) return;
            std::size_t i = Index(c.Column, c.Row);
            if (!Open(i)) return;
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

    // Every cell the hero can get to from the start, with every block a
    // blast could open counted as open.
    Reach RunFrom(const Cell& start) const {
        bool stopped = false;
        return Run(
            {{start, 0}}, false, [](const Cell&) { return false; }, &stopped);
    }

    // Opens the blocks the ammunition at hand breaks, reach after reach,
    // until no more open. The blocks any shot breaks are open from the
    // start, and so are those `forced` names. A spent kind's supplies count
    // only for a block they lie beside.
    Reach Settle(const Cell& start, std::optional<Ammunition> spent, const std::vector<char>& forced) {
        for (std::size_t g = 0; g < groups_.size(); ++g) groupOpen_[g] = groups_[g].AnyShot || forced[g];
        Reach reach;
        bool changed = true;
        while (changed) {
            reach = RunFrom(start);
            bool lightning = spent != Ammunition::Lightning && Took(reach, world::kTileLightningSupply);
            bool grenades = spent != Ammunition::Grenades && Took(reach, world::kTileGrenadeSupply);
            changed = false;
            for (std::size_t g = 0; g < groups_.size(); ++g) {
                if (groupOpen_[g]) continue;
                const BlockGroup& group = groups_[g];
                bool bolt =
                    group.Lightning && (lightning || (spent == Ammunition::Lightning &&
                                                      TookBeside(reach, group, world::kTileLightningSupply)));
                bool grenade =
                    group.Grenades && (grenades || (spent == Ammunition::Grenades &&
                                                    TookBeside(reach, group, world::kTileGrenadeSupply)));
                if ((bolt && AtHand(reach, group, false)) || (grenade && AtHand(reach, group, true))) {
                    groupOpen_[g] = 1;
                    changed = true;
                }
            }
        }
        return reach;
    }

    // The groups left shut that the hero has come to, of the kind given (or
    // any); forcing one open, does the end come within reach?
    std::vector<std::size_t> ShutAtHand(const Reach& reach, std::optional<Ammunition> kind) const {
        std::vector<std::size_t> shut;
        for (std::size_t g = 0; g < groups_.size(); ++g) {
            const BlockGroup& group = groups_[g];
            if (groupOpen_[g]) continue;
            if (kind == Ammunition::Lightning && !group.Lightning) continue;
            if (kind == Ammunition::Grenades && !group.Grenades) continue;
            if (AtHand(reach, group, false)) shut.push_back(g);
        }
        return shut;
    }

    bool EndIn(const Reach& reach) const {
        for (std::size_t i = 0; i < code_.size(); ++i) {
            if (code_[i] == world::kTileLevelEnd && (reach[i * 2] >= 0 || reach[i * 2 + 1] >= 0)) return true;
        }
        return false;
    }

    std::size_t Groups() const { return groups_.size(); }
    const BlockGroup& Group(std::size_t g) const { return groups_[g]; }
    std::vector<char> OpenGroups() const { return groupOpen_; }
    void OpenEveryGroup() { groupOpen_.assign(groups_.size(), 1); }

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

private:
    std::size_t Index(int column, int row) const {
        return static_cast<std::size_t>(row) * world::kBandColumns + static_cast<std::size_t>(column);
    }

    bool Open(std::size_t i) const {
        if (baseOpen_[i]) return true;
        return std::any_of(openers_[i].begin(), openers_[i].end(), [&](int g) { return groupOpen_[g] != 0; });
    }

    bool Reached(const Reach& reach, int column, int row, bool groundOnly) const {
        std::size_t i = Index(column, row);
        return reach[i * 2] >= 0 || (!groundOnly && reach[i * 2 + 1] >= 0);
    }

    bool Took(const Reach& reach, uint8_t supply) const {
        for (std::size_t i = 0; i < code_.size(); ++i) {
            if (code_[i] == supply && (reach[i * 2] >= 0 || reach[i * 2 + 1] >= 0)) return true;
        }
        return false;
    }

    bool TookBeside(const Reach& reach, const BlockGroup& group, uint8_t supply) const {
        for (const Cell& b : group.Blocks) {
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -kBesideColumns; dc <= kBesideColumns; ++dc) {
                    if (dr != 0 && dc != 0) continue;
                    if (dr != 0 && (b.Row + dr) / world::kScreenTileRows != b.Row / world::kScreenTileRows)
                        continue;
                    int c = b.Column + dc, r = b.Row + dr;
                    if (c < 0 || c > kLastColumn || r < 0 || r >= rows_) continue;
                    if (code_[Index(c, r)] == supply && Reached(reach, c, r, false)) return true;
                }
            }
        }
        return false;
    }

    // A bolt flies along the row it is fired in and a grenade rolls along it
    // (dropping into a block below), both within one screen: a block is at
    // hand when the hero can stand in its row on its screen with nothing
    // solid between. Grenades are not thrown in flight.
    bool AtHand(const Reach& reach, const BlockGroup& group, bool grenade) const {
        for (const Cell& b : group.Blocks) {
            if (Reached(reach, b.Column, b.Row, grenade)) return true;
            if (grenade && b.Row % world::kScreenTileRows > 0 && Reached(reach, b.Column, b.Row - 1, true))
                return true;
            for (const world::MapPosition& view : Views(b)) {
                int left = (view.ScreenColumn - 1) * kScreenWidth;
                int right = left + kScreenWidth;
                for (int step : {-1, 1}) {
                    for (int c = b.Column + step; c >= left && c <= right && Open(Index(c, b.Row)); c += step) {
                        if (Reached(reach, c, b.Row, grenade)) return true;
                    }
                }
            }
        }
        return false;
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

    // A link's target may be toggled by a switch, a lock or a monster's death.
    void MarkSwitchedCells() {
        const world::MapPosition startKey{0, 0, play::kStartKeyScreenColumn, 0};
        for (int i = 0; i < world::Map.LinkCount; ++i) {
            const world::Link& l = world::Map.Links[i];
            if (l.Key == startKey || !Inside(l.Target)) continue;
            Cell t = Global(l.Target);
            baseOpen_[Index(t.Column, t.Row)] = true;
            mayHold_[Index(t.Column, t.Row)] = true;
        }
    }

    // The groups of joined breakable blocks within a band, and the cells a
    // blast of each opens: its blocks and their neighbours, but the switch
    // block, which stands every blast.
    void GroupBlocks() {
        std::vector<char> seen(code_.size(), 0);
        for (int r = 0; r < rows_; ++r) {
            for (int c = 0; c < world::kBandColumns; ++c) {
                if (seen[Index(c, r)] || !Breakable(code_[Index(c, r)])) continue;
                BlockGroup group;
                std::vector<Cell> todo{{c, r}};
                seen[Index(c, r)] = 1;
                while (!todo.empty()) {
                    Cell b = todo.back();
                    todo.pop_back();
                    group.Blocks.push_back(b);
                    uint8_t code = code_[Index(b.Column, b.Row)];
                    group.AnyShot = group.AnyShot || code == world::kTileBlockAnyShot;
                    group.Lightning = group.Lightning || code != world::kTileBlockGrenade;
                    group.Grenades = group.Grenades || code == world::kTileBlockGrenade;
                    for (const Cell& n : Around(b)) {
                        if (!seen[Index(n.Column, n.Row)] && Breakable(code_[Index(n.Column, n.Row)])) {
                            seen[Index(n.Column, n.Row)] = 1;
                            todo.push_back(n);
                        }
                    }
                }
                std::sort(group.Blocks.begin(), group.Blocks.end(), [](const Cell& a, const Cell& b) {
                    return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
                });
                const int g = static_cast<int>(groups_.size());
                for (const Cell& b : group.Blocks) {
                    openers_[Index(b.Column, b.Row)].push_back(g);
                    for (const Cell& n : Around(b)) {
                        std::vector<int>& o = openers_[Index(n.Column, n.Row)];
                        if (code_[Index(n.Column, n.Row)] != world::kTileSwitchBlock &&
                            std::find(o.begin(), o.end(), g) == o.end())
                            o.push_back(g);
                    }
                }
                groups_.push_back(std::move(group));
            }
        }
    }

    // The four neighbours of a cell in its own band.
    std::vector<Cell> Around(const Cell& b) const {
        std::vector<Cell> around;
        const int band = b.Row / world::kScreenTileRows;
        for (const Cell& n : {Cell{b.Column - 1, b.Row}, Cell{b.Column + 1, b.Row}, Cell{b.Column, b.Row - 1},
                              Cell{b.Column, b.Row + 1}}) {
            if (n.Column < 0 || n.Column > kLastColumn || n.Row < 0 || n.Row >= rows_) continue;
            if (n.Row / world::kScreenTileRows != band) continue;
            around.push_back(n);
        }
        return around;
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
                while (top > 0 && Open(Index(c, top - 1))) --top;
                while (bottom < rows_ - 1 && Open(Index(c, bottom + 1))) ++bottom;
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
    std::vector<bool> baseOpen_;
    std::vector<bool> mayHold_;
    std::vector<bool> springy_;
    std::vector<bool> lifted_;
    std::vector<BlockGroup> groups_;
    std::vector<std::vector<int>> openers_;  // per cell: the groups whose blast opens it
    std::vector<char> groupOpen_;
};

Ammunition KindOf(const BlockGroup& group) {
    return group.Lightning ? Ammunition::Lightning : Ammunition::Grenades;
}

// The gates of `shut` that open the way to the end on their own; all of
// them when none does alone.
std::vector<std::size_t> OnTheWay(Search& search, const Cell& start, std::optional<Ammunition> spent,
                                  const std::vector<char>& open, const std::vector<std::size_t>& shut) {
    // Each try is a search of its own: a map with walls of gates (a designer's
    // slip, or a fuzzer's) names the first few without trying them all.
    if (shut.size() > kMostGatesTried) {
        return std::vector<std::size_t>(shut.begin(), shut.begin() + kMostGatesTried);
    }
    std::vector<std::size_t> named;
    for (std::size_t g : shut) {
        std::vector<char> forced = open;
        forced[g] = 1;
        if (search.EndIn(search.Settle(start, spent, forced))) named.push_back(g);
    }
    return named.empty() ? shut : named;
}

void AddGates(Search& search, const std::vector<std::size_t>& groups, bool supplyBefore,
              std::vector<AmmunitionGate>& gates) {
    for (std::size_t g : groups) {
        const BlockGroup& group = search.Group(g);
        gates.push_back({KindOf(group), Search::Views(group.Blocks.front()).front(), supplyBefore});
    }
}

// The blocks only lightning or only grenades break that the way to the end
// needs: first for the player who keeps every supply for them, then for
// one who has spent one kind elsewhere.
void FindAmmunitionGates(Search& search, const Cell& start, std::vector<AmmunitionGate>& gates) {
    const std::vector<char> none(search.Groups(), 0);
    Search::Reach kept = search.Settle(start, std::nullopt, none);
    if (!search.EndIn(kept)) {
        std::vector<char> open = search.OpenGroups();
        std::vector<std::size_t> shut = search.ShutAtHand(kept, std::nullopt);
        AddGates(search, OnTheWay(search, start, std::nullopt, open, shut), false, gates);
        return;
    }
    for (Ammunition spent : {Ammunition::Lightning, Ammunition::Grenades}) {
        Search::Reach reach = search.Settle(start, spent, none);
        if (search.EndIn(reach)) continue;
        std::vector<char> open = search.OpenGroups();
        std::vector<std::size_t> shut = search.ShutAtHand(reach, spent);
        AddGates(search, OnTheWay(search, start, spent, open, shut), true, gates);
    }
}

}  // namespace

LevelReach SearchLevelReach() {
    Search search;
    LevelReach result;
    result.Screens = search.Bands() * world::kScreensPerBand;

    const world::MapPosition startKey{0, 0, play::kStartKeyScreenColumn, 0};
    world::MapPosition start = startKey;
    world::FindLink(startKey, &start);
    if (!Search::Inside(start)) return result;  // reported on its own
    const Cell startCell = Search::Global(start);
    Search::Reach reach = search.RunFrom(startCell);
    result.EndReached = search.EndIn(reach);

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
    if (result.EndReached) FindAmmunitionGates(search, startCell, result.Gates);
    return result;
}

}  // namespace jex::checker
