// The menu frame: a bevel of four lines on each side (15, 7, 8 and 0 from
// the outside in) and one of the wall sprites 1..8 in every corner, chosen
// afresh each time a screen opens.
#include "frontend/menu_screen.h"

#include "creatures/projectiles.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "game/playfield.h"
#include "game/random.h"
#include "graphics/back_buffer.h"
#include "graphics/colours.h"
#include "graphics/display.h"
#include "graphics/drawing.h"
#include "graphics/sprite_numbers.h"
#include "input/keyboard.h"
#include "play/frame_loop.h"
#include "play/level_start.h"
#include "play/status_bar.h"
#include "world/level_map.h"

namespace jex::frontend {

MenuScreenState Menus;

namespace {

struct Box {
    int16_t X1, Y1, X2, Y2, Colour;
};

// Each box is two pixels wide and overlaps the next by one.
constexpr Box kFrame[] = {
    {0, 0, 319, 1, graphics::kWhite},        {0, 1, 319, 2, graphics::kLightGrey},
    {0, 2, 319, 3, graphics::kDarkGrey},     {0, 3, 319, 4, graphics::kBlack},
    {0, 198, 319, 199, graphics::kWhite},    {0, 197, 319, 198, graphics::kLightGrey},
    {0, 196, 319, 197, graphics::kDarkGrey}, {0, 195, 319, 196, graphics::kBlack},
    {0, 0, 1, 199, graphics::kWhite},        {1, 0, 2, 199, graphics::kLightGrey},
    {2, 0, 3, 199, graphics::kDarkGrey},     {3, 0, 4, 199, graphics::kBlack},
    {319, 0, 318, 199, graphics::kWhite},    {318, 0, 317, 199, graphics::kLightGrey},
    {317, 0, 316, 199, graphics::kDarkGrey}, {316, 0, 315, 199, graphics::kBlack},
};

}  // namespace

void ResetMenuScreens() { Menus = MenuScreenState{}; }

int16_t MenuDepth() { return Menus.MenuDepth; }

void OpenMenuScreen() {
    if (graphics::Display.BackBufferFlag) {
        graphics::SaveScreen();
    } else {
        // No picture to keep: the view is drawn afresh when it returns.
        play::ForceStatusRedraw();
        for (game::Monster& m : game::Game.Screen.Monsters) m.Awake = 0;
        game::ClearEffects();
    }
    int16_t corner = static_cast<int16_t>(game::Random(graphics::kSpriteCornerCount) + 1);
    graphics::ClearScreen();
    for (const Box& b : kFrame) graphics::FillBox(b.X1, b.Y1, b.X2, b.Y2, b.Colour);
    graphics::DrawSprite(0, 0, corner, graphics::kDrawOpaque);
    graphics::DrawSprite(0, 190, corner, graphics::kDrawOpaque);
    graphics::DrawSprite(310, 0, corner, graphics::kDrawOpaque);
    graphics::DrawSprite(310, 190, corner, graphics::kDrawOpaque);
    ++Menus.MenuDepth;
}

void CloseMenuScreen() {
    --Menus.MenuDepth;
    if (Menus.MenuDepth > 0) return;
    // The key that closed the last screen is not also a move in play.
    input::UseUpHeldKeys();
    play::ResyncFrameTimer();
    if (graphics::Display.BackBufferFlag && !Menus.RebuildViewOnExit) {
        graphics::RestoreScreen();
        return;
    }
    if (graphics::Display.BackBufferFlag) graphics::RestoreScreen();
    if (Menus.RebuildViewOnExit) {
        play::EnterScreen(world::Map.ScreenColumn, world::Map.CurrentBand);
    } else {
        graphics::ClearScreen();
        game::DrawPlayfield();
    }
    game::DrawHero();
    creatures::DrawProjectiles();
    Menus.RebuildViewOnExit = 0;
}

void ReturnToParentScreen() {
    CloseMenuScreen();
    --Menus.MenuDepth;
    OpenMenuScreen();
}

}  // namespace jex::frontend
