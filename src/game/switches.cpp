#include "game/switches.h"

#include <algorithm>
#include <array>

#include "game/effects.h"
#include "graphics/drawing.h"
#include "world/tile_codes.h"

namespace {

bool OnCurrentScreen(const MapPosition& p) {
    return p.Band == Map.CurrentBand && p.ScreenColumn == Map.ScreenColumn;
}

// The keys followed so far in one switch chain: a chain that leads back to
// one of them would otherwise go round for ever.
struct ChainWalk {
    std::array<MapPosition, kMaxLinks + 1> Followed{};
    int Count = 0;
    bool Seen(const MapPosition& p) const {
        return std::find(Followed.begin(), Followed.begin() + Count, p) != Followed.begin() + Count;
    }
};

void FollowLink(const MapPosition& key, ChainWalk& walk) {
    MapPosition t;
    if (!FindLink(key, &t)) return;
    if (walk.Count < static_cast<int>(walk.Followed.size())) walk.Followed[walk.Count++] = key;
    if (HasLink(t) && !walk.Seen(t)) FollowLink(t, walk);

    uint8_t v = TileAt(t.Column, t.Row, t.ScreenColumn, t.Band);
    bool visible = OnCurrentScreen(t);
    int16_t x = static_cast<int16_t>(t.Column * 10);
    int16_t y = static_cast<int16_t>(t.Row * 10);
    if (visible) DrawSprite(x, y, v, 1);
    uint8_t now = v == 0 ? kTileSwitchBlock : 0;
    SetTileAt(t.Column, t.Row, t.ScreenColumn, t.Band, now);
    if (visible) {
        DrawSprite(x, y, now, 1);
        AddEffect(EffectRise, x, y);
    }
}

}  // namespace

void TriggerLink(const MapPosition& key) {
    ChainWalk walk;
    FollowLink(key, walk);
}
