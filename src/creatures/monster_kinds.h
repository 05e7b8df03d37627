// The monster kinds: what each kind does in the middle of its update, and the
// settings (walking, frame rule, firing) the common steps of the update read.
#pragma once

#include <cstdint>

#include "game/records.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::creatures {

// How the common step picks the frame after the behaviour.
enum class FrameRule : uint8_t {
    Face,        // 1 facing right, 0 facing left
    Alternate,   // 0 and 1 by turns
    Still,       // always 0
    FiringPose,  // 0, or 1 in the update in which it fired
    None,        // the behaviour has set the frame
};

// One update's settings, reset before every behaviour step.
struct MonsterUpdate {
    int16_t FireChance = -1;  // above 0: fires with chance 1 in (FireChance + Difficulty)
    game::ShotKind ShotKind = game::ShotKind::Bullet;
    // Left and RollLeft stand for towards the monster's facing.
    game::ShotDirection ShotDirection = game::ShotDirection::Left;
    bool Walks = true;
    FrameRule Rule = FrameRule::Face;
    bool ShownBefore = false;   // the kinds always shown get no rise or fall effect
    uint16_t HeroDistance = 0;  // measured at the start of the update
};

// Monster codes with their own behaviour.
constexpr uint8_t kTurretKind = world::kTileTurret;
constexpr uint8_t kBoltGuardianKind = 28;
constexpr uint8_t kCarefulWalkerKind = 30;
constexpr uint8_t kBoltWalkerKind = 32;
constexpr uint8_t kArmouredWalkerKind = 34;
constexpr uint8_t kFirstDropperKind = 35;
constexpr uint8_t kBulletProofDropperKind = 36;
constexpr uint8_t kBlastProofDropperKind = 40;
constexpr uint8_t kLastDropperKind = 41;
constexpr uint8_t kGrenadierKind = 42;
constexpr uint8_t kGunnerKind = 43;
constexpr uint8_t kGunGuardianKind = 45;
constexpr uint8_t kPopUpTrapKind = 51;
constexpr uint8_t kGrenadeThrowerKind = 54;
constexpr uint8_t kWalkingBombKind = 55;
constexpr uint8_t kJumperKind = 57;
constexpr uint8_t kShieldBearerKind = 60;
constexpr uint8_t kDoubleShooterKind = 62;
constexpr uint8_t kChargerKind = 64;
constexpr uint8_t kLurkerKind = 66;
constexpr uint8_t kLeaperKind = 77;
constexpr uint8_t kSpringKind = world::kTileSpring;
constexpr uint8_t kBoltClimberKind = world::kTileBoltClimber;
constexpr uint8_t kGunClimberKind = world::kTileGunClimber;
constexpr uint8_t kBurstTurretKind = world::kTileBurstTurret;
constexpr uint8_t kPulsingHazardKind = world::kTilePulsingHazard;
constexpr uint8_t kFallingRockKind = world::kTileFallingRock;
constexpr uint8_t kLiftKind = world::kTileLift;
constexpr uint8_t kSpikedWalkerKind = world::kTileSpikedWalker;

// Each kind's State values; the meaning is the kind's own.
// A monster starts with State 0.
constexpr int16_t kStateStart = 0;
// Pop-up trap: 0..5 a pause at rest, 6 ready to pop out, 7..9 half out, out,
// half out again (it hurts only then), 10 back at rest.
constexpr int16_t kTrapResting = 0;
constexpr int16_t kTrapReady = 6;
constexpr int16_t kTrapHalfOut = 7;
constexpr int16_t kTrapOut = 8;
constexpr int16_t kTrapHalfIn = 9;
constexpr int16_t kTrapDone = 10;
// Jumper and leaper: sitting; above it, the rise left in pixels a step.
constexpr int16_t kJumpCrouching = -3;  // the leaper, before it leaps
constexpr int16_t kJumpFalling = -2;
constexpr int16_t kJumpLanded = -1;
constexpr int16_t kJumpSitting = 0;
constexpr int16_t kJumperLeap = 6;   // the jumper's rise at the start
constexpr int16_t kLeaperLeap = 10;  // the leaper's
// Double shooter: closed (shots glance off), then open from 1 to 9, firing
// both ways at 5.
constexpr int16_t kShooterClosed = 0;
constexpr int16_t kShooterOpening = 1;
constexpr int16_t kShooterFires = 5;
constexpr int16_t kShooterShut = 10;
// Charger: waiting, charging right, charging left.
constexpr int16_t kChargerWaiting = 0;
constexpr int16_t kChargerRight = 1;
constexpr int16_t kChargerLeft = 2;
// Lurker: hidden, rising 1..5, up (the only state in which shots hit it),
// sinking 7..10 after a hit or on its own, and hidden again at 11. The state
// is also its frame.
constexpr int16_t kLurkerHidden = 0;
constexpr int16_t kLurkerRising = 1;
constexpr int16_t kLurkerUp = 6;
constexpr int16_t kLurkerSinking = 7;
constexpr int16_t kLurkerGone = 11;
// Spring: at rest, or the frames left after it sprang.
constexpr int16_t kSpringAtRest = 0;
constexpr int16_t kSpringSprung = 4;
// Climber and lift: going down, going up.
constexpr int16_t kGoingDown = 0;
constexpr int16_t kGoingUp = 1;
// Burst turret: waiting, or counting down a burst from 30.
constexpr int16_t kBurstWaiting = 1;
constexpr int16_t kBurstStart = 30;
// Pulsing hazard: a cycle of 14 states from 1; it hurts from 2 to 9.
constexpr int16_t kPulseStates = 14;
constexpr int16_t kPulseFirst = 1;
constexpr int16_t kPulseEnd = 15;
constexpr int16_t kPulseHurtsFirst = 2;
constexpr int16_t kPulseHurtsLast = 9;
// Falling rock: hanging, falling.
constexpr int16_t kRockHanging = 0;
constexpr int16_t kRockFalling = 1;

// The bottom row of a screen, where every walker walks plain.
constexpr int16_t kBottomRow = 15;
// A jump from the ground sets the hero's counter to 10; a spring gives 14.
constexpr int16_t kSpringJump = 14;
// Frames the hero does not fall after a lift has carried it.
constexpr uint8_t kLiftGravityPause = 3;

// Whether a walker of that kind turns at the edge of its floor (careful)
// rather than only at walls (plain).
bool WalksCarefully(uint8_t kind);
// The large monsters whose picture and hit points the status bar shows.
bool IsTrackedKind(uint8_t kind);
// The map cell the monster spawned from, as the key of its link.
world::MapPosition SpawnCellKey(const game::Monster& m);
// The kind's behaviour for this update: may move the monster, change its
// state, frame, facing, Awake and hit points, fire, and set the settings.
void RunMonsterBehaviour(game::Monster& m, MonsterUpdate& u);
// The eight bursts around a walking bomb that goes off, in the original's order.
void BlastAround(const game::Monster& m);

}  // namespace jex::creatures
