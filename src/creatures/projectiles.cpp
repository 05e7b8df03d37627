// Projectiles: launching, one update per frame, the blasts of breakable
// blocks and the hit tests against the hero and the monsters. Every shot is
// drawn by exclusive-or, so drawing it again at the same place removes it
// and nothing else on the screen is touched.
#include "creatures/projectiles.h"

#include "creatures/buckets.h"
#include "creatures/monsters.h"
#include "creatures/probes.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/drawing.h"
#include "graphics/sprite_numbers.h"
#include "sound/sound_effects.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::creatures {

namespace {


// Launch sound, damage to the hero, in the order of the kinds.
constexpr int kLaunchSound[4] = {sound::kSoundBullet, sound::kSoundDroppedShot, sound::kSoundGrenade,
                                 sound::kSoundLightning};
constexpr int16_t kHeroDamage[4] = {5, 5, 15, 10};


// A kind made from a number outside the list (a test's) fires silently,
// unseen and harmless.
bool IsKnownKind(game::ShotKind kind) { return kind <= game::ShotKind::Lightning; }
std::size_t Index(game::ShotKind kind) { return static_cast<std::size_t>(kind); }

bool IsSolid(uint8_t tile) { return tile >= world::kTileWallFirst && tile <= world::kTileWallLast; }

// Steps 3 of an update: the move by direction; false when a flying or
// falling shot was stopped short.
bool MoveShot(game::Projectile& p) {
    switch (p.Direction) {
        case game::ShotDirection::Left: {
            int16_t step = ProbeLeft(static_cast<int16_t>(p.X + 2), static_cast<int16_t>(p.Y + 5), kShotStep);
            p.X = static_cast<int16_t>(p.X - step);
            return step >= kShotStep;
        }
        case game::ShotDirection::Right: {
            int16_t step = ProbeRight(static_cast<int16_t>(p.X + 8), static_cast<int16_t>(p.Y + 5), kShotStep);
            p.X = static_cast<int16_t>(p.X + step);
            return step >= kShotStep;
        }
        case game::ShotDirection::Down: {
            int16_t step =
                ProbeDownSpan(static_cast<int16_t>(p.X + 2), static_cast<int16_t>(p.Y + 5), 6, kShotStep);
            p.Y = static_cast<int16_t>(p.Y + step);
            return step >= kShotStep;
        }
        case game::ShotDirection::RollLeft:
        case game::ShotDirection::RollRight: {
            --p.Fuse;
            // It hops along the floor: pushed up while its bottom point is in
            // solid ground (or below the view, which reads as solid), and at
            // exactly the lowest row; otherwise it falls.
            uint8_t below = world::GetViewTile(world::PixelToCell(p.X + 2), world::PixelToCell(p.Y + 8));
            if (IsSolid(below) || p.Y == kShotLowestY) {
                p.Y = static_cast<int16_t>(p.Y - kRollStep);
            } else {
                p.Y = static_cast<int16_t>(p.Y + kRollStep);
            }
            // A roller that bounces off a left wall moves right in the same
            // update; one that bounces off a right wall waits for the next.
            if (p.Direction == game::ShotDirection::RollLeft) {
                int16_t step = ProbeLeft(p.X, p.Y, kRollStep);
                p.X = static_cast<int16_t>(p.X - step);
                if (step < kRollStep) p.Direction = game::ShotDirection::RollRight;
            }
            if (p.Direction == game::ShotDirection::RollRight) {
                int16_t step = ProbeRight(static_cast<int16_t>(p.X + 8), p.Y, kRollStep);
                p.X = static_cast<int16_t>(p.X + step);
                if (step < kRollStep) p.Direction = game::ShotDirection::RollLeft;
            }
            return true;
        }
        default: return true;  // no direction the game fires: the shot stands
    }
}

}  // namespace

int16_t ProjectileSprite(const game::Projectile& p) {
    switch (p.Kind) {
        case game::ShotKind::Bullet:
        case game::ShotKind::Dropped:
            // The bullet pictures follow the directions: left, right, down.
            return static_cast<int16_t>(graphics::kSpriteBulletLeft + static_cast<int>(p.Direction));
        case game::ShotKind::Grenade: return graphics::kSpriteGrenade;
        case game::ShotKind::Lightning: return graphics::kSpriteLightning;
        default: return 0;
    }
}

int16_t ShotDamageToHero(game::ShotKind kind) { return IsKnownKind(kind) ? kHeroDamage[Index(kind)] : 0; }

void FireProjectile(int16_t x, int16_t y, game::ShotKind kind, game::ShotDirection direction, bool hostile) {
    if (game::Game.Screen.ProjectileCount >= game::kMaxProjectiles) return;  // a full table refuses the shot
    game::Projectile& p = game::Game.Screen.Projectiles[game::Game.Screen.ProjectileCount];
    p.Hostile = hostile ? 1 : 0;
    p.X = x;
    p.Y = y;
    p.Direction = direction;
    p.Kind = kind;
    p.Fuse = kShotFuse;
    if (IsKnownKind(kind)) {
        sound::PlayEffect(kLaunchSound[Index(kind)]);
        graphics::DrawSprite(x, y, ProjectileSprite(p), graphics::kDrawXor);
    }
    ++game::Game.Screen.ProjectileCount;
    if (!hostile) {
        ++game::Game.Hero.Bullets;
        game::Game.Hero.FireCooldown = kHeroShotCooldown;
    }
}

bool UpdateProjectile(game::Projectile& p) {
    const int16_t s = ProjectileSprite(p);
    graphics::DrawSprite(p.X, p.Y, s, graphics::kDrawXor);  // the old image away

    bool alive = MoveShot(p);

    // Blocks under the shot's centre, and the end of flight.
    const int16_t column = world::PixelToCell(p.X + 5);
    const int16_t row = world::PixelToCell(p.Y + 5);
    const uint8_t centre = world::GetViewTile(column, row);
    if (p.Kind == game::ShotKind::Grenade) {
        if (centre == world::kTileBlockGrenade) DestroyTiles(column, row);
        if (p.Fuse < 1) alive = false;
        if (!alive) {
            // A monster's grenade that goes off damages a monster under it
            // too; the answer does not matter, the grenade is gone anyway.
            HitMonsters(p.X, p.Y, p.Direction, s, p.Kind);
            game::AddEffect(game::EffectKind::Burst, p.X, p.Y);
        }
    } else {
        if (centre == world::kTileBlockAnyShot) DestroyTiles(column, row);
        if (centre == world::kTileBlockLightning && p.Kind == game::ShotKind::Lightning) DestroyTiles(column, row);
        if (p.X < 0 || p.X > kShotRightmostX || p.Y > kShotLowestY) alive = false;
        if (!alive) game::AddEffect(game::EffectKind::Quiet, p.X, p.Y);
    }

    // Hits. These run for a shot that has just ended as well: an ended
    // monster's shot still hurts the hero, and a hero's grenade whose fuse
    // ran out tries the monsters a second time.
    if (p.Hostile) {
        const int16_t heroSprite = static_cast<int16_t>(game::Game.Hero.Frame + graphics::kSpriteHeroBase);
        if (BoxesOverlap(p.X, p.Y, game::Game.Hero.X, game::Game.Hero.Y) &&
            graphics::SpritesOverlap(p.X, p.Y, s, game::Game.Hero.X, game::Game.Hero.Y, heroSprite)) {
            const int16_t damage = ShotDamageToHero(p.Kind);
            if (damage > 0) game::HurtHero(damage);
            alive = false;
        }
    } else if (HitMonsters(p.X, p.Y, p.Direction, s, p.Kind)) {
        alive = false;
        if (p.Kind == game::ShotKind::Grenade) game::AddEffect(game::EffectKind::Burst, p.X, p.Y);
    }

    if (alive) graphics::DrawSprite(p.X, p.Y, s, graphics::kDrawXor);  // the new image
    if (!alive && !p.Hostile) --game::Game.Hero.Bullets;
    return alive;
}

void ProjectilePass() {
    if (game::Game.Screen.ProjectileCount > game::kMaxProjectiles)
        game::Game.Screen.ProjectileCount = game::kMaxProjectiles;
    int16_t i = 0;
    while (i < game::Game.Screen.ProjectileCount) {
        if (UpdateProjectile(game::Game.Screen.Projectiles[i])) {
            ++i;
            continue;
        }
        // Should anything a hit sets off empty the table, there is no last
        // record left to move.
        if (i >= game::Game.Screen.ProjectileCount) break;
        game::Game.Screen.Projectiles[i] = game::Game.Screen.Projectiles[game::Game.Screen.ProjectileCount - 1];
        --game::Game.Screen.ProjectileCount;
    }
}

bool HitMonsters(int16_t x, int16_t y, game::ShotDirection direction, int16_t sprite, game::ShotKind kind) {
    // A copy: a hit may lead to a reflected shot or other changes, but never
    // to a refiling of the buckets inside this loop.
    const Bucket b = BucketAt(x, y);
    for (int k = 0; k < b.Count; ++k) {
        const uint8_t index = b.Indices[k];
        if (index >= game::Game.Screen.MonsterCount || index >= game::kMaxMonsters)
            continue;  // left from an older screen
        if (ShotHitsMonster(x, y, direction, sprite, kind, game::Game.Screen.Monsters[index])) return true;
    }
    return false;
}

void DestroyTiles(int16_t column, int16_t row) {
    if (column < 0 || column >= world::kScreenTileColumns || row < 0 || row >= world::kScreenTileRows) return;
    const int16_t x = world::CellToPixel(column);
    const int16_t y = world::CellToPixel(row);
    game::AddEffect(game::EffectKind::Burst, x, y);
    const uint8_t t = world::GetViewTile(column, row);
    if (t == world::kTileSwitchBlock) return;
    graphics::DrawSprite(x, y, t,
                         graphics::kDrawXor);  // tile images are the sprites of their codes; 0 draws nothing
    world::SetViewTile(column, row, 0);
    if (t == world::kTileBlockAnyShot || t == world::kTileBlockLightning || t == world::kTileBlockGrenade) {
        DestroyTiles(static_cast<int16_t>(column - 1), row);
        DestroyTiles(static_cast<int16_t>(column + 1), row);
        DestroyTiles(column, static_cast<int16_t>(row - 1));
        DestroyTiles(column, static_cast<int16_t>(row + 1));
    }
}

void DrawProjectiles() {
    for (int i = 0; i < game::Game.Screen.ProjectileCount && i < game::kMaxProjectiles; ++i) {
        const game::Projectile& p = game::Game.Screen.Projectiles[i];
        graphics::DrawSprite(p.X, p.Y, ProjectileSprite(p), graphics::kDrawXor);
    }
}

}  // namespace jex::creatures
