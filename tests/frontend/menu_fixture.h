// A headless machine for the front-end screens: timer, keyboard, joystick,
// graphics on with a pattern sprite set and the game's own font, and keys
// typed from a script at given ticks. The host can also move a fake stick at
// given ticks and keep pictures of the screen as the screens run.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../graphics/graphics_fixture.h"
#include "config/settings.h"
#include "frontend/menu_screen.h"
#include "game/effects.h"
#include "game/game_state.h"
#include "graphics/font.h"
#include "input/joystick.h"
#include "input/keyboard.h"
#include "input/timer.h"
#include "hosts/headless/headless_platform.h"
#include "platform/key_codes.h"
#include "play/frame_loop.h"
#include "shell/reset_modules.h"

// A headless host whose stick follows a timetable and which keeps the screen
// picture at chosen ticks (at the first poll or yield at or after each).
class ScreenHost : public jex::hosts::headless::HeadlessPlatform {
public:
    using jex::hosts::headless::HeadlessPlatform::HeadlessPlatform;

    jex::platform::JoystickReading ReadJoystick() override {
        jex::platform::JoystickReading r = stick_;
        for (const auto& [tick, reading] : timetable_) {
            if (jex::platform::TicksSinceStart() >= tick) r = reading;
        }
        return r;
    }
    void Poll() override {
        jex::hosts::headless::HeadlessPlatform::Poll();
        Keep();
        if (jex::platform::BiosKeyAvailable()) {
            keyPicture_ = jex::platform::Video();
            keyPictureKept_ = true;
        }
    }
    void Yield() override {
        jex::hosts::headless::HeadlessPlatform::Yield();
        Keep();
    }

    void SetStick(const jex::platform::JoystickReading& r) { stick_ = r; }
    void StickAt(uint64_t tick, const jex::platform::JoystickReading& r) { timetable_[tick] = r; }
    void PictureAt(uint64_t tick) { wanted_.insert(tick); }
    // The picture kept for a tick (empty when the run never got there).
    const jex::platform::VideoMemory* Picture(uint64_t tick) const {
        auto it = pictures_.find(tick);
        return it == pictures_.end() ? nullptr : &it->second;
    }

    // The picture at the last poll that found a keystroke waiting: for a
    // screen that ends on a key, what it showed just before it left.
    const jex::platform::VideoMemory* PictureAtLastKey() const { return keyPictureKept_ ? &keyPicture_ : nullptr; }

private:
    void Keep() {
        while (!wanted_.empty() && *wanted_.begin() <= jex::platform::TicksSinceStart()) {
            pictures_[*wanted_.begin()] = jex::platform::Video();
            wanted_.erase(wanted_.begin());
        }
    }
    jex::platform::JoystickReading stick_{};
    std::map<uint64_t, jex::platform::JoystickReading> timetable_;
    std::set<uint64_t> wanted_;
    std::map<uint64_t, jex::platform::VideoMemory> pictures_;
    jex::platform::VideoMemory keyPicture_{};
    bool keyPictureKept_ = false;
};

// Keys as the script types them: scan codes pressed and released four ticks
// apart from tick 5, or characters through "text".
struct ScriptKey {
    enum class Kind { Scan, Text, Hold } Type = Kind::Scan;
    int Code = 0;
    char Character = 0;
};
inline ScriptKey Scan(int code) { return {ScriptKey::Kind::Scan, code, 0}; }
inline ScriptKey Char(char c) { return {ScriptKey::Kind::Text, 0, c}; }
// Pressed and never released (a held game key).
inline ScriptKey Hold(int code) { return {ScriptKey::Kind::Hold, code, 0}; }


inline std::string ScriptText(const std::vector<ScriptKey>& keys, uint64_t firstTick = 5, uint64_t gap = 4) {
    std::string s;
    uint64_t t = firstTick;
    for (const ScriptKey& k : keys) {
        switch (k.Type) {
            case ScriptKey::Kind::Scan:
                s += std::to_string(t) + " down " + std::to_string(k.Code) + "\n";
                s += std::to_string(t + 1) + " up " + std::to_string(k.Code) + "\n";
                break;
            case ScriptKey::Kind::Text:
                s += std::to_string(t) + " text " + std::string(1, k.Character) + "\n";
                break;
            case ScriptKey::Kind::Hold: s += std::to_string(t) + " down " + std::to_string(k.Code) + "\n"; break;
        }
        t += gap;
    }
    return s;
}

class MenuTest : public ::testing::Test {
protected:
    // Starts the machine; a screen that is still waiting at exitAfter ends
    // the test with the host's close request instead of hanging it.
    void Start(const std::string& script,
               const jex::platform::JoystickReading& stick = jex::platform::JoystickReading{},
               uint64_t exitAfter = 4000) {
        jex::hosts::common::HostOptions o;
        dir_.Write("keys.txt", script);
        o.ScriptFile = (dir_ / "keys.txt").string();
        o.ExitAfter = exitAfter;
        host_ = std::make_unique<ScreenHost>(o);
        host_->SetStick(stick);
        jex::shell::ResetAllModules();
        jex::platform::SetHost(host_.get());
        jex::platform::ResetPit(host_->NowMicros());
        jex::graphics::InitLowLevelGraphics();
        jex::graphics::InitSpriteSets();
        jex::input::InstallTimer();
        jex::graphics::InitGraphicsFront();
        jex::game::ClearEffects();
        jex::input::InitJoystick();
        jex::input::InstallKeyboard();
        jex::play::InitGamePlay();  // centres the stick where it stands
        jex::config::Config = jex::config::Settings{};
        jex::graphics::SetCgaMode();
        std::vector<uint8_t> sprites = PatternSpriteFile(169);
        dir_.Write("gdata.cga", std::string(sprites.begin(), sprites.end()));
        jex::graphics::LoadSpriteSet((dir_ / "gdata.cga").string());
        jex::graphics::LoadFont(std::string(JEX_GAME_DIR) + "/litt.chr");
        // A screen under the one tested, so that closing it leaves its
        // picture on the screen instead of bringing back a game view.
        ++jex::frontend::Menus.MenuDepth;
    }
    void Start(const std::vector<ScriptKey>& keys,
               const jex::platform::JoystickReading& stick = jex::platform::JoystickReading{}) {
        Start(ScriptText(keys), stick);
    }
    void TearDown() override {
        jex::graphics::FreeFont();
        jex::graphics::FreeSpriteSet();
        jex::platform::RunExitSteps();
        jex::platform::SetHost(nullptr);
        jex::config::Config = jex::config::Settings{};
    }

    // Whether the picture holds exactly this text (and nothing else) in the
    // band of one text line from (x, y) to the right: the band (rows y + 1 to
    // y + 10, where the font draws) is cleared and the text drawn again, and
    // the picture must not change.
    static bool ShowsLine(jex::platform::VideoMemory picture, int16_t x, int16_t y, int16_t colour,
                          const std::string& text, int16_t right = 310) {
        if (!jex::graphics::Font.Loaded) return false;  // no text drawn would prove nothing
        jex::platform::VideoMemory saved = jex::platform::Video();
        jex::platform::Video() = picture;
        jex::graphics::FillBox(x, static_cast<int16_t>(y + 1), right, static_cast<int16_t>(y + 10), 0);
        jex::graphics::DrawText(x, y, 4, colour, text);
        bool same = jex::platform::Video() == picture;
        jex::platform::Video() = saved;
        return same;
    }

    ScratchDir dir_{false};
    std::unique_ptr<ScreenHost> host_;
};
