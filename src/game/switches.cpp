/*
 * Follows map links from position to position and flips the tile at each target. The recursion
 * goes down the chain before flipping, with one ChainWalk shared by all its calls to end loops. A
 * target on the current screen is also redrawn and given an effect.
 */
#include "game/switches.h"

#include <algorithm>
#include <array>

#include "game/effects.h"
#include "graphics/drawing.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::game {

namespace {

bool OnCurrentScreen(const world::MapPosition& p) {
    return p.Band == world::Map.CurrentBand && p.ScreenColumn == world::Map.ScreenColumn;
}

// The keys followed so far in one switch chain: a chain that leads back to
// one of them would otherwise go round for ever.
struct ChainWalk {
    std::array<world::MapPosition, world::kMaxLinks + 1> Followed{};
    int Count = 0;
    bool Seen(const world::MapPosition& p) const {
        return std::find(Followed.begin(), Followed.begin() + Count, p) != Followed.begin() + Count;
    }
};

void FollowLink(const world::MapPosition& key, ChainWalk& walk) {
    world::MapPosition t;
    if (!world::FindLink(key, &t)) return;
    if (walk.Count < static_cast<int>(walk.Followed.size())) walk.Followed[walk.Count++] = key;
    // With links A to B and B to A, starting at A, the inner call finds A already followed, flips
    // A and returns, then B is flipped.
    if (world::HasLink(t) && !walk.Seen(t)) FollowLink(t, walk);

    uint8_t v = world::TileAt(t.Column, t.Row, t.ScreenColumn, t.Band);
    bool visible = OnCurrentScreen(t);
    int16_t x = world::CellToPixel(t.Column);
    int16_t y = world::CellToPixel(t.Row);
    // Drawing the old tile again by exclusive-or takes it off, so v is read before the map
    // changes.
    if (visible) graphics::DrawSprite(x, y, v, graphics::kDrawXor);
    uint8_t now = v == 0 ? world::kTileSwitchBlock : 0;
    world::SetTileAt(t.Column, t.Row, t.ScreenColumn, t.Band, now);
    if (visible) {
        graphics::DrawSprite(x, y, now, graphics::kDrawXor);
        AddEffect(EffectKind::Rise, x, y);
    }
}

}  // namespace

void TriggerLink(const world::MapPosition& key) {
    ChainWalk walk;
    FollowLink(key, walk);
}

}  // namespace jex::game
