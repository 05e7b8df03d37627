// The hero. The input steps only record intentions (walk, jump) or act at
// once (fire, drink, prompts); UpdateHero applies the intentions once a frame
// through the collision probes, passes to the neighbouring screen or band,
// touches the tiles under the hero and plays the death sequence.
#include "play/hero.h"

#include <algorithm>

#include "config/settings.h"
#include "creatures/monsters.h"
#include "creatures/probes.h"
#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "game/random.h"
#include "graphics/drawing.h"
#include "graphics/sprite_numbers.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "platform/key_codes.h"
#include "platform/platform.h"
#include "play/frame_loop.h"
#include "play/items.h"
#include "play/level_start.h"
#include "play/play_module.h"
#include "play/prompts.h"
#include "sound/sound_effects.h"
#include "world/level_map.h"
#include "world/tile_codes.h"

namespace jex::play {

namespace {

// The cheat key: a capital letter (typed with Shift) that no help page or
// menu mentions. It is not the second code of any extended key either, so an
// arrow or function key left in the buffer cannot set it off.
constexpr uint8_t kCheatKey = 'J';
// FrameTick takes one off every fourth frame, so this lasts about 1200 frames.
constexpr int16_t kCheatInvincibility = 300;


constexpr int16_t kWalkStep = 2;
constexpr int16_t kFallStep = 2;
constexpr int16_t kLongestProbe = 8;  // a rise is probed at most 8 pixels at a time
constexpr int16_t kBottleHealth = 10;
constexpr int16_t kFullHealth = 100;
// The death sequence's waits, in ticks times TimerRatio.
constexpr int kDeathEffectTicks = 2;
constexpr int kDeathPauseTicks = 91;  // about five seconds

// Only sets JumpCounter; Rise does the moving. On foot a jump needs ground underfoot, so repeated
// calls in the air do nothing, while a flying hero starts a new stroke on every call.
void Jump() {
    if (!game::Game.Flying && !game::Game.Airborne) {
        game::Game.JumpCounter = kJumpRise;
    } else if (game::Game.Flying) {
        game::Game.JumpCounter = kFlyingStroke;
    }
}

// Waits until the tick count reaches the given value; the signed difference
// keeps the wait short across the wrap of the 16-bit count.
void WaitForTick(uint16_t due) {
    while (static_cast<int16_t>(input::TickCount() - due) < 0) platform::Host().Yield();
}

// A tile the hero may pass into between bands: empty, or any passable code.
bool OpenTile(uint8_t code) { return code == world::kTileEmpty || code >= world::kTileFirstOpen; }

// Moves the hero up by about JumpCounter pixels and counts it down, so a jump slows as it goes.
// Counts above 8 lose 2: 12 asks for 10 pixels, probed as 8 and then 2, while 9 asks for 7. A
// blocked first probe skips the second, since the hero has not reached the place it would start
// from.
void Rise() {
    int16_t s = game::Game.JumpCounter;
    if (game::Game.JumpCounter > 8) s = static_cast<int16_t>(s - 2);
    int16_t r;
    if (s <= kLongestProbe) {
        r = creatures::ProbeUpSpan(static_cast<int16_t>(game::Game.HeroX + 2), game::Game.HeroY, 5, s);
    } else {
        r = creatures::ProbeUpSpan(static_cast<int16_t>(game::Game.HeroX + 2), game::Game.HeroY, 5, kLongestProbe);
        // The original measured the rest of a long rise from the starting
        // place too, which could leave the hero inside a tile above; here it
        // is measured from where the first 8 pixels took the hero.
        if (r == kLongestProbe) {
            r = static_cast<int16_t>(r +
                                     creatures::ProbeUpSpan(static_cast<int16_t>(game::Game.HeroX + 2),
                                                            static_cast<int16_t>(game::Game.HeroY - kLongestProbe),
                                                            5, static_cast<int16_t>(s - kLongestProbe)));
        }
    }
    game::Game.HeroY = static_cast<int16_t>(game::Game.HeroY - r);
    // An odd height goes one pixel down to an even one, in keeping with the fall step of 2. The
    // last step of a jump, with the counter at 1, rises from 100 to 99 and is set back to 100.
    if (game::Game.HeroY & 1) game::Game.HeroY = static_cast<int16_t>(game::Game.HeroY + 1);
    --game::Game.JumpCounter;
    if (game::Game.Flying && game::Game.JumpCounter > kFlyingStroke)
        game::AddEffect(game::EffectQuiet, game::Game.HeroX, game::Game.HeroY);
}

// Changes screen first when the hero stands at an edge and faces it, then takes the step on
// whichever screen is current. Screen columns run from 1 to kScreensPerBand. The facing tests keep
// the two edge cases apart: a hero who has just entered at X 0 facing right is not sent back by
// the second one.
void Walk() {
    if (game::Game.HeroX == kHeroRightmostX && game::Game.FacingRight == 1 &&
        world::Map.ScreenColumn != world::kScreensPerBand) {
        EnterScreen(static_cast<int16_t>(world::Map.ScreenColumn + 1), world::Map.CurrentBand);
        game::Game.HeroX = 0;
    }
    if (game::Game.HeroX == 0 && game::Game.FacingRight == 0 && world::Map.ScreenColumn != 1) {
        EnterScreen(static_cast<int16_t>(world::Map.ScreenColumn - 1), world::Map.CurrentBand);
        game::Game.HeroX = kHeroRightmostX;
    }
    // Signed step, negative to the left; it is 0 when a wall stops the hero.
    int16_t d;
    if (game::Game.FacingRight) {
        d = creatures::ProbeRightSpan(static_cast<int16_t>(game::Game.HeroX + 7), game::Game.HeroY, 9, kWalkStep);
    } else {
        d = static_cast<int16_t>(
            -creatures::ProbeLeftSpan(static_cast<int16_t>(game::Game.HeroX + 2), game::Game.HeroY, 9, kWalkStep));
    }
    game::Game.HeroX = static_cast<int16_t>(game::Game.HeroX + d);
    if (game::Game.HeroX < 0) game::Game.HeroX = 0;
    // Frames 1 and 2 face right, 3 and 4 face left. A blocked hero keeps his frame, and a flying
    // one gets his from UpdateHero.
    if (!game::Game.Flying && d != 0) {
        game::Game.WalkToggle = !game::Game.WalkToggle;
        game::Game.HeroFrame =
            static_cast<int16_t>((game::Game.FacingRight ? 1 : 3) + (game::Game.WalkToggle ? 1 : 0));
    }
}

// Runs after Rise and Walk, so it probes from the hero's new place. While GravityPause counts
// down, neither the height nor Airborne changes.
void Gravity() {
    if (game::Game.GravityPause != 0) {
        --game::Game.GravityPause;
        return;
    }
    // The probe runs even during a rise, because Airborne is what stops Jump from starting again
    // in mid-air. Only the fall itself waits for JumpCounter to reach 0.
    int16_t f = creatures::ProbeLanding(game::Game.HeroX, game::Game.HeroY, kFallStep);
    if (game::Game.JumpCounter == 0) game::Game.HeroY = static_cast<int16_t>(game::Game.HeroY + f);
    game::Game.Airborne = f > 0;
    if (f > 0 && !game::Game.Flying) game::Game.WalkToggle = false;
}

// Moves the hero between bands of a tall level when he falls out at the bottom or rises out at the
// top.
void PassBands() {
    if (!world::Map.TallLevel) return;
    // The two tile columns under the hero's middle, tiles being 10 pixels wide. At X 5 they are 0
    // and 1, so both tiles must be open; at X 8 both are 1.
    int16_t p = static_cast<int16_t>((game::Game.HeroX + 3) / 10);
    int16_t q = static_cast<int16_t>((game::Game.HeroX + 6) / 10);
    int16_t sc = world::Map.ScreenColumn;
    if (game::Game.HeroY == kHeroLowestY && world::Map.CurrentBand < world::Map.BandCount - 1 &&
        game::Game.JumpCounter == 0) {
        int16_t below = static_cast<int16_t>(world::Map.CurrentBand + 1);
        if (OpenTile(world::TileAt(p, 0, sc, below)) && OpenTile(world::TileAt(q, 0, sc, below))) {
            EnterScreen(sc, below);
            game::Game.HeroY = 0;
        }
    }
    // Needs a rise in progress, so a hero who has just dropped in at height 0 is not sent straight
    // back up. With a closed tile above he is held at 0.
    if (game::Game.HeroY <= 0 && game::Game.JumpCounter > 0 && world::Map.CurrentBand > 0) {
        int16_t above = static_cast<int16_t>(world::Map.CurrentBand - 1);
        if (OpenTile(world::TileAt(p, world::kScreenTileRows - 1, sc, above)) &&
            OpenTile(world::TileAt(q, world::kScreenTileRows - 1, sc, above))) {
            EnterScreen(sc, above);
            game::Game.HeroY = kHeroLowestY;
        } else {
            game::Game.HeroY = 0;
        }
    }
}

// Plays the whole death scene before returning, with its own waits, then puts the hero back at the
// start of the level with full health.
void LoseLife() {
    game::DrawHero();
    --game::Game.Lives;
    game::Game.Health = kFullHealth;
    int v = static_cast<int>(game::Random(10));
    // A value of 6 picks the short burst and leaves no remains, so a flying hero gets that every
    // time. On foot, values up to 5 give the long burst and draw the remains.
    if (game::Game.Flying) v = 6;
    game::AddEffect(v > 5 ? game::EffectBurst : game::EffectLongBurst, game::Game.HeroX, game::Game.HeroY);
    sound::PlayEffect(sound::kSoundExplosion);

    // The effects run to their end at their own pace; NextFrameTick times the
    // waits and is pulled back by ResyncFrameTimer afterwards.
    uint16_t ratio = input::TimerRatio();
    game::Game.NextFrameTick = static_cast<uint16_t>(input::TickCount() + ratio);
    while (game::EffectCount() > 0) {
        WaitForTick(game::Game.NextFrameTick);
        // Set before the effects are animated, so the time spent drawing counts as part of the
        // wait.
        game::Game.NextFrameTick = static_cast<uint16_t>(input::TickCount() + kDeathEffectTicks * ratio);
        game::AnimateEffects();
    }
    if (v < 6)
        graphics::DrawSprite(game::Game.HeroX, game::Game.HeroY, graphics::kSpriteRemains, graphics::kDrawXor);

    // Shown before the pause, which only yields and draws nothing more.
    platform::Host().Present();
    game::Game.NextFrameTick = static_cast<uint16_t>(input::TickCount() + kDeathPauseTicks * ratio);
    // A key cuts the pause short. The loop after it empties the buffer, so that keys pressed
    // during the scene do not act as commands once play resumes.
    while (static_cast<int16_t>(input::TickCount() - game::Game.NextFrameTick) < 0 && !input::KeyWaiting())
        platform::Host().Yield();
    while (input::KeyWaiting()) input::GetKey();

    creatures::RemoveAllMonsters();
    game::Game.HeroX = 0;
    game::Game.HeroY = 0;
    game::Game.Walking = false;
    game::Game.HeroFrame = 1;
    game::Game.WalkToggle = false;
    // The level starts over at the first screen of the top band. A link from tile 0,0 there, if
    // one is found, gives the real starting place; without it the hero stays at 0,0.
    EnterScreen(1, 0);
    world::MapPosition target;
    world::MapPosition start{0, 0, static_cast<uint8_t>(world::Map.ScreenColumn),
                             static_cast<uint8_t>(world::Map.CurrentBand)};
    if (world::FindLinkInsideLevel(start, &target)) {
        // Tiles to pixels: column 3, row 5 becomes X 30, Y 50.
        game::Game.HeroX = static_cast<int16_t>(target.Column * 10);
        game::Game.HeroY = static_cast<int16_t>(target.Row * 10);
        // A second EnterScreen is needed only when the link leads off the screen just entered.
        if (target.ScreenColumn != world::Map.ScreenColumn || target.Band != world::Map.CurrentBand) {
            EnterScreen(target.ScreenColumn, target.Band);
        }
    }
    // Also calls ResyncFrameTimer, which undoes the long deadline left by the pause.
    RedrawPlayfield();
}

}  // namespace

// Fires a bullet or a lightning bolt, whichever is selected. With no bolts left the selection
// drops back to bullets within the same call, so the shot is not lost. HeroBullets limits bullets
// only; lightning is limited by its stock.
void FireHeroWeapon() {
    if (game::Game.LightningBolts == 0) game::Game.LightningSelected = false;
    if (!game::Game.LightningSelected) {
        if (game::Game.HeroBullets < kMaxHeroBullets && game::Game.FireCooldown == 0) {
            // FacingRight is 0 or 1 and is added to the left-hand code, so the right-hand code
            // must directly follow it. ThrowGrenade relies on the same order.
            creatures::FireProjectile(game::Game.HeroX, game::Game.HeroY, creatures::kShotBullet,
                                      static_cast<uint8_t>(creatures::kShotLeft + game::Game.FacingRight), false);
        }
    } else if (game::Game.LightningBolts > 0 && game::Game.FireCooldown == 0) {
        creatures::FireProjectile(game::Game.HeroX, game::Game.HeroY, creatures::kShotLightning,
                                  static_cast<uint8_t>(creatures::kShotLeft + game::Game.FacingRight), false);
        --game::Game.LightningBolts;
    }
}

void ThrowGrenade() {
    if (game::Game.Grenades > 0 && !game::Game.Flying) {
        creatures::FireProjectile(game::Game.HeroX, game::Game.HeroY, creatures::kShotGrenade,
                                  static_cast<uint8_t>(creatures::kShotRollLeft + game::Game.FacingRight), false);
        --game::Game.Grenades;
    }
}

// Does nothing at full health, so a bottle is not wasted there. At 95 the gain is cut to 5 by the
// limit of 100.
void DrinkBottle() {
    if (game::Game.HealthBottles > 0 && game::Game.Health < kFullHealth) {
        --game::Game.HealthBottles;
        game::Game.Health = static_cast<int16_t>(std::min<int>(kFullHealth, game::Game.Health + kBottleHealth));
        sound::PlayEffect(sound::kSoundHealth);
    }
}

// Takes one key from the buffer, and the caller must know that one is waiting. A first code of 0
// marks an extended key, whose second code must be read in the same call; left behind, it would be
// taken for a key of its own next time.
void HandleKeyCommand() {
    uint8_t k = input::GetKey();
    // Compared before the case is folded, so a small j does nothing.
    if (k == kCheatKey) game::Game.Invincibility = kCheatInvincibility;
    uint8_t upper = (k >= 'a' && k <= 'z') ? static_cast<uint8_t>(k - 'a' + 'A') : k;
    if (upper == 'Q') QuitPrompt();
    if (upper == 'P') PauseGame();
    if (k == platform::kKeyEsc) game::Game.MenuRequested = true;

    // Fire, movement and items then come from ApplyKeyState; only the cheat, quit, pause and menu
    // keys are served here.
    if (config::Config.CustomKeys) {
        if (k == 0) input::GetKey();
        return;
    }
    if (upper == 'H') DrinkBottle();
    if (upper == 'G') ThrowGrenade();
    if (upper == 'N') game::Game.LightningSelected = !game::Game.LightningSelected;
    if (k == platform::kKeySpace) FireHeroWeapon();
    if (k != 0) return;

    switch (input::GetKey()) {
        case platform::kScanUp: Jump(); break;
        // The arrow keys leave Walking set after they are let go, so Down is the key that stops
        // the hero.
        case platform::kScanDown: game::Game.Walking = false; break;
        case platform::kScanLeft:
            game::Game.FacingRight = 0;
            game::Game.Walking = true;
            break;
        case platform::kScanRight:
            game::Game.FacingRight = 1;
            game::Game.Walking = true;
            break;
        default: break;
    }
}

// Works from keys held down, so Walking is rebuilt on every call and ends when the key is let go.
// With left and right both down, right wins because it is tested last.
void ApplyKeyState() {
    game::Game.Walking = false;
    if (input::ControlDown(input::kControlLeft)) {
        game::Game.FacingRight = 0;
        game::Game.Walking = true;
    }
    if (input::ControlDown(input::kControlRight)) {
        game::Game.FacingRight = 1;
        game::Game.Walking = true;
    }
    if (input::ControlDown(input::kControlJump)) Jump();
    if (input::ControlDown(input::kControlFire) && game::Game.FireCooldown == 0) FireHeroWeapon();
    if (input::ControlDown(input::kControlSelectWeapon)) {
        // Makes one press count once; a key still held would otherwise flip the weapon on every
        // frame.
        input::ReleaseControl(input::kControlSelectWeapon);
        game::Game.LightningSelected = !game::Game.LightningSelected;
    }
    // ThrowGrenade's own conditions are repeated so that the control is released only when a
    // grenade really goes. The bottle below is handled the same way.
    if (input::ControlDown(input::kControlTossGrenade) && game::Game.Grenades > 0 && !game::Game.Flying) {
        input::ReleaseControl(input::kControlTossGrenade);
        ThrowGrenade();
    }
    if (input::ControlDown(input::kControlUseBottle) && game::Game.HealthBottles > 0 &&
        game::Game.Health < kFullHealth) {
        input::ReleaseControl(input::kControlUseBottle);
        DrinkBottle();
    }
}

void ApplyJoystick() {
    input::PollJoystick();
    bool fire = input::JoystickButton(1);
    bool jump = input::JoystickButton(2);
    uint8_t buttonC = input::JoystickButton(3) ? 1 : 0;
    uint8_t buttonD = input::JoystickButton(4) ? 1 : 0;

    if (input::JoystickXCentred()) {
        game::Game.Walking = false;
    } else {
        game::Game.Walking = true;
        game::Game.FacingRight = input::Joystick.X < input::Joystick.CentreX ? 0 : 1;
    }
    if (jump) Jump();
    // Button 3 turns fire into a grenade throw, so the ordinary shot is held back while it is
    // down.
    if (fire && game::Game.FireCooldown == 0 && !buttonC) FireHeroWeapon();
    // Acts only on the frame the button goes down: with fire held it throws, otherwise it switches
    // weapon.
    if (buttonC && buttonC != Play.PrevButtonC) {
        if (fire) {
            ThrowGrenade();
        } else {
            game::Game.LightningSelected = !game::Game.LightningSelected;
        }
    }
    if (buttonD && buttonD != Play.PrevButtonD) DrinkBottle();
    // Stored last, after both comparisons, or no press would ever look new.
    Play.PrevButtonC = buttonC;
    Play.PrevButtonD = buttonD;
}

// The first DrawHero comes before anything moves and the second after all movement, so each works
// on its own position. Rise precedes Gravity, which tests the counter that Rise has just lowered;
// death is checked last, once the tiles have been touched.
void UpdateHero() {
    game::DrawHero();
    if (game::Game.JumpCounter > 0) Rise();
    if (game::Game.Walking) Walk();
    // Flaps between frames 1 and 2 on every frame, whether or not the hero moves or which way he
    // faces.
    if (game::Game.Flying) {
        game::Game.WalkToggle = !game::Game.WalkToggle;
        game::Game.HeroFrame = game::Game.WalkToggle ? 2 : 1;
    }
    Gravity();
    PassBands();
    TouchTiles();
    game::DrawHero();
    if (game::Game.Health < 1) LoseLife();
}

void RedrawPlayfield() {
    game::DrawPlayfield();
    game::DrawHero();
    ResyncFrameTimer();
}

// With both at 0, a button already held when play starts counts as a new press.
void ResetHeroControls() {
    Play.PrevButtonC = 0;
    Play.PrevButtonD = 0;
}

}  // namespace jex::play
