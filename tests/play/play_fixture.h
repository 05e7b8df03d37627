// A level in memory for the hero's tests: a fresh machine, the map, timer,
// keyboard, joystick and game state started, and helpers to lay out tiles
// and to type keys.
#pragma once

#include <optional>

#include "config/settings.h"
#include "game/game_state.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "play/frame_loop.h"
#include "play/hero.h"
#include "support/test_host.h"
#include "world/level_map.h"

class PlayTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        jex::world::InitLevelMap();
        jex::input::InstallTimer();
        jex::input::InstallKeyboard();
        jex::input::InitJoystick();
        jex::play::InitGamePlay();
        jex::play::ResetHeroControls();
        jex::config::Config = jex::config::Settings{};
        jex::config::Config.CustomKeys = false;  // the standard keys unless a test says otherwise
        ClearLevel();
    }

    // An empty level of the given bands, view on screen column 1, band 0.
    static void ClearLevel(int bands = 1) {
        jex::world::Map.TallLevel = bands > 1;
        jex::world::Map.BandCount = static_cast<uint8_t>(bands);
        jex::world::AllocateBands(bands - 1);
        for (int b = 0; b < bands; ++b) jex::world::Map.Bands[b]->fill(0);
        jex::world::Map.LinkCount = 0;
        jex::world::SetBand(0);
        jex::world::SetScreenColumn(1);
    }

    // A floor of solid tiles across row r of the current screen.
    static void Floor(int16_t row, uint8_t code = 1) {
        for (int16_t c = 0; c < jex::world::kScreenTileColumns; ++c) jex::world::SetViewTile(c, row, code);
    }

    static void PlaceHero(int16_t x, int16_t y) {
        jex::game::Game.Hero.X = x;
        jex::game::Game.Hero.Y = y;
    }

    // A keystroke as the keyboard would send it: press and release.
    static void Type(uint8_t scan, uint8_t ch) {
        jex::platform::DeliverKeyByte(scan, jex::platform::BiosKeystroke{ch, scan});
        jex::platform::DeliverKeyByte(static_cast<uint8_t>(scan | 0x80), std::nullopt);
    }
    // A keypad arrow: the BIOS gives 0 and then the scan code.
    static void TypeArrow(uint8_t scan) { Type(scan, 0); }

    static jex::world::MapPosition Pos(int c, int r, int sc, int b) {
        return jex::world::MapPosition{static_cast<uint8_t>(c), static_cast<uint8_t>(r), static_cast<uint8_t>(sc),
                                       static_cast<uint8_t>(b)};
    }
};
