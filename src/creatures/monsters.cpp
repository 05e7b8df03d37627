// Monsters are tiles in the map until their screen is entered: then each
// becomes a record and its cell is cleared; when the screen is left the
// living ones go back into the map as their codes.
#include "creatures/monsters.h"

#include <cstdlib>

#include "config/settings.h"
#include "creatures/buckets.h"
#include "creatures/monster_kinds.h"
#include "creatures/probes.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/switches.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "sound/sound_effects.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::creatures {

namespace {

int16_t BaseHitPoints(uint8_t kind) {
    switch (kind) {
        case kTurretKind:
        case kGrenadierKind:
        case kShieldBearerKind: return 6;
        case kBoltGuardianKind: return 90;
        case kGunnerKind: return 9;
        case kGunGuardianKind:
        case kLurkerKind: return 40;
        case kWalkingBombKind: return 5;
        case kDoubleShooterKind: return 7;
        case kChargerKind: return 25;
        case kLeaperKind: return 50;
        case kBurstTurretKind: return 10;
        default: return 3;
    }
}


// The difference of two coordinates as the original took it: 16-bit, then
// made positive.
uint16_t AbsDifference(int16_t a, int16_t b) {
    int16_t d = static_cast<int16_t>(a - b);
    return static_cast<uint16_t>(d < 0 ? -d : d);
}

// Cooldown after a monster's shot.
uint8_t FireCooldown(int16_t difficulty) { return difficulty >= config::kDifficultyEasy ? 5 : 3; }

// The common walking step: plain walkers stop at walls only, careful ones
// also at the end of their floor; on the bottom row every walker is plain.
void Walk(game::Monster& m) {
    bool careful = WalksCarefully(m.Kind) && m.Row != kBottomRow;
    int16_t step;
    if (m.FacingRight) {
        step = careful ? ProbeWalkRight(static_cast<int16_t>(m.X + 9), m.Y, 2)
                       : ProbeRight(static_cast<int16_t>(m.X + 9), m.Y, 2);
    } else {
        step = static_cast<int16_t>(-(careful ? ProbeWalkLeft(m.X, m.Y, 2) : ProbeLeft(m.X, m.Y, 2)));
    }
    m.X = static_cast<int16_t>(m.X + step);
    if (std::abs(step) < 2) m.FacingRight = m.FacingRight ? 0 : 1;
}

int16_t ShotDamage(game::ShotKind shotKind) {
    switch (shotKind) {
        case game::ShotKind::Grenade: return 3;
        case game::ShotKind::Lightning: return 2;
        default: return 1;  // a bullet or a dropped shot
    }
}

// Shots that go through a monster without touching it.
bool PassesThrough(const game::Monster& m) {
    switch (m.Kind) {
        case kPopUpTrapKind:
        case kGrenadeThrowerKind:
        case kSpringKind:
        case kPulsingHazardKind:
        case kFallingRockKind:
        case kLiftKind:
        case kSpikedWalkerKind: return true;
        case kLurkerKind: return m.State != kLurkerUp;
        default: return false;
    }
}

// Shots used up on a monster without harm.
bool Deflects(const game::Monster& m, game::ShotKind shotKind) {
    switch (m.Kind) {
        case kLeaperKind:
        case kDoubleShooterKind: return m.State == kShooterClosed;  // or kJumpSitting, the same
        case kArmouredWalkerKind: return shotKind != game::ShotKind::Grenade;
        case kBulletProofDropperKind:
            return shotKind == game::ShotKind::Bullet || shotKind == game::ShotKind::Dropped;
        case kBlastProofDropperKind:
            return shotKind == game::ShotKind::Grenade || shotKind == game::ShotKind::Lightning;
        default: return false;
    }
}

// A kill by exactly the last hit point: the sound, and the monster's map
// link fires.
void KilledOutright(const game::Monster& m) {
    sound::PlayEffect(sound::kSoundExplosion);
    game::TriggerLink(SpawnCellKey(m));
}

}  // namespace

int16_t SpawnHitPoints(uint8_t kind, int16_t difficulty) {
    int16_t hp = BaseHitPoints(kind);
    if (difficulty == config::kDifficultyInsane) return static_cast<int16_t>(hp * 2);
    if (difficulty == config::kDifficultyHard) return static_cast<int16_t>(hp + hp / 2);
    if (difficulty == config::kDifficultyEasy) return static_cast<int16_t>(hp / 2);
    return hp;
}

void SpawnMonster(int16_t column, int16_t row) {
    if (game::Game.Screen.MonsterCount < 0 || game::Game.Screen.MonsterCount >= game::kMaxMonsters) return;
    game::Monster& m = game::Game.Screen.Monsters[game::Game.Screen.MonsterCount];
    m.State = kStateStart;
    m.Cooldown = 0;
    m.Awake = 0;
    m.Kind = world::GetViewTile(column, row);
    world::SetViewTile(column, row, 0);
    m.Column = column;
    m.Row = row;
    m.Frame = 0;
    m.X = world::CellToPixel(column);
    m.Y = world::CellToPixel(row);
    // The DOS game left the facing as the slot's previous monster had it;
    // every monster starts facing left here.
    m.FacingRight = 0;
    m.HitPoints = SpawnHitPoints(m.Kind, config::Config.Difficulty);
    if (m.Kind == kBoltGuardianKind) game::Game.Screen.BossPresent = true;
    if (m.Kind == kJumperKind) world::SetViewTile(column, row, world::kTileJumperNest);
    if (m.Kind == kFallingRockKind) world::SetViewTile(column, row, world::kTileRockHook);
    if (m.Kind == kPulsingHazardKind) m.State = static_cast<int16_t>(game::Random(kPulseStates));
}

void RemoveMonster(game::Monster& m) {
    if (config::Config.MonsterRespawn || m.HitPoints > 0) world::SetViewTile(m.Column, m.Row, m.Kind);
    if (m.Kind == kBoltGuardianKind) game::Game.Screen.BossPresent = false;
}

void RemoveAllMonsters() {
    for (int i = 0; i < game::Game.Screen.MonsterCount && i < game::kMaxMonsters; ++i)
        RemoveMonster(game::Game.Screen.Monsters[i]);
    game::Game.Screen.MonsterCount = 0;
}

int16_t ScoreMultiplier(int16_t difficulty) {
    if (difficulty >= config::kDifficultyEasy) return 1;
    if (difficulty >= config::kDifficultyMedium) return 2;
    return 3;
}

uint16_t IntSqrt16(uint16_t n) {
    if (n == 0) return 0;
    uint16_t r = static_cast<uint16_t>((n >> 1) + 1);
    uint16_t prev = 0;
    // The loop ends when the guess stands still or falls by one; the guard
    // only bounds it.
    for (int i = 0; i < 64; ++i) {
        uint16_t t = static_cast<uint16_t>(prev - r);
        if (t <= 1) break;
        prev = r;
        r = static_cast<uint16_t>(static_cast<uint16_t>(n / prev + prev) >> 1);
    }
    return r;
}

uint32_t IntSqrt32(uint32_t n) {
    if (n == 0) return 0;
    int64_t r = static_cast<int64_t>(n >> 1) + 1;
    int64_t prev = 0;
    for (int i = 0; i < 64; ++i) {
        int64_t t = prev - r;
        if (t >= -1 && t <= 1) break;
        prev = r;
        r = (static_cast<int64_t>(n) / prev + prev) >> 1;
    }
    return static_cast<uint32_t>(r);
}

uint16_t Distance(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    uint32_t dx = AbsDifference(x1, x2);
    uint32_t dy = AbsDifference(y1, y2);
    uint32_t s = dx * dx + dy * dy;
    if (dx <= 150 && dy <= 150) return IntSqrt16(static_cast<uint16_t>(s));
    return static_cast<uint16_t>(IntSqrt32(s));
}

uint16_t CoarseDistance(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    uint16_t dx = AbsDifference(x1, x2);
    uint16_t dy = AbsDifference(y1, y2);
    if (dx < 75 && dy < 75) return 90;
    if (dx > 150 || dy > 150) return 220;
    return 120;
}

uint16_t HeroDistance(int16_t x, int16_t y) {
    return graphics::Display.Cpu286OrLater ? Distance(x, y, game::Game.Hero.X, game::Game.Hero.Y)
                                           : CoarseDistance(x, y, game::Game.Hero.X, game::Game.Hero.Y);
}

void UpdateMonster(game::Monster& m) {
    if (!m.Awake && m.HitPoints <= 0) return;  // dead for good
    const uint8_t oldAwake = m.Awake;
    const uint8_t oldFrame = m.Frame;
    const int16_t oldX = m.X;
    const int16_t oldY = m.Y;

    MonsterUpdate u;
    u.ShownBefore = oldAwake != 0;
    u.HeroDistance = HeroDistance(m.X, m.Y);
    if (u.HeroDistance < kWakeDistance) m.Awake = 1;
    if (u.HeroDistance > kSleepDistance) m.Awake = 0;

    if (m.Cooldown > 0) --m.Cooldown;

    // A sleeping monster goes on with its behaviour; it is only not drawn,
    // cannot fire and cannot be shot.
    RunMonsterBehaviour(m, u);

    if (u.Walks) Walk(m);

    switch (u.Rule) {
        case FrameRule::Face: m.Frame = m.FacingRight ? 1 : 0; break;
        case FrameRule::Alternate: m.Frame = m.Frame == 1 ? 0 : 1; break;
        case FrameRule::Still:
        case FrameRule::FiringPose: m.Frame = 0; break;
        case FrameRule::None: break;
    }

    if (m.Cooldown == 0 && u.FireChance > 0 && m.HitPoints > 0 && m.Awake) {
        int r = game::Random(u.FireChance + config::Config.Difficulty);
        game::ShotDirection direction = u.ShotDirection;
        if (m.FacingRight && direction == game::ShotDirection::Left) direction = game::ShotDirection::Right;
        if (m.FacingRight && direction == game::ShotDirection::RollLeft)
            direction = game::ShotDirection::RollRight;
        if (r == 1) {
            FireProjectile(m.X, m.Y, u.ShotKind, direction, true);
            if (u.Rule == FrameRule::FiringPose) m.Frame = 1;
            m.Cooldown = FireCooldown(config::Config.Difficulty);
        }
    }

    if (m.HitPoints < 1) {
        m.Awake = 0;
        if (m.Kind == kBoltGuardianKind) game::Game.Screen.BossPresent = false;
    }

    if (u.ShownBefore && !m.Awake && m.HitPoints > 0) game::AddEffect(game::EffectKind::Fall, m.X, m.Y);
    if (u.ShownBefore && !m.Awake && m.HitPoints < 1) {
        game::AddEffect(game::EffectKind::Burst, m.X, m.Y);
        game::AddScore(5 * ScoreMultiplier(config::Config.Difficulty));
    }
    if (m.Awake && !u.ShownBefore && m.HitPoints > 0) game::AddEffect(game::EffectKind::Rise, m.X, m.Y);

    if (m.X == oldX && m.Y == oldY && m.Frame == oldFrame && m.Awake == oldAwake) return;
    if (oldAwake) graphics::DrawSprite(oldX, oldY, static_cast<int16_t>(m.Kind + oldFrame), graphics::kDrawXor);
    if (m.Awake) graphics::DrawSprite(m.X, m.Y, static_cast<int16_t>(m.Kind + m.Frame), graphics::kDrawXor);
}

void MonsterPass() {
    ClearBuckets();
    for (int i = 0; i < game::Game.Screen.MonsterCount && i < game::kMaxMonsters; ++i) {
        game::Monster& m = game::Game.Screen.Monsters[i];
        UpdateMonster(m);
        if (m.Awake) FileObject(m.X, m.Y, static_cast<uint8_t>(i));
        if (MonsterTouchesHero(game::Game.Hero.X, game::Game.Hero.Y,
                               static_cast<int16_t>(game::Game.Hero.Frame + kContactHeroSprite), m)) {
            game::HurtHero(kContactDamage);
        }
    }
    game::AnimateEffects();
}

bool MonsterTouchesHero(int16_t heroX, int16_t heroY, int16_t heroSprite, const game::Monster& m) {
    switch (m.Kind) {
        case kSpringKind:
        case kLiftKind: return false;
        case kPopUpTrapKind:
            if (m.State < kTrapHalfOut) return false;
            break;
        case kPulsingHazardKind:
            if (m.State < kPulseHurtsFirst || m.State > kPulseHurtsLast) return false;
            break;
        default: break;
    }
    if (!BoxesOverlap(m.X, m.Y, heroX, heroY) || m.HitPoints <= 0) return false;
    return graphics::SpritesOverlap(heroX, heroY, heroSprite, m.X, m.Y, static_cast<int16_t>(m.Kind + m.Frame));
}

bool ShotHitsMonster(int16_t x, int16_t y, game::ShotDirection direction, int16_t shotSprite,
                     game::ShotKind shotKind, game::Monster& m) {
    if (!m.Awake || !BoxesOverlap(m.X, m.Y, x, y)) return false;
    if (PassesThrough(m)) return false;
    if (Deflects(m, shotKind)) {
        game::AddEffect(game::EffectKind::Quiet, x, y);
        return true;
    }
    const int16_t damage = ShotDamage(shotKind);
    if (!graphics::SpritesOverlap(x, y, shotSprite, m.X, m.Y, static_cast<int16_t>(m.Kind + m.Frame)))
        return false;

    if (m.Kind == kShieldBearerKind) {
        // Hurt only from behind; a bullet or bolt on the shield comes back.
        // The DOS game fired the link whenever the bearer stood at 0 after a
        // shot, also for a harmless shot on one killed but not yet updated,
        // which undid what the kill had opened. Only the killing hit fires it.
        const bool facingRight = m.FacingRight != 0;
        if ((facingRight && direction == game::ShotDirection::Right) ||
            (!facingRight && direction == game::ShotDirection::Left)) {
            m.HitPoints = static_cast<int16_t>(m.HitPoints - damage);
            if (m.HitPoints == 0) KilledOutright(m);
        } else if (!facingRight && direction == game::ShotDirection::Right) {
            FireProjectile(x, y, game::ShotKind::Bullet, game::ShotDirection::Left, true);
        } else if (facingRight && direction == game::ShotDirection::Left) {
            FireProjectile(x, y, game::ShotKind::Bullet, game::ShotDirection::Right, true);
        }
        return true;
    }

    m.HitPoints = static_cast<int16_t>(m.HitPoints - damage);
    if (m.Kind == kLurkerKind) m.State = kLurkerSinking;  // it starts to hide
    // Exactly 0 only: a hit that goes below kills without the sound, the
    // link or the bomb's blast.
    if (m.HitPoints == 0) {
        KilledOutright(m);
        if (m.Kind == kWalkingBombKind) {
            if (Distance(m.X, m.Y, game::Game.Hero.X, game::Game.Hero.Y) < 20) game::HurtHero(kBombDamage);
            BlastAround(m);
        }
    }
    return true;
}

bool BoxesOverlap(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
    // 16-bit signed differences, as the original took them.
    int16_t d1 = static_cast<int16_t>(x1 - x2);
    int16_t d2 = static_cast<int16_t>(y1 - y2);
    return d1 > -world::kCellPixels && d1 < world::kCellPixels && d2 > -world::kCellPixels &&
           d2 < world::kCellPixels;
}

}  // namespace jex::creatures
