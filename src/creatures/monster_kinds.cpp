// Each monster kind's step inside its update. The kinds that are not listed
// here are plain walkers and keep the update's defaults. Most kinds count in
// State; the meaning of each value is the kind's own.
#include "creatures/monster_kinds.h"

#include <cstdlib>

#include "config/settings.h"
#include "creatures/probes.h"
#include "creatures/monsters.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/random.h"
#include "game/switches.h"
#include "graphics/drawing.h"
#include "world/level_map.h"

namespace jex::creatures {

namespace {

// Lower values are harder and the hardest is negative, so 10 + Difficulty() gives 15, 13, 11 and 7
// from Easy to Insane. A base added to it must stay above 3, or the sum reaches zero on Insane.
int16_t Difficulty() { return config::Config.Difficulty; }

// The behaviours that show themselves whatever the distance.
void ForceAwake(game::Monster& m) { m.Awake = 1; }
// Overrides the sleep by distance that UpdateMonster has just decided. With ShownBefore also set,
// the first update adds no Rise effect; a kind that calls ForceAwake alone still gets one.
void AlwaysShown(game::Monster& m, MonsterUpdate& u) {
    ForceAwake(m);
    u.ShownBefore = true;
}

// Follows the hero sideways, 2 pixels an update, stopped by walls only.
void Chase(game::Monster& m) {
    // Stays 0 when both stand at the same X. Both tests read m.X before it changes, so at most one
    // of them sets a step.
    int16_t step = 0;
    if (m.X > game::Game.Hero.X) step = static_cast<int16_t>(-ProbeLeftSpan(m.X, m.Y, 9, 2));
    if (m.X < game::Game.Hero.X) step = ProbeRightSpan(static_cast<int16_t>(m.X + 9), m.Y, 9, 2);
    m.X = static_cast<int16_t>(m.X + step);
}

// The behaviours call this before the frame is chosen, so the sprite is that of the previous
// update. A monster that was shot dead is still awake for one more update, which records its final
// hit points of zero or below.
void Track(const game::Monster& m) {
    game::Game.Screen.TrackedMonsterSprite = static_cast<int16_t>(m.Kind + m.Frame);
    game::Game.Screen.TrackedMonsterHealth = m.HitPoints;
}

// The shot keeps the default direction Left, which UpdateMonster turns into Right when FacingRight
// is set, so the facing has to be settled here.
void Turret(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::None;
    u.FireChance = 10;
    m.FacingRight = game::Game.Hero.X > m.X ? 1 : 0;
    m.Frame = m.FacingRight;
}

// The facing is forced to 0 so that UpdateMonster leaves the shot's direction at Left. Within 100
// pixels of the hero it fires more often: on Medium 1 in 8 instead of 1 in 11, once the cooldown
// is over.
void Guardian(game::Monster& m, MonsterUpdate& u) {
    Track(m);
    ForceAwake(m);
    u.Walks = false;
    u.Rule = FrameRule::FiringPose;
    m.FacingRight = 0;
    u.FireChance = u.HeroDistance < 100 ? 5 : 8;
    u.ShotKind = m.Kind == kBoltGuardianKind ? game::ShotKind::Lightning : game::ShotKind::Bullet;
    u.ShotDirection = game::ShotDirection::Left;
}

// After an update State is one step ahead of the picture: frame 1 goes with state 8, frame 0 with
// 9 and frame 1 again with 10. The contact test, run after the update, counts every state from 7
// up as out, so the trap hurts for exactly these three updates.
void PopUpTrap(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::None;
    // The reset waits for the next update, so that the last half-out picture still counts as out
    // in the contact test.
    if (m.State == kTrapDone) m.State = kTrapResting;
    if (m.State < kTrapReady) {
        m.Frame = 2;
        ++m.State;
    }
    // Not an else: the update that counts State from 5 to 6 already draws its first chance to pop
    // out.
    if (m.State == kTrapReady) {
        m.Frame = 2;
        // The chance is drawn even while the trap is cooling down.
        bool chance = game::Random(10 + Difficulty()) == 1;
        if (chance && m.Cooldown < 1) {
            m.State = kTrapHalfOut;
            // Negative difficulties are cut to 0, since -6 would wrap to 250 in the unsigned byte.
            // The trap is ready again 8 updates after popping out, so the 6 of Medium has run out
            // by then, while the 10 of Easy holds it back for two updates more.
            m.Cooldown = static_cast<uint8_t>(Difficulty() < 0 ? 0 : 2 * Difficulty());
        }
    }
    // Tested from the end of the cycle backwards, so one step per update.
    if (m.State == kTrapHalfIn) {
        m.Frame = 1;
        m.State = kTrapDone;
    }
    if (m.State == kTrapOut) {
        m.Frame = 0;
        m.State = kTrapHalfIn;
    }
    if (m.State == kTrapHalfOut) {
        m.Frame = 1;
        m.State = kTrapOut;
    }
}

// The side is drawn afresh in every update, and UpdateMonster turns RollLeft into RollRight when
// it is the right one. Beyond 110 pixels the chance of -1 keeps it from throwing.
void GrenadeThrower(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::Still;
    u.ShotKind = game::ShotKind::Grenade;
    u.ShotDirection = game::ShotDirection::RollLeft;
    u.FireChance = u.HeroDistance <= 110 ? 10 : -1;
    m.FacingRight = game::Random(10) < 5 ? 0 : 1;
}

void WalkingBomb(game::Monster& m, MonsterUpdate& u) {
    u.Walks = false;
    u.Rule = FrameRule::None;
    m.Frame = 0;
    // The fall comes before the chase, so the sideways probes work at the new height.
    m.Y = static_cast<int16_t>(m.Y +
                               ProbeDownSpan(static_cast<int16_t>(m.X + 2), static_cast<int16_t>(m.Y + 9), 6, 2));
    Chase(m);
    // HeroDistance dates from before this update's move. The hit point test keeps a bomb already
    // shot dead, which ShotHitsMonster has set off, from going off a second time in its last
    // update.
    if (u.HeroDistance < 20 && m.HitPoints > 0) {
        m.HitPoints = 0;
        // Zero hit points with Awake cleared make UpdateMonster treat this as a kill: if the bomb
        // was shown before, it adds the burst on the bomb's own cell and the score.
        m.Awake = 0;
        game::HurtHero(kBombDamage);
        BlastAround(m);
        game::TriggerLink(SpawnCellKey(m));
    }
}

// Falls 2 pixels an update; a step short of 2 is the ground.
bool Fall(game::Monster& m) {
    int16_t step = ProbeDownSpan(static_cast<int16_t>(m.X + 3), static_cast<int16_t>(m.Y + 9), 4, 2);
    m.Y = static_cast<int16_t>(m.Y + step);
    return step < 2;
}

// Rises State pixels; a ceiling, or the speed running out, starts the fall.
void Rise(game::Monster& m, uint8_t landedFrame) {
    // State is both the speed and the counter, so a free leap from 6 rises 6+5+4+3+2+1 = 21
    // pixels, and one from 10 rises 55.
    int16_t u = ProbeUpSpan(static_cast<int16_t>(m.X + 2), m.Y, 6, m.State);
    m.Y = static_cast<int16_t>(m.Y - u);
    if (u < m.State) m.State = kJumpFalling;
    --m.State;
    // This also catches the ceiling case: falling (-2) has just been decremented to -3, which is
    // the leaper's crouch, and must be put back to falling.
    if (m.State < 1) {
        m.State = kJumpFalling;
        m.Frame = landedFrame;
    }
}

// The first drop starts when the hero comes within 20 pixels sideways; after that the jumper never
// sits again but goes round falling, landed and rising. Falling is tested before rising, so a leap
// that has run out starts to fall in the next update, while a landing can set up the next leap at
// once.
void Jumper(game::Monster& m, MonsterUpdate& u) {
    u.Walks = false;
    u.Rule = FrameRule::None;
    m.Frame = 0;
    // Awake has to be asked because UpdateMonster runs the behaviour of sleeping monsters too.
    if (m.State == kJumpSitting && std::abs(game::Game.Hero.X - m.X) < 20 && m.Awake) m.State = kJumpFalling;
    if (m.State == kJumpFalling) {
        m.Frame = 1;
        if (Fall(m)) m.State = kJumpLanded;
        Chase(m);
    }
    if (m.State > kJumpSitting) {
        m.Frame = 1;
        Rise(m, 0);
        Chase(m);
    }
    if (m.State == kJumpLanded) {
        m.Frame = 2;
        if (std::abs(game::Game.Hero.Y - m.Y) < 35 && m.Awake) m.State = kJumperLeap;
    }
}

// Walks stays on, so it patrols while it opens and shuts. State counts one per update once open,
// so it fires four updates after opening. Shots glance off at state 0 only, so it can already be
// hurt in the update that opens it, although that one still shows frame 0.
void DoubleShooter(game::Monster& m, MonsterUpdate& u) {
    u.Rule = FrameRule::None;
    m.Frame = 0;
    if (m.State > kShooterClosed) ++m.State;
    if (m.State == kShooterShut) m.State = kShooterClosed;
    if (m.State > kShooterClosed) m.Frame = 1;
    if (m.State == kShooterClosed && game::Random(15 + Difficulty()) == 1) m.State = kShooterOpening;
    // FireProjectile is called directly, past the checks in UpdateMonster, so being awake and
    // alive must be tested here. FireChance stays at -1, which leaves the common shot off.
    if (m.State == kShooterFires && m.Awake && m.HitPoints > 0) {
        FireProjectile(m.X, m.Y, game::ShotKind::Bullet, game::ShotDirection::Left, true);
        FireProjectile(m.X, m.Y, game::ShotKind::Bullet, game::ShotDirection::Right, true);
    }
}

// The direction is chosen only while waiting, so a charge runs on past the hero until a step falls
// short of 5 pixels. A new charge moves in the update that starts it, and a blocked one waits
// until the next update to choose again.
void Charger(game::Monster& m, MonsterUpdate& u) {
    Track(m);
    ForceAwake(m);
    u.Walks = false;
    u.Rule = FrameRule::Face;
    if (m.State == kChargerWaiting) {
        m.FacingRight = game::Game.Hero.X > m.X ? 1 : 0;
        if (std::abs(game::Game.Hero.Y - m.Y) < 20) m.State = m.FacingRight ? kChargerRight : kChargerLeft;
    }
    if (m.State == kChargerRight) {
        int16_t step = ProbeWalkRight(static_cast<int16_t>(m.X + 9), m.Y, 5);
        m.X = static_cast<int16_t>(m.X + step);
        if (step < 5) m.State = kChargerWaiting;
    }
    if (m.State == kChargerLeft) {
        int16_t step = ProbeWalkLeft(m.X, m.Y, 5);
        m.X = static_cast<int16_t>(m.X - step);
        if (step < 5) m.State = kChargerWaiting;
    }
}

// The counting comes before the wake-up test, so the rise shows 1, 2, 3, 4, 5 and then stays at 6.
// A hit sets 7 between updates and the next update makes it 8, so the sinking shows 8, 9, 10 and
// then 0. It stays hidden for at least one update, because the test for the hero has already been
// passed.
void Lurker(game::Monster& m, MonsterUpdate& u) {
    Track(m);
    ForceAwake(m);
    u.Walks = false;
    u.Rule = FrameRule::None;
    if (m.State > kLurkerHidden && m.State < kLurkerUp) ++m.State;
    if (m.State == kLurkerHidden && u.HeroDistance < 60) m.State = kLurkerRising;
    if (m.State > kLurkerUp) {
        ++m.State;
        if (m.State == kLurkerGone) m.State = kLurkerHidden;
    }
    if (m.State == kLurkerUp) {
        // It fires only while up and below 15 hit points; in every other case FireChance keeps its
        // default of -1.
        if (m.HitPoints < 15) u.FireChance = 5;
        m.FacingRight = game::Game.Hero.X > m.X ? 1 : 0;
        int16_t step = 0;
        if (m.X > game::Game.Hero.X) step = static_cast<int16_t>(-ProbeWalkLeft(m.X, m.Y, 2));
        if (m.X < game::Game.Hero.X) step = ProbeWalkRight(static_cast<int16_t>(m.X + 9), m.Y, 2);
        m.X = static_cast<int16_t>(m.X + step);
    }
    m.Frame = static_cast<uint8_t>(m.State);
}

// Shots glance off while State is sitting, so it can be hurt in the air and from the crouch on,
// which already stores the leap. On landing it goes back to sitting within the same update and is
// protected at once.
void Leaper(game::Monster& m, MonsterUpdate& u) {
    Track(m);
    ForceAwake(m);
    u.Walks = false;
    u.Rule = FrameRule::None;
    m.Frame = 0;
    m.FacingRight = game::Game.Hero.X > m.X ? 1 : 0;
    if (m.State == kJumpSitting && game::Random(9 + Difficulty()) == 1) m.State = kJumpCrouching;
    if (m.State == kJumpFalling) {
        u.FireChance = 14;
        m.Frame = 2;
        if (Fall(m)) m.State = kJumpLanded;
        Chase(m);
    }
    if (m.State > kJumpSitting) {
        m.Frame = 2;
        u.FireChance = 14;
        Rise(m, 2);
        Chase(m);
    }
    if (m.State == kJumpLanded) {
        m.Frame = 1;
        m.State = kJumpSitting;
    }
    // Must stay below the rising block: the crouch is then shown for one update and the leap of 10
    // starts in the next.
    if (m.State == kJumpCrouching) {
        m.Frame = 1;
        m.State = kLeaperLeap;
    }
}

void Spring(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::None;
    // Taken before the countdown and the trigger. A spring at rest shows frame 4; once set off it
    // shows 0, 1, 2 and 3 in the following updates and then 4 again.
    m.Frame = static_cast<uint8_t>(kSpringSprung - m.State);
    if (m.State > kSpringAtRest) --m.State;
    // Asks for exactly the same height, so a hero passing above or below does not set it off.
    // While he stays there, State and his jump counter are set again in every update.
    if (game::Game.Hero.Y == m.Y && std::abs(game::Game.Hero.X - m.X) < 8) {
        m.State = kSpringSprung;
        game::Game.Hero.JumpCounter = kSpringJump;
    }
}

// State starts at 0, so it goes down first. A short step is still taken, which brings it up
// against the obstacle, and the else-if leaves the way back to the next update.
void Climber(game::Monster& m, MonsterUpdate& u) {
    u.Rule = FrameRule::Alternate;
    u.Walks = false;
    u.FireChance = 16;
    u.ShotKind = m.Kind == kBoltClimberKind ? game::ShotKind::Lightning : game::ShotKind::Bullet;
    m.FacingRight = game::Game.Hero.X > m.X ? 1 : 0;
    if (m.State == kGoingDown) {
        int16_t step = ProbeDown(m.X, static_cast<int16_t>(m.Y + 9), 2);
        m.Y = static_cast<int16_t>(m.Y + step);
        if (step < 2) m.State = kGoingUp;
    } else if (m.State == kGoingUp) {
        int16_t step = ProbeUp(m.X, m.Y, 2);
        m.Y = static_cast<int16_t>(m.Y - step);
        if (step < 2) m.State = kGoingDown;
    }
}

// Bullets in one burst: 7 on Hard and InSaNe, 5 on Medium, 3 on Easy.
int16_t BurstLength() {
    if (Difficulty() >= config::kDifficultyEasy) return 3;
    if (Difficulty() >= config::kDifficultyMedium) return 5;
    return 7;
}

// A new turret has State 0, which the last line lifts to waiting, so it cannot start a burst in
// its first update. A burst counts from 30 down to 1 in 29 updates: on Medium states 30 to 26 fire
// one bullet each, and the rest is a pause that still shows the firing frames 2 and 3.
void BurstTurret(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::None;
    u.FireChance = 0;
    m.FacingRight = game::Game.Hero.X > m.X ? 1 : 0;
    m.Frame = m.FacingRight;
    if (m.State == kBurstWaiting && std::abs(game::Game.Hero.Y - m.Y) < 40) m.State = kBurstStart;
    if (m.State > kBurstWaiting) {
        // The burst asks neither the hit points nor the cooldown.
        if (kBurstStart - m.State < BurstLength())
            FireProjectile(m.X, m.Y, game::ShotKind::Bullet,
                           m.FacingRight ? game::ShotDirection::Right : game::ShotDirection::Left, true);
        --m.State;
        m.Frame = static_cast<uint8_t>(m.Frame + 2);
    }
    if (m.State < kBurstWaiting) m.State = kBurstWaiting;
}

// States 1 to 14 give the frames 0, 1, 2, 3, 4, 4, 3, 2, 1 and then five times 0. The frames above
// 0 are exactly states 2 to 9, in which it hurts, so the frame formulas and the kPulseHurts limits
// must change together. SpawnMonster starts each one at a random state, so that neighbours need
// not pulse in step.
void PulsingHazard(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::None;
    ++m.State;
    if (m.State == kPulseEnd) m.State = kPulseFirst;
    m.Frame = 0;
    if (m.State > 0 && m.State < 6) m.Frame = static_cast<uint8_t>(m.State - 1);
    if (m.State > 5 && m.State < 10) m.Frame = static_cast<uint8_t>(10 - m.State);
}

void FallingRock(game::Monster& m, MonsterUpdate& u) {
    AlwaysShown(m, u);
    u.Walks = false;
    u.Rule = FrameRule::Still;
    // Only the sideways distance counts, at whatever height the hero is. Nothing sets the state
    // back, so a rock once loose falls until it lands.
    if (m.State == kRockHanging && std::abs(game::Game.Hero.X - m.X) < 30) m.State = kRockFalling;
    if (m.State == kRockFalling) {
        int16_t step = ProbeDown(m.X, static_cast<int16_t>(m.Y + 9), 4);
        m.Y = static_cast<int16_t>(m.Y + step);
        // Landing counts as a kill in UpdateMonster: since AlwaysShown has set ShownBefore, the
        // burst appears and the score is added. RemoveMonster then puts the rock back into the map
        // only if monsters respawn.
        if (step < 4) {
            m.HitPoints = 0;
            m.Awake = 0;
        }
    }
}

void Lift(game::Monster& m, MonsterUpdate& u) {
    ForceAwake(m);
    u.Walks = false;
    u.Rule = FrameRule::None;
    u.FireChance = 0;
    m.Frame = static_cast<uint8_t>(m.Frame + 1);
    if (m.Frame == 3) m.Frame = 0;
    // Going down it looks 2 pixels below its top, so it sinks into the floor's
    // cell; going up a cell above, which leaves room for a rider.
    if (m.State == kGoingDown) {
        int16_t step = ProbeDown(m.X, static_cast<int16_t>(m.Y + 2), 2);
        m.Y = static_cast<int16_t>(m.Y + step);
        if (step < 2) m.State = kGoingUp;
    } else if (m.State == kGoingUp) {
        int16_t step = ProbeUp(m.X, static_cast<int16_t>(m.Y - world::kCellPixels), 2);
        m.Y = static_cast<int16_t>(m.Y - step);
        if (step < 2) m.State = kGoingDown;
    }
    // Takes the hero from 14 to 4 pixels above the lift, so at Y 100 from 86 to 96. He is put one
    // cell above it, and the lift's next step of 2 pixels either way leaves him inside this range.
    if (game::Game.Hero.X >= m.X - 4 && game::Game.Hero.X <= m.X + 4 && game::Game.Hero.Y >= m.Y - 14 &&
        game::Game.Hero.Y <= m.Y - 4) {
        // One draw at the old height and one at the new, like the pair of sprite draws in
        // UpdateMonster; the change of Y must stay between them.
        game::DrawHero();
        game::Game.Hero.Y = static_cast<int16_t>(m.Y - world::kCellPixels);
        // Set again in every update the hero is aboard, so the pause runs out only after he has
        // left the lift.
        game::Game.Hero.GravityPause = kLiftGravityPause;
        game::Game.Hero.Airborne = false;
        game::DrawHero();
    }
}

// State alternates between 0 and 1, giving frames 0 and 1 facing left, 2 and 3 facing right. Walks
// stays on, so the common step moves it afterwards.
void SpikedWalker(game::Monster& m, MonsterUpdate& u) {
    u.Rule = FrameRule::None;
    m.State = static_cast<int16_t>((m.State + 1) % 2);
    // The facing before this update's walking step.
    m.Frame = static_cast<uint8_t>(m.FacingRight ? m.State + 2 : m.State);
}

}  // namespace

bool WalksCarefully(uint8_t kind) {
    switch (kind) {
        case kCarefulWalkerKind:
        case kBoltWalkerKind:
        case kArmouredWalkerKind:
        case kGunnerKind:
        case kWalkingBombKind:
        case kShieldBearerKind:
        case kDoubleShooterKind:
        case kSpikedWalkerKind: return true;
        default: return false;
    }
}

// These are the kinds whose behaviours call Track; the two lists must agree.
bool IsTrackedKind(uint8_t kind) {
    switch (kind) {
        case kBoltGuardianKind:
        case kGunGuardianKind:
        case kChargerKind:
        case kLurkerKind:
        case kLeaperKind: return true;
        default: return false;
    }
}

// Uses the cell stored at spawning, not the present X and Y, so the link is found however far the
// monster has moved. The screen and band are the map's current ones, so the key is right only
// while the monster's own screen is loaded.
world::MapPosition SpawnCellKey(const game::Monster& m) {
    return world::MapPosition{static_cast<uint8_t>(m.Column), static_cast<uint8_t>(m.Row),
                              static_cast<uint8_t>(world::Map.ScreenColumn),
                              static_cast<uint8_t>(world::Map.CurrentBand)};
}

// Adds pictures only; the callers hurt the hero themselves. The middle cell is left out because
// UpdateMonster adds a burst there when the bomb dies.
void BlastAround(const game::Monster& m) {
    // The eight cells around, in columns and rows.
    static constexpr int8_t kAround[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const auto& d : kAround) {
        game::AddEffect(game::EffectKind::Burst, static_cast<int16_t>(m.X + d[0] * world::kCellPixels),
                        static_cast<int16_t>(m.Y + d[1] * world::kCellPixels));
    }
}

// Runs after UpdateMonster has settled distance, sleep and cooldown, and before walking, the frame
// rule and the common shot, which read what is set in u. A case therefore sets only what differs
// from the defaults.
void RunMonsterBehaviour(game::Monster& m, MonsterUpdate& u) {
    const uint8_t k = m.Kind;
    if (k >= kFirstDropperKind && k <= kLastDropperKind) {
        // Flying: no gravity, plain walking, the shot falls straight down.
        u.FireChance = 15;
        u.ShotKind = game::ShotKind::Dropped;
        u.ShotDirection = game::ShotDirection::Down;
        u.Rule = FrameRule::Alternate;
        return;
    }
    switch (k) {
        case kTurretKind: Turret(m, u); break;
        case kBoltGuardianKind:
        case kGunGuardianKind: Guardian(m, u); break;
        case kBoltWalkerKind:
            u.FireChance = 16;
            u.ShotKind = game::ShotKind::Lightning;
            break;
        // The frame stays 0, but the facing still turns with the walk and decides which way the
        // grenade rolls.
        case kGrenadierKind:
            u.FireChance = 15;
            u.ShotKind = game::ShotKind::Grenade;
            u.ShotDirection = game::ShotDirection::RollLeft;
            u.Rule = FrameRule::Still;
            break;
        case kGunnerKind: u.FireChance = 12; break;
        case kPopUpTrapKind: PopUpTrap(m, u); break;
        case kGrenadeThrowerKind: GrenadeThrower(m, u); break;
        case kWalkingBombKind: WalkingBomb(m, u); break;
        case kJumperKind: Jumper(m, u); break;
        case kDoubleShooterKind: DoubleShooter(m, u); break;
        case kChargerKind: Charger(m, u); break;
        case kLurkerKind: Lurker(m, u); break;
        case kLeaperKind: Leaper(m, u); break;
        case kSpringKind: Spring(m, u); break;
        case kBoltClimberKind:
        case kGunClimberKind: Climber(m, u); break;
        case kBurstTurretKind: BurstTurret(m, u); break;
        case kPulsingHazardKind: PulsingHazard(m, u); break;
        case kFallingRockKind: FallingRock(m, u); break;
        case kLiftKind: Lift(m, u); break;
        case kSpikedWalkerKind: SpikedWalker(m, u); break;
        // With FireChance at -1 these never fire; they walk 2 pixels an update and show their
        // facing.
        default: break;  // walkers: the defaults
    }
}

}  // namespace jex::creatures
