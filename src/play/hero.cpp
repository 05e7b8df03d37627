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
constexpr int16_t kCheatInvincibility = 300;


// Walk compares X with 300 and PassBands compares Y with 150 by equality, so a changed step must
// still be able to land exactly on those values.
constexpr int16_t kWalkStep = 2;
constexpr int16_t kFallStep = 2;
constexpr int16_t kLongestProbe = 8;  // a rise is probed at most 8 pixels at a time
// The second point of a rise's probe: the right edge of the box.
constexpr int16_t kBoxWidth = creatures::kBoxRight - creatures::kBoxLeft;
constexpr int16_t kBottleHealth = 10;
constexpr int16_t kFullHealth = 100;
// The death sequence's waits, in ticks times TimerRatio.
constexpr int kDeathEffectTicks = 2;
// Waits are judged by a signed 16-bit difference, so this times TimerRatio must stay below 32768:
// 91 allows ratios up to 360.
constexpr int kDeathPauseTicks = 91;  // about five seconds

// Sets how many frames Rise will run. On the ground Airborne must be clear, so a jump cannot be
// repeated in mid-air. In flight the counter is set back to 6 at any time, so a repeated stroke
// renews the rise and also cuts short the 12 given by a start-flying tile.
void Jump() {
    game::HeroState& hero = game::Game.Hero;
    if (!hero.Flying && !hero.Airborne) {
        hero.JumpCounter = kJumpRise;
    } else if (hero.Flying) {
        hero.JumpCounter = kFlyingStroke;
    }
}

// Waits until the tick count reaches the given value; the signed difference
// keeps the wait short across the wrap of the 16-bit count.
void WaitForTick(uint16_t due) {
    while (static_cast<int16_t>(input::TickCount() - due) < 0) platform::Host().Yield();
}

// The hero's shots go the way it faces.
game::ShotDirection Facing(const game::HeroState& hero, game::ShotDirection left, game::ShotDirection right) {
    return hero.FacingRight ? right : left;
}

// A tile the hero may pass into between bands: empty, or any passable code.
bool OpenTile(uint8_t code) { return code == world::kTileEmpty || code >= world::kTileFirstOpen; }

// Asks for a rise that shrinks as JumpCounter runs down. Counters above 8 ask for two pixels less:
// 10, 9, 8, 7 give 8, 7, 8, 7 pixels, and from there the request drops by one a frame. The probes
// return how much of that is free, so a ceiling shortens the move while the counter still runs
// down.
void Rise() {
    game::HeroState& hero = game::Game.Hero;
    int16_t s = hero.JumpCounter;
    if (hero.JumpCounter > 8) s = static_cast<int16_t>(s - 2);
    int16_t r;
    if (s <= kLongestProbe) {
        r = creatures::ProbeUpSpan(static_cast<int16_t>(hero.X + creatures::kBoxLeft), hero.Y, kBoxWidth, s);
    } else {
        r = creatures::ProbeUpSpan(static_cast<int16_t>(hero.X + creatures::kBoxLeft), hero.Y, kBoxWidth,
                                   kLongestProbe);
        // The original measured the rest of a long rise from the starting
        // place too, which could leave the hero inside a tile above; here it
        // is measured from where the first 8 pixels took the hero.
        if (r == kLongestProbe) {
            // Reached with a counter of 11 or more. A start-flying tile sets 12, which asks for 10
            // pixels: 8 first, then 2 measured from 8 pixels higher. A first probe that falls
            // short has met an obstacle, so the rest is dropped.
            r = static_cast<int16_t>(r + creatures::ProbeUpSpan(static_cast<int16_t>(hero.X + creatures::kBoxLeft),
                                                                static_cast<int16_t>(hero.Y - kLongestProbe),
                                                                kBoxWidth,
                                                                static_cast<int16_t>(s - kLongestProbe)));
        }
    }
    hero.Y = static_cast<int16_t>(hero.Y - r);
    if (hero.Y & 1) hero.Y = static_cast<int16_t>(hero.Y + 1);
    --hero.JumpCounter;
    // Tested after the countdown: a normal stroke of 6 adds no effect, while an uninterrupted 12
    // adds one on the five frames where the counter becomes 11 down to 7.
    if (hero.Flying && hero.JumpCounter > kFlyingStroke) game::AddEffect(game::EffectKind::Quiet, hero.X, hero.Y);
}

// Changes screen first and then takes the step there, in the same frame. A hero at X 300 facing
// right gets X 0 on the next screen, and the probe measures from that place. The second test
// cannot undo the first, because it needs the hero facing left.
void Walk() {
    game::HeroState& hero = game::Game.Hero;
    if (hero.X == kHeroRightmostX && hero.FacingRight == 1 && world::Map.ScreenColumn != world::kScreensPerBand) {
        EnterScreen(static_cast<int16_t>(world::Map.ScreenColumn + 1), world::Map.CurrentBand);
        hero.X = 0;
    }
    if (hero.X == 0 && hero.FacingRight == 0 && world::Map.ScreenColumn != 1) {
        EnterScreen(static_cast<int16_t>(world::Map.ScreenColumn - 1), world::Map.CurrentBand);
        hero.X = kHeroRightmostX;
    }
    int16_t d;
    if (hero.FacingRight) {
        d = creatures::ProbeRightSpan(static_cast<int16_t>(hero.X + creatures::kBoxRight), hero.Y,
                                      creatures::kBoxBottom, kWalkStep);
    } else {
        d = static_cast<int16_t>(-creatures::ProbeLeftSpan(static_cast<int16_t>(hero.X + creatures::kBoxLeft),
                                                           hero.Y, creatures::kBoxBottom, kWalkStep));
    }
    hero.X = static_cast<int16_t>(hero.X + d);
    if (hero.X < 0) hero.X = 0;
    // A blocked hero (d is 0) keeps its picture instead of walking on the spot. Facing right
    // alternates pictures 1 and 2, facing left 3 and 4.
    if (!hero.Flying && d != 0) {
        Play.WalkToggle = !Play.WalkToggle;
        hero.Frame = static_cast<int16_t>((hero.FacingRight ? 1 : 3) + (Play.WalkToggle ? 1 : 0));
    }
}

// Settles Airborne, which Jump reads, and drops the hero by what ProbeLanding allows. The probe is
// made during a rise too, so Airborne is set in a jump although Y is left to Rise until the
// counter is 0. While GravityPause runs down, neither Y nor Airborne changes here.
void Gravity() {
    game::HeroState& hero = game::Game.Hero;
    if (hero.GravityPause != 0) {
        --hero.GravityPause;
        return;
    }
    int16_t f = creatures::ProbeLanding(hero.X, hero.Y, kFallStep);
    if (hero.JumpCounter == 0) hero.Y = static_cast<int16_t>(hero.Y + f);
    hero.Airborne = f > 0;
    if (f > 0 && !hero.Flying) Play.WalkToggle = false;
}

// JumpCounter separates the two directions: down needs 0, up needs more than 0, so a hero just put
// at Y 0 of the band below is not sent back up in the same call. With three bands, numbered 0 to
// 2, the way down exists from 0 and 1.
void PassBands() {
    game::HeroState& hero = game::Game.Hero;
    if (!world::Map.TallLevel) return;
    int16_t p = world::PixelToCell(hero.X + kHeroTouchLeft);
    int16_t q = world::PixelToCell(hero.X + kHeroTouchRight);
    int16_t sc = world::Map.ScreenColumn;
    if (hero.Y == kHeroLowestY && world::Map.CurrentBand < world::Map.BandCount - 1 && hero.JumpCounter == 0) {
        int16_t below = static_cast<int16_t>(world::Map.CurrentBand + 1);
        if (OpenTile(world::TileAt(p, 0, sc, below)) && OpenTile(world::TileAt(q, 0, sc, below))) {
            EnterScreen(sc, below);
            hero.Y = 0;
        }
    }
    if (hero.Y <= 0 && hero.JumpCounter > 0 && world::Map.CurrentBand > 0) {
        int16_t above = static_cast<int16_t>(world::Map.CurrentBand - 1);
        if (OpenTile(world::TileAt(p, world::kScreenTileRows - 1, sc, above)) &&
            OpenTile(world::TileAt(q, world::kScreenTileRows - 1, sc, above))) {
            EnterScreen(sc, above);
            hero.Y = kHeroLowestY;
        } else {
            // The way up is blocked. The rise may have carried Y past the edge, for example to -2,
            // so it is put back to 0.
            hero.Y = 0;
        }
    }
}

// Holds up normal play until the death is shown and the hero is back at the start point. Lives is
// counted down without a test, so the last life plays the same sequence. JumpCounter, Flying, Keys
// and the supplies are not reset in this function.
void LoseLife() {
    game::HeroState& hero = game::Game.Hero;
    game::DrawHero();
    --hero.Lives;
    hero.Health = kFullHealth;
    int v = static_cast<int>(game::Random(10));
    // Both tests of v split at the same place: 6 or more gives Burst, less gives LongBurst and the
    // remains sprite. Forcing 6 means a flying hero leaves no remains.
    if (hero.Flying) v = 6;
    game::AddEffect(v > 5 ? game::EffectKind::Burst : game::EffectKind::LongBurst, hero.X, hero.Y);
    sound::PlayEffect(sound::kSoundExplosion);

    // The effects run to their end at their own pace; NextFrameTick times the
    // waits and is pulled back by ResyncFrameTimer afterwards.
    uint16_t ratio = input::TimerRatio();
    Play.Clock.NextFrameTick = static_cast<uint16_t>(input::TickCount() + ratio);
    while (game::EffectCount() > 0) {
        WaitForTick(Play.Clock.NextFrameTick);
        Play.Clock.NextFrameTick = static_cast<uint16_t>(input::TickCount() + kDeathEffectTicks * ratio);
        game::AnimateEffects();
    }
    if (v < 6) graphics::DrawSprite(hero.X, hero.Y, graphics::kSpriteRemains, graphics::kDrawXor);

    platform::Host().Present();
    Play.Clock.NextFrameTick = static_cast<uint16_t>(input::TickCount() + kDeathPauseTicks * ratio);
    // A key ends the pause early. The buffer is then emptied, so that neither this key nor those
    // typed during the effects reach HandleKeyCommand.
    while (static_cast<int16_t>(input::TickCount() - Play.Clock.NextFrameTick) < 0 && !input::KeyWaiting())
        platform::Host().Yield();
    while (input::KeyWaiting()) input::GetKey();

    creatures::RemoveAllMonsters();
    hero.X = 0;
    hero.Y = 0;
    hero.Walking = false;
    hero.Frame = 1;
    Play.WalkToggle = false;
    // This must come before the link key is built, because the key takes its screen column and
    // band from the map. Without a matching link the hero stays at 0, 0 of this screen.
    EnterScreen(1, 0);
    world::MapPosition target;
    world::MapPosition start{0, 0, static_cast<uint8_t>(world::Map.ScreenColumn),
                             static_cast<uint8_t>(world::Map.CurrentBand)};
    if (world::FindLinkInsideLevel(start, &target)) {
        hero.X = world::CellToPixel(target.Column);
        hero.Y = world::CellToPixel(target.Row);
        if (target.ScreenColumn != world::Map.ScreenColumn || target.Band != world::Map.CurrentBand) {
            EnterScreen(target.ScreenColumn, target.Band);
        }
    }
    RedrawPlayfield();
}

}  // namespace

// An empty lightning stock switches back to bullets before the weapon is chosen, so the same press
// can still fire. Bullets and FireCooldown are read here but not changed.
void FireHeroWeapon() {
    game::HeroState& hero = game::Game.Hero;
    if (hero.LightningBolts == 0) hero.LightningSelected = false;
    if (!hero.LightningSelected) {
        if (hero.Bullets < kMaxHeroBullets && hero.FireCooldown == 0) {
            creatures::FireProjectile(hero.X, hero.Y, game::ShotKind::Bullet,
                                      Facing(hero, game::ShotDirection::Left, game::ShotDirection::Right), false);
        }
    } else if (hero.LightningBolts > 0 && hero.FireCooldown == 0) {
        creatures::FireProjectile(hero.X, hero.Y, game::ShotKind::Lightning,
                                  Facing(hero, game::ShotDirection::Left, game::ShotDirection::Right), false);
        --hero.LightningBolts;
    }
}

// There is no cooldown test, so the callers limit repeats: ApplyKeyState by releasing the control,
// ApplyJoystick by its button memory.
void ThrowGrenade() {
    game::HeroState& hero = game::Game.Hero;
    if (hero.Grenades > 0 && !hero.Flying) {
        creatures::FireProjectile(hero.X, hero.Y, game::ShotKind::Grenade,
                                  Facing(hero, game::ShotDirection::RollLeft, game::ShotDirection::RollRight),
                                  false);
        --hero.Grenades;
    }
}

void DrinkBottle() {
    game::HeroState& hero = game::Game.Hero;
    if (hero.HealthBottles > 0 && hero.Health < kFullHealth) {
        --hero.HealthBottles;
        hero.Health = static_cast<int16_t>(std::min<int>(kFullHealth, hero.Health + kBottleHealth));
        sound::PlayEffect(sound::kSoundHealth);
    }
}

// Letter commands ignore case through upper, but the cheat test uses k itself and so needs the
// capital. Quit, pause and menu come before the CustomKeys test because they work in both modes.
void HandleKeyCommand() {
    game::HeroState& hero = game::Game.Hero;
    uint8_t k = input::GetKey();
    if (k == kCheatKey) hero.Invincibility = kCheatInvincibility;
    uint8_t upper = (k >= 'a' && k <= 'z') ? static_cast<uint8_t>(k - 'a' + 'A') : k;
    if (upper == 'Q') QuitPrompt();
    if (upper == 'P') PauseGame();
    if (k == platform::kKeyEsc) game::Game.MenuRequested = true;

    if (config::Config.CustomKeys) {
        // An extended key arrives as 0 and then a second code. That code must be taken out here
        // too, or the next call would read it as a key of its own.
        if (k == 0) input::GetKey();
        return;
    }
    if (upper == 'H') DrinkBottle();
    if (upper == 'G') ThrowGrenade();
    if (upper == 'N') hero.LightningSelected = !hero.LightningSelected;
    if (k == platform::kKeySpace) FireHeroWeapon();
    if (k != 0) return;

    switch (input::GetKey()) {
        case platform::kScanUp: Jump(); break;
        case platform::kScanDown: hero.Walking = false; break;
        case platform::kScanLeft:
            hero.FacingRight = 0;
            hero.Walking = true;
            break;
        case platform::kScanRight:
            hero.FacingRight = 1;
            hero.Walking = true;
            break;
        default: break;
    }
}

// Walking is rebuilt from the held keys on each call, so letting go stops the hero. With both
// directions held, right wins because it is tested last.
void ApplyKeyState() {
    game::HeroState& hero = game::Game.Hero;
    hero.Walking = false;
    if (input::ControlDown(input::kControlLeft)) {
        hero.FacingRight = 0;
        hero.Walking = true;
    }
    if (input::ControlDown(input::kControlRight)) {
        hero.FacingRight = 1;
        hero.Walking = true;
    }
    if (input::ControlDown(input::kControlJump)) Jump();
    if (input::ControlDown(input::kControlFire) && hero.FireCooldown == 0) FireHeroWeapon();
    if (input::ControlDown(input::kControlSelectWeapon)) {
        input::ReleaseControl(input::kControlSelectWeapon);
        hero.LightningSelected = !hero.LightningSelected;
    }
    // ThrowGrenade's own conditions are repeated so that the control is released only when a
    // grenade can go. The bottle below works the same way: pressed at full health, it stays down
    // and can still act once health drops.
    if (input::ControlDown(input::kControlTossGrenade) && hero.Grenades > 0 && !hero.Flying) {
        input::ReleaseControl(input::kControlTossGrenade);
        ThrowGrenade();
    }
    if (input::ControlDown(input::kControlUseBottle) && hero.HealthBottles > 0 && hero.Health < kFullHealth) {
        input::ReleaseControl(input::kControlUseBottle);
        DrinkBottle();
    }
}

// Button 3 has two uses: going down while fire is held it throws a grenade, otherwise it switches
// the weapon. While held it also blocks plain shots, so the combination does not fire as well.
void ApplyJoystick() {
    game::HeroState& hero = game::Game.Hero;
    input::PollJoystick();
    bool fire = input::JoystickButton(1);
    bool jump = input::JoystickButton(2);
    uint8_t buttonC = input::JoystickButton(3) ? 1 : 0;
    uint8_t buttonD = input::JoystickButton(4) ? 1 : 0;

    if (input::JoystickXCentred()) {
        hero.Walking = false;
    } else {
        hero.Walking = true;
        hero.FacingRight = input::Joystick.X < input::Joystick.CentreX ? 0 : 1;
    }
    if (jump) Jump();
    if (fire && hero.FireCooldown == 0 && !buttonC) FireHeroWeapon();
    if (buttonC && buttonC != Play.PrevButtonC) {
        if (fire) {
            ThrowGrenade();
        } else {
            hero.LightningSelected = !hero.LightningSelected;
        }
    }
    if (buttonD && buttonD != Play.PrevButtonD) DrinkBottle();
    Play.PrevButtonC = buttonC;
    Play.PrevButtonD = buttonD;
}

// The hero is drawn at the old place before anything moves and at the new one once all is settled.
// Gravity follows Rise, so the fall can begin in the frame where the counter reaches 0. TouchTiles
// follows the passages, so it reads the screen the hero ends on, and death is tested last because
// a tile may have taken the last health.
void UpdateHero() {
    game::HeroState& hero = game::Game.Hero;
    game::DrawHero();
    if (hero.JumpCounter > 0) Rise();
    if (hero.Walking) Walk();
    if (hero.Flying) {
        Play.WalkToggle = !Play.WalkToggle;
        hero.Frame = Play.WalkToggle ? 2 : 1;
    }
    Gravity();
    PassBands();
    TouchTiles();
    game::DrawHero();
    if (hero.Health < 1) LoseLife();
}

void RedrawPlayfield() {
    game::DrawPlayfield();
    game::DrawHero();
    ResyncFrameTimer();
}

void ResetHeroControls() {
    Play.PrevButtonC = 0;
    Play.PrevButtonD = 0;
}

}  // namespace jex::play
